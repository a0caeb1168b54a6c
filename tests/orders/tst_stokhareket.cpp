// Stock movements of a product per ERP year, under its code or its previous code, and the open ERP
// customer orders of a product as the transfer wrote them.
#include "OnayOrtami.h"

#include "base/Clock.h"
#include "base/DialogResponder.h"
#include "orders/SiparisAktarici.h"
#include "orders/TFrmStokHareketDetay.h"
#include "orders/TfrmMusteriSiparis.h"
#include "orders/TfrmStokHareket.h"
#include "orders/TfrmTumStokHareket.h"
#include "standin/Standin.h"
#include "support/grid/Grid.h"
#include "support/grid/GridFooter.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using TestSorgu::calistir;

namespace {

// One movement of the fixture: year offset from this year, day, code, in or out, quantity, account.
struct Hareket {
    // Offset in years from m_yil, the newest ERP year; -1 puts the movement in the year before.
    int yil;
    // Month and day as "MM-DD"; it builds both the slip number F<year>-<day> and the movement date
    // at 10:00.
    const char* gun;
    const char* kod;
    // "G" for goods in, "C" for goods out; the insert turns "G" into STHAR_FTIRSIP '4' and "C"
    // into '3'.
    const char* gc;
    // Always positive; the direction comes from gc, so -1 on the running balance is an out of 1.
    double miktar;
    // An empty string is written as NULL, as for the opening movement of this year.
    const char* cari;
    // "A" marks the opening movement, "H" every other one.
    const char* htur;
};

// Worked out by hand below: this year the product opened with 27,5 and moved -3, +10, -2; last
// year it stood under its previous code ESK-001 (+40, -5, -7,5) and once under its new one (-1).
const Hareket Hareketler[] = {
    {-1, "03-05", "ESK-001", "G", 40, "T0001", "H"},  {-1, "04-10", "ESK-001", "C", 5, "B1001", "H"},
    {-1, "06-01", "ESK-001", "C", 7.5, "B1003", "H"}, {-1, "12-20", "HRK-001", "C", 1, "B1005", "H"},
    {0, "01-01", "HRK-001", "G", 27.5, "", "A"},      {0, "02-02", "HRK-001", "C", 3, "B1001", "H"},
    {0, "02-15", "HRK-001", "G", 10, "T0001", "H"},   {0, "03-01", "HRK-001", "C", 2, "B1002", "H"},
};

// Reads one field of every row in model order and formats it with the C locale, so 27.5 comes out
// as "27.5" and 10 as "10", which is the form the data rows use.
QStringList kolon(const GridModel& m, const QString& alan)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << QLocale::c().toString(m.value(r, alan).toDouble());
    return out;
}

} // namespace

// Every test reads the same movements, written once in initTestCase; cleanup only clears the
// recorded messages, so rows inserted by one test stay for the next.
class TstStokHareket : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    // The customer user every window is opened for, filled in at the end of initTestCase.
    TProgramUser m_bayi;
    // The newest year in TB_STOKTABLO; each fixture date and each year switch is counted from it.
    int m_yil = 0;

    // The year combo lists years by their number text; a missing year fails the check here.
    void yilSec(StokHareketTemeli& d, int fark)
    {
        const int i = d.cmbYil->findText(QString::number(m_yil + fark));
        QVERIFY(i >= 0);
        d.cmbYil->setCurrentIndex(i);
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<TestOrtami>();
        // The newest year must be read first, since the inserts below derive their dates from it.
        m_yil = TestSorgu::deger(QStringLiteral("select max(YIL) from TB_STOKTABLO")).toInt();
        // The fixture expects exactly two years, newest first, each with its own company name that
        // later goes to the procedures as YIL.
        QCOMPARE(TestSorgu::liste(QStringLiteral("select SIRKET from TB_STOKTABLO order by YIL desc")),
                 (QStringList{QStringLiteral("VELTRA%1").arg(m_yil), QStringLiteral("VELTRA%1").arg(m_yil - 1)}));
        // HRK-001 has the previous code ESK-001, while HRK-002 has none, which oncekiKodYok relies
        // on.
        calistir(QStringLiteral("insert into tb_stoksabit (stok_kodu, stok_adi, kod_norm, ONCEKI_KOD) values"
                                " ('HRK-001', 'FREN BALATASI ÖN', 'HRK001', 'ESK-001'), ('HRK-002', 'YAĞ FİLTRESİ', 'HRK002', NULL)"));
        // Each movement gets price 10 and VAT 20; the price 10 is what the detail dialog later
        // shows as "10,00".
        for (const Hareket& h : Hareketler)
            calistir(QStringLiteral("insert into TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_BGTIP,"
                                    " STHAR_TARIH, STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, STHAR_GCMIK, STHAR_NF, STHAR_KDV)"
                                    " values (:k, :f, :t, :gc, :h, 'I', :tarih, :c, :c, 0, 1, :m, 10, 20)"),
                     {{QStringLiteral("k"), QString::fromLatin1(h.kod)},
                      {QStringLiteral("f"), QStringLiteral("F%1-%2").arg(m_yil + h.yil).arg(QString::fromLatin1(h.gun))},
                      {QStringLiteral("t"), QString::fromLatin1(h.gc) == QLatin1String("G") ? QStringLiteral("4") : QStringLiteral("3")},
                      {QStringLiteral("gc"), QString::fromLatin1(h.gc)}, {QStringLiteral("h"), QString::fromLatin1(h.htur)},
                      {QStringLiteral("tarih"), QStringLiteral("%1-%2 10:00:00.000").arg(m_yil + h.yil).arg(QString::fromLatin1(h.gun))},
                      {QStringLiteral("c"), *h.cari ? QVariant(QString::fromLatin1(h.cari)) : QVariant()},
                      {QStringLiteral("m"), h.miktar}});
        // B1001 with its sibling account G1001, not a salesperson ("H") but with salesperson code
        // 01, which goes to every procedure call.
        m_bayi.CariKodu = QStringLiteral("B1001");
        m_bayi.Cariisim = QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ.");
        m_bayi.AyniCari = QStringLiteral("G1001");
        m_bayi.Plasiyermi = QStringLiteral("H");
        m_bayi.CariPlasiyerKodu = QStringLiteral("01");
    }

    void cleanupTestCase()
    {
        m_env.reset();
    }

    void cleanup()
    {
        // Clears the messages recorded by the dialog responder so that each test sees only its
        // own.
        m_env->responder().clear();
    }

    // The year and code switches read the movement source TB_STOKTABLO names for the year; the
    // running balance starts with each year's first movement.
    void hareketler_data()
    {
        // An empty account opens the all-movements window; otherwise the per-account window opens
        // on that account.
        QTest::addColumn<QString>("cari");        // empty: all movements
        QTest::addColumn<int>("yil");             // offset from this year
        QTest::addColumn<bool>("onceki");
        QTest::addColumn<QStringList>("giris");
        QTest::addColumn<QStringList>("cikis");
        QTest::addColumn<QStringList>("yuruyen");
        // Running balance: 27.5, then 27.5 - 3 = 24.5, + 10 = 34.5, - 2 = 32.5.
        QTest::newRow("bu yıl") << "" << 0 << false << QStringList{"27.5", "0", "10", "0"} << QStringList{"0", "3", "0", "2"}
                                << QStringList{"27.5", "24.5", "34.5", "32.5"};
        // Last year HRK-001 moved only once, an out of 1 for B1005, so its balance starts and ends
        // at -1.
        QTest::newRow("geçen yıl yeni kod") << "" << -1 << false << QStringList{"0"} << QStringList{"1"} << QStringList{"-1"};
        // Under ESK-001 last year: 40, then 40 - 5 = 35, then 35 - 7.5 = 27.5.
        QTest::newRow("geçen yıl önceki kod") << "" << -1 << true << QStringList{"40", "0", "0"} << QStringList{"0", "5", "7.5"}
                                              << QStringList{"40", "35", "27.5"};
        // Only the out of 3 this year was booked to B1001; the running balance is not checked for
        // account windows.
        QTest::newRow("cari bu yıl") << "B1001" << 0 << false << QStringList{"0"} << QStringList{"3"} << QStringList{};
        QTest::newRow("kardeş cari önceki kod") << "B1003" << -1 << true << QStringList{"0"} << QStringList{"7.5"} << QStringList{};
        // Last year's only HRK-001 movement belongs to B1005, so B1001 sees an empty list.
        QTest::newRow("cari önceki yıl yeni kod") << "B1001" << -1 << false << QStringList{} << QStringList{} << QStringList{};
    }

    void hareketler()
    {
        QFETCH(QString, cari);
        QFETCH(int, yil);
        QFETCH(bool, onceki);
        QFETCH(QStringList, giris);
        QFETCH(QStringList, cikis);
        QFETCH(QStringList, yuruyen);
        // Both window kinds are held through their common base so the year, code and grid checks
        // below serve either one.
        std::unique_ptr<StokHareketTemeli> d;
        TfrmStokHareket* cariPenceresi = nullptr;
        if (cari.isEmpty()) {
            d = std::make_unique<TfrmTumStokHareket>(m_bayi);
        } else {
            // A raw pointer is kept beside the owning one to reach the account combo, which only
            // the per-account window has.
            auto* c = new TfrmStokHareket(m_bayi);
            d.reset(c);
            cariPenceresi = c;
        }
        d->fStokKodu = QStringLiteral("HRK-001");
        d->fStokAdi = QStringLiteral("FREN BALATASI ÖN");
        // Clears the recorded procedure calls so the last call checked below belongs to this row.
        Standin::cagriKaydiniTemizle();
        QVERIFY(d->FormShow());
        QCOMPARE(d->edtOnceki->text(), QStringLiteral("ESK-001"));
        // Opens on the newest year before any switch.
        QCOMPARE(d->cmbYil->currentText(), QString::number(m_yil));
        if (cariPenceresi) {
            // The group of sibling accounts, the customer's own account chosen.
            QCOMPARE(cariPenceresi->cmbCariKod->currentText(), QStringLiteral("B1001"));
            const int i = cariPenceresi->cmbCariKod->findText(cari);
            QVERIFY(i >= 0);
            cariPenceresi->cmbCariKod->setCurrentIndex(i);
        }
        yilSec(*d, yil);
        if (onceki)
            d->btnOncekiKodClick();
        // The code actually sent to the procedure follows the switch, not fStokKodu.
        QCOMPARE(d->sorguKodu(), onceki ? QStringLiteral("ESK-001") : QStringLiteral("HRK-001"));
        const GridModel& m = *d->grdHareket->model();
        QCOMPARE(kolon(m, QStringLiteral("CLC_GIRIS_MIK")), giris);
        QCOMPARE(kolon(m, QStringLiteral("CLC_CIKIS_MIK")), cikis);
        if (cari.isEmpty())
            QCOMPARE(kolon(m, QStringLiteral("YBAKIYE")), yuruyen);

        // The all-movements window calls ap_GetStokHareket and the per-account one
        // ap_GetCariStokHareket; only the latter gets CARIKOD.
        const QString proc = cari.isEmpty() ? QStringLiteral("ap_GetStokHareket") : QStringLiteral("ap_GetCariStokHareket");
        const auto son = Standin::cagrilar(proc).last().params;
        // YIL carries the company name of the chosen year, VELTRA followed by the year.
        QCOMPARE(son.value(QStringLiteral("YIL")).toString(), QStringLiteral("VELTRA%1").arg(m_yil + yil));
        QCOMPARE(son.value(QStringLiteral("STOKKODU")).toString(), d->sorguKodu());
        QCOMPARE(son.value(QStringLiteral("PLASIYERKODU")).toString(), QStringLiteral("01"));
        if (!cari.isEmpty())
            QCOMPARE(son.value(QStringLiteral("CARIKOD")).toString(), cari);
    }

    // The list of all movements: goods in and out in their colours, and under the explanation
    // the net of the listed movements.
    void renklerVeToplamlar()
    {
        TfrmTumStokHareket d(m_bayi);
        d.fStokKodu = QStringLiteral("HRK-001");
        QVERIFY(d.FormShow());
        GridView* v = d.grdHareket->view();
        // Row 0 is this year's opening goods in (27.5) on a red shade; row 1 is the goods out of 3
        // on a green shade.
        QCOMPARE(v->rowBackground(0), std::optional<QColor>(QColor(255, 191, 191)));
        QCOMPARE(v->rowBackground(1), std::optional<QColor>(QColor(193, 255, 193)));
        GridFooter* f = d.grdHareket->footer();
        // The footer under the explanation holds the net of the listed rows: 37.50 in less 5.00
        // out gives 32,50.
        QCOMPARE(f->text(d.grdHareket->column(QStringLiteral("grdHareketViewACIKLAMA"))), QStringLiteral("32,50"));
        // Goods in this year: 27.5 + 10 = 37.5, shown with a decimal comma and two places.
        QCOMPARE(f->text(d.grdHareket->column(QStringLiteral("grdHareketViewCLC_GIRIS_MIK"))), QStringLiteral("37,50"));
        // Goods out this year: 3 + 2 = 5.
        QCOMPARE(f->text(d.grdHareket->column(QStringLiteral("grdHareketViewCLC_CIKIS_MIK"))), QStringLiteral("5,00"));
    }

    // Without a previous code the switch stays on the current code and reads nothing again.
    void oncekiKodYok()
    {
        TfrmTumStokHareket d(m_bayi);
        d.fStokKodu = QStringLiteral("HRK-002");
        QVERIFY(d.FormShow());
        // The call count before the switch; it must not grow when HRK-002 has no previous code.
        const int once = Standin::cagrilar(QStringLiteral("ap_GetStokHareket")).size();
        d.btnOncekiKodClick();
        QVERIFY(!d.oncekiKodIle());
        QCOMPARE(Standin::cagrilar(QStringLiteral("ap_GetStokHareket")).size(), once);
    }

    // A customer without a group of sibling accounts sees only their own account; a customer
    // gets no movement detail, staff do.
    void cariListesiVeDetay()
    {
        // A copy of the shared customer, so m_bayi stays unchanged for the other tests.
        TProgramUser tek = m_bayi;
        tek.CariKodu = QStringLiteral("B1002");
        // Without a sibling group the account combo can hold only the customer's own account.
        tek.AyniCari.clear();
        tek.CariPlasiyerKodu.clear();
        TfrmStokHareket d(tek);
        d.fStokKodu = QStringLiteral("HRK-001");
        QVERIFY(d.FormShow());
        QCOMPARE(d.cmbCariKod->count(), 1);
        QCOMPARE(d.cmbCariKod->currentText(), QStringLiteral("B1002"));
        // An empty salesperson code goes as NULL.
        QVERIFY(Standin::cagrilar(QStringLiteral("ap_GetCariStokHareket")).last().params.value(QStringLiteral("PLASIYERKODU")).isNull());
        // B1002 moved HRK-001 once this year, the out of 2.
        QCOMPARE(d.grdHareket->model()->rowCount(), 1);
        d.grdHareket->view()->setCurrentIndex(d.grdHareket->model()->index(0, 0));
        // The user is not a salesperson ("H"), so the detail is refused.
        QVERIFY(!d.detayAc());

        QString netFiyat;
        // Answers the detail dialog by its name, reads the net price field and accepts it, so no
        // real dialog waits for input.
        m_env->responder().onDialog(QStringLiteral("FrmStokHareketDetay"), [&netFiyat](QDialog& dlg) {
            netFiyat = static_cast<TFrmStokHareketDetay&>(dlg).alan(QStringLiteral("STHAR_NF"))->text();
            return int(QDialog::Accepted);
        });
        // Turning the same user into staff makes the next detail call open the dialog.
        tek.Plasiyermi = QStringLiteral("E");
        QVERIFY(d.detayAc());
        QCOMPARE(netFiyat, QStringLiteral("10,00"));
    }

    // An order the transfer wrote into the ERP is listed with its ERP number, account and open
    // quantity by product and by customer, and the customer-order lookup finds it.
    void aktarilanSiparisBakiyesi()
    {
        OnayOrtami onay;
        const QStringList u = OnayOrtami::urunler();
        // Two lines: 2.5 of the first product at 100 and 4 of the second at 40.
        const qint64 no = onay.siparisEkle(QStringLiteral("B1002"), {OnaySatiri{u.at(0), 2.5, 100}, OnaySatiri{u.at(1), 4, 40}});
        SiparisAktarici aktarici(onay.profil(), onay.kullanici());
        SiparisAktarici::Girdi g;
        g.siparisNo = no;
        // Series 'V', dated today, and no print, so only the ERP order itself is written.
        g.seri = QLatin1Char('V');
        g.tarih = Clock::today();
        g.yazdir = false;
        const SiparisAktarici::Sonuc s = aktarici.aktar(g);
        // The transfer must report success before the lists are searched for its document number.
        QCOMPARE(int(s.durum), int(SiparisAktarici::Durum::Aktarildi));

        TfrmMusteriSiparis stok;
        stok.fStokKodu = u.at(0);
        QVERIFY(stok.FormShow());
        const GridModel& m = *stok.grdBakiye->model();
        int satir = -1;
        // The transferred order is found by its ERP document number among all open orders of the
        // product.
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.value(r, QStringLiteral("FISNO")).toString() == s.belgeNo)
                satir = r;
        QVERIFY2(satir >= 0, qPrintable(s.belgeNo));
        QCOMPARE(m.value(satir, QStringLiteral("CARI_KOD")).toString(), QStringLiteral("B1002"));
        QCOMPARE(m.value(satir, QStringLiteral("CARI_ISIM")).toString(), QStringLiteral("ÖZDEMİR OTOMOTİV SAN. TİC. A.Ş."));
        QCOMPARE(m.value(satir, QStringLiteral("STHAR_GCMIK")).toDouble(), 2.5);
        // Nothing delivered yet, so the open quantity equals the ordered 2.5.
        QCOMPARE(m.value(satir, QStringLiteral("TESLIMMIK")).toDouble(), 0.0);
        QCOMPARE(m.value(satir, QStringLiteral("KALANMIK")).toDouble(), 2.5);

        TProgramUser musteri;
        musteri.CariKodu = QStringLiteral("B1002");
        // The customer-level window lists open orders by account, here B1002.
        TfrmMusteriSiparisCari cari(musteri);
        QVERIFY(cari.FormShow());
        QStringList stoklar;
        const GridModel& c = *cari.grdBakiye->model();
        for (int r = 0; r < c.rowCount(); ++r)
            if (c.value(r, QStringLiteral("FISNO")).toString() == s.belgeNo)
                stoklar << c.value(r, QStringLiteral("stok_kodu")).toString() + QLatin1Char('=')
                               + QLocale::c().toString(c.value(r, QStringLiteral("KALANMIK")).toDouble());
        QCOMPARE(stoklar, (QStringList{u.at(0) + QStringLiteral("=2.5"), u.at(1) + QStringLiteral("=4")}));

        // The lookup view must name B1002 exactly once for the document number.
        QCOMPARE(TestSorgu::liste(QStringLiteral("select CARI_KOD from VW_MUSTERI_SIPARIS where FATIRS_NO=:f"),
                                  {{QStringLiteral("f"), s.belgeNo}}),
                 QStringList{QStringLiteral("B1002")});
    }
};

QTEST_MAIN(TstStokHareket)
#include "tst_stokhareket.moc"
