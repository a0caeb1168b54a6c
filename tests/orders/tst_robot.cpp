// The search robot's keyword editor: words stored folded, found however they are typed, never
// stored twice; the record buttons follow the record's state.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "orders/TfrmRobot.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using TestSorgu::calistir;

class TstRobot : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;

    QStringList kayitlar()
    {
        return TestSorgu::liste(QStringLiteral("select d_kelime || '=' || y_kelime from tb_robot order by d_kelime"));
    }

    static QString dugmeler(const TfrmRobot& f)
    {
        QString s;
        for (const QPushButton* b : {f.btnEkle, f.btnSIL, f.btnKAYDET, f.btnVAZGEC})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    // Types a correct word and leaves the field, as the user does.
    static void dogruYaz(TfrmRobot& f, const QString& kelime)
    {
        f.edtDogru->setText(kelime);
        f.edtDogruExit();
    }

    static void yanlisYaz(TfrmRobot& f, const QString& kelimeler)
    {
        f.edtYanlis->clear();
        // Key by key, Turkish letters included, as a keyboard sends them.
        for (const QChar c : kelimeler)
            QTest::sendKeyEvent(QTest::Click, f.edtYanlis, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<TestOrtami>();
    }

    void cleanupTestCase()
    {
        m_env.reset();
    }

    void init()
    {
        calistir(QStringLiteral("delete from tb_robot"));
        calistir(QStringLiteral("insert into tb_robot (d_kelime, y_kelime) values ('SAFT', 'SAFF,SHAFT'), ('BALATA', 'BALATE')"));
        m_env->responder().clear();
    }

    void katla_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("saklanan");
        QTest::newRow("her harf") << "İĞŞıÇÖÜ" << "IGSICOU";
        QTest::newRow("her geçiş") << "ŞİŞLİ ŞİŞE" << "SISLI SISE";
        QTest::newRow("küçük yazılmış") << "şaft, çeki demiri" << "SAFT, CEKI DEMIRI";
        QTest::newRow("i noktalı büyür") << "disk" << "DISK";
        QTest::newRow("diğerleri kalır") << " AMORTİSÖR-2 " << "AMORTISOR-2";
    }

    void katla()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, saklanan);
        QCOMPARE(TfrmRobot::Katla(yazilan), saklanan);
    }

    // A stored word is found however it is typed and its record is edited, not doubled.
    void kayitliKelimeDuzenlenir_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("aynen") << "SAFT";
        QTest::newRow("Türkçe harfle") << "ŞAFT";
        QTest::newRow("küçük harfle") << "şaft";
    }

    void kayitliKelimeDuzenlenir()
    {
        QFETCH(QString, yazilan);
        TfrmRobot f;
        QVERIFY(f.FormShow());
        QCOMPARE(f.durum(), TBaseForm::Durum::Ekle);
        QCOMPARE(dugmeler(f), QStringLiteral("0011"));
        dogruYaz(f, yazilan);
        QCOMPARE(f.edtYanlis->text(), QStringLiteral("SAFF,SHAFT"));
        QCOMPARE(f.durum(), TBaseForm::Durum::Gozat);
        QCOMPARE(dugmeler(f), QStringLiteral("1100"));
        yanlisYaz(f, QStringLiteral("saff,shaft,şaf"));
        QCOMPARE(f.durum(), TBaseForm::Durum::Duzenle);
        QVERIFY(f.kaydet());
        QCOMPARE(kayitlar(), (QStringList{QStringLiteral("BALATA=BALATE"), QStringLiteral("SAFT=SAFF,SHAFT,SAF")}));
        // The form waits for the next word: empty, no record, the list read again.
        QVERIFY(f.edtDogru->text().isEmpty());
        QVERIFY(!f.kayitVar());
        QCOMPARE(dugmeler(f), QStringLiteral("1100"));
        QCOMPARE(f.grdRobot->model()->rowCount(), 2);
        QVERIFY(m_env->responder().messages().isEmpty());
    }

    // A new word is stored folded; with no wrong words the save is refused without a message.
    void yeniKelime()
    {
        TfrmRobot f;
        QVERIFY(f.FormShow());
        dogruYaz(f, QStringLiteral("DİŞLİ"));
        QCOMPARE(f.durum(), TBaseForm::Durum::Ekle);
        QVERIFY(!f.kaydet());
        QCOMPARE(kayitlar().size(), 2);
        yanlisYaz(f, QStringLiteral("DISLI,DİŞLI"));
        QVERIFY(f.kaydet());
        QVERIFY(kayitlar().contains(QStringLiteral("DISLI=DISLI,DISLI")));
        QVERIFY(m_env->responder().messages().isEmpty());
    }

    // A word stored meanwhile under another form is refused, not doubled.
    void ikinciKayitReddedilir()
    {
        TfrmRobot f;
        QVERIFY(f.FormShow());
        dogruYaz(f, QStringLiteral("KÖRÜK"));
        yanlisYaz(f, QStringLiteral("KORUK"));
        calistir(QStringLiteral("insert into tb_robot (d_kelime, y_kelime) values ('KORUK', 'KÖRK')"));
        QVERIFY(!f.kaydet());
        QCOMPARE(TestSorgu::deger(QStringLiteral("select count(*) from tb_robot where d_kelime='KORUK'")).toInt(), 1);
        QCOMPARE(m_env->responder().messageTexts().value(0).left(24), QStringLiteral("\"KORUK\" kelimesi zaten k"));
        // An existing record renamed to another stored word is refused too.
        f.vazgec();
        dogruYaz(f, QStringLiteral("BALATA"));
        f.edtDogru->setText(QStringLiteral("ŞAFT"));
        yanlisYaz(f, QStringLiteral("BALATE"));
        QVERIFY(!f.kaydet());
        QCOMPARE(kayitlar().first(), QStringLiteral("BALATA=BALATE"));
    }

    // "Kayıt Sil" asks first and does nothing without a record.
    void sil()
    {
        TfrmRobot f;
        QVERIFY(f.FormShow());
        dogruYaz(f, QStringLiteral("BALATA"));
        m_env->responder().answer(false);
        QVERIFY(!f.sil());
        QCOMPARE(kayitlar().size(), 2);
        m_env->responder().answer(true);
        QVERIFY(f.sil());
        QCOMPARE(m_env->responder().questions(), (QStringList{QStringLiteral("Kayıt Silinecek eminmisiniz"),
                                                              QStringLiteral("Kayıt Silinecek eminmisiniz")}));
        QCOMPARE(kayitlar(), QStringList{QStringLiteral("SAFT=SAFF,SHAFT")});
        QVERIFY(!f.kayitVar());
        QVERIFY(f.btnSIL->isEnabled());
        QVERIFY(!f.sil());
        QCOMPARE(m_env->responder().questions().size(), 2);
    }
};

QTEST_MAIN(TstRobot)
#include "tst_robot.moc"
