/*
 * Builds and shows a customer's ageing report in two steps. YaslandirmaYazdir runs the
 * ap_GetYaslandirma procedure, collects its column names and rows, then reads the header fields
 * from the procedure's output parameters. YaslandirmaRaporu::rapor turns that header and the rows
 * into a Rapor with a fixed title block, seven columns, a footer and closing lines. Columns are
 * found by name, ignoring case, so the order in which the procedure returns them does not matter.
 */
#include "YaslandirmaRaporu.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "support/grid/GridColumn.h"

namespace YaslandirmaRaporu {

namespace {

// Formats a date cell as dd.MM.yyyy; an invalid value or any date in 1900 or earlier prints empty.
QString tarihMetni(const QVariant& v)
{
    const QDateTime t = GridColumn::toDateTime(v);
    // Old servers send day zero (30.12.1899) for "no date".
    return t.isValid() && t.date().year() > 1900 ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

Rapor rapor(const Baslik& b, const QStringList& alanlar, const QVector<QVariantList>& satirlar)
{
    Rapor r;
    r.belgeAdi = QStringLiteral("Yaşlandırma - ") + b.cariKod;
    r.baslik = {{b.firmaUnvan, {}, true, true, 3},
                {QStringLiteral("Kod        : ") + b.cariKod, QStringLiteral("Tel  : ") + b.tel, true},
                {QStringLiteral("Sayın     : ") + b.isim, QStringLiteral("Koşul : ") + b.kosul, true},
                {QStringLiteral("Adres    : ") + b.adres, {}, true},
                {b.ilce + QStringLiteral(" / ") + b.il, {}, true}};
    r.kolonlar = {{QStringLiteral("Tarih"), 19}, {QStringLiteral("Fiş No"), 30}, {QStringLiteral("Açıklama"), 58},
                  {QStringLiteral("Vade Tarihi"), 20}, {QStringLiteral("Tutar"), 25, Qt::AlignRight},
                  {QStringLiteral("Gün"), 14, Qt::AlignRight}, {QStringLiteral("Tutar"), 25, Qt::AlignRight}};
    // Returns the index of a field name, or -1 when it is absent. value(-1) on a row gives an
    // invalid QVariant, so a missing field reads as empty text or 0 before formatting.
    auto alan = [&alanlar](const char* ad) {
        for (int i = 0; i < alanlar.size(); ++i)
            if (alanlar.at(i).compare(QLatin1String(ad), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int tarih = alan("TARIH"), fis = alan("FISNO"), aciklama = alan("ACIKLAMA"), vade = alan("VADE"),
              tutar = alan("TUTAR"), gun = alan("GUN"), toplam = alan("TOPLAM");
    // son ends up holding the TOPLAM of the last row. For example, running totals 100, 250 and 175
    // put 175 in the footer's amount column.
    double son = 0;
    for (const QVariantList& s : satirlar) {
        son = s.value(toplam).toDouble();
        // GUN is rounded with qRound64, so 12.5 prints as 13. The seventh cell repeats the row's
        // running total.
        r.satirlar << QStringList{tarihMetni(s.value(tarih)), s.value(fis).toString(), s.value(aciklama).toString(),
                                  tarihMetni(s.value(vade)), ParaMetni(s.value(tutar).toDouble()),
                                  QString::number(qRound64(s.value(gun).toDouble())), ParaMetni(s.value(toplam).toDouble())};
    }
    // The last running total is what the customer owes.
    r.altBilgi << QStringList{QString(), QString(), QString(), QString(), ParaMetni(son), b.cariGun, QString()};
    r.sonMetin << QStringLiteral("Toplam Gecikme Günü               : ") + b.cariGun
               << QStringLiteral("Kabul Edilebilir Ödeme Tarihi    : ")
                      + (b.odemeTarihi.isValid() && b.odemeTarihi.year() > 1900 ? b.odemeTarihi.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    return r;
}

} // namespace YaslandirmaRaporu

void YaslandirmaYazdir(const TProperties& profil, const TProgramUser& kullanici, const QString& cariKod, QWidget* parent)
{
    // All rows are fetched before any output parameter is read. An empty result returns before the
    // outputs are touched.
    Query q;
    q.procedure(QStringLiteral("ap_GetYaslandirma"))
        .bind(QStringLiteral("@CARIKOD"), cariKod)
        .bindOut(QStringLiteral("@GECIKMEGUN"), QMetaType::Int)
        .bindOut(QStringLiteral("@ODEMEVADE"), QMetaType::QDateTime)
        .bindOut(QStringLiteral("@CARIISIM"))
        .bindOut(QStringLiteral("@CARIADRES"))
        .bindOut(QStringLiteral("@CARIL"))
        .bindOut(QStringLiteral("@CARIILCE"))
        .bindOut(QStringLiteral("@CARITEL"))
        .bindOut(QStringLiteral("@CARIKOSULKOD"));
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    // No rows means nothing is owed: a positive message is shown and no preview opens.
    if (satirlar.isEmpty()) {
        MesajGoster(QStringLiteral("Müşterinin borcu bulunmamaktadır."), mtOlumlu);
        return;
    }
    YaslandirmaRaporu::Baslik b;
    b.firmaUnvan = profil.FirmaUnvan;
    b.cariKod = cariKod;
    try {
        const QVariant gun = q.output(QStringLiteral("@GECIKMEGUN"));
        b.cariGun = gun.isNull() ? QString() : QString::number(gun.toInt());
        b.odemeTarihi = GridColumn::toDateTime(q.output(QStringLiteral("@ODEMEVADE"))).date();
        b.isim = q.output(QStringLiteral("@CARIISIM")).toString();
        b.adres = q.output(QStringLiteral("@CARIADRES")).toString();
        b.il = q.output(QStringLiteral("@CARIL")).toString();
        b.ilce = q.output(QStringLiteral("@CARIILCE")).toString();
        b.tel = q.output(QStringLiteral("@CARITEL")).toString();
        // The terms code is filled only for a personnel user; otherwise kosul stays empty and the
        // header prints the label alone.
        if (kullanici.personel())
            b.kosul = q.output(QStringLiteral("@CARIKOSULKOD")).toString();
    } catch (const DbError& e) {
        // The report still shows the items; what could not be read stays empty, never a made-up 0.
        if (!HataGoster(QStringLiteral("Hata : "), e))
            return;
        // When HataGoster returns false, no report is shown. Otherwise the delay and payment date
        // are cleared, because the try block may have set them before the failing read. The other
        // fields keep whatever was read.
        b.cariGun.clear();
        b.odemeTarihi = QDate();
    }
    YaslandirmaRaporu::rapor(b, alanlar, satirlar).onizle(parent);
}
