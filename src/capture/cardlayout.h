#pragma once

#include <QtGlobal>

namespace vonu::CardLayout {

// One stretch of the Thai national ID card's public area: its offset (P1 P2 of READ BINARY) and
// its length in bytes. Each is read whole; the card pads a shorter text with blanks.
struct Area
{
    quint16 offset;
    quint16 length;
};

inline constexpr Area CitizenId{0x0004, 13};
inline constexpr Area ThaiName{0x0011, 100};
inline constexpr Area EnglishName{0x0075, 100};
inline constexpr Area BirthDate{0x00D9, 8};
inline constexpr Area Sex{0x00E1, 1};
inline constexpr Area Issuer{0x00F6, 100};
inline constexpr Area IssueDate{0x0167, 8};
inline constexpr Area ExpiryDate{0x016F, 8};
// The photo fills everything up to the address: 5,118 bytes, a JPEG followed by padding.
inline constexpr Area Photo{0x017B, 0x1579 - 0x017B};
// The address runs up to the 14-digit number: 160 bytes, room for a lane, a soi and a road.
inline constexpr Area Address{0x1579, 0x1619 - 0x1579};
inline constexpr Area RequestNo{0x1619, 14};

// The longest record (UTF-16LE bytes) a card gives: every text area full, one character a byte
// (TIS-620), and the 25 "#" between the record's 26 fields.
inline constexpr int RecordBytes = 2
                                   * (CitizenId.length + ThaiName.length + EnglishName.length + BirthDate.length + Sex.length
                                      + Issuer.length + IssueDate.length + ExpiryDate.length + Address.length + RequestNo.length
                                      + 25);

} // namespace vonu::CardLayout
