#include "cardlibrarypcsc.h"

#include "cardlibrarytext.h"

#include <QList>

#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>

namespace vonu {

namespace {

// The Thai national ID card's application and the public files read from it: offset on the
// card (P1 P2 of READ BINARY) and length.
const QByteArray SelectApplet = QByteArray::fromHex("00A4040008A000000054480001");
struct CardFile
{
    quint16 offset;
    quint8 length;
};
constexpr CardFile CitizenId{0x0004, 0x0D};
constexpr CardFile ThaiName{0x0011, 0x64};
constexpr CardFile EnglishName{0x0075, 0x64};
constexpr CardFile BirthDate{0x00D9, 0x08};
constexpr CardFile Sex{0x00E1, 0x01};
constexpr CardFile Issuer{0x00F6, 0x64};
constexpr CardFile IssueDate{0x0167, 0x08};
constexpr CardFile ExpiryDate{0x016F, 0x08};
constexpr CardFile Address{0x1579, 0x64};
constexpr CardFile RequestNo{0x1619, 0x0E};
// The photo: 20 blocks of 255 bytes from this offset on.
constexpr quint16 PhotoOffset = 0x017B;
constexpr int PhotoBlocks = 20;
constexpr quint8 PhotoBlock = 0xFF;

// One connection to the card in a reader, closed when it goes.
class Card
{
public:
    Card(SCARDCONTEXT context, const QByteArray &reader)
    {
        DWORD protocol = 0;
        m_error = SCardConnect(context, reader.constData(), SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &m_handle,
                               &protocol);
        if (m_error != SCARD_S_SUCCESS)
            return;
        m_pci = protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
        // Cards whose answer-to-reset starts 3B 67 want GET RESPONSE with P2 = 1.
        BYTE atr[MAX_ATR_SIZE];
        DWORD atrLength = sizeof atr;
        DWORD state = 0;
        DWORD nameLength = 0;
        if (SCardStatus(m_handle, nullptr, &nameLength, &state, &protocol, atr, &atrLength) == SCARD_S_SUCCESS && atrLength >= 2)
            m_getResponseP2 = atr[0] == 0x3B && atr[1] == 0x67 ? 1 : 0;
    }
    ~Card()
    {
        if (m_error == SCARD_S_SUCCESS)
            SCardDisconnect(m_handle, SCARD_LEAVE_CARD);
    }
    long error() const { return m_error; }

    // Sends a command; the data of the answer (GET RESPONSE followed) without its status words,
    // or nothing when the card did not answer 90 00.
    std::optional<QByteArray> transmit(const QByteArray &apdu)
    {
        QByteArray answer = exchange(apdu);
        if (answer.size() == 2 && uchar(answer.at(0)) == 0x61) {
            QByteArray getResponse = QByteArray::fromHex("00C00000");
            getResponse[3] = char(m_getResponseP2);
            getResponse.append(answer.at(1));
            answer = exchange(getResponse);
        }
        if (answer.size() < 2 || uchar(answer.at(answer.size() - 2)) != 0x90 || answer.at(answer.size() - 1) != 0)
            return std::nullopt;
        answer.chop(2);
        return answer;
    }

    std::optional<QByteArray> read(quint16 offset, quint8 length)
    {
        QByteArray apdu = QByteArray::fromHex("80B000000200");
        apdu[2] = char(offset >> 8);
        apdu[3] = char(offset & 0xff);
        apdu.append(char(length));
        return transmit(apdu);
    }
    std::optional<QByteArray> read(CardFile file) { return read(file.offset, file.length); }

private:
    QByteArray exchange(const QByteArray &apdu)
    {
        BYTE answer[258];
        DWORD length = sizeof answer;
        m_error = SCardTransmit(m_handle, m_pci, reinterpret_cast<const BYTE *>(apdu.constData()), DWORD(apdu.size()), nullptr,
                                answer, &length);
        if (m_error != SCARD_S_SUCCESS)
            return {};
        return QByteArray(reinterpret_cast<const char *>(answer), qsizetype(length));
    }

    SCARDHANDLE m_handle = 0;
    LONG m_error = SCARD_S_SUCCESS;
    const SCARD_IO_REQUEST *m_pci = SCARD_PCI_T0;
    int m_getResponseP2 = 0;
};

constexpr int Failed = 1;

void put(QByteArray &output, int &count, const QByteArray &bytes)
{
    const int written = int(std::min<qsizetype>(bytes.size(), count));
    output.replace(0, written, bytes.left(written));
    count = written;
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
    for (const QByteArray &name : names.split('\0'))
        if (!name.isEmpty())
            list.append(name);
    return list;
}

long PcscCardLibrary::readCard(int command, QByteArray &bytes) const
{
    long error = 0;
    const QList<QByteArray> names = readers(&error);
    if (names.isEmpty())
        return error ? error : Failed;
    Card card(SCARDCONTEXT(m_context), names.first());
    if (card.error() != SCARD_S_SUCCESS || !card.transmit(SelectApplet))
        return card.error() ? card.error() : Failed;
    if (command == CardCommand::CardPhoto) {
        for (int block = 0; block < PhotoBlocks; ++block) {
            const std::optional<QByteArray> part = card.read(quint16(PhotoOffset + block * PhotoBlock), PhotoBlock);
            if (!part)
                return Failed;
            bytes.append(*part);
        }
        return 0;
    }
    CardFiles files;
    const std::pair<CardFile, QByteArray *> wanted[] = {{CitizenId, &files.citizenId},
                                                        {ThaiName, &files.thaiName},
                                                        {EnglishName, &files.englishName},
                                                        {BirthDate, &files.birthDate},
                                                        {Sex, &files.sex},
                                                        {Issuer, &files.issuer},
                                                        {IssueDate, &files.issueDate},
                                                        {ExpiryDate, &files.expiryDate},
                                                        {Address, &files.address},
                                                        {RequestNo, &files.requestNo}};
    for (const auto &[file, target] : wanted) {
        const std::optional<QByteArray> part = card.read(file);
        if (!part)
            return Failed;
        *target = *part;
    }
    bytes = Utf16LeBytes(CardRecord(files));
    return 0;
}

int PcscCardLibrary::run(int command, QByteArray &, QByteArray &output, int &count)
{
    if (!m_open)
        return Failed;
    long error = 0;
    switch (command) {
    case CardCommand::ReaderList: {
        QStringList names;
        for (const QByteArray &name : readers(&error))
            names.append(QString::fromLocal8Bit(name));
        if (error != SCARD_S_SUCCESS && error != LONG(SCARD_E_NO_READERS_AVAILABLE))
            return Failed;
        put(output, count, Utf16LeBytes(names.join(u'#')));
        return 0;
    }
    case CardCommand::CardStatus: {
        const QList<QByteArray> names = readers(&error);
        if (names.isEmpty())
            return Failed;
        SCARD_READERSTATE state{};
        state.szReader = names.first().constData();
        state.dwCurrentState = SCARD_STATE_UNAWARE;
        if (SCardGetStatusChange(SCARDCONTEXT(m_context), 0, &state, 1) != SCARD_S_SUCCESS)
            return Failed;
        const bool present = (state.dwEventState & SCARD_STATE_PRESENT) && !(state.dwEventState & SCARD_STATE_MUTE);
        put(output, count, Utf16LeBytes(present ? QStringLiteral("Present") : QStringLiteral("Empty")));
        return 0;
    }
    case CardCommand::CardData:
    case CardCommand::CardPhoto: {
        QByteArray bytes;
        if (readCard(command, bytes) != 0)
            return Failed;
        put(output, count, bytes);
        return 0;
    }
    default:
        return Failed;
    }
}

} // namespace vonu
