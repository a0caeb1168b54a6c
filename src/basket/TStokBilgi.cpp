/*
 * Loads what the add-to-basket dialog needs about one product and one customer, in three
 * independent queries bound to StokKodu. BilgiGetir runs ap_StokBilgiGetir for prices, stock
 * states and order units. SepetKotrol reads the customer's tb_sepet row for the product.
 * SiparisKontrol asks ap_BekleyenSiparisMiktar for the open order quantity. The caller sets
 * StokKodu, and GonderimYeri for SepetKotrol, before calling; each call opens its own Query.
 */
#include "basket/TStokBilgi.h"

#include "base/Dialogs.h"
#include "base/Query.h"

#include <QLocale>
#include <cmath>

namespace {

// Counts arrive as floating point; a box of 12 must not become 11 through 11.999….
int tamSayi(const Query& q, const QString& kolon)
{
    // A NULL column reads as 0; otherwise lround rounds to the nearest whole number, so 11.999
    // gives 12 and 12.4 gives 12.
    return q.isNull(kolon) ? 0 : int(std::lround(q.number(kolon)));
}

} // namespace

bool TStokBilgi::BilgiGetir(const QString& cariKodu)
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"));
    q.bind(QStringLiteral("STOK_KODU"), StokKodu);
    q.bind(QStringLiteral("CARIKOD"), cariKodu);
    q.open();
    // An empty result returns before any assignment, so every field keeps the value of the
    // previous product.
    if (q.eof())
        return false;
    StokAdi = q.text(QStringLiteral("STOK_ADI"));
    ListeFiat = q.number(QStringLiteral("LISTE_FIAT"));
    NetFiat = q.number(QStringLiteral("NETMALIYET"));
    KdvliNetFiyat = q.number(QStringLiteral("KDVNETMALIYET"));
    // The three state codes and the unit are trimmed so that trailing padding from the server does
    // not reach them.
    StokDurum = q.text(QStringLiteral("STOK_DURUM")).trimmed();
    StokDurum1 = q.text(QStringLiteral("STOK_DURUM1")).trimmed();
    StokDurum2 = q.text(QStringLiteral("STOK_DURUM2")).trimmed();
    FabrikaDurum = tamSayi(q, QStringLiteral("TSTOKDURUM"));
    MinSiparis = tamSayi(q, QStringLiteral("BR1_PAYDA"));
    Image = tamSayi(q, QStringLiteral("IMG"));
    KoliAdedi = tamSayi(q, QStringLiteral("BR2_PAYDA"));
    Birim = q.text(QStringLiteral("OLCU_BR1")).trimmed();
    IskontoKisit = tamSayi(q, QStringLiteral("KISIT"));
    Uyari = q.text(QStringLiteral("UYARI")).trimmed();
    return true;
}

void TStokBilgi::SepetKotrol(const QString& cariKodu)
{
    Query q;
    q.add(QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu"));
    q.add(QStringLiteral("and cari_kodu=:cari_kodu"));
    q.bind(QStringLiteral("stok_kodu"), StokKodu);
    q.bind(QStringLiteral("cari_kodu"), cariKodu);
    q.open();
    // No row means the product is new to this customer's basket. Every row field is reset so that
    // values of a product checked earlier do not carry over.
    if (q.eof()) {
        Yeni = true;
        SiparisMiktar = 0;
        CepIsk = 0;
        OzelFiyat = 0;
        KayitNumarasi = 0;
        SatirNot.clear();
        return;
    }
    Yeni = false;
    const double miktar = q.number(QStringLiteral("miktar"));
    // Only a call from a list ("liste") announces the existing row, with the row's kayit_id and
    // its quantity (24.0 is shown as "24"); from "sepet" it stays silent.
    if (GonderimYeri == KaynakListe)
        MesajGoster(QStringLiteral("Bu ürün ") + q.text(QStringLiteral("kayit_id")).trimmed()
                        + QStringLiteral(" kullanıcı tarafından ") + sayiMetni(miktar)
                        + QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz.."),
                    mtDikkat);
    SiparisMiktar = miktar;
    CepIsk = q.number(QStringLiteral("cep_isk"));
    KayitNumarasi = q.integer(QStringLiteral("inckeyno"));
    SatirNot = q.text(QStringLiteral("sp_not"));
    OzelFiyat = q.number(QStringLiteral("OZELFIYAT"));
}

double TStokBilgi::SiparisKontrol(const QString& cariKodu) const
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"));
    q.bind(QStringLiteral("STOKKODU"), StokKodu);
    q.bind(QStringLiteral("CARIKODU"), cariKodu);
    q.open();
    // No row, or a result without columns, counts as no open orders; otherwise the first column is
    // taken whatever its name.
    if (q.eof() || q.columns().isEmpty())
        return 0;
    return q.value(q.columns().first()).toDouble();
}

QString TStokBilgi::sayiMetni(double d)
{
    // The Turkish locale gives a comma as decimal separator, OmitGroupSeparator drops the
    // thousands dots, and FloatingPointShortest keeps only the digits needed, so 1234.5 gives
    // "1234,5" and 12.0 gives "12".
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    tr.setNumberOptions(QLocale::OmitGroupSeparator);
    return tr.toString(d, 'f', QLocale::FloatingPointShortest);
}
