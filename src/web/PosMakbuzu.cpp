/*
 * Builds two printable reports for one virtual-POS payment, a receipt and a consent form. Both
 * read a row through the Alan callback by field name. Small helpers turn a field into trimmed
 * text, a formatted date or a money string, and lay out label-and-value lines. Every card number
 * passes through kartNoMaskele before it reaches a report.
 */
#include "PosMakbuzu.h"

#include "base/Para.h"
#include "support/grid/GridColumn.h"

#include <QDateTime>

namespace PosMakbuzu {

namespace {

QString metin(const Alan& alan, const char* ad)
{
    // A missing or null field becomes an empty string, since an invalid QVariant converts to empty
    // text.
    return alan(QString::fromLatin1(ad)).toString().trimmed();
}

QString tarih(const Alan& alan, const char* ad)
{
    const QDateTime t = GridColumn::toDateTime(alan(QString::fromLatin1(ad)));
    // An empty or unreadable date prints as nothing. A valid one prints as day.month.year followed
    // by hours:minutes.
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

QString para(const Alan& alan, const char* ad)
{
    return ParaMetni(alan(QString::fromLatin1(ad)).toDouble());
}

Rapor::BaslikSatiri satir(const QString& etiket, const QString& deger)
{
    // Labels are padded with spaces to 16 characters so the colons line up. Longer labels are not
    // cut.
    return {etiket.leftJustified(16, QLatin1Char(' ')) + QStringLiteral(": ") + deger, {}};
}

} // namespace

QString kartNoMaskele(const QString& kartNo)
{
    // Only digits and asterisks are kept, so spaces, dashes and letters drop out and an already
    // masked number keeps its asterisks.
    QString rakamlar;
    for (QChar c : kartNo)
        if (c.isDigit() || c == QLatin1Char('*'))
            rakamlar += c;
    if (rakamlar.isEmpty())
        return QString();
    // Too short to be shown in part: nothing of it.
    if (rakamlar.size() < 12)
        return QString(rakamlar.size(), QLatin1Char('*'));
    // Every character except the first four and the last four becomes '*'. For 16 digits that is
    // positions 4 to 11.
    for (int i = 4; i < rakamlar.size() - 4; ++i)
        rakamlar[i] = QLatin1Char('*');
    QString sonuc;
    // Output comes in groups of four separated by spaces. "1234567812345678" becomes "1234 ****
    // **** 5678". A 13-character input ends with a single-character group.
    for (int i = 0; i < rakamlar.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            sonuc += QLatin1Char(' ');
        sonuc += rakamlar.at(i);
    }
    return sonuc;
}

Rapor makbuz(const QString& firmaUnvan, const Alan& alan)
{
    Rapor r;
    r.belgeAdi = QStringLiteral("Kredi Kartı Makbuzu");
    r.govdePunto = 10;
    // The amount is read once, so the header line and the closing text print the same value.
    const QString tutar = para(alan, "TUTAR");
    // The first two entries carry the company title and the document name. Each empty brace pair
    // gives a blank line around the label lines.
    r.baslik = {{firmaUnvan, {}, true, true, 3},
                {QStringLiteral("KREDİ KARTI MAKBUZU"), {}, true, true, 2},
                {},
                satir(QStringLiteral("TARİH"), tarih(alan, "ISLEMTARIHI")),
                satir(QStringLiteral("İŞLEM NO"), metin(alan, "ISLEMNO")),
                satir(QStringLiteral("CARİ KOD"), metin(alan, "CARI_KOD")),
                satir(QStringLiteral("CARİ ÜNVAN"), metin(alan, "CARI_ISIM")),
                satir(QStringLiteral("K.KART SAHİBİ"), metin(alan, "KARTUZERINDEKIISIM")),
                satir(QStringLiteral("K.KART NO"), kartNoMaskele(metin(alan, "KARTNO"))),
                satir(QStringLiteral("TUTAR "), tutar + QStringLiteral(" TL")),
                satir(QStringLiteral("PROVİZYON NO"), metin(alan, "ONAYKODU")),
                {}};
    // The closing sentences fill in the amount, the instalment count, the IP address and the
    // account name. The receipt uses TUTAR, while the consent form's amount line uses
    // KOMISYONLUTUTAR.
    r.sonMetin = {QStringLiteral("Yukarıda bilgileri yazılı %1 TL tutarındaki ödeme, %2 taksit ile")
                      .arg(tutar, metin(alan, "TAKSITSAYISI")),
                  QStringLiteral("%1 IP adresinden %2 tarafından kredi kartı ile yapılmış ve")
                      .arg(metin(alan, "IPADRES"), metin(alan, "CARI_ISIM")),
                  QStringLiteral("%1 hesabına alacak olarak kaydedilmiştir.").arg(firmaUnvan)};
    return r;
}

Rapor muvafakatname(const QString& firmaUnvan, const Alan& alan)
{
    Rapor r;
    r.belgeAdi = QStringLiteral("Muafakatname");
    r.govdePunto = 10;
    // The consent form has a customer block and a card block, each under its own heading line.
    r.baslik = {{QStringLiteral("(MUAFAKATNAME)"), {}, true, true, 3},
                {QStringLiteral("KREDİ KARTI İLE ÖDEME BİLDİRİMİ "), {}, true, true, 2},
                {},
                {QStringLiteral("Müşteri Bilgileri"), {}, true},
                satir(QStringLiteral("Ünvan"), metin(alan, "CARI_ISIM")),
                satir(QStringLiteral("Adres"), metin(alan, "ADRES")),
                satir(QStringLiteral("Telefon"), metin(alan, "TEL1")),
                {},
                {QStringLiteral("Kart Bilgileri"), {}, true},
                satir(QStringLiteral("Kart Sahibi"), metin(alan, "KARTUZERINDEKIISIM")),
                satir(QStringLiteral("Kart No"), kartNoMaskele(metin(alan, "KARTNO"))),
                satir(QStringLiteral("Tutar"), para(alan, "KOMISYONLUTUTAR") + QStringLiteral(" TL")),
                satir(QStringLiteral("İşlem Tarihi"), tarih(alan, "ISLEMTARIHI")),
                satir(QStringLiteral("Taksit Sayısı"), metin(alan, "TAKSITSAYISI")),
                {}};
    // The closing lines end with an empty line and a line for the cardholder's name and signature.
    r.sonMetin = {QStringLiteral("Yukarıda bilgileri yazılı kredi kartımdan, %1 adına")
                      .arg(firmaUnvan),
                  QStringLiteral("kayıtlı cari hesabıma mahsuben belirtilen tutarın ve taksit sayısının"),
                  QStringLiteral("tahsil edilmesine muvafakat ettiğimi beyan ederim."),
                  QString(),
                  QStringLiteral("Kart Sahibi Adı Soyadı / İmza")};
    return r;
}

} // namespace PosMakbuzu
