#pragma once

#include <QImage>
#include <QString>

namespace vonu {

// The routines every window reads the card through, over the installed CardLibrary. The text
// routines never throw: on any failure they return an empty text. A library that cannot be
// reached is reported through CardServiceNotice (once per window that polls the reader) and its
// call returns -9999.

// One call of the library's entry. `output` is the caller's buffer and `count` its size; both
// hold what the library left in them after the call.
int CallThaiSmartID(int command, QByteArray &input, QByteArray &output, int &count);

// The reason for an error code of the installed library; "Unknown error" when it gives none.
QString ApiErrorText(long code);

// The full path of a new, empty file in the temporary folder (worked out once), its name built
// from the first three characters of `prefix`; readable by its owner only. Throws Failure.
QString TempFileName(const QString &prefix);

// The names of the attached readers, joined by "#" (command 1, 512 bytes; asked again with room
// for the whole list when the library says it is longer).
QString ReaderList();
// The card routines read the reader named `reader` (one of ReaderList's names, handed to the
// library as its input text); with none named, the first reader that holds a card.
// "Present" while a card is in the reader, "Empty" while none is (command 3, 256 bytes).
QString CardStatus(const QString &reader = {});
// The card holder's record, fields joined by "#" (command 4; a buffer that holds a card whose
// text fields are all full).
QString CardData(const QString &reader = {});
// Loads the card's photo (command 5, 6000 bytes) into `target` through a temporary file, which
// is deleted on every path; returns that file's path. Empty, `target` unchanged, when the library
// fails or its photo does not fit the buffer. Throws Failure (the file removed) when the file
// cannot be written or holds no picture.
QString CardPhoto(QImage &target, const QString &reader = {});

// The text of the first `count` bytes of `output`, read as UTF-16LE: a count beyond the buffer
// keeps the whole buffer, an odd count drops the last byte, a negative count gives nothing.
QString CardOutputText(const QByteArray &output, int count);

} // namespace vonu
