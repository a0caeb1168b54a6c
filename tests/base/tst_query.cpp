/*
 * Qt Test suite for the database layer, run against a private SQLite file and, when the drivers
 * are installed, the same kind of file reached through ODBC. initTestCase writes a private ODBC
 * driver list and registers ap_Test once for the whole run. init runs before every data row: it
 * resets the connection and clock, clears the apTest globals and recreates empty database files,
 * so each row starts from nothing. Most tests pick a backend with USE_BACKEND, load three known
 * rows with fill(), then check values, error kinds through kindOf and row counts through
 * countWhere. apTest records each call in g_lastCall and shapes its answer from g_rowCounts and
 * g_noRowSet.
 */
#include "base/Clock.h"
#include "base/ConnectionSettings.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/ProcedureRegistry.h"
#include "base/SqliteCompat.h"
#include "base/Query.h"
#include "base/Transaction.h"
#include "KurulumGereksinimi.h"

#include <QFile>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Driver libraries are looked for only in this fixed system folder; if the SQLite one is absent,
// initTestCase fills m_odbcSkip and the ODBC rows are not run.
const QString kOdbcDir = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/");
const QString kSqliteDriverSo = kOdbcDir + QStringLiteral("libsqlite3odbc.so");
// The FreeTDS library is checked only by sqlServerUnreachable, so a machine without it still runs
// every other ODBC row.
const QString kTdsDriverSo = kOdbcDir + QStringLiteral("libtdsodbc.so");
// Private driver names (with a blank, as real driver names have), registered only for this test.
const QString kSqliteDriver = QStringLiteral("Veltra SQLite3");
const QString kTdsDriver = QStringLiteral("Veltra FreeTDS");

// The stand-in procedure seen by the tests: n rows for A = n, B echoed, TOPLAM = 1 + … + n.
// It reports the counts in g_rowCounts before its rows, and sends no row set at all when
// g_noRowSet is set.
ProcedureCall g_lastCall;
// Copied into each result's rowCountsBefore; init clears it, and standinResultsWalked sets it for
// its rows.
QVector<int> g_rowCounts;
// When true, apTest leaves columns empty and adds no rows; init sets it back to false.
bool g_noRowSet = false;

// Answers every registered call of ap_Test and ap_Bildirilen. With A = 3 and B = "x" it gives rows
// (1, x), (2, x), (3, x) and, if TOPLAM was asked as an output, TOPLAM = 3 * 4 / 2 = 6.
ProcedureResult apTest(ProcedureCall& call)
{
    // Kept so that tests can check name, parameter order, values and requested outputs after
    // open() has returned.
    g_lastCall = call;
    g_lastCall.db = QSqlDatabase();   // holding it would keep the connection in use
    // With no parameter called A, the first positional name is used instead: the literal call
    // "exec dbo.ap_Test 2, N'…'" arrives as P1 and P2, so P1 gives n.
    const QString first = call.params.contains(QStringLiteral("A")) ? QStringLiteral("A") : call.order.value(0);
    const QString second = call.params.contains(QStringLiteral("B")) ? QStringLiteral("B") : call.order.value(1);
    // A missing or NULL first value converts to 0, which gives an empty row set that still has its
    // two columns.
    const int n = call.params.value(first).toInt();
    const QVariant b = call.params.value(second);
    ProcedureResult r;
    // The counts go out ahead of the row set, as a batch would report affected rows before its
    // select.
    r.rowCountsBefore = g_rowCounts;
    // Columns are set only when a row set is wanted, so an empty-but-present row set (n = 0) can
    // be told apart from no row set at all.
    if (!g_noRowSet) {
        r.columns = {QStringLiteral("SIRA"), QStringLiteral("B")};
        // Rows are numbered from 1 in SIRA, which the tests compare against their own running
        // counter.
        for (int i = 1; i <= n; ++i)
            r.addRow({i, b});
    }
    // TOPLAM is produced only when the caller asked for it as an output, e.g. n = 4 gives 4 * 5 /
    // 2 = 10; a plain input called TOPLAM gives nothing.
    if (call.outputs.contains(QStringLiteral("TOPLAM")))
        r.outputs.insert(QStringLiteral("TOPLAM"), n * (n + 1) / 2);
    return r;
}

// Turns the error kind into text so a failed QCOMPARE prints a readable name; "?" covers any value
// outside the three listed cases.
QString kindName(DbError::Kind kind)
{
    switch (kind) {
    case DbError::Kind::Connection: return QStringLiteral("Connection");
    case DbError::Kind::Statement: return QStringLiteral("Statement");
    case DbError::Kind::Translation: return QStringLiteral("Translation");
    }
    return QStringLiteral("?");
}

// The kind of DbError an action throws, or "none".
QString kindOf(const std::function<void()>& action, QString* message = nullptr, QString* sql = nullptr)
{
    // Only DbError is caught; any other exception leaves kindOf and reaches the caller unchanged.
    try {
        action();
    } catch (const DbError& e) {
        // The optional outputs are written only when an error was thrown, so the caller's strings
        // stay empty otherwise.
        if (message)
            *message = e.message();
        if (sql)
            *sql = e.sql();
        return kindName(e.kind());
    }
    // Reached only when the action finished without throwing.
    return QStringLiteral("none");
}

// First column of every row, joined with ",".
QString firstColumn(Query& q)
{
    // Reads from the current row to the end, so calling it uses up the query; rows already passed
    // are not included.
    QStringList out;
    // The name is taken from columns() so unnamed expressions such as count(*) still work; with no
    // columns value(0) gives an empty name.
    const QString col = q.columns().value(0);
    for (; !q.eof(); q.next())
        out << q.text(col);
    // E.g. IDs 2 and 3 give "2,3"; no rows give an empty string.
    return out.join(QLatin1Char(','));
}

// Counts rows of T matching a where clause given as SQL text; "1 = 1" counts them all and also
// shows that the connection still works after an error.
int countWhere(const QString& where)
{
    Query q;
    q.sql(QStringLiteral("select count(*) as N from T where ") + where).open();
    // The alias N is read back as "n": column names are matched without regard to case, as
    // readingRows also expects.
    return q.integer(QStringLiteral("n"));
}

} // namespace

// The do/while(false) lets the macro stand as one statement; the missing-piece text handed to
// KURULUM_GEREKIR is m_odbcSkip, and it is empty whenever the check passes.
#define USE_BACKEND(backend)                                                                       \
    do {                                                                                           \
        KURULUM_GEREKIR(useBackend(backend), m_odbcSkip);                                         \
    } while (false)

// The action is pasted into a lambda body, so it may be an expression or even a declaration such
// as "Transaction t", which is then built and destroyed inside the lambda.
#define VERIFY_DB_ERROR(action, expectedKind) QCOMPARE(kindOf([&] { action; }), QStringLiteral(expectedKind))

// Each pair X_data/X is a data-driven test: QtTest calls X once per row added in X_data, with init
// before and cleanup after every row.
class TstQuery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectionString_data();
    void connectionString();
    void roundTrip_data();
    void roundTrip();
    void namedParameters_data();
    void namedParameters();
    void readingRows_data();
    void readingRows();
    void execRowsAffected_data();
    void execRowsAffected();
    void procedureCalls_data();
    void procedureCalls();
    void unknownProcedure_data();
    void unknownProcedure();
    void outputsKeepRows_data();
    void outputsKeepRows();
    void statementErrors_data();
    void statementErrors();
    void sqliteFileGone_data();
    void sqliteFileGone();
    void sqlServerUnreachable_data();
    void sqlServerUnreachable();
    void transactionGuard_data();
    void transactionGuard();
    void nestedGuards_data();
    void nestedGuards();
    void exceptionLeavesNothing_data();
    void exceptionLeavesNothing();
    void connectionPerThread_data();
    void connectionPerThread();
    void execRecognised_data();
    void execRecognised();
    void serverText_data();
    void serverText();
    void standinResultsWalked_data();
    void standinResultsWalked();
    void odbcResultsWalked_data();
    void odbcResultsWalked();
    void declaredParameters_data();
    void declaredParameters();
    void nestedStatements_data();
    void nestedStatements();
    void strictResults_data();
    void strictResults();
    void standinVariant();
    void compatibility_data();
    void compatibility();
    void compatibilityRefusals_data();
    void compatibilityRefusals();
    void roundAsSqlite_data();
    void roundAsSqlite();
    void roundRegistered();
    void registryFilledOnFirstUse();
    void cachedStatementsBounded();

private:
    // Points Database::Sirket at the chosen backend; returns false, touching nothing, when ODBC
    // rows cannot run.
    bool useBackend(const QString& backend);
    // Builds the connection settings for "odbc" or, for any other name, for the plain SQLite file.
    ConnectionSettings settingsFor(const QString& backend) const;
    // Creates table T and writes the three rows every test relies on.
    void fill();
    // Adds one data row per backend; the caller must have added a "backend" column first.
    static void addBackendRows(const char* name = nullptr);

    // Everything the test writes lives here: the data folder, odbcinst.ini and the statement-log
    // folder.
    QTemporaryDir m_tmp;
    QString m_dataDir;
    // Separate files for the two backends, so an ODBC row never sees what a SQLite row left
    // behind.
    QString m_sqlitePath;
    QString m_odbcPath;
    // Empty when ODBC rows can run; otherwise names the missing driver for the skip message.
    QString m_odbcSkip;
};

void TstQuery::initTestCase()
{
    // Without a temporary folder nothing else can be set up, so the whole run stops here.
    QVERIFY(m_tmp.isValid());
    // A folder name with a blank and Turkish letters: the path must reach both drivers intact.
    m_dataDir = m_tmp.filePath(QStringLiteral(u"Şirket verisi"));
    QVERIFY(QDir().mkpath(m_dataDir));
    // Both files sit inside the folder whose name has a blank and Turkish letters.
    m_sqlitePath = m_dataDir + QStringLiteral("/sirket.db");
    m_odbcPath = m_dataDir + QStringLiteral("/odbc.db");

    // A private driver list, so the test needs no machine-wide ODBC registration.
    QFile ini(m_tmp.filePath(QStringLiteral("odbcinst.ini")));
    // The file goes into the temporary folder, next to the data folder, not into the data folder
    // itself.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Text));
    // Each section name is the private driver name used in connection strings; its Driver= line
    // gives the library path.
    ini.write(QStringLiteral("[%1]\nDescription=SQLite3 (tests)\nDriver=%2\n\n[%3]\nDescription=FreeTDS (tests)\nDriver=%4\n")
                  .arg(kSqliteDriver, kSqliteDriverSo, kTdsDriver, kTdsDriverSo)
                  .toUtf8());
    ini.close();
    // unixODBC reads ODBCSYSINI as the folder and ODBCINSTINI as the file within it; both must be
    // set before the first ODBC connection, hence here.
    qputenv("ODBCSYSINI", QFile::encodeName(m_tmp.path()));
    qputenv("ODBCINSTINI", "odbcinst.ini");

    // The Qt plugin is checked first, so the message names the first missing piece; the FreeTDS
    // library is not needed by these rows.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        m_odbcSkip = QStringLiteral("Qt ODBC driver (libqt6sql6-odbc)");
    else if (!QFile::exists(kSqliteDriverSo))
        m_odbcSkip = QStringLiteral("SQLite ODBC driver (libsqliteodbc) ") + kSqliteDriverSo;

    // Registered once for the run; registryFilledOnFirstUse clears the registry and puts ap_Test
    // back in its scope guard so later tests still find it.
    ProcedureRegistry::add(QStringLiteral("ap_Test"), apTest);
}

// Runs before every data row of every test.
void TstQuery::init()
{
    // Done before the files are replaced below, so each row starts without the previous row's
    // connection.
    Database::reset();
    // Drops any fixed time that compatibility set, so later rows see the real clock.
    Clock::set({});
    // Fresh, empty database files for every row.
    for (const QString& path : {m_sqlitePath, m_odbcPath}) {
        // The companion files of the old database go with it, so none is paired with the new empty
        // file.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1String(suffix));
        // A zero-length file is opened by SQLite as a new empty database; it exists so that only
        // the "missing" row of sqliteFileGone works without a file.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Cleared so a test can tell from an empty name that no procedure ran in its row.
    g_lastCall = ProcedureCall();
    g_rowCounts.clear();
    g_noRowSet = false;
    // Strict mode is the default for every row; strictResults switches it off only for some of its
    // rows.
    Query::setStrictResults(true);
}

// Runs after every row, failed ones too, so neither a connection nor a fixed clock leaks into the
// next test function.
void TstQuery::cleanup()
{
    Database::reset();
    Clock::set({});
}

// "odbc" reaches m_odbcPath through the private SQLite ODBC driver name; any other name only sets
// sqlitePath.
ConnectionSettings TstQuery::settingsFor(const QString& backend) const
{
    ConnectionSettings s;
    if (backend == QLatin1String("odbc")) {
        s.backend = ConnectionSettings::Backend::Odbc;
        s.odbcDriver = kSqliteDriver;
        s.database = m_odbcPath;
    } else {
        s.sqlitePath = m_sqlitePath;
    }
    return s;
}

// ODBC rows without drivers stop here before Database is configured.
bool TstQuery::useBackend(const QString& backend)
{
    if (backend == QLatin1String("odbc") && !m_odbcSkip.isEmpty())
        return false;
    Database::configure(Database::Sirket, settingsFor(backend));
    return true;
}

// Rows come in the order sqlite, odbc; with a name the tag is "sqlite <name>", otherwise the tag
// is just the backend.
void TstQuery::addBackendRows(const char* name)
{
    for (const char* backend : {"sqlite", "odbc"}) {
        if (name)
            QTest::addRow("%s %s", backend, name) << QString::fromLatin1(backend);
        else
            QTest::newRow(backend) << QString::fromLatin1(backend);
    }
}

// Three rows every test can count on; written through bound parameters.
void TstQuery::fill()
{
    // The table is created with an explicit Database::Sirket; BUYUK, FIYAT and TARIH stay empty so
    // roundTrip can write them.
    Query(Database::Sirket)
        .sql(QStringLiteral("CREATE TABLE T(ID INTEGER PRIMARY KEY, AD VARCHAR(50), SEHIR VARCHAR(50), "
                            "ADET INTEGER, BUYUK BIGINT, FIYAT DOUBLE, TARIH DATE, ZAMAN DATETIME)"))
        .exec();
    // sehir is a QVariant so row 1 can carry a NULL city.
    struct Row { int id; QString ad; QVariant sehir; int adet; QDateTime zaman; };
    // Row 1 has an apostrophe and no city; row 2's city equals row 3's name, and row 2's name is
    // the same word in lower case, so case-sensitive matching shows; row 3's time is on the
    // previous day.
    const QList<Row> rows = {
        {1, QStringLiteral("O'NEIL"), QVariant(), 5, QDateTime(QDate(2024, 2, 28), QTime(9, 0))},
        {2, QStringLiteral(u"şişli"), QStringLiteral(u"ŞİŞLİ"), 7, QDateTime(QDate(2024, 2, 28), QTime(11, 0))},
        {3, QStringLiteral(u"ŞİŞLİ"), QStringLiteral("ANKARA"), 9, QDateTime(QDate(2024, 2, 27), QTime(23, 0))},
    };
    // One query object, bound anew for each row, also checks that rebinding replaces the earlier
    // values.
    Query q;
    q.sql(QStringLiteral("INSERT INTO T(ID, AD, SEHIR, ADET, ZAMAN) VALUES(:ID, :AD, :SEHIR, :ADET, :ZAMAN)"));
    for (const Row& r : rows) {
        q.bind(QStringLiteral("ID"), r.id).bind(QStringLiteral("AD"), r.ad).bind(QStringLiteral("SEHIR"), r.sehir)
            .bind(QStringLiteral("ADET"), r.adet).bind(QStringLiteral("ZAMAN"), r.zaman);
        // exec() returns the affected-row count; on failure QCOMPARE returns from fill alone, and
        // the calling test goes on with the failure recorded.
        QCOMPARE(q.exec(), 1);
    }
}

// ---------------------------------------------------------------------------------------------

void TstQuery::connectionString_data()
{
    // Only the connection string is built in this test; no connection is made.
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");

    // A file path goes bare: the SQLite driver would take braces for part of the name.
    QTest::newRow("file path") << QString() << 0 << QStringLiteral(u"/veri/Şirket verisi/a.db") << QString()
                               << QStringLiteral(u"DRIVER={D 1};DATABASE=/veri/Şirket verisi/a.db;LoginTimeout=5");
    // Host and port give both "SERVER=host,port" and "Port="; with port 0 (the other rows) neither
    // the ",0" nor a Port entry appears. LoginTimeout=5 appears though no timeout is set here.
    QTest::newRow("server, port, plain password")
        << QStringLiteral("10.0.0.5\\SQLEXPRESS") << 1433 << QStringLiteral("B2B") << QStringLiteral("gizli")
        << QStringLiteral("DRIVER={D 1};SERVER=10.0.0.5\\SQLEXPRESS,1433;Port=1433;DATABASE=B2B;UID=sa;PWD=gizli;"
                          "APP=ALI.t1.v1.0;LoginTimeout=5");
    // ";" or "}" would end the value early; blanks at either end would be dropped.
    QTest::newRow("password ; and }") << QStringLiteral("h") << 0 << QStringLiteral("B2B") << QStringLiteral("a;b}c")
                                      << QStringLiteral("DRIVER={D 1};SERVER=h;DATABASE=B2B;UID=sa;PWD={a;b}}c};"
                                                        "APP=ALI.t1.v1.0;LoginTimeout=5");
    // "{x " is braced because it ends in a blank; the opening brace inside stays single, since
    // only "}" is doubled, as in "a;b}c" becoming {a;b}}c}.
    QTest::newRow("password { and blank") << QStringLiteral("h") << 0 << QStringLiteral("B2B") << QStringLiteral("{x ")
                                          << QStringLiteral("DRIVER={D 1};SERVER=h;DATABASE=B2B;UID=sa;PWD={{x };"
                                                            "APP=ALI.t1.v1.0;LoginTimeout=5");
}

void TstQuery::connectionString()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, password);
    QFETCH(QString, expected);

    ConnectionSettings s;
    s.backend = ConnectionSettings::Backend::Odbc;
    s.odbcDriver = QStringLiteral("D 1");
    s.host = host;
    s.port = port;
    s.database = database;
    // User and application name are set only for server rows, matching the expected strings
    // without UID and APP for the file path.
    if (!host.isEmpty()) {
        s.user = QStringLiteral("sa");
        s.applicationName = QStringLiteral("ALI.t1.v1.0");
    }
    s.password = password;
    QCOMPARE(s.odbcConnectionString(), expected);
}

// ---------------------------------------------------------------------------------------------

void TstQuery::roundTrip_data()
{
    // One case per column type, each run on both backends.
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");

    // "null text" is an invalid QVariant, which the switch below sends to its default branch.
    const QList<std::tuple<const char*, QString, QVariant>> cases = {
        {"apostrophes", QStringLiteral("AD"), QStringLiteral("MC'DONALD''S '")},
        {"turkish", QStringLiteral("AD"), QStringLiteral(u"ŞİŞLİ ığüşöç")},
        {"null text", QStringLiteral("AD"), QVariant()},
        {"integer", QStringLiteral("ADET"), -42},
        {"bigint", QStringLiteral("BUYUK"), Q_INT64_C(5000000000)},
        {"double", QStringLiteral("FIYAT"), 1234.5678},
        {"date", QStringLiteral("TARIH"), QDate(2024, 2, 29)},
        {"date time", QStringLiteral("ZAMAN"), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))},
    };
    // Tags read e.g. "sqlite apostrophes", "odbc date time".
    for (const char* backend : {"sqlite", "odbc"}) {
        for (const auto& [name, column, value] : cases)
            QTest::addRow("%s %s", backend, name) << QString::fromLatin1(backend) << column << value;
    }
}

void TstQuery::roundTrip()
{
    QFETCH(QString, backend);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    // For ODBC rows without drivers the macro stops the row here.
    USE_BACKEND(backend);
    fill();

    // Names are bound with a ":" prefix, an "@" prefix and a case unlike the text (":Id",
    // ":Deger"), and must still reach their placeholders.
    Query ins;
    ins.sql(QStringLiteral("insert into T(ID, %1) values(:Id, :Deger)").arg(column))
        .bind(QStringLiteral(":ID"), 100)
        .bind(QStringLiteral("@deger"), value);
    QCOMPARE(ins.exec(), 1);

    Query q;
    // ID 100 is outside fill's 1..3, so exactly the inserted row comes back.
    q.sql(QStringLiteral("select %1 as Deger from T where ID = :id").arg(column)).bind(QStringLiteral("ID"), 100).open();
    QVERIFY(!q.eof());
    // The alias "Deger" is read as "DEGER": column lookup ignores case.
    const QString c = QStringLiteral("DEGER");
    switch (value.typeId()) {
    case QMetaType::QString: QCOMPARE(q.text(c), value.toString()); break;
    case QMetaType::Int: QCOMPARE(q.integer(c), value.toInt()); break;
    case QMetaType::LongLong: QCOMPARE(q.bigint(c), value.toLongLong()); break;
    case QMetaType::Double: QCOMPARE(q.number(c), value.toDouble()); break;
    case QMetaType::QDate: QCOMPARE(q.date(c), value.toDate()); break;
    case QMetaType::QDateTime: QCOMPARE(q.dateTime(c), value.toDateTime()); break;
    // Only the NULL case lands here: it checks the stored NULL by a separate count and returns,
    // since "column = NULL" below would match nothing.
    default:
        QVERIFY(!value.isValid());
        QVERIFY(q.isNull(c));
        QCOMPARE(countWhere(column + QStringLiteral(" is null")), 1);
        return;
    }
    QVERIFY(!q.isNull(c));
    // Only one row can have ID 100.
    QVERIFY(!q.next());

    // The same value bound again finds the stored one: both went the same way.
    Query find;
    // The value is bound a second time and compared with "=", so the stored form and the bound
    // form must agree, e.g. for dates and doubles.
    find.sql(QStringLiteral("select ID from T where %1 = :v").arg(column)).bind(QStringLiteral("V"), value).open();
    QCOMPARE(find.integer(QStringLiteral("id")), 100);
    QVERIFY(!find.next());
}

void TstQuery::namedParameters_data()
{
    QTest::addColumn<QString>("backend");
    addBackendRows();
}

void TstQuery::namedParameters()
{
    QFETCH(QString, backend);
    USE_BACKEND(backend);
    fill();

    // One name twice, written in two cases and bound in a third.
    Query q;
    // AD = ŞİŞLİ matches row 3 and SEHIR = ŞİŞLİ matches row 2, giving "2,3"; row 2's lower-case
    // name "şişli" does not match. One binding of "sehir" fills both ":Sehir" and ":SEHIR".
    q.sql(QStringLiteral("select ID from T where AD = :Sehir or SEHIR = :SEHIR order by ID"))
        .bind(QStringLiteral("sehir"), QStringLiteral(u"ŞİŞLİ"))
        .bind(QStringLiteral("UNUSED"), 1)   // bound but not in the text: harmless
        .open();
    QCOMPARE(firstColumn(q), QStringLiteral("2,3"));

    // A colon inside quoted text is not a parameter.
    q.sql(QStringLiteral("select ID from T where AD <> 'x:y' and ID = :id")).bind(QStringLiteral("id"), 1).open();
    QCOMPARE(firstColumn(q), QStringLiteral("1"));

    // NULL equals nothing; bound into a column it is a real NULL.
    Query n;
    // "= NULL" is never true in SQL, so nothing comes back even though row 1's city is NULL.
    n.sql(QStringLiteral("select ID from T where SEHIR = :s")).bindNull(QStringLiteral("s")).open();
    QVERIFY(n.isEmpty());
    // ":S" in upper case binds ":s" in the text; afterwards rows 1 and 3 have a NULL city, hence
    // 2.
    n.sql(QStringLiteral("update T set SEHIR = :s where ID = :ID")).bindNull(QStringLiteral(":S")).bind(QStringLiteral("ID"), 3);
    QCOMPARE(n.exec(), 1);
    QCOMPARE(countWhere(QStringLiteral("SEHIR is null")), 2);

    // Re-executing the same object with new values uses the new values.
    Query u;
    // Prepared once; each pass binds new values before exec().
    u.sql(QStringLiteral("update T set ADET = :ADET where ID = :ID"));
    for (int id = 1; id <= 3; ++id) {
        u.bind(QStringLiteral("ID"), id).bind(QStringLiteral("ADET"), id * 100);
        QCOMPARE(u.exec(), 1);
    }
    // ADET becomes 100, 200 and 300, matching ID * 100 for all three rows.
    QCOMPARE(countWhere(QStringLiteral("ADET = ID * 100")), 3);
}

void TstQuery::readingRows_data()
{
    QTest::addColumn<QString>("backend");
    addBackendRows();
}

void TstQuery::readingRows()
{
    QFETCH(QString, backend);
    USE_BACKEND(backend);
    fill();

    Query q;
    // add() appends lines of one statement; the alias Kod is read back below in two cases.
    q.add(QStringLiteral("select ID as Kod, AD, ADET")).add(QStringLiteral("from T order by ID")).open();
    // open() stands on the first row
    QVERIFY(!q.eof());
    QVERIFY(!q.isEmpty());
    // Column lookup ignores case: "KOD" and "kod" both find the alias Kod.
    QCOMPARE(q.integer(QStringLiteral("KOD")), 1);
    QCOMPARE(q.integer(QStringLiteral("kod")), 1);
    QCOMPARE(q.text(QStringLiteral("ad")), QStringLiteral("O'NEIL"));
    QVERIFY(q.hasColumn(QStringLiteral("adet")));
    QVERIFY(!q.hasColumn(QStringLiteral("YOK")));
    // Kod, AD and ADET.
    QCOMPARE(q.columns().size(), 3);
    // An unknown column raises a Statement error rather than giving an empty value.
    VERIFY_DB_ERROR(q.value(QStringLiteral("YOK")), "Statement");

    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("Ad")), QStringLiteral(u"şişli"));
    QVERIFY(q.next());
    QCOMPARE(q.integer(QStringLiteral("Adet")), 9);
    QVERIFY(!q.next());
    QVERIFY(q.eof());
    // isEmpty tells whether the result had rows at all, not where reading stands, so it stays
    // false after the last row.
    QVERIFY(!q.isEmpty());
    // Reading a value once past the last row is an error, even for a known column.
    VERIFY_DB_ERROR(q.value(QStringLiteral("kod")), "Statement");   // past the last row
    // next() at the end keeps returning false.
    QVERIFY(!q.next());

    Query none;
    // No ID exceeds 100, so the result is empty from the start: eof and isEmpty are both true.
    none.sql(QStringLiteral("select ID from T where ID > :n")).bind(QStringLiteral("n"), 100).open();
    QVERIFY(none.eof());
    QVERIFY(none.isEmpty());
    QVERIFY(!none.next());
}

void TstQuery::execRowsAffected_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("rows");
    for (const char* backend : {"sqlite", "odbc"}) {
        const QString b = QString::fromLatin1(backend);
        // ADET is 5, 7, 9, so "> 6" hits rows 2 and 3.
        QTest::addRow("%s update two", backend) << b << QStringLiteral("update T set ADET = 0 where ADET > 6") << 2;
        QTest::addRow("%s delete none", backend) << b << QStringLiteral("delete from T where ID = 99") << 0;
        // ID 4 is new, so one row is inserted.
        QTest::addRow("%s insert", backend) << b << QStringLiteral("insert into T(ID) values(4)") << 1;
        // All three rows of fill.
        QTest::addRow("%s delete all", backend) << b << QStringLiteral("delete from T") << 3;
    }
}

void TstQuery::execRowsAffected()
{
    QFETCH(QString, backend);
    QFETCH(QString, statement);
    QFETCH(int, rows);
    USE_BACKEND(backend);
    fill();
    Query q;
    // exec() returns the affected-row count read from the backend.
    QCOMPARE(q.sql(statement).exec(), rows);
}

// ---------------------------------------------------------------------------------------------

void TstQuery::procedureCalls_data()
{
    QTest::addColumn<QString>("text");          // empty: a call object
    QTest::addColumn<QStringList>("names");     // bound in this order; "out:X" = bindOut
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("order");     // as the stand-in received them
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<QVariant>("toplam");       // invalid: no output asked

    const QString exec = QStringLiteral("EXEC ap_Test :A,:B");
    // Bound as "b" then ":a", yet the procedure gets A then B, in the order of the text; A = 3
    // gives three rows with B = O'NEIL.
    QTest::newRow("text, bound in other order and case")
        << exec << QStringList{QStringLiteral("b"), QStringLiteral(":a")}
        << QVariantList{QStringLiteral("O'NEIL"), 3} << QStringList{QStringLiteral("A"), QStringLiteral("B")} << 3
        << QVariant(QStringLiteral("O'NEIL")) << QVariant();
    // A NULL B comes back as NULL in every row; an invalid expected b means "NULL".
    QTest::newRow("text, NULL bound") << exec << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                      << QVariantList{2, QVariant()} << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                      << 2 << QVariant() << QVariant();
    // Literal arguments get positional names P1, P2; the "dbo." prefix is dropped from the name,
    // and N'ŞİŞ''Lİ' arrives with the doubled quote made single.
    QTest::newRow("text, literals with dbo and N")
        << QStringLiteral(u"exec dbo.ap_Test 2, N'ŞİŞ''Lİ'") << QStringList{} << QVariantList{}
        << QStringList{QStringLiteral("P1"), QStringLiteral("P2")} << 2 << QVariant(QStringLiteral(u"ŞİŞ'Lİ")) << QVariant();
    // TOPLAM is asked by bindOut in lower case; A = 4 gives 1 + 2 + 3 + 4 = 10.
    QTest::newRow("text, output by bindOut")
        << QStringLiteral("EXEC ap_Test :A,:B,:TOPLAM")
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("out:toplam")}
        << QVariantList{4, QStringLiteral("x"), QVariant()}
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("TOPLAM")} << 4
        << QVariant(QStringLiteral("x")) << QVariant(10);
    // OUTPUT written in the text makes TOPLAM an output without bindOut; the procedure sees the
    // parameter name TOPLAM, not the placeholder T. A = 1 gives TOPLAM 1.
    QTest::newRow("text, output written OUTPUT")
        << QStringLiteral("EXEC ap_Test @A=:A, @B=:B, @TOPLAM=:T OUTPUT")
        << QStringList{QStringLiteral("A"), QStringLiteral("B")} << QVariantList{1, QStringLiteral("y")}
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("TOPLAM")} << 1
        << QVariant(QStringLiteral("y")) << QVariant(1);
    // A call object: the "@" prefixes are removed before the procedure sees the names; A = 3 gives
    // TOPLAM 6.
    QTest::newRow("object with @ parameters and output")
        << QString() << QStringList{QStringLiteral("@A"), QStringLiteral("@B"), QStringLiteral("out:@TOPLAM")}
        << QVariantList{3, QStringLiteral(u"ığüşöç"), QVariant()}
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("TOPLAM")} << 3
        << QVariant(QStringLiteral(u"ığüşöç")) << QVariant(6);
    // A = 0 gives no rows, so isEmpty must be true.
    QTest::newRow("object, no rows") << QString() << QStringList{QStringLiteral("@A"), QStringLiteral("@B")}
                                     << QVariantList{0, QStringLiteral("z")}
                                     << QStringList{QStringLiteral("A"), QStringLiteral("B")} << 0 << QVariant() << QVariant();
}

// Runs only on SQLite, where ap_Test is answered from the in-process registry.
void TstQuery::procedureCalls()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, order);
    QFETCH(int, rows);
    QFETCH(QVariant, b);
    QFETCH(QVariant, toplam);
    USE_BACKEND(QStringLiteral("sqlite"));

    Query q;
    // An empty text means the call is built as an object with procedure().
    if (text.isEmpty())
        q.procedure(QStringLiteral("ap_Test"));
    else
        q.sql(text);
    // names and values line up by index; for "out:" entries the value slot is unused.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).startsWith(QLatin1String("out:")))
            q.bindOut(names.at(i).mid(4), QMetaType::Int);
        else
            q.bind(names.at(i), values.at(i));
    }
    q.open();

    // The name, the argument order and whether TOPLAM was requested are checked as apTest recorded
    // them.
    QCOMPARE(g_lastCall.name, QStringLiteral("ap_Test"));
    QCOMPARE(g_lastCall.order, order);
    QCOMPARE(g_lastCall.outputs.contains(QStringLiteral("TOPLAM")), toplam.isValid());

    int seen = 0;
    // Each row's SIRA must equal its position, and B must be NULL or the expected text in every
    // row.
    for (; !q.eof(); q.next()) {
        ++seen;
        QCOMPARE(q.integer(QStringLiteral("sira")), seen);
        QCOMPARE(q.isNull(QStringLiteral("b")), !b.isValid());
        if (b.isValid())
            QCOMPARE(q.text(QStringLiteral("b")), b.toString());
    }
    QCOMPARE(seen, rows);
    QCOMPARE(q.isEmpty(), rows == 0);
    // Outputs are read once every row has been read.
    if (toplam.isValid())
        QCOMPARE(q.output(QStringLiteral("@TOPLAM")).toInt(), toplam.toInt());
    else
        VERIFY_DB_ERROR(q.output(QStringLiteral("TOPLAM")), "Statement");
}

void TstQuery::unknownProcedure_data()
{
    QTest::addColumn<QString>("text");   // empty: a call object
    QTest::newRow("text") << QStringLiteral("EXEC ap_Yok :A");
    QTest::newRow("object") << QString();
}

// ap_Yok is not registered; in both forms the error must be a Statement error whose message names
// the procedure.
void TstQuery::unknownProcedure()
{
    QFETCH(QString, text);
    USE_BACKEND(QStringLiteral("sqlite"));
    Query q;
    if (text.isEmpty())
        q.procedure(QStringLiteral("ap_Yok"));
    else
        q.sql(text);
    // Bound before open(), so the failure comes from the unknown name, not from a missing
    // argument.
    q.bind(QStringLiteral("A"), 1);
    QString message;
    QCOMPARE(kindOf([&] { q.open(); }, &message), QStringLiteral("Statement"));
    QVERIFY2(message.contains(QLatin1String("ap_Yok")), qPrintable(message));
}

void TstQuery::outputsKeepRows_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("toplam");
    // A = 3 gives three rows and TOPLAM = 6.
    QTest::newRow("sqlite procedure") << QStringLiteral("sqlite") << QStringLiteral("EXEC ap_Test :A, :B, :TOPLAM") << QVariant(6);
    // SQL Server sends outputs after the rows: asking early buffers the rows still to come.
    QTest::newRow("odbc plain statement") << QStringLiteral("odbc")
                                          << QStringLiteral("select ID as SIRA from T where ID <= :A order by ID") << QVariant();
}

// Reading an output in the middle of the rows must keep the position: the current row stays SIRA
// 1, and rows 2 and 3 still follow.
void TstQuery::outputsKeepRows()
{
    QFETCH(QString, backend);
    QFETCH(QString, text);
    QFETCH(QVariant, toplam);
    USE_BACKEND(backend);
    fill();

    Query q;
    // B is bound for the procedure row and unused in the ODBC select, which namedParameters shows
    // is harmless.
    q.sql(text).bind(QStringLiteral("A"), 3).bind(QStringLiteral("B"), QStringLiteral("b")).bindOut(QStringLiteral("TOPLAM"), QMetaType::Int);
    q.open();
    QCOMPARE(q.integer(QStringLiteral("SIRA")), 1);
    const QVariant out = q.output(QStringLiteral("TOPLAM"));
    // The ODBC row has no procedure behind it, so TOPLAM comes back NULL.
    QCOMPARE(out.isNull(), !toplam.isValid());
    if (toplam.isValid())
        QCOMPARE(out.toInt(), toplam.toInt());
    QCOMPARE(q.integer(QStringLiteral("SIRA")), 1);
    QVERIFY(q.next());
    QCOMPARE(q.integer(QStringLiteral("SIRA")), 2);
    QVERIFY(q.next());
    QCOMPARE(q.integer(QStringLiteral("SIRA")), 3);
    QVERIFY(!q.next());
    QVERIFY(q.eof());
}

// ---------------------------------------------------------------------------------------------

void TstQuery::statementErrors_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("statement");
    // true: the statement is run with open(); false: with exec().
    QTest::addColumn<bool>("rows");
    for (const char* backend : {"sqlite", "odbc"}) {
        const QString b = QString::fromLatin1(backend);
        QTest::addRow("%s syntax", backend) << b << QStringLiteral("selec ID fro T") << true;
        QTest::addRow("%s unknown table", backend) << b << QStringLiteral("select * from YOK_TABLO") << true;
        QTest::addRow("%s unknown column", backend) << b << QStringLiteral("select YOK from T") << true;
        // ID 1 already exists after fill.
        QTest::addRow("%s duplicate key", backend) << b << QStringLiteral("insert into T(ID) values(1)") << false;
    }
}

void TstQuery::statementErrors()
{
    QFETCH(QString, backend);
    QFETCH(QString, statement);
    QFETCH(bool, rows);
    USE_BACKEND(backend);
    fill();

    Query q;
    q.sql(statement);
    QString message, sql;
    // The void() cast gives both branches of the conditional the type void, as exec() returns a
    // count.
    QCOMPARE(kindOf([&] { rows ? q.open() : void(q.exec()); }, &message, &sql), QStringLiteral("Statement"));
    QVERIFY(!message.isEmpty());
    // The error carries the statement text exactly as it was given.
    QCOMPARE(sql, statement);
    // The connection is still good.
    QCOMPARE(countWhere(QStringLiteral("1 = 1")), 3);
}

void TstQuery::sqliteFileGone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("deleted") << QStringLiteral("deleted");
    QTest::newRow("moved, then back") << QStringLiteral("moved");
    QTest::newRow("missing at open") << QStringLiteral("missing");
}

void TstQuery::sqliteFileGone()
{
    QFETCH(QString, how);
    // The place a file is moved to in the "moved" row; removed first in case an earlier row left
    // it.
    const QString moved = m_sqlitePath + QStringLiteral(".moved");
    QFile::remove(moved);

    // Here the file goes before any connection is made; open() must fail and must not create a new
    // file.
    if (how == QLatin1String("missing")) {
        QVERIFY(QFile::remove(m_sqlitePath));
        USE_BACKEND(QStringLiteral("sqlite"));
        VERIFY_DB_ERROR(Database::open(), "Connection");
        // SQLite must not have made a new, empty database in its place.
        QVERIFY(!QFile::exists(m_sqlitePath));
        return;
    }

    // The other rows connect and read first, so the file disappears under an open connection.
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();
    QCOMPARE(countWhere(QStringLiteral("1 = 1")), 3);

    if (how == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(m_sqlitePath));
    } else {
        QVERIFY(QFile::rename(m_sqlitePath, moved));
    }

    QString message;
    Query q;
    // A query, a transaction and a procedure call must each raise a Connection error, and the
    // first message must name the file.
    QCOMPARE(kindOf([&] { q.sql(QStringLiteral("select count(*) from T")).open(); }, &message), QStringLiteral("Connection"));
    QVERIFY2(message.contains(m_sqlitePath), qPrintable(message));
    VERIFY_DB_ERROR(Transaction t, "Connection");
    VERIFY_DB_ERROR(q.sql(QStringLiteral("EXEC ap_Test 1, 2")).open(), "Connection");
    // None of the failed attempts above may have created a new file at the path.
    QVERIFY(!QFile::exists(m_sqlitePath));

    if (how == QLatin1String("moved")) {
        // Back in place, the next action reconnects and finds the data.
        QVERIFY(QFile::rename(moved, m_sqlitePath));
        QCOMPARE(countWhere(QStringLiteral("1 = 1")), 3);
    }
}

void TstQuery::sqlServerUnreachable_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("closed port") << false;
    QTest::newRow("port answers, then hangs up") << true;
}

void TstQuery::sqlServerUnreachable()
{
    QFETCH(bool, answers);
    // Both the Qt plugin and the FreeTDS library are needed; without either the test stops here.
    KURULUM_GEREKIR(QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")), "Qt ODBC driver (libqt6sql6-odbc)");
    KURULUM_GEREKIR(QFile::exists(kTdsDriverSo), QStringLiteral("FreeTDS ODBC driver (tdsodbc) ") + kTdsDriverSo);

    quint16 port = 0;
    // Written by the server thread and read here only after wait(), so the main thread sees the
    // final value.
    std::atomic<bool> accepted{false};
    // Released once the server has tried to listen, whether or not it succeeded, so the main
    // thread never waits the full time for a server that failed.
    QSemaphore listening;
    std::unique_ptr<QThread> server;
    if (answers) {
        // Proves the address and port in the connection string reach the driver: the server
        // sees the connection, then drops it before any login.
        std::atomic<quint16> serverPort{0};
        // The QTcpServer is built inside the thread, so it lives and waits there.
        server.reset(QThread::create([&] {
            QTcpServer s;
            if (s.listen(QHostAddress::LocalHost))
                serverPort = s.serverPort();
            listening.release();
            // Waits up to 10 s for the driver's connection, then drops it at once with abort().
            if (serverPort && s.waitForNewConnection(10000)) {
                accepted = true;
                std::unique_ptr<QTcpSocket> c(s.nextPendingConnection());
                c->abort();
            }
        }));
        server->start();
        // With no port written, port stays 0 and the check below fails.
        QVERIFY(listening.tryAcquire(1, 10000));
        port = serverPort;
    } else {
        // A port that was free a moment ago and is now closed, so a connection to it is refused.
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost));
        port = s.serverPort();
        s.close();
    }
    QVERIFY(port != 0);

    ConnectionSettings cs;
    cs.backend = ConnectionSettings::Backend::Odbc;
    cs.odbcDriver = kTdsDriver;
    cs.host = QStringLiteral("127.0.0.1");
    cs.port = port;
    cs.database = QStringLiteral("B2B");
    cs.user = QStringLiteral("sa");
    // A password with ";" and "}" exercises the braced form; the check below makes sure it never
    // shows in the message.
    cs.password = QStringLiteral("p;w}x");
    cs.applicationName = QStringLiteral("ALI.t1.v1.0");
    // A short timeout keeps the failing connection attempt within a few seconds.
    cs.timeoutSeconds = 5;
    Database::configure(Database::Sirket, cs);

    QString kind;
    QString message;
    try {
        Query q;
        q.sql(QStringLiteral("select 1 as X")).open();
        // Reached only if open() did not throw.
        QFAIL("no error from an unreachable server");
    } catch (const DbError& e) {
        // A lost or failed connection must be reported as such, not as a statement error.
        QVERIFY(e.connectionLost());
        kind = kindName(e.kind());
        message = e.message();
    }
    QCOMPARE(kind, QStringLiteral("Connection"));
    QVERIFY(!message.isEmpty());
    QVERIFY2(!message.contains(cs.password), qPrintable(message));
    // After the failure no connection may be left counted as open.
    QVERIFY(!Database::isOpen());

    if (server) {
        // Waits longer than the server's own 10 s, so the thread has surely ended before the check
        // of accepted.
        QVERIFY(server->wait(15000));
        QVERIFY(accepted);
    }
}

// ---------------------------------------------------------------------------------------------

void TstQuery::transactionGuard_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("commit");
    for (const char* backend : {"sqlite", "odbc"}) {
        QTest::addRow("%s commit keeps", backend) << QString::fromLatin1(backend) << true;
        QTest::addRow("%s scope end rolls back", backend) << QString::fromLatin1(backend) << false;
    }
}

void TstQuery::transactionGuard()
{
    QFETCH(QString, backend);
    QFETCH(bool, commit);
    USE_BACKEND(backend);
    fill();

    // No transaction is active before the guard, nor after its scope at the check below.
    QVERIFY(!Transaction::active());
    {
        Transaction t;
        QVERIFY(Transaction::active());
        Query q;
        // An insert of ID 10 and a delete of ID 1 inside one guard.
        QCOMPARE(q.sql(QStringLiteral("insert into T(ID, AD) values(10, 'yeni')")).exec(), 1);
        QCOMPARE(q.sql(QStringLiteral("delete from T where ID = 1")).exec(), 1);
        // The uncommitted insert is already visible on the same connection.
        QCOMPARE(countWhere(QStringLiteral("ID = 10")), 1);   // visible inside
        if (commit)
            t.commit();
    }
    QVERIFY(!Transaction::active());
    // Commit keeps both changes; otherwise leaving the scope undoes both, bringing back ID 1 and
    // removing ID 10.
    QCOMPARE(countWhere(QStringLiteral("ID = 10")), commit ? 1 : 0);
    QCOMPARE(countWhere(QStringLiteral("ID = 1")), commit ? 0 : 1);
}

void TstQuery::nestedGuards_data()
{
    QTest::addColumn<bool>("innerCommit");
    QTest::addColumn<bool>("outerCommit");
    QTest::addColumn<QString>("kept");
    // The inner guard is left without commit: only its insert of 11 goes, giving "10,12".
    QTest::newRow("inner rolled back alone") << false << true << QStringLiteral("10,12");
    QTest::newRow("both commit") << true << true << QStringLiteral("10,11,12");
    // Leaving the outer guard without commit undoes everything, even the inner guard's committed
    // insert, so nothing at or above 10 stays.
    QTest::newRow("outer rollback takes the committed inner") << true << false << QString();
}

// Savepoints are SQL Server / SQLite dialect apart; the stand-in's are tested here.
void TstQuery::nestedGuards()
{
    QFETCH(bool, innerCommit);
    QFETCH(bool, outerCommit);
    QFETCH(QString, kept);
    // Runs on SQLite only.
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();

    {
        Transaction outer;
        Query q;
        q.sql(QStringLiteral("insert into T(ID) values(10)")).exec();
        {
            // A guard opened while another is active.
            Transaction inner;
            q.sql(QStringLiteral("insert into T(ID) values(11)")).exec();
            if (innerCommit)
                inner.commit();
        }
        // After the inner guard ends the outer one is still active.
        QVERIFY(Transaction::active());
        q.sql(QStringLiteral("insert into T(ID) values(12)")).exec();
        if (outerCommit)
            outer.commit();
    }
    QVERIFY(!Transaction::active());
    Query q;
    q.sql(QStringLiteral("select ID from T where ID >= 10 order by ID")).open();
    QCOMPARE(firstColumn(q), kept);
}

void TstQuery::exceptionLeavesNothing_data()
{
    QTest::addColumn<QString>("backend");
    addBackendRows();
}

void TstQuery::exceptionLeavesNothing()
{
    QFETCH(QString, backend);
    USE_BACKEND(backend);
    fill();
    // The nested guard is opened only on SQLite, where savepoints are tested.
    const bool sqlite = backend == QLatin1String("sqlite");

    // A failing statement deep inside: the error escapes every guard.
    try {
        Transaction outer;
        Query q;
        // Changes every name, so any trace left behind would show in the count below.
        q.sql(QStringLiteral("update T set AD = 'silinecek'")).exec();
        q.sql(QStringLiteral("insert into T(ID) values(10)")).exec();
        std::unique_ptr<Transaction> inner;
        if (sqlite)
            inner = std::make_unique<Transaction>();
        q.sql(QStringLiteral("insert into T(ID) values(11)")).exec();
        // ID 1 exists, so this throws; unwinding destroys the inner guard and then the outer one,
        // and neither has been committed.
        q.sql(QStringLiteral("insert into T(ID) values(1)")).exec();   // duplicate key
        QFAIL("the duplicate key went through");
    } catch (const DbError& e) {
        QCOMPARE(kindName(e.kind()), QStringLiteral("Statement"));
    }
    // Nothing is active after the error, and none of the changes stayed.
    QVERIFY(!Transaction::active());
    QCOMPARE(countWhere(QStringLiteral("ID >= 10 or AD = 'silinecek'")), 0);

    // Any other exception too; afterwards a new guard starts at the top again.
    try {
        Transaction t;
        Query(Database::Sirket).sql(QStringLiteral("delete from T")).exec();
        // Not a DbError: the guard must roll back for any exception, so the delete above is
        // undone.
        throw std::runtime_error("kullanıcı iptal etti");
    } catch (const std::runtime_error&) {
    }
    // The three rows are back.
    QCOMPARE(countWhere(QStringLiteral("1 = 1")), 3);
    {
        // A new guard after the aborted ones commits normally, leaving two rows.
        Transaction t;
        Query(Database::Sirket).sql(QStringLiteral("delete from T where ID = 3")).exec();
        t.commit();
    }
    QCOMPARE(countWhere(QStringLiteral("1 = 1")), 2);
}

// ---------------------------------------------------------------------------------------------

void TstQuery::connectionPerThread_data()
{
    QTest::addColumn<bool>("closeThread");
    QTest::newRow("worker closes its connection") << true;
    QTest::newRow("worker forgets to close") << false;
}

void TstQuery::connectionPerThread()
{
    QFETCH(bool, closeThread);
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();
    // The main thread's connection name, compared with the worker's below.
    const QString mainName = Database::connection().connectionName();

    struct Seen {
        QString name;
        QString error;
        QString ad;
        bool openBeforeClose = false;
        // Starts true so the check at the end passes only if the worker really saw the connection
        // closed.
        bool openAfterClose = true;
    } seen;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // Errors are caught inside the thread and recorded, since an exception escaping the
        // thread's function is not carried back to the test.
        try {
            Query q;
            q.sql(QStringLiteral("select AD from T where ID = :ID")).bind(QStringLiteral("ID"), 2).open();
            seen.ad = q.text(QStringLiteral("AD"));
            // Taken while the worker's own connection is in use.
            seen.name = Database::connection().connectionName();
            seen.openBeforeClose = Database::isOpen();
            if (closeThread) {
                Database::closeThread();
                seen.openAfterClose = Database::isOpen();
            }
        } catch (const DbError& e) {
            seen.error = e.message();
        }
    }));
    worker->start();
    // Waits at most 10 s for the worker.
    QVERIFY(worker->wait(10000));

    QCOMPARE(seen.error, QString());
    QCOMPARE(seen.ad, QStringLiteral(u"şişli"));
    QVERIFY(!seen.name.isEmpty());
    // Each thread gets its own connection, with a name different from the main thread's.
    QVERIFY(seen.name != mainName);
    QVERIFY(seen.openBeforeClose);
    if (closeThread)
        QVERIFY(!seen.openAfterClose);
    // Gone either way once the thread has ended; the main thread's own is untouched.
    QVERIFY(!QSqlDatabase::connectionNames().contains(seen.name));
    QVERIFY(QSqlDatabase::connectionNames().contains(mainName));
    QCOMPARE(Database::connection().connectionName(), mainName);
    // The main thread's connection still works and sees the three rows.
    QCOMPARE(countWhere(QStringLiteral("1 = 1")), 3);
}

// ---------------------------------------------------------------------------------------------

void TstQuery::execRecognised_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("procedure");     // empty: not a procedure call
    QTest::addColumn<QString>("args");          // "@" named, "=:" placeholder, "=" literal, " OUT" output; "; " between

    // Placeholder names are upper-cased, and a positional placeholder's name becomes the parameter
    // name: ":b" gives B=:B.
    QTest::newRow("placeholders") << QStringLiteral("EXEC ap_X :A,:b") << QStringLiteral("ap_X") << QStringLiteral("A=:A; B=:B");
    // Leading blanks, "execute", "dbo." and the final ";" are handled; the comma and brackets
    // inside the quotes stay in one literal, named P2 by position.
    QTest::newRow("execute, blanks around, final ;")
        << QStringLiteral(" \t execute \n dbo.ap_X :A , 'a, (b)' ;  \n") << QStringLiteral("ap_X")
        << QStringLiteral("A=:A; P2='a, (b)'");
    // Brackets are removed from the name parts and OUTPUT is recognised in any case; named
    // arguments keep their "@" in the rendering.
    QTest::newRow("bracketed parts, named, OUTPUT any case")
        << QStringLiteral("Exec [dbo].[ap_X] @A = :A, @T=:T Output") << QStringLiteral("ap_X") << QStringLiteral("@A=:A; @T=:T OUT");
    // Only the last part of a four-part name is the procedure; a tab before "out" still marks the
    // output, and the literal stays as written.
    QTest::newRow("four-part name, literals, OUT")
        << QStringLiteral("exec srv.db.dbo.ap_X 1, N'x''y'\tout, NULL") << QStringLiteral("ap_X")
        << QStringLiteral("P1=1; P2=N'x''y' OUT; P3=NULL");
    QTest::newRow("tabs and line breaks between arguments")
        << QStringLiteral("EXEC\tap_X\n:A,\n\t:B   OUTPUT;") << QStringLiteral("ap_X") << QStringLiteral("A=:A; B=:B OUT");
    // No arguments gives an empty list, with or without a final ";".
    QTest::newRow("no arguments") << QStringLiteral("EXEC ap_X") << QStringLiteral("ap_X") << QString();
    QTest::newRow("no arguments, ;") << QStringLiteral("exec ap_X ; ") << QStringLiteral("ap_X") << QString();
    // Only one trailing ";" is removed, so the literal keeps the other: "1;".
    QTest::newRow("only one final ; goes") << QStringLiteral("EXEC ap_X 1;;") << QStringLiteral("ap_X") << QStringLiteral("P1=1;");
    // A bracket left open still yields the name.
    QTest::newRow("bracket left open") << QStringLiteral("EXEC [ap_X :A") << QStringLiteral("ap_X") << QStringLiteral("A=:A");
    // "ute" is a procedure name, not the tail of "execute".
    QTest::newRow("a name that is a keyword's tail") << QStringLiteral("EXEC ute 1") << QStringLiteral("ute") << QStringLiteral("P1=1");
    // "@A" with no value gives argument A with neither placeholder nor literal, and it is not
    // shown as named.
    QTest::newRow("parameter without a value") << QStringLiteral("EXEC ap_X @A") << QStringLiteral("ap_X") << QStringLiteral("A=");
    // "out" or "output" marks an output only as a word of its own: ":Aout" is the placeholder AOUT
    // and "OUTPUTS" stays part of the literal.
    QTest::newRow("OUT glued to the value is a name")
        << QStringLiteral("EXEC ap_X :Aout, 'y' OUTPUTS, 'x' out") << QStringLiteral("ap_X")
        << QStringLiteral("AOUT=:AOUT; P2='y' OUTPUTS; P3='x' OUT");
    // "exec" inside quoted text does not make a call.
    QTest::newRow("a select") << QStringLiteral("select 1 from T where AD = 'exec ap_X'") << QString() << QString();
    // The keyword must be followed by whitespace, so EXECap_X, EXECUTEap_X and "executive" are no
    // calls.
    QTest::newRow("exec glued to the name") << QStringLiteral("EXECap_X :A") << QString() << QString();
    QTest::newRow("execute glued to the name") << QStringLiteral("EXECUTEap_X") << QString() << QString();
    QTest::newRow("executive") << QStringLiteral("executive 1") << QString() << QString();
    // A keyword with no procedure name after it is not a call.
    QTest::newRow("exec without a name") << QStringLiteral("EXEC ;") << QString() << QString();
    QTest::newRow("exec alone") << QStringLiteral("  exec  ") << QString() << QString();
    // The name stops at the first letter outside ASCII: "ap_" is the name and "Şube 1" becomes the
    // first literal.
    QTest::newRow("a name in letters beyond ASCII ends there")
        << QStringLiteral(u"EXEC ap_Şube 1") << QStringLiteral("ap_") << QStringLiteral(u"P1=Şube 1");
}

// Only the parser is tested; no connection is used.
void TstQuery::execRecognised()
{
    QFETCH(QString, text);
    QFETCH(QString, procedure);
    QFETCH(QString, args);
    const Query::ExecCall call = Query::parseExec(text);
    QCOMPARE(call.isExec, !procedure.isEmpty());
    QCOMPARE(call.procedure, procedure);
    QStringList seen;
    for (const Query::ExecCall::Arg& a : call.args) {
        QString s = (a.named ? QStringLiteral("@") : QString()) + a.param + QLatin1Char('=');
        // A placeholder wins when set; otherwise the literal appears as written.
        s += a.placeholder.isEmpty() ? a.literal : QLatin1Char(':') + a.placeholder;
        seen << s + (a.output ? QStringLiteral(" OUT") : QString());
    }
    QCOMPARE(seen.join(QStringLiteral("; ")), args);
}

void TstQuery::serverText_data()
{
    QTest::addColumn<QString>("text");          // empty: a call object of ap_X
    QTest::addColumn<QStringList>("names");     // bound in this order; "out:X" = bindOut (int), "io:X" = value and bindOut (text)
    QTest::addColumn<QString>("expected");
    // The bound names in the order their "?" marks appear in the text.
    QTest::addColumn<QStringList>("markers");
    // The column names of the final SELECT that carries the outputs back.
    QTest::addColumn<QStringList>("outputs");

    // Each placeholder becomes "?" and its name is upper-cased, so ":Ad" and ":AD" both give AD;
    // the colons in quotes, in brackets and after "--" are left alone.
    QTest::newRow("plain statement, a name used twice, quotes and comments kept")
        << QStringLiteral("select ':x' as [a:b], ID from T -- :yok\nwhere AD = :Ad or SEHIR = :AD and ADET > :n")
        << QStringList{} << QStringLiteral("select ':x' as [a:b], ID from T -- :yok\nwhere AD = ? or SEHIR = ? and ADET > ?")
        << QStringList{QStringLiteral("AD"), QStringLiteral("AD"), QStringLiteral("N")} << QStringList{};
    // Without outputs the call text is kept as written, with only the placeholders turned into
    // "?".
    QTest::newRow("procedure text without outputs goes as written")
        << QStringLiteral("EXEC ap_X :A,:B") << QStringList{QStringLiteral("A"), QStringLiteral("B")}
        << QStringLiteral("EXEC ap_X ?,?") << QStringList{QStringLiteral("A"), QStringLiteral("B")} << QStringList{};
    // With outputs, the call is wrapped in a batch: each output gets a DECLAREd variable @v_NAME
    // of its bound type (int here), inputs stay "?" in order, and the outputs are selected last as
    // T and U.
    QTest::newRow("call object with outputs: one batch, outputs selected last")
        << QString() << QStringList{QStringLiteral("@A"), QStringLiteral("out:@T"), QStringLiteral("@B"), QStringLiteral("out:@U")}
        << QStringLiteral("SET NOCOUNT ON;\nDECLARE @v_T int;\nDECLARE @v_U int;\n"
                          "EXEC ap_X @A = ?, @T = @v_T OUTPUT, @B = ?, @U = @v_U OUTPUT;\n"
                          "SELECT @v_T AS T, @v_U AS U;\nSET NOCOUNT OFF;")
        << QStringList{QStringLiteral("A"), QStringLiteral("B")} << QStringList{QStringLiteral("T"), QStringLiteral("U")};
    // An output bound with a value is declared with "= ?", so its marker comes first: MESAJ, then
    // A; a text output is declared nvarchar(4000).
    QTest::newRow("an output with a value goes in with the call")
        << QString() << QStringList{QStringLiteral("@A"), QStringLiteral("io:@MESAJ")}
        << QStringLiteral("SET NOCOUNT ON;\nDECLARE @v_MESAJ nvarchar(4000) = ?;\n"
                          "EXEC ap_X @A = ?, @MESAJ = @v_MESAJ OUTPUT;\nSELECT @v_MESAJ AS MESAJ;\nSET NOCOUNT OFF;")
        << QStringList{QStringLiteral("MESAJ"), QStringLiteral("A")} << QStringList{QStringLiteral("MESAJ")};
    // "dbo." is dropped, the literal 'x:y' is kept, and the bound output TOPLAM becomes @v_TOPLAM
    // OUTPUT.
    QTest::newRow("positional text with a bound output")
        << QStringLiteral("exec dbo.ap_X :A, 'x:y', :TOPLAM") << QStringList{QStringLiteral("A"), QStringLiteral("out:TOPLAM")}
        << QStringLiteral("SET NOCOUNT ON;\nDECLARE @v_TOPLAM int;\nEXEC ap_X ?, 'x:y', @v_TOPLAM OUTPUT;\n"
                          "SELECT @v_TOPLAM AS TOPLAM;\nSET NOCOUNT OFF;")
        << QStringList{QStringLiteral("A")} << QStringList{QStringLiteral("TOPLAM")};
    // OUTPUT written in the text with no bindOut has no known type, so nvarchar(4000) is used; the
    // output is keyed by the parameter TOPLAM, not the placeholder T.
    QTest::newRow("named text with OUTPUT written")
        << QStringLiteral("EXEC ap_X @A=:A, @TOPLAM=:T OUTPUT") << QStringList{QStringLiteral("A")}
        << QStringLiteral("SET NOCOUNT ON;\nDECLARE @v_TOPLAM nvarchar(4000);\nEXEC ap_X @A = ?, @TOPLAM = @v_TOPLAM OUTPUT;\n"
                          "SELECT @v_TOPLAM AS TOPLAM;\nSET NOCOUNT OFF;")
        << QStringList{QStringLiteral("A")} << QStringList{QStringLiteral("TOPLAM")};
}

// Builds the call and the bindings by hand and checks only the text to be sent; no connection is
// used.
void TstQuery::serverText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    QFETCH(QStringList, markers);
    QFETCH(QStringList, outputs);

    QHash<QString, QMetaType::Type> outTypes;
    QHash<QString, QVariant> binds;
    Query::ExecCall call;
    // Only call-object rows start as a call; text rows replace call with parseExec's result below.
    call.isExec = text.isEmpty();
    call.procedure = QStringLiteral("ap_X");
    for (QString n : names) {
        const bool out = n.startsWith(QLatin1String("out:"));
        const bool io = n.startsWith(QLatin1String("io:"));
        // Strips the "out:" or "io:" prefix and the "@", then upper-cases: "out:@T" becomes "T".
        n = n.mid(out ? 4 : io ? 3 : 0).remove(QLatin1Char('@')).toUpper();
        // Outputs get an invalid value; inputs and "io:" entries get the text "v".
        binds.insert(n, out ? QVariant() : QVariant(QStringLiteral("v")));
        if (out || io)
            outTypes.insert(n, out ? QMetaType::Int : QMetaType::QString);
        Query::ExecCall::Arg a;
        a.param = n;
        a.placeholder = n;
        a.output = out || io;
        a.named = true;
        call.args << a;
    }
    if (!text.isEmpty())
        call = Query::parseExec(text);
    // Call objects pass the bare "EXEC ap_X" as text; a plain select passes no call at all.
    const Query::ServerStatement st = Query::serverStatement(text.isEmpty() ? QStringLiteral("EXEC ap_X") : text,
                                                             call.isExec ? &call : nullptr, outTypes, binds);
    QCOMPARE(st.text, expected);
    QCOMPARE(st.markers, markers);
    QCOMPARE(st.outputKeys, outputs);
}

void TstQuery::standinResultsWalked_data()
{
    QTest::addColumn<QVector<int>>("rowCounts");   // reported before the rows
    QTest::addColumn<bool>("rowSet");
    QTest::addColumn<int>("a");
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("toplam");

    // Counts 1 and 3 come before three rows; A = 3 gives TOPLAM 6.
    QTest::newRow("counts before rows and outputs") << QVector<int>{1, 3} << true << 3 << true << 3 << QVariant(6);
    QTest::newRow("counts before rows, no outputs") << QVector<int>{2} << true << 2 << false << 2 << QVariant();
    // No row set, but A = 4 still gives TOPLAM 10.
    QTest::newRow("no row set, outputs only") << QVector<int>{1} << false << 4 << true << 0 << QVariant(10);
    // An empty row set (A = 0) still has columns, and TOPLAM is 0.
    QTest::newRow("empty row set and outputs") << QVector<int>{} << true << 0 << true << 0 << QVariant(0);
}

// The stand-in's answer goes through the reading code of SQL Server's results.
void TstQuery::standinResultsWalked()
{
    QFETCH(QVector<int>, rowCounts);
    QFETCH(bool, rowSet);
    QFETCH(int, a);
    QFETCH(bool, output);
    QFETCH(int, rows);
    QFETCH(QVariant, toplam);
    USE_BACKEND(QStringLiteral("sqlite"));
    // These shape apTest's answer for this row only; init resets both.
    g_rowCounts = rowCounts;
    g_noRowSet = !rowSet;

    Query q;
    q.procedure(QStringLiteral("ap_Test")).bind(QStringLiteral("@A"), a).bind(QStringLiteral("@B"), QStringLiteral("b"));
    if (output)
        q.bindOut(QStringLiteral("@TOPLAM"), QMetaType::Int);
    q.open();
    // Columns are missing only when no row set came, not when the row set was empty.
    QCOMPARE(q.columns().isEmpty(), !rowSet);
    int seen = 0;
    for (; !q.eof(); q.next())
        QCOMPARE(q.integer(QStringLiteral("SIRA")), ++seen);
    QCOMPARE(seen, rows);
    if (output)
        QCOMPARE(q.output(QStringLiteral("TOPLAM")), toplam);
    else
        VERIFY_DB_ERROR(q.output(QStringLiteral("TOPLAM")), "Statement");
}

void TstQuery::odbcResultsWalked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("rows");          // first column of every row
    QTest::addColumn<QString>("outputValues");  // output values joined with ","; "error" = refused

    // The single "?" is bound to N = 2, giving IDs 2 and 3.
    QTest::newRow("rows, then the end of the results") << QStringLiteral("select ID from T where ID >= ? order by ID")
                                                       << QStringList{} << QStringLiteral("2,3") << QString();
    // No rows are read: the one row's columns match the output keys and give the values 6 and x.
    QTest::newRow("outputs row, no rows before it") << QStringLiteral("select 6 as TOPLAM, 'x' as MESAJ")
                                                    << QStringList{QStringLiteral("TOPLAM"), QStringLiteral("MESAJ")}
                                                    << QString() << QStringLiteral("6,x");
    // A row whose column names differ from the output keys is refused.
    QTest::newRow("outputs row under other names") << QStringLiteral("select 6 as BASKA")
                                                   << QStringList{QStringLiteral("TOPLAM")} << QString() << QStringLiteral("error");
    // Three rows where exactly one output row is expected is refused.
    QTest::newRow("several rows where the outputs row should be") << QStringLiteral("select ID as TOPLAM from T")
                                                                  << QStringList{QStringLiteral("TOPLAM")} << QString()
                                                                  << QStringLiteral("error");
    // An update with no row set: ADET goes from 7 and 9 to 8 and 10 for IDs 2 and 3.
    QTest::newRow("a count of rows changed, no row set") << QStringLiteral("update T set ADET = ADET + 1 where ID >= ?")
                                                         << QStringList{} << QString() << QString();
}

// Through a real ODBC driver (SQLite's; it sends one result per statement, so batches of
// several results are the stand-in's and the server's to show).
void TstQuery::odbcResultsWalked()
{
    QFETCH(QString, text);
    QFETCH(QStringList, outputs);
    QFETCH(QString, rows);
    QFETCH(QString, outputValues);
    USE_BACKEND(QStringLiteral("odbc"));
    fill();

    // The statement is built directly, without serverStatement, so the result reading is tested on
    // its own.
    Query::ServerStatement st;
    st.text = text;
    // Only texts with a "?" get the one marker N.
    if (text.contains(QLatin1Char('?')))
        st.markers = QStringList{QStringLiteral("N")};
    st.outputKeys = outputs;
    Query q;
    // Bound in every row; rows without a marker just do not use it.
    q.bind(QStringLiteral("N"), 2);
    if (outputValues == QLatin1String("error")) {
        // Refusals are Statement errors, and the connection must be free again afterwards.
        VERIFY_DB_ERROR(q.openServerStatement(st), "Statement");
        QCOMPARE(countWhere(QStringLiteral("1 = 1")), 3);   // the connection is free again
        return;
    }
    q.openServerStatement(st);
    QCOMPARE(firstColumn(q), rows);
    QStringList values;
    for (const QString& o : outputs)
        values << q.output(o).toString();
    QCOMPARE(values.join(QLatin1Char(',')), outputValues);
    // Checks the update actually ran: ADET 8 and 10.
    if (text.startsWith(QLatin1String("update")))
        QCOMPARE(countWhere(QStringLiteral("ADET in (8, 10)")), 2);
}

void TstQuery::declaredParameters_data()
{
    QTest::addColumn<QString>("text");     // empty: a call object with @A, @B, out @TOPLAM
    QTest::addColumn<QString>("error");    // part of the message; empty: the call goes through
    QTest::addColumn<QString>("b");

    // Positional placeholders X, Y, Z take the declared names A, B, TOPLAM in order.
    QTest::newRow("positional, other placeholder names") << QStringLiteral("EXEC ap_Bildirilen :X, :Y, :Z") << QString() << QStringLiteral("y");
    QTest::newRow("named in another order") << QStringLiteral("EXEC ap_Bildirilen @B=:Y, @A=:X, @TOPLAM=:Z") << QString() << QStringLiteral("y");
    QTest::newRow("call object") << QString() << QString() << QStringLiteral("y");
    // Four arguments for three declared parameters.
    QTest::newRow("one too many") << QStringLiteral("EXEC ap_Bildirilen :X, :Y, :Z, 4") << QStringLiteral("too many arguments") << QString();
    QTest::newRow("one missing") << QStringLiteral("EXEC ap_Bildirilen :X, :Y") << QStringLiteral("expects parameter '@TOPLAM'") << QString();
    QTest::newRow("unknown name") << QStringLiteral("EXEC ap_Bildirilen @A=:X, @C=:Y, @TOPLAM=:Z") << QStringLiteral("@C is not a parameter") << QString();
    // OUTPUT given for B, which is not declared as an output.
    QTest::newRow("output where none is declared") << QStringLiteral("EXEC ap_Bildirilen :X, :Y OUTPUT, :Z") << QStringLiteral("not declared as an OUTPUT") << QString();
}

// A procedure declared with its parameters takes its arguments as SQL Server does.
void TstQuery::declaredParameters()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QString, b);
    USE_BACKEND(QStringLiteral("sqlite"));
    // The same apTest answers, now behind a declared parameter list parsed from the text.
    ProcedureRegistry::add(QStringLiteral("ap_Bildirilen"), ProcedureRegistry::parseParameters(QStringLiteral("@A, @B, @TOPLAM OUTPUT")), apTest);

    Query q;
    if (text.isEmpty())
        q.procedure(QStringLiteral("ap_Bildirilen")).bind(QStringLiteral("@A"), 2).bind(QStringLiteral("@B"), QStringLiteral("y"))
            .bindOut(QStringLiteral("@TOPLAM"), QMetaType::Int);
    else
        q.sql(text).bind(QStringLiteral("X"), 2).bind(QStringLiteral("Y"), QStringLiteral("y")).bindOut(QStringLiteral("Z"), QMetaType::Int);
    QString message;
    QCOMPARE(kindOf([&] { q.open(); }, &message), error.isEmpty() ? QStringLiteral("none") : QStringLiteral("Statement"));
    if (!error.isEmpty()) {
        QVERIFY2(message.contains(error), qPrintable(message));
        // g_lastCall was cleared by init, so an empty name shows apTest never ran.
        QCOMPARE(g_lastCall.name, QString());   // the procedure never ran
        return;
    }
    // The arguments reach the procedure under their declared names whatever the call used.
    QCOMPARE(g_lastCall.params.value(QStringLiteral("A")).toInt(), 2);
    QCOMPARE(g_lastCall.params.value(QStringLiteral("B")).toString(), QStringLiteral("y"));
    QCOMPARE(g_lastCall.outputs, QStringList{QStringLiteral("TOPLAM")});
    // Read on the first row, before firstColumn moves on: A = 2 gives rows 1 and 2, each with B =
    // y.
    QCOMPARE(q.text(QStringLiteral("B")), b);
    QCOMPARE(firstColumn(q), QStringLiteral("1,2"));
    // The output is named as the call wrote it: TOPLAM for the call object and the named text, the
    // placeholder Z for the positional text.
    const QVariant out = text.isEmpty() ? q.output(QStringLiteral("TOPLAM")) : q.output(text.contains(QLatin1Char('@')) ? QStringLiteral("TOPLAM") : QStringLiteral("Z"));
    // TOPLAM for A = 2 is 1 + 2 = 3.
    QCOMPARE(out.toInt(), 3);
}

void TstQuery::nestedStatements_data()
{
    QTest::addColumn<QString>("backend");
    addBackendRows();
}

// Statements run while another query's rows are being read: open() has read them all and let
// its statement go, as SQL Server without several active results requires.
void TstQuery::nestedStatements()
{
    QFETCH(QString, backend);
    USE_BACKEND(backend);
    fill();

    Query outer;
    // The outer query is opened once; everything in the loop runs while it is still being read.
    outer.sql(QStringLiteral("select ID, ADET from T order by ID")).open();
    QStringList seen;
    for (; !outer.eof(); outer.next()) {
        const int id = outer.integer(QStringLiteral("ID"));
        Query inner;
        // A second query on the same connection while the outer rows are unfinished.
        inner.sql(QStringLiteral("select AD from T where ID = :ID")).bind(QStringLiteral("ID"), id).open();
        seen << inner.text(QStringLiteral("AD"));
        Query write;
        // ADET times ten: 5, 7, 9 become 50, 70, 90.
        QCOMPARE(write.sql(QStringLiteral("update T set ADET = ADET * 10 where ID = :ID")).bind(QStringLiteral("ID"), id).exec(), 1);
        // Procedure calls are answered only on SQLite.
        if (backend == QLatin1String("sqlite")) {
            Query proc;
            proc.sql(QStringLiteral("EXEC ap_Test :A, :B")).bind(QStringLiteral("A"), id).bind(QStringLiteral("B"), 0).open();
            // For ID n, ap_Test gives rows 1..n, so index n - 1 picks "1", "1,2" or "1,2,3".
            QCOMPARE(firstColumn(proc), QStringList({QStringLiteral("1"), QStringLiteral("1,2"), QStringLiteral("1,2,3")}).at(id - 1));
        }
        // A transaction opened and committed inside the loop.
        Transaction t;
        Query(Database::Sirket).sql(QStringLiteral("update T set SEHIR = 'X' where ID = :ID")).bind(QStringLiteral("ID"), id).exec();
        t.commit();
    }
    QCOMPARE(seen.join(QLatin1Char(',')), QStringLiteral(u"O'NEIL,şişli,ŞİŞLİ"));
    // The outer rows are the values read at open().
    QCOMPARE(countWhere(QStringLiteral("ADET in (50, 70, 90) and SEHIR = 'X'")), 3);
}

void TstQuery::strictResults_data()
{
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("readToEnd");
    QTest::addColumn<QString>("next");      // "query", "procedure", "transaction"
    QTest::addColumn<QString>("kind");
    for (const char* next : {"query", "procedure", "transaction"}) {
        // Strict mode, an unfinished cursor: each kind of next step must be refused.
        QTest::addRow("%s while a cursor is open", next) << true << false << QString::fromLatin1(next) << QStringLiteral("Statement");
        // The cursor read to its end no longer blocks anything.
        QTest::addRow("%s after the cursor was read", next) << true << true << QString::fromLatin1(next) << QStringLiteral("none");
        // Without strict mode SQLite is left to run the next step.
        QTest::addRow("%s, strict results off", next) << false << false << QString::fromLatin1(next) << QStringLiteral("none");
    }
}

// SQLite would run a statement while another one's rows are unread; in strict mode the
// stand-in refuses it as SQL Server does, naming the open statement.
void TstQuery::strictResults()
{
    QFETCH(bool, strict);
    QFETCH(bool, readToEnd);
    QFETCH(QString, next);
    QFETCH(QString, kind);
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();
    // init restores strict mode for the next row.
    Query::setStrictResults(strict);

    QString message;
    QString result;
    {
        // A raw QSqlQuery on the connection, outside Query, so nothing reads it to the end on the
        // test's behalf.
        QSqlQuery cursor(Database::connection());
        QVERIFY(cursor.exec(QStringLiteral("select ID from T order by ID")));
        // One row read leaves the cursor in the middle of its results.
        QVERIFY(cursor.next());
        if (readToEnd)
            while (cursor.next()) {}
        result = kindOf([&] {
            if (next == QLatin1String("query")) {
                Query(Database::Sirket).sql(QStringLiteral("select count(*) as N from T")).open();
            } else if (next == QLatin1String("procedure")) {
                Query(Database::Sirket).sql(QStringLiteral("EXEC ap_Test 1, 2")).open();
            } else {
                Transaction t;
                t.commit();
            }
        }, &message);
    }
    QCOMPARE(result, kind);
    // A refusal must quote the open cursor's text.
    if (kind != QLatin1String("none"))
        QVERIFY2(message.contains(QLatin1String("select ID from T order by ID")), qPrintable(message));
    // Even a refused transaction leaves none active.
    QVERIFY(!Transaction::active());
    QCOMPARE(countWhere(QStringLiteral("1 = 1")), 3);
}

// A line the stand-in cannot carry over runs there in its own variant; the text of the query
// (errors, the statement log) stays SQL Server's.
void TstQuery::standinVariant()
{
    // Runs on SQLite, where the second text of add() is the one that runs.
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();
    // The SQL Server lines, joined with a newline, as sqlText() must give them back.
    const QString tsql = QStringLiteral("select ID from T where 1=1\nAND AD + SEHIR LIKE :ARA\norder by ID");
    Query q;
    // "+" on text becomes "||" for SQLite; row 3 joins to "ŞİŞLİANKARA", which contains "LİA", row
    // 2's "şişliŞİŞLİ" does not, and row 1's NULL city makes its join NULL, so only 3 is found.
    q.add(QStringLiteral("select ID from T where 1=1"))
        .add(QStringLiteral("AND AD + SEHIR LIKE :ARA"), QStringLiteral("AND AD || SEHIR LIKE :ARA"))
        .add(QStringLiteral("order by ID"))
        .bind(QStringLiteral("ARA"), QStringLiteral("%LİA%"));
    q.open();
    QCOMPARE(firstColumn(q), QStringLiteral("3"));
    QCOMPARE(q.sqlText(), tsql);
    // The statement log holds what SQL Server would get.
    const QString folder = m_tmp.filePath(QStringLiteral("kayit"));
    // Statements run from here on are written to the log folder.
    Query::setStatementLog(folder);
    Query logged;
    logged.add(QStringLiteral("select ID from T where 1=1"))
        .add(QStringLiteral("AND AD + SEHIR LIKE :ARA"), QStringLiteral("AND AD || SEHIR LIKE :ARA"))
        .add(QStringLiteral("and ID > 0"))
        .bind(QStringLiteral("ARA"), QStringLiteral("%LİA%"))
        .open();
    // Puts back the log setting from the environment, as it was outside this test.
    Query::setStatementLog(qEnvironmentVariable("VELTRA_SQL_KAYIT"));
    // One file per process, named by its id with the .jsonl extension.
    QFile log(QDir(folder).filePath(QStringLiteral("%1.jsonl").arg(QCoreApplication::applicationPid())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString recorded = QString::fromUtf8(log.readAll());
    // The logged text is the SQL Server form with "?" for the placeholder; "\\n" matches the
    // newline as escaped in the JSON line.
    QVERIFY2(recorded.contains(QStringLiteral("AND AD + SEHIR LIKE ?\\nand ID > 0")), qPrintable(recorded));
    QVERIFY2(!recorded.contains(QStringLiteral("||")), qPrintable(recorded));
}

// ---------------------------------------------------------------------------------------------

void TstQuery::compatibility_data()
{
    // Worked dates at 10:30: DATEADD(hh, 14) gives 00:30 the next day; DATEDIFF(day) counts
    // midnights crossed, so 28th 23:59 to 1 March 00:01 over 29 February is 2; weeks start on
    // Sunday; serial 0 is 1900-01-01, so 1900-01-11 gives 10.
    QTest::addColumn<QString>("tsql");
    // "bound times" keeps only row 1: 09:00 today lies between midnight and 10:30, row 2's 11:00
    // is later and row 3 is yesterday.
    QTest::addColumn<QString>("expected");   // first column of every row, joined with ","

    // Clock: 2024-02-28 10:30. Rows: 1 O'NEIL (no city, 09:00 today), 2 şişli / ŞİŞLİ (11:00
    // today), 3 ŞİŞLİ / ANKARA (23:00 yesterday).
    const QList<QPair<const char*, QPair<QString, QString>>> rows = {
        {"ISNULL", {QStringLiteral("select ISNULL(SEHIR,'yok') from T order by ID"), QStringLiteral(u"yok,ŞİŞLİ,ANKARA")}},
        {"isnull lower case, blank", {QStringLiteral("select isnull (SEHIR, AD) from T where ID = 1"), QStringLiteral("O'NEIL")}},
        {"dbo. prefix", {QStringLiteral("select AD from dbo.T where ID = 2"), QStringLiteral(u"şişli")}},
        {"[dbo].[T]", {QStringLiteral("select ID from [dbo].[T] order by ID"), QStringLiteral("1,2,3")}},
        {"WITH (NOLOCK)", {QStringLiteral("select count(*) from T WITH (NOLOCK) where ID > 1"), QStringLiteral("2")}},
        {"(nolock)", {QStringLiteral("select count(*) from dbo.T (nolock)"), QStringLiteral("3")}},
        {"SELECT TOP n", {QStringLiteral("SELECT TOP 2 ID FROM T ORDER BY ID DESC"), QStringLiteral("3,2")}},
        {"TOP before a closing comment", {QStringLiteral("select top 1 ID from T order by ID -- ilk kayıt"), QStringLiteral("1")}},
        {"distinct top (n)", {QStringLiteral("select distinct top (1) SEHIR from T where SEHIR is not null order by SEHIR"), QStringLiteral("ANKARA")}},
        {"GETDATE follows the clock", {QStringLiteral("select GETDATE()"), QStringLiteral("2024-02-28 10:30:00.000")}},
        {"DATEADD(day)", {QStringLiteral("select DATEADD(day,1,GETDATE())"), QStringLiteral("2024-02-29 10:30:00.000")}},
        {"DATEADD(month) to month end", {QStringLiteral("select DATEADD(month, 1, '2024-01-31')"), QStringLiteral("2024-02-29 00:00:00.000")}},
        {"DATEADD(hh) over midnight", {QStringLiteral("select DATEADD(hh, 14, GETDATE())"), QStringLiteral("2024-02-29 00:30:00.000")}},
        {"DATEDIFF(day) counts midnights", {QStringLiteral("select DATEDIFF(day,'2024-02-28 23:59','2024-03-01 00:01')"), QStringLiteral("2")}},
        {"DATEDIFF(day) from the clock", {QStringLiteral("select DATEDIFF(dd, GETDATE(), '2024-03-01')"), QStringLiteral("2")}},
        {"DATEDIFF(hour) counts boundaries", {QStringLiteral("select DATEDIFF(hour,'2024-01-01 10:59','2024-01-01 11:01')"), QStringLiteral("1")}},
        {"DATEDIFF(month)", {QStringLiteral("select DATEDIFF(month,'2023-12-31','2024-01-01')"), QStringLiteral("1")}},
        {"DATEDIFF(week) Saturday to Sunday", {QStringLiteral("select DATEDIFF(week,'2024-03-02','2024-03-03')"), QStringLiteral("1")}},
        {"DATEDIFF(wk) Sunday to Saturday", {QStringLiteral("select DATEDIFF(wk,'2024-03-03','2024-03-09')"), QStringLiteral("0")}},
        {"date serial 0", {QStringLiteral("select DATEDIFF(dd, 0, '1900-01-11')"), QStringLiteral("10")}},
        {"today at midnight", {QStringLiteral("select DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))"), QStringLiteral("2024-02-28 00:00:00.000")}},
        {"bound times compare with GETDATE",
         {QStringLiteral("SELECT ID FROM T WHERE ZAMAN <=GETDATE() AND ZAMAN>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))"), QStringLiteral("1")}},
        {"LEFT", {QStringLiteral("select LEFT(AD, 2) from T where ID = 3"), QStringLiteral(u"Şİ")}},
        {"RIGHT inside UPPER", {QStringLiteral("select UPPER(RIGHT('resim.jpg',3))"), QStringLiteral("JPG")}},
        {"left outer join stays a join", {QStringLiteral("select count(*) from T a left outer join T b on b.ID = a.ID + 1"), QStringLiteral("3")}},
        {"LEN ignores trailing blanks", {QStringLiteral("select LEN(N'ığüş  ')"), QStringLiteral("4")}},
        {"CHARINDEX", {QStringLiteral("select CHARINDEX('Ş', AD) from T where ID = 3"), QStringLiteral("1")}},
        {"CHARINDEX with start", {QStringLiteral("select CHARINDEX('Ş', AD, 2) from T where ID = 3"), QStringLiteral("3")}},
        {"CHARINDEX not found", {QStringLiteral("select CHARINDEX('x', 'abc')"), QStringLiteral("0")}},
        {"af_EngChange", {QStringLiteral(u"select dbo.af_EngChange('şiş')"), QStringLiteral("SIS")}},
        {"af_EngChange equal", {QStringLiteral(u"select case when dbo.af_EngChange('şiş') = dbo.af_EngChange('ŞİŞ') then 'E' else 'H' end"), QStringLiteral("E")}},
        {"af_EngChange lookup filter", {QStringLiteral(u"select ID from T where dbo.af_EngChange(AD,'') LIKE dbo.af_EngChange('%sisLi%','') order by ID"), QStringLiteral("2,3")}},
        {"af_EngChange of NULL", {QStringLiteral("select ID from T where dbo.af_EngChange(SEHIR,'') = ''"), QStringLiteral("1")}},
        {"quoted text untouched", {QStringLiteral("select 'dbo.x ISNULL(' "), QStringLiteral("dbo.x ISNULL(")}},
        {"quoted T-SQL untouched", {QStringLiteral("select N'SELECT TOP 1 x WITH (NOLOCK) LEFT(''a'') + master.sys.y DECLARE @x'"),
                                    QStringLiteral("SELECT TOP 1 x WITH (NOLOCK) LEFT('a') + master.sys.y DECLARE @x")}},
    };
    // af_EngChange folds Turkish letters to upper-case ASCII, so 'şiş' gives SIS, the two
    // spellings compare equal, '%sisLi%' finds rows 2 and 3, and row 1's NULL city gives ''. Text
    // inside quotes is never rewritten.
    for (const auto& [name, row] : rows)
        QTest::newRow(name) << row.first << row.second;
}

void TstQuery::compatibility()
{
    QFETCH(QString, tsql);
    QFETCH(QString, expected);
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();
    // Set after fill, so only GETDATE() in the query sees the fixed time; cleanup clears it.
    Clock::set(QDateTime(QDate(2024, 2, 28), QTime(10, 30)));

    Query q;
    q.sql(tsql).open();
    QCOMPARE(firstColumn(q), expected);
}

void TstQuery::compatibilityRefusals_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("reason");   // part of the message

    // Queries on the server's master.sys views cannot be carried over; the message names "master".
    QTest::newRow("master.sys") << QStringLiteral("SELECT CARI_KOD\tfrom master.sys.dm_exec_connections "
                                                  "inner join master.sys.sysprocesses on (spid = session_id)")
                                << QStringLiteral("master");
    // "+" between text and a column is refused, whether the text comes first or second or carries
    // an N prefix.
    QTest::newRow("text + column") << QStringLiteral(u"select 'Sayın ' + AD from T") << QStringLiteral("(+)");
    QTest::newRow("column + N text") << QStringLiteral("select AD+N'x' from T where ID = 1") << QStringLiteral("(+)");
    QTest::newRow("DECLARE") << QStringLiteral("DECLARE @x int\nselect @x = count(*) from T") << QStringLiteral("DECLARE");
    // TOP inside a subquery is refused, though SELECT TOP at the top level is translated.
    QTest::newRow("TOP in a subquery") << QStringLiteral("delete from T where ID in (select top 1 ID from T order by ID)")
                                       << QStringLiteral("TOP");
}

void TstQuery::compatibilityRefusals()
{
    QFETCH(QString, tsql);
    QFETCH(QString, reason);
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();

    QString message, sql;
    Query q;
    q.sql(tsql);
    // A Translation error carries the original text, and nothing reached the database: the delete
    // of the TOP row did not happen.
    QCOMPARE(kindOf([&] { q.open(); }, &message, &sql), QStringLiteral("Translation"));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(sql, tsql);
    // Nothing ran.
    QCOMPARE(countWhere(QStringLiteral("1 = 1")), 3);
}

// The registered ROUND must give SQLite's own values to the last bit: prices are compared and
// summed after it. The built-in answers on a connection of its own.
void TstQuery::roundAsSqlite_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<int>>("digits");

    // Values near the .5 boundaries, both signs and both zeros, at 0 to 3 digits.
    QTest::newRow("halves and binary near-halves")
        << QList<double>{0.125, 0.375, 1.005, 1.115, -1.115, 2.675, 0.5, -0.5, 2.5, -2.5, 1.45, 8.345, 1234.565,
                         -0.001, -0.0049, 0.0049, 1e-20, 0.0, -0.0, 99.995, 4.015, 123456.785}
        << QList<int>{0, 1, 2, 3};
    // Digits include -1 and 31, which the test clamps to 0 and 30 before calling the layer, so
    // SQLite must give the same as for those.
    QTest::newRow("large and many digits")
        << QList<double>{4503599627370496.0, 4503599627370497.0, -4503599627370497.0, 1e15 + 0.5, 999999999999.995,
                         12345678901.23456, 3.141592653589793, -2.718281828459045, 1e300}
        << QList<int>{0, 2, 6, 7, 12, 30, -1, 31};

    // Prices as the catalogue works them out: list prices with three discounts, a campaign rate,
    // VAT and a multiplier; and every thousandth and half-cent up to 1000.
    QList<double> fiyatlar;
    // A fixed seed makes the price list the same on every run.
    quint32 tohum = 20261213;
    // One linear congruential step; the low 8 bits are dropped, and the rest modulo n gives
    // 0..n-1.
    const auto rastgele = [&tohum](int n) {
        tohum = tohum * 1664525u + 1013904223u;
        return int((tohum >> 8) % quint32(n));
    };
    // 60000 passes of four values each make 240000 prices.
    for (int i = 0; i < 60000; ++i) {
        // A list price in hundredths below 100000, reduced by four discounts of up to 49, 19, 9
        // and 29 percent.
        const double liste = rastgele(10000000) / 100.0;
        const double net = liste * (1 - rastgele(50) / 100.0) * (1 - rastgele(20) / 100.0) * (1 - rastgele(10) / 100.0)
                           * (1 - rastgele(30) / 100.0);
        fiyatlar << net << net * 1.2 << net * 1.18 * 0.97 << -net;
    }
    // i runs 0, 7, …, 999999: 142858 passes giving thousandths up to 999.999 and half-hundredths
    // such as 0.005 up to 9999.995.
    for (int i = 0; i < 1000000; i += 7)
        fiyatlar << i / 1000.0 << (i + 0.5) / 100.0;
    // Prices are checked at two digits only.
    QTest::newRow("prices") << fiyatlar << QList<int>{2};
}

// Compares the layer's ROUND bit for bit with SQLite's own built-in round on a separate in-memory
// connection.
void TstQuery::roundAsSqlite()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<int>, digits);

    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Scope guards run in reverse order, so the statement is finalized before the connection is
    // closed.
    const auto kapat = qScopeGuard([db] { sqlite3_close(db); });
    sqlite3_stmt* st = nullptr;
    // Prepared once; ?1 is the value and ?2 the number of digits.
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT round(?1, ?2)", -1, &st, nullptr), SQLITE_OK);
    const auto bitir = qScopeGuard([st] { sqlite3_finalize(st); });

    int farkli = 0;
    QString ilk;
    for (const int n : digits) {
        for (const double r : values) {
            sqlite3_bind_double(st, 1, r);
            sqlite3_bind_int(st, 2, n);
            QCOMPARE(sqlite3_step(st), SQLITE_ROW);
            const double beklenen = sqlite3_column_double(st, 0);
            // Reset after each row so the statement can be bound and stepped again.
            sqlite3_reset(st);
            const double bulunan = SqliteCompat::roundedLikeSqlite(r, std::clamp(n, 0, 30));
            // Bitwise comparison also tells -0.0 from 0.0; every difference is counted, but only
            // the first is described.
            if (std::memcmp(&beklenen, &bulunan, sizeof(double)) != 0 && farkli++ == 0)
                ilk = QStringLiteral("round(%1, %2): SQLite %3, bulunan %4")
                          .arg(r, 0, 'g', 17).arg(n).arg(beklenen, 0, 'g', 17).arg(bulunan, 0, 'g', 17);
        }
    }
    QVERIFY2(farkli == 0, qPrintable(QStringLiteral("%1 fark; ilki %2").arg(farkli).arg(ilk)));
}

// Through the layer: NULLs, text and whole numbers as SQLite's ROUND takes them.
void TstQuery::roundRegistered()
{
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();
    Query q;
    // Expected: a NULL value or NULL digits give NULL, the text '2.345' is read as a number giving
    // 2.35, ROUND(-2.5) is -3 (halves away from zero), ROUND(0.125, 2) is 0.13.
    q.sql(QStringLiteral("SELECT ROUND(NULL, 2) IS NULL AS a, ROUND(1.5, NULL) IS NULL AS b, ROUND('2.345', 2) AS c,"
                         " ROUND(7, 1) AS d, ROUND(-2.5) AS e, typeof(ROUND(7, 1)) AS f, ROUND(0.125, 2) AS g"))
        .open();
    QVERIFY(!q.eof());
    QCOMPARE(q.value(QStringLiteral("a")).toInt(), 1);
    QCOMPARE(q.value(QStringLiteral("b")).toInt(), 1);
    QCOMPARE(q.value(QStringLiteral("c")).toDouble(), 2.35);
    QCOMPARE(q.value(QStringLiteral("d")).toDouble(), 7.0);
    QCOMPARE(q.value(QStringLiteral("e")).toDouble(), -3.0);
    // A whole number comes back as real, as SQLite's own round returns.
    QCOMPARE(q.value(QStringLiteral("f")).toString(), QStringLiteral("real"));
    QCOMPARE(q.value(QStringLiteral("g")).toDouble(), 0.13);
}

// A registry filled at its first use: threads that reach it together all find the procedures,
// filled once; a procedure added afterwards stands over the filled one.
void TstQuery::registryFilledOnFirstUse()
{
    // Whatever way the test ends, the registry is cleared and ap_Test put back for the tests after
    // it.
    const auto geriKoy = qScopeGuard([] {
        ProcedureRegistry::clear();
        ProcedureRegistry::add(QStringLiteral("ap_Test"), apTest);
    });
    // A procedure answering one row with N = 1.
    const auto bir = [](ProcedureCall&) {
        ProcedureResult r;
        r.columns << QStringLiteral("N");
        r.addRow({1});
        return r;
    };
    // Counts how many times the deferred fill ran.
    std::atomic<int> dolum{0};
    ProcedureRegistry::clear();
    ProcedureRegistry::addLater([&dolum, bir] {
        ++dolum;
        QThread::msleep(50);   // long enough for the other threads to arrive meanwhile
        ProcedureRegistry::add(QStringLiteral("ap_Gec"), bir);
        ProcedureRegistry::add(QStringLiteral("ap_Ust"), bir);
    });
    std::atomic<int> bulan{0};
    QList<QThread*> isler;
    for (int i = 0; i < 4; ++i)
        isler << QThread::create([&bulan] {
            // Looked up in upper case: names are matched without regard to case.
            if (ProcedureRegistry::contains(QStringLiteral("AP_GEC")))
                ++bulan;
        });
    for (QThread* t : isler)
        t->start();
    for (QThread* t : isler) {
        // Each thread is waited for before it is deleted.
        QVERIFY(t->wait(5000));
        delete t;
    }
    // All four threads found the procedure, and the fill ran once.
    QCOMPARE(bulan.load(), 4);
    QCOMPARE(dolum.load(), 1);

    ProcedureRegistry::clear();
    // A later fill adds ap_Ust with N = 1 and a direct add gives N = 2; the call returning 2 shows
    // the direct add is kept over the later fill.
    ProcedureRegistry::addLater([bir] { ProcedureRegistry::add(QStringLiteral("ap_Ust"), bir); });
    ProcedureRegistry::add(QStringLiteral("ap_Ust"), [](ProcedureCall&) {
        ProcedureResult r;
        r.columns << QStringLiteral("N");
        r.addRow({2});
        return r;
    });
    ProcedureCall c;
    c.name = QStringLiteral("ap_Ust");
    // rows.value(0).value(0) gives 0 if no row came back, so the check fails rather than crashing.
    QCOMPARE(ProcedureRegistry::call(c).rows.value(0).value(0).toInt(), 2);
}

// Builds a QCoreApplication without GUI and runs every private slot of TstQuery in declaration
// order.
QTEST_GUILESS_MAIN(TstQuery)
// Statements kept by their text, at most so many per connection: the least recently used goes,
// never one still running; all go before the connection closes.
void TstQuery::cachedStatementsBounded()
{
    // Works on the SQLite handle behind the current connection.
    USE_BACKEND(QStringLiteral("sqlite"));
    fill();
    QSqlDatabase db = Database::connection();
    sqlite3* h = SqliteCompat::nativeHandle(db);
    QVERIFY(h);
    // Counts the prepared statements on the handle whose SQL starts with "SELECT 'cached'",
    // leaving out the layer's other statements.
    const auto ourCount = [h] {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
            n += QByteArray(sqlite3_sql(s)).startsWith("SELECT 'cached'") ? 1 : 0;
        return n;
    };
    // Two rows, so a can be stopped after its first row below.
    const QByteArray a = "SELECT 'cached', 1 UNION ALL SELECT 'cached', 2";
    const QByteArray b = "SELECT 'cached', 'b'";
    const QByteArray c = "SELECT 'cached', 'c'";
    // The last argument is the most statements kept; with 2, a third text makes one go.
    sqlite3_stmt* sa = SqliteCompat::cachedStatement(h, a, 2);
    QVERIFY(sa);
    // The same text gives back the same statement.
    QCOMPARE(SqliteCompat::cachedStatement(h, a, 2), sa);
    sqlite3_stmt* sb = SqliteCompat::cachedStatement(h, b, 2);
    QVERIFY(sb && sb != sa);
    QCOMPARE(SqliteCompat::cachedStatement(h, a, 2), sa);       // a used last: b goes for c
    // With a used last, b is the least recently used and goes when c comes in.
    QVERIFY(SqliteCompat::cachedStatement(h, c, 2));
    QCOMPARE(ourCount(), 2);
    QCOMPARE(SqliteCompat::cachedStatement(h, a, 2), sa);
    // A statement in the middle of its rows stays, even over the bound.
    QCOMPARE(sqlite3_step(sa), SQLITE_ROW);
    // With a bound of 1, b and c still come in, and a stays because it is mid-row.
    QVERIFY(SqliteCompat::cachedStatement(h, b, 1));
    QVERIFY(SqliteCompat::cachedStatement(h, c, 1));
    // a goes on to its second row, whose second column is 2.
    QCOMPARE(sqlite3_step(sa), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(sa, 1), 2);
    // Reset ends a's run, so it may be dropped later.
    sqlite3_reset(sa);
    // A failed prepare gives null and leaves SQLite's error message on the handle.
    QVERIFY(!SqliteCompat::cachedStatement(h, "SELECT * FROM no_such_table", 2));
    QVERIFY(QByteArray(sqlite3_errmsg(h)).contains("no_such_table"));
    QVERIFY(ourCount() >= 1);
    // All kept statements go, none left among ours.
    SqliteCompat::releaseKeptStatements(db);
    QCOMPARE(ourCount(), 0);
}

#include "tst_query.moc"
