#pragma once

#include <QByteArray>

// A Thai national ID card as it answers commands: SELECT of its public application, READ BINARY
// (80 B0 P1 P2 02 00 Le) of its public area, and GET RESPONSE. A T=0 card answers a read with
// 61 Le and hands the data to GET RESPONSE; a T=1 card answers with the data and 90 00.
class ThaiIdCardDouble
{
public:
    enum class Protocol { T0, T1 };

    Protocol protocol = Protocol::T0;
    // 3B 67 … cards want GET RESPONSE with P2 = 01, others with P2 = 00.
    QByteArray atr = QByteArray::fromHex("3B6800000073C84013009000");
    // SELECT's answer: 61 0A (ten bytes for GET RESPONSE) or 90 00.
    QByteArray selectAnswer = QByteArray::fromHex("610A");
    // Some cards refuse GET RESPONSE after SELECT although SELECT said 61 xx.
    bool answersGetResponseAfterSelect = true;
    // The most a GET RESPONSE hands over; the rest waits behind another 61 xx (0: all at once).
    int getResponseChunk = 0;
    // One READ BINARY (counted from 0) answered wrongly: a byte short, a byte long, or with a
    // warning (62 81, part of the data may be corrupted) in place of 90 00.
    enum class Fault { None, Short, Long, Warning };
    Fault fault = Fault::None;
    int faultAtRead = 0;

    ThaiIdCardDouble();
    // Writes `bytes` into the public area at `offset`.
    void write(int offset, const QByteArray &bytes);
    // The card's answer to one command, status words included.
    QByteArray answer(const QByteArray &apdu);

private:
    QByteArray m_memory;  // the public area, blanks where nothing was written
    QByteArray m_pending;    // what the next GET RESPONSE hands over
    QByteArray m_pendingEnd; // and the status after its last byte
    bool m_selected = false;
    bool m_pendingFromSelect = false;
    int m_reads = 0;
};
