// The basket on a generated catalogue: loading a 200-line basket ("ap_Sepet") and sending it as
// one order ("ap_SiparisKaydetDepo"), each through the program's query layer and as the bare
// statements the stand-in procedure runs (prepared QSqlQuery, same values). The lines are products
// spread evenly over the whole catalogue in code order, not neighbours. Reports median, p95 and
// worst of each and the ratio of the medians.
// It also times the whole "Sipariş Gönder" action as the basket page runs it (customer reload,
// basket reload, checks, the order-information form answered at once by the dialog responder,
// the order, the basket reload after it), without the time a user spends in its dialogs.
// Usage: bench_sepet <folder with sirket.db and netsis.db> [lines] [rounds]
// (build/bench/bench_demoveri <folder> milyon writes such a folder). The data is left as found:
// customer B1001's basket rows are set aside for the run and put back unchanged, and only the
// orders the run sent are removed.
#include "standin/SepetProsedurleri.h"
#include "standin/Standin.h"

#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Kurulum.h"
#include "base/MainWindowLink.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/SepetKaynagi.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisGonderimi.h"
#include "basket/TfrmSiparisBilgi.h"
#include "base/DbError.h"
#include "base/Query.h"
#include "base/Transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QString Cari = QStringLiteral("B1001");

QSqlQuery calistir(const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q(Database::connection(Database::Sirket));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    for (const QVariant& v : degerler)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    return q;
}

// Every value of every row, as a caller would read them.
QList<QVariantList> hepsiniOku(QSqlQuery& q)
{
    QList<QVariantList> out;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < n; ++i)
            r << q.value(i);
        out << r;
    }
    return out;
}

// `satir` products that have a price and that dealers see, spread evenly over the catalogue.
QStringList yayilmisUrunler(int satir)
{
    QSqlQuery say = calistir(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit WHERE liste_fiyati > 0 AND bayi_gorsun = 'E'"));
    say.next();
    const qint64 adim = qMax<qint64>(1, say.value(0).toLongLong() / satir);
    QSqlQuery q = calistir(QStringLiteral("SELECT stok_kodu FROM (SELECT stok_kodu, ROW_NUMBER() OVER (ORDER BY stok_kodu) AS n"
                                          " FROM tb_stoksabit WHERE liste_fiyati > 0 AND bayi_gorsun = 'E')"
                                          " WHERE (n - 1) % ? = 0 ORDER BY n LIMIT ?"),
                           {adim, satir});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// A fresh basket of approved lines of `urunler`.
void sepetiDoldur(const QStringList& urunler)
{
    Transaction tx(Database::Sirket);
    calistir(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = ?"), {Cari});
    for (const QString& kod : urunler)
        calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                                " cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay)"
                                " VALUES (?, ?, 2, 'H', '', 1, 0, ?, '', 0, 1)"),
                 {Cari, kod, Cari});
    tx.commit();
}

// What the run changes, as it was before: the customer's basket rows (every stored column), the
// highest order number, the last procedure-call log entry and the tables' key counters.
struct OncekiHal {
    QStringList kolonlar;
    QList<QVariantList> sepet;
    qint64 sonSiparis = 0;
    QVariant sonCagri;              // null: no call log table
    QList<QVariantList> sayaclar;   // (table, last key) of the tables with counters
};

bool tabloVar(const QString& ad)
{
    QSqlQuery q = calistir(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {ad});
    return q.next();
}

OncekiHal kaydet()
{
    OncekiHal h;
    // Generated columns cannot be written back, so only the stored ones are kept.
    QSqlQuery kolon = calistir(QStringLiteral("SELECT name FROM pragma_table_xinfo('tb_sepet') WHERE hidden = 0 ORDER BY cid"));
    while (kolon.next())
        h.kolonlar << kolon.value(0).toString();
    QSqlQuery q = calistir(QStringLiteral("SELECT %1 FROM tb_sepet WHERE cari_kodu = ? ORDER BY inckeyno")
                               .arg(h.kolonlar.join(QStringLiteral(", "))), {Cari});
    h.sepet = hepsiniOku(q);
    QSqlQuery no = calistir(QStringLiteral("SELECT IFNULL(MAX(siparis_no), 0) FROM tb_siparis"));
    no.next();
    h.sonSiparis = no.value(0).toLongLong();
    if (tabloVar(QStringLiteral("standin_call_log"))) {
        QSqlQuery c = calistir(QStringLiteral("SELECT IFNULL(MAX(id), 0) FROM standin_call_log"));
        c.next();
        h.sonCagri = c.value(0);
    }
    if (tabloVar(QStringLiteral("sqlite_sequence"))) {
        QSqlQuery sayac = calistir(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
        h.sayaclar = hepsiniOku(sayac);
    }
    return h;
}

void geriYukle(const OncekiHal& h)
{
    Transaction tx(Database::Sirket);
    const QVariantList anahtar = {h.sonSiparis, Cari};
    calistir(QStringLiteral("DELETE FROM tb_siparisdetay WHERE siparis_no IN (SELECT siparis_no FROM tb_siparis"
                            " WHERE siparis_no > ? AND cari_kodu = ? AND siparis_not = 'bench')"), anahtar);
    calistir(QStringLiteral("DELETE FROM tb_siparis WHERE siparis_no > ? AND cari_kodu = ? AND siparis_not = 'bench'"), anahtar);
    calistir(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = ?"), {Cari});
    const QString ekle = QStringLiteral("INSERT INTO tb_sepet (%1) VALUES (%2)")
                             .arg(h.kolonlar.join(QStringLiteral(", ")),
                                  QStringList(h.kolonlar.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (const QVariantList& r : h.sepet)
        calistir(ekle, r);
    if (!h.sonCagri.isNull())
        calistir(QStringLiteral("DELETE FROM standin_call_log WHERE id > ?"), {h.sonCagri});
    if (tabloVar(QStringLiteral("sqlite_sequence"))) {
        calistir(QStringLiteral("DELETE FROM sqlite_sequence"));
        for (const QVariantList& r : h.sayaclar)
            calistir(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), r);
    }
    tx.commit();
}

ProcedureCall kapsamCagrisi()
{
    ProcedureCall c;
    c.params = {{QStringLiteral("CARIKOD"), Cari}, {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
                {QStringLiteral("PLASIYERKODU"), QString()}, {QStringLiteral("TERMINALNO"), 1},
                {QStringLiteral("TUMU"), true}};
    return c;
}

// ---- through the program's layer ----

void sepetBind(Query& q)
{
    q.bind(QStringLiteral("@CARIKOD"), Cari);
    q.bind(QStringLiteral("@PLASIYERMI"), QStringLiteral("H"));
    q.bind(QStringLiteral("@PLASIYERKODU"), QString());
    q.bind(QStringLiteral("@TERMINALNO"), 1);
    q.bind(QStringLiteral("@TUMU"), true);
}

int sepetKatmanla()
{
    Query q;
    q.procedure(QStringLiteral("ap_Sepet"));
    sepetBind(q);
    q.bindOut(QStringLiteral("@BRUTTUTAR"), QMetaType::Double);
    q.bindOut(QStringLiteral("@SATIRISK"), QMetaType::Double);
    q.bindOut(QStringLiteral("@TOPLAMISK"), QMetaType::Double);
    q.bindOut(QStringLiteral("@KDV"), QMetaType::Double);
    q.bindNull(QStringLiteral("@KAYIT_ID"));
    int n = 0;
    for (q.open(); !q.eof(); q.next())
        if (!q.currentRow().isEmpty())
            ++n;
    q.output(QStringLiteral("@BRUTTUTAR"));
    return n;
}

void siparisKatmanla()
{
    Query q;
    q.procedure(QStringLiteral("ap_SiparisKaydetDepo"));
    sepetBind(q);
    q.bind(QStringLiteral("@SIPARISNOT"), QStringLiteral("bench"));
    q.bind(QStringLiteral("@SEVKTIPI"), QString());
    q.bind(QStringLiteral("@SEVKFIRMA"), QStringLiteral("KARGO"));
    q.bind(QStringLiteral("@NAKLIYE"), false);
    q.bind(QStringLiteral("@SUBEKODU"), QStringLiteral("0"));
    q.bind(QStringLiteral("@DEPOKODU"), 1);
    q.bindOut(QStringLiteral("@MESAJ"), QMetaType::QString);
    q.bind(QStringLiteral("@GONDERENID"), Cari);
    q.exec();
}

// ---- bare: the statements the procedures run ----

// The basket rows of the scope and the catalogue rows of their products, as the procedures read
// them; the basket rows are returned.
QList<QVariantList> sepetVeKatalog(bool yalnizOnayli)
{
    const Standin::KatalogSorgusu satirSorgusu = Standin::sepetSatirSorgusu(kapsamCagrisi(), yalnizOnayli);
    QSqlQuery satirlar = calistir(satirSorgusu.sql, satirSorgusu.degerler);
    const QList<QVariantList> rows = hepsiniOku(satirlar);
    QStringList stoklar;
    for (const QVariantList& r : rows)
        stoklar << r.at(2).toString();
    const Standin::KatalogSorgusu k = Standin::sepetKatalogSorgusu(stoklar, Cari);
    QSqlQuery katalog = calistir(k.sql, k.degerler);
    hepsiniOku(katalog);
    return rows;
}

int sepetCiplak()
{
    return int(sepetVeKatalog(false).size());
}

void siparisCiplak()
{
    Transaction tx(Database::Sirket);
    calistir(QStringLiteral("UPDATE tb_sepet SET sp_onay = sp_onay WHERE 0"));
    const QList<QVariantList> rows = sepetVeKatalog(true);
    QSqlQuery no = calistir(QStringLiteral("SELECT IFNULL(MAX(siparis_no), 0) + 1 FROM tb_siparis"));
    no.next();
    const qint64 sipNo = no.value(0).toLongLong();
    calistir(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, kilitli, muhasebe_onay, siparis_not,"
                            " plasiyer_kodu, kayit_carikodu, terminal_no, toplam, brut_toplam, iskonto, kdv, genel_toplam,"
                            " sevk_tipi, sevk_firma, nakliye, sube_kodu, depo_kodu, gonderen_id)"
                            " VALUES (?, ?, 'H', 'H', 'H', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {sipNo, Cari, QStringLiteral("bench"), QString(), Cari, 1, 0, 0, 0, 0, 0, QString(), QStringLiteral("KARGO"), 0,
              QStringLiteral("0"), QStringLiteral("1"), Cari});
    int sira = 0;
    for (const QVariantList& r : rows) {
        calistir(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, fiyat, iskonto1,"
                                " iskonto2, iskonto3, netfiyat, aciklama, cep_isk, ozel_fiyat, kdv_orani)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {sipNo, ++sira, Cari, r.at(2), r.at(3), 1.0, 0, 0, 0, 1.0, QString(), 0, 0, 20});
        calistir(QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"), {r.at(0)});
    }
    tx.commit();
}

// ---- the whole action ----

// The basket page as the order submission sees it: its load is the page's own call.
class Sepet : public SepetKaynagi, public MainWindowLink {
public:
    explicit Sepet(const TProgramUser& k) : m_k(k) {}

    void showCustomer(const QString&, const QStringList&) override {}
    void customerChanged() override { actSepetOpenExecute(); }
    int basketRowCount() override { return m_satir; }
    void bekleyenDuzenlemeyiKaydet() override {}
    void actSepetOpenExecute() override
    {
        m_yuklendi = false;
        Query q;
        SepetSayfasi::sepetCagrisi(q, m_k, true);
        int n = 0;
        for (q.open(); !q.eof(); q.next())
            ++n;
        m_genel = q.output(QStringLiteral("@BRUTTUTAR")).toDouble() - q.output(QStringLiteral("@TOPLAMISK")).toDouble()
                  + q.output(QStringLiteral("@KDV")).toDouble();
        m_satir = n;
        m_yuklendi = true;
    }
    bool sepetYuklendi() const override { return m_yuklendi; }
    bool sepetDolu() const override { return m_yuklendi && m_satir > 0; }
    bool tumSepet() const override { return true; }
    double genelToplam() const override { return m_genel; }
    QString siparisNotu() const override { return QStringLiteral("bench"); }
    void notuTemizle() override {}

private:
    const TProgramUser& m_k;
    bool m_yuklendi = false;
    int m_satir = 0;
    double m_genel = 0;
};

template <typename F>
double olc(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

double yuzdelik(std::vector<double> v, double oran)
{
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::min<double>(double(v.size()) - 1, std::ceil(oran * double(v.size())) - 1));
    return v.at(i);
}

void yaz(const char* ad, const std::vector<double>& katman, const std::vector<double>& ciplak)
{
    std::printf("%-20s katman ms: medyan=%.1f p95=%.1f en_kotu=%.1f | ciplak ms: medyan=%.1f p95=%.1f en_kotu=%.1f | oran=%.2f\n",
                ad, yuzdelik(katman, 0.5), yuzdelik(katman, 0.95), yuzdelik(katman, 1.0), yuzdelik(ciplak, 0.5),
                yuzdelik(ciplak, 0.95), yuzdelik(ciplak, 1.0), yuzdelik(katman, 0.5) / yuzdelik(ciplak, 0.5));
}

} // namespace

int main(int argc, char** argv)
{
    // The order-information form is a widget; it is never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "kullanım: bench_sepet <klasör> [satır] [tur]\n");
        return 2;
    }
    const QDir klasor(args.at(1));
    const int satir = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 200;
    const int tur = args.size() > 3 ? qMax(1, args.at(3).toInt()) : 9;
    if (!Standin::klasoreBaglan(klasor.absolutePath())) {
        std::fprintf(stderr, "%s içinde sirket.db ve netsis.db yok (bench_demoveri <klasör> milyon)\n",
                     qPrintable(klasor.absolutePath()));
        return 2;
    }

    OncekiHal once;
    try {
        once = kaydet();
    } catch (const DbError& e) {
        std::fprintf(stderr, "hata: %s\n", qPrintable(e.message()));
        return 1;
    }
    int sonuc = 0;
    try {
        const QStringList urunler = yayilmisUrunler(satir);
        std::vector<double> sepetK, sepetC, siparisK, siparisC;
        sepetiDoldur(urunler);
        int okunan = 0;
        for (int i = 0; i < tur; ++i) {
            sepetK.push_back(olc([&] { okunan = sepetKatmanla(); }));
            sepetC.push_back(olc([&] { sepetCiplak(); }));
        }
        for (int i = 0; i < tur; ++i) {
            sepetiDoldur(urunler);
            siparisK.push_back(olc(siparisKatmanla));
            sepetiDoldur(urunler);
            siparisC.push_back(olc(siparisCiplak));
        }
        // The whole action: the salesperson sends the dealer's basket (a dealer's 200 lines pass
        // its risk limit and go to the payment page instead), every dialog answered at once (the
        // order-information form: cargo, OK).
        DialogResponder cevap;
        DialogResponder::install(&cevap);
        const auto bilgiFormu = [](QDialog& d) {
            auto& f = static_cast<TfrmSiparisBilgi&>(d);
            f.cmbSevkSekli->setCurrentIndex(qMax(0, f.cmbSevkSekli->findText(QStringLiteral("KARGO"))));
            f.btnTamam->click();
            return f.result();
        };
        TProperties profil{Kurulum{}};
        TProgramUser kullanici;
        kullanici.CariKodu = Cari;
        kullanici.Plasiyermi = QStringLiteral("E");
        kullanici.PlasiyerKodu = QStringLiteral("01");
        kullanici.KullaniciTipi = 1;
        kullanici.TerninalNo = 1;
        Sepet sepet(kullanici);
        kullanici.setMainWindow(&sepet);
        kullanici.MusteriYukle(Cari);
        kullanici.SiparisGecebilme = true;
        QComboBox subeler;
        subeler.addItem(QStringLiteral("Merkez Depo"), QStringLiteral("01"));
        subeler.setItemData(0, 1, Qt::UserRole + 1);
        SiparisGonderimi gonderim(profil, kullanici, sepet, &subeler, nullptr);
        std::vector<double> gonder;
        for (int i = 0; i < tur; ++i) {
            sepetiDoldur(urunler);
            cevap.clear();
            cevap.onDialog(QStringLiteral("TfrmSiparisBilgi"), bilgiFormu);
            gonder.push_back(olc([&] { gonderim.actHemenSiparisExecute(); }));
            const QStringList mesajlar = cevap.messageTexts();
            if (mesajlar.isEmpty() || !mesajlar.last().startsWith(SiparisGonderimi::BasariylaKaydedildi))
                throw DbError(DbError::Kind::Statement, QStringLiteral("sipariş gönderilemedi: %1 %2")
                                                            .arg(mesajlar.join(QStringLiteral(" | ")), cevap.problems()));
        }
        kullanici.setMainWindow(nullptr);
        DialogResponder::uninstall();

        std::printf("satir=%d okunan=%d tur=%d ilk_urun=%s son_urun=%s\n", satir, okunan, tur,
                    qPrintable(urunler.value(0)), qPrintable(urunler.value(urunler.size() - 1)));
        yaz("ap_Sepet", sepetK, sepetC);
        yaz("ap_SiparisKaydetDepo", siparisK, siparisC);
        std::printf("%-20s ms: medyan=%.1f p95=%.1f en_kotu=%.1f (hedef <= 100, iletişim kutuları olmadan)\n", "Sipariş Gönder",
                    yuzdelik(gonder, 0.5), yuzdelik(gonder, 0.95), yuzdelik(gonder, 1.0));
    } catch (const DbError& e) {
        std::fprintf(stderr, "hata: %s\n", qPrintable(e.message()));
        sonuc = 1;
    }
    try {
        geriYukle(once);
    } catch (const DbError& e) {
        std::fprintf(stderr, "veri geri yüklenemedi: %s\n", qPrintable(e.message()));
        return 1;
    }
    return sonuc;
}
