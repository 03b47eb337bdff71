#pragma once

#include "scanner.h"

#include <QHash>

namespace vonu {

// The scanners SANE reaches (local devices and, as SANE is set up, network ones). Each scan opens
// the chosen device, reads one picture (grey, colour or line art, 1, 8 or 16 bits) and closes it.
// The user interface waits while the scanner reads, as it does for any scanner dialog.
class SaneScanner : public Scanner
{
public:
    SaneScanner();
    ~SaneScanner() override;
    SaneScanner(const SaneScanner &) = delete;
    SaneScanner &operator=(const SaneScanner &) = delete;

    QStringList sources() override;
    QString chosenSource() const override { return m_chosen; }
    void chooseSource(const QString &source) override { m_chosen = source; }
    QImage acquire() override;

private:
    QString deviceName();

    bool m_initialised = false;
    QString m_chosen;
    QHash<QString, QString> m_devices; // as shown → SANE device name
};

} // namespace vonu
