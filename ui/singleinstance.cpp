#include "ui/singleinstance.h"

#include "ui/activationmessage.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray kActivate = "activate\n";

bool addressOf(const QByteArray &path, sockaddr_un &addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// The temporary folder, where there is no runtime folder, is shared: a socket of the same name that belongs to
// another user must neither make this start give way nor hear from it.
bool peerIsThisUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

void closeFd(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace

TSingleInstance::TSingleInstance(QString name, QObject *parent)
    : QObject(parent), m_path(QFile::encodeName(SocketFolder() + name))
{
}

QString TSingleInstance::SocketFolder()
{
    // The per-user runtime folder is where a freedesktop session keeps its
    // sockets: private to the user and emptied at log-out.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = runtime.isEmpty() ? QDir::tempPath() : runtime;
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

TSingleInstance::~TSingleInstance()
{
    if (m_listenFd >= 0) {
        closeFd(m_listenFd);
        ::unlink(m_path.constData());
    }
}

QString TSingleInstance::DefaultName()
{
    return QStringLiteral("quillmere-%1").arg(::getuid());
}

bool TSingleInstance::activateRunningInstance(int timeoutMs)
{
    sockaddr_un addr;
    if (!addressOf(m_path, addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A program that is alive but not answering must not hold this start
    // for longer than the timeout, in the connect nor in the write.
    const timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    bool asked = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0 && peerIsThisUser(fd))
        asked = ::send(fd, kActivate.constData(), static_cast<size_t>(kActivate.size()), MSG_NOSIGNAL) == kActivate.size();
    closeFd(fd);
    return asked;
}

bool TSingleInstance::listen()
{
    if (m_listenFd >= 0)
        return true;
    sockaddr_un addr;
    if (!addressOf(m_path, addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The socket file takes the socket's mode: only this user may connect.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const auto bindTo = [&] { return ::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0; };
    bool bound = bindTo();
    if (!bound && errno == EADDRINUSE) {
        // A socket left behind by a program that died is not a running one.
        ::unlink(m_path.constData());
        bound = bindTo();
    }
    if (!bound || ::listen(fd, 8) != 0) {
        closeFd(fd);
        return false;
    }
    m_listenFd = fd;
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TSingleInstance::acceptClients);
    return true;
}

void TSingleInstance::acceptClients()
{
    for (;;) {
        const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            return;
        if (!peerIsThisUser(client)) {
            closeFd(client);
            continue;
        }
        auto *notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
        // The socket lives as long as its notifier, however that ends.
        connect(notifier, &QObject::destroyed, [client] { closeFd(client); });
        auto state = std::make_shared<TActivationMessage>();
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, client, state] {
            char buffer[TActivationMessage::kMaxMessage];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            if (n <= 0) { // gone, or failed: done with
                notifier->setEnabled(false);
                notifier->deleteLater();
                return;
            }
            if (state->Hear(QByteArrayView(buffer, n)))
                Q_EMIT activationRequested();
        });
    }
}
