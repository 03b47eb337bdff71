/*
 * Implements the card commands over PC/SC: load opens a user-scope context, run uses it, and
 * release closes it. run lists readers, says whether the chosen reader holds a card, or selects
 * the card's applet and reads the photo or the record's areas at CardLayout's offsets. The
 * record's areas are turned into the "#"-joined text as UTF-16LE. Every answer goes through put,
 * so a small buffer gets a cut answer with the full size in count; run answers 1 for any failure
 * and for unknown commands.
 */
#include "cardlibrarypcsc.h"

#include "cardlayout.h"
#include "cardlibrarytext.h"
#include "pcsccard.h"

#include <vector>

#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>

namespace vonu {

namespace {

// The one failure value run returns; the bridge takes any nonzero result as failure.
constexpr int Failed = 1;

// The answer into the caller's buffer, as much as fits; `count` then gives the answer's whole
// size, larger than the buffer when it did not fit.
void put(QByteArray &output, int &count, const QByteArray &bytes)
{
    // A 30-byte answer with count 16 copies 16 bytes and sets count to 30, so the caller can ask
    // again with room.
    const int written = int(std::min<qsizetype>(bytes.size(), count));
    output.replace(0, written, bytes.left(written));
    count = int(bytes.size());
}

// The reader the caller named: its input text up to the first zero byte.
QByteArray readerOf(const QByteArray &input)
{
    // "Reader A\0rest" names "Reader A"; an input without a zero byte is the whole name.
    const qsizetype end = input.indexOf('\0');
    return end < 0 ? input : input.left(end);
}

} // namespace

long PcscCardLibrary::load()
{
    SCARDCONTEXT context = 0;
    const LONG error = SCardEstablishContext(SCARD_SCOPE_USER, nullptr, nullptr, &context);
    if (error != SCARD_S_SUCCESS)
        return error;
    m_context = std::intptr_t(context);
    m_open = true;
    return 0;
}

void PcscCardLibrary::release()
{
    // Only a context that load opened is closed; clearing m_open makes run refuse commands until
    // the next load.
    if (m_open)
        SCardReleaseContext(SCARDCONTEXT(m_context));
    m_open = false;
}

QString PcscCardLibrary::errorText(long code) const
{
    return QString::fromLocal8Bit(pcsc_stringify_error(LONG(code)));
}

QList<QByteArray> PcscCardLibrary::readers(long *error) const
{
    DWORD length = 0;
    *error = SCardListReaders(SCARDCONTEXT(m_context), nullptr, nullptr, &length);
    if (*error != SCARD_S_SUCCESS || length == 0)
        return {};
    QByteArray names(qsizetype(length), '\0');
    *error = SCardListReaders(SCARDCONTEXT(m_context), nullptr, names.data(), &length);
    if (*error != SCARD_S_SUCCESS)
        return {};
    QList<QByteArray> list;
    // PC/SC gives names separated by zero bytes and ended by two, as "A\0B\0\0"; the empty pieces
    // are dropped, leaving A and B.
    for (const QByteArray &name : names.split('\0'))
        if (!name.isEmpty())
            list.append(name);
    return list;
}

QByteArray PcscCardLibrary::cardReader(const QByteArray &wanted, long *error) const
{
    const QList<QByteArray> names = readers(error);
    if (names.isEmpty())
        return {};
    // The states point into `names`, which lives until the function returns, so the pointers stay
    // valid for the status call.
    std::vector<SCARD_READERSTATE> states(size_t(names.size()));
    for (size_t i = 0; i < states.size(); ++i) {
        states[i].szReader = names.at(qsizetype(i)).constData();
        // An unaware state with a timeout of 0 makes PC/SC report each reader's state at once
        // instead of waiting for a change.
        states[i].dwCurrentState = SCARD_STATE_UNAWARE;
    }
    *error = SCardGetStatusChange(SCARDCONTEXT(m_context), 0, states.data(), DWORD(states.size()));
    if (*error != SCARD_S_SUCCESS)
        return {};
    for (size_t i = 0; i < states.size(); ++i) {
        const QByteArray &name = names.at(qsizetype(i));
        const DWORD state = states[i].dwEventState;
        // A reader counts only with a card present that is not mute; with `wanted` set, other
        // readers are passed over even when they hold a card.
        if ((wanted.isEmpty() || name == wanted) && (state & SCARD_STATE_PRESENT) && !(state & SCARD_STATE_MUTE))
            return name;
    }
    return {};
}

bool PcscCardLibrary::readCard(const QByteArray &reader, int command, QByteArray &bytes) const
{
    PcscCard card(SCARDCONTEXT(m_context), reader);
    // When the applet cannot be selected, nothing is read and the command fails.
    if (!card.selectApplet())
        return false;
    if (command == CardCommand::CardPhoto) {
        // The photo area is read whole, padding after the JPEG included.
        const std::optional<QByteArray> photo = card.read(CardLayout::Photo.offset, CardLayout::Photo.length);
        if (photo)
            bytes = *photo;
        return photo.has_value();
    }
    CardFiles files;
    const std::pair<CardLayout::Area, QByteArray *> wanted[] = {{CardLayout::CitizenId, &files.citizenId},
                                                                {CardLayout::ThaiName, &files.thaiName},
                                                                {CardLayout::EnglishName, &files.englishName},
                                                                {CardLayout::BirthDate, &files.birthDate},
                                                                {CardLayout::Sex, &files.sex},
                                                                {CardLayout::Issuer, &files.issuer},
                                                                {CardLayout::IssueDate, &files.issueDate},
                                                                {CardLayout::ExpiryDate, &files.expiryDate},
                                                                {CardLayout::Address, &files.address},
                                                                {CardLayout::RequestNo, &files.requestNo}};
    // The areas are read in record order; the first one that cannot be read fails the command, so
    // no partial record is handed back.
    for (const auto &[area, target] : wanted) {
        const std::optional<QByteArray> part = card.read(area.offset, area.length);
        if (!part)
            return false;
        *target = *part;
    }
    // CardRecord decodes the TIS-620 areas; the record goes out as UTF-16LE like the other text
    // answers.
    bytes = Utf16LeBytes(CardRecord(files));
    return true;
}

int PcscCardLibrary::run(int command, QByteArray &input, QByteArray &output, int &count)
{
    // Without a context opened by load, every command fails.
    if (!m_open)
        return Failed;
    long error = 0;
    switch (command) {
    case CardCommand::ReaderList: {
        QStringList names;
        for (const QByteArray &name : readers(&error))
            names.append(QString::fromLocal8Bit(name));
        // Having no readers attached is not a failure here: the answer is an empty list, with
        // count 0.
        if (error != SCARD_S_SUCCESS && error != LONG(SCARD_E_NO_READERS_AVAILABLE))
            return Failed;
        put(output, count, Utf16LeBytes(names.join(u'#')));
        return 0;
    }
    case CardCommand::CardStatus: {
        const bool present = !cardReader(readerOf(input), &error).isEmpty();
        // Here any PC/SC error fails the command, no readers included; readers without a card give
        // "Empty".
        if (error != SCARD_S_SUCCESS)
            return Failed;
        put(output, count, Utf16LeBytes(present ? QStringLiteral("Present") : QStringLiteral("Empty")));
        return 0;
    }
    case CardCommand::CardData:
    case CardCommand::CardPhoto: {
        const QByteArray reader = cardReader(readerOf(input), &error);
        QByteArray bytes;
        // The command fails when no reader holds a card or any area cannot be read; `error` is not
        // consulted here.
        if (reader.isEmpty() || !readCard(reader, command, bytes))
            return Failed;
        put(output, count, bytes);
        return 0;
    }
    default:
        return Failed;
    }
}

} // namespace vonu
