// The search page: what its criteria send to the search procedure, the refusals, the no-result
// messages, the search log, the history of the last searches, the view switch, the keys, the
// list loaders and the catalogue list page.
//
// The list and search procedures are replaced here by small fakes with known rows, so that each
// test knows exactly what the page may show; the parameters the page sent are read back from
// the stand-in's call log.
#include "TestOrtami.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "catalogue/AramaIzgarasi.h"
#include "catalogue/AramaSayfasi.h"
#include "catalogue/KatalogSayfasi.h"
#include "catalogue/OemNumaralariSayfasi.h"
#include "standin/Standin.h"
#include "support/grid/GridColumn.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/grid/Grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

const QString kCari = QStringLiteral("120.01.001");
const QString kPlasiyer = QStringLiteral("P07");

// The quick-search text for which the replacement ap_Liste returns rows. init sets it to VAR
// before each test; tekKriterYeterli empties it, so an empty METIN finds the three rows and no
// "not found" message appears.
QString arananMetin;      // ap_Liste returns three rows exactly for this METIN
bool listeHatasi = false; // ap_Liste fails
// Counts calls to ap_KatalogListesi, which takes no parameters. katalogListesi sets it to zero and
// then expects 1 after the first load and 2 after the reload.
int katalogCagrisi = 0;

// Builds a procedure result from column names and rows in the given order. An empty row list gives
// a result that has columns but no rows.
ProcedureResult satirlar(const QStringList& kolonlar, const QList<QVariantList>& rows)
{
    ProcedureResult r;
    r.columns = kolonlar;
    for (const QVariantList& row : rows)
        r.addRow(row);
    return r;
}

// Shared by ap_Liste and ap_ListeNew, so both views see the same rows. When listeHatasi is set it
// throws before building any result, which lets veritabaniHatasi test a failing search.
ProcedureResult aramaSonucu(ProcedureCall& c)
{
    if (listeHatasi)
        throw DbError(DbError::Kind::Statement, QStringLiteral("ap_Liste çalışmadı"));
    ProcedureResult r;
    // The columns are returned even when there are no rows, so the page always gets a table with
    // the expected column set.
    r.columns = {QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("IMG"), QStringLiteral("STOK_IMG"),
                 QStringLiteral("stok_durum"), QStringLiteral("muadil_kod"), QStringLiteral("KAMPANYA"), QStringLiteral("RENK1")};
    // Only an exact match on METIN yields rows. With arananMetin set to VAR, a search for FILTRE
    // returns zero rows, and that is what the "not found" and log tests rely on.
    if (c.text(QStringLiteral("METIN")) == arananMetin) {
        // Three rows, ST1 to ST3. ST1 is the first row after a search and ST2 is reached with one
        // Down key in klavyeYoluVeOemSayfasi.
        for (int i = 1; i <= 3; ++i)
            r.addRow({QStringLiteral("ST%1").arg(i), QStringLiteral("ÜRÜN %1").arg(i), 0, QVariant(), QStringLiteral("1VAR"),
                      QString(), 0, 0});
    }
    return r;
}

// Registers every procedure the page calls in these tests. It runs once in initTestCase and again
// through the guard in standinIleArama, which puts these procedures back after Standin::kur.
void sahteProsedurler()
{
    // Two supplier names. listeYukleyiciler expects three combo items, because the page puts an
    // empty entry first.
    Standin::prosedurEkle(QStringLiteral("ap_Marka"), [](ProcedureCall&) {
        return satirlar({QStringLiteral("MARKA")}, {{QStringLiteral("BOSCH")}, {QStringLiteral("MANN")}});
    });
    Standin::prosedurEkle(QStringLiteral("ap_AracMarka"), [](ProcedureCall&) {
        return satirlar({QStringLiteral("ARACMARKA")}, {{QStringLiteral("FIAT")}, {QStringLiteral("FORD")}});
    });
    // Vehicle models depend on the MARKA parameter: one make returns two models and any other make
    // returns one. The tests use this to tell which make's models were loaded.
    Standin::prosedurEkle(QStringLiteral("ap_AracModel"), [](ProcedureCall& c) {
        if (c.text(QStringLiteral("MARKA")) == QLatin1String("FORD"))
            return satirlar({QStringLiteral("ARACMODEL")}, {{QStringLiteral("FIESTA")}, {QStringLiteral("FOCUS")}});
        return satirlar({QStringLiteral("ARACMODEL")}, {{QStringLiteral("DOBLO")}});
    });
    // Main categories have a code and a description. The page is expected to show the description
    // and send the code with a percent sign appended, so index 1 sends 10% and index 2 sends 20%.
    Standin::prosedurEkle(QStringLiteral("ap_AnaKategori"), [](ProcedureCall&) {
        return satirlar({QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")},
                        {{QStringLiteral("10"), QStringLiteral("FİLTRE")}, {QStringLiteral("20"), QStringLiteral("FREN")}});
    });
    // The first main category's prefix, 10%, returns two sub-categories; any other code returns
    // the single 2001 row. For example, main index 1 with sub-category index 1 sends ALTGRUP1
    // 1002.
    Standin::prosedurEkle(QStringLiteral("ap_AltKategori"), [](ProcedureCall& c) {
        if (c.text(QStringLiteral("KOD")) == QLatin1String("10%"))
            return satirlar({QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")},
                            {{QStringLiteral("1001"), QStringLiteral("YAĞ FİLTRESİ")}, {QStringLiteral("1002"), QStringLiteral("HAVA FİLTRESİ")}});
        return satirlar({QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")}, {{QStringLiteral("2001"), QStringLiteral("BALATA")}});
    });
    // The second sub-group list does not depend on the main category. Its index 0 always sends A1.
    Standin::prosedurEkle(QStringLiteral("ap_AltKategori2"), [](ProcedureCall&) {
        return satirlar({QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")}, {{QStringLiteral("A1"), QStringLiteral("ALT İKİ")}});
    });
    Standin::prosedurEkle(QStringLiteral("ap_Liste"), aramaSonucu);
    Standin::prosedurEkle(QStringLiteral("ap_ListeNew"), aramaSonucu);
    // Calls without parameters are counted here, not read from the call log.
    Standin::prosedurEkle(QStringLiteral("ap_KatalogListesi"), [](ProcedureCall&) {
        ++katalogCagrisi;
        return satirlar({QStringLiteral("katalogisim"), QStringLiteral("katalogadres")},
                        {{QStringLiteral("Bosch Katalog"), QStringLiteral("https://katalog.example.com/bosch?dil=tr")},
                         {QStringLiteral("Bozuk"), QStringLiteral("javascript:alert(1)")},
                         {QStringLiteral("Dosya"), QStringLiteral("file:///etc/passwd")}});
    });
}

// The fourteen parameters of an empty customer search; a row of a table changes some of them.
QVariantMap beklenenParametreler(const QVariantMap& degisen)
{
    // The defaults are what a customer search with no criteria sends: empty strings, the customer
    // code kCari and three false flags.
    QVariantMap m{
        {QStringLiteral("METIN"), QString()}, {QStringLiteral("MARKA"), QString()}, {QStringLiteral("CARIKOD"), kCari},
        {QStringLiteral("ANAGRUP"), QString()}, {QStringLiteral("ALTGRUP1"), QString()}, {QStringLiteral("ALTGRUP2"), QString()},
        {QStringLiteral("ARACMARKA"), QString()}, {QStringLiteral("ARACMODEL"), QString()}, {QStringLiteral("MUADIL"), QString()},
        {QStringLiteral("TAMAMLAYICI"), QString()}, {QStringLiteral("STOKDURUM"), QString()}, {QStringLiteral("KMP"), false},
        {QStringLiteral("YENI"), false}, {QStringLiteral("ISPLASIYER"), false},
    };
    // insert overwrites a default with the row's value. A key that is not among the fourteen would
    // be added here, and the key comparison in parametreler would then fail.
    for (auto i = degisen.cbegin(); i != degisen.cend(); ++i)
        m.insert(i.key(), i.value());
    return m;
}

// Types a text key by key, also letters beyond ASCII.
void yaz(QWidget* w, const QString& metin)
{
    // Key_unknown with a text makes each event carry only the character, so the line edit inserts
    // the text as typed and the page's upper-casing applies to each inserted letter.
    for (const QChar c : metin) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// One TB_ARAMA row as read back by aramaLoglari. kisit holds the KISIT1 criteria summary, sonuc
// the row count of the search, and aktifSure the value from setAktifSure.
struct LogSatiri {
    QString kullid;
    int terminal = 0;
    QString kisit;
    int sonuc = -1;
    double aktifSure = -1;
    int loginId = 0;
};

// Reads every row of the search log table in the company database; init empties that table before
// each test.
QList<LogSatiri> aramaLoglari()
{
    Query q;
    // Ordering by rowid returns the rows in insertion order, so index 0 is the first search in the
    // test.
    q.sql(QStringLiteral("select KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID from TB_ARAMA order by rowid"));
    QList<LogSatiri> out;
    for (q.open(); !q.eof(); q.next())
        out << LogSatiri{q.text(QStringLiteral("KULLID")), q.integer(QStringLiteral("TERMINALNO")), q.text(QStringLiteral("KISIT1")),
                         q.integer(QStringLiteral("SONUC")), q.number(QStringLiteral("AKTIFSURE")), q.integer(QStringLiteral("LOGINID"))};
    return out;
}

} // namespace

// Each test gets a new search page built against one profile that lives for the whole run. The
// mutable globals of the anonymous namespace are reset in init.
class TstAramaSayfasi : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    // Built from the installation settings in initTestCase. Tests change KatalogGorunum and
    // ZavroHost directly, and init restores both.
    std::unique_ptr<TProperties> m_profil;
    // Passed to the page by baglan. Tests change fields after that, such as Aramayapsin and
    // CariKodu, and expect the page to act on the new values.
    TProgramUser m_kullanici;
    // Owned here, except in tuslar, which releases it to a tab widget. reset on an empty pointer
    // in cleanup then does nothing.
    std::unique_ptr<AramaSayfasi> m_sayfa;

    // The environment's dialog responder records the messages the page would show. Tests read and
    // clear it, and cleanup checks it for problems.
    DialogResponder& cevap() { return m_ortam->responder(); }
    AramaSayfasi& s() { return *m_sayfa; }

    // Sets both user fields together, with Plasiyermi E or H and KullaniciTipi 1 or 0, so the page
    // sees one consistent personnel or customer user.
    void personelYap(bool personel)
    {
        m_kullanici.Plasiyermi = personel ? QStringLiteral("E") : QStringLiteral("H");
        m_kullanici.KullaniciTipi = personel ? 1 : 0;
    }
    // Only the ap_Liste call log. Calls from catalogue view go to ap_ListeNew and are read
    // separately.
    QList<Standin::Cagri> aramalar() const { return Standin::cagrilar(QStringLiteral("ap_Liste")); }
    // Changes only the quick text. Every other criterion keeps its value, so tests set the other
    // criteria first and then call this.
    void ara(const QString& metin)
    {
        s().edtHizliArama->setText(metin);
        s().btnBul->click();
    }

private slots:
    // The test environment must exist before the installation settings are read and the procedures
    // registered, because those steps use its databases.
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>();
        Kurulum k;
        k.oku();
        m_profil = std::make_unique<TProperties>(k);
        sahteProsedurler();
    }

    // The page is rebuilt for every test. The globals and the static AramaProseduru are reset
    // first, because earlier tests change them and the page reads them.
    void init()
    {
        Standin::cagriKaydiniTemizle();
        // Earlier tests leave rows in the search log, and the log tests expect exact counts.
        Standin::betikCalistir(Database::Sirket, QStringLiteral("DELETE FROM TB_ARAMA;"));
        cevap().clear();
        arananMetin = QStringLiteral("VAR");
        listeHatasi = false;
        // AramaProseduru is static, and gorunumDegistir and girisSonrasi switch it to ap_ListeNew,
        // so each test starts in list view.
        AramaSayfasi::AramaProseduru = QStringLiteral("ap_Liste");
        m_profil->KatalogGorunum = false;
        m_profil->ZavroHost = true;
        m_kullanici = TProgramUser();
        m_kullanici.CariKodu = kCari;
        m_kullanici.PlasiyerKodu = kPlasiyer;
        m_kullanici.TerninalNo = 7;
        personelYap(false);
        // The login id that aramaLogu expects in the LOGINID column.
        Oturum::fBaglantiID = 4711;
        m_sayfa = std::make_unique<AramaSayfasi>();
        m_sayfa->baglan(*m_profil, m_kullanici);
        // Loads the supplier, vehicle-make, main-category and second-sub-group lists the way the
        // page would after login. Without these loads the combo indexes used by the data rows
        // would point at nothing.
        m_sayfa->actTedarikciLoadExecute();
        m_sayfa->actMarkaLoadExecute();
        m_sayfa->actAnaKategoriLoadExecute();
        m_sayfa->actAltKategori2LoadExecute();
        // Clearing the call log again removes the list-loading calls, so each test counts only the
        // calls it causes itself.
        Standin::cagriKaydiniTemizle();
    }

    void cleanup()
    {
        // Destroying the page before the responder check lets anything shown while the page is
        // torn down also be recorded.
        m_sayfa.reset();
        // A test fails if the responder recorded a problem, for example a dialog that no test
        // answered.
        QVERIFY2(cevap().problems().isEmpty(), qPrintable(cevap().problems()));
    }

    void cleanupTestCase()
    {
        // The profile is released before the environment it was read from.
        m_profil.reset();
        m_ortam.reset();
    }

    // ---- criteria → parameters ----

    void parametreler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("marka");
        QTest::addColumn<QString>("aracMarka");
        QTest::addColumn<QString>("aracModel");
        QTest::addColumn<int>("ana");
        QTest::addColumn<int>("alt1");
        QTest::addColumn<int>("alt2");
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("kmp");
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<bool>("personel");
        QTest::addColumn<QString>("muadil");
        QTest::addColumn<QString>("tamamlayici");
        QTest::addColumn<QVariantMap>("beklenen");

        // b is an empty text. An index of -1 means no item is chosen in that combo.
        const QString b;
        QTest::newRow("hızlı arama") << "FILTRE" << b << b << b << -1 << -1 << -1 << -1 << false << false << false << b << b
                                     << beklenenParametreler({{"METIN", "FILTRE"}});
        // Stock-state index 0 is the blank entry and is sent as a single space, not as an empty
        // string, while index 5 is sent as S5.
        QTest::newRow("yalnız boş stok durumu") << b << b << b << b << -1 << -1 << -1 << 0 << false << false << false << b << b
                                                << beklenenParametreler({{"STOKDURUM", " "}});
        QTest::newRow("stok durumu Yok") << b << b << b << b << -1 << -1 << -1 << 5 << false << false << false << b << b
                                         << beklenenParametreler({{"STOKDURUM", "S5"}});
        QTest::newRow("son stok durumu") << b << b << b << b << -1 << -1 << -1 << 8 << false << false << false << b << b
                                         << beklenenParametreler({{"STOKDURUM", "S8"}});
        // Main index 1 selects the first category, sent as 10%. That loads its two sub-categories,
        // and sub-category index 1 then sends 1002.
        QTest::newRow("ana kategori öneki ve alt kategori")
            << b << b << b << b << 1 << 1 << -1 << -1 << false << false << false << b << b
            << beklenenParametreler({{"ANAGRUP", "10%"}, {"ALTGRUP1", "1002"}});
        QTest::newRow("ikinci ana kategori") << b << b << b << b << 2 << 0 << -1 << -1 << false << false << false << b << b
                                             << beklenenParametreler({{"ANAGRUP", "20%"}, {"ALTGRUP1", "2001"}});
        // Main index 0 is the blank item, so ANAGRUP stays empty. The campaign box is ticked so
        // the search still has a criterion and is not refused.
        QTest::newRow("ana kategori boş kalemi") << b << b << b << b << 0 << -1 << -1 << -1 << true << false << false << b << b
                                                 << beklenenParametreler({{"KMP", true}});
        QTest::newRow("alt grup 2") << b << b << b << b << -1 << -1 << 0 << -1 << false << false << false << b << b
                                    << beklenenParametreler({{"ALTGRUP2", "A1"}});
        QTest::newRow("marka kampanya yeni") << "ŞİŞE" << "BOSCH" << b << b << -1 << -1 << -1 << -1 << true << true << false << b << b
                                             << beklenenParametreler({{"METIN", "ŞİŞE"}, {"MARKA", "BOSCH"}, {"KMP", true}, {"YENI", true}});
        QTest::newRow("araç marka ve model") << b << b << "FORD" << "FOCUS" << -1 << -1 << -1 << -1 << false << false << false << b << b
                                             << beklenenParametreler({{"ARACMARKA", "FORD"}, {"ARACMODEL", "FOCUS"}});
        // A personnel user sends ISPLASIYER true. CARIKOD stays kCari, because the defaults
        // already contain it.
        QTest::newRow("personel") << "X1" << b << b << b << -1 << -1 << -1 << -1 << false << false << true << b << b
                                  << beklenenParametreler({{"METIN", "X1"}, {"ISPLASIYER", true}});
        QTest::newRow("muadil ve tamamlayıcı anahtarı") << b << b << b << b << -1 << -1 << -1 << -1 << false << false << false
                                                       << "M77" << "T5"
                                                       << beklenenParametreler({{"MUADIL", "M77"}, {"TAMAMLAYICI", "T5"}});
    }

    // Applies one data row's criteria, clicks Bul once, and compares every parameter of the single
    // ap_Liste call with the expected map.
    void parametreler()
    {
        QFETCH(QString, metin);
        QFETCH(QString, marka);
        QFETCH(QString, aracMarka);
        QFETCH(QString, aracModel);
        QFETCH(int, ana);
        QFETCH(int, alt1);
        QFETCH(int, alt2);
        QFETCH(int, durum);
        QFETCH(bool, kmp);
        QFETCH(bool, yeni);
        QFETCH(bool, personel);
        QFETCH(QString, muadil);
        QFETCH(QString, tamamlayici);
        QFETCH(QVariantMap, beklenen);

        personelYap(personel);
        s().edtHizliArama->setText(metin);
        s().cmbMarka->setCurrentText(marka);
        // The vehicle make is chosen by index so that the page loads that make's models. The model
        // is chosen only after that, because before that load the model list does not contain it.
        s().cmbAracMarka->setCurrentIndex(s().cmbAracMarka->findText(aracMarka));
        if (!aracModel.isEmpty())
            s().cmbModel->setCurrentIndex(s().cmbModel->findText(aracModel));
        s().cmbAna->setCurrentIndex(ana);
        s().cmbAlt1->setCurrentIndex(alt1);
        s().cmbAlt2->setCurrentIndex(alt2);
        s().cmbDurum->setCurrentIndex(durum);
        s().chkKmp->setChecked(kmp);
        s().chkYeni->setChecked(yeni);
        s().edtMuadil->setText(muadil);
        s().edtTamamlayici->setText(tamamlayici);
        // findText of an empty text finds the blank first entry, so when no make is given the
        // combo is set to -1 at the end, leaving no make chosen.
        if (aracMarka.isEmpty())
            s().cmbAracMarka->setCurrentIndex(-1);

        s().btnBul->click();

        const auto c = aramalar();
        QCOMPARE(c.size(), 1);
        const QVariantMap& gonderilen = c.first().params;
        // The key sets must match exactly, so any parameter that is missing or added fails here
        // before the values are compared.
        QCOMPARE(gonderilen.keys(), beklenen.keys());
        for (auto i = beklenen.cbegin(); i != beklenen.cend(); ++i) {
            const QVariant v = gonderilen.value(i.key());
            // Flags must arrive typed as bool. A text such as "true" would fail the type check.
            if (i.value().typeId() == QMetaType::Bool) {
                QVERIFY2(v.typeId() == QMetaType::Bool, qPrintable(i.key()));
                QCOMPARE(v.toBool(), i.value().toBool());
            } else {
                // A text parameter must not be NULL. Empty criteria are expected as empty strings.
                QVERIFY2(!v.isNull(), qPrintable(i.key() + QStringLiteral(" NULL gitti")));
                QCOMPARE(v.toString(), i.value().toString());
            }
        }
        // In list view only ap_Liste may be called.
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_ListeNew")).isEmpty());
        // The search button must be usable again after the search.
        QVERIFY(s().btnBul->isEnabled());
    }

    // ---- refusals ----

    void aramaYetkisi_data()
    {
        QTest::addColumn<bool>("personel");
        QTest::addColumn<bool>("yetki");
        QTest::addColumn<bool>("arar");
        QTest::newRow("müşteri, yetkili") << false << true << true;
        QTest::newRow("müşteri, yetkisiz") << false << false << false;
        // A personnel user searches even when Aramayapsin is false, so the right is checked only
        // for customers.
        QTest::newRow("personel, yetki alanı kapalı") << true << false << true;
    }

    void aramaYetkisi()
    {
        QFETCH(bool, personel);
        QFETCH(bool, yetki);
        QFETCH(bool, arar);
        personelYap(personel);
        m_kullanici.Aramayapsin = yetki;
        int kontrol = 0;
        // With ZavroHost false the page asks the connection check. The counter shows that a
        // refused search never reaches that check.
        m_profil->ZavroHost = false;
        s().setBaglantiKontrol([&kontrol] { ++kontrol; return true; });

        ara(QStringLiteral("VAR"));

        // A refused search sends no call, writes no log row and does not run the check. An allowed
        // search does each of them once.
        QCOMPARE(aramalar().size(), arar ? 1 : 0);
        QCOMPARE(aramaLoglari().size(), arar ? 1 : 0);
        QCOMPARE(kontrol, arar ? 1 : 0);
        if (arar) {
            QVERIFY(cevap().messages().isEmpty());
            QCOMPARE(s().grdArama->satirSayisi(), 3);
        } else {
            QCOMPARE(cevap().messageTexts(), QStringList{QStringLiteral("Arama yapma yetkiniz bulunmamaktadır")});
            QCOMPARE(cevap().messages().first().kind, int(mtDikkat));
            QCOMPARE(s().grdArama->satirSayisi(), 0);
        }
        QVERIFY(s().btnBul->isEnabled());
    }

    // A search that is refused for lack of criteria must leave the previous result and the log
    // untouched.
    void kriterYok()
    {
        ara(QStringLiteral("VAR"));
        QCOMPARE(s().grdArama->satirSayisi(), 3);
        cevap().clear();

        s().edtHizliArama->clear();
        s().btnBul->click();

        QCOMPARE(cevap().messageTexts(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
        QCOMPARE(cevap().messages().first().kind, int(mtDikkat));
        QCOMPARE(aramalar().size(), 1);          // only the first search reached the database
        QCOMPARE(aramaLoglari().size(), 1);
        QCOMPARE(s().grdArama->satirSayisi(), 3);   // the previous result stays
        QVERIFY(s().btnBul->isEnabled());
    }

    void tekKriterYeterli_data()
    {
        QTest::addColumn<QString>("kontrol");
        QTest::newRow("kampanya") << "chkKmp";
        QTest::newRow("yeni") << "chkYeni";
        QTest::newRow("yedek parça") << "chkLDYedek";
        QTest::newRow("muadil") << "edtMuadil";
        QTest::newRow("tamamlayıcı") << "edtTamamlayici";
        QTest::newRow("orjinal kodu") << "edtOrjinalKodu";
        QTest::newRow("grup kodu") << "edtGrupKodu";
        QTest::newRow("tedarikçi") << "cmbMarka";
        QTest::newRow("ana kategori") << "cmbAna";
        QTest::newRow("araç marka") << "cmbAracMarka";
    }

    // Each control alone must count as a criterion for vrtkontrol and must let the search go ahead
    // without any message.
    void tekKriterYeterli()
    {
        QFETCH(QString, kontrol);
        // With an empty arananMetin, the empty METIN these searches send matches, so three rows
        // come back and no "not found" message is shown.
        arananMetin = QString();   // rows for an empty quick text: no "not found" message
        QVERIFY(!s().vrtkontrol());
        QObject* o = s().findChild<QObject*>(kontrol);
        QVERIFY(o);
        if (auto* k = qobject_cast<QCheckBox*>(o))
            k->setChecked(true);
        else if (auto* e = qobject_cast<QLineEdit*>(o))
            e->setText(QStringLiteral("K1"));
        else if (auto* c = qobject_cast<QComboBox*>(o))
            c->setCurrentIndex(1);
        QVERIFY(s().vrtkontrol());
        s().btnBul->click();
        QCOMPARE(aramalar().size(), 1);
        QVERIFY(cevap().messages().isEmpty());
    }

    // ---- nothing found ----

    void bulunamadi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("marka");
        QTest::addColumn<bool>("kmp");
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");   // empty: no message
        QTest::addColumn<int>("satir");

        // The message lists the make, campaign, new and quick-text parts in that order, each
        // padded with spaces. In "hepsi" the four criteria give the four parts ahead of the
        // closing words.
        QTest::newRow("hızlı metin") << "FILTRE" << "" << false << false << -1 << " FILTRE aramalı  ürün bulunamadı.. " << 0;
        QTest::newRow("marka") << "" << "BOSCH" << false << false << -1 << "BOSCH Markalı  ürün bulunamadı.. " << 0;
        QTest::newRow("hepsi") << "ABC" << "MANN" << true << true << -1
                               << "MANN Markalı  Kampanyalı  Yeni  ABC aramalı  ürün bulunamadı.. " << 0;
        QTest::newRow("kampanya") << "" << "" << true << false << -1 << " Kampanyalı  ürün bulunamadı.. " << 0;
        // Nothing is found, but stock state alone produces no message. The log row is still
        // written with a result of 0.
        QTest::newRow("yalnız stok durumu") << "" << "" << false << false << 5 << "" << 0;
        // VAR matches, so three rows come back and no message appears even with a make and
        // campaign set.
        QTest::newRow("bulundu") << "VAR" << "BOSCH" << true << false << -1 << "" << 3;
    }

    void bulunamadi()
    {
        QFETCH(QString, metin);
        QFETCH(QString, marka);
        QFETCH(bool, kmp);
        QFETCH(bool, yeni);
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        QFETCH(int, satir);

        s().cmbMarka->setCurrentText(marka);
        s().chkKmp->setChecked(kmp);
        s().chkYeni->setChecked(yeni);
        s().cmbDurum->setCurrentIndex(durum);
        ara(metin);

        if (mesaj.isEmpty()) {
            QVERIFY(cevap().messages().isEmpty());
        } else {
            QCOMPARE(cevap().messageTexts(), QStringList{mesaj});
            QCOMPARE(cevap().messages().first().kind, int(mtDikkat));
        }
        QCOMPARE(s().grdArama->satirSayisi(), satir);
        const auto log = aramaLoglari();
        QCOMPARE(log.size(), 1);
        // The log's result column holds the number of rows shown, 0 or 3 here.
        QCOMPARE(log.first().sonuc, satir);
    }

    // ---- search log ----

    void aramaLogu_data()
    {
        QTest::addColumn<bool>("personel");
        QTest::addColumn<QString>("kullid");
        QTest::newRow("müşteri") << false << kCari;
        QTest::newRow("personel") << true << kPlasiyer;
    }

    // Two searches with the same campaign flag: FILTRE finds nothing and VAR finds three rows.
    // This checks the user id, terminal, summary, result, active time and login id in the log
    // rows.
    void aramaLogu()
    {
        QFETCH(bool, personel);
        // The log's user id is the customer code for a customer and the salesperson code for
        // personnel.
        QFETCH(QString, kullid);
        personelYap(personel);
        // The page takes its active time from this function, so the log must hold exactly 12.5.
        s().setAktifSure([] { return 12.5; });
        s().chkKmp->setChecked(true);
        ara(QStringLiteral("FILTRE"));
        ara(QStringLiteral("VAR"));

        const auto log = aramaLoglari();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].kullid, kullid);
        QCOMPARE(log[0].terminal, 7);
        // Each criterion is written as a bracketed label, an arrow and the value in braces,
        // followed by a space. A ticked box is written as x.
        QCOMPARE(log[0].kisit, QStringLiteral("[Hızlı Arama]->{FILTRE} [Kampanya]->{x} "));
        QCOMPARE(log[0].sonuc, 0);
        QCOMPARE(log[0].aktifSure, 12.5);
        QCOMPARE(log[0].loginId, 4711);
        QCOMPARE(log[1].kisit, QStringLiteral("[Hızlı Arama]->{VAR} [Kampanya]->{x} "));
        QCOMPARE(log[1].sonuc, 3);
    }

    void kriterOzeti_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("muadil");
        QTest::addColumn<QString>("ozet");
        const QString ortak = QStringLiteral("[Hızlı Arama]->{VAR} [Araç Marka]->{FORD} [Araç Model]->{FIESTA} ");
        const QString son = QStringLiteral("[Tedarikçi]->{BOSCH} [Ana Ürün Grubu]->{FİLTRE} [Alt Ürün Grubu 1]->{YAĞ FİLTRESİ} "
                                           "[Alt Ürün Grubu 2]->{ALT İKİ} [Kampanya]->{x} [Yeni]->{x} ");
        // Stock-state index 2 is written as Kritik. Index 0, the blank entry, is left out of the
        // summary altogether.
        QTest::newRow("stok durumu Kritik") << 2 << "" << ortak + "[Stok Durumu]->{Kritik} " + son + "[Orjinal Kodu]->{OEM1} [Grup Kodu]->{G9} ";
        QTest::newRow("boş stok durumu yazılmaz") << 0 << "" << ortak + son + "[Orjinal Kodu]->{OEM1} [Grup Kodu]->{G9} ";
        QTest::newRow("muadil araması") << -1 << "M77" << ortak + son + "[Muadil]->{M77} [Orjinal Kodu]->{OEM1} [Grup Kodu]->{G9} ";
    }

    // Sets every criterion and checks the order in which they appear in the log summary. Stock
    // state comes right after the vehicle model, and the equivalent code comes before the original
    // and group codes.
    void kriterOzeti()
    {
        QFETCH(int, durum);
        QFETCH(QString, muadil);
        QFETCH(QString, ozet);
        s().edtHizliArama->setText(QStringLiteral("VAR"));
        s().cmbAracMarka->setCurrentText(QStringLiteral("FORD"));
        s().cmbModel->setCurrentText(QStringLiteral("FIESTA"));
        s().cmbDurum->setCurrentIndex(durum);
        s().cmbMarka->setCurrentText(QStringLiteral("BOSCH"));
        // Main index 1 loads the sub-categories of 10%, so sub-category index 0 is the oil-filter
        // entry that appears in the expected summary.
        s().cmbAna->setCurrentIndex(1);
        s().cmbAlt1->setCurrentIndex(0);
        s().cmbAlt2->setCurrentIndex(0);
        s().chkKmp->setChecked(true);
        s().chkYeni->setChecked(true);
        s().edtMuadil->setText(muadil);
        s().edtOrjinalKodu->setText(QStringLiteral("OEM1"));
        s().edtGrupKodu->setText(QStringLiteral("G9"));
        s().btnBul->click();

        const auto log = aramaLoglari();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().kisit, ozet);
    }

    // ---- history ----

    void gecmisSirasiVeSiniri()
    {
        // 22 searches: the first falls out of the 21 slots.
        for (int i = 1; i <= 22; ++i) {
            // The campaign box alternates and the stock state cycles with i % 9. For example, i 9
            // and i 18 give index 0, the blank state, which must also come back from the history.
            s().chkKmp->setChecked(i % 2 == 0);
            s().cmbDurum->setCurrentIndex(i % 9);
            ara(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')));
        }
        QCOMPARE(aramalar().size(), 22);
        // Clearing leaves the history cursor at 0, so the first Önceki press wraps to slot 20, the
        // newest search.
        s().actTemizleExecute();

        for (int adim = 0; adim < 21; ++adim) {
            // Step adim recalls search 22 - adim from slot 20 - adim. Step 0 recalls K22 from slot
            // 20, and step 20 recalls K02 from slot 0.
            const int i = 22 - adim;
            s().btnOnceki->click();
            QCOMPARE(s().AramaGecmisiIndex(), 20 - adim);
            QCOMPARE(s().edtHizliArama->text(), QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')));
            QCOMPARE(s().chkKmp->isChecked(), i % 2 == 0);
            QCOMPARE(s().cmbDurum->currentIndex(), i % 9);
        }
        // From slot 0 the cursor wraps to the newest search; K01 is gone.
        s().btnOnceki->click();
        QCOMPARE(s().AramaGecmisiIndex(), 20);
        QCOMPARE(s().edtHizliArama->text(), QStringLiteral("K22"));
        // Recalling never searches.
        QCOMPARE(aramalar().size(), 22);
    }

    // Recalls criteria from the history, including an empty slot, and checks that a search with an
    // equivalent code does not enter the history.
    void gecmisKriterleri()
    {
        // An empty history restores empty criteria.
        s().edtHizliArama->setText(QStringLiteral("ELLE"));
        s().chkYeni->setChecked(true);
        // The first press replaces the typed text and the ticked box with the empty slot 20.
        // Recalling an empty slot also clears the criteria.
        s().btnOnceki->click();
        QCOMPARE(s().AramaGecmisiIndex(), 20);
        QCOMPARE(s().edtHizliArama->text(), QString());
        QVERIFY(!s().chkYeni->isChecked());
        QCOMPARE(s().cmbDurum->currentIndex(), -1);

        s().cmbMarka->setCurrentText(QStringLiteral("MANN"));
        s().cmbAracMarka->setCurrentText(QStringLiteral("FORD"));
        s().cmbModel->setCurrentText(QStringLiteral("FOCUS"));
        s().edtOrjinalKodu->setText(QStringLiteral("OE-1"));
        s().edtGrupKodu->setText(QStringLiteral("GR"));
        s().chkYeni->setChecked(true);
        ara(QStringLiteral("ILK"));
        // After a search the cursor is at 0, so the next press would again wrap to the newest
        // slot.
        QCOMPARE(s().AramaGecmisiIndex(), 0);

        // An equivalents search does not enter the history.
        s().actTemizleExecute();
        s().edtMuadil->setText(QStringLiteral("M1"));
        s().btnBul->click();
        QCOMPARE(aramalar().size(), 2);
        s().edtMuadil->clear();

        // A different make is chosen before the recall. The recall must put the old make back and
        // load its models again, otherwise the old model could not be selected.
        s().cmbAracMarka->setCurrentText(QStringLiteral("FIAT"));
        s().btnOnceki->click();
        QCOMPARE(s().edtHizliArama->text(), QStringLiteral("ILK"));
        QCOMPARE(s().cmbMarka->currentText(), QStringLiteral("MANN"));
        QCOMPARE(s().cmbAracMarka->currentText(), QStringLiteral("FORD"));
        QCOMPARE(s().cmbModel->currentText(), QStringLiteral("FOCUS"));   // the models of FORD came back
        QCOMPARE(s().edtOrjinalKodu->text(), QStringLiteral("OE-1"));
        QCOMPARE(s().edtGrupKodu->text(), QStringLiteral("GR"));
        QVERIFY(s().chkYeni->isChecked());
        QCOMPARE(s().edtMuadil->text(), QString());

        // The next step goes to an older, empty slot; a clear sets the cursor back.
        s().btnOnceki->click();
        QCOMPARE(s().AramaGecmisiIndex(), 19);
        QCOMPARE(s().edtHizliArama->text(), QString());
        s().actTemizleExecute();
        // Clearing sets the cursor back to 0. The next press then wraps to slot 20 and the saved
        // ILK search comes back.
        QCOMPARE(s().AramaGecmisiIndex(), 0);
        s().btnOnceki->click();
        QCOMPARE(s().edtHizliArama->text(), QStringLiteral("ILK"));
    }

    // ---- clearing and the lists ----

    void temizle()
    {
        s().edtHizliArama->setText(QStringLiteral("VAR"));
        s().cmbMarka->setCurrentText(QStringLiteral("BOSCH"));
        s().cmbAracMarka->setCurrentText(QStringLiteral("FORD"));
        s().cmbModel->setCurrentText(QStringLiteral("FOCUS"));
        s().cmbAna->setCurrentIndex(1);
        s().cmbAlt1->setCurrentIndex(0);
        s().cmbAlt2->setCurrentIndex(0);
        s().cmbDurum->setCurrentIndex(0);
        s().chkKmp->setChecked(true);
        s().chkYeni->setChecked(true);
        s().chkLDYedek->setChecked(true);
        s().edtMuadil->setText(QStringLiteral("M"));
        s().edtTamamlayici->setText(QStringLiteral("T"));
        s().edtOrjinalKodu->setText(QStringLiteral("O"));
        s().edtGrupKodu->setText(QStringLiteral("G"));
        s().btnBul->click();
        QCOMPARE(s().grdArama->satirSayisi(), 3);

        s().btnTemizle->click();

        QVERIFY(!s().vrtkontrol());
        // The sub-category and model lists depend on other choices, so clearing empties them. The
        // main categories, loaded once, stay loaded.
        QCOMPARE(s().cmbAlt1->count(), 0);
        QCOMPARE(s().cmbModel->count(), 0);
        QCOMPARE(s().cmbAna->currentIndex(), -1);
        QCOMPARE(s().cmbAna->count(), 3);        // the main categories stay loaded
        QCOMPARE(s().cmbAlt2->currentIndex(), -1);
        QCOMPARE(s().cmbDurum->currentIndex(), -1);
        QCOMPARE(s().grdArama->satirSayisi(), 0);
        QCOMPARE(aramalar().size(), 1);
    }

    // Checks the lists that init loaded, and how the model and sub-category lists follow the
    // vehicle make and the main category.
    void listeYukleyiciler()
    {
        // Supplier and vehicle-make lists start with an empty entry; nothing is chosen.
        QCOMPARE(s().cmbMarka->count(), 3);
        QCOMPARE(s().cmbMarka->itemText(0), QString());
        QCOMPARE(s().cmbMarka->itemText(1), QStringLiteral("BOSCH"));
        QCOMPARE(s().cmbMarka->currentText(), QString());
        QCOMPARE(s().cmbAracMarka->count(), 3);
        QCOMPARE(s().cmbAracMarka->currentText(), QString());
        // The main categories keep their blank first item and show descriptions.
        QCOMPARE(s().cmbAna->count(), 3);
        // The blank main-category item carries a single space as its data. That is the value sent
        // as ANAGRUP for that item.
        QCOMPARE(s().cmbAna->itemData(0).toString(), QStringLiteral(" "));
        QCOMPARE(s().cmbAna->itemText(2), QStringLiteral("FREN"));

        s().cmbAracMarka->setCurrentText(QStringLiteral("FORD"));
        auto modeller = Standin::cagrilar(QStringLiteral("ap_AracModel"));
        QCOMPARE(modeller.size(), 1);
        QCOMPARE(modeller.first().params.value(QStringLiteral("MARKA")).toString(), QStringLiteral("FORD"));
        QCOMPARE(s().cmbModel->count(), 2);
        QCOMPARE(s().cmbModel->currentIndex(), -1);   // no model is chosen for the user
        s().cmbModel->setCurrentIndex(1);
        // A different make reloads the models and drops the chosen model, leaving no model
        // selected.
        s().cmbAracMarka->setCurrentText(QStringLiteral("FIAT"));
        QCOMPARE(s().cmbModel->count(), 1);
        QCOMPARE(s().cmbModel->currentIndex(), -1);
        // The empty make empties the models without asking the database.
        s().cmbAracMarka->setCurrentIndex(0);
        QCOMPARE(s().cmbModel->count(), 0);
        // Still two calls: choosing the blank make empties the models without asking ap_AracModel
        // again.
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_AracModel")).size(), 2);

        s().cmbAna->setCurrentIndex(1);
        // Each main-category change loads its own sub-categories, with KOD set to the category
        // code plus a percent sign. The second change replaces the two 10% entries with the single
        // 2001 entry.
        s().cmbAna->setCurrentIndex(2);
        const auto alt = Standin::cagrilar(QStringLiteral("ap_AltKategori"));
        QCOMPARE(alt.size(), 2);
        QCOMPARE(alt[0].params.value(QStringLiteral("KOD")).toString(), QStringLiteral("10%"));
        QCOMPARE(alt[1].params.value(QStringLiteral("KOD")).toString(), QStringLiteral("20%"));
        QCOMPARE(s().cmbAlt1->count(), 1);
        QCOMPARE(s().cmbAlt1->itemText(0), QStringLiteral("BALATA"));
        QCOMPARE(s().cmbAlt1->currentIndex(), -1);
        // Back to the blank main category: the old sub-categories go, nothing is asked.
        s().cmbAlt1->setCurrentIndex(0);
        s().cmbAna->setCurrentIndex(0);
        QCOMPARE(s().cmbAlt1->count(), 0);
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_AltKategori")).size(), 2);
    }

    // ---- typing and keys ----

    void buyukHarf_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("şişe") << "şişe" << "ŞİŞE";
        QTest::newRow("i ve ı") << "filtre ılık" << "FİLTRE ILIK";
        QTest::newRow("kod") << "ab-12ç" << "AB-12Ç";
    }

    // Typing is upper-cased with Turkish rules: i becomes dotted capital İ and ı becomes I. The
    // cursor must stay at the end, and the search must send the upper-cased text.
    void buyukHarf()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, gorunen);
        yaz(s().edtHizliArama, yazilan);
        QCOMPARE(s().edtHizliArama->text(), gorunen);
        QCOMPARE(s().edtHizliArama->cursorPosition(), int(gorunen.size()));
        s().btnBul->click();
        QCOMPARE(aramalar().first().params.value(QStringLiteral("METIN")).toString(), gorunen);
    }

    void tuslar()
    {
        // The page in a work area with another page in front of it.
        QWidget pencere;
        // The window owns the layout and the tab widget. The tab widget owns both pages once they
        // are added.
        auto* l = new QVBoxLayout(&pencere);
        auto* alan = new QTabWidget(&pencere);
        auto* baska = new QLineEdit;
        alan->addTab(baska, QStringLiteral("Başka"));
        // The tab widget takes ownership of the page, and the window destroys it at the end of the
        // test. m_sayfa is released first so the page is not deleted twice.
        AramaSayfasi* sayfa = m_sayfa.release();
        alan->addTab(sayfa, sayfa->baslik());
        l->addWidget(alan);
        // The shortcuts are attached to the window, so they work while another tab is current.
        sayfa->kisayollariEkle(&pencere);
        alan->setCurrentIndex(0);
        pencere.show();
        pencere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        baska->setFocus();

        // Ctrl+F brings the search page and its quick-search box, from another page too.
        QTest::keyClick(&pencere, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(alan->currentWidget(), sayfa);
        QVERIFY(sayfa->edtHizliArama->hasFocus());

        // Enter in a criterion runs the search.
        QTest::keyClicks(sayfa->edtHizliArama, QStringLiteral("var"));
        QTest::keyClick(sayfa->edtHizliArama, Qt::Key_Return);
        QCOMPARE(aramalar().size(), 1);
        QCOMPARE(sayfa->grdArama->satirSayisi(), 3);
        sayfa->chkKmp->setFocus();
        // Enter from the keypad counts as Enter, and in a check box it also searches.
        QTest::keyClick(sayfa->chkKmp, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(aramalar().size(), 2);

        // F3 clears, from another page too, and brings the search page.
        alan->setCurrentIndex(0);
        baska->setFocus();
        // F3 clears the page, switches to the search tab and puts the focus in the quick-search
        // box.
        QTest::keyClick(&pencere, Qt::Key_F3);
        QCOMPARE(alan->currentWidget(), sayfa);
        QCOMPARE(sayfa->edtHizliArama->text(), QString());
        QCOMPARE(sayfa->grdArama->satirSayisi(), 0);
        QVERIFY(sayfa->edtHizliArama->hasFocus());

        // A search started while another page is in front shows the search page.
        alan->setCurrentIndex(0);
        sayfa->edtHizliArama->setText(QStringLiteral("YOK"));
        sayfa->btnBul->click();
        QCOMPARE(alan->currentWidget(), sayfa);
        // YOK does not match VAR, so this third search finds nothing and its message is expected.
        QCOMPARE(cevap().messageTexts(), QStringList{QStringLiteral(" YOK aramalı  ürün bulunamadı.. ")});
        QCOMPARE(aramalar().size(), 3);
        // m_sayfa gave the page to the work area; the window deletes it.
    }

    // After a search with rows the keyboard is on the table: Enter (or Down, Enter) adds the row
    // at once; Ctrl+F selects the old text so typing replaces it; a new search starts at the
    // table's left edge. The OEM page beside the list shows the focused row's numbers.
    void klavyeYoluVeOemSayfasi()
    {
        QWidget pencere;
        auto* l = new QVBoxLayout(&pencere);
        AramaSayfasi* sayfa = m_sayfa.get();
        // The layout reparents the page into the window. The guard below takes it back so the
        // unique_ptr still owns it when the window is destroyed.
        l->addWidget(sayfa);
        // The page stays the fixture's: it leaves the window before the window goes.
        const auto birak = qScopeGuard([&] {
            l->removeWidget(sayfa);
            sayfa->setParent(nullptr);
        });
        sayfa->kisayollariEkle(&pencere);
        // A fixed size makes the later check of the table's horizontal scroll range predictable.
        pencere.resize(640, 600);
        pencere.show();
        pencere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QStringList eklenen;
        // Records each added row as stock code, a bar and the source name. Rows added from this
        // table are expected to carry the source liste.
        sayfa->grdArama->setSiparisEkle([&eklenen](const QString& stok, const QString& kaynak) { eklenen << stok + QLatin1Char('|') + kaynak; });

        sayfa->edtHizliArama->setFocus();
        QTest::keyClicks(sayfa->edtHizliArama, QStringLiteral("var"));
        QTest::keyClick(sayfa->edtHizliArama, Qt::Key_Return);
        QCOMPARE(sayfa->grdArama->satirSayisi(), 3);
        GridView* tablo = sayfa->grdArama->view();
        // After a search with rows the focus moves to the table and the current row is 0, so a
        // single Enter adds ST1.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tablo));
        QCOMPARE(tablo->currentIndex().row(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(eklenen, QStringList{QStringLiteral("ST1|liste")});
        // Down moves to row 1, so the second Enter adds ST2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(eklenen.last(), QStringLiteral("ST2|liste"));

        // The OEM page is the second page of the result area and reads the focused row.
        QCOMPARE(sayfa->pgcAna->count(), 2);
        QCOMPARE(sayfa->pgcAna->tabText(1), QStringLiteral("OEM Numaraları"));
        // The call log is cleared so that only the OEM tab's own call is counted.
        Standin::cagriKaydiniTemizle();
        sayfa->pgcAna->setCurrentIndex(1);
        // The OEM page shows the focused row, ST2 after the Down key, and asks ap_GetStokOEM for
        // that code.
        QCOMPARE(sayfa->tabOemNumaralari->pnlStokKodu->text(), QStringLiteral("ST2"));
        const auto oem = Standin::cagrilar(QStringLiteral("ap_GetStokOEM"));
        QCOMPARE(oem.size(), 1);
        QCOMPARE(oem.first().params.value(QStringLiteral("STOKKODU")).toString(), QStringLiteral("ST2"));
        sayfa->pgcAna->setCurrentIndex(0);

        // The table scrolled to its right end; Ctrl+F, type, Enter: the new search starts left.
        QScrollBar* yatay = tablo->horizontalScrollBar();
        // A very wide current column gives the table a horizontal scroll range, so the scroll back
        // to the left edge can be seen.
        tablo->setColumnWidth(tablo->currentIndex().column(), 3000);
        QCoreApplication::processEvents();
        QVERIFY(yatay->maximum() > 0);
        yatay->setValue(yatay->maximum());
        tablo->setFocus();
        QTest::keyClick(&pencere, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(sayfa->edtHizliArama->hasFocus());
        // Ctrl+F selects the whole old text, so the typed text replaces it instead of being added
        // to it.
        QCOMPARE(sayfa->edtHizliArama->selectedText(), sayfa->edtHizliArama->text());
        QTest::keyClicks(sayfa->edtHizliArama, QStringLiteral("var"));
        QCOMPARE(sayfa->edtHizliArama->text().toUpper(), QStringLiteral("VAR"));
        QTest::keyClick(sayfa->edtHizliArama, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tablo));
        // The new search resets the scroll to the left edge and the current row to 0.
        QCOMPARE(yatay->value(), 0);
        QCOMPARE(tablo->currentIndex().row(), 0);
    }

    // ---- view switch and the set-up after login ----

    void gorunumDegistir()
    {
        // The button's text names the view it switches to, not the current view.
        QCOMPARE(s().btnGorunum->text(), QStringLiteral("Katalog Görünüm"));
        s().btnGorunum->click();
        // Switching view needs a criterion. Without one, the page shows the criteria message and
        // stays in list view.
        QCOMPARE(cevap().messageTexts(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
        QCOMPARE(s().btnGorunum->text(), QStringLiteral("Katalog Görünüm"));
        QVERIFY(!s().katalogGorunumu());
        QCOMPARE(AramaSayfasi::AramaProseduru, QStringLiteral("ap_Liste"));
        cevap().clear();

        s().edtHizliArama->setText(QStringLiteral("VAR"));
        s().btnGorunum->click();
        QCOMPARE(s().btnGorunum->text(), QStringLiteral("Liste Görünüm"));
        QVERIFY(s().katalogGorunumu());
        // Switching to catalogue view with a criterion runs the search at once through
        // ap_ListeNew, and the static procedure name changes with it.
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_ListeNew")).size(), 1);
        QCOMPARE(aramalar().size(), 0);
        QCOMPARE(s().grdArama->satirSayisi(), 3);

        // Switching back searches again through ap_Liste and leaves the catalogue call count at 1.
        s().btnGorunum->click();
        QCOMPARE(s().btnGorunum->text(), QStringLiteral("Katalog Görünüm"));
        QCOMPARE(aramalar().size(), 1);
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_ListeNew")).size(), 1);
    }

    void girisSonrasi_data()
    {
        QTest::addColumn<bool>("katalog");
        QTest::newRow("liste görünüm") << false;
        QTest::newRow("katalog görünüm") << true;
    }

    // A separate page that has not been set up after login. The view button must stay hidden until
    // girisSonrasiKur runs.
    void girisSonrasi()
    {
        QFETCH(bool, katalog);
        m_profil->KatalogGorunum = katalog;
        AramaSayfasi yeni;
        yeni.baglan(*m_profil, m_kullanici);
        QVERIFY(!yeni.btnGorunum->isVisibleTo(&yeni));
        yeni.girisSonrasiKur();

        QCOMPARE(yeni.cmbMarka->count(), 3);
        QCOMPARE(yeni.cmbAracMarka->count(), 3);
        QCOMPARE(yeni.cmbAna->count(), 3);
        // The second sub-group list stays empty after this setup, unlike the fixture's page, which
        // init loaded explicitly.
        QCOMPARE(yeni.cmbAlt2->count(), 0);   // only other firms load the second sub-group
        QCOMPARE(yeni.lblTedarikci->text(), QStringLiteral("Marka"));
        QVERIFY(yeni.btnGorunum->isVisibleTo(&yeni));
        QCOMPARE(yeni.edtHizliArama->width(), 400);
        QCOMPARE(yeni.btnGorunum->text(), katalog ? QStringLiteral("Liste Görünüm") : QStringLiteral("Katalog Görünüm"));
        // The profile's catalogue-view setting chooses the static search procedure during setup,
        // and the following search uses it.
        QCOMPARE(AramaSayfasi::AramaProseduru, katalog ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste"));
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_Liste")).isEmpty());   // no search yet
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_ListeNew")).isEmpty());

        yeni.edtHizliArama->setText(QStringLiteral("VAR"));
        yeni.btnBul->click();
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_ListeNew")).size(), katalog ? 1 : 0);
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_Liste")).size(), katalog ? 0 : 1);
    }

    // ---- customer change, supplier list, failures ----

    void musteriDegisti()
    {
        s().musteriDegisti();
        QCOMPARE(aramalar().size(), 0);

        ara(QStringLiteral("VAR"));
        // The page reads the changed customer code from the user object given to baglan.
        m_kullanici.CariKodu = QStringLiteral("120.01.002");
        s().musteriDegisti();
        const auto c = aramalar();
        QCOMPARE(c.size(), 2);
        QCOMPARE(c.last().params.value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("120.01.002"));

        s().edtHizliArama->clear();
        // With the quick text cleared there is no criterion left: no search and no message, and
        // the old rows are removed.
        s().musteriDegisti();
        QCOMPARE(aramalar().size(), 2);
        QCOMPARE(s().grdArama->satirSayisi(), 0);
        QVERIFY(cevap().messages().isEmpty());
    }

    // The supplier-list callback stands for the list window. The search runs only if a supplier
    // was chosen while the list was open.
    void tedarikciListesi()
    {
        int acilis = 0;
        s().setTedarikciListesi([&] { ++acilis; });
        s().lblTedarikciClick();
        QCOMPARE(acilis, 1);
        QCOMPARE(aramalar().size(), 0);   // no supplier chosen: no search

        s().setTedarikciListesi([&] { ++acilis; s().cmbMarka->setCurrentText(QStringLiteral("MANN")); });
        s().lblTedarikciClick();
        QCOMPARE(acilis, 2);
        QCOMPARE(aramalar().size(), 1);
        QCOMPARE(aramalar().first().params.value(QStringLiteral("MARKA")).toString(), QStringLiteral("MANN"));
        // A supplier alone sends an empty METIN, which does not match VAR. Nothing is found, so
        // the "not found" message is cleared here before cleanup checks the responder.
        cevap().clear();   // MANN alone finds nothing here
    }

    void baglantiKontrolu()
    {
        int kontrol = 0;
        m_profil->ZavroHost = false;
        // A failing connection check stops the search before any call is made, and the button is
        // enabled again.
        s().setBaglantiKontrol([&kontrol] { ++kontrol; return false; });
        ara(QStringLiteral("VAR"));
        QCOMPARE(kontrol, 1);
        QCOMPARE(aramalar().size(), 0);
        QVERIFY(s().btnBul->isEnabled());

        // With ZavroHost true the page does not ask the check at all, so the counter stays at 1.
        m_profil->ZavroHost = true;
        ara(QStringLiteral("VAR"));
        QCOMPARE(kontrol, 1);   // not asked on a hosted installation
        QCOMPARE(aramalar().size(), 1);
    }

    void veritabaniHatasi()
    {
        listeHatasi = true;
        s().edtHizliArama->setText(QStringLiteral("VAR"));
        // A failing search procedure lets the DbError escape from actBulExecute. The button and
        // the action must be enabled again, and no log row is written.
        QVERIFY_THROWS_EXCEPTION(DbError, s().actBulExecute());
        QVERIFY(s().btnBul->isEnabled());
        QVERIFY(s().actBul->isEnabled());
        QCOMPARE(aramaLoglari().size(), 0);
        QCOMPARE(s().grdArama->satirSayisi(), 0);

        // A failed log insert comes after the result: the rows stay on the screen.
        listeHatasi = false;
        // With the log table renamed, the search returns its rows first and the log insert then
        // throws.
        Standin::betikCalistir(Database::Sirket, QStringLiteral("ALTER TABLE TB_ARAMA RENAME TO TB_ARAMA_X;"));
        // QCOMPARE and QVERIFY return from the test when they fail. The guard renames the table
        // back even then, so later tests still find TB_ARAMA.
        auto geriAl = qScopeGuard([] {
            Standin::betikCalistir(Database::Sirket, QStringLiteral("ALTER TABLE TB_ARAMA_X RENAME TO TB_ARAMA;"));
        });
        QVERIFY_THROWS_EXCEPTION(DbError, s().actBulExecute());
        QCOMPARE(s().grdArama->satirSayisi(), 3);
        QVERIFY(s().btnBul->isEnabled());
    }

    // ---- the stand-in's own procedures ----

    void standinIleArama()
    {
        // The stand-in server's procedures in place of the fakes, for this test only.
        Standin::kur();
        // The guard registers the replacement procedures again when the test leaves, including on
        // a failed check.
        const auto geriAl = qScopeGuard([] { sahteProsedurler(); });

        // The first stock code in tb_stoksabit is used as the quick text, so the search must find
        // at least that row.
        Query urun;
        urun.sql(QStringLiteral("select stok_kodu from tb_stoksabit order by stok_kodu"));
        urun.open();
        QVERIFY(!urun.eof());
        const QString kod = urun.text(QStringLiteral("stok_kodu"));

        AramaSayfasi yeni;
        yeni.baglan(*m_profil, m_kullanici);
        yeni.girisSonrasiKur();
        QVERIFY(yeni.cmbMarka->count() > 1);
        QVERIFY(yeni.cmbAracMarka->count() > 1);
        QVERIFY(yeni.cmbAna->count() > 1);
        yeni.cmbAna->setCurrentIndex(1);
        QVERIFY(yeni.cmbAlt1->count() > 0);
        // The main category is set back to -1, so the quick text is the only criterion and the
        // summary holds one part.
        yeni.cmbAna->setCurrentIndex(-1);

        yeni.edtHizliArama->setText(kod);
        yeni.btnBul->click();
        const int satir = yeni.grdArama->satirSayisi();
        QVERIFY(satir >= 1);
        bool bulundu = false;
        for (int i = 0; i < satir; ++i)
            bulundu = bulundu || yeni.grdArama->model()->value(i, QStringLiteral("stok_kodu")).toString() == kod;
        QVERIFY2(bulundu, qPrintable(kod));
        const auto log = aramaLoglari();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().sonuc, satir);
        // The only summary part is the quick text followed by a space, the same form as in
        // aramaLogu.
        QCOMPARE(log.first().kisit, QStringLiteral("[Hızlı Arama]->{%1} ").arg(kod));
        QVERIFY(cevap().messages().isEmpty());

        yeni.edtHizliArama->setText(QStringLiteral("ZZZQQQ999"));
        yeni.btnBul->click();
        QCOMPARE(yeni.grdArama->satirSayisi(), 0);
        QCOMPARE(cevap().messageTexts(), QStringList{QStringLiteral(" ZZZQQQ999 aramalı  ürün bulunamadı.. ")});

        // The catalogue page must show as many rows as tb_katalog holds.
        Query sayi;
        sayi.sql(QStringLiteral("select count(*) as ADET from tb_katalog"));
        sayi.open();
        KatalogSayfasi k;
        k.actKatalogExecute();
        QCOMPARE(k.grdKatalog->model()->rowCount(), sayi.integer(QStringLiteral("ADET")));
    }

    // ---- catalogue list page ----

    void katalogListesi()
    {
        // The counter is reset because standinIleArama or earlier loads may have called the
        // procedure.
        katalogCagrisi = 0;
        KatalogSayfasi k;
        QCOMPARE(k.objectName(), QStringLiteral("tabKatalog"));
        QCOMPARE(k.baslik(), QStringLiteral("Kataloglar"));
        QSignalSpy secilen(&k, &KatalogSayfasi::katalogSecildi);
        k.actKatalogExecute();
        QCOMPARE(katalogCagrisi, 1);
        GridModel* m = k.grdKatalog->model();
        QCOMPARE(m->rowCount(), 3);
        // Column names are the view's name followed by the field name. The name column is shown
        // with its caption, and the address column is hidden.
        GridColumn* isim = k.grdKatalog->column(QStringLiteral("view_kataloglarkatalogisim"));
        QVERIFY(isim && isim->isVisible());
        QCOMPARE(isim->caption(), QStringLiteral("Katalog Adresleri"));
        GridColumn* adres = k.grdKatalog->column(QStringLiteral("view_kataloglarkatalogadres"));
        QVERIFY(adres && !adres->isVisible());

        // A double-click on row 0 must emit katalogSecildi with that row's address as a URL.
        emit k.view_kataloglar->doubleClicked(m->index(0, m->columnIndex(isim)));
        QCOMPARE(secilen.size(), 1);
        QCOMPARE(secilen.first().first().toUrl(), QUrl(QStringLiteral("https://katalog.example.com/bosch?dil=tr")));
        // Addresses that are not web pages never reach the browser.
        k.katalogAc(1);
        k.katalogAc(2);
        k.katalogAc(7);
        QCOMPARE(secilen.size(), 1);

        // Reloading asks again and replaces the rows.
        k.actKatalogExecute();
        QCOMPARE(katalogCagrisi, 2);
        // Still three rows after the second load, so reloading replaces the rows rather than
        // adding to them.
        QCOMPARE(m->rowCount(), 3);
    }
};

// Creates the application the widget tests need and runs every private slot of TstAramaSayfasi,
// calling init and cleanup around each test.
QTEST_MAIN(TstAramaSayfasi)
#include "tst_aramasayfasi.moc"
