/*
 * Reads a user's grid column settings in one query: the caption, the two multipliers and every
 * flag in kolonlar(). The row comes from tb_plasiyer for staff and tb_carisabit for customers,
 * matched by the bound user code. Flags are stored under lower-case names, so deger, gorunur and
 * setDeger ignore case.
 */
#include "support/KolonAyarlari.h"

#include "base/Query.h"
#include "base/TProgramUser.h"

const QStringList& KolonAyarlari::kolonlar()
{
    // These names make up the SELECT list in this order; KL_KOLIADEDI is queried as written but
    // stored as kl_koliadedi.
    static const QStringList k = {
        QStringLiteral("kl_resim"), QStringLiteral("kl_stok_kodu"), QStringLiteral("kl_stok_adi"),
        QStringLiteral("kl_marka"), QStringLiteral("kl_arac"), QStringLiteral("kl_TedarikciDurum"),
        QStringLiteral("kl_birim"), QStringLiteral("kl_min_siparisadet"), QStringLiteral("kl_stok_durumu"),
        QStringLiteral("kl_bakiye"), QStringLiteral("kl_liste_fiyati"), QStringLiteral("kl_ureticikodu"),
        QStringLiteral("kl_stoknot"), QStringLiteral("kl_isk1"), QStringLiteral("kl_isk2"),
        QStringLiteral("kl_isk3"), QStringLiteral("kl_isk4"), QStringLiteral("kl_isk5"),
        QStringLiteral("kl_isk6"), QStringLiteral("kl_isk7"), QStringLiteral("kl_net_maliyet"),
        QStringLiteral("kl_kdv_dahil_net_maliyet"), QStringLiteral("kl_sizin_fiyatiniz"),
        QStringLiteral("kl_isk_fiat"), QStringLiteral("kl_muadil"), QStringLiteral("kl_tamamlayici"),
        QStringLiteral("kl_kampanya_fiyati"), QStringLiteral("kl_rafkodu"), QStringLiteral("kl_kampanya"),
        QStringLiteral("kl_dovizfiat"), QStringLiteral("kl_doviztipi"), QStringLiteral("KL_KOLIADEDI")};
    return k;
}

KolonAyarlari KolonAyarlari::oku(const TProgramUser& kullanici)
{
    KolonAyarlari a;
    Query q;
    // The first three columns are read by name below; the flags follow in kolonlar() order.
    q.sql(QStringLiteral("SELECT kl_baslik,kl_carpan,kl_iskcarpan,") + kolonlar().join(QLatin1Char(',')));
    // The user's code is bound, never pasted into the text.
    if (kullanici.personel())
        q.add(QStringLiteral(" from tb_plasiyer where plasiyer_giris_kodu=:kodu")).bind(QStringLiteral("kodu"), kullanici.KullaniciKodu);
    else
        q.add(QStringLiteral(" from tb_carisabit where cari_kod=:kodu")).bind(QStringLiteral("kodu"), kullanici.CariKodu);
    q.open();
    // No row: the settings stay empty and bulundu() stays false.
    if (q.eof())
        return a;
    a.m_bulundu = true;
    a.baslik = q.text(QStringLiteral("kl_baslik"));
    a.carpan = q.number(QStringLiteral("kl_carpan"));
    a.iskcarpan = q.number(QStringLiteral("kl_iskcarpan"));
    for (const QString& k : kolonlar())
        a.m_degerler.insert(k.toLower(), q.isNull(k) ? 0 : q.integer(k));
    return a;
}

int KolonAyarlari::deger(const QString& kolon) const
{
    return m_degerler.value(kolon.toLower(), 0);
}

bool KolonAyarlari::gorunur(const QString& kolon) const
{
    const int v = deger(kolon);
    // Example: 1 is shown, 0 and 2 are hidden, and any other value, say 3, is shown.
    return v != 0 && v != 2;
}

void KolonAyarlari::setDeger(const QString& kolon, int deger)
{
    // Overwrites any earlier value under the lower-case name.
    m_degerler.insert(kolon.toLower(), deger);
}
