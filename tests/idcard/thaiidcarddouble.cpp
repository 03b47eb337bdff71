/*
 * Emulates a card's answers to APDUs: selecting the applet, reading from a space-filled memory
 * area that write() sets, and handing back pending data through the 00 C0 command. Under T1 a read
 * returns its data and status at once. Under T0 it returns 61 with the length and keeps the data
 * pending. Every answer first takes and clears the pending state, so only the next matching 00 C0
 * command can claim it. Public fields choose the select answer, the chunk size and a fault
 * injected at a chosen read.
 */
#include "thaiidcarddouble.h"

namespace {

const QByteArray SelectApplet = QByteArray::fromHex("00A4040008A000000054480001");
const QByteArray Ok = QByteArray::fromHex("9000");
const QByteArray Corrupted = QByteArray::fromHex("6281");
const QByteArray WrongParameters = QByteArray::fromHex("6A86");
const QByteArray NotAllowed = QByteArray::fromHex("6985");
const QByteArray WrongLength = QByteArray::fromHex("6700");
const QByteArray UnknownCommand = QByteArray::fromHex("6D00");
constexpr int AreaSize = 0x1700;

QByteArray status(uchar sw1, uchar sw2)
{
    QByteArray sw;
    sw.append(char(sw1));
    sw.append(char(sw2));
    return sw;
}

} // namespace

// The memory starts as AreaSize spaces; write() replaces bytes.size() bytes at the offset it is
// given.
ThaiIdCardDouble::ThaiIdCardDouble() : m_memory(AreaSize, ' ')
{
}

void ThaiIdCardDouble::write(int offset, const QByteArray &bytes)
{
    m_memory.replace(offset, bytes.size(), bytes);
}

QByteArray ThaiIdCardDouble::answer(const QByteArray &apdu)
{
    // std::exchange clears the pending state for this command, so the state survives only if the
    // chunked branch below puts the remainder back.
    const QByteArray pending = std::exchange(m_pending, {});
    const QByteArray pendingEnd = std::exchange(m_pendingEnd, Ok);
    const bool afterSelect = std::exchange(m_pendingFromSelect, false);
    if (apdu == SelectApplet) {
        m_selected = true;
        // A select answer of 61 xx queues xx filler bytes for the next 00 C0 command and marks
        // them as coming from the select.
        if (selectAnswer.startsWith('\x61')) {
            m_pending = QByteArray(uchar(selectAnswer.at(1)), '\x11');
            m_pendingFromSelect = true;
        }
        return selectAnswer;
    }
    if (apdu.size() == 5 && apdu.startsWith(QByteArray::fromHex("00C000"))) {
        const uchar p2 = uchar(apdu.at(3));
        const uchar le = uchar(apdu.at(4));
        // The P2 expected depends on the ATR: 1 for a card whose ATR begins 3B 67, 0 for any other
        // card.
        const uchar wantedP2 = atr.startsWith(QByteArray::fromHex("3B67")) ? 1 : 0;
        if (p2 != wantedP2)
            return WrongParameters;
        if (pending.isEmpty() || (afterSelect && !answersGetResponseAfterSelect))
            return NotAllowed;
        // Le must equal the pending length. Otherwise the answer is 6C with that length; for
        // example, 20 bytes pending with Le 0 gives 6C 14.
        if (le != pending.size())
            return status(0x6C, uchar(pending.size()));
        // When getResponseChunk is above 0, the data comes out in pieces. For example, 20 bytes
        // with a chunk of 8 give 8 bytes plus 61 0C, and the remaining 12 stay pending with the
        // same end status.
        const qsizetype handed = getResponseChunk > 0 ? std::min<qsizetype>(getResponseChunk, pending.size()) : pending.size();
        if (handed == pending.size())
            return QByteArray(pending).append(pendingEnd);
        m_pending = pending.mid(handed);
        m_pendingEnd = pendingEnd;
        m_pendingFromSelect = afterSelect;
        return pending.left(handed).append(status(0x61, uchar(m_pending.size())));
    }
    if (apdu.size() == 7 && apdu.startsWith(QByteArray::fromHex("80B0")) && apdu.mid(4, 2) == QByteArray::fromHex("0200")) {
        if (!m_selected)
            return NotAllowed;
        // The offset is P1 and P2 read big-endian. Le must be nonzero, and the read must end
        // inside the memory.
        const int offset = (uchar(apdu.at(2)) << 8) | uchar(apdu.at(3));
        const int le = uchar(apdu.at(6));
        if (le == 0 || offset + le > m_memory.size())
            return WrongLength;
        QByteArray data = m_memory.mid(offset, le);
        QByteArray end = Ok;
        // m_reads counts each read that passes the checks. Only the read whose zero-based count
        // equals faultAtRead is altered: one byte short, one extra space, or the Corrupted status.
        if (m_reads++ == faultAtRead) {
            if (fault == Fault::Short)
                data.chop(1);
            else if (fault == Fault::Long)
                data.append(' ');
            else if (fault == Fault::Warning)
                end = Corrupted;
        }
        if (protocol == Protocol::T1)
            return data.append(end);
        m_pending = data;
        m_pendingEnd = end;
        return status(0x61, uchar(data.size()));
    }
    return UnknownCommand;
}
