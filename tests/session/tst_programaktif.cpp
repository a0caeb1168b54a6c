// The program-passive check: the distributor closes the program for customers or for
// salespeople; sales support is never shut out and never asked about it.
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/DialogResponder.h"
#include "base/Query.h"
#include "session/ProgramAktif.h"

#include <QFile>
#include <QtTest>

namespace {

void bayraklar(int musteri, int plasiyer, const QVariant& mesaj)
{
    Query q;
    q.sql(QStringLiteral("update tb_ayarlar set PROGRAMMUSTERI_ISPASSIVE=:m, PROGRAMPLASIYER_ISPASSIVE=:p"))
        .bind(QStringLiteral("m"), musteri).bind(QStringLiteral("p"), plasiyer).exec();
    if (mesaj.isValid()) {
        Query u;
        u.sql(QStringLiteral("update tb_ayarlar set PROGRAMPASSIVE_MESSAGE=:t")).bind(QStringLiteral("t"), mesaj).exec();
    }
}

const QString kVarsayilanMesaj = QStringLiteral("Program geçici olarak kullanıma kapatılmıştır.");

} // namespace

class TstProgramAktif : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Database::reset(); }

    void turVeBayrak_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("musteriPasif");
        QTest::addColumn<int>("plasiyerPasif");
        QTest::addColumn<bool>("aktif");

        QTest::newRow("müşteri, kapalı değil") << 0 << 0 << 0 << true;
        QTest::newRow("müşteri, müşteriler kapalı") << 0 << 1 << 0 << false;
        QTest::newRow("müşteri, plasiyerler kapalı") << 0 << 0 << 1 << true;
        QTest::newRow("plasiyer, müşteriler kapalı") << 1 << 1 << 0 << true;
        QTest::newRow("plasiyer, plasiyerler kapalı") << 1 << 0 << 1 << false;
        QTest::newRow("satış destek, ikisi kapalı") << 2 << 1 << 1 << true;
        QTest::newRow("diğer personel, plasiyerler kapalı") << 3 << 0 << 1 << false;
        QTest::newRow("diğer personel, müşteriler kapalı") << 4 << 1 << 0 << true;
    }

    // Shut out exactly when the flag of the user's kind is on, with the settings' message.
    void turVeBayrak()
    {
        QFETCH(int, tur);
        QFETCH(int, musteriPasif);
        QFETCH(int, plasiyerPasif);
        QFETCH(bool, aktif);

        TestOrtami env;
        bayraklar(musteriPasif, plasiyerPasif, QStringLiteral("Sistem bakımdadır, 14:00'te açılacaktır."));

        QCOMPARE(ProgramAktifMi(tur), aktif);
        if (aktif) {
            QVERIFY(env.responder().messages().isEmpty());
        } else {
            QCOMPARE(env.responder().messages().size(), 1);
            QCOMPARE(env.responder().messages().first().text, QStringLiteral("Sistem bakımdadır, 14:00'te açılacaktır."));
            QCOMPARE(env.responder().messages().first().kind, 1);
        }
        QVERIFY(env.responder().questions().isEmpty());
    }

    // The installation's own message, and a fallback where the settings carry none.
    void mesajMetni_data()
    {
        QTest::addColumn<QVariant>("mesaj");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("kurulumdaki") << QVariant() << kVarsayilanMesaj;
        QTest::newRow("boş") << QVariant(QString()) << kVarsayilanMesaj;
        QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::QString)) << kVarsayilanMesaj;
    }

    void mesajMetni()
    {
        QFETCH(QVariant, mesaj);
        QFETCH(QString, gosterilen);
        TestOrtami env;
        bayraklar(1, 0, mesaj);
        QVERIFY(!ProgramAktifMi(0));
        QCOMPARE(env.responder().messageTexts(), QStringList{gosterilen});
    }

    // No settings row: nobody is shut out.
    void ayarSatiriYok()
    {
        TestOrtami env;
        Query q;
        q.sql(QStringLiteral("delete from tb_ayarlar")).exec();
        QVERIFY(ProgramAktifMi(0));
        QVERIFY(ProgramAktifMi(1));
        QVERIFY(env.responder().messages().isEmpty());
    }

    // Sales support reads nothing: with the server gone it still goes on, while a customer's
    // check reports the lost server as an error rather than letting the user in.
    void satisDestekSorgulanmaz()
    {
        TestOrtami env;
        Database::close(Database::Sirket);
        QVERIFY(QFile::rename(env.sirketDb(), env.sirketDb() + QStringLiteral(".yok")));

        QVERIFY(ProgramAktifMi(2));
        QVERIFY(!Database::isOpen(Database::Sirket));
        QVERIFY_THROWS_EXCEPTION(DbError, ProgramAktifMi(0));
        QVERIFY(env.responder().messages().isEmpty());

        QVERIFY(QFile::rename(env.sirketDb() + QStringLiteral(".yok"), env.sirketDb()));
    }
};

QTEST_MAIN(TstProgramAktif)
#include "tst_programaktif.moc"
