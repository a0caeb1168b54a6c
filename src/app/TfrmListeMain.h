#pragma once
#include "base/MainWindowLink.h"

#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QTabWidget;
class QToolBar;
class QToolButton;
class CalismaSayfasi;
class AramaSayfasi;
class CariPaneli;
class SepetSayfasi;
class FinansSayfasi;
class PlasiyerSayfasi;
class SiparisSayfasi;
class SatisDestekSayfasi;
class SanalPosSayfasi;
class SiparisEkleme;
class SiparisGonderimi;
class TStokBilgi;
class KatalogSayfasi;
class UrunBilgiPaneli;
class IkonAciklamalari;
class TDataListeModul;
class TProgramUser;
class TProperties;
class TFormArkaplan;
class QHBoxLayout;
class MesajYoklayici;
class BannerYeri;
class KayanYazi;
class EkSayfaBaglantilari;

// The main window: the section toolbar and its pages, the small toolbars, the customer-name bar,
// the status bar and the timers. Its creation makes the installation profile and the session
// user; its first showing runs the login and the set-up that follows; its close runs the close
// question, the logout and the shutdown.
class TfrmListeMain : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    // When the search page is built: at once, or after the login (the program itself: the
    // login window then comes up without waiting for it, nor for the window's content, the
    // toolbars and the status bar, which follow as soon as the login window has been painted).
    // The other pages, either way, are built when first opened.
    enum class SayfaKurulumu { Hemen, GiristenSonra };
    explicit TfrmListeMain(QWidget* parent = nullptr, SayfaKurulumu kurulum = SayfaKurulumu::Hemen);
    ~TfrmListeMain() override;

    TProperties& profil() { return *m_profil; }
    TProgramUser& kullanici() { return *m_kullanici; }

    // The data module is created after the main window and handed to it.
    void setDataModul(TDataListeModul* modul);

    // MainWindowLink
    void showCustomer(const QString& nameBar, const QStringList& statusPanels) override;
    void customerChanged() override;
    int basketRowCount() override;

    // What the close question uses, replaceable by tests: how many rows the whole basket holds
    // (by default through ap_Sepet), and how to bring the basket to the front (by default the
    // basket page).
    void setSepetSayaci(std::function<int()> sayac) { m_sepetSayaci = std::move(sayac); }
    void setSepetiAc(std::function<void()> ac) { m_sepetiAc = std::move(ac); }
    // Written at shutdown: the stored control properties (column widths, check boxes).
    void setKontrolOzellikleriniYaz(std::function<void()> yaz) { m_ozellikYaz = std::move(yaz); }
    // The staff start-up customer choice: returns the chosen code, empty when cancelled.
    void setMusteriSecici(std::function<QString()> secici) { m_musteriSecici = std::move(secici); }

    // ---- controls ----
    QToolBar* tbrMain = nullptr;   // with the other toolbars: araclariKur
    QToolBar* RzToolbar1;
    QToolBar* RzToolbar2;
    QToolBar* RzToolbar3;
    QToolBar* RzToolbar4;
    QLabel* pnlMusteriAdi = nullptr;
    QWidget* pnlDoviz = nullptr;
    QLabel* pnlEuro = nullptr;
    QLabel* pnlDolar = nullptr;
    QGroupBox* grpTemsilci = nullptr;
    QLabel* lblTemsilciAdi = nullptr;
    QLabel* lblTemsilciCep = nullptr;
    QLabel* lblTemsilciMail = nullptr;
    QTabWidget* pgcWorkArea = nullptr;
    QWidget* pnlFooter = nullptr;
    KayanYazi* ledHaber = nullptr;
    MesajYoklayici* m_mesajlar = nullptr;
    BannerYeri* imgBannerL = nullptr;
    BannerYeri* imgBannerR = nullptr;
    BannerYeri* imgFooter = nullptr;
    bool m_bannerBagli = false;
    QWidget* pnlBanner = nullptr;
    QLabel* lblAktif = nullptr;
    QComboBox* rdoSevkiyatYeri = nullptr;
    TFormArkaplan* FormArkaplan = nullptr;   // the dimming behind modal dialogs
    QList<QLabel*> statusPanels;

    QAction* actSepet;
    QAction* ackCariSecim;            // Ctrl+F1 (also Ctrl+1): change the current customer
    QAction* ackSepetSecim;           // Ctrl+M: open baskets of this salesperson
    QAction* ackTumSepetSecim;        // Ctrl+N: all open baskets (sales support)
    QAction* ackMusteriSepetSecim;    // Ctrl+B: open baskets by customer
    QAction* ackCalculator;           // Ctrl+H
    QAction* actMusteriBilgileri;
    QAction* actSifreDegistir;

    // Section buttons and pages by name ("btnSepet" → "tabSepet").
    QToolButton* dugme(const QString& ad) const { return m_dugmeler.value(ad); }
    // A page already built; nullptr for one not opened yet.
    CalismaSayfasi* sayfa(const QString& ad) const { return m_sayfalar.value(ad); }
    // The page, built and wired the first time it is asked for (nullptr for an unknown name).
    // Only the search page comes with the window: the other sections cost their widgets once
    // used, most users open few of them.
    CalismaSayfasi* sayfaKur(const QString& ad);
    // Builds the toolbars and the search page and shows it (once; the set-up after the login
    // calls it too).
    void sayfalariKur();
    bool sayfalarKuruldu() const { return arama != nullptr; }
    // Makes the page current (building it when it is the first time) and presses its button.
    void sayfaAc(const QString& sayfaAdi, const QString& altSayfa = {});

    // Timers of the main window (stopped at shutdown).
    QTimer* tmrTakipListesi;
    QTimer* tmrReklam;
    QTimer* tmrReklam2;
    QTimer* tmrSiparisOnay;
    QTimer* tmrYuruyenYazi;
    QTimer* tmrBannerLeft;
    QTimer* tmrBannerRight;
    QTimer* tmrFooter;
    QTimer* TimerPos;
    QTimer* TimerVersiyonKontrol;
    QTimer* tmrAktif;

    // The search page and its companions.
    AramaSayfasi* arama = nullptr;
    KatalogSayfasi* katalog = nullptr;
    UrunBilgiPaneli* pnlIskonto = nullptr;
    IkonAciklamalari* Panel12 = nullptr;

    // The basket page and, for staff with the quick customer list, its customer panel.
    SepetSayfasi* sepet = nullptr;
    CariPaneli* pnlCari = nullptr;
    FinansSayfasi* finans = nullptr;
    SiparisSayfasi* siparis = nullptr;
    PlasiyerSayfasi* plasiyer = nullptr;
    SatisDestekSayfasi* satisDestek = nullptr;
    SanalPosSayfasi* sanalPos = nullptr;
    bool m_bolumIsaretleniyor = false;
    // Equivalents, tracking list and report pages.
    EkSayfaBaglantilari* ekler = nullptr;

    // Another customer became current: every customer-bound view is emptied. Reloading the
    // same customer (as order submission does) is no change.
    void musteriDegisti();

    // Add-to-basket entry of every product grid ("liste"; the basket passes "sepet").
    void SiparisEkle(const QString& stokKodu, const QString& kaynak);
    // "Sipariş Gönder" of the basket page.
    void actHemenSiparisExecute();
    // Customer change (Ctrl+F1) and the open-basket lookups.
    void ackCariSecimExecute();
    void ackSepetSecimExecute();
    void ackTumSepetSecimExecute();
    void ackMusteriSepetSecimExecute();
    // Makes the code the current customer (panel double-click) with the lock notices.
    void cvPersonsDblClick(const QString& cariKodu);

    // The close question; true when the window may close.
    bool FormCloseQuery();
    void ProgramClose();

    // The login and, on success, the set-up that follows it (run once, after the first showing).
    void girisYap();
    // The program's start: the login window comes first and the main window, maximised, behind
    // it once the login window has been painted; the login window stays in front and active.
    // Neither the main window's making nor its showing delays the login window. The login runs
    // from the event loop (call before exec()).
    void girisleBaslat();
    void girisSonrasiKurulum();
    // Ends the program without the close question and without logout.
    void sorusuzKapat();
    void VadeKontrol();
    void TimerVersiyonKontrolTimer();
    bool ProgramAktifMi(int kullaniciTipi);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void bannerGenisligiAyarla();
    QHBoxLayout* m_orta = nullptr;   // the work area and the side banners
    bool event(QEvent* event) override;

private:
    void stilKur();
    void arayuzKur();
    void girisEkraniBoyandi(QWidget* giris, bool kapaniyor);
    void bolumleriKur();
    void kucukAraclariKur();
    void simgeleriKoy();
    void araclariKur();
    void durumCubugunuKur();
    void zamanlayicilariKur();
    void cikisYap();
    void girisMesaji();
    void turEkleri();
    void basliklarVePaneller();
    void temsilciKutusu();
    void mesajlariBaslat();
    void bannerlariKur();
    void bannerlariBaslat();
    void subeler();
    void dovizKurlari();
    bool musteriSecimi();
    void yetkileriUygula(QObject* kok);
    // Wires a page just built to the window and to the pages it calls: one part per page.
    void sayfayiBagla(CalismaSayfasi* s);
    void aramaSayfasiniBagla();
    void katalogSayfasiniBagla();
    void sepetSayfasiniBagla();
    void finansSayfasiniBagla();
    void plasiyerSayfasiniBagla();
    void satisDestekSayfasiniBagla();
    // What the set-up after the login does on a page; run on the pages built by then, and on
    // each page built later when it is built.
    void sayfaGirisSonrasi(CalismaSayfasi* s);
    // The payment page, built when the first order or payment needs it.
    SanalPosSayfasi* sanalPosSayfasi();
    void sepetKisayollariniKur();
    void kilitBildirimi();
    void secilenMusteriyiYukle(const QString& kod);

    std::unique_ptr<TProperties> m_profil;
    std::unique_ptr<TProgramUser> m_kullanici;
    std::unique_ptr<TStokBilgi> m_stokBilgi;
    std::unique_ptr<SiparisEkleme> m_siparisEkleme;
    std::unique_ptr<SiparisGonderimi> m_siparisGonderimi;
    QPointer<TDataListeModul> m_modul;   // may go before the window at the end of the run
    QHash<QString, QToolButton*> m_dugmeler;
    QHash<QString, CalismaSayfasi*> m_sayfalar;
    QButtonGroup* m_bolumGrubu = nullptr;
    QList<QPair<QAction*, QStyle::StandardPixmap>> m_simgeler;   // pictures not set yet
    std::function<int()> m_sepetSayaci;
    std::function<void()> m_sepetiAc;
    std::function<void()> m_ozellikYaz;
    std::function<QString()> m_musteriSecici;
    bool m_kapandi = false;
    bool m_ilkGosterim = true;
    bool m_yetkilerYuklendi = false;
    bool m_girisKuruldu = false;   // pages built from now on get the after-login set-up at once
    QDateTime m_girisZamani;
    QString m_sonCari;   // the customer the customer-bound views show
    struct YetkiDurumu;
    std::unique_ptr<YetkiDurumu> m_yetki;
};
