// What a database error tells the user: the cause read from the driver's text, said in Turkish,
// while the driver's own words stay in the error for the log and the error mail.
#include "base/ConnectionSettings.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Registering both enums as metatypes is what lets QTest::addColumn and QFETCH carry them as data
// columns below.
Q_DECLARE_METATYPE(DbError::Kind)
Q_DECLARE_METATYPE(DbError::Cause)

class TstDbError : public QObject {
    Q_OBJECT

    static ConnectionSettings sqlite(const QString& yol)
    {
        // Every Database::configure call in this file goes through these settings: the SQLite
        // backend on the given file path, with a one-second timeout.
        ConnectionSettings s;
        s.backend = ConnectionSettings::Backend::Sqlite;
        s.sqlitePath = yol;
        s.timeoutSeconds = 1;
        return s;
    }

private slots:
    // QtTest calls cleanup after every test function. Resetting Database here keeps the "bos" and
    // "dolu" connections configured in gercekHatalar from reaching any later run.
    void cleanup() { Database::reset(); }

    // Each row pairs an error kind and a raw driver text with the cause it must be read as and the
    // start of the user text. Several wordings map to one cause. For example, the SQLite "database
    // is locked", a lock timeout and a deadlock report all expect Locked.
    void sebepVeMetin_data()
    {
        QTest::addColumn<DbError::Kind>("kind");
        QTest::addColumn<QString>("surucu");
        QTest::addColumn<DbError::Cause>("sebep");
        QTest::addColumn<QString>("baslangic");

        using K = DbError::Kind;
        using C = DbError::Cause;
        // The three shared sentences are only matched as prefixes with startsWith, so userText may
        // carry more after them.
        const QString kilitli = QStringLiteral("Veritabanı kilitli");
        const QString saltOkunur = QStringLiteral("Veritabanı salt okunur");
        const QString yapi = QStringLiteral("Veritabanı beklenen tabloları içermiyor");
        QTest::newRow("sqlite kilit") << K::Statement << "database is locked Unable to fetch row" << C::Locked << kilitli;
        QTest::newRow("sqlite tablo kilidi") << K::Statement << "database table is locked" << C::Locked << kilitli;
        QTest::newRow("sql server kilit zaman aşımı")
            << K::Statement << "[Microsoft][ODBC Driver 17 for SQL Server][SQL Server]Lock request time out period exceeded. (1222)"
            << C::Locked << kilitli;
        QTest::newRow("sql server kilitlenme")
            << K::Statement << "Transaction (Process ID 61) was deadlocked on lock resources with another process and has been chosen as the deadlock victim."
            << C::Locked << kilitli;
        QTest::newRow("sqlite salt okunur") << K::Statement << "attempt to write a readonly database Unable to fetch row"
                                            << C::ReadOnly << saltOkunur;
        QTest::newRow("sql server salt okunur")
            << K::Statement << "Failed to update database \"B2B\" because the database is read-only. (3906)" << C::ReadOnly << saltOkunur;
        // The row named for an empty file expects this bare parameter-count text, which names no
        // table, to read as a missing schema too.
        QTest::newRow("boş dosya") << K::Statement << "Parameter count mismatch" << C::NoSchema << yapi;
        QTest::newRow("eksik tablo") << K::Statement << "no such table: tb_sepet Unable to execute statement" << C::NoSchema << yapi;
        QTest::newRow("sql server nesne yok") << K::Statement << "Invalid object name 'TB_SEPET'. (208)" << C::NoSchema << yapi;
        QTest::newRow("bozuk dosya") << K::Statement << "file is not a database Unable to execute statement" << C::NotDatabase
                                     << "Veritabanı dosyası okunamıyor";
        QTest::newRow("disk dolu") << K::Statement << "database or disk is full" << C::DiskFull << "Veritabanı diski dolu";
        QTest::newRow("yetki") << K::Statement << "The INSERT permission was denied on the object 'TB_SEPET'" << C::Denied
                               << "Bu işlem için veritabanı yetkiniz yok";
        QTest::newRow("bağlantı koptu") << K::Statement << "[Microsoft][ODBC Driver 17 for SQL Server]Communication link failure"
                                        << C::Lost << "Veritabanına ulaşılamıyor";
        // A Connection error whose text is already Turkish and names a path is still classed as
        // Lost. The user text then starts with the general unreachable sentence, not with that
        // text.
        QTest::newRow("dosya gitti") << K::Connection << "Veritabanı dosyasına ulaşılamıyor: /x/sirket.db" << C::Lost
                                     << "Veritabanına ulaşılamıyor";
        // An unrecognised driver text gives Unknown. The user text then starts with the raw text
        // itself, so the user sees the driver's words.
        QTest::newRow("bilinmeyen") << K::Statement << "near \"selec\": syntax error" << C::Unknown
                                    << "near \"selec\": syntax error";
        // A procedure's own Turkish message is also Unknown and reaches the user as written.
        QTest::newRow("prosedürün kendi sözü") << K::Statement << "Ürün bulunamadı: YOK-0001" << C::Unknown
                                               << "Ürün bulunamadı: YOK-0001";
    }
    // Each row builds a DbError directly and checks five things. It checks the cause and the
    // user-text prefix. It checks that HataMetni returns exactly userText and that message() keeps
    // the driver text verbatim. It checks that BaglantiKoptuMu is true only for Lost.
    void sebepVeMetin()
    {
        QFETCH(DbError::Kind, kind);
        QFETCH(QString, surucu);
        QFETCH(DbError::Cause, sebep);
        QFETCH(QString, baslangic);

        const DbError e(kind, surucu);
        QCOMPARE(e.cause(), sebep);
        QVERIFY2(e.userText().startsWith(baslangic), qPrintable(e.userText()));
        QCOMPARE(HataMetni(e), e.userText());
        QCOMPARE(e.message(), surucu);   // the technical text is kept as it came
        // Across the table this is true only for the two Lost rows ("bağlantı koptu", "dosya
        // gitti") and false for every other row.
        QCOMPARE(BaglantiKoptuMu(e), sebep == DbError::Cause::Lost);
    }

    // The real drivers' faults: a zero-length database file and a database another connection
    // holds locked end in the Turkish text, not in the driver's.
    void gercekHatalar()
    {
        // The temporary directory and both database files in it are removed when the test returns.
        QTemporaryDir dir;
        const QString bos = dir.filePath(QStringLiteral("bos.db"));
        { QFile f(bos); QVERIFY(f.open(QIODevice::WriteOnly)); }
        Database::configure(QStringLiteral("bos"), sqlite(bos));
        try {
            Query q(QStringLiteral("bos"));
            // The select names a table the zero-length file does not have. The test accepts any
            // driver wording as long as it surfaces as a DbError classed NoSchema.
            q.sql(QStringLiteral("select STOK_KODU from TB_STOKSABIT where STOK_KODU=:K")).bind(QStringLiteral("K"), 1).open();
            // Reached only if open() returned normally instead of throwing.
            QFAIL("a query on an empty database must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.cause(), DbError::Cause::NoSchema);
        }

        const QString dolu = dir.filePath(QStringLiteral("dolu.db"));
        {
            // A separate plain Qt connection, "kur", creates table T and is closed before Database
            // touches the file, so "dolu" has a schema.
            QSqlDatabase kur = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kur"));
            kur.setDatabaseName(dolu);
            QVERIFY(kur.open());
            QSqlQuery(kur).exec(QStringLiteral("create table T (A int)"));
            kur.close();
        }
        // The QSqlDatabase handle has left scope by now; removing a connection while a handle
        // still exists makes Qt warn that it is in use.
        QSqlDatabase::removeDatabase(QStringLiteral("kur"));
        Database::configure(QStringLiteral("dolu"), sqlite(dolu));
        // Database opens "dolu" before any lock exists, so the failure below comes from the lock
        // rather than from opening.
        Database::open(QStringLiteral("dolu"));
        {
            // A second connection, "tutan", takes an exclusive transaction and writes. It holds
            // the lock on the file for the rest of this block.
            QSqlDatabase tutan = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tutan"));
            tutan.setDatabaseName(dolu);
            QVERIFY(tutan.open());
            QSqlQuery t(tutan);
            QVERIFY(t.exec(QStringLiteral("begin exclusive")));
            QVERIFY(t.exec(QStringLiteral("insert into T values (1)")));
            try {
                // The write through Query must throw. It must be classed Locked, show the Turkish
                // prefix, and still keep the driver's English word "locked" in message().
                Query(QStringLiteral("dolu")).sql(QStringLiteral("insert into T values (2)")).exec();
                QFAIL("a write into a locked database must fail");
            } catch (const DbError& e) {
                QCOMPARE(e.cause(), DbError::Cause::Locked);
                QVERIFY(e.userText().startsWith(QStringLiteral("Veritabanı kilitli")));
                QVERIFY(e.message().contains(QStringLiteral("locked")));
            }
            // Rolling back and closing releases the lock before the connection is removed below.
            t.exec(QStringLiteral("rollback"));
            tutan.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tutan"));
    }
};

QTEST_MAIN(TstDbError)
#include "tst_dberror.moc"
