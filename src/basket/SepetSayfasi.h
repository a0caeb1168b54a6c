#pragma once
#include "basket/SepetKaynagi.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/pages/CalismaSayfasi.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QToolButton;
class SepetIzgarasi;
class Query;
class TProgramUser;
class TProperties;

// The "Sepet" page of the work area (tabSepet): the current customer's basket rows in GridSepet
// with the totals the database computes, the scope ("Kullanıcı Sepeti" / "Tüm Sepet"), approving
// lines one by one or all at once, deleting, the order note and the send button.
//
// The main window creates it without arguments and then hands over what it needs:
//   sayfa->baglan(profil, kullanici);
//   sayfa->setAramaIzgarasi(grdArama);          // column flags and captions of the search grid
//   sayfa->setSiparisEkle(...);                 // the add-to-basket dialog ("Miktar Değiştir")
//   sayfa->setCariAktar(...);                   // the basket transfer form (staff)
//   sayfa->setMuadilPenceresi(...);             // the equivalents window, when there is one
//   sayfa->cariPaneliEkle(panel);               // the staff customer panel, when shown
//   ... after the company settings are loaded: sayfa->girisSonrasiKur();
// The page loads the basket when it is shown after a successful login; other screens reload it
// with actSepetOpenExecute().
class SepetSayfasi : public CalismaSayfasi, public SepetKaynagi {
    Q_OBJECT
public:
    explicit SepetSayfasi(QWidget* parent = nullptr);
    ~SepetSayfasi() override;

    // ---- set-up by the main window ----
    void baglan(TProperties& profil, TProgramUser& kullanici);
    // The search grid whose column flags and company captions the basket follows, and whose
    // balance captions the equivalents window shows.
    void setAramaIzgarasi(AramaIzgarasi* izgara);
    // Company captions, the coverable totals panel, the columns and menu items of the user's kind.
    void girisSonrasiKur();

    using SiparisEkleFn = std::function<void(const QString& stokKodu, const QString& kaynak)>;
    // The add-to-basket dialog for a basket row (source "sepet"); the basket reloads afterwards.
    void setSiparisEkle(SiparisEkleFn fn) { m_siparisEkle = std::move(fn); }
    // The basket transfer form (menu "Seçili Ürünleri Farklı Cariye aktar"); the basket reloads
    // afterwards in every case.
    void setCariAktar(std::function<void()> fn) { m_cariAktar = std::move(fn); }
    // The equivalents window for a basket row; without it the equivalents column does nothing.
    void setMuadilPenceresi(std::function<void(const AramaIzgarasi::MuadilIstegi&)> fn)
    {
        m_muadilPenceresi = std::move(fn);
    }
    // The staff customer panel on the left side of the page (hidden until one is added).
    void cariPaneliEkle(QWidget* panel);

    // ---- SepetKaynagi ----
    void bekleyenDuzenlemeyiKaydet() override;
    void actSepetOpenExecute() override;
    bool sepetYuklendi() const override { return m_yuklendi; }
    bool sepetDolu() const override;
    bool tumSepet() const override;
    double genelToplam() const override { return m_toplam.genelToplam; }
    QString siparisNotu() const override;
    void notuTemizle() override;

    // The figures shown in the totals panels.
    struct Toplamlar {
        double brutTutar = 0;
        double iskonto = 0;
        double satirIskTutar = 0;
        double araToplam = 0;
        double kdv = 0;
        double genelToplam = 0;
        double kToplam = 0;
        double kKdv = 0;
        double kGenelToplam = 0;
    };
    const Toplamlar& toplamlar() const { return m_toplam; }
    // An "Onay" edit that is not written yet.
    // Prepares the basket procedure "ap_Sepet" with its ten parameters for the user's current
    // customer; the whole basket when `tumu`, else this user's rows on this terminal.
    static void sepetCagrisi(Query& spSepet, const TProgramUser& kullanici, bool tumu);

    bool duzenlemeBekliyor() const { return !m_bekleyenOnaylar.isEmpty(); }
    // While an order is being sent "Sipariş Gönder" stays off, whatever the reloads in between.
    void setGonderiliyor(bool gonderiliyor);

    // ---- handlers ----
    void actSepetAltBosaltExecute();   // every total 0
    void tabSepetShow();
    void tabSepetHide();
    void rdoSepetClick();
    void chkSepetOnayClick();
    void actSepetSilExecute();
    void SattrSil1Click();
    void MiktarDeitir1Click();
    void mmSeciliurunleriFarkliCariyeaktarClick();
    void grdSepetViewCellDblClick(const QModelIndex& index);
    void grdSepetViewFocusedItemChanged(const QModelIndex& simdiki, const QModelIndex& onceki);

    // ---- controls ----
    QWidget* pnlCariYeri;
    QGroupBox* rdoSepet;
    QRadioButton* rdoKullaniciSepeti;   // item 0
    QRadioButton* rdoTumSepet;          // item 1 (default)
    QCheckBox* chkSepetOnay;
    SepetIzgarasi* GridSepet;
    QGroupBox* grpNotlar;
    QTextEdit* edtNot;
    QGroupBox* grpIslem;
    QToolButton* btnHemenGonder;
    QToolButton* btnSepetSil;
    QAction* actHemenSiparis;
    QAction* actSepetSil;
    QGroupBox* grpAltToplamlar;
    QLineEdit* numBrutTutar;
    QLineEdit* numIskonto;
    QLineEdit* numAraToplam;
    QLineEdit* numKDV;
    QLineEdit* numGenelToplam;
    QLineEdit* numSatirIskTutar;   // hidden
    QGroupBox* grpKarsilanabilirToplamlar;
    QLineEdit* numKToplam;
    QLineEdit* numKKdv;
    QLineEdit* numKGenelToplam;

Q_SIGNALS:
    // "Sipariş Gönder".
    void siparisGonderIstendi();
    // The page was shown to staff: the customer panel reloads its list.
    void cariPaneliYenilenmeli();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void arayuzKur();
    void kolonAyarlariniUygula();
    // Writes the pending "Onay" edits; false (after telling the user) when the write failed.
    bool bekleyenOnaylariYaz();
    void karsilanabilirToplamlariOku();
    void toplamlariGoster();
    void sepetDurumunuAyarla(bool yuklendi);
    void yenile();

    TProperties* m_profil = nullptr;
    TProgramUser* m_kullanici = nullptr;
    QPointer<AramaIzgarasi> m_aramaIzgarasi;
    SiparisEkleFn m_siparisEkle;
    std::function<void()> m_cariAktar;
    std::function<void(const AramaIzgarasi::MuadilIstegi&)> m_muadilPenceresi;

    Toplamlar m_toplam;
    bool m_yuklendi = false;
    bool m_yukleniyor = false;
    bool m_yazimSirada = false;
    bool m_gonderiliyor = false;
    QHash<qint64, int> m_bekleyenOnaylar;   // INCKEYNO → sp_onay not yet written
};
