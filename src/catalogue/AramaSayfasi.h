#pragma once
#include "support/pages/CalismaSayfasi.h"

#include <array>
#include <functional>

class AramaIzgarasi;
class OemNumaralariSayfasi;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TProgramUser;
class TProperties;

// The "Arama" page of the work area (tabArama): the criteria panel on the left, the result grid
// (grdArama) on the "Stok Listesi" page of pgcAna on the right. It owns the criteria and their
// lists, the search call and its log, the history of the last searches and the list/catalogue
// view switch.
//
// The main window creates it without arguments and then hands over what it needs:
//   sayfa->baglan(profil, kullanici);            // before the first search
//   sayfa->setSayfaAcici(...);                    // show tabArama and press btnArama
//   sayfa->setBaglantiKontrol(...);               // the data module's BaglantiKontrol
//   sayfa->setAktifSure(...);                     // minutes of the activity clock
//   sayfa->kisayollariEkle(this);                 // Ctrl+F and F3 from every page
//   ... after the company settings are loaded: sayfa->girisSonrasiKur();
//   ... when the current customer changes (search page in front): sayfa->musteriDegisti();
// baglan() also hands the profile and the user to the result grid; the grid's own column set
// and firm changes are set up through grdArama.
class AramaSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit AramaSayfasi(QWidget* parent = nullptr);
    ~AramaSayfasi() override;

    // The search procedure of the whole program: "ap_Liste" for the list view, "ap_ListeNew" for
    // the catalogue view.
    static inline QString AramaProseduru = QStringLiteral("ap_Liste");

    // One search's criteria as the history keeps them (categories and the hidden keys are not
    // kept).
    struct AramaGecmisKaydi {
        QString hizliArama;
        bool kampanya = false;
        bool yeni = false;
        int stokDurumIndex = -1;
        QString marka;
        QString aracMarka;
        QString aracModel;
        QString orjinalKodu;
        QString grupKodu;
    };
    static constexpr int GecmisSlotSayisi = 21;   // slots 0..20, 20 is the newest

    // ---- set-up by the main window ----
    void baglan(TProperties& profil, TProgramUser& kullanici);
    // Shows this page in the work area and presses btnArama. Without it the page makes itself
    // current in the page control that holds it.
    void setSayfaAcici(std::function<void()> ac) { m_sayfaAcici = std::move(ac); }
    // The connection re-check run before each search (skipped when the profile's ZavroHost is
    // set); false stops the search.
    void setBaglantiKontrol(std::function<bool()> kontrol) { m_baglantiKontrol = std::move(kontrol); }
    // Minutes the session has been active, written with every search.
    void setAktifSure(std::function<double()> dakika) { m_aktifSure = std::move(dakika); }
    // Opens the supplier list form modally (it may put a supplier into cmbMarka).
    void setTedarikciListesi(std::function<void()> ac) { m_tedarikciListesi = std::move(ac); }
    // Puts the page-wide short-cuts Ctrl+F and F3 on the window so they work from every page.
    void kisayollariEkle(QWidget* pencere);

    // Places for the panels of other screens: beside the result grid (the product information
    // panel) and under the criteria (the icon legend).
    void izgaraYaninaEkle(QWidget* panel);
    void kriterAltinaEkle(QWidget* panel);

    // After the company settings are loaded: the catalogue view when KATALOG_GORUNUM asks for
    // it, the supplier, vehicle-make and main-category lists, and the firm's criteria panel.
    void girisSonrasiKur();
    // The firm profile's changes of the criteria panel.
    void FirmaProfiliUygula();
    // Sets the view without searching (the set-up's default view).
    void gorunumAyarla(bool katalog);
    bool katalogGorunumu() const { return m_gorunumEtiketi == 1; }

    // ---- list loaders ----
    void actTedarikciLoadExecute();
    void actMarkaLoadExecute();
    void actModelLoadExecute();
    void actAnaKategoriLoadExecute();
    void actAltKategoriLoadExecute();
    void actAltKategori2LoadExecute();

    // ---- actions ----
    // Runs the search. Database errors are not caught here; btnBul is enabled again first.
    void actBulExecute();
    void actTemizleExecute();
    void ackHizliAramaExecute();
    void btnOncekiClick();
    void btnGorunumClick();
    void lblTedarikciClick();

    // True when at least one criterion is given.
    bool vrtkontrol() const;
    // The current customer changed: search again when criteria are given, else clear the result.
    void musteriDegisti();
    // The equivalents search: clears the criteria and searches the equivalence group `muadilKod`
    // (through the hidden edtMuadil, emptied again afterwards).
    void muadilAra(const QString& muadilKod);
    // The complementary search: the member list (" ('A','B')") through the hidden edtTamamlayici.
    void tamamlayiciAra(const QString& uyeListesi);
    // Empties the result grid (the criteria stay).
    void sonuclariTemizle();

    // The criteria summary written to the search log.
    QString kriterOzeti() const;

    int AramaGecmisiIndex() const { return m_gecmisIndex; }
    const AramaGecmisKaydi& AramaGecmisi(int slot) const { return m_gecmis.at(slot); }

    // ---- controls ----
    QWidget* pnlSearchNew;
    QLabel* lblHizliArama;
    QLineEdit* edtHizliArama;
    QLabel* lblTedarikci;
    QComboBox* cmbMarka;
    QLabel* lblAracMarka;
    QComboBox* cmbAracMarka;
    QLabel* lblModel;
    QComboBox* cmbModel;
    QLabel* lblAna;
    QComboBox* cmbAna;
    QLabel* lblAlt1;
    QComboBox* cmbAlt1;
    QLabel* lblAlt2;
    QComboBox* cmbAlt2;
    QLabel* lblDurum;
    QComboBox* cmbDurum;
    QCheckBox* chkKmp;
    QCheckBox* chkYeni;
    QLineEdit* edtMuadil;
    QLineEdit* edtTamamlayici;
    QLineEdit* edtOrjinalKodu;
    QLineEdit* edtGrupKodu;
    QCheckBox* chkLDYedek;
    QPushButton* btnBul;
    QPushButton* btnTemizle;
    QPushButton* btnOnceki;
    QPushButton* btnGorunum;
    QTabWidget* pgcAna;
    QWidget* tabStokListesi;
    AramaIzgarasi* grdArama;
    OemNumaralariSayfasi* tabOemNumaralari;

    QAction* actBul;
    QAction* actTemizle;
    QAction* ackHizliArama;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kriterPaneliniKur();
    void cmbAnaPropertiesChange();
    void cmbAracMarkaPropertiesChange();
    void aramaSayfasiniAc();
    bool aramaSayfasiAktif() const;
    void AramaLogYaz(int sonuc);
    void AramaGecmisiKaydet();
    void AramaGecmisiYukle();
    QString bulunamadiMesaji() const;

    TProperties* m_profil = nullptr;
    TProgramUser* m_kullanici = nullptr;
    std::function<void()> m_sayfaAcici;
    std::function<bool()> m_baglantiKontrol;
    std::function<double()> m_aktifSure;
    std::function<void()> m_tedarikciListesi;

    std::array<AramaGecmisKaydi, GecmisSlotSayisi> m_gecmis{};
    int m_gecmisIndex = 0;
    int m_gorunumEtiketi = 0;   // 0 list, 1 catalogue
};
