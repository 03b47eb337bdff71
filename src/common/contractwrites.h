#pragma once

#include <QObject>
#include <QString>

namespace vonu {

// The program's own committed writes to contracts, told to every open view of a contract (the
// payment panel and card grid, the paid-row view, the contract window), so the clerk's next
// action there is made from the rows as now stored rather than refused as "changed". A window
// announces a write once it is committed and its own messages are said; each view reads the
// contract again and keeps what the clerk typed and has not stored (see the views).
class ContractWrites : public QObject
{
    Q_OBJECT

public:
    static ContractWrites &instance();

    // `policyNo` empty: any contract (an interest run, an archive move). `origin`: the object
    // that wrote, so a view that has already shown its own write can pass over it.
    static void announce(const QString &policyNo, const QObject *origin);
    // Whether a write announced for `announced` may have changed `policyNo`.
    static bool concerns(const QString &announced, const QString &policyNo)
    {
        return announced.isEmpty() || announced == policyNo;
    }

signals:
    void written(const QString &policyNo, const QObject *origin);

private:
    ContractWrites() = default;
};

} // namespace vonu
