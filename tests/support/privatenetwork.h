#pragma once

#include <QString>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Puts the calling thread into a network namespace of its own, whose loopback stands for the
// office network between a workstation and its server: with the loopback down every packet on it
// is dropped, so a connection across it stays open at both ends while nothing answers and nothing
// is refused, as after a pulled cable. (A proxy cannot stand for that: its own kernel still
// acknowledges what it is sent.) Needs the right to make namespaces (root). The thread's other
// connections, made before, keep to the network they were made in.
class PrivateNetwork
{
public:
    PrivateNetwork()
    {
        m_outside = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_outside < 0) {
            m_error = QStringLiteral("cannot read this thread's network namespace: ") + QString::fromLocal8Bit(strerror(errno));
            return;
        }
        if (unshare(CLONE_NEWNET) != 0) {
            m_error = QStringLiteral("cannot make a network namespace (unshare: ") + QString::fromLocal8Bit(strerror(errno))
                + QStringLiteral("; it needs root)");
            return;
        }
        m_entered = true;
        m_control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_control < 0 || !setCable(true))
            m_error = QStringLiteral("cannot bring the namespace's loopback up: ") + QString::fromLocal8Bit(strerror(errno));
    }
    ~PrivateNetwork()
    {
        if (m_control >= 0)
            close(m_control);
        if (m_entered)
            (void)!setns(m_outside, CLONE_NEWNET);
        if (m_outside >= 0)
            close(m_outside);
    }
    PrivateNetwork(const PrivateNetwork &) = delete;
    PrivateNetwork &operator=(const PrivateNetwork &) = delete;

    // Why the thread has no namespace of its own; empty when it has.
    const QString &error() const { return m_error; }
    // The namespace the thread came from (for a proxy's thread that reaches the server).
    int outside() const { return m_outside; }

    // The cable in (the loopback up) or pulled (down). Any thread may call it.
    bool setCable(bool in)
    {
        ifreq request{};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        if (ioctl(m_control, SIOCGIFFLAGS, &request) != 0)
            return false;
        request.ifr_flags = short(in ? request.ifr_flags | IFF_UP : request.ifr_flags & ~IFF_UP);
        return ioctl(m_control, SIOCSIFFLAGS, &request) == 0;
    }

private:
    int m_outside = -1;
    int m_control = -1;
    bool m_entered = false;
    QString m_error;
};
