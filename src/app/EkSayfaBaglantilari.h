#pragma once
#include <QObject>
#include <QPointer>

class CalismaSayfasi;
class QPushButton;
class QTimer;
class RaporSayfasi;
class StokHareketBaglantilari;
class TakipKontrolSayfasi;
class TakipListesiSayfasi;
class TfrmListeMain;

// What the main window wires for the equivalents and complementary products, the stock tracking
// list and the report pages of the stock, salesperson and sales-support sections: the entry
// points of the search, basket and order-balance grids, the section pages' screens, the
// tracking list's hourly arrivals check and its toolbar button. Made with the search page; the
// pieces on the other section pages are wired as each page is built.
class EkSayfaBaglantilari : public QObject {
    Q_OBJECT
public:
    explicit EkSayfaBaglantilari(TfrmListeMain& ana);

    // A section page was just built: the pieces that sit on it.
    void sayfaBagla(CalismaSayfasi* sayfa);
    // After login: the search grid's items this user sees.
    void girisSonrasi();
    // After login, for a section page (now or when it is built): the salesperson choices of its
    // reports, the pages this user sees.
    void sayfaGirisSonrasi(CalismaSayfasi* sayfa);
    // Another customer became current.
    void musteriDegisti();

    // The arrivals check of the hourly timer: never over another modal window (it waits and
    // tries again shortly), never ends the hourly checks, errors are not shown.
    void tmrTakipListesiTimer();
    // "Takip Listesi Denetle": the check at once; an error is told.
    void btnTakipDenetleClick();

    // How long a check waits when a modal window is open (ms): sooner than the next hour.
    static inline int BeklemeAraligi = 60000;

    TakipListesiSayfasi* takipListesi = nullptr;
    TakipKontrolSayfasi* takipKontrol = nullptr;
    QList<RaporSayfasi*> raporlar;
    QPushButton* btnMuadil = nullptr;
    QPushButton* btnTamamlayici = nullptr;
    StokHareketBaglantilari* stokHareket = nullptr;

private:
    void muadilPenceresiniBagla();
    void takipListesiniBagla();
    void siparisSayfasiniBagla();
    void raporlariBagla(CalismaSayfasi* sayfa);
    void satisDestekDugmeleri();
    void muadilAc(const QString& muadilKod);

    TfrmListeMain& m_ana;
    QTimer* m_bekleme;
};
