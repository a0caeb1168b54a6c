// The order page against the stand-in: which orders each sheet lists and the lines under the
// order in focus, an earlier order back into the basket, the open ERP balances and putting one
// into the basket together with its cancellation record, also when the basket refuses the line.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "orders/SiparisBakiyeListesi.h"
#include "orders/SiparisListesi.h"
#include "orders/SiparisSayfasi.h"
#include "standin/Standin.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using TestSorgu::calistir;
using TestSorgu::deger;
using TestSorgu::liste;

namespace {

// Returns a column's values as strings in grid row order; an empty grid gives an empty list.
QStringList sutun(GridModel* m, const QString& alan)
{
    QStringList s;
    for (int r = 0; r < m->rowCount(); ++r)
        s << m->value(r, alan).toString();
    return s;
}

} // namespace

// Orders 1–5 and the balance lines are inserted once in initTestCase and shared by all tests; the
// profile, user and page are built fresh for each test in init.
class TstSiparisler : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    std::unique_ptr<SiparisSayfasi> m_sayfa;
    QStringList m_stok;   // three products, by name order: m_stok[0] has the first name
    // All dialog questions and messages of the page are answered and recorded here.
    DialogResponder& responder() { return m_ortam->responder(); }

    // Inserts an order header and its lines. entegre_no is "VLS<no>" only for status "E" and null
    // otherwise. Every line has quantity 2, net price 10 and rate 20, which is why sayfalar
    // expects 20 and 24 on the first line.
    void siparis(int no, const QString& cari, const QString& durum, const QStringList& stoklar)
    {
        calistir(QStringLiteral("insert into tb_siparis (siparis_no,cari_kodu,tarih,onaylanmis,siparis_not,genel_toplam,entegre_no,"
                                "aktaran,kayit_carikodu) values (:n,:c,'2026-11-02 10:00:00.000',:d,:not,100,:e,'D001',:c)"),
                 {{QStringLiteral("n"), no}, {QStringLiteral("c"), cari}, {QStringLiteral("d"), durum},
                  {QStringLiteral("not"), QStringLiteral("Not %1").arg(no)},
                  {QStringLiteral("e"), durum == QLatin1String("E") ? QVariant(QStringLiteral("VLS%1").arg(no)) : QVariant()}});
        // ++sira numbers the lines from 1 in the order given.
        int sira = 0;
        for (const QString& s : stoklar)
            calistir(QStringLiteral("insert into tb_siparisdetay (siparis_no,sira,cari_kodu,stok_kodu,miktar,netfiyat,kdv_orani)"
                                    " values (:n,:s,:c,:k,2,10,20)"),
                     {{QStringLiteral("n"), no}, {QStringLiteral("s"), ++sira}, {QStringLiteral("c"), cari}, {QStringLiteral("k"), s}});
    }
    // Inserts an FTIRSIP '6' line for B1001 at net price 12.5; miktar goes to STHAR_GCMIK and
    // teslim to FIRMA_DOVTUT. bakiyeler reads 5 and 2.5 back as 2.5 remaining and 31.25 net (2.5 ×
    // 12.5).
    void bakiyeSatiri(const QString& fis, int kont, const QString& stok, const QString& tarih, double miktar, double teslim)
    {
        calistir(QStringLiteral("insert into TBLSIPATRA (STOK_KODU,FISNO,STHAR_FTIRSIP,STHAR_GCKOD,STHAR_TARIH,STHAR_ACIKLAMA,"
                                "STHAR_CARIKOD,STRA_SIPKONT,STHAR_GCMIK,STHAR_NF,FIRMA_DOVTUT) values (:s,:f,'6','C',:t,'B1001',"
                                "'B1001',:k,:m,12.5,:d)"),
                 {{QStringLiteral("s"), stok}, {QStringLiteral("f"), fis}, {QStringLiteral("t"), tarih}, {QStringLiteral("k"), kont},
                  {QStringLiteral("m"), miktar}, {QStringLiteral("d"), teslim}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Turkish locale makes quantities read "2,5", as bakiyeSepete's expected messages do.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_ortam = std::make_unique<TestOrtami>();
        QVERIFY(m_kurulum.oku());
        // Sorting by name makes m_stok's order match the product-name order the detail grid uses.
        m_stok = liste(QStringLiteral("select stok_kodu from tb_stoksabit where stok_adi <> '' order by stok_adi limit 3"));
        QCOMPARE(m_stok.size(), 3);
        // Order 1's lines are inserted against name order, so the grid's sort by name is visible.
        siparis(1, QStringLiteral("B1001"), QStringLiteral("H"), {m_stok[2], m_stok[0]});
        siparis(2, QStringLiteral("B1001"), QStringLiteral("X"), {m_stok[1]});
        siparis(3, QStringLiteral("B1001"), QStringLiteral("E"), {m_stok[0], m_stok[1], m_stok[2]});
        siparis(4, QStringLiteral("B1001"), QStringLiteral("S"), {m_stok[0]});
        siparis(5, QStringLiteral("B1002"), QStringLiteral("H"), {m_stok[0]});
        // The first three balance lines use the current year so they fall in the page's default
        // range; the fourth, earlier line appears only after bakiyeler moves the start date back.
        const QString yil = QString::number(QDate::currentDate().year());
        bakiyeSatiri(QStringLiteral("SIP000000000001"), 1, m_stok[0], yil + QStringLiteral("-03-01 00:00:00.000"), 5, 2.5);
        // Ordered 4 and delivered 4 leaves nothing open, so this line is never listed.
        bakiyeSatiri(QStringLiteral("SIP000000000001"), 2, m_stok[1], yil + QStringLiteral("-03-01 00:00:00.000"), 4, 4);
        bakiyeSatiri(QStringLiteral("SIP000000000002"), 1, m_stok[2], yil + QStringLiteral("-06-10 00:00:00.000"), 3, 0);
        bakiyeSatiri(QStringLiteral("SIP000000000003"), 1, m_stok[1], QStringLiteral("2019-06-10 00:00:00.000"), 3, 0);
    }
    void cleanupTestCase() { m_ortam.reset(); }

    void init()
    {
        // Only the basket and cancellation records are emptied; orders and balance lines stay for
        // every test.
        calistir(QStringLiteral("delete from tb_sepet"));
        calistir(QStringLiteral("delete from tb_siparisbakiyeislem"));
        responder().clear();
        // Clears the recorded procedure calls so tekrarSepete sees only its own.
        Standin::cagriKaydiniTemizle();
        Oturum::GirisBasarili = true;
        m_profil = std::make_unique<TProperties>(m_kurulum);
        m_kullanici = std::make_unique<TProgramUser>();
        m_kullanici->Plasiyermi = QStringLiteral("H");
        m_kullanici->KullaniciKodu = QStringLiteral("B1001");
        m_kullanici->CariKodu = QStringLiteral("B1001");
        // Terminal 3 is what the procedure call text and the new records are expected to carry.
        m_kullanici->TerninalNo = 3;
        m_sayfa = std::make_unique<SiparisSayfasi>();
        m_sayfa->baglan(*m_profil, *m_kullanici);
        // baglan must come before girisSonrasiKur, which uses the bound profile and user.
        m_sayfa->girisSonrasiKur();
    }
    void cleanup()
    {
        // The page goes before the user and profile it was bound to.
        m_sayfa.reset();
        m_kullanici.reset();
        m_profil.reset();
        Oturum::GirisBasarili = false;
        // Any problem the responder recorded fails the test that just ran.
        QVERIFY2(responder().problems().isEmpty(), qPrintable(responder().problems()));
    }

    // For B1001 the waiting sheet lists 2 then 1 but not order 4; the approved sheet lists only 3;
    // B1002 sees only 5; B1005 has no orders, so its detail grid must stay empty.
    void sayfalar_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QStringList>("siparisler");
        QTest::newRow("bekleyen") << "tab_bekleyensiparistakibi" << "B1001" << QStringList{"2", "1"};
        QTest::newRow("onaylanan") << "tab_onaylanmissiparistakibi" << "B1001" << QStringList{"3"};
        QTest::newRow("başka müşteri") << "tab_bekleyensiparistakibi" << "B1002" << QStringList{"5"};
        QTest::newRow("siparişsiz") << "tab_onaylanmissiparistakibi" << "B1005" << QStringList{};
    }
    void sayfalar()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, cari);
        QFETCH(QStringList, siparisler);
        m_kullanici->CariKodu = cari;
        m_sayfa->show();
        m_sayfa->altSayfaSec(sayfa);
        // The objectName check confirms the current widget is the requested sheet.
        auto* l = static_cast<SiparisListesi*>(m_sayfa->altSayfalar()->currentWidget());
        QCOMPARE(l->objectName(), sayfa);
        QCOMPARE(sutun(l->grdSiparis->model(), QStringLiteral("siparis_no")), siparisler);
        if (siparisler.isEmpty()) {
            QCOMPARE(l->grdSiparisDetay->model()->rowCount(), 0);
            return;
        }
        // The lines of the order in focus, by product name; and its note.
        l->grdSiparis->view()->setCurrentIndex(l->grdSiparis->model()->index(siparisler.size() - 1, 0));
        const QString no = siparisler.last();
        const QStringList beklenen = liste(QStringLiteral("select d.stok_kodu from tb_siparisdetay d join tb_stoksabit s on s.stok_kodu=d.stok_kodu"
                                                          " where d.siparis_no=:n order by s.stok_adi"), {{QStringLiteral("n"), no}});
        QCOMPARE(sutun(l->grdSiparisDetay->model(), QStringLiteral("stok_kodu")), beklenen);
        QCOMPARE(l->memMesaj->toPlainText(), QStringLiteral("Not ") + no);
        // The first line's 2 × 10 gives 20 net, and 20 more percent gives 24.
        QCOMPARE(l->grdSiparisDetay->model()->value(0, QStringLiteral("nettutar")).toDouble(), 20.0);
        QCOMPARE(l->grdSiparisDetay->model()->value(0, QStringLiteral("kdvnettutar")).toDouble(), 24.0);
    }

    void tekrarSepete_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("sepetTerminali");
        QTest::newRow("evet") << true << 3;
        QTest::newRow("başka terminalin satırı") << true << 7;
        QTest::newRow("hayır") << false << 3;
    }
    // With a yes the procedure is called once; with a no nothing is called and the basket keeps
    // its one row.
    void tekrarSepete()
    {
        QFETCH(bool, evet);
        QFETCH(int, sepetTerminali);
        // One of the order's products is already in the basket, put there from this or another
        // terminal: its quantity grows either way.
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,kayit_id)"
                                " values ('B1001',:s,1,'H','',:t,'B1001')"),
                 {{QStringLiteral("s"), m_stok[0]}, {QStringLiteral("t"), sepetTerminali}});
        m_sayfa->show();
        m_sayfa->altSayfaSec(QStringLiteral("tab_bekleyensiparistakibi"));
        SiparisListesi* l = m_sayfa->bekleyen;
        // The waiting sheet lists order 2 first, so row 1 is order 1.
        l->grdSiparis->view()->setCurrentIndex(l->grdSiparis->model()->index(1, 0));   // order 1
        responder().answer(evet);
        l->mmOncekiSiparis->trigger();
        QCOMPARE(responder().questions(), QStringList{QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?")});
        const auto cagri = Standin::cagrilar(QStringLiteral("ap_SiparisToSepet"));
        if (!evet) {
            QVERIFY(cagri.isEmpty());
            QCOMPARE(deger(QStringLiteral("select count(*) from tb_sepet")).toInt(), 1);
            return;
        }
        QCOMPARE(cagri.size(), 1);
        // The call carries this user's terminal 3 even when the existing basket row came from
        // terminal 7.
        QCOMPARE(cagri.first().metin, QStringLiteral("SIPNO=1, PLASIYERMI='H', PLASIYERKODU='', TERMINALNO=3, KAYITID='B1001'"));
        QCOMPARE(responder().messageTexts(), QStringList{QStringLiteral("Siparişin tüm kalemleri sepete eklendi")});
        // The existing 1 plus the order line's 2 gives 3; m_stok[2] gets a new row of 2, making
        // two rows, one per product of order 1.
        QCOMPARE(deger(QStringLiteral("select miktar from tb_sepet where stok_kodu=:s"), {{QStringLiteral("s"), m_stok[0]}}).toDouble(), 3.0);
        QCOMPARE(deger(QStringLiteral("select miktar from tb_sepet where stok_kodu=:s"), {{QStringLiteral("s"), m_stok[2]}}).toDouble(), 2.0);
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_sepet")).toInt(), 2);
    }

    // The first row's remaining 2.5 and net 31.25 follow from bakiyeSatiri's 5 ordered, 2.5
    // delivered and 12.5 price.
    void bakiyeler()
    {
        m_sayfa->show();
        m_sayfa->altSayfaSec(QStringLiteral("tab_SiparisBakiye"));
        GridModel* m = m_sayfa->bakiye->grdSiparisBakiye->model();
        // Delivered lines and lines before the first date are not open balances here.
        QCOMPARE(sutun(m, QStringLiteral("stok_kodu")), (QStringList{m_stok[0], m_stok[2]}));
        QCOMPARE(m->value(0, QStringLiteral("KALANMIK")).toDouble(), 2.5);
        QCOMPARE(m->value(0, QStringLiteral("TESLIMMIK")).toDouble(), 2.5);
        QCOMPARE(m->value(0, QStringLiteral("NETTUTAR")).toDouble(), 31.25);
        QCOMPARE(m->value(1, QStringLiteral("FISNO")).toString(), QStringLiteral("SIP000000000002"));
        // Moving the start date back and reloading brings in the earlier line: 3 rows.
        m_sayfa->bakiye->dtSipBas->setDate(QDate(2019, 1, 1));
        m_sayfa->bakiye->btnSiparisGetir->click();
        QCOMPARE(m->rowCount(), 3);
    }

    // durum sets up the case; islem and sepet are the expected row counts afterwards, and each
    // message is a prefix in which %1 stands for the stock code.
    void bakiyeSepete_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("islem");
        QTest::addColumn<int>("sepet");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("eklendi") << "" << 1 << 1 << QStringList{QStringLiteral("Sipariş Bakiyesi %1 Kodlu stok 2,5 adet olarak eklendi")};
        QTest::newRow("sepette var") << "sepette" << 0 << 1 << QStringList{QStringLiteral("Bu ürün daha önce sepete eklenmiş..")};
        QTest::newRow("vazgeçti") << "vazgec" << 0 << 0 << QStringList{};
        QTest::newRow("sepet reddetti") << "hata" << 0 << 0 << QStringList{QStringLiteral("Hata : ")};
        // An open cancellation record already exists, and the count stays 1 after the add.
        QTest::newRow("açık iptal var") << "islem" << 1 << 1 << QStringList{QStringLiteral("Sipariş Bakiyesi %1 Kodlu stok 2,5 adet olarak eklendi")};
    }
    void bakiyeSepete()
    {
        QFETCH(QString, durum);
        QFETCH(int, islem);
        QFETCH(int, sepet);
        QFETCH(QStringList, mesajlar);
        const QString stok = m_stok[0];
        // The basket row is on terminal 1, not this user's 3, yet the product counts as already in
        // the basket.
        if (durum == QLatin1String("sepette"))
            calistir(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no)"
                                    " values ('B1001',:s,1,'H','',1)"), {{QStringLiteral("s"), stok}});
        // The temporary trigger aborts every basket insert; islem 0 shows the cancellation record
        // is not kept either.
        if (durum == QLatin1String("hata"))
            calistir(QStringLiteral("create temp trigger sepet_dolu before insert on tb_sepet begin select raise(abort, 'sepet dolu'); end"));
        if (durum == QLatin1String("islem"))
            calistir(QStringLiteral("insert into tb_siparisbakiyeislem (cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum)"
                                    " values ('B1001','2026-01-01',:s,'SIP000000000001',2.5,'IPTAL','A')"), {{QStringLiteral("s"), stok}});
        // An answer is primed only where a question is expected; for "sepette" the message comes
        // without one.
        if (durum != QLatin1String("sepette"))
            responder().answer(durum != QLatin1String("vazgec"));
        m_sayfa->show();
        m_sayfa->altSayfaSec(QStringLiteral("tab_SiparisBakiye"));
        // The action works on the first balance line: m_stok[0] from SIP000000000001 with 2.5
        // remaining.
        m_sayfa->bakiye->mmSepeteEkle->trigger();
        // The trigger is dropped right away so later checks and tests can insert into the basket.
        if (durum == QLatin1String("hata"))
            calistir(QStringLiteral("drop trigger temp.sepet_dolu"));

        QCOMPARE(deger(QStringLiteral("select count(*) from tb_siparisbakiyeislem")).toInt(), islem);
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_sepet")).toInt(), sepet);
        const QStringList alinan = responder().messageTexts();
        QCOMPARE(alinan.size(), mesajlar.size());
        for (int i = 0; i < mesajlar.size(); ++i)
            QVERIFY2(alinan.at(i).startsWith(QString(mesajlar.at(i)).replace(QStringLiteral("%1"), stok)), qPrintable(alinan.at(i)));
        // After a plain add, the cancellation record is checked field by field, and so is the
        // basket row with 2.5 and terminal 3.
        if (durum.isEmpty()) {
            QCOMPARE(liste(QStringLiteral("select stok_kodu||'|'||siparis_no||'|'||kalan_miktar||'|'||islem||'|'||durum||'|'||ACIKLAMA||'|'"
                                          "||KAYITID||'|'||TERMINALNO from tb_siparisbakiyeislem")),
                     QStringList{stok + QStringLiteral("|SIP000000000001|2.5|IPTAL|A|Sepete eklendi.|B1001|3")});
            QCOMPARE(liste(QStringLiteral("select miktar||'|'||sp_not||'|'||kayit_id||'|'||plasiyermi||'|'||terminal_no from tb_sepet")),
                     QStringList{QStringLiteral("2.5|Sipariş Bakiyeden|B1001|H|3")});
        }
    }

    // B1005 has no balance lines, so triggering the add must ask and show nothing.
    void bosBakiyeListesindeHicbirSeyOlmaz()
    {
        m_kullanici->CariKodu = QStringLiteral("B1005");
        m_sayfa->show();
        m_sayfa->altSayfaSec(QStringLiteral("tab_SiparisBakiye"));
        QCOMPARE(m_sayfa->bakiye->grdSiparisBakiye->model()->rowCount(), 0);
        m_sayfa->bakiye->mmSepeteEkle->trigger();
        QVERIFY(responder().messages().isEmpty());
        QVERIFY(responder().questions().isEmpty());
    }

    void musteriDegisinceBosalir()
    {
        m_sayfa->show();
        m_sayfa->altSayfaSec(QStringLiteral("tab_bekleyensiparistakibi"));
        QVERIFY(m_sayfa->bekleyen->grdSiparis->model()->rowCount() > 0);
        // A customer change must empty both the order list and the line grid.
        m_sayfa->musteriDegisti();
        QCOMPARE(m_sayfa->bekleyen->grdSiparis->model()->rowCount(), 0);
        QCOMPARE(m_sayfa->bekleyen->grdSiparisDetay->model()->rowCount(), 0);
    }

    // girisSonrasiKur returns true only with SiparisBakiyeGorunsun on and a customer who has
    // balance lines: B1005 has none, and B1001 with the setting off gives false too.
    void giristeBakiyeAyari()
    {
        m_profil->SiparisBakiyeGorunsun = true;
        QVERIFY(m_sayfa->girisSonrasiKur());
        m_kullanici->CariKodu = QStringLiteral("B1005");
        QVERIFY(!m_sayfa->girisSonrasiKur());
        m_profil->SiparisBakiyeGorunsun = false;
        m_kullanici->CariKodu = QStringLiteral("B1001");
        QVERIFY(!m_sayfa->girisSonrasiKur());
    }
};

QTEST_MAIN(TstSiparisler)
#include "tst_siparisler.moc"
