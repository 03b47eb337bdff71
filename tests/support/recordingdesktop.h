#pragma once

#include "common/ui/desktopfiles.h"

#include <QStringList>

namespace vonu {

// Test double of the desktop's files: answers the file dialogs from a queue ("" when empty, as a
// cancel) and records what the opener was given.
class RecordingDesktop : public DesktopFiles
{
public:
    QString chooseFileToOpen(QWidget *, const QString &title, const QString &, const QString &) override
    {
        titles.append(title);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void open(const QString &path) override { opened.append(path); }

    QStringList answers;
    QStringList titles;
    QStringList opened;
};

// Installs a RecordingDesktop for the lifetime of the guard and gives access to it.
class DesktopGuard
{
public:
    DesktopGuard()
    {
        auto d = std::make_unique<RecordingDesktop>();
        m_desktop = d.get();
        DesktopFiles::install(std::move(d));
    }
    ~DesktopGuard() { DesktopFiles::install(nullptr); }
    DesktopGuard(const DesktopGuard &) = delete;
    DesktopGuard &operator=(const DesktopGuard &) = delete;
    RecordingDesktop *operator->() { return m_desktop; }

private:
    RecordingDesktop *m_desktop;
};

} // namespace vonu
