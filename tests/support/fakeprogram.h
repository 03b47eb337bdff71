#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A desktop program (xdg-open, xdg-email...) replaced by a shell script for the guard's lifetime:
// PATH holds only the script's folder, so the real program is never found. `script` is the
// body after "#!/bin/sh"; only the shell's own commands are on PATH. An empty name puts no
// program there at all.
class FakeProgram
{
public:
    FakeProgram(const QString &name, const QByteArray &script) : m_path(qgetenv("PATH"))
    {
        if (!name.isEmpty()) {
            QFile file(m_dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\n" + script + '\n');
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()));
    }
    ~FakeProgram() { qputenv("PATH", m_path); }
    FakeProgram(const FakeProgram &) = delete;
    FakeProgram &operator=(const FakeProgram &) = delete;

    // A file in the program's folder, for a script to write what it was given.
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
