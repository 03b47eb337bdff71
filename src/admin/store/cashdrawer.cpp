/*
 * Maps a typed port number to its serial device and writes a fixed run of zeros there, returning
 * quietly at each step that fails.
 */
#include "cashdrawer.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace vonu::CashDrawer {

std::optional<QString> devicePath(const QString &port)
{
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    // Accepts 1 to 16 only: " 3 " trims to 3 and gives /dev/ttyS2, while "0", "17" or "COM3" give
    // nothing.
    if (!ok || number < 1 || number > 16)
        return std::nullopt;
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

void open(const QString &port)
{
    const auto device = devicePath(port);
    if (!device)
        return;
    // Non-blocking, so a port with nothing on it never holds the window up.
    const int fd = ::open(QFile::encodeName(*device).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return;
    static const char zeros[] = "000000000000000000000";
    [[maybe_unused]] const ssize_t written = ::write(fd, zeros, sizeof zeros - 1);
    ::close(fd);
}

} // namespace vonu::CashDrawer
