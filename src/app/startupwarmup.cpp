/*
 * Starts background threads that warm up the font configuration and the Thai line-break data, and
 * joins them in finish. Each thread object is a function-local static, so starting again while the
 * thread is still joinable does nothing. After finish has joined it, a new start runs it again.
 */
#include "startupwarmup.h"

#include <QGuiApplication>
#include <QString>
#include <QTextBoundaryFinder>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace vonu::StartupWarmUp {

namespace {

std::thread &fonts()
{
    static std::thread thread;
    return thread;
}

std::thread &thaiBreaks()
{
    static std::thread thread;
    return thread;
}

} // namespace

void startFonts()
{
    if (!fonts().joinable())
        fonts() = std::thread([] { FcInit(); });
}

void startThaiBreaks()
{
    if (thaiBreaks().joinable() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    thaiBreaks() = std::thread([] {
        // Line breaks of Thai text load the word-break dictionary.
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, QStringLiteral("รหัสพนักงาน"));
        // Walking every boundary makes the line breaking actually run; the positions themselves
        // are thrown away.
        while (breaks.toNextBoundary() >= 0) {
        }
    });
}

void finish()
{
    for (std::thread *thread : {&fonts(), &thaiBreaks()})
        if (thread->joinable())
            thread->join();
}

} // namespace vonu::StartupWarmUp
