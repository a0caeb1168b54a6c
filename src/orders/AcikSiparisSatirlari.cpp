/*
 * Holds the queries behind the open-order line screens. kur writes a SELECT of open customer-order
 * lines, with delivered, remaining and deliverable quantities, into the caller's Query. The
 * helpers check that an order, customer or brand exists, fill a branch combo box, and close
 * pending TB_SIPARISBAKIYEISLEM records. kur only builds SQL: the caller must bind the parameters
 * its chosen Secim adds and then open the query.
 */
#include "AcikSiparisSatirlari.h"

#include "base/Metin.h"
#include "base/Query.h"

#include <QComboBox>

namespace AcikSiparisSatirlari {

void kur(Query& q, Secim secim, Ekran ekran, const QString& islem)
{
    const bool birlestirme = ekran == Ekran::Birlestirme;
    // Only SEVK passes through as the operation name. Any other value, empty included, selects
    // IPTAL, so caller text never reaches the SQL.
    const bool islemli = secim == Secim::CariIslem;
    // One row per ERP line however many open operations it has; the first one's key stands for them.
    const QString islemAnahtari = QStringLiteral(
        "(SELECT MIN(B.INC_KEY_NO) FROM TB_SIPARISBAKIYEISLEM B WHERE B.CARI_KOD = TBLSIPAMAS.CARI_KODU"
        " AND B.STOK_KODU = TBLSIPATRA.STOK_KODU AND B.SIPARIS_NO = TBLSIPATRA.FISNO AND B.DURUM = 'A' AND B.ISLEM = '%1')")
                                      .arg(islem == QLatin1String("SEVK") ? QStringLiteral("SEVK") : QStringLiteral("IPTAL"));
    // The SELECT list is built clause by clause: each clause before BAKIYE ends in a comma, and
    // the Birlestirme tail starts with one. Adding or moving a column must keep that pairing, or
    // the SQL breaks.
    q.sql(QStringLiteral("SELECT"));
    if (islemli)
        q.add(islemAnahtari + QStringLiteral(" AS INC_KEY_NO,"));
    else
        q.add(QStringLiteral("CAST(NULL AS INT) AS INC_KEY_NO,"));
    q.add(QStringLiteral("TBLSIPATRA.*,"));
    if (!birlestirme)
        q.add(QStringLiteral("CASE TBLSIPATRA.STHAR_HTUR WHEN 'K' THEN N'Kapalı' WHEN 'H' THEN N'Açık' END AS SIPDURUM,"));
    q.add(QStringLiteral("TBLSIPATRA.STHAR_SATISK * 100000 AS STHAR_SATISK1, TBLSIPAMAS.TIPI, TBLSIPAMAS.KOD2, TBLSIPAMAS.ACIKLAMA,"));
    q.add(QStringLiteral("VW_LISTE.STOK_ADI, TBLSIPATRA.FIRMA_DOVTUT AS TESLIMMIK,"));
    // KALANMIK is ordered minus delivered, and KESILECEKMIK caps it at stock. For example, 10
    // ordered, 4 delivered and stock 3 give KALANMIK 6 and KESILECEKMIK 3; with stock 8,
    // KESILECEKMIK is 6.
    q.add(QStringLiteral("TBLSIPATRA.STHAR_GCMIK - TBLSIPATRA.FIRMA_DOVTUT AS KALANMIK,"));
    // Negative stock delivers nothing.
    q.add(QStringLiteral("CASE WHEN VW_LISTE.STOK_BAKIYE <= 0 THEN 0"
                         " WHEN TBLSIPATRA.STHAR_GCMIK - TBLSIPATRA.FIRMA_DOVTUT < VW_LISTE.STOK_BAKIYE"
                         " THEN TBLSIPATRA.STHAR_GCMIK - TBLSIPATRA.FIRMA_DOVTUT ELSE VW_LISTE.STOK_BAKIYE END AS KESILECEKMIK,"));
    q.add(QStringLiteral("VW_LISTE.STOK_BAKIYE AS BAKIYE"));
    if (birlestirme)
        q.add(QStringLiteral(", TBLSIPAMAS.FATIRS_NO, TBLSIPAMAS.CARI_KODU, TBLSIPAMAS.KOSULKODU AS KOSULKODU,"
                             " (TBLSIPATRA.STHAR_GCMIK - TBLSIPATRA.FIRMA_DOVTUT) * TBLSIPATRA.STHAR_NF AS NETTUTAR"));
    q.add(QStringLiteral("FROM TBLSIPATRA, TBLSIPAMAS, VW_LISTE"));
    q.add(QStringLiteral("WHERE TBLSIPATRA.STHAR_HTUR = 'H' AND ISNULL(TBLSIPAMAS.UPDATE_KODU, '') <> 'Y'"));
    q.add(QStringLiteral("AND TBLSIPAMAS.TIPI NOT IN (1, 3) AND TBLSIPATRA.STHAR_GCKOD = 'C'"));
    // A line stays open while its quantity or free goods differ from what was delivered. L_YEDEK9
    // = -1 switches the comparison to STHAR_GCMIK2 and KKMALF.
    q.add(QStringLiteral("AND (((TBLSIPATRA.STHAR_GCMIK > TBLSIPATRA.FIRMA_DOVTUT OR TBLSIPATRA.STHAR_MALFISK <> TBLSIPATRA.FIRMA_DOVMAL)"
                         " AND TBLSIPATRA.L_YEDEK9 <> -1)"));
    q.add(QStringLiteral(" OR ((TBLSIPATRA.STHAR_GCMIK2 <> TBLSIPATRA.FIRMA_DOVTUT OR TBLSIPATRA.KKMALF <> TBLSIPATRA.FIRMA_DOVMAL)"
                         " AND TBLSIPATRA.L_YEDEK9 = -1))"));
    q.add(QStringLiteral("AND TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO AND TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP"));
    q.add(QStringLiteral("AND TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU AND ISNULL(TBLSIPATRA.C_YEDEK6, '') <> 'P'"));
    q.add(QStringLiteral("AND TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU"));
    // Each Secim adds its own named parameters. Cari and CariIslem need the customer code bound
    // twice (CKOD1, CKOD2). Marka names its branch parameter SUBEKODU, while the others use
    // SUBE_KODU.
    switch (secim) {
    case Secim::Siparis:
        q.add(QStringLiteral("AND TBLSIPATRA.FISNO = :FISNO AND TBLSIPATRA.SUBE_KODU = :SUBE_KODU"));
        break;
    case Secim::Cari:
    case Secim::CariIslem:
        q.add(QStringLiteral("AND TBLSIPAMAS.CARI_KODU = :CKOD1 AND TBLSIPATRA.STHAR_CARIKOD = :CKOD2"
                             " AND TBLSIPATRA.SUBE_KODU = :SUBE_KODU"));
        // Repeats the key subquery as a filter, so every CariIslem row has a non-null INC_KEY_NO.
        if (islemli)
            q.add(QStringLiteral("AND ") + islemAnahtari + QStringLiteral(" IS NOT NULL"));
        break;
    case Secim::Marka:
        // The brand is compared with Turkish letters folded, as the brand check compares it.
        q.add(QStringLiteral("AND dbo.af_EngChange(VW_LISTE.MARKA, '') = dbo.af_EngChange(:MKOD, '')"
                             " AND TBLSIPATRA.SUBE_KODU = :SUBEKODU"));
        break;
    }
    // Birlestirme lists the newest lines first; other screens group lines by order number in
    // order-line sequence.
    if (birlestirme)
        q.add(QStringLiteral("ORDER BY TBLSIPATRA.STHAR_TARIH DESC, TBLSIPATRA.INCKEYNO DESC"));
    else
        q.add(QStringLiteral("ORDER BY TBLSIPATRA.FISNO, TBLSIPATRA.STRA_SIPKONT"));
}

// Returns the customer of the order whose number matches with FTIRSIP '6', or an empty string when
// there is none. If several rows match, the first one returned is used.
QString siparisCarisi(const QString& belgeNo)
{
    // The number is compared as typed: "%" or "_" in it match nothing but themselves.
    Query q;
    q.sql(QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO = :BELGENO AND FTIRSIP = '6'"))
        .bind(QStringLiteral("BELGENO"), belgeNo);
    q.open();
    return q.eof() ? QString() : q.text(QStringLiteral("CARI_KODU"));
}

// True when at least one TB_CARISABIT row has exactly this code.
bool cariVar(const QString& cariKodu)
{
    Query q;
    q.sql(QStringLiteral("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"))
        .bind(QStringLiteral("CARI_KOD"), cariKodu);
    q.open();
    return !q.eof();
}

// The brand goes through NetsisMetni and is then compared with the same folding that kur's Marka
// filter uses.
bool markaVar(const QString& marka)
{
    Query q;
    q.sql(QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE dbo.af_EngChange(MARKA, '') = dbo.af_EngChange(:MARKA, '')"))
        .bind(QStringLiteral("MARKA"), NetsisMetni(marka));
    q.open();
    return !q.eof();
}

// Fills the combo with branch codes: each distinct code from TB_SUBELER when cokluSube is set,
// otherwise whatever TB_AYARLAR holds. The first item is selected, and an empty result leaves the
// combo empty.
void subeleriDoldur(QComboBox& cmb, bool cokluSube)
{
    cmb.clear();
    Query q;
    q.sql(cokluSube ? QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU")
                    : QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR"));
    for (q.open(); !q.eof(); q.next())
        cmb.addItem(q.text(QStringLiteral("SUBE_KODU")));
    if (cmb.count() > 0)
        cmb.setCurrentIndex(0);
}

// Marks open ('A') operation rows of one customer, item, order and kind as closed ('K'), stamping
// the user and the server time. A sonAnahtar of 0 or below closes all of them; a positive value
// closes only keys up to it. For example, 120 closes 118 and 120 but leaves 125 open.
void islemleriKapat(const QString& cari, const QString& stok, const QString& siparisNo, const QString& islem,
                    qint64 sonAnahtar, const QString& kapatan)
{
    Query u;
    u.add(QStringLiteral("UPDATE tb_siparisbakiyeislem"));
    u.add(QStringLiteral("SET durum ='K'"));
    u.add(QStringLiteral(",kapatan_kullanici = :kapatan_kullanici"));
    u.add(QStringLiteral(",kapatma_tarihi    = GETDATE()"));
    u.add(QStringLiteral("WHERE durum = 'A' AND cari_kod = :cari_kod AND stok_kodu = :stok_kodu AND siparis_no = :siparis_no"));
    u.add(QStringLiteral("AND islem = :islem AND (:son_anahtar <= 0 OR inc_key_no <= :son_anahtar2)"));
    // sonAnahtar is bound twice under two names, one for each place it appears in the condition.
    u.bind(QStringLiteral("kapatan_kullanici"), kapatan)
        .bind(QStringLiteral("cari_kod"), cari)
        .bind(QStringLiteral("stok_kodu"), stok)
        .bind(QStringLiteral("siparis_no"), siparisNo)
        .bind(QStringLiteral("islem"), islem)
        .bind(QStringLiteral("son_anahtar"), sonAnahtar)
        .bind(QStringLiteral("son_anahtar2"), sonAnahtar);
    u.exec();
}

} // namespace AcikSiparisSatirlari
