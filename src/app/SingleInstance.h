#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;
class QWidget;

// Keeps a second copy of the program from starting on the same machine for the same user. The
// first copy listens on a local socket whose name is derived from its executable's path, so
// copies installed in different folders do not block each other; a later copy connects, asks
// the first one to come to the front, and gives up.
//
// A socket left behind by a copy that crashed is recognised (nobody answers on it) and replaced,
// so it never blocks a later start. Only a live copy that answers can refuse a start: when the
// guard cannot be set up at all (no socket can be created), the process is let through.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The text a later copy sends to the running one.
    static constexpr const char* kActivationRequest = "ONE_CIKAR";
    // How long a later copy waits for the running one to accept its connection and its request.
    static constexpr int kConnectTimeoutMs = 1000;

    // Guards the running program's own executable (a QCoreApplication must exist).
    explicit SingleInstance(QObject* parent = nullptr);
    // Guards the given executable path instead (tests, tools).
    explicit SingleInstance(const QString& executablePath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The local socket name for an executable: its canonical path (the path itself when it does
    // not exist), case-folded and hashed together with the user, so that the name stays short
    // enough for every platform's socket name limit. Slots above 0 are for maxInstances > 1.
    static QString serverNameFor(const QString& executablePath, int slot = 0);

    // Tries to take one of maxInstances places (values below 1 count as 1). True: this process
    // may go on and now serves activation requests. False: a running copy holds every place; it
    // has been asked to come to the front and this process must not continue. Calling it again
    // after success returns true without doing anything.
    bool tryAdmit(int maxInstances = 1);

    // True once tryAdmit has let this process through. A refused process never removes or
    // closes anything that belongs to the running copy.
    bool isAdmitted() const { return m_admitted; }
    // The socket name this process serves; empty when it was refused or could not listen.
    QString serverName() const;
    QString executablePath() const { return m_executablePath; }

    // The window to restore, raise and activate when a later copy asks for it. May be set at any
    // time (the main window usually exists only after the check); a destroyed window is forgotten.
    void setWindow(QWidget* window);
    QWidget* window() const;

    // The guard that IsAlreadyRunning set up for this process; null before that or when refused.
    static SingleInstance* processGuard();

    // For tests: called after a start found a socket that nobody answers on, just before it
    // removes it, so that a test can widen the window in which starting copies could race.
    static void setStaleSocketHook(std::function<void()> hook);

signals:
    // A later copy asked this one to come to the front; emitted after the registered window (if
    // any) has been restored and raised.
    void activationRequested();

private:
    enum class SlotResult { Listening, Occupied, Failed };

    SlotResult takeSlot(const QString& name, QLocalSocket*& answering);
    bool startListening(const QString& name);
    void sendActivationRequest(QLocalSocket* socket);
    void acceptConnections();
    void readRequest(QLocalSocket* socket);
    void activate();

    QString m_executablePath;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_window;
    bool m_admitted = false;
};

// The start-up check: true when another copy is already running and this process must not
// continue (the running copy has been asked to come to the front). mainWindow may be null and be
// given later through SingleInstance::processGuard()->setWindow(). maxInstances is normally 1.
// The guard lives as a child of the application object and is released with it.
bool IsAlreadyRunning(QWidget* mainWindow, int maxInstances);
