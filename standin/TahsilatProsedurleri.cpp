#include "Standin.h"
#include "StandinProsedurleri.h"

#include "base/Clock.h"
#include "base/DbError.h"
#include "base/Para.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

// Collections and visits, the ageing of open items, cheques and notes, BA/BS, bank accounts and
// points. Every amount owed comes from the open items (tb_cari_acikkalem), which derive from the
// ERP's account movements, so the ageing total of a customer is its statement balance.
namespace Standin {

namespace {

void calistir(QSqlQuery& q)
{
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), q.lastQuery());
}

QSqlQuery sorgu(ProcedureCall& call, const QString& sql, const QVariantList& degerler = {})
{
    QSqlQuery q(call.db);
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    for (const QVariant& v : degerler)
        q.addBindValue(v);
    calistir(q);
    return q;
}

QDate gunu(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QString isoGun(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A salesperson code narrows a list to that salesperson's customers. No code, and the code of a
// sales-support desk (which answers for every salesperson), leave the list whole.
bool herkes(ProcedureCall& call, const QString& kod)
{
    if (kod.trimmed().isEmpty())
        return true;
    QSqlQuery q = sorgu(call, QStringLiteral("SELECT COUNT(*) FROM tb_plasiyer WHERE PLSKODU = ? AND KULLANICITIPI = 2"), {kod});
    return q.next() && q.value(0).toInt() > 0;
}

struct Kalem {
    QString belge, aciklama;
    QDate tarih, vade;
    double tutar = 0;
    int gun = 0;   // days past due; below zero while not yet due
};

// The open items of a customer by due date, with the movement's description.
QList<Kalem> acikKalemler(ProcedureCall& call, const QString& cari)
{
    QSqlQuery q = sorgu(call, QStringLiteral(
        "SELECT k.belge_no, k.tarih, k.vade_tarihi, k.kalan,"
        " (SELECT h.ACIKLAMA FROM TBLCAHAR h WHERE h.CARI_KOD = k.cari_kod AND h.BELGE_NO = k.belge_no LIMIT 1)"
        " FROM tb_cari_acikkalem k WHERE k.cari_kod = ? ORDER BY k.vade_tarihi, k.tarih, k.belge_no"), {cari});
    const QDate bugun = Clock::today();
    QList<Kalem> l;
    while (q.next()) {
        Kalem k;
        k.belge = q.value(0).toString();
        k.tarih = gunu(q.value(1));
        k.vade = gunu(q.value(2));
        k.tutar = q.value(3).toDouble();
        k.gun = int(k.vade.daysTo(bugun));
        k.aciklama = q.value(4).toString();
        if (k.aciklama.isEmpty())
            k.aciklama = k.tutar < 0 ? QStringLiteral("Alacak Bakiyesi") : QStringLiteral("Açık Kalem");
        l << k;
    }
    return l;
}

// Amount-weighted average of days past due over the debts (credits weigh nothing); rounded to
// the nearest day, halves to the even neighbour. False when there is no debt to average.
bool ortalamaGecikme(const QList<Kalem>& kalemler, int* gun)
{
    double toplam = 0, agirlik = 0;
    for (const Kalem& k : kalemler) {
        if (k.tutar <= 0)
            continue;
        toplam += k.tutar;
        agirlik += k.tutar * k.gun;
    }
    if (toplam <= 0)
        return false;
    *gun = int(std::nearbyint(agirlik / toplam));
    return true;
}

struct Kart {
    QString isim, adres, il, ilce, tel, kosul, k2, k3, k4, k6, k8;
    double k8n = 0;
};

Kart kart(ProcedureCall& call, const QString& cari)
{
    QSqlQuery q = sorgu(call, QStringLiteral(
        "SELECT cari_isim, adres1, il, ilce, tel1, KOSUL_KODU, KULL2S, KULL3S, KULL4S, KULL6S, KULL8S, KULL8N"
        " FROM tb_carisabit WHERE cari_kod = ?"), {cari});
    Kart k;
    if (q.next()) {
        k = {q.value(0).toString().left(100), q.value(1).toString().left(100), q.value(2).toString().left(30),
             q.value(3).toString().left(30), q.value(4).toString().left(30), q.value(5).toString().left(12),
             q.value(6).toString().left(50), q.value(7).toString().left(50), q.value(8).toString().left(50),
             q.value(9).toString().left(50), q.value(10).toString().left(50), q.value(11).toDouble()};
    }
    return k;
}

// The rows and outputs both ageing procedures share. `rnk` adds the running average and the
// overdue mark of the on-screen page.
ProcedureResult yaslandirma(ProcedureCall& call, bool rnk)
{
    const QString cari = call.text(QStringLiteral("CARIKOD"));
    const QList<Kalem> kalemler = acikKalemler(call, cari);
    ProcedureResult r;
    r.columns = {QStringLiteral("FISNO"), QStringLiteral("ACIKLAMA"), QStringLiteral("VADE"), QStringLiteral("TUTAR"),
                 QStringLiteral("ADAT"), QStringLiteral("GUN"), QStringLiteral("TOPLAM"), QStringLiteral("TARIH")};
    if (rnk)
        r.columns << QStringLiteral("ORTALAMA") << QStringLiteral("KirmiziMi");
    double toplam = 0, pozitif = 0, agirlik = 0;
    for (const Kalem& k : kalemler) {
        toplam = KurusaYuvarla(toplam + k.tutar);
        QVariantList satir = {k.belge, k.aciklama.left(80), k.vade.startOfDay(), k.tutar, KurusaYuvarla(k.tutar * k.gun),
                              double(k.gun), toplam, k.tarih.startOfDay()};
        if (rnk) {
            if (k.tutar > 0) {
                pozitif += k.tutar;
                agirlik += k.tutar * k.gun;
            }
            satir << (pozitif > 0 ? QVariant(std::nearbyint(agirlik / pozitif)) : QVariant()) << (k.gun > 0 ? 1 : 0);
        }
        r.addRow(satir);
    }
    int gecikme = 0;
    const bool borclu = ortalamaGecikme(kalemler, &gecikme);
    r.outputs.insert(QStringLiteral("GECIKMEGUN"), gecikme);
    // The payment date the delay allows: the debts' average due date. None without debt.
    r.outputs.insert(QStringLiteral("ODEMEVADE"), borclu ? QVariant(Clock::today().addDays(-gecikme).startOfDay()) : QVariant());
    const Kart c = kart(call, cari);
    r.outputs.insert(QStringLiteral("CARIISIM"), c.isim);
    r.outputs.insert(QStringLiteral("CARIADRES"), c.adres);
    r.outputs.insert(QStringLiteral("CARIL"), c.il);
    r.outputs.insert(QStringLiteral("CARIILCE"), c.ilce);
    r.outputs.insert(QStringLiteral("CARITEL"), c.tel);
    r.outputs.insert(QStringLiteral("CARIKOSULKOD"), c.kosul);
    if (rnk) {
        r.outputs.insert(QStringLiteral("KULL2S"), c.k2);
        r.outputs.insert(QStringLiteral("KULL3S"), c.k3);
        r.outputs.insert(QStringLiteral("KULL4S"), c.k4);
        r.outputs.insert(QStringLiteral("KULL6S"), c.k6);
        r.outputs.insert(QStringLiteral("KULL8S"), c.k8);
        r.outputs.insert(QStringLiteral("KULL8N"), c.k8n);
    }
    return r;
}

ProcedureResult apGetYaslandirma(ProcedureCall& call) { return yaslandirma(call, false); }
ProcedureResult apGetYaslandirmaRNK(ProcedureCall& call) { return yaslandirma(call, true); }

// ap_BolgeYaslandirmaListesi @PLASIYERKODU: one row per customer with open items. Buckets by
// days past due, bounds included: S1 -60..0 (due within 60 days), S2 1..15, S3 16..30,
// S4 31..45, S5 46..90, S6 from 91. Items due later than 60 days ahead and credits are in no
// bucket, so the buckets add up to the balance only when neither exists.
ProcedureResult apBolgeYaslandirmaListesi(ProcedureCall& call)
{
    static const int Alt[6] = {-60, 1, 16, 31, 46, 91};
    static const int Ust[6] = {0, 15, 30, 45, 90, 9999};
    const QString pls = call.text(QStringLiteral("PLASIYERKODU"));
    const bool tumu = herkes(call, pls);
    QSqlQuery q = sorgu(call, QStringLiteral(
        "SELECT c.cari_kod, IFNULL(c.bolge, ''), IFNULL(c.plasiyer_kodu, ''), IFNULL(c.il, ''), IFNULL(c.ilce, ''),"
        " c.cari_isim, IFNULL(c.KOSUL_KODU, ''), IFNULL(c.cari_durumu, '')"
        " FROM tb_carisabit c WHERE EXISTS (SELECT 1 FROM tb_cari_acikkalem k WHERE k.cari_kod = c.cari_kod)"
        " AND (? = 1 OR c.plasiyer_kodu = ?) ORDER BY IFNULL(c.bolge, ''), c.cari_kod"), {tumu ? 1 : 0, pls});
    struct Satir { QString kod; QVariantList bas; };
    QList<Satir> cariler;
    while (q.next())
        cariler << Satir{q.value(0).toString(), {q.value(1), q.value(2), q.value(3), q.value(4), q.value(0), q.value(5), q.value(6),
                                                  q.value(7).toString().isEmpty() ? QStringLiteral("H") : QStringLiteral("E")}};
    ProcedureResult r;
    r.columns = {QStringLiteral("KOD_ACIKLAMA"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("IL"), QStringLiteral("ILCE"),
                 QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"), QStringLiteral("KOSUL_KODU"), QStringLiteral("KILIT"),
                 QStringLiteral("VADE"), QStringLiteral("BAKIYE"), QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                 QStringLiteral("S4"), QStringLiteral("S5"), QStringLiteral("S6")};
    for (const Satir& s : cariler) {
        const QList<Kalem> kalemler = acikKalemler(call, s.kod);
        double bakiye = 0, kova[6] = {0, 0, 0, 0, 0, 0};
        for (const Kalem& k : kalemler) {
            bakiye += k.tutar;
            if (k.tutar <= 0)
                continue;
            for (int i = 0; i < 6; ++i)
                if (k.gun >= Alt[i] && k.gun <= Ust[i])
                    kova[i] += k.tutar;
        }
        int gecikme = 0;
        const bool borclu = ortalamaGecikme(kalemler, &gecikme);
        QVariantList satir = s.bas;
        satir << (borclu ? QVariant(gecikme) : QVariant()) << KurusaYuvarla(bakiye);
        for (double t : kova)
            satir << KurusaYuvarla(t);
        r.addRow(satir);
    }
    return r;
}

// ap_ZiyaretListesi @PLSKODU, @BAS, @BIT: every customer and day with a visit or a collection
// in the range, with the day's collected amount.
ProcedureResult apZiyaretListesi(ProcedureCall& call)
{
    const QString pls = call.text(QStringLiteral("PLSKODU"));
    const bool tumu = herkes(call, pls);
    const QString bas = isoGun(gunu(call.value(QStringLiteral("BAS"))));
    const QString bit = isoGun(gunu(call.value(QStringLiteral("BIT"))));
    QSqlQuery q = sorgu(call, QStringLiteral(
        "SELECT IFNULL(c.plasiyer_kodu, ''), g.tarih, g.cari_kod, IFNULL(c.cari_isim, ''), IFNULL(c.il, ''), IFNULL(c.ilce, ''),"
        " (SELECT IFNULL(SUM(t.TL_MIKTAR), 0) FROM TB_TAHSILATLISTESI t WHERE t.TL_CARIKOD = g.cari_kod AND date(t.TL_TARIH) = g.tarih)"
        " FROM (SELECT cari_kod, date(tarih) AS tarih FROM TB_ZIYARET WHERE date(tarih) BETWEEN ? AND ?"
        "       UNION SELECT TL_CARIKOD, date(TL_TARIH) FROM TB_TAHSILATLISTESI WHERE date(TL_TARIH) BETWEEN ? AND ?) g"
        " LEFT JOIN tb_carisabit c ON c.cari_kod = g.cari_kod"
        " WHERE ? = 1 OR c.plasiyer_kodu = ? ORDER BY g.tarih, g.cari_kod"), {bas, bit, bas, bit, tumu ? 1 : 0, pls});
    ProcedureResult r;
    r.columns = {QStringLiteral("PLASIYER_KODU"), QStringLiteral("TARIH"), QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"),
                 QStringLiteral("IL"), QStringLiteral("ILCE"), QStringLiteral("TAHSILAT")};
    while (q.next())
        r.addRow({q.value(0), gunu(q.value(1)).startOfDay(), q.value(2), q.value(3), q.value(4), q.value(5),
                  KurusaYuvarla(q.value(6).toDouble())});
    return r;
}

ProcedureResult cekSenet(ProcedureCall& call, bool bugun)
{
    QSqlQuery q = sorgu(call, QStringLiteral(
        "SELECT evrak_tipi, evrakno, vadetarih, asil_borclu, tutar, evrak_bilgi, ciro_tarih, ciro_isim, serino"
        " FROM tb_ceksenet WHERE cari_kod = ? AND durum = 'B' AND (? = 0 OR date(vadetarih) = ?)"
        " ORDER BY vadetarih, evrakno"), {call.text(QStringLiteral("CARIKOD")), bugun ? 1 : 0, isoGun(Clock::today())});
    ProcedureResult r;
    r.columns = {QStringLiteral("EVRAK_TIPI"), QStringLiteral("EVRAKNO"), QStringLiteral("VADETARIH"), QStringLiteral("ASIL_BORCLU"),
                 QStringLiteral("TUTAR"), QStringLiteral("EVRAK_BILGI"), QStringLiteral("CIRO_TARIH"), QStringLiteral("CIRO_ISIM"),
                 QStringLiteral("SERINO")};
    while (q.next())
        r.addRow({q.value(0), q.value(1), gunu(q.value(2)).startOfDay(), q.value(3), q.value(4), q.value(5),
                  q.value(6).isNull() ? QVariant() : QVariant(gunu(q.value(6)).startOfDay()), q.value(7), q.value(8)});
    return r;
}

// ap_CekSenet @CARIKOD: the customer's pending cheques and notes by due date.
ProcedureResult apCekSenet(ProcedureCall& call) { return cekSenet(call, false); }
// ap_CekSenet_BuGun @CARIKOD: those of them due today.
ProcedureResult apCekSenetBuGun(ProcedureCall& call) { return cekSenet(call, true); }

// ap_BABS @CARIKOD (NULL: every customer): the months in which a customer's invoices without
// VAT reach the legal threshold; sales to it are its BS, returns from it its BA.
ProcedureResult apBABS(ProcedureCall& call)
{
    const double Esik = 5000.0;
    const QVariant cari = call.value(QStringLiteral("CARIKOD"));
    const bool tumu = cari.isNull() || cari.toString().isEmpty();
    QSqlQuery q = sorgu(call, QStringLiteral(
        "SELECT f.CARI_KODU, IFNULL(c.cari_isim, ''), IFNULL(c.vergi_dairesi, ''), IFNULL(c.vergi_no, ''),"
        " substr(f.TARIH, 1, 7) AS AY, COUNT(*), CASE f.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END AS TIP,"
        " SUM(f.GENELTOPLAM - f.KDV) AS NET"
        " FROM TBLFATUIRS f LEFT JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU"
        " WHERE f.FTIRSIP IN ('1', '2') AND (? = 1 OR f.CARI_KODU = ?)"
        " GROUP BY f.CARI_KODU, AY, TIP HAVING SUM(f.GENELTOPLAM - f.KDV) >= ?"
        " ORDER BY f.CARI_KODU, AY, TIP"), {tumu ? 1 : 0, cari.toString(), Esik});
    ProcedureResult r;
    r.columns = {QStringLiteral("CARI_KODU"), QStringLiteral("CARI_ISIM"), QStringLiteral("vergi_dairesi"), QStringLiteral("vergi_no"),
                 QStringLiteral("AY"), QStringLiteral("BELGE_ADEDI"), QStringLiteral("TIP"), QStringLiteral("NETTOPLAM")};
    while (q.next()) {
        const QString ay = q.value(4).toString();   // "2026-11" → "11.2026"
        r.addRow({q.value(0), q.value(1), q.value(2), q.value(3), ay.mid(5, 2) + QLatin1Char('.') + ay.left(4), q.value(5).toInt(),
                  q.value(6), KurusaYuvarla(q.value(7).toDouble())});
    }
    return r;
}

// ap_BankaBilgileri: the distributor's accounts.
ProcedureResult apBankaBilgileri(ProcedureCall& call)
{
    QSqlQuery q = sorgu(call, QStringLiteral("SELECT banka_adi, subesi, hesap_no, iban_no, aciklama FROM tb_bankabilgi ORDER BY sira, inckeyno"));
    ProcedureResult r;
    r.columns = {QStringLiteral("banka_adi"), QStringLiteral("subesi"), QStringLiteral("hesap_no"), QStringLiteral("iban_no"),
                 QStringLiteral("aciklama")};
    while (q.next())
        r.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    return r;
}

// ap_Puan @CARIKOD: one point per 100 TL of an invoice without VAT; a return takes its points back.
ProcedureResult apPuan(ProcedureCall& call)
{
    QSqlQuery q = sorgu(call, QStringLiteral(
        "SELECT TARIH, FATIRS_NO, FTIRSIP, GENELTOPLAM - KDV FROM TBLFATUIRS WHERE CARI_KODU = ? AND FTIRSIP IN ('1', '2')"
        " ORDER BY TARIH, FATIRS_NO"), {call.text(QStringLiteral("CARIKOD"))});
    ProcedureResult r;
    r.columns = {QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"), QStringLiteral("ACIKLAMA"), QStringLiteral("PUAN")};
    while (q.next()) {
        const bool iade = q.value(2).toString() == QLatin1String("2");
        const double puan = KurusaYuvarla(q.value(3).toDouble() / 100.0);
        r.addRow({gunu(q.value(0)).startOfDay(), q.value(1), iade ? QStringLiteral("İade faturası puanı") : QStringLiteral("Satış faturası puanı"),
                  iade ? -puan : puan});
    }
    return r;
}

} // namespace

void tahsilatProsedurleriniKaydet()
{
    const QString cariCikislari = QStringLiteral(
        "@CARIKOD, @GECIKMEGUN OUTPUT, @ODEMEVADE OUTPUT, @CARIISIM OUTPUT, @CARIADRES OUTPUT, @CARIL OUTPUT,"
        " @CARIILCE OUTPUT, @CARITEL OUTPUT, @CARIKOSULKOD OUTPUT");
    prosedurEkle(QStringLiteral("ap_GetYaslandirma"), cariCikislari, apGetYaslandirma);
    prosedurEkle(QStringLiteral("ap_GetYaslandirmaRNK"),
                 cariCikislari + QStringLiteral(", @KULL2S OUTPUT, @KULL3S OUTPUT, @KULL4S OUTPUT, @KULL6S OUTPUT, @KULL8S OUTPUT, @KULL8N OUTPUT"),
                 apGetYaslandirmaRNK);
    prosedurEkle(QStringLiteral("ap_BolgeYaslandirmaListesi"), QStringLiteral("@PLASIYERKODU"), apBolgeYaslandirmaListesi);
    prosedurEkle(QStringLiteral("ap_ZiyaretListesi"), QStringLiteral("@PLSKODU, @BAS, @BIT"), apZiyaretListesi);
    prosedurEkle(QStringLiteral("ap_CekSenet"), QStringLiteral("@CARIKOD"), apCekSenet);
    prosedurEkle(QStringLiteral("ap_CekSenet_BuGun"), QStringLiteral("@CARIKOD"), apCekSenetBuGun);
    prosedurEkle(QStringLiteral("ap_BABS"), QStringLiteral("@CARIKOD"), apBABS);
    prosedurEkle(QStringLiteral("ap_BankaBilgileri"), QString(), apBankaBilgileri);
    prosedurEkle(QStringLiteral("ap_Puan"), QStringLiteral("@CARIKOD"), apPuan);
}

} // namespace Standin
