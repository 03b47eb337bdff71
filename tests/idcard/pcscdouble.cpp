/*
 * Implements the pcsc-lite SCard* functions with C linkage over the PcscDouble singleton, so a
 * test linked with this file runs its card-reading code against scripted readers. There is one
 * fixed context value, and a connection handle is derived from its reader's index in the list.
 * Each call looks its reader up again, by name or by handle, and answers from that reader's
 * optional ThaiIdCardDouble. openContexts and openConnections go up on establish or connect and
 * down on release or disconnect. Every transmitted command is appended to sent, in order.
 */
#include "pcscdouble.h"

#include <cstring>

#include <PCSC/winscard.h>

// The protocol control information pcsc-lite exports.
const SCARD_IO_REQUEST g_rgSCardT0Pci = {SCARD_PROTOCOL_T0, sizeof(SCARD_IO_REQUEST)};
const SCARD_IO_REQUEST g_rgSCardT1Pci = {SCARD_PROTOCOL_T1, sizeof(SCARD_IO_REQUEST)};
const SCARD_IO_REQUEST g_rgSCardRawPci = {SCARD_PROTOCOL_RAW, sizeof(SCARD_IO_REQUEST)};

// A function-local static, created on first use and shared by all the SCard* calls.
PcscDouble &PcscDouble::instance()
{
    static PcscDouble service;
    return service;
}

// Assigning a default-constructed object clears the readers, the sent list and both counters,
// while the instance keeps its address.
void PcscDouble::reset()
{
    *this = PcscDouble();
}

namespace {

// The only context ever handed out; the calls that take a context reject any other value as an
// invalid handle.
constexpr SCARDCONTEXT Context = 0x51;
// A connection's handle is 0x100 + its reader's index.
constexpr SCARDHANDLE FirstHandle = 0x100;

PcscDouble::Reader *readerNamed(const char *name)
{
    for (PcscDouble::Reader &reader : PcscDouble::instance().readers)
        if (reader.name == name)
            return &reader;
    return nullptr;
}

PcscDouble::Reader *readerOf(SCARDHANDLE handle)
{
    QList<PcscDouble::Reader> &readers = PcscDouble::instance().readers;
    // A handle maps to a reader only if it lies in the range from 0x100 to 0x100 plus the reader
    // count, minus one. For example, 0x102 with three readers is reader 2.
    const qsizetype index = handle - FirstHandle;
    return index >= 0 && index < readers.size() ? &readers[index] : nullptr;
}

DWORD protocolOf(const ThaiIdCardDouble &card)
{
    // Any card protocol other than T1 is reported as T0.
    return card.protocol == ThaiIdCardDouble::Protocol::T1 ? SCARD_PROTOCOL_T1 : SCARD_PROTOCOL_T0;
}

} // namespace

extern "C" {

LONG SCardEstablishContext(DWORD, LPCVOID, LPCVOID, LPSCARDCONTEXT phContext)
{
    // Always succeeds, counting one more open context and handing out the same value each time.
    ++PcscDouble::instance().openContexts;
    *phContext = Context;
    return SCARD_S_SUCCESS;
}

LONG SCardReleaseContext(SCARDCONTEXT hContext)
{
    if (hContext != Context)
        return SCARD_E_INVALID_HANDLE;
    --PcscDouble::instance().openContexts;
    return SCARD_S_SUCCESS;
}

LONG SCardListReaders(SCARDCONTEXT hContext, LPCSTR, LPSTR mszReaders, LPDWORD pcchReaders)
{
    if (hContext != Context)
        return SCARD_E_INVALID_HANDLE;
    // Builds a multi-string in which each name ends in a NUL and one more NUL ends the list. For
    // example, readers A and B give "A\0B\0\0", which is 5 bytes.
    QByteArray names;
    for (const PcscDouble::Reader &reader : PcscDouble::instance().readers)
        names += reader.name + '\0';
    if (names.isEmpty())
        return SCARD_E_NO_READERS_AVAILABLE;
    names += '\0';
    // The needed length is written back before the room is checked, so a caller passing a null
    // buffer learns the size and can call again.
    const DWORD room = *pcchReaders;
    *pcchReaders = DWORD(names.size());
    if (!mszReaders)
        return SCARD_S_SUCCESS;
    if (room < DWORD(names.size()))
        return SCARD_E_INSUFFICIENT_BUFFER;
    std::memcpy(mszReaders, names.constData(), size_t(names.size()));
    return SCARD_S_SUCCESS;
}

LONG SCardGetStatusChange(SCARDCONTEXT hContext, DWORD, SCARD_READERSTATE *rgReaderStates, DWORD cReaders)
{
    if (hContext != Context)
        return SCARD_E_INVALID_HANDLE;
    // Each requested reader is answered at once with CHANGED set, whatever current state the
    // caller passed, so a wait returns immediately. Unknown names are marked unknown and ignored.
    for (DWORD i = 0; i < cReaders; ++i) {
        SCARD_READERSTATE &state = rgReaderStates[i];
        const PcscDouble::Reader *reader = readerNamed(state.szReader);
        state.cbAtr = 0;
        if (!reader) {
            state.dwEventState = SCARD_STATE_UNKNOWN | SCARD_STATE_CHANGED | SCARD_STATE_IGNORE;
        } else if (reader->card) {
            state.dwEventState = SCARD_STATE_PRESENT | SCARD_STATE_CHANGED;
            state.cbAtr = DWORD(reader->card->atr.size());
            std::memcpy(state.rgbAtr, reader->card->atr.constData(), state.cbAtr);
        } else {
            state.dwEventState = SCARD_STATE_EMPTY | SCARD_STATE_CHANGED;
        }
    }
    return SCARD_S_SUCCESS;
}

LONG SCardConnect(SCARDCONTEXT hContext, LPCSTR szReader, DWORD, DWORD dwPreferredProtocols, LPSCARDHANDLE phCard,
                  LPDWORD pdwActiveProtocol)
{
    if (hContext != Context)
        return SCARD_E_INVALID_HANDLE;
    PcscDouble::Reader *reader = readerNamed(szReader);
    if (!reader)
        return SCARD_E_UNKNOWN_READER;
    if (!reader->card)
        return SCARD_E_NO_SMARTCARD;
    const DWORD protocol = protocolOf(*reader->card);
    // The card's single protocol must be among those the caller accepts. For example, a T1 card
    // with only T0 preferred is a mismatch.
    if (!(dwPreferredProtocols & protocol))
        return SCARD_E_PROTO_MISMATCH;
    // Counted as a connection; the handle is 0x100 plus the reader's position in the list.
    ++PcscDouble::instance().openConnections;
    *phCard = FirstHandle + SCARDHANDLE(reader - PcscDouble::instance().readers.data());
    *pdwActiveProtocol = protocol;
    return SCARD_S_SUCCESS;
}

LONG SCardDisconnect(SCARDHANDLE hCard, DWORD)
{
    // Only the handle's range is checked here, so a reader whose card is gone still disconnects.
    if (!readerOf(hCard))
        return SCARD_E_INVALID_HANDLE;
    --PcscDouble::instance().openConnections;
    return SCARD_S_SUCCESS;
}

LONG SCardStatus(SCARDHANDLE hCard, LPSTR, LPDWORD pcchReaderLen, LPDWORD pdwState, LPDWORD pdwProtocol, LPBYTE pbAtr,
                 LPDWORD pcbAtrLen)
{
    const PcscDouble::Reader *reader = readerOf(hCard);
    if (!reader)
        return SCARD_E_INVALID_HANDLE;
    if (!reader->card)
        return SCARD_W_REMOVED_CARD;
    // The reader length reported is the name's length plus two.
    if (pcchReaderLen)
        *pcchReaderLen = DWORD(reader->name.size() + 2);
    if (pdwState)
        *pdwState = SCARD_SPECIFIC;
    if (pdwProtocol)
        *pdwProtocol = protocolOf(*reader->card);
    const QByteArray &atr = reader->card->atr;
    if (*pcbAtrLen < DWORD(atr.size()))
        return SCARD_E_INSUFFICIENT_BUFFER;
    std::memcpy(pbAtr, atr.constData(), size_t(atr.size()));
    *pcbAtrLen = DWORD(atr.size());
    return SCARD_S_SUCCESS;
}

LONG SCardTransmit(SCARDHANDLE hCard, const SCARD_IO_REQUEST *pioSendPci, LPCBYTE pbSendBuffer, DWORD cbSendLength,
                   SCARD_IO_REQUEST *, LPBYTE pbRecvBuffer, LPDWORD pcbRecvLength)
{
    PcscDouble::Reader *reader = readerOf(hCard);
    if (!reader)
        return SCARD_E_INVALID_HANDLE;
    // commandsBeforePull counts down once per accepted command, and at 0 the card is removed. For
    // example, a value of 2 lets two commands through and the third finds the card removed. A
    // value of -1 never reaches 0, so the card stays.
    if (reader->commandsBeforePull == 0)
        reader->card.reset();
    if (!reader->card)
        return SCARD_W_REMOVED_CARD;
    if (reader->commandsBeforePull > 0)
        --reader->commandsBeforePull;
    // The send PCI must name the card's protocol, such as g_rgSCardT0Pci for a T0 card.
    if (!pioSendPci || pioSendPci->dwProtocol != protocolOf(*reader->card))
        return SCARD_E_PROTO_MISMATCH;
    const QByteArray apdu(reinterpret_cast<const char *>(pbSendBuffer), qsizetype(cbSendLength));
    // The command is recorded before the answer is sized, so it is logged even when the reply
    // buffer is too small.
    PcscDouble::instance().sent.append(apdu);
    const QByteArray answer = reader->card->answer(apdu);
    if (*pcbRecvLength < DWORD(answer.size()))
        return SCARD_E_INSUFFICIENT_BUFFER;
    std::memcpy(pbRecvBuffer, answer.constData(), size_t(answer.size()));
    *pcbRecvLength = DWORD(answer.size());
    return SCARD_S_SUCCESS;
}

// Every error code maps to the same fixed text.
const char *pcsc_stringify_error(const LONG)
{
    return "PC/SC double error";
}

} // extern "C"
