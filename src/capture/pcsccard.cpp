/*
 * Talks to a Thai ID card in a PC/SC reader. The constructor connects in shared mode with T=0 or
 * T=1 and picks the protocol header and the GET RESPONSE parameter; selectApplet() opens the
 * public application, and read() fetches a range of bytes in blocks. Every command goes through
 * exchange(), which records the PC/SC error in m_error, and collect() follows 61 xx answers with
 * GET RESPONSE until 90 00. After a failed connect m_error stays set, so selectApplet() returns
 * false and the destructor disconnects nothing.
 */
#include "pcsccard.h"

namespace vonu {

namespace {

const QByteArray SelectApplet = QByteArray::fromHex("00A4040008A000000054480001");
constexpr int MaxBlock = 0xFF;

uchar sw1(const QByteArray &answer)
{
    // Callers make sure the answer holds at least two bytes.
    return uchar(answer.at(answer.size() - 2));
}

uchar sw2(const QByteArray &answer)
{
    return uchar(answer.at(answer.size() - 1));
}

bool isOk(const QByteArray &answer)
{
    return answer.size() >= 2 && sw1(answer) == 0x90 && sw2(answer) == 0x00;
}

// 61 xx: xx more bytes (256 for 00) wait for GET RESPONSE, after what the answer carries.
bool hasMore(const QByteArray &answer)
{
    return answer.size() >= 2 && sw1(answer) == 0x61;
}

int waiting(const QByteArray &answer)
{
    // A count of 00 means 256: 61 00 asks for 256 bytes, 61 10 for 16.
    return sw2(answer) == 0 ? 0x100 : sw2(answer);
}

} // namespace

PcscCard::PcscCard(SCARDCONTEXT context, const QByteArray &reader)
{
    DWORD protocol = 0;
    m_error = SCardConnect(context, reader.constData(), SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &m_handle,
                           &protocol);
    if (m_error != SCARD_S_SUCCESS)
        return;
    m_connected = true;
    m_pci = protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
    BYTE atr[MAX_ATR_SIZE];
    DWORD atrLength = sizeof atr;
    DWORD state = 0;
    DWORD nameLength = 0;
    // Only the ATR is wanted; a null name buffer with zero length skips the reader name.
    m_error = SCardStatus(m_handle, nullptr, &nameLength, &state, &protocol, atr, &atrLength);
    if (m_error == SCARD_S_SUCCESS && atrLength >= 2 && atr[0] == 0x3B && atr[1] == 0x67)
        m_getResponseP2 = 1;
}

PcscCard::~PcscCard()
{
    if (m_connected)
        SCardDisconnect(m_handle, SCARD_LEAVE_CARD);
}

bool PcscCard::selectApplet()
{
    if (m_error != SCARD_S_SUCCESS)
        return false;
    const QByteArray answer = exchange(SelectApplet);
    if (hasMore(answer)) {
        // What follows is the application's description, which nothing uses: a refusal is no fault.
        collect(answer, 0x100);
        return m_error == SCARD_S_SUCCESS;
    }
    return isOk(answer);
}

std::optional<QByteArray> PcscCard::read(quint16 offset, quint16 length)
{
    QByteArray bytes;
    bytes.reserve(length);
    for (int done = 0; done < length;) {
        // Blocks are at most 255 bytes: 600 bytes from offset 0 are read as 255 at 0, 255 at 255
        // and 90 at 510.
        const quint8 block = quint8(std::min(MaxBlock, length - done));
        const std::optional<QByteArray> part = readBlock(quint16(offset + done), block);
        if (!part)
            return std::nullopt;
        bytes.append(*part);
        // A block that fails makes the whole read return nothing, so no partial data reaches the
        // caller.
        done += block;
    }
    return bytes;
}

std::optional<QByteArray> PcscCard::readBlock(quint16 offset, quint8 length)
{
    QByteArray apdu = QByteArray::fromHex("80B00000020000");
    // The offset goes big-endian into bytes 2 and 3, and the block length into byte 6 of the
    // command.
    apdu[2] = char(offset >> 8);
    apdu[3] = char(offset & 0xFF);
    apdu[6] = char(length);
    // Exactly what was asked: a short answer would shift everything read after it.
    const std::optional<QByteArray> data = collect(exchange(apdu), length);
    if (!data || data->size() != length)
        return std::nullopt;
    return data;
}

std::optional<QByteArray> PcscCard::collect(QByteArray answer, int expected)
{
    QByteArray data;
    for (int rounds = 0; hasMore(answer); ++rounds) {
        data += answer.first(answer.size() - 2);
        const int more = waiting(answer);
        // Each round brings at least a byte of what was asked, or the card is not answering it.
        if (data.size() + more > expected || rounds > expected)
            return std::nullopt;
        answer = getResponse(quint8(more));
    }
    if (!isOk(answer))
        return std::nullopt;
    data += answer.first(answer.size() - 2);
    return data;
}

QByteArray PcscCard::getResponse(quint8 length)
{
    QByteArray apdu = QByteArray::fromHex("00C0000000");
    // A request for 256 arrives here as 0, which is how the length byte carries 256.
    apdu[3] = m_getResponseP2;
    apdu[4] = char(length);
    return exchange(apdu);
}

QByteArray PcscCard::exchange(const QByteArray &apdu)
{
    // Room for 255 data bytes, the two status bytes and one spare.
    BYTE answer[MaxBlock + 3];
    DWORD length = sizeof answer;
    m_error = SCardTransmit(m_handle, m_pci, reinterpret_cast<const BYTE *>(apdu.constData()), DWORD(apdu.size()), nullptr, answer,
                            &length);
    if (m_error != SCARD_S_SUCCESS)
        return {};
    // `length` now holds the number of bytes the card sent.
    return QByteArray(reinterpret_cast<const char *>(answer), qsizetype(length));
}

} // namespace vonu
