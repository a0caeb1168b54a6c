#pragma once
#include "session/Yetkiler.h"
#include "support/KolonAyarlari.h"
#include "support/grid/Grid.h"

#include <QIcon>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class Query;
class TProgramUser;
class TProperties;

// The search result grid `grdArama` (view `grdAramaView`): every result column of the catalogue
// search, which of them the user sees (own column flags, stock-column setting of the company,
// permissions, firm profile), the stock-status and other icons with their hints, the row and
// balance colours, the keys and double-clicks that lead to the basket, pictures, equivalents and
// complementary products, and the grid's popup menu `pmArama`.
//
// The grid reads its rows from the search query handed to yukle(), or from rows held in memory
// (satirlariYukle).
class AramaIzgarasi : public Grid {
    Q_OBJECT
public:
    explicit AramaIzgarasi(QWidget* parent = nullptr);
    ~AramaIzgarasi() override;

    // The profile and the session user live for the whole run; hints and column sets read them.
    void baglan(TProperties& profil, TProgramUser& kullanici);

    // ---- rows ----
    // Shows the rows of an opened search query (`qryListe`); the grid keeps the query and reads
    // further rows as the user scrolls.
    void yukle(std::unique_ptr<Query> acikSorgu);
    // The same for rows held in memory (field names as the search returns them).
    void satirlariYukle(const QStringList& alanlar, QVector<QVariantList> satirlar);
    // Closes the result (criteria cleared).
    void temizle();
    // True between yukle() (or rows set on the model) and temizle().
    bool acikMi() const;
    // Rows read so far (the first batch of a large result; 0 exactly when nothing was found).
    int satirSayisi() const;

    // List view (small picture mark, `IMG`, 42 px) or catalogue view (the picture itself,
    // `STOK_IMG`, 200 px).
    void gorunumAyarla(bool katalog);
    bool katalogGorunumu() const { return m_katalog; }

    // ---- column sets, applied after login ----
    // Company captions of the stock and discount columns, the equivalents icons, the menu items
    // that depend on the user's kind.
    void sirketAyarlariniUygula();
    // Reads the user's column flags from the company database and applies them.
    void GetGridValues();
    // Applies the given column flags (also used by GetGridValues).
    void kolonAyarlariniUygula(const KolonAyarlari& ayarlar);
    const KolonAyarlari& kolonAyarlari() const { return m_ayarlar; }
    // The customer's permissions: a column that a permission withholds stays hidden whatever the
    // column flags say, also after the column settings are changed and applied again.
    void yetkileriUygula(const Yetkiler& yetkiler);
    // This build's firm customisation: the grid's own columns and menu items, and, when a root
    // is given (the main window), the named controls of the search criteria and the stock
    // section found under it (controls not built yet are skipped).
    void FirmaProfiliUygula(QWidget* kok = nullptr);

    // ---- what the grid asks of others ----
    using SiparisEkleFn = std::function<void(const QString& stokKodu, const QString& kaynak)>;
    // The add-to-basket dialog (Enter, double-click); the source is "liste".
    void setSiparisEkle(SiparisEkleFn fn) { m_siparisEkle = std::move(fn); }

    // What the equivalents window needs from the grid: the group key and how the stock columns
    // of this grid look.
    struct MuadilIstegi {
        QString fMuadilID;
        bool fStokDurumVisible = false;
        bool fStokDurum1Visible = false;
        bool fStokDurum2Visible = false;
        bool fstokDurumFVisible = false;
        bool fStokBakiyeVisible = false;
        bool fStokBakiye1Visible = false;
        bool fStokBakiye2Visible = false;
        QString fStokBakiyeCaption;
        QString fStokBakiye1Caption;
        QString fStokBakiye2Caption;
        // "Stok Hareket" of the screen follows the search grid's item of that name.
        bool fStokHareketVisible = false;
        // Opens the movements of a row: all of them (`tumu`) or the customer's.
        std::function<void(bool tumu, const QString& stokKodu, const QString& stokAdi, QWidget* ust)> stokHareketAc;
    };
    // The request for a group, with this grid's stock columns (other lists open the window so).
    MuadilIstegi muadilIstegi(const QString& muadilKod) const;
    // The equivalents window (company setting MuadilUygulama on).
    void setMuadilPenceresi(std::function<void(const MuadilIstegi&)> fn) { m_muadilPenceresi = std::move(fn); }
    // The equivalents search of the search page (setting off): the group key to search for.
    void setMuadilArama(std::function<void(const QString& muadilKod)> fn) { m_muadilArama = std::move(fn); }
    // The complementary products window for a stock code.
    void setTamamlayiciGoster(std::function<void(const QString& stokKodu)> fn) { m_tamamlayici = std::move(fn); }
    // The search button: it stops being the default button while the grid has the focus, so
    // that Enter reaches the grid.
    void setBulDugmesi(QPushButton* dugme);

    // The focused row of an open, non-empty result.
    struct OdakSatiri {
        int satir = -1;
        QString stokKodu;
        QString stokAdi;
    };
    std::optional<OdakSatiri> odakSatiri() const;
    // Connects a menu item of another screen: it acts only on an open, non-empty result.
    void menuIslemiAyarla(QAction* oge, std::function<void(const OdakSatiri&)> islem);

    // ---- handlers ----
    // Enter: asks for the add-to-basket dialog for the focused row. False (key not consumed)
    // when the result is closed or empty.
    bool siparisEkleOdak();
    void grdAramaViewCellDblClick(const QModelIndex& index);
    // "Resim Göster": the picture viewer for the focused row when it has pictures.
    void resimGoster();
    // "Muadillerini Göster" / "Tamamlayıcı Ürünleri Göster" for the focused row.
    void muadilleriGoster();
    void tamamlayicilariGoster();
    // "Stok Kodu Kopyala": the value of the focused cell of any grid, as text.
    static void hucreKopyala(const GridView* view);

    // The hint of a cell, as the grid shows it (computed now).
    QString ipucu(const QString& kolonAdi, int satir) const;

    // ---- icons, hints and colours shared with the basket, the legend and the equivalents ----
    static int stokDurumIkonNo(const QString& kod);           // -1 for an unknown code
    // The caption of the legend's "Arayınız" label, also the hint of status "3ARA".
    static QString arayinizMetni();
    static QString stokDurumIpucu(const QString& kod, bool anaKolon);   // the customer hint
    static int stokIkonNo(const QString& kod);                // "Alım / Sepet" icon, -1 none
    // Hint of the purchase/basket code; n is the quantity in other baskets.
    static QString stokIkonIpucu(const QString& kod, const QString& n);
    static bool stokIkonMiktarGerekli(const QString& kod);   // the hint names n
    // The list-price hint of a row (discounts, net prices).
    static QString listeFiyatiIpucu(const GridModel& model, int satir);
    // Images of the small list, the purchase/basket list and the equivalents editor.
    static QIcon kucukIkon(int no);
    static QIcon stokIkonIkonu(int no);
    static QIcon muadilIkonu(int no);
    // A colour setting of the company (Windows colour number, red in the low byte); invalid
    // for a null setting.
    static QColor renkDegeri(const QVariant& deger);
    // Background and text of a balance cell.
    static GridColumn::CellStyle bakiyeRengi(const QVariant& bakiye, bool anaBakiye, const QVariant& tStokDurum);
    // The staff hint of a stock status: the open incoming orders and the open customer orders
    // of the product (two lines; empty when there are none). Also shown by the basket.
    static QString personelYolIpucu(const QString& stokKodu);
    // The company's captions of the stock-status, balance and discount columns, for every grid
    // that shows them (a caption the company left empty keeps the designed one).
    struct SirketBaslikKolonlari {
        GridColumn* durum[4];
        GridColumn* bakiye[4];
        GridColumn* isk[7];
    };
    static void sirketBasliklariniUygula(const TProperties& p, const SirketBaslikKolonlari& k);
    // The row colour of a result row (campaign, colour keys); none for the default.
    std::optional<QColor> satirRengi(int satir) const;

    // Note icon of the small list.
    static constexpr int NotIkonu = 20;
    // Row height of the catalogue view.
    static constexpr int KatalogSatirYuksekligi = 100;

    // ---- columns ----
    GridColumn* grdAramaViewResim;
    GridColumn* grdAramaViewstokkodu;
    GridColumn* grdAramaViewStokAdi;
    GridColumn* grdAramaViewStokNot;
    GridColumn* grdAramaViewUreticiKodu;
    GridColumn* grdAramaViewMarka;
    GridColumn* grdAramaViewAciklama;
    GridColumn* grdAramaViewAciklama1;
    GridColumn* grdAramaViewAciklama2;
    GridColumn* grdAramaViewStokIcon;
    GridColumn* grdAramaViewArac;
    GridColumn* grdAramaViewmuadil;
    GridColumn* grdAramaViewtamamlayici;
    GridColumn* grdAramaViewKampanyaAciklama;
    GridColumn* grdAramaViewBirim;
    GridColumn* grdAramaViewMinSipAdet;
    GridColumn* grdAramaViewKoliAdet;
    GridColumn* grdAramaViewStokDurumu;
    GridColumn* grdAramaViewStokDurumu1;
    GridColumn* grdAramaViewStokDurumu2;
    GridColumn* grdAramaViewStokDurumu3;
    GridColumn* grdAramaViewFabrikaStok;
    GridColumn* grdAramaViewGiris;
    GridColumn* grdAramaViewCikis;
    GridColumn* grdAramaViewBakiye;
    GridColumn* grdAramaViewBakiye1;
    GridColumn* grdAramaViewBakiye2;
    GridColumn* grdAramaViewBakiye3;
    GridColumn* grdAramaViewKampanya;
    GridColumn* grdAramaViewDovizFiat;
    GridColumn* grdAramaViewDovizTipi;
    GridColumn* grdAramaViewListeFiyati;
    GridColumn* grdAramaViewKampanyaFiyati;
    GridColumn* grdAramaViewPuan;
    GridColumn* grdAramaViewPuanDeger;
    GridColumn* grdAramaViewIsk1;
    GridColumn* grdAramaViewIsk2;
    GridColumn* grdAramaViewIsk3;
    GridColumn* grdAramaViewIsk4;
    GridColumn* grdAramaViewIsk5;
    GridColumn* grdAramaViewIsk6;
    GridColumn* grdAramaViewIsk7;
    GridColumn* grdAramaViewNetMaliyet;
    GridColumn* grdAramaViewKDVDahilMaliyet;
    GridColumn* grdAramaViewSizinFiat;
    GridColumn* grdAramaViewIskFiat;
    GridColumn* grdAramaViewRafKodu;
    GridColumn* grdAramaViewRenk1;

    // ---- popup menu `pmArama` ----
    QMenu* pmArama;
    QAction* mmTakipListesineEkle;        // "Takip Listesine Ekle" (tracking list)
    QAction* AlanAyarlar1;                // "Alan Ayarları"
    QAction* mmResimGoster;               // "Resim Göster" (Ctrl+R)
    QAction* mmMuadilleriniGoster;        // "Muadillerini Göster" (Ctrl+D)
    QAction* amamlaycrnleriGster1;        // "Tamamlayıcı Ürünleri Göster" (hidden by default)
    QAction* mnItemArama_Excel;           // "Excel'e Aktar" (sales support only)
    QAction* mnItemArama_StokHareket;     // "Cari Bazda Stok Hareket" (Ctrl+W)
    QAction* mmStokHareket;               // "Stok Hareket" (Ctrl+Q, hidden by default)
    QAction* mmStokKoduKopyala;           // "Stok Kodu Kopyala" (Ctrl+C)
    QAction* mmSiparisBakiye;             // "Stok Bazında Sipariş Bakiyelerini Göster" (staff)
    QAction* mmSiparisBakiyeCari;         // "Cari Bazında Sipariş Bakiyelerini Göster" (staff)
    QAction* mnUrunSepetMusteri;          // "Ürün Sepet Müşteri Listesi" (staff)

Q_SIGNALS:
    // After a result was shown or closed (the search dataset's open hook).
    void sonucDegisti();
    // The focused row changed (the dataset's scroll hook), also once after every new or closed
    // result; -1 when none.
    void odakSatiriDegisti(int satir);
    // The column flags were applied (the product information panel follows them).
    void kolonAyarlariDegisti(const KolonAyarlari& ayarlar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sonucGeldi();
    void kolonlariKur();
    void menuyuKur();
    void ipuclariniKur();
    void gorunurlukleriYenile();
    bool yetkiIzinVerir(const GridColumn* kolon) const;
    static void sayfayiGoster(QWidget* sayfa);

    QString stokDurumuKolonIpucu(const GridColumn* kolon, int satir) const;
    QString sizinFiatIpucu(int satir) const;
    QString stokKodu(int satir) const;
    QVariant resimHucresi(int satir) const;

    TProperties* m_profil = nullptr;
    TProgramUser* m_kullanici = nullptr;
    KolonAyarlari m_ayarlar;
    bool m_ayarlarUygulandi = false;
    std::optional<Yetkiler> m_yetkiler;
    bool m_katalog = false;
    bool m_sonucYukleniyor = false;
    QPointer<QPushButton> m_bulDugmesi;
    SiparisEkleFn m_siparisEkle;
    std::function<void(const MuadilIstegi&)> m_muadilPenceresi;
    std::function<void(const QString&)> m_muadilArama;
    std::function<void(const QString&)> m_tamamlayici;
    mutable QHash<QString, QPixmap> m_resimler;   // catalogue pictures by stock code
};
