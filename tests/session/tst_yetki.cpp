// Customer permissions: what ap_CariYetkiGetir returns reaches the session user's rights and
// the visibility of every controlled page, button, menu item and grid column.
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "session/Yetkiler.h"
#include "standin/Standin.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Names of every element a permission column controls. Each test walks this list, so an element
// added to the permission table needs its name here and a matching object in Pencere. Names
// starting with "tab" are treated as tab pages by both gorunur and ayarla.
const QStringList kOgeler = {
    QStringLiteral("tabCariHareket"), QStringLiteral("btnYaslandirma"), QStringLiteral("tabPos"),
    QStringLiteral("btnSanalPos"), QStringLiteral("tabEvrakListesi"), QStringLiteral("tabEnCokSatan"),
    QStringLiteral("tabMarkaSatis"), QStringLiteral("grdAramaViewResim"), QStringLiteral("grdSepetViewResim"),
    QStringLiteral("grdAramaViewmuadil"), QStringLiteral("grdv_spt_Muadil"), QStringLiteral("mmMuadilleriniGoster"),
    QStringLiteral("grdAramaViewBakiye"), QStringLiteral("Grdv_Spt_Bakiye"),
};

// A small main window holding every permission-controlled element the way the screens build
// them: pages in tab widgets, a button on a page, a tool button with its action on a toolbar,
// a menu item, and grid columns as plain objects.
struct Pencere {
    // Owns every element below through Qt parenting. bul searches only this window's descendants,
    // so each element must end up somewhere under it.
    QMainWindow w;
    // Pointers kept for direct checks in the tests. The window owns the objects, so nothing here
    // deletes them.
    QTabWidget* pgcFinans = nullptr;
    QTabWidget* pgcRapor = nullptr;
    QToolBar* tbrMain = nullptr;
    QToolButton* btnSanalPos = nullptr;
    QAction* actSanalPos = nullptr;
    QAction* mmMuadilleriniGoster = nullptr;
    QPushButton* btnYaslandirma = nullptr;

    // Builds the whole tree once per Pencere. Nothing is shown until goster is called, and
    // isVisible answers depend on that.
    Pencere()
    {
        auto* merkez = new QWidget(&w);
        auto* lay = new QVBoxLayout(merkez);
        w.setCentralWidget(merkez);

        // addTab moves the page into the tab widget. That puts the page under the window for
        // findChild and lets sekme reach its tab widget through the parent chain. The page's
        // object name doubles as its tab label.
        auto sayfa = [](QTabWidget* tab, const QString& ad) {
            auto* p = new QWidget;
            p->setObjectName(ad);
            tab->addTab(p, ad);
            return p;
        };
        pgcFinans = new QTabWidget(merkez);
        pgcFinans->setObjectName(QStringLiteral("pgcFinans"));
        sayfa(pgcFinans, QStringLiteral("tabCariHareket"));
        // The bank page stays out of kOgeler. It carries the aging button, so hiding that button
        // must leave the page itself visible, which tekKolonunEtkisi checks.
        QWidget* banka = sayfa(pgcFinans, QStringLiteral("tabBankaHesaplari"));
        sayfa(pgcFinans, QStringLiteral("tabEvrakListesi"));
        // The button is a plain widget, so gorunur reads its own hidden flag. That flag does not
        // depend on whether its page is the current tab.
        btnYaslandirma = new QPushButton(QStringLiteral("Yaşlandırma Hesapla"), banka);
        btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
        lay->addWidget(pgcFinans);

        // The card-payment page sits one level deeper, inside a page of its own section.
        auto* pgcSanal = new QTabWidget(merkez);
        // tabPos lies in a nested tab widget, so sekme must return the nearest enclosing one
        // (icTab), not the outer section. A visibility change on the outer widget would hide the
        // whole section instead.
        QWidget* tabSanalPOS = sayfa(pgcSanal, QStringLiteral("tabSanalPOS"));
        auto* icTab = new QTabWidget(tabSanalPOS);
        sayfa(icTab, QStringLiteral("tabPos"));
        lay->addWidget(pgcSanal);

        pgcRapor = new QTabWidget(merkez);
        sayfa(pgcRapor, QStringLiteral("tabEnCokSatan"));
        sayfa(pgcRapor, QStringLiteral("tabMarkaSatis"));
        lay->addWidget(pgcRapor);

        tbrMain = w.addToolBar(QStringLiteral("tbrMain"));
        tbrMain->setObjectName(QStringLiteral("tbrMain"));
        // The action is owned by the window rather than the toolbar. It carries the F9 shortcut
        // that gizliOgeninKisayoluCalismaz presses.
        actSanalPos = new QAction(QStringLiteral("Sanal Pos"), &w);
        actSanalPos->setObjectName(QStringLiteral("actSanalPos"));
        actSanalPos->setShortcut(QKeySequence(Qt::Key_F9));
        w.addAction(actSanalPos);   // the window's action list reaches it from anywhere
        // Added through addWidget, the button is shown and hidden through the toolbar action that
        // wraps it, not through the widget's own flag. ayarla goes through that action, and
        // gorunur reads the resulting isVisible.
        btnSanalPos = new QToolButton(tbrMain);
        btnSanalPos->setObjectName(QStringLiteral("btnSanalPos"));
        btnSanalPos->setDefaultAction(actSanalPos);
        tbrMain->addWidget(btnSanalPos);

        QMenu* pmArama = w.menuBar()->addMenu(QStringLiteral("Arama"));
        pmArama->setObjectName(QStringLiteral("pmArama"));
        // The menu item's Ctrl+M shortcut is also registered on the window. The shortcut test can
        // then trigger it without opening the menu.
        mmMuadilleriniGoster = pmArama->addAction(QStringLiteral("Muadillerini Göster"));
        mmMuadilleriniGoster->setObjectName(QStringLiteral("mmMuadilleriniGoster"));
        mmMuadilleriniGoster->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        w.addAction(mmMuadilleriniGoster);

        // Grid views and columns are bare QObjects: one named after the grid and one child per
        // column. Each column has a dynamic "visible" property starting true, which is all gorunur
        // and ayarla read for them.
        auto izgara = [this](const QString& ad, const QStringList& kolonlar) {
            auto* g = new QObject(&w);
            g->setObjectName(ad);
            for (const QString& k : kolonlar) {
                auto* c = new QObject(g);
                c->setObjectName(k);
                c->setProperty("visible", true);
            }
        };
        // grdAramaViewKodu has no permission column. tekKolonunEtkisi checks that it keeps its
        // visible property after the permissions are applied.
        izgara(QStringLiteral("grdAramaView"), {QStringLiteral("grdAramaViewResim"), QStringLiteral("grdAramaViewmuadil"),
                                                QStringLiteral("grdAramaViewBakiye"), QStringLiteral("grdAramaViewKodu")});
        izgara(QStringLiteral("grdSepetView"), {QStringLiteral("grdSepetViewResim"), QStringLiteral("grdv_spt_Muadil"),
                                                QStringLiteral("Grdv_Spt_Bakiye")});
    }

    // findChild searches recursively and returns the first object with that name, so names must be
    // unique within the window. A missing name aborts the run with qFatal rather than handing null
    // to the caller.
    QObject* bul(const QString& ad) const
    {
        QObject* o = w.findChild<QObject*>(ad);
        if (!o)
            qFatal("missing element %s", qPrintable(ad));
        return o;
    }

    // Walks up from the page's parent, past the stacked widget a tab widget keeps its pages in,
    // and stops at the first QTabWidget. Returns null when no ancestor is one.
    static QTabWidget* sekme(QWidget* sayfa)
    {
        QObject* p = sayfa->parent();
        while (p && !qobject_cast<QTabWidget*>(p))
            p = p->parent();
        return qobject_cast<QTabWidget*>(p);
    }

    // What the user gets to see of the element.
    bool gorunur(const QString& ad) const
    {
        // The branch order matters. Pages are widgets too, and the toolbar button is both a widget
        // and reached through an action, so the specific cases must come before the generic widget
        // test.
        QObject* o = bul(ad);
        if (ad.startsWith(QLatin1String("tab"))) {
            auto* s = static_cast<QWidget*>(o);
            QTabWidget* t = sekme(s);
            // A page hidden through its tab stays a live widget. Only the tab's own visibility
            // tells what the user can reach.
            return t->isTabVisible(t->indexOf(s));
        }
        // isVisible on the toolbar button is true only while the window is shown and the toolbar's
        // wrapping action is visible. This is why the tests call goster before checking.
        if (o == btnSanalPos)
            return btnSanalPos->isVisible();
        // An action counts as seen only when it is both visible and enabled. A disabled action no
        // longer fires its shortcut, and gizliOgeninKisayoluCalismaz relies on that.
        if (auto* a = qobject_cast<QAction*>(o))
            return a->isVisible() && a->isEnabled();
        // isHidden reads the widget's own flag, so a button on a page that is not current still
        // reports its design-time state.
        if (auto* wd = qobject_cast<QWidget*>(o))
            return !wd->isHidden();
        // Anything else is a grid column object and reports its dynamic property.
        return o->property("visible").toBool();
    }

    // Sets the design-time state of an element.
    void ayarla(const QString& ad, bool v)
    {
        // Takes the same branches as gorunur, so a value set here reads back the same there. Only
        // visibility is set; an action's enabled state is left as it was.
        QObject* o = bul(ad);
        if (ad.startsWith(QLatin1String("tab"))) {
            auto* s = static_cast<QWidget*>(o);
            QTabWidget* t = sekme(s);
            t->setTabVisible(t->indexOf(s), v);
        } else if (o == btnSanalPos) {
            // The toolbar's own action for the button is the one whose widget is btnSanalPos.
            // actSanalPos, the button's default action, is not touched here.
            for (QAction* a : tbrMain->actions())
                if (tbrMain->widgetForAction(a) == btnSanalPos)
                    a->setVisible(v);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            a->setVisible(v);
        } else if (auto* wd = qobject_cast<QWidget*>(o)) {
            wd->setVisible(v);
        } else {
            o->setProperty("visible", v);
        }
    }

    // Waits until the window is exposed, so that isVisible and the toolbar's layout give real
    // answers.
    void goster()
    {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qFatal("window not exposed");
    }

    // Lets the toolbar lay out its widgets after an action changed.
    static void yerlestir() { QCoreApplication::sendPostedEvents(); QCoreApplication::processEvents(); }
};

// Inserts one permission row for the customer; a null terminal stores NULL in terminal_no. When a
// column is named, the newest row (max id, the one just inserted) gets that column set to deger.
// Columns not set keep their table defaults. The column name is written into the statement text
// rather than bound.
void yetkiSatiriEkle(const QString& cari, const QVariant& terminal, const QString& kolon = {}, int deger = 0)
{
    Query q;
    q.sql(QStringLiteral("insert into tb_cariyetki (cari_kod, terminal_no) values (:c, :t)"))
        .bind(QStringLiteral("c"), cari).bind(QStringLiteral("t"), terminal).exec();
    if (!kolon.isEmpty()) {
        Query u;
        u.sql(QStringLiteral("update tb_cariyetki set %1=:v where id=(select max(id) from tb_cariyetki)").arg(kolon))
            .bind(QStringLiteral("v"), deger).exec();
    }
}

} // namespace

class TstYetki : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so each starts on a fresh database.
    void cleanup() { Database::reset(); }

    // Every element starts hidden; a permission row shows all of them except those its one
    // refused column hides (MIKTAR_GOSTERME refuses with true).
    void tekKolonunEtkisi_data()
    {
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<int>("deger");
        // gizli lists the elements that must end up hidden. siparis and arama are the user rights
        // expected after the load.
        QTest::addColumn<QStringList>("gizli");
        QTest::addColumn<bool>("siparis");
        QTest::addColumn<bool>("arama");

        // With no column given, the row keeps all its defaults: every element shows and both
        // rights are true.
        QTest::newRow("hepsi serbest, miktar gösterilir") << QString() << 0 << QStringList() << true << true;
        // A refused ordering or search right hides no element; it only reaches the user object.
        QTest::newRow("SIPARIS_GECME") << "SIPARIS_GECME" << 0 << QStringList() << false << true;
        QTest::newRow("ARAMA_YAPSIN") << "ARAMA_YAPSIN" << 0 << QStringList() << true << false;
        QTest::newRow("HAREKET_GORME") << "HAREKET_GORME" << 0 << QStringList{"tabCariHareket"} << true << true;
        QTest::newRow("YASLANDIRMA_GORME") << "YASLANDIRMA_GORME" << 0 << QStringList{"btnYaslandirma"} << true << true;
        QTest::newRow("POS_KULLANIM") << "POS_KULLANIM" << 0 << QStringList{"tabPos", "btnSanalPos"} << true << true;
        QTest::newRow("BEKLEMEVRAK_GORME") << "BEKLEMEVRAK_GORME" << 0 << QStringList{"tabEvrakListesi"} << true << true;
        QTest::newRow("ENCOKSATAN_GORME") << "ENCOKSATAN_GORME" << 0 << QStringList{"tabEnCokSatan"} << true << true;
        QTest::newRow("REPXPERT_GORME") << "REPXPERT_GORME" << 0 << QStringList{"tabMarkaSatis"} << true << true;
        QTest::newRow("RESIM_GOSTER") << "RESIM_GOSTER" << 0 << QStringList{"grdAramaViewResim", "grdSepetViewResim"} << true << true;
        QTest::newRow("MUADIL_GOSTER") << "MUADIL_GOSTER" << 0
                                       << QStringList{"grdAramaViewmuadil", "grdv_spt_Muadil", "mmMuadilleriniGoster"} << true << true;
        // The only column in this table that refuses with 1; the others refuse with 0.
        QTest::newRow("MIKTAR_GOSTERME") << "MIKTAR_GOSTERME" << 1 << QStringList{"grdAramaViewBakiye", "Grdv_Spt_Bakiye"} << true << true;
    }

    void tekKolonunEtkisi()
    {
        QFETCH(QString, kolon);
        QFETCH(int, deger);
        QFETCH(QStringList, gizli);
        QFETCH(bool, siparis);
        QFETCH(bool, arama);

        TestOrtami env;
        // The terminal is left null, and the load below asks for terminal 1 yet still finds this
        // row.
        yetkiSatiriEkle(QStringLiteral("B1001"), QVariant(), kolon, deger);

        Pencere p;
        p.goster();
        // Every element is hidden first, so any element shown after YetkiUygula was shown by it.
        for (const QString& ad : kOgeler)
            p.ayarla(ad, false);
        Pencere::yerlestir();

        TProgramUser k;
        const Yetkiler y = YetkiYukle(k, QStringLiteral("B1001"), 1);
        // A row was found, so the rights come from it and not from the no-row defaults.
        QVERIFY(y.satirVar);
        QCOMPARE(k.SiparisGecebilme, siparis);
        QCOMPARE(k.Aramayapsin, arama);

        YetkiUygula(&p.w, y);
        Pencere::yerlestir();
        for (const QString& ad : kOgeler)
            QVERIFY2(p.gorunur(ad) == !gizli.contains(ad), qPrintable(ad));
        // Columns outside the permission table are left alone.
        QVERIFY(p.bul(QStringLiteral("grdAramaViewKodu"))->property("visible").toBool());
        QVERIFY(p.gorunur(QStringLiteral("tabBankaHesaplari")));
    }

    // No permission row: both rights are true and every element keeps its design-time state.
    void satirYoksaHerSeyYerinde()
    {
        TestOrtami env;
        // The only row belongs to another customer, so the load for B1001 finds none.
        yetkiSatiriEkle(QStringLiteral("B1002"), QVariant(), QStringLiteral("POS_KULLANIM"), 0);

        Pencere p;
        p.goster();
        // A mixed design: the POS button and page hidden, the stock column hidden, the rest shown.
        p.ayarla(QStringLiteral("btnSanalPos"), false);
        p.ayarla(QStringLiteral("tabPos"), false);
        p.ayarla(QStringLiteral("grdAramaViewBakiye"), false);
        Pencere::yerlestir();
        // Snapshot of the design-time state. Without a row, YetkiUygula must leave each element
        // exactly as it was, hidden or shown.
        QHash<QString, bool> once;
        for (const QString& ad : kOgeler)
            once.insert(ad, p.gorunur(ad));

        TProgramUser k;
        // Both rights start false, so reading them true afterwards proves YetkiYukle set them.
        k.SiparisGecebilme = false;
        k.Aramayapsin = false;
        const Yetkiler y = YetkiYukle(k, QStringLiteral("B1001"), 1);
        QVERIFY(!y.satirVar);
        QVERIFY(k.SiparisGecebilme);
        QVERIFY(k.Aramayapsin);

        YetkiUygula(&p.w, y);
        Pencere::yerlestir();
        for (const QString& ad : kOgeler)
            QVERIFY2(p.gorunur(ad) == once.value(ad), qPrintable(ad));
        // The snapshot held both states, hidden and shown, so the comparison above covered both
        // directions.
        QVERIFY(!p.gorunur(QStringLiteral("btnSanalPos")));
        QVERIFY(p.gorunur(QStringLiteral("tabCariHareket")));
    }

    // The terminal's own row wins over the row for every terminal; what was sent is logged.
    void terminalSatiri_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<bool>("satirVar");
        QTest::addColumn<bool>("hareket");
        QTest::addColumn<bool>("resim");
        QTest::addColumn<QString>("gonderilen");

        // B1001 on terminal 2 reads its own row, where HAREKET_GORME is 0. On terminal 5 it falls
        // back to the NULL-terminal row, where RESIM_GOSTER is 0. B1002 has no row at all. In each
        // case the column left untouched reads true.
        QTest::newRow("kendi terminali") << "B1001" << 2 << true << false << true << "CARIKOD='B1001', TERMINALNO=2";
        QTest::newRow("her terminal") << "B1001" << 5 << true << true << false << "CARIKOD='B1001', TERMINALNO=5";
        QTest::newRow("başka müşteri") << "B1002" << 2 << false << true << true << "CARIKOD='B1002', TERMINALNO=2";
    }

    void terminalSatiri()
    {
        QFETCH(QString, cari);
        QFETCH(int, terminal);
        QFETCH(bool, satirVar);
        QFETCH(bool, hareket);
        QFETCH(bool, resim);
        QFETCH(QString, gonderilen);

        TestOrtami env;
        yetkiSatiriEkle(QStringLiteral("B1001"), QVariant(), QStringLiteral("RESIM_GOSTER"), 0);
        yetkiSatiriEkle(QStringLiteral("B1001"), 2, QStringLiteral("HAREKET_GORME"), 0);
        // Clears the call log after the inserts, so only the load below is counted.
        Standin::cagriKaydiniTemizle();

        TProgramUser k;
        const Yetkiler y = YetkiYukle(k, cari, terminal);
        QCOMPARE(y.satirVar, satirVar);
        QCOMPARE(y.HAREKET_GORME, hareket);
        QCOMPARE(y.RESIM_GOSTER, resim);

        const auto log = Standin::cagrilar(QStringLiteral("ap_CariYetkiGetir"));
        // One load makes exactly one call. The terminal is also passed as a bound parameter, not
        // only in the logged text.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().metin, gonderilen);
        QCOMPARE(log.first().params.value(QStringLiteral("TERMINALNO")).toInt(), terminal);
    }

    // The demo account B1003 comes with a row of its own: no stock quantities, no card payment.
    void demoHesabininSatiri()
    {
        TestOrtami env;
        TProgramUser k;
        // No row is inserted here, so B1003's row must come from the environment's own data.
        const Yetkiler y = YetkiYukle(k, QStringLiteral("B1003"), 7);
        QVERIFY(y.satirVar);
        QVERIFY(y.MIKTAR_GOSTERME);
        QVERIFY(!y.POS_KULLANIM);
        QVERIFY(y.SIPARIS_GECME && y.ARAMA_YAPSIN && y.HAREKET_GORME && y.MUADIL_GOSTER);
        QVERIFY(k.SiparisGecebilme);
    }

    // A hidden button's action is disabled with it, so its shortcut does nothing even where the
    // window's own action list still carries it; allowed, the same keys work.
    void gizliOgeninKisayoluCalismaz_data()
    {
        QTest::addColumn<bool>("izinli");
        QTest::newRow("izinli") << true;
        QTest::newRow("yasak") << false;
    }

    void gizliOgeninKisayoluCalismaz()
    {
        QFETCH(bool, izinli);
        Pencere p;
        p.goster();
        // Key clicks reach the window's shortcuts only while it is the active window.
        p.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.w));

        // A default Yetkiler with only the flags this test cares about changed. satirVar true
        // makes YetkiUygula act on it.
        Yetkiler y;
        y.satirVar = true;
        y.POS_KULLANIM = izinli;
        y.MUADIL_GOSTER = izinli;
        YetkiUygula(&p.w, y);
        Pencere::yerlestir();

        QCOMPARE(p.btnSanalPos->isVisible(), izinli);
        QCOMPARE(p.actSanalPos->isEnabled(), izinli);
        QCOMPARE(p.mmMuadilleriniGoster->isEnabled(), izinli);

        QSignalSpy pos(p.actSanalPos, &QAction::triggered);
        QSignalSpy muadil(p.mmMuadilleriniGoster, &QAction::triggered);
        // The keys go to the window, not to the button or the menu, so only the window's shortcut
        // map can deliver them.
        QTest::keyClick(&p.w, Qt::Key_F9);
        QTest::keyClick(&p.w, Qt::Key_M, Qt::ControlModifier);
        // When denied, the disabled actions must not fire, even though their shortcuts are still
        // registered on the window.
        QCOMPARE(pos.count(), izinli ? 1 : 0);
        QCOMPARE(muadil.count(), izinli ? 1 : 0);
    }

    // A page built after the load applies the same permissions to itself.
    void sonradanKurulanSayfa()
    {
        Yetkiler y;
        y.satirVar = true;
        y.MIKTAR_GOSTERME = true;
        y.MUADIL_GOSTER = false;

        // A standalone page with no tab widget or window above it. YetkiUygula is applied to this
        // page alone and must still find the columns among its children.
        QWidget sayfa;
        sayfa.setObjectName(QStringLiteral("tabSepet"));
        auto* kolon = new QObject(&sayfa);
        kolon->setObjectName(QStringLiteral("Grdv_Spt_Bakiye"));
        kolon->setProperty("visible", true);
        auto* muadil = new QObject(&sayfa);
        muadil->setObjectName(QStringLiteral("grdv_spt_Muadil"));
        muadil->setProperty("visible", true);

        // MIKTAR_GOSTERME true hides the stock column, and MUADIL_GOSTER false hides the
        // equivalent column.
        YetkiUygula(&sayfa, y);
        QVERIFY(!kolon->property("visible").toBool());
        QVERIFY(!muadil->property("visible").toBool());
    }
};

// QTEST_MAIN creates the application object that the widgets, shortcuts and window exposure need.
QTEST_MAIN(TstYetki)
#include "tst_yetki.moc"
