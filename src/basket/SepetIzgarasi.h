#pragma once
#include "support/grid/Grid.h"

#include <QVariant>
#include <optional>

class KolonAyarlari;
class QAction;
class QMenu;
class TProgramUser;
class TProperties;

// The basket grid `GridSepet` (view `grdSepetView`): the rows of the basket procedure with the
// stock-status, equivalents, picture and factory-stock icons of the search grid, its balance and
// row colours, the hints, the check column "Onay" (the one cell the user changes) and the popup
// menu `ppSepet`. Which columns a user sees follows the search grid's column flags and the
// company captions; what the menu items do is the basket page's business.
class SepetIzgarasi : public Grid {
    Q_OBJECT
public:
    explicit SepetIzgarasi(QWidget* parent = nullptr);
    ~SepetIzgarasi() override;

    // The profile and the session user live for the whole run; hints and columns read them.
    void baglan(TProperties& profil, TProgramUser& kullanici);

    // Company captions of the stock and discount columns, the equivalents icons, and the
    // columns and menu items that depend on the user's kind.
    void sirketAyarlariniUygula();
    // The user's column flags (those of the search grid).
    void kolonAyarlariniUygula(const KolonAyarlari& ayarlar);

    // ---- rows ----
    void satirlariYukle(const QStringList& alanlar, QVector<QVariantList> satirlar);
    void temizle();
    bool acikMi() const;
    int satirSayisi() const;
    // The focused row (-1 when the basket is closed or empty).
    int odakSatiri() const;
    // Focuses the row (keeping the focused column when there is one).
    void odakla(int satir, int kolon = -1);
    // The row whose key (INCKEYNO) is given; -1 when none.
    int anahtarSatiri(const QVariant& anahtar) const;
    QVariant anahtar(int satir) const;
    QString stokKodu(int satir) const;
    QString stokAdi(int satir) const;

    // "Onay" of a row: flips the check in the loaded rows (the page writes it back) and tells
    // onayDuzenlendi. False for a row that does not exist.
    bool onayDegistir(int satir);
    int onay(int satir) const;

    // The hint of a cell, as the grid shows it (computed now).
    QString ipucu(const QString& kolonAdi, int satir) const;
    // Campaign and colour-key rows.
    std::optional<QColor> satirRengi(int satir) const;

    // ---- columns ----
    GridColumn* grdv_spt_onay;
    GridColumn* grdv_Spt_StokKodu;
    GridColumn* Grdv_Spt_StokAdi;
    GridColumn* grdSepetViewResim;
    GridColumn* grdv_spt_not;
    GridColumn* grdv_spt_kullanici;
    GridColumn* grdv_spt_ureticikodu;
    GridColumn* grdv_spt_tarih;
    GridColumn* Grdv_Spt_Marka;
    GridColumn* grdv_spt_Muadil;
    GridColumn* Grdv_Spt_Miktar;
    GridColumn* grdv_Spt_stokdurum;
    GridColumn* grdv_Spt_stokdurum1;
    GridColumn* grdv_Spt_stokdurum2;
    GridColumn* grdv_Spt_stokdurum3;
    GridColumn* grdSepetViewFabrikaStok;
    GridColumn* Grdv_Spt_Bakiye;
    GridColumn* Grdv_Spt_Bakiye1;
    GridColumn* Grdv_Spt_Bakiye2;
    GridColumn* Grdv_Spt_Bakiye3;
    GridColumn* grdv_Spt_birim;
    GridColumn* Grdv_Spt_ListeFiyati;
    GridColumn* grdv_Spt_isk1;
    GridColumn* grdv_spt_isk2;
    GridColumn* grdv_spt_isk3;
    GridColumn* grdv_spt_isk4;
    GridColumn* grdv_spt_isk5;
    GridColumn* grdv_spt_KmpIsk;
    GridColumn* grdv_spt_isk7;
    GridColumn* grdv_spt_CepIsk;
    GridColumn* grdv_spt_OzelFiyat;
    GridColumn* Grdv_Spt_NetFiyat;
    GridColumn* grdv_Spt_KDVNetFiyat;
    GridColumn* Grdv_Spt_NetToplam;
    GridColumn* Grdv_Spt_KDVNetToplam;
    GridColumn* grdSepetViewRafKodu;
    GridColumn* grdSepetViewKampanya;
    GridColumn* grdSepetViewRenk;

    // ---- popup menu `ppSepet` ----
    QMenu* ppSepet;
    QAction* SattrSil1;           // "Satır Sil"
    QAction* MiktarDeitir1;       // "Miktar Değiştir"
    QAction* mnSepetExcel;        // "Excel'e Aktar" (sales support only)
    QAction* mnStokKoduKopyala;   // "Stok Kodu Kopyala" (Ctrl+C)
    QAction* mmSeciliurunleriFarkliCariyeaktar; // "Seçili Ürünleri Farklı Cariye aktar" (staff only)
    QAction* mnSepetCariStokHareket; // "Cari Bazda Stok Hareket" of the focused row
    QAction* mnSepetStokHareket;  // "Stok Hareket" (hidden; shown as the search grid's)

Q_SIGNALS:
    // The user changed the check of a row (value 1 or 0).
    void onayDuzenlendi(int satir, int deger);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    void menuyuKur();
    void ipuclariniKur();
    QString stokDurumuIpucu(const GridColumn* kolon, int satir) const;

    TProperties* m_profil = nullptr;
    TProgramUser* m_kullanici = nullptr;
};
