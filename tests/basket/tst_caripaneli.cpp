// The staff customer panel on the stand-in: what each filter mode lists (with the restriction
// lines of the login and a search text that is only ever a parameter), how the modes replace
// each other, the overdue figure of each card, who sees the panel, and choosing a card.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/Clock.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/CariPaneli.h"
#include "support/grid/GridModel.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

namespace {

using TestSorgu::calistir;
using TestSorgu::liste;

const QString PlasiyerKisit = QStringLiteral(" AND PLASIYER_KODU='01'");

QStringList kodlar(const CariPaneli& p)
{
    QStringList out;
    for (int r = 0; r < p.model()->rowCount(); ++r)
        out << p.model()->value(r, QStringLiteral("CARI_KOD")).toString();
    return out;
}

// A customer signs in on terminal 1 as the login does; returns the session id.
int oturumAc(const QString& kod, const QString& sifre)
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,:WANIP,:LANIP"));
    q.bind(QStringLiteral("GIRISKODU"), kod).bind(QStringLiteral("PASS"), Md5Hex1254(sifre))
        .bind(QStringLiteral("TERMINALNO"), 1).bind(QStringLiteral("ISPLASIYER"), false).bind(QStringLiteral("ISKONTROL"), false)
        .bind(QStringLiteral("HDDID"), QString()).bind(QStringLiteral("CPUID"), QString()).bind(QStringLiteral("PRODUCTID"), QString())
        .bind(QStringLiteral("WANIP"), QString()).bind(QStringLiteral("LANIP"), QStringLiteral("127.0.0.1"));
    q.open();
    if (q.eof() || q.integer(QStringLiteral("SONUC")) != 0)
        return 0;
    return q.integer(QStringLiteral("BAGLANTIID"));
}

} // namespace

class TstCariPaneli : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    std::unique_ptr<CariPaneli> m_panel;

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<TestOrtami>();
        // B1002 (salesperson 01) and B1005 (salesperson 02) have a basket.
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values ('B1002','X1',1), ('B1005','X2',2)"));
        // B1002 and B1005 are signed in; B1001 signed in and out again.
        QVERIFY(oturumAc(QStringLiteral("B1002"), QStringLiteral("xjq")) > 0);
        QVERIFY(oturumAc(QStringLiteral("B1005"), QStringLiteral("bayi1005")) > 0);
        const int b1001 = oturumAc(QStringLiteral("B1001"), QStringLiteral("bayi1001"));
        QVERIFY(b1001 > 0);
        calistir(QStringLiteral("exec ap_Logout :ID"), {{QStringLiteral("ID"), b1001}});
    }

    void cleanupTestCase()
    {
        m_env.reset();
    }

    void init()
    {
        m_env->responder().clear();
        m_profil = std::make_unique<TProperties>(m_kurulum);
        m_profil->SepetRehber_HizliCari = true;
        m_profil->Vade_GecmisGun = 30;
        m_kullanici = std::make_unique<TProgramUser>();
        m_kullanici->KullaniciTipi = 1;
        m_kullanici->Plasiyermi = QStringLiteral("E");
        m_kullanici->KullaniciKodu = QStringLiteral("P001");
        m_kullanici->PlasiyerKodu = QStringLiteral("P001");
        m_kullanici->CariPlasiyerKodu = QStringLiteral("01");
        m_kullanici->PlasiyerCariKisit = {PlasiyerKisit};
        m_panel = std::make_unique<CariPaneli>(*m_profil, *m_kullanici);
    }

    void cleanup()
    {
        m_panel.reset();
        m_kullanici.reset();
        m_profil.reset();
    }

    // Each mode lists exactly its customers among this salesperson's; the search text, with an
    // apostrophe or Turkish letters, reaches the statement only as a parameter.
    void modlar_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");   // statement giving the expected codes
        QTest::addColumn<QString>("ozelSatir");  // the mode's (first) line in the statement, as SQL Server gets it
        const QString kendi = QStringLiteral("select cari_kod from tb_carisabit where plasiyer_kodu='01' ");
        QTest::newRow("Tümü") << "btnTumCari" << "" << kendi + "order by cari_kod" << "";
        QTest::newRow("Sepet") << "btnSepetCari" << "" << kendi + "and cari_kod in ('B1002') order by cari_kod"
                               << "AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)";
        QTest::newRow("Online") << "btnOnlineCari" << "" << kendi + "and cari_kod in ('B1002') order by cari_kod"
                                << "master.sys.dm_exec_connections";
        QTest::newRow("Ara O'NEIL") << "btnAraCari" << "O'NEIL" << kendi + "and cari_kod = 'B1004'" << "LIKE";
        QTest::newRow("Ara küçük Türkçe") << "btnAraCari" << QStringLiteral("yıldız") << kendi + "and cari_isim like '%YILDIZ%' order by cari_kod"
                                          << "LIKE";
        QTest::newRow("Ara kod") << "btnAraCari" << "1002" << kendi + "and cari_kod = 'B1002'" << "LIKE";
    }
    void modlar()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QFETCH(QString, ozelSatir);

        m_panel->edtSepetCari->setText(metin);
        m_panel->findChild<QPushButton*>(dugme)->click();

        const QStringList b = liste(beklenen);
        QVERIFY(!b.isEmpty());
        QCOMPARE(kodlar(*m_panel), b);
        QVERIFY(!kodlar(*m_panel).contains(QStringLiteral("B1005")));   // another salesperson's

        const QStringList satirlar = m_panel->sonSql().split(QLatin1Char('\n'));
        QVERIFY(satirlar.first().startsWith(QStringLiteral("SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(")));
        QCOMPARE(satirlar.last(), QStringLiteral("ORDER BY CARI_KOD"));
        QCOMPARE(satirlar.at(satirlar.size() - 2), PlasiyerKisit);
        QVERIFY(!m_panel->sonSql().contains(QLatin1String("standin_oturum")) && !m_panel->sonSql().contains(QLatin1String("||")));
        // The online mode's own lines: four on SQL Server (the stand-in runs a variant of them).
        const int modSatiri = ozelSatir.isEmpty() ? 0 : ozelSatir.startsWith(QLatin1String("master")) ? 4 : 1;
        QCOMPARE(satirlar.size(), 3 + modSatiri);
        if (!ozelSatir.isEmpty())
            QVERIFY2(satirlar.at(1).contains(ozelSatir), qPrintable(satirlar.at(1)));
        QCOMPARE(m_panel->sonParametreler().value(QStringLiteral("VADE")).toInt(), 30);
        if (!metin.isEmpty()) {
            QVERIFY(!m_panel->sonSql().contains(metin));
            QCOMPARE(m_panel->sonParametreler().value(QStringLiteral("ARA")).toString(),
                     QStringLiteral("%") + NetsisMetni(metin) + QStringLiteral("%"));
        }
    }

    // "Ara" with nothing typed changes nothing; a search after "Sepet" replaces it rather than
    // narrowing it; "Tümü" clears every mode.
    void modlarBirlesmez()
    {
        m_panel->btnSepetCari->click();
        const QString sepetSql = m_panel->sonSql();
        const QStringList sepetListesi = kodlar(*m_panel);
        QCOMPARE(sepetListesi, QStringList{QStringLiteral("B1002")});

        for (const QString& bos : {QString(), QStringLiteral("   ")}) {
            m_panel->edtSepetCari->setText(bos);
            m_panel->btnAraCari->click();
            QCOMPARE(m_panel->mod(), CariPaneli::Mod::Sepet);
            // The pressed look stays with the mode in use.
            QVERIFY(m_panel->btnSepetCari->isChecked() && !m_panel->btnAraCari->isChecked());
            QCOMPARE(m_panel->sonSql(), sepetSql);
            QCOMPARE(kodlar(*m_panel), sepetListesi);
        }

        // B1004 has no basket: listed all the same. Enter in the box is "Ara".
        m_panel->edtSepetCari->setText(QStringLiteral("o'neil"));
        QTest::keyClick(m_panel->edtSepetCari, Qt::Key_Return);
        QCOMPARE(m_panel->mod(), CariPaneli::Mod::Ara);
        QCOMPARE(kodlar(*m_panel), QStringList{QStringLiteral("B1004")});
        QVERIFY(!m_panel->sonSql().contains(QStringLiteral("TB_SEPET")));
        QCOMPARE(m_panel->btnSepetCari->property("Tag").toInt(), 0);
        QCOMPARE(m_panel->btnAraCari->property("Tag").toInt(), 1);
        QVERIFY(m_panel->btnAraCari->isChecked() && !m_panel->btnSepetCari->isChecked());

        // The mode survives a reload (the basket page shown again) with the text it was given.
        m_panel->edtSepetCari->clear();
        m_panel->CariPaneliYukle();
        QCOMPARE(kodlar(*m_panel), QStringList{QStringLiteral("B1004")});

        m_panel->btnTumCari->click();
        QCOMPARE(m_panel->mod(), CariPaneli::Mod::Tumu);
        for (QPushButton* b : {m_panel->btnSepetCari, m_panel->btnOnlineCari, m_panel->btnAraCari})
            QVERIFY(b->property("Tag").toInt() == 0 && !b->isChecked());
        QVERIFY(m_panel->btnTumCari->isChecked());
        QCOMPARE(kodlar(*m_panel), liste(QStringLiteral("select cari_kod from tb_carisabit where plasiyer_kodu='01' order by cari_kod")));
    }

    // Two restriction lines both reach the statement, once each and in order, and both apply.
    void ikiKisitSatiri()
    {
        const QString kosul = QStringLiteral(" AND KOSUL_KODU='K20'");
        m_kullanici->PlasiyerCariKisit = {PlasiyerKisit, kosul, PlasiyerKisit};
        m_panel->btnTumCari->click();
        const QStringList satirlar = m_panel->sonSql().split(QLatin1Char('\n'));
        QCOMPARE(satirlar.mid(1), (QStringList{PlasiyerKisit, kosul, QStringLiteral("ORDER BY CARI_KOD")}));
        const QStringList b = liste(QStringLiteral("select cari_kod from tb_carisabit where plasiyer_kodu='01' and kosul_kodu='K20' order by cari_kod"));
        QVERIFY(b.size() >= 2);
        QCOMPARE(kodlar(*m_panel), b);
    }

    // The overdue figure: open items due more than VADE and at most 720 days ago, never more than
    // a positive balance, nothing for a balance of zero or less.
    void gecikme_data()
    {
        QTest::addColumn<int>("vade");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<double>("beklenen");
        // Fixture: B1001 2450.75 due 65 days ago and 1890.00 due in 10 days; B1003 640.00 due 20 days ago.
        QTest::newRow("B1001 30 gün") << 30 << "B1001" << 2450.75;
        QTest::newRow("B1001 70 gün") << 70 << "B1001" << 0.0;
        QTest::newRow("B1003 30 gün") << 30 << "B1003" << 0.0;
        QTest::newRow("B1003 10 gün") << 10 << "B1003" << 640.0;
        QTest::newRow("B1002 bakiyeyle sınırlı") << 30 << "B1002" << 700.0;
        QTest::newRow("B1002 720 günden eski sayılmaz") << 500 << "B1002" << 0.0;
    }
    void gecikme()
    {
        QFETCH(int, vade);
        QFETCH(QString, cari);
        QFETCH(double, beklenen);
        // B1002: 1000 due 40 days ago, 400 due 800 days ago (beyond 720), a credit of -700:
        // balance 700, overdue 1000 capped at 700.
        const QDate bugun = Clock::today();
        const TestSorgu::GeriAl acikKalemler(QStringLiteral("tb_cari_acikkalem"), QStringLiteral("cari_kod = 'B1002'"));
        calistir(QStringLiteral("delete from tb_cari_acikkalem where cari_kod='B1002'"));
        calistir(QStringLiteral("insert into tb_cari_acikkalem values ('B1002','T1',:t,:v1,1000,1000), ('B1002','T2',:t,:v2,400,400),"
                                " ('B1002','T3',:t,:v3,-700,-700)"),
                 {{QStringLiteral("t"), bugun.addDays(-900).toString(Qt::ISODate)},
                  {QStringLiteral("v1"), bugun.addDays(-40).toString(Qt::ISODate)},
                  {QStringLiteral("v2"), bugun.addDays(-800).toString(Qt::ISODate)},
                  {QStringLiteral("v3"), bugun.addDays(5).toString(Qt::ISODate)}});

        m_profil->Vade_GecmisGun = vade;
        m_panel->btnTumCari->click();
        const int satir = kodlar(*m_panel).indexOf(cari);
        QVERIFY(satir >= 0);
        QCOMPARE(m_panel->model()->value(satir, QStringLiteral("GECIKME")).toDouble(), beklenen);
    }

    void gecikmeBakiyesiz()
    {
        // No debt at all: nothing is overdue, whatever the open items say.
        Query q;
        q.sql(QStringLiteral("SELECT dbo.af_YaslandirmaToplami(:c, :b, 30, 720) AS G")).bind(QStringLiteral("c"), QStringLiteral("B1001"));
        for (double bakiye : {0.0, -100.0}) {
            q.bind(QStringLiteral("b"), bakiye);
            q.open();
            QCOMPARE(q.number(QStringLiteral("G")), 0.0);
        }
    }

    // Only staff see the panel, and only when the company setting asks for it; for anybody else
    // it lists nothing.
    void gorunurluk_data()
    {
        QTest::addColumn<bool>("personel");
        QTest::addColumn<bool>("ayar");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("plasiyer, ayar açık") << true << true << true;
        QTest::newRow("plasiyer, ayar kapalı") << true << false << false;
        QTest::newRow("müşteri, ayar açık") << false << true << false;
    }
    void gorunurluk()
    {
        QFETCH(bool, personel);
        QFETCH(bool, ayar);
        QFETCH(bool, gorunur);
        m_kullanici->Plasiyermi = personel ? QStringLiteral("E") : QStringLiteral("H");
        m_profil->SepetRehber_HizliCari = ayar;
        QCOMPARE(CariPaneli::gorunmeli(*m_profil, *m_kullanici), gorunur);
        m_panel->btnTumCari->click();
        QCOMPARE(m_panel->model()->rowCount() > 0, gorunur);
    }

    // A double-click or Enter on a card names that customer.
    void kartSecimi()
    {
        m_panel->resize(260, 500);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        m_panel->btnTumCari->click();
        QSignalSpy spy(m_panel.get(), &CariPaneli::cariSecildi);
        const QStringList k = kodlar(*m_panel);
        QVERIFY(k.size() >= 2);

        const QModelIndex ikinci = m_panel->model()->index(1, 0);
        const QPoint yer = m_panel->cvPersons->visualRect(ikinci).center();
        QTest::mouseClick(m_panel->cvPersons->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(m_panel->cvPersons->viewport(), Qt::LeftButton, {}, yer);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toString(), k.at(1));

        m_panel->cvPersons->setCurrentIndex(m_panel->model()->index(0, 0));
        QTest::keyClick(m_panel->cvPersons, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toString(), k.at(0));
    }

    // The open-basket lookups: a salesperson's baskets are found by the code that wrote the rows
    // (the restriction of Ctrl+M), by-customer baskets by the customer's salesperson (the login's
    // restriction line), and both show an amount although basket rows carry no price.
    void acikSepetGorunumleri()
    {
        Query u;
        u.sql(QStringLiteral("select stok_kodu, liste_fiyati from tb_stoksabit where liste_fiyati > 0 order by stok_kodu limit 1")).open();
        const QString stok = u.text(QStringLiteral("stok_kodu"));
        const double liste = u.number(QStringLiteral("liste_fiyati"));
        const TestSorgu::GeriAl sepet(QStringLiteral("tb_sepet"), QStringLiteral("cari_kodu = 'B1003'"));
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, OZELFIYAT) values"
                                " ('B1003', :s, 2, 'E', 'P001', 0), ('B1003', 'X9', 3, 'E', 'P001', 10)"),
                 {{QStringLiteral("s"), stok}});
        const double tutar = std::round((2 * liste + 30) * 100.0) / 100.0;

        Query pls;
        pls.sql(QStringLiteral("select cari_kodu, KALEMADET, TUTAR from vw_pls_aciksepet where 1=1 and plasiyer_kodu=:k"))
            .bind(QStringLiteral("k"), QStringLiteral("P001")).open();
        QVERIFY(!pls.eof());
        QCOMPARE(pls.text(QStringLiteral("cari_kodu")), QStringLiteral("B1003"));
        QCOMPARE(pls.integer(QStringLiteral("KALEMADET")), 2);
        QCOMPARE(pls.number(QStringLiteral("TUTAR")), tutar);

        Query mus;
        mus.sql(QStringLiteral("select TUTAR from vw_musteri_aciksepet where 1=1") + PlasiyerKisit + QStringLiteral(" and cari_kodu='B1003'")).open();
        QVERIFY(!mus.eof());
        QCOMPARE(mus.number(QStringLiteral("TUTAR")), tutar);
    }
};

QTEST_MAIN(TstCariPaneli)
#include "tst_caripaneli.moc"
