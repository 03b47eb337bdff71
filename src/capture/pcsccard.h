#pragma once

#include <QByteArray>

#include <optional>

#include <PCSC/winscard.h>

namespace vonu {

// One connection to the Thai ID card in a PC/SC reader, let go when it goes. The card speaks
// T=0 (data fetched with GET RESPONSE after 61 xx) or T=1 (data and 90 00 in one answer).
class PcscCard
{
public:
    PcscCard(SCARDCONTEXT context, const QByteArray &reader);
    ~PcscCard();
    PcscCard(const PcscCard &) = delete;
    PcscCard &operator=(const PcscCard &) = delete;

    // The PC/SC error of the last call (SCARD_S_SUCCESS while the card answers).
    LONG error() const { return m_error; }

    // Selects the card's public application. The card may answer 90 00, or 61 xx and then hand
    // the xx bytes on to GET RESPONSE; a card that refuses GET RESPONSE there is selected all
    // the same. False on any other answer or when the card is gone.
    bool selectApplet();
    // `length` bytes of the public area from `offset`, read in commands of at most 255 bytes.
    std::optional<QByteArray> read(quint16 offset, quint16 length);

private:
    std::optional<QByteArray> readBlock(quint16 offset, quint8 length);
    // The data of `answer` and of every GET RESPONSE that each 61 xx asks for, once the card ends
    // with 90 00; nothing on any other status, or when the card offers more than `expected` bytes.
    std::optional<QByteArray> collect(QByteArray answer, int expected);
    // GET RESPONSE for `length` bytes (P2 = 1 for cards whose answer-to-reset starts 3B 67).
    QByteArray getResponse(quint8 length);
    // One command and the card's whole answer, status words included; empty on a PC/SC error.
    QByteArray exchange(const QByteArray &apdu);

    SCARDHANDLE m_handle = 0;
    bool m_connected = false;
    LONG m_error = SCARD_S_SUCCESS;
    const SCARD_IO_REQUEST *m_pci = SCARD_PCI_T0;
    char m_getResponseP2 = 0;
};

} // namespace vonu
