#pragma once

#include <QImage>
#include <QStringList>

namespace vonu {

// A scanner as the scanning window uses it: choose one of the connected scanners, take one picture.
class Scanner
{
public:
    virtual ~Scanner() = default;
    // The scanners that can be chosen, as the user sees them; empty when none is connected.
    virtual QStringList sources() = 0;
    virtual QString chosenSource() const = 0;
    virtual void chooseSource(const QString &source) = 0;
    // One picture from the chosen scanner (the first one when none was chosen). A null image when
    // nothing was acquired (the scan was cancelled). Throws Failure, with a message that says what
    // to do, when no scanner answers or the scan fails.
    virtual QImage acquire() = 0;
};

} // namespace vonu
