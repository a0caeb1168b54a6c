#pragma once
// Search result rows as the catalogue search returns them, built in memory for the grid tests:
// every result column the grid and its handlers read, with plain defaults that a test overrides
// per row.
#include "catalogue/AramaIzgarasi.h"
#include "support/grid/GridModel.h"

#include <QStringList>
#include <QVariantMap>
#include <QVector>

namespace AramaSonucuOrnek {

inline const QStringList& alanlar()
{
    static const QStringList a = {
        "IMG", "STOK_IMG", "stok_kodu", "stok_adi", "STOKNOT", "uretici_kodu", "Marka", "ACIKLAMA", "ACIKLAMA1",
        "ACIKLAMA2", "STOKICON", "arac_marka", "muadil", "muadil_kod", "tamamlayici", "KMP_ACIKLAMA", "olcu_br1",
        "br1_payda", "br2_payda", "stok_durum", "stok_durum1", "stok_durum2", "TSTOKDURUM", "GIRISMIK", "CIKISMIK",
        "stok_bakiye", "stok_bakiye1", "stok_bakiye2", "stok_bakiye3", "KAMPANYA", "DOV_FIAT", "DOVIZ_ACIKLAMA",
        "LISTE_FIAT", "STOKPUAN", "STOKPUANDEGER", "oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7",
        "netmaliyet", "KDVNETMALIYET", "sizin_fiat", "ISKFIAT", "raf_kodu", "RENK1", "kl_carpan", "kl_iskcarpan"};
    return a;
}

inline QVariantMap varsayilan()
{
    return {
        {"IMG", 0}, {"stok_kodu", "ORN-001"}, {"stok_adi", "FREN BALATASI ÖN"}, {"STOKNOT", 0},
        {"uretici_kodu", "OEM-77"}, {"Marka", "BOSCH"}, {"ACIKLAMA", "1.250,00"}, {"STOKICON", ""},
        {"arac_marka", "FIAT"}, {"muadil", 0}, {"muadil_kod", ""}, {"tamamlayici", 0}, {"KMP_ACIKLAMA", 0},
        {"olcu_br1", "ADET"}, {"br1_payda", 1}, {"br2_payda", 10}, {"stok_durum", "1VAR"}, {"stok_durum1", "5YOK"},
        {"stok_durum2", "2KRT"}, {"TSTOKDURUM", 0}, {"stok_bakiye", 12}, {"stok_bakiye1", 0}, {"stok_bakiye2", 3},
        {"stok_bakiye3", 0}, {"KAMPANYA", 0}, {"LISTE_FIAT", 1000.0}, {"oran1", 10}, {"oran2", 5}, {"oran3", 0},
        {"oran4", 0}, {"ORAN5", 0}, {"ORAN6", 0}, {"ORAN7", 0}, {"netmaliyet", 855.0}, {"KDVNETMALIYET", 1026.0},
        {"sizin_fiat", 1100.0}, {"ISKFIAT", 900.0}, {"raf_kodu", "A-01"}, {"RENK1", 0}};
}

// One row: the defaults with the given fields replaced.
inline QVariantList satir(const QVariantMap& degisen = {})
{
    QVariantMap d = varsayilan();
    for (auto it = degisen.begin(); it != degisen.end(); ++it)
        d.insert(it.key(), it.value());
    QVariantList r;
    for (const QString& a : alanlar())
        r << d.value(a);
    return r;
}

// Shows the rows in the grid as a search result.
inline void yukle(AramaIzgarasi& izgara, const QList<QVariantMap>& satirlar)
{
    QVector<QVariantList> rows;
    for (const QVariantMap& s : satirlar)
        rows << satir(s);
    izgara.satirlariYukle(alanlar(), rows);
}

} // namespace AramaSonucuOrnek
