#pragma once

#include <QByteArray>
#include <QProcess>

// A process a test kills at a hold point says "holding" on standard error once it got there, and
// then waits. Reads its standard error until it says so, or it ends or stays silent for `ms`;
// returns what it said (holding when it contains "holding\n").
inline QByteArray untilHolding(QProcess &process, int ms = 180000)
{
    process.setReadChannel(QProcess::StandardError);
    QByteArray said;
    while (!said.contains("holding\n") && process.waitForReadyRead(ms))
        said += process.readAllStandardError();
    return said;
}

inline bool saysHolding(const QByteArray &said)
{
    return said.contains("holding\n");
}
