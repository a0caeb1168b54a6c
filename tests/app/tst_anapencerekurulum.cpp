// The set-up after the login: sections and buttons by user kind and company settings, the
// staff customer choice, the overdue-debt warning, exchange rates, the login message and the
// periodic version check.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "app/TfrmListeMain.h"
#include "app/ZamanlayiciAraliklari.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/TFormArkaplan.h"
#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Platform.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "session/TDataListeModul.h"
#include "standin/Standin.h"
#include "web/BannerYeri.h"
#include "web/TfrmBildirim.h"
#include "catalogue/AramaSayfasi.h"
#include "catalogue/IkonAciklamalari.h"
#include "catalogue/UrunBilgiPaneli.h"
#include "base/Kurulum.h"
#include "basket/SepetIzgarasi.h"
#include "basket/SepetSayfasi.h"
#include "basket/TStokBilgi.h"
#include "basket/TfrmSiparisEkle.h"
#include "finance/FinansSayfasi.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisOnayListesi.h"
#include "orders/SiparisSayfasi.h"
#include "finance/StokSayfasi.h"
#include "support/grid/GridColumn.h"
#include "support/grid/PropertiesStore.h"
#include "support/pages/CalismaSayfasi.h"

#include <QSettings>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QGroupBox>
#include <QTabWidget>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QStatusBar>
#include <QtTest>

namespace {

// w is declared before modul, so it is built first and modul's initializer can take w.profil() and
// w.kullanici(); at the end modul is destroyed before w.
struct Pencere {
    TfrmListeMain w;
    TDataListeModul modul{w.profil(), w.kullanici()};

    // By default (Hemen) the pages are built in the constructor.
    explicit Pencere(TfrmListeMain::SayfaKurulumu k = TfrmListeMain::SayfaKurulumu::Hemen)
        : w(nullptr, k)
    {
        w.setDataModul(&modul);
    }

    // Logs in through the real login check, then runs the set-up.
    void girisVeKurulum(const QString& kod, const QString& sifre, bool bayi, const QString& secilenMusteri = {})
    {
        // If this QCOMPARE fails it returns only from this helper, so the calling test goes on and
        // fails on its own later checks.
        const int sonuc = modul.KullaniciGirisTest(kod, sifre, bayi ? 1 : 0, false);
        QCOMPARE(sonuc, 0);
        Oturum::GirisBasarili = true;
        // Dealers load themselves as the current customer; staff get one through the chooser
        // below.
        if (bayi)
            w.kullanici().MusteriYukle(kod);
        // The chooser gives a fixed code; an empty code means that no customer was chosen.
        w.setMusteriSecici([secilenMusteri] { return secilenMusteri; });
        w.girisSonrasiKurulum();
    }
    bool gorunur(const char* dugme)
    {
        // Each toolbar action is named after its button with the suffix "Eylem"; a missing action
        // counts as not visible.
        QAction* a = w.tbrMain->findChild<QAction*>(QString::fromLatin1(dugme) + QStringLiteral("Eylem"));
        return a && a->isVisible();
    }
};

TestOrtami::Secenek secenek(bool bayi, const QString& kod)
{
    TestOrtami::Secenek s;
    s.bayi = bayi;
    s.kullanici = kod;
    return s;
}

} // namespace

class TstAnaPencereKurulum : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Oturum::GirisBasarili = false;
    }
    void cleanup()
    {
        Oturum::GirisBasarili = false;
        Database::reset();
    }

    void bolumlerKullaniciTurune_data()
    {
        QTest::addColumn<bool>("bayi");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<bool>("satisDestek");
        QTest::addColumn<bool>("musteriBilgi");
        QTest::addColumn<bool>("sayfalarSonra");   // pages built after the login, as the program does
        QTest::newRow("bayi") << true << "B1001" << "bayi1001" << false << false << false << false;
        QTest::newRow("plasiyer") << false << "P001" << "plasiyer1" << true << false << true << false;
        QTest::newRow("satış destek") << false << "D001" << "destek1" << true << true << true << false;
        QTest::newRow("bayi, sayfalar girişten sonra") << true << "B1001" << "bayi1001" << false << false << false << true;
        QTest::newRow("satış destek, sayfalar girişten sonra") << false << "D001" << "destek1" << true << true << true << true;
    }
    void bolumlerKullaniciTurune()
    {
        QFETCH(bool, bayi);
        QFETCH(QString, kod);
        QFETCH(QString, sifre);
        QFETCH(bool, plasiyer);
        QFETCH(bool, satisDestek);
        QFETCH(bool, musteriBilgi);
        QFETCH(bool, sayfalarSonra);
        // The environment is built for this row's user kind and code.
        TestOrtami env(secenek(bayi, kod));
        // A stored column width reaches the search grid whenever its page is built.
        {
            // The block ends before the window is built, so QSettings is destroyed and writes the
            // width to the file before the window reads it.
            Kurulum k;
            k.oku();
            QSettings ayar(PropertiesStore::forMainWindow(TProperties(k).FCompanyBr).fileName(), QSettings::IniFormat);
            ayar.setValue(QStringLiteral("grdAramaViewStokAdi/Width"), 333);
        }
        Pencere p(sayfalarSonra ? TfrmListeMain::SayfaKurulumu::GiristenSonra : TfrmListeMain::SayfaKurulumu::Hemen);
        // With GiristenSonra, no page exists before the login, not even the search page.
        QCOMPARE(p.w.sayfalarKuruldu(), !sayfalarSonra);
        QCOMPARE(p.w.arama == nullptr, sayfalarSonra);
        p.girisVeKurulum(kod, sifre, bayi, QStringLiteral("B1001"));
        QVERIFY(Oturum::GirisBasarili);
        QVERIFY(p.w.sayfalarKuruldu());
        QCOMPARE(p.w.pgcWorkArea->currentWidget(), p.w.sayfa(QStringLiteral("tabArama")));
        // The stored width 333 reaches the search grid whichever way its page was built.
        QCOMPARE(p.w.findChild<GridColumn*>(QStringLiteral("grdAramaViewStokAdi"))->width(), 333);
        QCOMPARE(p.gorunur("btnPlasiyer"), plasiyer);
        QCOMPARE(p.gorunur("btnSatisDestek"), satisDestek);
        QCOMPARE(p.w.actMusteriBilgileri->isVisible(), musteriBilgi);
        for (const char* her : {"btnSepet", "btnArama", "btnSiparis", "btnFinans", "btnStok", "btnKatalog", "btnIstekSikayet"})
            QVERIFY2(p.gorunur(her), her);
        // OEM prices stay hidden for every user kind here.
        QVERIFY(!p.gorunur("btnOemFiyatlar"));
        // Staff work for the chosen customer; the status bar shows it.
        QCOMPARE(p.w.kullanici().CariKodu, QStringLiteral("B1001"));
        QCOMPARE(p.w.statusPanels.at(0)->text(), QStringLiteral("Kodu : B1001"));
        QCOMPARE(p.w.statusPanels.at(2)->text(), QStringLiteral("Terminal No: 1"));
        QCOMPARE(p.w.windowTitle(), QStringLiteral("Veltra Otomotiv B2B Sipariş Sistemi"));
        QCOMPARE(p.w.ackCariSecim->isVisible(), !bayi || true);   // B1001 has a sibling account
        QVERIFY(p.w.TimerVersiyonKontrol->isActive());
        QVERIFY(p.w.tmrReklam->isActive());
        // The representative card of the linked salesperson code (sales support has none).
        QCOMPARE(p.w.grpTemsilci->isVisibleTo(&p.w), !satisDestek);
        if (!satisDestek)
            QCOMPARE(p.w.lblTemsilciAdi->text(), QStringLiteral("Murat Yılmaz"));
        // Sales support is told about waiting orders; salespeople are not.
        QCOMPARE(p.w.tmrSiparisOnay->isActive(), satisDestek);
    }

    // After the login only the search page is built. A section is built the first time its
    // button is pressed: it becomes the current page, its button is pressed, and it is set up
    // for the user (the finance page opens on the statement).
    void bolumIlkAcilistaKurulur_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("altSayfa");
        QTest::newRow("sepet") << "btnSepet" << "tabSepet" << "";
        QTest::newRow("finans") << "btnFinans" << "tabFinans" << "tabCariHareket";
        QTest::newRow("stok") << "btnStok" << "tabStok" << "";
        QTest::newRow("sipariş") << "btnSiparis" << "tabSiparis" << "";
    }
    void bolumIlkAcilistaKurulur()
    {
        QFETCH(QString, dugme);
        QFETCH(QString, sayfa);
        QFETCH(QString, altSayfa);
        TestOrtami env;
        // Both settings are turned off so the login builds no page besides the search page.
        Query(Database::Sirket).sql(QStringLiteral("update tb_ayarlar set ISSIPARISBAKIYE=0, CEKSENET_BUGUN_UYARI=0")).exec();
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        env.responder().clear();   // the login's own messages
        // Only the search page exists after the login.
        QCOMPARE(p.w.pgcWorkArea->count(), 1);
        QCOMPARE(p.w.pgcWorkArea->currentWidget(), p.w.arama);
        QVERIFY(!p.w.sayfa(sayfa));
        QVERIFY(!p.w.findChild<CalismaSayfasi*>(sayfa));
        QVERIFY(!p.w.sepet && !p.w.finans && !p.w.siparis && !p.w.satisDestek);

        // The first click builds the page, makes it current and presses its button.
        p.w.dugme(dugme)->click();
        CalismaSayfasi* s = p.w.sayfa(sayfa);
        QVERIFY(s);
        QCOMPARE(p.w.pgcWorkArea->currentWidget(), s);
        QCOMPARE(p.w.pgcWorkArea->count(), 2);
        QVERIFY(p.w.dugme(dugme)->isChecked());
        QVERIFY(!p.w.dugme(QStringLiteral("btnArama"))->isChecked());
        if (!altSayfa.isEmpty())
            QCOMPARE(s->altSayfalar()->currentWidget()->objectName(), altSayfa);
        // Opened again: the same page, not a second one.
        p.w.sayfaAc(QStringLiteral("tabArama"));
        p.w.dugme(dugme)->click();
        QCOMPARE(p.w.sayfa(sayfa), s);
        QCOMPARE(p.w.findChildren<CalismaSayfasi*>(sayfa).size(), 1);
        QCOMPARE(env.responder().problems(), QString());
    }

    // Pages with something to show right after the login are built at the login, as the only
    // ones besides the search page: the cheques due today are told, an open order balance opens.
    void giristeGerekenSayfalar_data()
    {
        QTest::addColumn<int>("cekUyarisi");
        QTest::addColumn<int>("siparisBakiyesi");
        QTest::addColumn<bool>("acikSiparis");
        QTest::addColumn<QStringList>("kurulan");
        QTest::addColumn<QString>("acik");
        QTest::newRow("ikisi de kapalı") << 0 << 0 << true << QStringList{"tabArama"} << "tabArama";
        // In "sipariş bakiyesi boş", the balance setting is on but there is no open order, so the
        // order page is built while the search page stays current.
        QTest::newRow("çek senet uyarısı") << 1 << 0 << false << QStringList{"tabArama", "tabFinans"} << "tabArama";
        QTest::newRow("sipariş bakiyesi boş") << 0 << 1 << false << QStringList{"tabArama", "tabSiparis"} << "tabArama";
        QTest::newRow("sipariş bakiyesi dolu") << 0 << 1 << true << QStringList{"tabArama", "tabSiparis"} << "tabSiparis";
    }
    void giristeGerekenSayfalar()
    {
        QFETCH(int, cekUyarisi);
        QFETCH(int, siparisBakiyesi);
        QFETCH(bool, acikSiparis);
        QFETCH(QStringList, kurulan);
        QFETCH(QString, acik);
        TestOrtami env;
        Query(Database::Sirket)
            .sql(QStringLiteral("update tb_ayarlar set CEKSENET_BUGUN_UYARI=:c, ISSIPARISBAKIYE=:s"))
            .bind(QStringLiteral("c"), cekUyarisi)
            .bind(QStringLiteral("s"), siparisBakiyesi)
            .exec();
        if (acikSiparis)   // an ERP order line of this year with 3 of 5 still open
            TestSorgu::calistir(QStringLiteral("insert into TBLSIPATRA (STOK_KODU,FISNO,STHAR_FTIRSIP,STHAR_GCKOD,STHAR_TARIH,"
                                               "STHAR_ACIKLAMA,STHAR_CARIKOD,STRA_SIPKONT,STHAR_GCMIK,STHAR_NF,FIRMA_DOVTUT)"
                                               " values ('BSC-0986494104','SIP000000000077','6','C',:t,'B1001','B1001',1,5,12.5,2)"),
                                {{QStringLiteral("t"), QStringLiteral("%1-03-01 00:00:00.000").arg(Clock::today().year())}});
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        QStringList olan;
        for (int i = 0; i < p.w.pgcWorkArea->count(); ++i)
            olan << p.w.pgcWorkArea->widget(i)->objectName();
        // Both lists are sorted because the tab order is checked elsewhere.
        std::sort(olan.begin(), olan.end());
        std::sort(kurulan.begin(), kurulan.end());
        QCOMPARE(olan, kurulan);
        QCOMPARE(p.w.pgcWorkArea->currentWidget()->objectName(), acik);
        if (acik == QLatin1String("tabSiparis"))
            QCOMPARE(p.w.siparis->altSayfalar()->currentWidget()->objectName(), QStringLiteral("tab_SiparisBakiye"));
        int cekMesaji = 0;
        for (const QString& m : env.responder().messageTexts())
            cekMesaji += m.startsWith(QStringLiteral("Ödemesi gelen Çek Bulunmaktadır.")) ? 1 : 0;
        QCOMPARE(cekMesaji, cekUyarisi);
    }

    // A product added from the search grid while the basket page was never opened is in the
    // basket when it opens, ready to be sent; the pages stay in the section toolbar's order
    // whatever order they are opened in.
    void sepetSonradanKurulur()
    {
        TestOrtami env;
        const QString stok = QStringLiteral("BSC-0986494104");
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        env.responder().clear();   // the login's own messages
        int eklemeFormu = 0;
        env.responder().onDialog(QStringLiteral("TfrmSiparisEkle"), [&eklemeFormu](QDialog& d) {
            ++eklemeFormu;
            auto& f = static_cast<TfrmSiparisEkle&>(d);
            // The form adds 3 units through its own add button.
            f.numMiktar->setValue(3);
            f.btnSepeteEkle->click();
            return f.result();
        });
        p.w.SiparisEkle(stok, TStokBilgi::KaynakListe);
        QCOMPARE(eklemeFormu, 1);
        // Adding the product does not build the basket page.
        QVERIFY(!p.w.sepet);
        // Finance is opened before the basket so the tab-order check below is not just the order
        // of opening.
        p.w.dugme(QStringLiteral("btnFinans"))->click();
        p.w.dugme(QStringLiteral("btnSepet"))->click();
        QVERIFY(p.w.sepet);
        QCOMPARE(p.w.pgcWorkArea->currentWidget(), p.w.sepet);
        // The window is not on a screen here, so the page does not load on showing: the
        // customer's reload, which the main window passes to the basket on view, loads it.
        p.w.kullanici().MusteriYukle(QStringLiteral("B1001"));
        QStringList kodlar;
        for (int i = 0; i < p.w.sepet->GridSepet->satirSayisi(); ++i)
            kodlar << p.w.sepet->GridSepet->stokKodu(i);
        QVERIFY2(kodlar.contains(stok), qPrintable(kodlar.join(QLatin1Char(',')) + QLatin1Char('|') + env.responder().messageTexts().join(QLatin1Char('|'))));
        QVERIFY(p.w.sepet->actHemenSiparis->isEnabled());
        const auto yer = [&p](const char* ad) { return p.w.pgcWorkArea->indexOf(p.w.sayfa(QString::fromLatin1(ad))); };
        // The tab order is basket, then finance, then search, whatever order the pages were opened
        // in.
        QVERIFY(yer("tabSepet") >= 0 && yer("tabSepet") < yer("tabFinans"));
        QVERIFY(yer("tabFinans") < yer("tabArama"));
        QCOMPARE(env.responder().problems(), QString());
    }

    // Stored control properties of a page reach it when it is built, however late; those of a
    // page never opened stay as they were stored when the others are written at the end.
    void sonradanKurulanSayfaOzellikleri_data()
    {
        QTest::addColumn<bool>("acilir");
        QTest::newRow("hiç açılmayan sayfa") << false;
        QTest::newRow("girişten sonra açılan sayfa") << true;
    }
    void sonradanKurulanSayfaOzellikleri()
    {
        QFETCH(bool, acilir);
        TestOrtami env;
        Kurulum k;
        k.oku();
        const QString dosya = PropertiesStore::forMainWindow(TProperties(k).FCompanyBr).fileName();
        {
            QSettings ayar(dosya, QSettings::IniFormat);
            ayar.setValue(QStringLiteral("grdSiparisOnayViewTutar/Width"), 123);
            ayar.setValue(QStringLiteral("chkKilit/Checked"), true);
        }
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        // A dealer's login does not build the sales-support page.
        QVERIFY(!p.w.satisDestek);
        if (acilir) {
            p.w.sayfaAc(QStringLiteral("tabSatisDestek"), QStringLiteral("tabSiparisOnay"));
            QVERIFY(p.w.satisDestek);
            QCOMPARE(p.w.findChild<GridColumn*>(QStringLiteral("grdSiparisOnayViewTutar"))->width(), 123);
            QCheckBox* kilit = p.w.satisDestek->onay->chkKilit;
            QVERIFY(kilit->isChecked());
            // Unchecking the box means the write at close must store false for a page that was
            // opened.
            kilit->setChecked(false);
        }
        // ProgramClose writes the properties of the pages that exist.
        p.w.ProgramClose();
        QSettings ayar(dosya, QSettings::IniFormat);
        QCOMPARE(ayar.value(QStringLiteral("grdSiparisOnayViewTutar/Width")).toInt(), 123);
        // A page that was never opened keeps its stored true; an opened page gets false, from the
        // change above.
        QCOMPARE(ayar.value(QStringLiteral("chkKilit/Checked")).toBool(), !acilir);
        // The search grid's own columns are written as before.
        QVERIFY(ayar.value(QStringLiteral("grdAramaViewStokAdi/Width")).toInt() > 0);
    }

    void ayarlarGorunurEtkiler()
    {
        TestOrtami env;
        Query(Database::Sirket)
            .sql(QStringLiteral("update tb_ayarlar set ISKAMPANYA=0, IADE_AKTIF=1, KATALOG_NAME='Katalog X', DOVIZ_ISVISIBLE=0, "
                                "PRG_BASLIK='Deneme Başlık', SANALPOS_ISACTIVE=1"))
            .exec();
        // The call log is cleared before the login so only the window's own calls are recorded.
        Standin::cagriKaydiniTemizle();
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        QCOMPARE(p.w.windowTitle(), QStringLiteral("Deneme Başlık"));
        QVERIFY(!p.gorunur("btnKampanya"));
        QVERIFY(p.gorunur("btnIade"));
        QVERIFY(p.gorunur("btnSanalPos"));
        QCOMPARE(p.w.dugme(QStringLiteral("btnTaccat"))->text(), QStringLiteral("Katalog X"));
        QVERIFY(!p.w.pnlDoviz->isVisibleTo(&p.w));
        QVERIFY(p.w.pnlEuro->text().isEmpty());   // no rate was read
    }

    void dovizKurlari()
    {
        TestOrtami env;
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        QVERIFY(p.w.pnlDoviz->isVisibleTo(&p.w));
        // Both rates are shown with four decimals and a Turkish decimal comma.
        QCOMPARE(p.w.pnlEuro->text(), QStringLiteral("Euro: 36,8812"));
        QCOMPARE(p.w.pnlDolar->text(), QStringLiteral("Dolar: 34,1523"));
    }

    // On a 1366×768 screen (less the window manager's title bar) every control is inside the
    // window and no caption is cut: section buttons, the clock, the representative's card, the
    // rates, the product panel, the legend and the basket totals.
    void ekranaSigar_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<bool>("bayi");
        QTest::newRow("bayi") << "B1001" << true;
        QTest::newRow("plasiyer") << "P001" << false;
        QTest::newRow("satış destek") << "D001" << false;
    }
    void ekranaSigar()
    {
        QFETCH(QString, kullanici);
        QFETCH(bool, bayi);
        TestOrtami env(secenek(bayi, kullanici));
        // All optional panels are turned on, which is the case that needs the most space.
        Query(Database::Sirket).sql(QStringLiteral("update tb_ayarlar set DOVIZ_ISVISIBLE=1, FIYATSEKMESI='E', USTBANNER='E', ALTBANNER='E', YURUYENYAZI='E'")).exec();
        Pencere p;
        // Each user kind uses its own password, and only staff get B1001 as the chosen customer.
        p.girisVeKurulum(kullanici, bayi ? QStringLiteral("bayi1001") : kullanici == QLatin1String("D001") ? QStringLiteral("destek1") : QStringLiteral("plasiyer1"), bayi,
                         bayi ? QString() : QStringLiteral("B1001"));
        QVERIFY(Oturum::GirisBasarili);
        const QSize ekran(1366, 768 - 30);
        // The minimum size hint must fit the screen, or the resize below could not give the exact
        // size.
        QVERIFY2(p.w.minimumSizeHint().width() <= ekran.width(), qPrintable(QString::number(p.w.minimumSizeHint().width())));
        QVERIFY2(p.w.minimumSizeHint().height() <= ekran.height(), qPrintable(QString::number(p.w.minimumSizeHint().height())));
        p.w.resize(ekran);
        p.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.w));
        QCOMPARE(p.w.size(), ekran);
        // The side banners are on and fit beside the work area, narrower than their own width
        // when the screen is narrow.
        QTRY_VERIFY(p.w.pnlBanner->isVisible() && p.w.pnlBanner->width() > 100);
        // On a narrow screen the banner may be narrower than the profile's width, but never wider.
        QVERIFY(p.w.pnlBanner->width() <= p.w.profil().BannerWidth);
        QVERIFY2(p.w.rect().contains(QRect(p.w.pnlBanner->mapTo(&p.w, QPoint(0, 0)), p.w.pnlBanner->size())),
                 qPrintable(QString::number(p.w.pnlBanner->mapTo(&p.w, QPoint(0, 0)).x() + p.w.pnlBanner->width())));
        // Both places are laid out one under the other, each at its own height.
        QTRY_VERIFY(p.w.imgBannerL && p.w.imgBannerR);
        QCOMPARE(p.w.imgBannerL->height(), p.w.profil().BannerHeight);
        QVERIFY2(p.w.imgBannerR->y() >= p.w.imgBannerL->geometry().bottom(),
                 qPrintable(QStringLiteral("L %1, R %2").arg(p.w.imgBannerL->y()).arg(p.w.imgBannerR->y())));

        // The checker skips widgets hidden in the window. For a visible one it checks that the
        // widget lies inside the window and that a label that does not wrap is at least as wide as
        // its text needs. A failed QVERIFY returns only from this lambda.
        auto icinde = [&p](QWidget* w, const QString& ad) {
            QVERIFY2(w, qPrintable(ad));
            if (!w->isVisibleTo(&p.w))
                return;
            const QRect r(w->mapTo(&p.w, QPoint(0, 0)), w->size());
            QVERIFY2(p.w.rect().contains(r), qPrintable(ad + QStringLiteral(" outside: ") + QString::number(r.right())));
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty())
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(ad + QStringLiteral(" cut: ") + l->text()));
        };
        auto hepsi = [&](QWidget* kok) {
            const auto etiketler = kok->findChildren<QLabel*>();
            for (QLabel* l : etiketler)
                icinde(l, l->objectName().isEmpty() ? l->text() : l->objectName());
        };
        p.w.sayfaAc(QStringLiteral("tabArama"));
        QVERIFY(p.w.pnlIskonto->isVisible());
        // Every section the user has is on the bar itself, none behind the overflow arrow.
        for (QToolBar* t : {p.w.tbrMain, p.w.RzToolbar1, p.w.RzToolbar2, p.w.RzToolbar3, p.w.RzToolbar4}) {
            const auto eylemler = t->actions();
            for (QAction* a : eylemler) {
                QWidget* d = t->widgetForAction(a);
                // Hidden actions and actions without a widget are skipped.
                if (!a->isVisible() || !d)
                    continue;
                QVERIFY2(d->isVisibleTo(&p.w), qPrintable(a->objectName()));
                icinde(d, a->objectName());
            }
        }
        icinde(p.w.lblAktif, QStringLiteral("lblAktif"));
        icinde(p.w.grpTemsilci, QStringLiteral("grpTemsilci"));
        icinde(p.w.pnlDoviz, QStringLiteral("pnlDoviz"));
        hepsi(p.w.pnlIskonto);
        hepsi(p.w.Panel12);
        hepsi(p.w.statusBar());
        hepsi(p.w.centralWidget()->findChild<QWidget*>(QStringLiteral("pnlSearchNew")));
        icinde(p.w.findChild<QWidget*>(QStringLiteral("numKdvliNetMaliyet")), QStringLiteral("numKdvliNetMaliyet"));
        if (p.w.grpTemsilci->isVisible())
            hepsi(p.w.grpTemsilci);

        p.w.sayfaAc(QStringLiteral("tabSepet"));
        QWidget* toplamlar = p.w.findChild<QWidget*>(QStringLiteral("grpAltToplamlar"));
        QVERIFY(toplamlar && toplamlar->isVisible());
        icinde(toplamlar, QStringLiteral("grpAltToplamlar"));
        hepsi(toplamlar);
        icinde(p.w.findChild<QWidget*>(QStringLiteral("btnHemenGonder")), QStringLiteral("btnHemenGonder"));
    }

    void personelMusteriSecmezseKapanir()
    {
        TestOrtami env(secenek(false, QStringLiteral("P001")));
        Pencere p;
        p.w.show();
        // With no customer chosen, the staff login is undone: the window closes with no question
        // and no logout call.
        p.girisVeKurulum(QStringLiteral("P001"), QStringLiteral("plasiyer1"), false, QString());
        QVERIFY(!Oturum::GirisBasarili);
        QVERIFY(!p.w.isVisible());
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_Logout")).isEmpty());
        QVERIFY(env.responder().questions().isEmpty());
    }

    // The warning needs the overdue amount strictly above the limit; the amount in Turkish format.
    void vadeUyarisi_data()
    {
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("uyari");
        // The overdue amount in the fixture is 2450.75, so 1000 warns, while an equal limit or
        // 3000 does not.
        QTest::newRow("limit altında") << 1000.0 << true;
        QTest::newRow("limite eşit") << 2450.75 << false;
        QTest::newRow("limit üstünde") << 3000.0 << false;
    }
    void vadeUyarisi()
    {
        QFETCH(double, limit);
        QFETCH(bool, uyari);
        TestOrtami env;
        Query(Database::Sirket).sql(QStringLiteral("update tb_ayarlar set VADE_ALTLIMIT=:l, VADE_GECMISGUN=30"))
            .bind(QStringLiteral("l"), limit).exec();
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        // The amount is formatted as "2.450,75", with a dot for thousands and a comma for
        // decimals, and the profile's own message follows it.
        const QString beklenen = QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 2.450,75 TL Dir.") + p.w.profil().Vade_Mesaj;
        QCOMPARE(env.responder().messageTexts().contains(beklenen), uyari);
        const auto log = Standin::cagrilar(QStringLiteral("ap_VadeKontrolSistemi"));
        QCOMPARE(log.size(), 1);
        // The check runs once, and its VADE comes from VADE_GECMISGUN, which is 30 here.
        QCOMPARE(log.first().params.value(QStringLiteral("VADE")).toInt(), 30);
    }

    void girisMesajiResimli()
    {
        TestOrtami env;
        bool gosterildi = false;
        env.responder().onDialog(QStringLiteral("frmBildirim"), [&gosterildi](QDialog& d) {
            auto& b = static_cast<TfrmBildirim&>(d);
            // The shown message must be of type R, with an image 400 px wide, placed at A.
            gosterildi = b.fTip == QLatin1String("R") && b.imgResim->pixmap().width() == 400 && b.fYeri == QLatin1String("A");
            return int(QDialog::Accepted);
        });
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        QVERIFY(gosterildi);
        const auto log = Standin::cagrilar(QStringLiteral("ap_GetMessage"));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().params.value(QStringLiteral("YERI")).toString(), QStringLiteral("A"));
        QCOMPARE(log.first().params.value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("B1001"));
        // A dealer sends an empty PLAKODU.
        QCOMPARE(log.first().params.value(QStringLiteral("PLAKODU")).toString(), QString());
    }

    // A different required version: the message, the wizard, and the close question; "Hayır"
    // keeps the program and the periodic check running.
    void periyodikVersiyonKontrolu()
    {
        TestOrtami env;
        Pencere p;
        p.girisVeKurulum(QStringLiteral("B1001"), QStringLiteral("bayi1001"), true);
        p.w.show();
        // The required version is changed after the login, so only the periodic check can notice
        // it.
        Query(Database::Sirket).sql(QStringLiteral("update tb_ayarlar set VERSIYON='9.9.9.9'")).exec();
        // The login's own messages are cleared, and the answer No is set for the close question.
        env.responder().clear();
        env.responder().answer(false);
        // The timer's slot is called directly instead of waiting for the timer.
        p.w.TimerVersiyonKontrolTimer();
        QCOMPARE(env.responder().messageTexts(), QStringList{QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak..")});
        QCOMPARE(env.responder().questions(), QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")});
        QVERIFY(p.w.isVisible());
        QVERIFY(p.w.TimerVersiyonKontrol->isActive());
    }

    // With EKRAN_KARARTMA on every modal dialog dims the window, and the dimming goes when it closes.
    void ekranKarartma()
    {
        TestOrtami env;
        Pencere p;
        p.w.show();
        // Both settings are tried on the same window, and the dimming must be gone after each
        // dialog.
        for (const bool acik : {true, false}) {
            p.w.profil().EkrarKarartma = acik;
            bool icerdeKarartildi = false;
            // The handler checks the dimming while the dialog is still open.
            env.responder().onDialog(QStringLiteral("dlgDeneme"), [&](QDialog&) {
                icerdeKarartildi = p.w.FormArkaplan->isVisible();
                return int(QDialog::Accepted);
            });
            QDialog d(&p.w);
            d.setObjectName(QStringLiteral("dlgDeneme"));
            ModalCalistir(d);
            QCOMPARE(icerdeKarartildi, acik);
            QVERIFY(!p.w.FormArkaplan->isVisible());
        }
    }

    void zamanlayicilarSifirOlmaz()
    {
        TestOrtami env;
        // A zero interval is set before the window is built, and the window still gives its timer
        // a positive interval.
        ZamanlayiciAraliklari::Reklam = 0;
        Pencere p;
        QVERIFY(p.w.tmrReklam->interval() > 0);
        // The static is set back to 405000 at once, since every window built later shares it.
        ZamanlayiciAraliklari::Reklam = 405000;
        const QList<QTimer*> hepsi = p.w.findChildren<QTimer*>();
        // Every timer owned by the window must have a positive interval.
        for (QTimer* t : hepsi)
            QVERIFY2(t->interval() > 0, qPrintable(t->objectName()));
    }
};

QTEST_MAIN(TstAnaPencereKurulum)
#include "tst_anapencerekurulum.moc"
