#pragma once

#include "customers/customersheet.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtDebug>

// Runs the script `name` of the tests' data folder with the system's python3, which has openpyxl
// and xlwt (Debian's python3-openpyxl and python3-xlwt), so that a test reads workbooks as other
// programs write them; `path` is its sys.argv[1], and sys.argv[2] the captions of its row 1 (the
// export's unless given) joined by tabs. False (with the script's errors logged) when it did not
// write the workbook.
inline bool writeWithPython(const QString &name, const QString &path,
                            const QStringList &header = vonu::CustomerSheet::headerCaptions())
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QString(QStringLiteral(VONU_TEST_DATA "/") + name), path, header.join(u'\t')});
    if (python.waitForFinished(120000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0)
        return true;
    qWarning().noquote() << python.readAllStandardError() << python.errorString();
    return false;
}

