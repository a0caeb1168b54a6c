/*
 * Builds and previews an order control sheet for a waybill. hazirla reads the waybill header
 * (FTIRSIP '3') with its customer and extra note fields. It then reads the waybill's outgoing
 * lines ordered by shelf and stock code and collects the distinct order numbers those lines came
 * from. From these it fills a Rapor with header rows, seven columns and closing notes. yazdir
 * calls hazirla and previews the result, or warns when no header is found. hazirla resets the
 * Rapor only after the header is found, so a failed call leaves the caller's report untouched.
 */
#include "SiparisKontrolFisi.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "support/report/Rapor.h"

#include <QLocale>
#include <QSet>

namespace SiparisKontrolFisi {

namespace {

// Whole numbers print without decimals and all others with two: 12 prints as "12", and 2.5 prints
// as "2.50" using the default locale's separator.
QString miktarMetni(double v)
{
    return QLocale().toString(v, 'f', v == static_cast<qint64>(v) ? 0 : 2);
}

} // namespace

bool hazirla(const QString& irsaliyeNo, const QString& cariKodu, const QString& yazdiran, Rapor& r)
{
    Query h;
    h.add(QStringLiteral("SELECT F.FATIRS_NO, F.CARI_KODU, F.TARIH, F.KDV, F.GENELTOPLAM, C.CARI_ISIM, C.CARI_ILCE, C.CARI_IL,"));
    h.add(QStringLiteral("C.CARI_ADRES, C.CARI_TEL, F.PLA_KODU AS PLASIYER_KODU, E.ACIK4, E.ACIK8, E.ACIK9, E.ACIK10"));
    h.add(QStringLiteral("FROM TBLFATUIRS F"));
    h.add(QStringLiteral("LEFT JOIN TBLFATUEK E ON E.FATIRSNO = F.FATIRS_NO AND E.CKOD = F.CARI_KODU AND E.FKOD = F.FTIRSIP"));
    h.add(QStringLiteral("LEFT JOIN TBLCASABIT C ON C.CARI_KOD = F.CARI_KODU"));
    h.add(QStringLiteral("WHERE F.FTIRSIP = '3' AND F.FATIRS_NO = :FATIRS_NO AND F.CARI_KODU = :CARI_KODU"));
    h.bind(QStringLiteral("FATIRS_NO"), irsaliyeNo).bind(QStringLiteral("CARI_KODU"), cariKodu);
    h.open();
    // When the header is missing, false is returned before r is touched.
    if (h.eof())
        return false;

    Query k;
    k.add(QStringLiteral("SELECT H.STOK_KODU, S.URETICI_KODU, S.STOK_ADI, S.GRUP_KODU AS MARKA, H.STHAR_GCMIK, S.KULL1S AS RAF_KODU,"));
    k.add(QStringLiteral("H.EKALAN AS SATIRNOT, H.STHAR_SIPNUM,"));
    // BAKIYE is the summed stock of depot 1 plus this line's quantity, and ISNULL turns a missing
    // stock row into 0. For example, a depot stock of 3 and a line quantity of 2 give 5.
    k.add(QStringLiteral("ISNULL((SELECT SUM(B.BAKIYE) FROM Zavro_VW_STOKBAKIYE B WHERE B.STOK_KODU = H.STOK_KODU AND B.DEPO_KODU = 1), 0)"
                         " + H.STHAR_GCMIK AS BAKIYE"));
    k.add(QStringLiteral("FROM TBLSTHAR H LEFT JOIN TBLSTSABIT S ON S.STOK_KODU = H.STOK_KODU"));
    // Lines are matched to the customer through STHAR_ACIKLAMA, and only rows with STHAR_HTUR 'H'
    // and STHAR_GCKOD 'C' are read.
    k.add(QStringLiteral("WHERE H.STHAR_FTIRSIP = '3' AND H.FISNO = :FATIRS_NO AND H.STHAR_ACIKLAMA = :CARI_KODU"));
    k.add(QStringLiteral("AND H.STHAR_HTUR = 'H' AND H.STHAR_GCKOD = 'C'"));
    k.add(QStringLiteral("ORDER BY S.KULL1S, H.STOK_KODU"));
    k.bind(QStringLiteral("FATIRS_NO"), irsaliyeNo).bind(QStringLiteral("CARI_KODU"), cariKodu);
    QStringList siparisler;
    r = Rapor();
    for (k.open(); !k.eof(); k.next()) {
        // Order numbers are kept once each in first-seen order, and empty ones are skipped.
        const QString sip = k.text(QStringLiteral("STHAR_SIPNUM"));
        if (!sip.isEmpty() && !siparisler.contains(sip))
            siparisler << sip;
        r.satirlar << QStringList{k.text(QStringLiteral("STOK_KODU")), k.text(QStringLiteral("STOK_ADI")),
                                  miktarMetni(k.number(QStringLiteral("STHAR_GCMIK"))), k.text(QStringLiteral("MARKA")),
                                  k.text(QStringLiteral("SATIRNOT")), miktarMetni(k.number(QStringLiteral("BAKIYE"))),
                                  k.text(QStringLiteral("RAF_KODU"))};
    }
    // The sort is by text, so last() is the greatest as a string (for example "900" comes after
    // "1000"). The order date is taken from that one order only.
    siparisler.sort();
    QString siparisTarihi;
    if (!siparisler.isEmpty()) {
        Query t;
        t.sql(QStringLiteral("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO = :FATIRS_NO AND FTIRSIP = '6'"))
            .bind(QStringLiteral("FATIRS_NO"), siparisler.last());
        t.open();
        // When that order isn't found, the date stays empty and the header shows only its label.
        if (!t.eof())
            siparisTarihi = QLocale().toString(t.dateTime(QStringLiteral("TARIH")), QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    QString numaralar;
    for (const QString& s : std::as_const(siparisler))
        numaralar += QLatin1Char(' ') + s;

    // The header's date is the waybill's own date, while the time shown is the moment of printing.
    const QDateTime tarih = h.dateTime(QStringLiteral("TARIH"));
    const QDateTime simdi = QDateTime::currentDateTime();
    r.belgeAdi = QStringLiteral("Sipariş Kontrol Fişi %1").arg(irsaliyeNo);
    r.baslik << Rapor::BaslikSatiri{QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"), QString(), true, true, 4};
    r.baslik << Rapor::BaslikSatiri{h.text(QStringLiteral("CARI_ISIM")),
                                    QStringLiteral("Tarih      : ") + QLocale().toString(tarih.date(), QStringLiteral("dd.MM.yyyy")), true};
    r.baslik << Rapor::BaslikSatiri{h.text(QStringLiteral("CARI_ADRES")), QStringLiteral("Cari Kodu  : ") + cariKodu};
    r.baslik << Rapor::BaslikSatiri{h.text(QStringLiteral("CARI_ILCE")) + QStringLiteral(" / ") + h.text(QStringLiteral("CARI_IL")),
                                    QStringLiteral("Saat       : ") + QLocale().toString(simdi.time(), QStringLiteral("HH:mm"))};
    r.baslik << Rapor::BaslikSatiri{QStringLiteral("PLASİYER   :  ") + h.text(QStringLiteral("PLASIYER_KODU")),
                                    QStringLiteral("İrsaliye No: ") + irsaliyeNo};
    // Each number was added with a leading space, so two orders A1 and A2 give "Sipariş No : A1
    // A2".
    r.baslik << Rapor::BaslikSatiri{QStringLiteral("Sipariş No :") + numaralar, QStringLiteral("Sipariş Tarihi: ") + siparisTarihi};
    r.kolonlar = {{QStringLiteral("Stok Kodu"), 32}, {QStringLiteral("Stok Adı"), 62}, {QStringLiteral("Miktar"), 15, Qt::AlignRight},
                  {QStringLiteral("Marka"), 18}, {QStringLiteral("Satır Notu"), 28}, {QStringLiteral("Bakiye"), 15, Qt::AlignRight},
                  {QStringLiteral("Raf"), 18}};
    r.sonMetin << QStringLiteral("NOTLAR:");
    // Empty note fields are skipped, but the "NOTLAR:" heading is always printed, even when there
    // are no notes.
    for (const char* a : {"ACIK4", "ACIK8", "ACIK9", "ACIK10"}) {
        const QString n = h.text(QString::fromLatin1(a));
        if (!n.isEmpty())
            r.sonMetin << n;
    }
    r.sonMetin << QStringLiteral("Yazdıran: ") + yazdiran;
    return true;
}

void yazdir(const QString& irsaliyeNo, const QString& cariKodu, const QString& yazdiran, QWidget* parent)
{
    Rapor r;
    // Only a missing header makes hazirla fail; a waybill with no matching lines still previews,
    // with an empty table.
    if (!hazirla(irsaliyeNo, cariKodu, yazdiran, r)) {
        MesajGoster(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."), mtDikkat);
        return;
    }
    r.onizle(parent);
}

} // namespace SiparisKontrolFisi
