#include "SingleInstance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <memory>

#ifdef Q_OS_UNIX
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// A connection that has not sent a full request by then is dropped, so that a stray client cannot
// hold sockets open for ever.
constexpr int kIdleConnectionMs = 5000;
// Longest request line accepted; anything longer is not one of ours.
constexpr qint64 kMaxRequestLength = 64;
// How long a start waits for another starting copy to finish its own check.
constexpr int kLockTimeoutMs = 3000;

QPointer<SingleInstance> g_processGuard;
std::function<void()> g_staleSocketHook;

// Socket names live in one namespace per machine (a shared temp folder, or the pipe namespace),
// so the user is part of the key: two users running the same installation must not block each
// other.
QByteArray userKey()
{
#ifdef Q_OS_UNIX
    return QByteArray::number(qulonglong(::getuid()));
#else
    return (qEnvironmentVariable("USERDOMAIN") + u'\\' + qEnvironmentVariable("USERNAME")).toUtf8();
#endif
}

// The turn a starting copy takes for its check. On Unix it is an advisory lock on a file that
// stays in place: taking it writes nothing to the disk (a lock file written and synced on every
// start costs the start a disk round), and the system lets it go with the process, so a crashed
// holder never leaves it taken.
class StartLock {
public:
    explicit StartLock(const QString& path)
#ifndef Q_OS_UNIX
        : m_file(path)
#endif
    {
#ifdef Q_OS_UNIX
        m_path = QFile::encodeName(path);
#endif
    }
    ~StartLock()
    {
#ifdef Q_OS_UNIX
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    bool tryLock(int timeoutMs)
    {
#ifdef Q_OS_UNIX
        m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return false;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited.elapsed() >= timeoutMs)
                break;
            QThread::msleep(10);
        }
        ::close(m_fd);
        m_fd = -1;
        return false;
#else
        return m_file.tryLock(timeoutMs);
#endif
    }

private:
#ifdef Q_OS_UNIX
    QByteArray m_path;
    int m_fd = -1;
#else
    QLockFile m_file;
#endif
};

QString normalisedPath(const QString& executablePath)
{
    const QFileInfo info(executablePath);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    return path.toCaseFolded();
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : SingleInstance(QString(), parent)
{
}

SingleInstance::SingleInstance(const QString& executablePath, QObject* parent)
    : QObject(parent)
    , m_executablePath(executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                : executablePath)
{
}

SingleInstance::~SingleInstance()
{
    // Closing the server removes its socket, which only an admitted process owns.
    if (m_server)
        m_server->close();
}

QString SingleInstance::serverNameFor(const QString& executablePath, int slot)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(normalisedPath(executablePath).toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(userKey());
    QString name = QStringLiteral("veltra-") + QString::fromLatin1(hash.result().toHex().left(16));
    if (slot > 0)
        name += u'-' + QString::number(slot);
    return name;
}

QString SingleInstance::serverName() const
{
    return m_server && m_server->isListening() ? m_server->serverName() : QString();
}

bool SingleInstance::tryAdmit(int maxInstances)
{
    if (m_admitted)
        return true;
    if (m_executablePath.isEmpty()) {
        // Without a path there is nothing to key the guard on; refusing would lock the user out.
        qWarning("SingleInstance: no executable path, starting without the single-instance guard");
        m_admitted = true;
        return true;
    }

    // Starting copies take turns, so that two of them finding the same stale socket cannot both
    // remove it and both listen. The lock is only held for the check; a lock that cannot be had
    // in time (its holder hangs) does not stop the start.
    StartLock lock(QDir(QDir::tempPath()).filePath(serverNameFor(m_executablePath) + QStringLiteral(".lock")));
    if (!lock.tryLock(kLockTimeoutMs))
        qWarning("SingleInstance: start-up lock not available, checking without it");

    const int places = qMax(1, maxInstances);
    QLocalSocket* answering = nullptr; // the first running copy that answered
    bool failed = false;
    for (int slot = 0; slot < places && !m_admitted; ++slot) {
        switch (takeSlot(serverNameFor(m_executablePath, slot), answering)) {
        case SlotResult::Listening:
            m_admitted = true;
            break;
        case SlotResult::Occupied:
            break;
        case SlotResult::Failed:
            failed = true;
            break;
        }
    }

    if (!m_admitted && failed) {
        // Some place could not be checked or taken for a reason other than a live copy holding
        // it; only a copy that answers may refuse a start.
        qWarning("SingleInstance: the guard could not be set up, starting without it");
        m_admitted = true;
    }

    if (!m_admitted && answering)
        sendActivationRequest(answering);
    delete answering;
    return m_admitted;
}

SingleInstance::SlotResult SingleInstance::takeSlot(const QString& name, QLocalSocket*& answering)
{
    // Two rounds: the second one follows the removal of a stale socket.
    for (int round = 0; round < 2; ++round) {
        if (startListening(name))
            return SlotResult::Listening;
        if (m_server->serverError() != QAbstractSocket::AddressInUseError)
            return SlotResult::Failed;

        auto probe = std::make_unique<QLocalSocket>();
        probe->connectToServer(name);
        if (probe->waitForConnected(kConnectTimeoutMs)) {
            if (!answering)
                answering = probe.release();
            return SlotResult::Occupied;
        }
        const auto error = probe->error();
        if (error == QLocalSocket::SocketTimeoutError) {
            // Something accepts connections there but is too busy to finish one: a live copy.
            return SlotResult::Occupied;
        }
        if (error != QLocalSocket::ConnectionRefusedError && error != QLocalSocket::ServerNotFoundError)
            return SlotResult::Failed;
        // Nobody listens: the copy that created it has gone without cleaning up.
        if (g_staleSocketHook)
            g_staleSocketHook();
        QLocalServer::removeServer(name);
    }
    return SlotResult::Failed;
}

bool SingleInstance::startListening(const QString& name)
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    }
    return m_server->listen(name);
}

void SingleInstance::sendActivationRequest(QLocalSocket* socket)
{
#ifdef Q_OS_WIN
    // The running copy may only take the foreground if the process the user just started lets it.
    ::AllowSetForegroundWindow(ASFW_ANY);
#endif
    socket->write(QByteArray(kActivationRequest) + '\n');
    if (!socket->waitForBytesWritten(kConnectTimeoutMs))
        qWarning("SingleInstance: the running copy did not take the activation request");
    socket->disconnectFromServer();
    if (socket->state() != QLocalSocket::UnconnectedState)
        socket->waitForDisconnected(kConnectTimeoutMs);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kIdleConnectionMs, socket, [socket] { socket->abort(); });
        // The request may have arrived together with the connection, and the client may already
        // be gone (no disconnected signal will follow then).
        readRequest(socket);
        if (socket->state() == QLocalSocket::UnconnectedState)
            socket->deleteLater();
    }
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    if (socket->canReadLine()) {
        const QByteArray line = socket->readLine(kMaxRequestLength + 1).trimmed();
        // One request per connection.
        socket->disconnectFromServer();
        if (line == kActivationRequest)
            activate();
        return;
    }
    if (socket->bytesAvailable() > kMaxRequestLength)
        socket->abort();
}

void SingleInstance::activate()
{
    if (QWidget* window = m_window) {
        if (window->isMinimized())
            window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
        // A modal dialog in front of the window (the login, a question) must stay in front.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
            modal->raise();
            modal->activateWindow();
        }
    }
    emit activationRequested();
}

void SingleInstance::setWindow(QWidget* window)
{
    m_window = window;
}

QWidget* SingleInstance::window() const
{
    return m_window;
}

SingleInstance* SingleInstance::processGuard()
{
    return g_processGuard;
}

void SingleInstance::setStaleSocketHook(std::function<void()> hook)
{
    g_staleSocketHook = std::move(hook);
}

bool IsAlreadyRunning(QWidget* mainWindow, int maxInstances)
{
    if (SingleInstance* guard = g_processGuard) {
        // Already checked in this process: it was let through.
        if (mainWindow)
            guard->setWindow(mainWindow);
        return false;
    }
    auto* guard = new SingleInstance(QCoreApplication::instance());
    guard->setWindow(mainWindow);
    if (guard->tryAdmit(maxInstances)) {
        g_processGuard = guard;
        return false;
    }
    delete guard;
    return true;
}
