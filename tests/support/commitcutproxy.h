#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <future>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

// Stands between the program's server connections and the test cluster and passes every byte on,
// until it is told to cut at the next COMMIT a client sends. Then it either passes that COMMIT on,
// waits for the server's whole answer and closes both sides without handing the answer on (the
// write is done, the program never hears of it), or closes both sides instead of passing the
// COMMIT on (the write is not done). Either way the program loses its connection while it waits
// for the answer. Connections made later (the program's reopening) pass as before. It can also
// swallow a COMMIT, keeping both sides open (the program waits, the server's session stays in its
// transaction until the server ends it), and cut after the answer to one statement sent outside
// COMMIT (a write that commits itself). Or it hands the answer to that COMMIT (or statement) on
// and then cuts, the server away from then on (the write is done and the program knows it; what
// it does next finds no server).
class CommitCutProxy
{
public:
    enum class Cut { AfterAnswer, BeforeCommit, SwallowCommit, AfterStatement, AnswerThenAway };

    // `upstreamNetwork`: a network namespace (an open /proc/…/ns/net) in which the proxy reaches
    // the server, when the caller's thread (where it listens) is in another one; -1 for the
    // caller's own.
    CommitCutProxy(const QString &serverHost, int serverPort, int upstreamNetwork = -1)
    {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (getaddrinfo(serverHost.toUtf8().constData(), QByteArray::number(serverPort).constData(), &hints, &found) != 0)
            throw std::runtime_error("proxy: unknown server host");
        std::memcpy(&m_server, found->ai_addr, sizeof m_server);
        freeaddrinfo(found);

        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof local;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
            || listen(m_listener, 16) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr *>(&local), &size) != 0
            || pipe(m_wake) != 0)
            throw std::runtime_error("proxy: cannot listen");
        m_port = ntohs(local.sin_port);
        std::promise<bool> entered;
        std::future<bool> upstream = entered.get_future();
        m_thread = std::thread([this, upstreamNetwork, &entered] {
            const bool reached = upstreamNetwork < 0 || setns(upstreamNetwork, CLONE_NEWNET) == 0;
            entered.set_value(reached);
            if (reached)
                serve();
        });
        if (!upstream.get()) {
            m_thread.join();
            throw std::runtime_error("proxy: cannot enter the server's network");
        }
    }

    ~CommitCutProxy()
    {
        const char stop = 's';
        (void)!write(m_wake[1], &stop, 1);
        m_thread.join();
        for (Pair &p : m_pairs)
            p.close();
        ::close(m_listener);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }

    int port() const { return m_port; }

    // `thenAway`: the server is away from the cut on (setServerAway(false) brings it back);
    // always so for Cut::AnswerThenAway.
    void cutAtNextCommit(Cut how, bool thenAway = false) { cutAtCommitOf(how, {}, thenAway); }
    // The same for the COMMIT of the first transaction that ran a statement holding `statement`
    // (e.g. "INSERT INTO \"policy\""), whatever commits pass meanwhile.
    void cutAtCommitOf(Cut how, const QByteArray &statement, bool thenAway = false)
    {
        const bool handOn = how == Cut::AnswerThenAway;
        arm(handOn ? Cut::AfterAnswer : how, statement, thenAway || handOn, handOn);
    }
    // Cut::AfterStatement: cuts after the answer to the first statement holding `statement`
    // (its text, or for a prepared one the text it was prepared from) that is not a COMMIT.
    // `handOn`: the answer is handed on first and the server is away from the cut on.
    void cutAfterStatement(const QByteArray &statement, bool handOn = false)
    {
        arm(Cut::AfterStatement, statement, handOn, handOn);
    }
    // A cut asked for and not yet made is not made.
    void disarm() { m_armed = false; }
    // The cut asked for has happened (a swallowed COMMIT: it has been held back).
    bool hasCut() const { return m_cutDone; }

    // While the server is away every connection is cut and every new one closed at once; then
    // connections pass again.
    void setServerAway(bool away)
    {
        m_away = away;
        const char wake = 'w';
        (void)!write(m_wake[1], &wake, 1);
    }

private:
    void arm(Cut how, const QByteArray &statement, bool thenAway, bool handOn)
    {
        {
            const std::lock_guard lock(m_triggerLock);
            m_trigger = statement;
        }
        m_handOn = handOn;
        m_awayAfterCut = thenAway;
        m_cut = how;
        m_cutDone = false;
        m_armed = true;
    }

    struct Pair
    {
        int client = -1;
        int server = -1;
        bool started = false;        // the startup message has passed: every message is typed
        bool awaitingAnswer = false; // the COMMIT went on: the server's answer is held back
        bool triggered = false;      // its transaction ran the statement the cut waits for
        QList<QByteArray> prepared;  // names of statements prepared from one holding the trigger
        QByteArray fromClient;       // bytes of an incomplete client message
        QByteArray heldAnswer;       // the server's bytes since the COMMIT went on

        void close()
        {
            if (client >= 0)
                ::close(client);
            if (server >= 0)
                ::close(server);
            client = server = -1;
        }
    };

    static bool sendAll(int fd, const char *data, qsizetype size)
    {
        while (size > 0) {
            const ssize_t n = send(fd, data, size_t(size), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }

    static quint32 lengthAt(const QByteArray &bytes, qsizetype at)
    {
        quint32 n = 0;
        std::memcpy(&n, bytes.constData() + at, 4);
        return ntohl(n);
    }

    void accept()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr *>(&m_server), sizeof m_server) != 0) {
            ::close(client);
            if (server >= 0)
                ::close(server);
            return;
        }
        Pair p;
        p.client = client;
        p.server = server;
        m_pairs.push_back(p);
    }

    void cutBoth(Pair &p)
    {
        shutdown(p.client, SHUT_RDWR);
        shutdown(p.server, SHUT_RDWR);
        p.close();
        markCut();
    }

    // Before anything reaches the program, so that it finds the cut made when its answer comes.
    void markCut()
    {
        if (m_awayAfterCut.exchange(false))
            m_away = true;
        m_cutDone = true;
    }

    // Passes each whole client message on; the startup phase's encryption requests are refused
    // here (the test cluster speaks plain TCP), as the server would.
    bool fromClient(Pair &p)
    {
        char buffer[65536];
        const ssize_t n = recv(p.client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        p.fromClient.append(buffer, n);
        for (;;) {
            const qsizetype head = p.started ? 5 : 4;
            if (p.fromClient.size() < head)
                return true;
            const qsizetype size = p.started ? 1 + qsizetype(lengthAt(p.fromClient, 1)) : qsizetype(lengthAt(p.fromClient, 0));
            if (p.fromClient.size() < size)
                return true;
            const QByteArray message = p.fromClient.left(size);
            p.fromClient.remove(0, size);
            if (p.started && message.at(0) == 'Q' && m_armed && m_cut == Cut::AfterStatement) {
                if (runsTrigger(p, message.mid(5)))
                    p.awaitingAnswer = true;
                if (!sendAll(p.server, message.constData(), message.size()))
                    return false;
                continue;
            }
            if (p.started && message.at(0) == 'Q' && m_armed && !trigger().isEmpty() && message.contains(trigger()))
                p.triggered = true;
            if (!p.started) {
                const quint32 code = lengthAt(message, 4);
                if (code == 80877103 || code == 80877104) { // SSLRequest, GSSENCRequest
                    if (!sendAll(p.client, "N", 1))
                        return false;
                    continue;
                }
                p.started = true;
            } else if (message.at(0) == 'Q' && m_armed && isCommit(message.mid(5))) {
                const bool mine = std::exchange(p.triggered, false) || trigger().isEmpty();
                if (!mine) {
                    if (!sendAll(p.server, message.constData(), message.size()))
                        return false;
                    continue;
                }
                m_armed = false;
                if (m_cut == Cut::BeforeCommit) {
                    cutBoth(p);
                    return true;
                }
                if (m_cut == Cut::SwallowCommit) {
                    m_cutDone = true;
                    continue;
                }
                p.awaitingAnswer = true;
            }
            if (!sendAll(p.server, message.constData(), message.size()))
                return false;
        }
    }

    // Whether the query `text` runs the statement an AfterStatement cut waits for: one holding the
    // trigger, or the EXECUTE of one prepared from such (Qt's driver sends "PREPARE name AS …",
    // then "EXECUTE name (values)"). Disarms the cut when it does.
    bool runsTrigger(Pair &p, QByteArray text)
    {
        text = text.left(text.indexOf('\0')).trimmed();
        const QByteArray upper = text.toUpper();
        const QByteArray name = text.split(' ').value(1);
        bool runs = false;
        if (upper.startsWith("PREPARE ")) {
            if (text.contains(trigger()))
                p.prepared.append(name);
        } else if (upper.startsWith("EXECUTE ")) {
            runs = p.prepared.contains(name);
        } else {
            runs = !isCommit(text) && text.contains(trigger());
        }
        if (runs)
            m_armed = false;
        return runs;
    }

    QByteArray trigger()
    {
        const std::lock_guard lock(m_triggerLock);
        return m_trigger;
    }

    static bool isCommit(QByteArray query)
    {
        query = query.left(query.indexOf('\0')).trimmed();
        if (query.endsWith(';'))
            query.chop(1);
        return query.trimmed().toUpper() == "COMMIT";
    }

    // Passes the server's bytes on, except the answer to the COMMIT being cut: once its
    // ReadyForQuery is whole, both sides are closed (the answer handed on first when so asked).
    bool fromServer(Pair &p)
    {
        char buffer[65536];
        const ssize_t n = recv(p.server, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        if (!p.awaitingAnswer)
            return sendAll(p.client, buffer, n);
        p.heldAnswer.append(buffer, n);
        qsizetype at = 0;
        while (p.heldAnswer.size() >= at + 5) {
            const qsizetype size = 1 + qsizetype(lengthAt(p.heldAnswer, at + 1));
            if (p.heldAnswer.size() < at + size)
                break;
            if (p.heldAnswer.at(at) == 'Z') {
                if (m_handOn) {
                    shutdown(p.server, SHUT_RDWR);
                    markCut();
                    sendAll(p.client, p.heldAnswer.constData(), at + size);
                }
                cutBoth(p);
                return true;
            }
            at += size;
        }
        return true;
    }

    void serve()
    {
        for (;;) {
            std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
            for (const Pair &p : m_pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), -1) < 0)
                continue;
            if (fds[0].revents) {
                char signal = 0;
                if (read(m_wake[0], &signal, 1) != 1 || signal == 's')
                    return;
            }
            if (m_away) {
                for (Pair &p : m_pairs)
                    p.close();
                m_pairs.clear();
                if (fds[1].revents & POLLIN)
                    ::close(::accept(m_listener, nullptr, nullptr));
                continue;
            }
            std::size_t i = 2;
            for (auto it = m_pairs.begin(); it != m_pairs.end(); i += 2) {
                Pair &p = *it;
                bool open = true;
                if (fds[i].revents)
                    open = fromClient(p);
                if (open && p.client >= 0 && fds[i + 1].revents)
                    open = fromServer(p);
                if (!open || p.client < 0) {
                    p.close();
                    it = m_pairs.erase(it);
                } else {
                    ++it;
                }
            }
            // After the pairs polled: a new one has no entry in `fds` yet.
            if (fds[1].revents & POLLIN)
                accept();
        }
    }

    sockaddr_in m_server{};
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::list<Pair> m_pairs; // touched by the proxy's thread only, and by the destructor after it ends
    std::atomic<bool> m_armed{false};
    std::atomic<Cut> m_cut{Cut::AfterAnswer};
    std::atomic<bool> m_cutDone{false};
    std::atomic<bool> m_away{false};
    std::atomic<bool> m_awayAfterCut{false};
    std::atomic<bool> m_handOn{false};
    std::mutex m_triggerLock;
    QByteArray m_trigger;
    std::thread m_thread;
};
