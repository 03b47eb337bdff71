#include "idcarddesk.h"

#include "customers/store/customerstore.h"

#include "common/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vonu {

namespace {

const QString CardPictureNote = QStringLiteral("รูปจากบัตรประชาชน");

bool sameFile(const QString &a, const QString &b)
{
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
    for (int n = 1; n < 10000; ++n) {
        const QString path = images.filePath(CardPictureName(card, n));
        if (holder && sameFile(holder->text(u"image1"), path))
            return path;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *made = true;
            return path;
        }
        if (!file.exists())
            throw Failure(QStringLiteral("สร้างแฟ้มรูปไม่ได้: ") + path);
    }
    throw Failure(QStringLiteral("สร้างแฟ้มรูปไม่ได้: ") + images.filePath(CardPictureName(card)));
}

CustomerRow IdCardDesk::store(const IdCard &card, const QDate &today) const
{
    CustomerStore customers(m_db);
    const std::optional<CustomerRow> holder = customers.findByCitizenId(card.citizenId());
    bool made = false;
    const QString picture = pictureFile(card, holder, &made);
    try {
        if (QFile::exists(snapshotFile())) {
            QFile target(picture);
            QFile snapshot(snapshotFile());
            if (!snapshot.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || target.write(snapshot.readAll()) != snapshot.size() || !target.flush())
                throw Failure(QStringLiteral("คัดลอกภาพบัตรไม่ได้: ") + picture);
        }
        QList<std::pair<QString, QVariant>> columns = CardCustomerColumns(card);
        columns.append({QStringLiteral("image1"), picture});
        columns.append({QStringLiteral("dt_im1"), CardPictureNote});
        return customers.storeCardHolder(card.citizenId(), columns, today);
    } catch (...) {
        if (made)
            QFile::remove(picture);
        throw;
    }
}

} // namespace vonu
