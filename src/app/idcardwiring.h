#pragma once

#include <QString>

namespace vonu {

class IdCardOpener;

namespace IdCardWiring {

// Installs the card library the settings file in `programFolder` chooses: [Config_Setting]
// IDCardLibrary = Fake gives the fake reader, whose card is the UTF-8 record in the file
// IDCardFakeRecord (inserted while that file exists) with the picture file IDCardFakePhoto as its
// photo (paths relative to the settings file's folder); anything else the PC/SC reader. Also
// gives the payment window's card poll the same library and makes the payment window the
// contract list ID-card reads go to while the caller tag is "Payment".
void install(const QString &programFolder);

// The opener of the ID-card window for the customer and contract windows.
IdCardOpener &opener();

} // namespace IdCardWiring
} // namespace vonu
