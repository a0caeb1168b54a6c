// Closing open ERP order lines, balance requests and merging open lines into ERP waybills.
#include "OnayOrtami.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Query.h"
#include "orders/SiparisBakiyeIslemListesi.h"
#include "orders/TfrmSiparisBakiyeIslem.h"
#include "orders/TfrmSiparisBirlestirme.h"
#include "orders/TfrmSiparisKapatma.h"
#include "standin/BirlestirmeVeri.h"
#include "standin/erp/ErpSchema.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/report/Rapor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Lets QTest::addColumn and QFETCH carry the list of Kalem values in dagit_data and dagit.
Q_DECLARE_METATYPE(QList<TfrmSiparisBirlestirme::Kalem>)

using TestSorgu::calistir;
using TestSorgu::deger;

namespace {

// Binds each map entry by name on the ERP connection and returns the first column of the first
// row, or an invalid QVariant when there is none, so callers read it as "", 0 or 0.0.
QVariant erp(const QString& sql, const QVariantMap& degerler = {})
{
    Query q(Database::Netsis);
    q.sql(sql);
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.eof() ? QVariant() : q.currentRow().value(0);
}

// "FISNO/KN" of each listed row, in list order.
QStringList satirlar(const SiparisSatirPenceresi& d)
{
    // Keys look like "E00000000000101/3": the FISNO, a slash and the STRA_SIPKONT number.
    QStringList out;
    for (int r = 0; r < d.satirSayisi(); ++r)
        out << d.deger(r, QStringLiteral("FISNO")).toString() + QLatin1Char('/') + d.deger(r, QStringLiteral("STRA_SIPKONT")).toString();
    return out;
}

// Rebuilds the key list on each call; the result is -1 when the key is not listed.
int satirBul(const SiparisSatirPenceresi& d, const QString& fisKn)
{
    return int(satirlar(d).indexOf(fisKn));
}

// Returns STHAR_HTUR with '+' appended when YEDEK17 is set, so a closed line reads "K+" and an
// untouched one reads "H"; a key with no matching row gives "".
QString durum(const QString& fisKn)
{
    const QStringList p = fisKn.split(QLatin1Char('/'));
    return erp(QStringLiteral("select STHAR_HTUR || case when YEDEK17 is null then '' else '+' end from TBLSIPATRA"
                              " where STHAR_FTIRSIP='6' and FISNO=:f and STRA_SIPKONT=:k"),
               {{QStringLiteral("f"), p.at(0)}, {QStringLiteral("k"), p.at(1).toInt()}})
        .toString();
}

// Reads FIRMA_DOVTUT of one line, which the tests compare as the amount delivered; a missing line
// gives 0.
double teslim(const QString& fisKn)
{
    const QStringList p = fisKn.split(QLatin1Char('/'));
    return erp(QStringLiteral("select FIRMA_DOVTUT from TBLSIPATRA where STHAR_FTIRSIP='6' and FISNO=:f and STRA_SIPKONT=:k"),
               {{QStringLiteral("f"), p.at(0)}, {QStringLiteral("k"), p.at(1).toInt()}})
        .toDouble();
}

// The waybill lines of a customer: "order/KN stock quantity", in line order.
QStringList irsaliyeSatirlari(const QString& cari)
{
    // Only rows with STHAR_FTIRSIP '3', this customer in STHAR_ACIKLAMA and an order number
    // starting "E000" are read, e.g. "E00000000000101/2 SCH-3000951 9.0".
    Query q(Database::Netsis);
    q.sql(QStringLiteral("select STHAR_SIPNUM || '/' || STRA_SIPKONT || ' ' || STOK_KODU || ' ' || STHAR_GCMIK as S from TBLSTHAR"
                         " where STHAR_FTIRSIP='3' and STHAR_ACIKLAMA=:c and STHAR_SIPNUM like 'E000%' order by FISNO, SIRA"))
        .bind(QStringLiteral("c"), cari);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.text(QStringLiteral("S"));
    return out;
}

int irsaliyeSayisi()
{
    // Counts distinct FISNO values, so it is the number of waybills, not lines.
    return erp(QStringLiteral("select count(distinct FISNO) from TBLSTHAR where STHAR_FTIRSIP='3' and STHAR_SIPNUM like 'E000%'")).toInt();
}

} // namespace

// Qt calls init before and cleanup after every test function, so each test starts from freshly
// loaded merge data.
class TstBirlestirme : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    std::unique_ptr<OnayOrtami> m_onay;
    // Reports caught by Rapor::onizleyici in place of a preview; kontrolFisi reads them back.
    QList<Rapor> m_raporlar;

    DialogResponder& oyuncu() { return m_env->responder(); }

    // Printing is switched off before the customer's lines are loaded; tests that need printing
    // switch it back on.
    std::unique_ptr<TfrmSiparisBirlestirme> birlestirme(const QString& cari)
    {
        auto d = std::make_unique<TfrmSiparisBirlestirme>(m_onay->profil(), m_onay->kullanici());
        d->chkBasim->setChecked(false);
        d->musteriYukle(cari, false);
        return d;
    }

private slots:
    void init()
    {
        TestOrtami::Secenek s;
        s.bayi = false;
        s.kullanici = QStringLiteral("D001");
        m_env = std::make_unique<TestOrtami>(s);
        m_onay = std::make_unique<OnayOrtami>();
        // The sales-rep code is set to the same "D001" as the user code.
        m_onay->kullanici().PlasiyerKodu = QStringLiteral("D001");
        m_onay->profil().SeriOtomatik = true;
        // Loads the merge data into both the company and the ERP database, giving every test the
        // same open lines.
        Standin::birlestirmeVerisiYukle(Database::Sirket, Database::Netsis);
        // The lambda captures this, which is why cleanup clears the hook before the object's state
        // goes.
        Rapor::onizleyici = [this](const Rapor& r, QWidget*) { m_raporlar << r; };
        // With the Turkish locale, numbers are formatted with a decimal comma, as "2,50" in
        // kontrolFisi.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    void cleanup()
    {
        // Cleared first so a later test can no longer reach this test's report list through the
        // static hook.
        Rapor::onizleyici = {};
        m_raporlar.clear();
        m_onay.reset();
        m_env.reset();
    }

    // Closing by order, by customer (all lines or only those asked to be cancelled) and by brand:
    // exactly the picked lines are closed in the ERP, the others stay open, and a fresh fetch
    // no longer lists the closed ones.
    void kapatma_data()
    {
        QTest::addColumn<int>("tur");            // 0 order, 1 customer, 2 customer's cancellation requests, 3 brand
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QStringList>("liste");  // listed lines
        QTest::addColumn<QStringList>("secim");  // picked, in this order
        // Picked in descending order, so the check on secilenSatirlar shows that the picking order
        // is kept.
        QTest::newRow("sipariş") << 0 << "E00000000000101"
                                 << QStringList{"E00000000000101/1", "E00000000000101/2", "E00000000000101/3", "E00000000000101/4"}
                                 << QStringList{"E00000000000101/3", "E00000000000101/1"};
        // The customer fetch lists the lines of both of B1001's orders, six in all.
        QTest::newRow("cari") << 1 << "B1001"
                              << QStringList{"E00000000000101/1", "E00000000000101/2", "E00000000000101/3", "E00000000000101/4",
                                             "E00000000000102/1", "E00000000000102/2"}
                              << QStringList{"E00000000000102/2"};
        // With chkSiparisBakiyeIslem ticked, only the line that has a cancellation request is
        // listed.
        QTest::newRow("iptal istekleri") << 2 << "B1002" << QStringList{"E00000000000103/1"} << QStringList{"E00000000000103/1"};
        // Typed in lower case: the check and the fetch fold Turkish letters alike.
        QTest::newRow("marka") << 3 << QStringLiteral("işbir kauçuk") << QStringList{"E00000000000103/2"}
                               << QStringList{"E00000000000103/2"};
    }

    void kapatma()
    {
        QFETCH(int, tur);
        QFETCH(QString, anahtar);
        QFETCH(QStringList, liste);
        QFETCH(QStringList, secim);
        std::unique_ptr<SiparisSatirPenceresi> d;
        if (tur == 3) {
            auto m = std::make_unique<TfrmMarkaSiparisKapatma>(m_onay->profil(), m_onay->kullanici());
            m->edtMarka->setText(anahtar);
            // The brand must pass its exit check before anything is fetched.
            QVERIFY(m->edtMarkaExit());
            d = std::move(m);
        } else {
            auto k = std::make_unique<TfrmSiparisKapatma>(m_onay->profil(), m_onay->kullanici());
            (tur == 0 ? k->edtBelgeNo : k->edtCariKodu)->setText(anahtar);
            k->chkSiparisBakiyeIslem->setChecked(tur == 2);
            d = std::move(k);
        }
        d->cmbSubeKodu->setCurrentText(QStringLiteral("0"));
        d->btnStokGetir->click();
        QCOMPARE(satirlar(*d), liste);
        // As in a fresh session: nothing has reached the ERP database yet; closing must do it.
        const ConnectionSettings sirket = Database::settings(Database::Sirket);
        Database::reset();
        Database::configure(Database::Sirket, sirket);
        QList<int> rows;
        for (const QString& s : secim)
            rows << satirBul(*d, s);
        d->satirlariSec(rows);
        QCOMPARE(d->secilenSatirlar(), rows);
        // Queues a yes for the confirmation question that Evet asks.
        oyuncu().answer(true);
        d->findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        QCOMPARE(oyuncu().messageTexts(), QStringList{QStringLiteral("Siparişler Kapatıldı")});
        QCOMPARE(oyuncu().problems(), QString());
        for (const QString& s : liste)
            QCOMPARE(durum(s), secim.contains(s) ? QStringLiteral("K+") : QStringLiteral("H"));
        QCOMPARE(d->listeAcik(), false);
        if (tur == 2) {
            // Closing the requested lines marks their IPTAL requests so none stays active ('A'),
            // and records D001 as the closer.
            QCOMPARE(deger(QStringLiteral("select count(*) from tb_siparisbakiyeislem where islem='IPTAL' and durum='A'")).toInt(), 0);
            QCOMPARE(deger(QStringLiteral("select kapatan_kullanici from tb_siparisbakiyeislem where islem='IPTAL'")).toString(),
                     QStringLiteral("D001"));
        }
        // Fetched again, the closed lines are gone.
        if (tur == 3)
            static_cast<TfrmMarkaSiparisKapatma*>(d.get())->edtMarka->setText(anahtar);
        else
            static_cast<TfrmSiparisKapatma*>(d.get())->edtCariKodu->setText(tur == 0 ? QStringLiteral("B1001") : anahtar);
        d->btnStokGetir->click();
        for (const QString& s : secim)
            QVERIFY2(!satirlar(*d).contains(s), qPrintable(s));
    }

    // Nothing picked: the message, and nothing else happens. A typed "%" is no order number.
    void kapatmaReddi()
    {
        TfrmSiparisKapatma d(m_onay->profil(), m_onay->kullanici());
        d.edtBelgeNo->setText(QStringLiteral("%"));
        // "%" is refused at the exit check, so a wildcard cannot select every order.
        QVERIFY(!d.edtBelgeNoExit());
        d.edtBelgeNo->setText(QStringLiteral("E00000000000101"));
        QVERIFY(d.edtBelgeNoExit());
        d.btnStokGetir->click();
        QCOMPARE(d.satirSayisi(), 4);
        d.btnEvet->click();
        // With nothing picked only this message appears: no question is asked and no ERP line gets
        // HTUR 'K'.
        QCOMPARE(oyuncu().messageTexts(), QStringList{QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...")});
        QVERIFY(oyuncu().questions().isEmpty());
        QCOMPARE(erp(QStringLiteral("select count(*) from TBLSIPATRA where STHAR_HTUR='K'")).toInt(), 0);
    }

    // The stock of a product goes to its picked lines in picking order.
    void dagit_data()
    {
        using K = TfrmSiparisBirlestirme::Kalem;
        QTest::addColumn<QList<K>>("kalemler");
        QTest::addColumn<QList<double>>("paylar");
        // The payouts fit the rule that each line gets the smaller of its second value and what is
        // left of its product's third value: stock 4 gives 4 to the first line and 0 to the
        // second.
        QTest::newRow("iki satır, stok az") << QList<K>{{"A", 10, 4}, {"A", 6, 4}} << QList<double>{4, 0};
        // Stock 9 covers the first line's 6 and leaves 3 for the second line's 5.
        QTest::newRow("stok toplamdan az") << QList<K>{{"A", 6, 9}, {"A", 5, 9}} << QList<double>{6, 3};
        // Stock is counted per product: the first A line takes both units of A, B's 2.5 fits in
        // 10, and the second A line gets 0.
        QTest::newRow("ayrı ürünler") << QList<K>{{"A", 3, 2}, {"B", 2.5, 10}, {"A", 1, 2}} << QList<double>{2, 2.5, 0};
        // Negative stock gives nothing.
        QTest::newRow("eksi stok") << QList<K>{{"A", 3, -2}} << QList<double>{0};
    }

    void dagit()
    {
        QFETCH(QList<TfrmSiparisBirlestirme::Kalem>, kalemler);
        QFETCH(QList<double>, paylar);
        QCOMPARE(TfrmSiparisBirlestirme::dagit(kalemler), paylar);
    }

    // Lines of two orders of one customer in one waybill, each linked to its own order line; a
    // product picked twice gets the stock once; lines without stock stay out.
    void irsaliye()
    {
        const double stok = deger(QStringLiteral("select sum(miktar) from tb_stokbakiye where stok_kodu='SCH-3000951'")).toDouble();
        // Precondition: the stock of SCH-3000951 totals 9, which becomes the quantity of its
        // waybill line.
        QCOMPARE(stok, 9.0);
        auto d = birlestirme(QStringLiteral("B1001"));
        QCOMPARE(d->satirSayisi(), 6);
        // Picks four lines across two orders in mixed order; the expected waybill has only two
        // lines, so the 102/1 and 101/4 lines are left out.
        d->satirlariSec({satirBul(*d, QStringLiteral("E00000000000101/2")), satirBul(*d, QStringLiteral("E00000000000102/1")),
                         satirBul(*d, QStringLiteral("E00000000000101/1")), satirBul(*d, QStringLiteral("E00000000000101/4"))});
        oyuncu().answer(true);
        d->btnIrsaliyeOlustur->click();
        QCOMPARE(oyuncu().messageTexts(), QStringList{QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")});
        QCOMPARE(irsaliyeSatirlari(QStringLiteral("B1001")),
                 (QStringList{QStringLiteral("E00000000000101/2 SCH-3000951 9.0"), QStringLiteral("E00000000000101/1 BSC-0986494104 6.0")}));
        QCOMPARE(teslim(QStringLiteral("E00000000000101/2")), 9.0);
        QCOMPARE(teslim(QStringLiteral("E00000000000102/1")), 0.0);
        QCOMPARE(teslim(QStringLiteral("E00000000000101/1")), 10.0);
        // The tb_siparis_temp rows for the two delivered products of order 101 must be gone.
        QCOMPARE(deger(QStringLiteral("select count(*) from tb_siparis_temp t join tb_siparis s on cast(s.siparis_no as text)=t.siparis_no"
                                      " where s.entegre_no='E00000000000101' and t.stok_kodu in ('SCH-3000951','BSC-0986494104')"))
                     .toInt(),
                 0);
        // After success the dialog resets: empty customer field and a closed list.
        QCOMPARE(d->edtCariKodu->text(), QString());
        QCOMPARE(d->listeAcik(), false);
    }

    // Two users list the same lines; the second waybill delivers only what the first left open.
    void ikiKullanici()
    {
        // Both dialogs load the same lines before either one writes, as two users would.
        auto a = birlestirme(QStringLiteral("B1001"));
        auto b = birlestirme(QStringLiteral("B1001"));
        a->satirlariSec({satirBul(*a, QStringLiteral("E00000000000101/1"))});
        b->satirlariSec({satirBul(*b, QStringLiteral("E00000000000101/1")), satirBul(*b, QStringLiteral("E00000000000101/3"))});
        oyuncu().answer(true);
        a->btnIrsaliyeOlustur->click();
        oyuncu().answer(true);
        b->btnIrsaliyeOlustur->click();
        QCOMPARE(oyuncu().messageTexts(), (QStringList{QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."),
                                                       QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")}));
        QCOMPARE(teslim(QStringLiteral("E00000000000101/1")), 10.0);
        // 101/1 appears once, from the first waybill, so the second waybill carries only 101/3.
        QCOMPARE(irsaliyeSatirlari(QStringLiteral("B1001")),
                 (QStringList{QStringLiteral("E00000000000101/1 BSC-0986494104 6.0"), QStringLiteral("E00000000000101/3 MNN-W7128 2.5")}));
        // Nothing left to deliver: refused before anything is written.
        auto c = birlestirme(QStringLiteral("B1001"));
        auto e = birlestirme(QStringLiteral("B1001"));
        c->satirlariSec({satirBul(*c, QStringLiteral("E00000000000102/2"))});
        e->satirlariSec({satirBul(*e, QStringLiteral("E00000000000102/2"))});
        // Clears the messages collected so far, so the next comparison sees only those of c and e.
        oyuncu().clear();
        oyuncu().answer(true);
        c->btnIrsaliyeOlustur->click();
        oyuncu().answer(true);
        e->btnIrsaliyeOlustur->click();
        // The second attempt on the same line finds nothing left to deliver and is refused with no
        // waybill written.
        QCOMPARE(oyuncu().messageTexts(), (QStringList{QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."),
                                                       QStringLiteral("Teslim edilecek stok bulunamadı......")}));
        // Three waybills in all: from a, b and c.
        QCOMPARE(irsaliyeSayisi(), 3);
        QCOMPARE(teslim(QStringLiteral("E00000000000102/2")), 4.0);
    }

    // A print failure after the waybill was saved is reported as such; the dialog starts afresh,
    // so pressing again writes no second waybill.
    void basimHatasi()
    {
        // Makes the ERP's "yazdir" step fail with the given text, which comes back inside the
        // error message.
        setErpFault(Database::Netsis, QStringLiteral("yazdir"), QStringLiteral("Yazıcı hazır değil"));
        auto d = birlestirme(QStringLiteral("B1002"));
        d->chkBasim->setChecked(true);
        d->satirlariSec({satirBul(*d, QStringLiteral("E00000000000103/1"))});
        oyuncu().answer(true);
        d->btnIrsaliyeOlustur->click();
        QCOMPARE(oyuncu().messageTexts(), (QStringList{QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."),
                                                       QStringLiteral("Irsaliye Basılamadı. Hata mesaji: Yazıcı hazır değil")}));
        // The waybill is saved once even though printing failed.
        QCOMPARE(irsaliyeSayisi(), 1);
        QCOMPARE(d->edtCariKodu->text(), QString());
        QCOMPARE(d->listeAcik(), false);
        // The dialog was reset, so a second click writes nothing, adds no message and raises no
        // problems.
        d->btnIrsaliyeOlustur->click();
        QCOMPARE(irsaliyeSayisi(), 1);
        QCOMPARE(oyuncu().messageTexts().size(), 2);
        QCOMPARE(oyuncu().problems(), QString());
    }

    // The control sheet of a merged waybill, read back from its PDF.
    void kontrolFisi()
    {
        // With IrsaliyeOzelBasim on, the control sheet is sent to the report hook: exactly one
        // report is expected.
        m_onay->profil().IrsaliyeOzelBasim = true;
        auto d = birlestirme(QStringLiteral("B1001"));
        d->chkBasim->setChecked(true);
        d->satirlariSec({satirBul(*d, QStringLiteral("E00000000000102/2")), satirBul(*d, QStringLiteral("E00000000000101/3"))});
        oyuncu().answer(true);
        d->btnIrsaliyeOlustur->click();
        QCOMPARE(m_raporlar.size(), 1);
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("k.pdf"));
        QVERIFY(m_raporlar.first().pdfYaz(yol));
        QProcess p;
        // Needs the pdftotext tool on the path; "-" sends the text to standard output, and the
        // wait is at most 60 seconds.
        p.start(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")});
        p.waitForFinished(60000);
        // simplified() collapses line breaks and runs of spaces, so the multi-word checks below
        // can match.
        const QString metin = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        // The spaced-out title comes back from the PDF without its spaces.
        QVERIFY2(QString(metin).remove(QLatin1Char(' ')).contains(QStringLiteral("SİPARİŞKONTROLFİŞİ")), qPrintable(metin));
        for (const QString& s : {QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."),
                                 QStringLiteral("PLASİYER : 01"), QStringLiteral("E00000000000101 E00000000000102"),
                                 QStringLiteral("HLL-1N0009295"), QStringLiteral("MNN-W7128"), QStringLiteral("2,50"),
                                 QStringLiteral("NOTLAR:"), QStringLiteral("Sayfa 1 / 1")})
            QVERIFY2(metin.contains(s), qPrintable(s + QStringLiteral(" | ") + metin));
    }

    // "Kaydet": the first marked row needs a note, later ones not; all marks go in together, and
    // a line already marked for the same thing gets no second mark.
    void islemKaydet()
    {
        m_onay->kullanici().CariKodu = QStringLiteral("B1001");
        Query q;
        // The date range 2000–2100 takes in every balance line of B1001; the six rows fill a
        // GridModel for the dialog.
        q.sql(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"))
            .bind(QStringLiteral("CARKODS"), QStringLiteral("B1001"))
            .bind(QStringLiteral("ILKTARIH"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)))
            .bind(QStringLiteral("SONTARIH"), QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
        q.open();
        GridModel m;
        QVector<QVariantList> rows;
        const QStringList alanlar = q.columns();
        for (; !q.eof(); q.next())
            rows << q.currentRow();
        m.setRows(alanlar, rows);
        QCOMPARE(m.rowCount(), 6);
        TfrmSiparisBakiyeIslem d(m, false, m_onay->kullanici());
        // Finds the row by order number and product code, or -1.
        auto satir = [&](const QString& fis, const QString& stok) {
            for (int r = 0; r < m.rowCount(); ++r)
                if (m.value(r, QStringLiteral("FISNO")).toString() == fis && m.value(r, QStringLiteral("stok_kodu")).toString() == stok)
                    return r;
            return -1;
        };
        const int balata = satir(QStringLiteral("E00000000000101"), QStringLiteral("BSC-0986494104"));
        const int filtre = satir(QStringLiteral("E00000000000101"), QStringLiteral("MNN-W7128"));
        const int far = satir(QStringLiteral("E00000000000102"), QStringLiteral("HLL-1N0009295"));
        QVERIFY(balata >= 0 && filtre >= 0 && far >= 0);
        // The first click, with nothing marked, must raise "En az bir sipariş..." and nothing
        // else.
        d.btnKaydet->click();
        d.islemSec(filtre, QStringLiteral("IPTAL"));
        d.islemSec(balata, QStringLiteral("SEVK"));
        d.islemSec(far, QStringLiteral("SEVK"));
        // The lowest marked row index counts as the first marked row, the only one that needs a
        // note.
        const int ilk = std::min({balata, filtre, far});
        // The second click fails for the missing note; the third, after the note is filled and a
        // yes is queued, accepts the dialog.
        d.btnKaydet->click();
        d.grdIslem->item(ilk, TfrmSiparisBakiyeIslem::Aciklama)->setText(QStringLiteral("Müşteri aradı"));
        oyuncu().answer(true);
        d.btnKaydet->click();
        QCOMPARE(oyuncu().messageTexts(), (QStringList{QStringLiteral("En az bir sipariş için işlem seçmelisiniz..."),
                                                       QStringLiteral("Açıklama kısmını doldurmalısınız...")}));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The total adds only the two SEVK rows' NETTUTAR to 2 decimals; the IPTAL row is not
        // counted.
        QCOMPARE(d.lblTutar->text(), QStringLiteral("Seçilenlerin Tutarı : %1")
                                         .arg(QString::number(m.value(balata, QStringLiteral("NETTUTAR")).toDouble()
                                                                  + m.value(far, QStringLiteral("NETTUTAR")).toDouble(), 'f', 2)));
        // The demo already asked to ship both of those lines: only the cancellation is new.
        QCOMPARE(deger(QStringLiteral("select count(*) || '/' || group_concat(islem || ':' || stok_kodu) from tb_siparisbakiyeislem"
                                      " where cari_kod='B1001' and durum='A'")).toString(),
                 QStringLiteral("3/SEVK:BSC-0986494104,SEVK:HLL-1N0009295,IPTAL:MNN-W7128"));
    }

    // "İşlemleri Kapat" closes what the list shows, not a request made after it was read.
    void islemleriKapat()
    {
        SiparisBakiyeIslemListesi l(m_onay->profil(), m_onay->kullanici());
        l.btnBakiyeIslemClick();
        // The list is read with three active requests before another one is added behind its back.
        QCOMPARE(l.grdSipBakiye->model()->rowCount(), 3);
        calistir(QStringLiteral("insert into tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
                                " values ('B1001', '2026-01-01', 'MNN-W7128', 'E00000000000101', 2.5, 'SEVK', 'A')"));
        oyuncu().answer(true);
        l.btnIslemKapat->click();
        QCOMPARE(oyuncu().messageTexts(), QStringList{QStringLiteral("İşlemler tamamlandı..")});
        // The request added after reading stays active, and reloading leaves it as the only row.
        QCOMPARE(deger(QStringLiteral("select group_concat(stok_kodu) from tb_siparisbakiyeislem where durum='A'")).toString(),
                 QStringLiteral("MNN-W7128"));
        QCOMPARE(l.grdSipBakiye->model()->rowCount(), 1);
    }
};


// Creates the application and runs each private slot; the moc include is needed because the
// Q_OBJECT class sits in this .cpp.
QTEST_MAIN(TstBirlestirme)
#include "tst_birlestirme.moc"
