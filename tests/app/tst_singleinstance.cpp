#include "app/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

// Probe mode: the test program started again as "--probe <path|-> [maxInstances [slow]]" runs the guard
// like the program does and reports on stdout: "ADMITTED" or "REFUSED", then, while admitted,
// "ACTIVATED minimized=<0|1>" for every activation request. "-" runs IsAlreadyRunning on the
// probe's own executable; "slow" makes it linger before it removes a stale socket. An admitted probe ends when its stdin closes (a normal end) or after
// 20 s, so that a lost probe cannot linger.
namespace probe {

void say(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("-");
    const int maxInstances = argc > 3 ? QByteArray(argv[3]).toInt() : 1;
    if (argc > 4 && qstrcmp(argv[4], "slow") == 0)
        SingleInstance::setStaleSocketHook([] { QThread::msleep(300); });

    QWidget window;
    window.showMinimized();

    std::unique_ptr<SingleInstance> ownGuard;
    SingleInstance* guard = nullptr;
    if (path == QLatin1String("-")) {
        if (IsAlreadyRunning(&window, maxInstances)) {
            say("REFUSED");
            return 3;
        }
        guard = SingleInstance::processGuard();
    } else {
        ownGuard = std::make_unique<SingleInstance>(path);
        ownGuard->setWindow(&window);
        if (!ownGuard->tryAdmit(maxInstances)) {
            say("REFUSED");
            return 3;
        }
        guard = ownGuard.get();
    }
    if (!guard)
        return 4;
    say("ADMITTED");

    QObject::connect(guard, &SingleInstance::activationRequested, &app, [&window] {
        say(window.isMinimized() ? "ACTIVATED minimized=1" : "ACTIVATED minimized=0");
        // Minimise again so that each request has something to restore.
        window.showMinimized();
    });
    QSocketNotifier stdinWatch(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&stdinWatch, &QSocketNotifier::activated, &app, [&app, &stdinWatch] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            stdinWatch.setEnabled(false);
            app.quit();
        }
    });
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace probe

class TstSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;

    // An installation path of its own for every use, so that runs never meet each other's sockets.
    QString installation(const QString& folder)
    {
        return m_dir.filePath(folder + QStringLiteral("/VeltraSiparis"));
    }

    QProcess* startProbe(const QString& path, int maxInstances = 1, bool slow = false)
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QCoreApplication::applicationFilePath());
        QStringList arguments{QStringLiteral("--probe"), path, QString::number(maxInstances)};
        if (slow)
            arguments << QStringLiteral("slow");
        process->setArguments(arguments);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->start();
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    // The next line the probe prints; empty when none comes within the bound (or it ended).
    static QByteArray nextLine(QProcess* process, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!process->canReadLine()) {
            if (deadline.hasExpired() || !process->waitForReadyRead(int(deadline.remainingTime())))
                break;
        }
        return process->canReadLine() ? process->readLine().trimmed() : QByteArray();
    }

    static bool endNormally(QProcess* process)
    {
        process->closeWriteChannel();
        return process->waitForFinished(10000) && process->exitStatus() == QProcess::NormalExit
               && process->exitCode() == 0;
    }

    static void killHard(QProcess* process)
    {
        process->kill(); // SIGKILL: no chance to clean up
        process->waitForFinished(10000);
    }

    // Sends bytes to the guard's socket; with waitForServer, runs the event loop until the guard
    // drops the connection and tells whether it did.
    static bool sendRaw(const QString& serverName, const QByteArray& bytes, bool waitForServer = false)
    {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (!socket.waitForConnected(5000))
            return false;
        QSignalSpy closed(&socket, &QLocalSocket::disconnected);
        socket.write(bytes);
        if (!socket.waitForBytesWritten(5000))
            return false;
        if (waitForServer)
            return closed.wait(5000);
        socket.disconnectFromServer();
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    void cleanup()
    {
        // Ended normally where possible, so that a failed test leaves no stale sockets behind.
        for (auto& process : m_processes)
            process->closeWriteChannel();
        for (auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning && !process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        m_processes.clear();
    }

    void serverNameFollowsTheInstallation_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");

        QTest::newRow("same path") << "/opt/Veltra/VeltraSiparis" << "/opt/Veltra/VeltraSiparis" << true;
        QTest::newRow("case differs") << "/opt/Veltra/VeltraSiparis" << "/OPT/veltra/veltrasiparis" << true;
        QTest::newRow("dot segments") << "/opt/Veltra/../Veltra/VeltraSiparis" << "/opt/Veltra/VeltraSiparis"
                                      << true;
        QTest::newRow("other folder") << "/opt/Veltra/VeltraSiparis" << "/opt/Veltra2/VeltraSiparis" << false;
        QTest::newRow("other file") << "/opt/Veltra/VeltraSiparis" << "/opt/Veltra/VeltraSiparis2" << false;
        QTest::newRow("backslash kept apart") << "/opt/a\\b/VeltraSiparis" << "/opt/ab/VeltraSiparis" << false;
    }

    void serverNameFollowsTheInstallation()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);

        const QString a = SingleInstance::serverNameFor(first);
        const QString b = SingleInstance::serverNameFor(second);
        QCOMPARE(a == b, same);
        // Short and plain: local socket names have platform length limits.
        static const QRegularExpression shape(QStringLiteral("^veltra-[0-9a-f]{16}$"));
        QVERIFY2(shape.match(a).hasMatch(), qPrintable(a));
        // Further places of the same installation never share the first one's name.
        QVERIFY(SingleInstance::serverNameFor(first, 1) != a);
    }

    void serverNameResolvesLinks()
    {
        const QString target = m_dir.filePath(QStringLiteral("real/VeltraSiparis"));
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString link = m_dir.filePath(QStringLiteral("Shortcut"));
        QVERIFY(QFile::link(target, link));

        QCOMPARE(SingleInstance::serverNameFor(link), SingleInstance::serverNameFor(target));
    }

    // The running copy restores a minimised window without losing its other state, raises it and
    // reports the request.
    void activationRestoresTheWindow_data()
    {
        QTest::addColumn<Qt::WindowStates>("before");
        QTest::addColumn<Qt::WindowStates>("after");

        QTest::newRow("minimised") << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("minimised from maximised") << Qt::WindowStates(Qt::WindowMinimized | Qt::WindowMaximized)
                                                  << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("normal") << Qt::WindowStates(Qt::WindowNoState) << Qt::WindowStates(Qt::WindowNoState);
    }

    void activationRestoresTheWindow()
    {
        QFETCH(Qt::WindowStates, before);
        QFETCH(Qt::WindowStates, after);

        QWidget window;
        window.show();
        window.setWindowState(before);
        SingleInstance guard(installation(QStringLiteral("restore")));
        guard.setWindow(&window);
        QVERIFY(guard.tryAdmit());
        QSignalSpy spy(&guard, &SingleInstance::activationRequested);

        QVERIFY(sendRaw(guard.serverName(), QByteArray(SingleInstance::kActivationRequest) + '\n'));
        QVERIFY(spy.wait(5000));
        QCOMPARE(window.windowState() & ~Qt::WindowActive, after);
    }

    // Whatever else reaches the socket neither activates the window nor stops the guard serving.
    void foreignInputIsIgnored()
    {
        SingleInstance guard(installation(QStringLiteral("foreign")));
        QVERIFY(guard.tryAdmit());
        QSignalSpy spy(&guard, &SingleInstance::activationRequested);

        QVERIFY(sendRaw(guard.serverName(), QByteArray("ONE_CIKAR"))); // no line end: incomplete
        // The guard hangs up on an overlong request and on a wrong one.
        QVERIFY(sendRaw(guard.serverName(), QByteArray(10000, 'x'), true));
        QVERIFY(sendRaw(guard.serverName(), QByteArray("ONE_CIKARX\n"), true));
        QVERIFY(sendRaw(guard.serverName(), QByteArray("\n"), true));
        QCOMPARE(spy.count(), 0);

        QVERIFY(sendRaw(guard.serverName(), QByteArray(SingleInstance::kActivationRequest) + '\n', true));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    }

    // In one process as across processes: a refused guard reports so, asks the running one to come
    // forward, and leaves the running one's socket in place when it goes.
    void refusedGuardLeavesTheRunningOneAlone()
    {
        const QString path = installation(QStringLiteral("inprocess"));
        SingleInstance first(path);
        QVERIFY(first.tryAdmit());
        QVERIFY(first.isAdmitted());
        QSignalSpy spy(&first, &SingleInstance::activationRequested);
        {
            SingleInstance second(path);
            QVERIFY(!second.tryAdmit());
            QVERIFY(!second.isAdmitted());
            QVERIFY(second.serverName().isEmpty());
        }
        QVERIFY(spy.wait(5000));
        SingleInstance third(path);
        QVERIFY(!third.tryAdmit());
        QCOMPARE(first.serverName(), SingleInstance::serverNameFor(path));
    }

    void laterCopyIsRefusedAndRaisesTheFirst_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("maxInstances");

        QTest::newRow("own executable") << QStringLiteral("-") << 1;
        QTest::newRow("given path") << QStringLiteral("one") << 1;
        QTest::newRow("two places") << QStringLiteral("two") << 2;
    }

    void laterCopyIsRefusedAndRaisesTheFirst()
    {
        QFETCH(QString, path);
        QFETCH(int, maxInstances);
        if (path != QLatin1String("-"))
            path = installation(path);

        std::vector<QProcess*> admitted;
        for (int i = 0; i < maxInstances; ++i) {
            admitted.push_back(startProbe(path, maxInstances));
            QCOMPARE(nextLine(admitted.back()), QByteArray("ADMITTED"));
        }

        QProcess* later = startProbe(path, maxInstances);
        QCOMPARE(nextLine(later), QByteArray("REFUSED"));
        QVERIFY(later->waitForFinished(10000));
        QCOMPARE(later->exitCode(), 3);

        // The first copy was asked, found its window minimised and restored it.
        QCOMPARE(nextLine(admitted.front()), QByteArray("ACTIVATED minimized=0"));

        // The refused copy took nothing down: the next one is refused as well, and the first copy
        // is asked again.
        QProcess* another = startProbe(path, maxInstances);
        QCOMPARE(nextLine(another), QByteArray("REFUSED"));
        QCOMPARE(nextLine(admitted.front()), QByteArray("ACTIVATED minimized=0"));

        for (QProcess* process : admitted)
            QVERIFY(endNormally(process));
    }

    // However the first copy ended, the next start is let through and guards again.
    void startAfterTheFirstEnded_data()
    {
        QTest::addColumn<bool>("killed");

        QTest::newRow("ended normally") << false;
        QTest::newRow("killed") << true;
    }

    void startAfterTheFirstEnded()
    {
        QFETCH(bool, killed);
        const QString path = installation(killed ? QStringLiteral("killed") : QStringLiteral("ended"));

        QProcess* first = startProbe(path);
        QCOMPARE(nextLine(first), QByteArray("ADMITTED"));
        if (killed) {
            killHard(first);
            // The crashed copy's socket is still there.
            QLocalSocket socket;
            socket.connectToServer(SingleInstance::serverNameFor(path));
            QVERIFY(!socket.waitForConnected(1000));
            QCOMPARE(socket.error(), QLocalSocket::ConnectionRefusedError);
        } else {
            QVERIFY(endNormally(first));
        }

        QProcess* next = startProbe(path);
        QCOMPARE(nextLine(next), QByteArray("ADMITTED"));
        QProcess* refused = startProbe(path);
        QCOMPARE(nextLine(refused), QByteArray("REFUSED"));
        QCOMPARE(nextLine(next), QByteArray("ACTIVATED minimized=0"));
        QVERIFY(endNormally(next));
    }

    // Copies starting together after a crash: the stale socket is replaced once, by one of them,
    // even when each takes its time over the replacement.
    void simultaneousStartsAfterACrashAdmitOne()
    {
        const QString path = installation(QStringLiteral("together"));
        QProcess* crashed = startProbe(path);
        QCOMPARE(nextLine(crashed), QByteArray("ADMITTED"));
        killHard(crashed);

        std::vector<QProcess*> starts;
        for (int i = 0; i < 3; ++i)
            starts.push_back(startProbe(path, 1, true));
        QList<QByteArray> answers;
        for (QProcess* process : starts)
            answers.append(nextLine(process));
        QCOMPARE(answers.count("ADMITTED"), qsizetype(1));
        QCOMPARE(answers.count("REFUSED"), qsizetype(2));
        QVERIFY(endNormally(starts[answers.indexOf("ADMITTED")]));
    }

    void twoInstallationsRunSideBySide()
    {
        QProcess* a = startProbe(installation(QStringLiteral("siteA")));
        QProcess* b = startProbe(installation(QStringLiteral("siteB")));
        QCOMPARE(nextLine(a), QByteArray("ADMITTED"));
        QCOMPARE(nextLine(b), QByteArray("ADMITTED"));

        // Each still guards its own installation.
        QProcess* laterB = startProbe(installation(QStringLiteral("siteB")));
        QCOMPARE(nextLine(laterB), QByteArray("REFUSED"));
        QCOMPARE(nextLine(b), QByteArray("ACTIVATED minimized=0"));

        QVERIFY(endNormally(a));
        QVERIFY(endNormally(b));
    }

    void isAlreadyRunningKeepsOneGuardPerProcess()
    {
        // This test process itself is not guarded by anything else, so it is let through.
        QVERIFY(!SingleInstance::processGuard());
        QWidget window;
        QVERIFY(!IsAlreadyRunning(nullptr, 1));
        SingleInstance* guard = SingleInstance::processGuard();
        QVERIFY(guard);
        QCOMPARE(guard->parent(), QCoreApplication::instance());
        QCOMPARE(guard->serverName(), SingleInstance::serverNameFor(QCoreApplication::applicationFilePath()));

        // A later call only hands over the window.
        QVERIFY(!IsAlreadyRunning(&window, 1));
        QCOMPARE(SingleInstance::processGuard(), guard);
        QCOMPARE(guard->window(), &window);

        // A probe on the same executable is now refused by this process.
        QSignalSpy spy(guard, &SingleInstance::activationRequested);
        QProcess* later = startProbe(QStringLiteral("-"));
        QCOMPARE(nextLine(later), QByteArray("REFUSED"));
        QVERIFY(spy.wait(5000));
        delete guard;
        QVERIFY(!SingleInstance::processGuard());
    }
};

namespace {

// The guard names its socket after the executable's path, and some cases guard this very test
// program. So that two runs of the same build never meet each other's guards, the tests run from
// a link to (or a copy of) the program in a folder of this run, which goes when they end.
const char* const kRunFolder = "VELTRA_TEST_RUN_FOLDER";

int runFromOwnFolder(char** argv)
{
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("veltra-singleinstance-XXXXXX")));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a folder for this run\n");
        return 1;
    }
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString copy = folder.filePath(QFileInfo(self).fileName());
    if (::link(QFile::encodeName(self).constData(), QFile::encodeName(copy).constData()) != 0 && !QFile::copy(self, copy)) {
        std::fprintf(stderr, "cannot place the test program in %s\n", qPrintable(folder.path()));
        return 1;
    }
    folder.setAutoRemove(false);
    qputenv(kRunFolder, QFile::encodeName(folder.path()));
    const QByteArray program = QFile::encodeName(copy);
    ::execv(program.constData(), argv);
    std::fprintf(stderr, "cannot start %s\n", program.constData());
    QDir(folder.path()).removeRecursively();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0)
        return probe::run(argc, argv);
    if (!qEnvironmentVariableIsSet(kRunFolder))
        return runFromOwnFolder(argv);

    const QString runFolder = qEnvironmentVariable(kRunFolder);
    qunsetenv(kRunFolder);
    int result = 0;
    {
        QApplication app(argc, argv);
        TstSingleInstance test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    QDir(runFolder).removeRecursively();
    return result;
}

#include "tst_singleinstance.moc"
