/*
 * Links an ID card to the customer register. find looks the holder up by citizen ID. store writes
 * the card's columns into the holder's row and puts the card snapshot in place as the first
 * picture. pictureFile reserves the picture's name first. store then copies the snapshot through a
 * WholeFile and places it only after the row is stored, and it removes a file it reserved when
 * storing fails.
 */
#include "idcarddesk.h"

#include "customers/store/customerstore.h"

#include "capture/picturefiles.h"
#include "common/failure.h"
#include "common/storednotshown.h"
#include "common/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vonu {

namespace {

const QString CardPictureNote = QStringLiteral("รูปจากบัตรประชาชน");

bool sameFile(const QString &a, const QString &b)
{
    // A customer with no picture never matches. Paths are compared as absolute paths, not resolved
    // through links.
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

IdCardDesk::IdCardDesk(const QSqlDatabase &customers, QString dataFolder) : m_db(customers), m_dataFolder(std::move(dataFolder))
{
}

std::optional<CustomerRow> IdCardDesk::find(const IdCard &card) const
{
    return CustomerStore(m_db).findByCitizenId(card.citizenId());
}

QString IdCardDesk::snapshotFile() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("Images/Temp.jpg"));
}

QString IdCardDesk::pictureFile(const IdCard &card, const std::optional<CustomerRow> &holder, bool *made) const
{
    QDir images(QDir(m_dataFolder).filePath(QStringLiteral("Images")));
    if (!images.mkpath(QStringLiteral(".")))
        throw Failure(QStringLiteral("สร้างโฟลเดอร์ Images ไม่ได้: ") + images.path());
    *made = false;
    // Names are tried from n = 1. The holder's own picture is reused as it stands, with made left
    // false. Any other name is reserved by creating it empty with NewOnly, which fails when the
    // file already exists, so another customer's picture is passed over for the next number.
    for (int n = 1; n < 10000; ++n) {
        const QString path = images.filePath(CardPictureName(card, n));
        if (holder && sameFile(picturefiles::fileOf(m_dataFolder, holder->text(u"image1")), path))
            return path;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *made = true;
            return path;
        }
        // The open failed and no file is there: the folder refuses new files, and trying further
        // numbers would not help.
        if (!file.exists())
            throw Failure(QStringLiteral("สร้างแฟ้มรูปไม่ได้: ") + path);
    }
    // Reached only when all 9999 names are taken.
    throw Failure(QStringLiteral("สร้างแฟ้มรูปไม่ได้: ") + images.filePath(CardPictureName(card)));
}

CustomerRow IdCardDesk::store(const IdCard &card, const QDate &today) const
{
    CustomerStore customers(m_db);
    const std::optional<CustomerRow> holder = customers.findByCitizenId(card.citizenId());
    bool made = false;
    const QString picture = pictureFile(card, holder, &made);
    // The snapshot is copied whole beside the picture; it takes the picture's name only once the
    // row is stored, so a failed copy or a failed store leaves the holder's picture as it was.
    WholeFile copy(picture);
    bool stored = false;
    try {
        QFile snapshot(snapshotFile());
        if (!snapshot.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("ไม่พบภาพบัตร ") + snapshotFile() + QStringLiteral(" ถอดบัตรออกแล้วเสียบใหม่อีกครั้ง"));
        // The copy goes to WholeFile's staging file, so the picture itself, whether reserved empty
        // or the holder's old one, is untouched until place().
        if (!copy.open(QIODevice::WriteOnly) || !copy.writeFrom(snapshot) || !copy.finish())
            throw Failure(copy.errorString());
        QList<std::pair<QString, QVariant>> columns = CardCustomerColumns(card);
        columns.append({QStringLiteral("image1"), picturefiles::recordPath(m_dataFolder, picture)});
        columns.append({QStringLiteral("dt_im1"), CardPictureNote});
        const CustomerRow row = [&] {
            try {
                return customers.storeCardHolder(card.citizenId(), columns, today);
            } catch (const StoredNotShown &) {
                stored = true; // the row stands: so does its picture
                copy.place();
                throw;
            }
        }();
        stored = true;
        // stored is already set here, so a failed place keeps the reserved file, which the stored
        // row already names.
        if (!copy.place())
            throw Failure(QStringLiteral("จัดเก็บข้อมูลผู้ถือบัตรแล้ว แต่ใส่ภาพบัตรไม่ได้\n") + copy.errorString());
        return row;
    } catch (...) {
        // Only a file this call created is removed, and only while no row refers to it; the
        // holder's existing picture is never deleted here.
        if (made && !stored)
            QFile::remove(picture);
        throw;
    }
}

} // namespace vonu
