// The connection re-check: the company connection is reopened with the login's settings; a
// server that is gone ends the session with one message and one close of the main window.
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "session/BaglantiKontrolu.h"
#include "standin/Standin.h"

#include <QFile>
#include <QtTest>

// Each slot builds its own TestOrtami, and cleanup() resets Database and the login flag
// afterwards, so a connection that one slot redirected or closed never carries into the next.
class TstBaglantiKontrolu : public QObject {
    Q_OBJECT

    static int musteriSayisi()
    {
        // Counts rows of tb_carisabit over the default Query connection; the tests use it to prove
        // the connection answers, and to show that after the re-check the same data is reached as
        // before.
        Query q;
        q.sql(QStringLiteral("select count(*) as n from tb_carisabit"));
        q.open();
        return q.integer(QStringLiteral("n"));
    }

private slots:
    // Runs after every slot, failed or not; Database::reset() drops the configured connections and
    // GirisBasarili is a global flag the re-check clears on failure.
    void cleanup()
    {
        Database::reset();
        Oturum::GirisBasarili = false;
    }

    void sunucuYerindeyse()
    {
        TestOrtami env;
        // Copied before the connection is redirected; this copy is what the re-check gets as the
        // login's settings.
        const ConnectionSettings giris = Database::settings(Database::Sirket);
        const int n = musteriSayisi();
        QVERIFY(n > 0);
        // Someone pointed the connection elsewhere meanwhile: the re-check goes back to the login's.
        Database::configure(Database::Sirket, Standin::sirketBaglantisi(env.klasor() + QStringLiteral("/baska.db"), QString()));

        Oturum::GirisBasarili = true;
        int kapatma = 0;
        // The lambda stands for closing the main window; counting its calls shows that a healthy
        // server leads to no close.
        QVERIFY(BaglantiKontrolEt(giris, [&kapatma] { ++kapatma; }));
        QCOMPARE(kapatma, 0);
        QVERIFY(Oturum::GirisBasarili);
        QVERIFY(Database::isOpen(Database::Sirket));
        // The stored path matching the login's again proves the re-check reapplied the login
        // settings instead of keeping the redirect to baska.db.
        QCOMPARE(Database::settings(Database::Sirket).sqlitePath, giris.sqlitePath);
        QCOMPARE(musteriSayisi(), n);
        QVERIFY(env.responder().messages().isEmpty());
    }

    void sunucuGittiyse()
    {
        TestOrtami env;
        const ConnectionSettings giris = Database::settings(Database::Sirket);
        QVERIFY(musteriSayisi() > 0);   // the connection is open and in use
        // Renaming the company database file makes the server vanish while the settings still name
        // it.
        QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".gitti")));

        Oturum::GirisBasarili = true;
        int kapatma = 0;
        // One failed re-check must give exactly one close call, one message and a cleared login
        // flag.
        QVERIFY(!BaglantiKontrolEt(giris, [&kapatma] { ++kapatma; }));
        QCOMPARE(kapatma, 1);
        QVERIFY(!Oturum::GirisBasarili);
        QCOMPARE(env.responder().messages().size(), 1);
        QCOMPARE(env.responder().messages().first().text,
                 QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"));
        // The message kind value 1 is checked as it stands; no question dialog may be raised
        // instead.
        QCOMPARE(env.responder().messages().first().kind, 1);
        QVERIFY(env.responder().questions().isEmpty());
        QVERIFY(!Database::isOpen(Database::Sirket));

        // Back again: the next re-check succeeds.
        QVERIFY(QFile::rename(env.sirketDb() + QStringLiteral(".gitti"), env.sirketDb()));
        // An empty function as the closer: on success it is never needed.
        QVERIFY(BaglantiKontrolEt(giris, {}));
        QVERIFY(musteriSayisi() > 0);
        // Still one message: the successful re-check adds none.
        QCOMPARE(env.responder().messages().size(), 1);
    }

    // A failed re-check without a window to close still reports and clears the flag.
    void kapatmaIslevYoksa()
    {
        TestOrtami env;
        const ConnectionSettings giris = Database::settings(Database::Sirket);
        QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".gitti")));
        Oturum::GirisBasarili = true;
        // With an empty closer the failure path still reports and clears GirisBasarili, without a
        // close call.
        QVERIFY(!BaglantiKontrolEt(giris, {}));
        QVERIFY(!Oturum::GirisBasarili);
        QCOMPARE(env.responder().messages().size(), 1);
        // Puts the database file back under its own name.
        QVERIFY(QFile::rename(env.sirketDb() + QStringLiteral(".gitti"), env.sirketDb()));
    }

    // The banner connection: the login's pieces, application name "banner".
    void bannerBaglantisi()
    {
        // Built by hand with no TestOrtami, since only the settings are compared and nothing is
        // opened.
        ConnectionSettings giris;
        giris.backend = ConnectionSettings::Backend::Odbc;
        giris.odbcDriver = QStringLiteral("FreeTDS");
        giris.host = QStringLiteral("10.0.0.5\\SQL2019");
        giris.port = 1433;
        giris.database = QStringLiteral("B2B_VELTRA");
        giris.user = QStringLiteral("b2b");
        // The password holds characters that are special in ODBC connection strings; comparing the
        // whole string against an edited copy checks that only applicationName differs, whatever
        // escaping odbcConnectionString applies.
        giris.password = QStringLiteral("p;w}x");
        giris.applicationName = QStringLiteral("B1001.t1.v1.0.0.0");

        const ConnectionSettings b = BannerBaglantisi(giris);
        QCOMPARE(b.applicationName, QStringLiteral("banner"));
        ConnectionSettings beklenen = giris;
        beklenen.applicationName = QStringLiteral("banner");
        QCOMPARE(b.odbcConnectionString(), beklenen.odbcConnectionString());
        // Host and port appear together in SERVER, separated by a comma.
        QVERIFY(b.odbcConnectionString().contains(QStringLiteral("SERVER=10.0.0.5\\SQL2019,1433")));
        QVERIFY(b.odbcConnectionString().contains(QStringLiteral("APP=banner")));
    }
};

// QTEST_MAIN supplies main() and runs every private slot of the class.
QTEST_MAIN(TstBaglantiKontrolu)
#include "tst_baglantikontrolu.moc"
