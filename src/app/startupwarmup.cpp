#include "startupwarmup.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <fontconfig/fontconfig.h>

#include <thread>
#include <vector>

namespace vonu::StartupWarmUp {

namespace {

std::vector<std::thread> &threads()
{
    static std::vector<std::thread> running;
    return running;
}

} // namespace

void start()
{
    if (!threads().empty())
        return;
    threads().emplace_back([] { FcInit(); });
    threads().emplace_back([] {
        // Line breaks of Thai text load the word-break dictionary.
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, QStringLiteral("รหัสพนักงาน"));
        while (breaks.toNextBoundary() >= 0) {
        }
    });
}

void finish()
{
    for (std::thread &thread : threads())
        if (thread.joinable())
            thread.join();
}

} // namespace vonu::StartupWarmUp
