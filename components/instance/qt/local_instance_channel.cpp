// The first instance holds the lock and listens; a second one finds the lock held, connects,
// writes its message and closes. Only this user can reach the socket (it lies in the per-user
// kit directory and is made accessible to the user alone).
#include "components/instance/qt/local_instance_channel.h"

#include "components/instance/activation_message.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace kit {

namespace {

// Passes a later instance's arguments to the first one over a local socket. claim() works out the
// socket path and tries the lock; the winner starts the server, the loser keeps the path for
// activateFirst(). The sender marks the end of its message by closing the connection, and the
// receiver decodes at that point. Failure to listen does not change who is first: it only means
// that nothing can be forwarded.
constexpr std::size_t maxSocketPath = 100; // sun_path holds 108 bytes
constexpr int waitMilliseconds = 1000;

std::string socketPathFor(const std::string &directory, const std::string &name)
{
    std::string path = directory + name + ".sock";
    if (path.size() <= maxSocketPath)
        return path;
    // The fallback depends on the environment, so both instances need the same XDG_RUNTIME_DIR to
    // meet. An empty result turns forwarding off.
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        path = std::string(runtime) + "/kovar32-" + name + ".sock";
        if (path.size() <= maxSocketPath)
            return path;
    }
    return {};
}

} // namespace

LocalInstanceChannel::LocalInstanceChannel(std::string directory, QObject *parent)
    : QObject(parent), m_directory(std::move(directory))
{}

LocalInstanceChannel::~LocalInstanceChannel() = default;

bool LocalInstanceChannel::claim(const std::string &name)
{
    m_lock = std::make_unique<InstanceLock>(name, m_directory);
    // Set before the lock is tried, because a duplicate needs the path for activateFirst(). The
    // lock's directory is used since it has the default filled in and ends with "/".
    m_socketPath = socketPathFor(m_lock->directory(), name);
    if (!m_lock->claim())
        return false;
    startServer();
    return true;
}

bool LocalInstanceChannel::listening() const { return m_server && m_server->isListening(); }

void LocalInstanceChannel::startServer()
{
    if (m_socketPath.empty() || m_server)
        return;
    m_server = new QLocalServer(this);
    // Must come before listen(), which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = QString::fromLocal8Bit(m_socketPath.c_str());
    // We hold the lock, so a socket file left there belongs to an instance that has ended.
    QLocalServer::removeServer(path);
    if (!m_server->listen(path))
        return;
    connect(m_server, &QLocalServer::newConnection, this, &LocalInstanceChannel::readConnection);
}

void LocalInstanceChannel::readConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // A message can arrive in pieces; both handlers share this buffer, which lives as long as
        // they do.
        auto buffer = std::make_shared<std::string>();
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            const QByteArray bytes = socket->readAll();
            buffer->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            // Stops a sender that never ends. The buffer is then over the limit, so
            // decodeActivation() refuses it when the disconnect is handled.
            if (buffer->size() > maxActivationBytes)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            const QByteArray rest = socket->readAll();
            buffer->append(rest.constData(), static_cast<std::size_t>(rest.size()));
            // Deleted later because the socket is still emitting this signal.
            socket->deleteLater();
            if (auto args = decodeActivation(*buffer))
                emit activationRequested(*args);
        });
    }
}

bool LocalInstanceChannel::activateFirst(const std::vector<std::string> &args)
{
    if (m_socketPath.empty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(m_socketPath.c_str()));
    if (!socket.waitForConnected(waitMilliseconds))
        return false;
    const std::string bytes = encodeActivation(args);
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // The wait also returns false when nothing is left to write, so an empty queue counts as
    // success.
    const bool written = socket.waitForBytesWritten(waitMilliseconds) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(waitMilliseconds);
    // True means the bytes were sent, not that the first instance accepted them.
    return written;
}

void raiseWindow(QWidget &window)
{
    // showNormal() is kept for the minimised case, as it would also shrink a maximised window.
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

} // namespace kit
