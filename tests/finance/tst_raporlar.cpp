// The report pages against the stand-in: the 10- and 30-day range checks, one report of each
// section through its procedure and its own "Excel'e Aktar", the salesperson rule, and Enter on
// a product list acting on that list's row.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/Clock.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "finance/RaporSayfalari.h"
#include "standin/Standin.h"
#include "support/grid/ExcelExport.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using TestSorgu::calistir;
using TestSorgu::deger;
using TestSorgu::liste;

namespace {

// Finds a page by objectName with a linear scan; returns null when none matches, which callers
// check with QVERIFY.
RaporSayfasi* bul(const QList<RaporSayfasi*>& sayfalar, const QString& ad)
{
    for (RaporSayfasi* s : sayfalar)
        if (s->objectName() == ad)
            return s;
    return nullptr;
}

// Collects one field of every row as strings, in the model's row order.
QStringList sutun(const GridModel* m, const QString& alan)
{
    QStringList s;
    for (int r = 0; r < m->rowCount(); ++r)
        s << m->value(r, alan).toString();
    return s;
}

// An xlsx workbook is a zip archive; unzip -p prints its shared-strings part, where the workbook's
// text cells are kept; waits at most 30 seconds and returns empty text on failure.
QString calismaKitabiMetni(const QString& dosya)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dosya, QStringLiteral("xl/sharedStrings.xml")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstRaporlar : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    Kurulum m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    QList<RaporSayfasi*> m_sayfalar;
    QStringList m_eklenen;
    QTemporaryDir m_dir;
    DialogResponder& responder() { return m_ortam->responder(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before anything is built, so default-constructed QLocale objects format numbers and
        // dates the Turkish way.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_ortam = std::make_unique<TestOrtami>();
        QVERIFY(m_kurulum.oku());
        m_profil = std::make_unique<TProperties>(m_kurulum);
        m_kullanici = std::make_unique<TProgramUser>();
        m_kullanici->CariKodu = QStringLiteral("B1001");
        m_kullanici->Plasiyermi = QStringLiteral("E");
        // The add-product callback records the stock code so Enter on a list can be checked; the
        // last two members are left empty.
        RaporBaglami b{*m_kullanici, *m_profil, [this](const QString& stok, const QString&) { m_eklenen << stok; }, {}, {}};
        // All pages of the three sections are built once and shared by every test; cleanupTestCase
        // deletes them.
        m_sayfalar = RaporSayfalari::stok(b) + RaporSayfalari::plasiyer(b) + RaporSayfalari::satisDestek(b);
        // Logged in by default; sanalPosRaporu turns this off for one row and restores it.
        Oturum::GirisBasarili = true;
    }
    void cleanupTestCase()
    {
        qDeleteAll(m_sayfalar);
        Oturum::GirisBasarili = false;
        // The file-name provider set by bolumRaporu is cleared.
        ExcelExport::fileNameProvider = nullptr;
        m_ortam.reset();
    }
    void init()
    {
        responder().clear();
        // Standin's call record is emptied so each test counts only its own procedure calls.
        Standin::cagriKaydiniTemizle();
        m_eklenen.clear();
        // Tests set the customer-salesperson code; it starts empty each time.
        m_kullanici->CariPlasiyerKodu.clear();
    }
    void cleanup() { QVERIFY2(responder().problems().isEmpty(), qPrintable(responder().problems())); }

    void aralik_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("prosedur");
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("mesaj");   // empty: loads
        // From 1 January the span is ilk.addDays(gun): January 11 is 10 days and loads, January 12
        // is 11 and is refused; the outgoing page allows up to 30.
        QTest::newRow("giren 1-11") << "tabBugunGirenler" << "ap_BUGUNGIREN" << 10 << "";
        QTest::newRow("giren 1-12") << "tabBugunGirenler" << "ap_BUGUNGIREN" << 11 << "En Fazla 10 Gün aralık sorgulayabilirsiniz...";
        QTest::newRow("çıkan 30 gün") << "tabBugunCikan" << "ap_BUGUNCIKAN" << 30 << "";
        QTest::newRow("çıkan 31 gün") << "tabBugunCikan" << "ap_BUGUNCIKAN" << 31 << "En Fazla 30 Gün aralık sorgulayabilirsiniz...";
    }
    void aralik()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, prosedur);
        QFETCH(int, gun);
        QFETCH(QString, mesaj);
        RaporSayfasi* s = bul(m_sayfalar, sayfa);
        QVERIFY(s);
        const QDate ilk(Clock::today().year(), 1, 1);
        s->dtIlk->setDate(ilk);
        s->dtSon->setDate(ilk.addDays(gun));
        // getir reports whether the page loaded.
        QCOMPARE(s->getir(), mesaj.isEmpty());
        QCOMPARE(responder().messageTexts(), mesaj.isEmpty() ? QStringList{} : QStringList{mesaj});
        // A refused range returns before the procedure is called.
        QCOMPARE(Standin::cagrilar(prosedur).size(), mesaj.isEmpty() ? 1 : 0);
    }

    // One page of each section: what the procedure computed from the stand-in's movements, and
    // the page's own grid in the workbook.
    void bolumRaporu_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("beklenenSql");   // the rows the grid must show, in order
        // Today's incoming products that dealers may see, one row per product.
        QTest::newRow("stok: giren ürünler") << "tabBugunGirenler" << "stok_kodu"
            << "select h.STOK_KODU from TBLSTHAR h join tb_stoksabit s on s.stok_kodu=h.STOK_KODU where h.STHAR_GCKOD='G'"
               " and substr(h.STHAR_TARIH,1,10)=date('now','localtime') and s.bayi_gorsun='E' group by h.STOK_KODU order by h.STOK_KODU";
        // Bonus per movement: 1% of the debit for C, minus 1% of the credit for B, 0.5% of the
        // credit otherwise; a C debit of 1000 gives 10.00, a B credit of 200 gives -2.00, an A
        // credit of 200 gives 1.00.
        QTest::newRow("plasiyer: prim") << "tabPlasiyerPrim" << "PRIM"
            << "select printf('%.2f', round(case HAREKET_TURU when 'C' then BORC*0.01 when 'B' then -ALACAK*0.01 else ALACAK*0.005 end, 2))"
               " from TBLCAHAR where HAREKET_TURU in ('A','B','C') and substr(TARIH,1,10) between date('now','localtime','-400 days')"
               " and date('now','localtime') order by TARIH, INCKEYNO";
        // Products whose depot 1 quantity, 0 when missing, is at most the critical amount and
        // whose supply status is empty.
        QTest::newRow("destek: kritik stok") << "tabKritikStok" << "STOK_KODU"
            << "select s.stok_kodu from tb_stoksabit s left join tb_stokbakiye b on b.stok_kodu=s.stok_kodu and b.depo_kodu=1"
               " where ifnull(b.miktar,0) <= s.kritik_miktar and s.tedarik_durumu='' order by s.stok_kodu";
    }
    void bolumRaporu()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, alan);
        QFETCH(QString, beklenenSql);
        RaporSayfasi* s = bul(m_sayfalar, sayfa);
        QVERIFY(s);
        // Pages without date fields skip this; the bonus page gets the same 400 days as its SQL,
        // the others only today.
        if (s->dtIlk) {
            s->dtIlk->setDate(sayfa == QLatin1String("tabPlasiyerPrim") ? Clock::today().addDays(-400) : Clock::today());
            s->dtSon->setDate(Clock::today());
        }
        QVERIFY(s->getir());
        const QStringList beklenen = liste(beklenenSql);
        QVERIFY(!beklenen.isEmpty());
        QStringList gorunen = sutun(s->grid()->model(), alan);
        // Bonus values are reformatted to two decimals to match printf('%.2f'); the incoming list
        // is sorted because its SQL orders by stock code.
        if (alan == QLatin1String("PRIM"))
            for (QString& g : gorunen)
                g = QString::number(g.toDouble(), 'f', 2);
        else if (sayfa == QLatin1String("tabBugunGirenler"))
            gorunen.sort();
        QCOMPARE(gorunen, beklenen);

        const QString dosya = m_dir.filePath(sayfa + QStringLiteral(".xlsx"));
        // The provider returns the path directly, so the export runs without asking for a file
        // name.
        ExcelExport::fileNameProvider = [dosya](QWidget*) { return dosya; };
        s->grid()->view()->excelAction()->trigger();
        const QString metin = calismaKitabiMetni(dosya);
        // Column 1's caption must be in the workbook text; bonus values are numbers and are not
        // looked up there, while the other pages' first expected value is.
        QVERIFY2(metin.contains(s->grid()->model()->column(1)->caption()), qPrintable(metin.left(300)));
        if (alan != QLatin1String("PRIM"))
            QVERIFY(metin.contains(beklenen.first()));
    }

    // A user without a customer-salesperson code asks for every salesperson (NULL).
    void plasiyerKoduBosIseNull_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::newRow("boş") << "";
        QTest::newRow("dolu") << "01";
    }
    void plasiyerKoduBosIseNull()
    {
        QFETCH(QString, kod);
        // An empty code must reach each procedure as a null PLASIYERKODU, a filled one as the same
        // string.
        m_kullanici->CariPlasiyerKodu = kod;
        for (const char* ad : {"tabBugunSiparis", "tabMarkaPlasiyerAnaliz", "tabTahsilatIadeAnaliz"})
            QVERIFY(bul(m_sayfalar, QString::fromLatin1(ad))->getir());
        for (const char* p : {"ap_SiparisAnaliz", "ap_PlsMarkaAnaliz", "ap_PlsOdemeAnalizi"}) {
            const auto c = Standin::cagrilar(QString::fromLatin1(p));
            QCOMPARE(c.size(), 1);
            const QVariant v = c.first().params.value(QStringLiteral("PLASIYERKODU"));
            QCOMPARE(v.isNull(), kod.isEmpty());
            if (!kod.isEmpty())
                QCOMPARE(v.toString(), kod);
        }
    }

    // Card payments: both days of the range count whole, the salesperson narrows to the
    // customers' salesperson (NULL: all of them), and nothing runs before the login.
    void sanalPosRaporu_data()
    {
        QTest::addColumn<bool>("girisli");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QStringList>("cariler");   // in date order
        QTest::addColumn<QStringList>("tutarlar");
        QTest::newRow("tüm plasiyerler") << true << "" << QStringList{"B1001", "B1005", "B1003"}
                                         << QStringList{"100.25", "40", "7.5"};
        QTest::newRow("plasiyer 01") << true << "01" << QStringList{"B1001", "B1003"} << QStringList{"100.25", "7.5"};
        QTest::newRow("plasiyer 02") << true << "02" << QStringList{"B1005"} << QStringList{"40"};
        QTest::newRow("giriş yok") << false << "01" << QStringList{} << QStringList{};
    }
    void sanalPosRaporu()
    {
        QFETCH(bool, girisli);
        QFETCH(QString, kod);
        QFETCH(QStringList, cariler);
        QFETCH(QStringList, tutarlar);
        // GeriAl gets the table name of the payments inserted below.
        TestSorgu::GeriAl geri(QStringLiteral("tb_snlps_odeme"));
        // The guard puts the login flag back even when a check returns early.
        const auto oturum = qScopeGuard([] { Oturum::GirisBasarili = true; });
        // With the range 10 to 12 March, the payments at 9 March 23:59:59 and 13 March 00:00:00
        // fall outside, while 10 March 00:00:00 and 12 March 23:59:59 are inside, so both end days
        // count whole.
        const char* odemeler[][3] = {{"B1002", "2021-03-09 23:59:59", "1"}, {"B1001", "2021-03-10 00:00:00", "100.25"},
                                     {"B1005", "2021-03-11 12:30:00", "40"}, {"B1003", "2021-03-12 23:59:59", "7.5"},
                                     {"B1004", "2021-03-13 00:00:00", "2"}};
        for (const auto& o : odemeler)
            calistir(QStringLiteral("INSERT INTO tb_snlps_odeme (CARI_KOD, CARI_ISIM, TUTAR, ISLEMTARIHI, BILDIRILDI, BANKAADI, IS3D)"
                                    " VALUES (:C, 'ESKI AD', :T, :Z, 1, 'Banka', 1)"),
                     {{"C", o[0]}, {"T", QString::fromLatin1(o[2]).toDouble()}, {"Z", o[1]}});

        RaporSayfasi* s = bul(m_sayfalar, QStringLiteral("tabPlsSanalPOS"));
        QVERIFY(s);
        // The grid is emptied first, so the logged-out row sees no rows left over from an earlier
        // row.
        s->grid()->model()->clear();
        s->dtIlk->setDate(QDate(2021, 3, 10));
        s->dtSon->setDate(QDate(2021, 3, 12));
        m_kullanici->CariPlasiyerKodu = kod;
        Oturum::GirisBasarili = girisli;
        QCOMPARE(s->getir(), girisli);
        const auto c = Standin::cagrilar(QStringLiteral("ap_SanalPOSOdeme"));
        QCOMPARE(c.size(), girisli ? 1 : 0);
        QCOMPARE(sutun(s->grid()->model(), QStringLiteral("cari_kod")), cariler);
        QStringList gorunen = sutun(s->grid()->model(), QStringLiteral("TUTAR"));
        // QString::number drops trailing zeros, so a stored 40.00 reads "40" like the expected
        // value.
        for (QString& g : gorunen)
            g = QString::number(g.toDouble());
        QCOMPARE(gorunen, tutarlar);
        if (!girisli)
            return;
        QCOMPARE(c.first().params.value(QStringLiteral("PLASIYERKODU")).isNull(), kod.isEmpty());
        // The name is the account's, not the one typed on the payment page.
        QCOMPARE(s->grid()->model()->value(0, QStringLiteral("cari_isim")).toString(),
                 deger(QStringLiteral("SELECT cari_isim FROM tb_carisabit WHERE cari_kod = :C"), {{"C", cariler.first()}}).toString());
    }

    // The sales-support bonus needs a salesperson; the brand sales without rows leave the detail closed.
    void destekPrimPlasiyerIster()
    {
        RaporSayfasi* prim = bul(m_sayfalar, QStringLiteral("tabPrim"));
        // Right after filling, getir refuses and calls nothing; once index 0 is set, that item's
        // text is sent as PLASIYERKODU.
        prim->plasiyerleriDoldur();
        QVERIFY(prim->cmbPlasiyer->count() > 0);
        QVERIFY(!prim->getir());
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_PlasiyerPrim")).size(), 0);
        prim->cmbPlasiyer->setCurrentIndex(0);
        QVERIFY(prim->getir());
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_PlasiyerPrim")).first().params.value(QStringLiteral("PLASIYERKODU")).toString(),
                 prim->cmbPlasiyer->itemText(0));

        RaporSayfasi* marka = bul(m_sayfalar, QStringLiteral("tabMarkaSatis"));
        // B9999 has no rows; the code is put back right after getir because init does not reset
        // CariKodu.
        m_kullanici->CariKodu = QStringLiteral("B9999");
        QVERIFY(marka->getir());
        m_kullanici->CariKodu = QStringLiteral("B1001");
        // With no rows the detail procedure is never called and the detail grid stays empty.
        QCOMPARE(marka->grid()->model()->rowCount(), 0);
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_CariMarkaAnalizDetay")).size(), 0);
        QCOMPARE(marka->detay()->model()->rowCount(), 0);
    }

    // Enter on the outgoing list adds the outgoing product, not the incoming one in focus.
    void enterKendiListesinde()
    {
        RaporSayfasi* giren = bul(m_sayfalar, QStringLiteral("tabBugunGirenler"));
        RaporSayfasi* cikan = bul(m_sayfalar, QStringLiteral("tabBugunCikan"));
        for (RaporSayfasi* s : {giren, cikan}) {
            // 9 days back stays within the incoming 10-day limit and 30 within the outgoing 30-day
            // limit.
            s->dtIlk->setDate(Clock::today().addDays(s == giren ? -9 : -30));
            s->dtSon->setDate(Clock::today());
            QVERIFY(s->getir());
            QVERIFY(s->grid()->model()->rowCount() > 0);
        }
        // Focus goes to the last row, column 2, of the outgoing grid before Enter; that row's
        // stock code must be the single product added.
        cikan->grid()->view()->setCurrentIndex(cikan->grid()->model()->index(cikan->grid()->model()->rowCount() - 1, 2));
        QTest::keyClick(cikan->grid()->view(), Qt::Key_Return);
        const QString beklenen = cikan->grid()->model()->value(cikan->grid()->model()->rowCount() - 1, QStringLiteral("stok_kodu")).toString();
        QCOMPARE(m_eklenen, QStringList{beklenen});
    }
};

QTEST_MAIN(TstRaporlar)
#include "tst_raporlar.moc"
