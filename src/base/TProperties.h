#pragma once
#include "ConnectionSettings.h"
#include "Kurulum.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVariant>

// The installation profile: this build's firm values, the connection settings of Ayarlar.ini,
// the installation data of Kurulum.ini, and the company settings row of tb_ayarlar (loaded once
// after the login). One object for the whole run; every screen reads its fields by name.
class TProperties {
public:
    // Builds the profile from this build's values and the installation data; writes the SQL
    // Server client alias first (failure ignored).
    explicit TProperties(const Kurulum& kurulum);

    // Connection settings (Ayarlar.ini, section Connect).
    QString GetHostName() const;
    int GetPort() const;              // throws std::runtime_error for a port that is not a number
    QString GetServisHost() const;
    void SetLocalConnection(bool local);

    // The key text of both deciphering routines, built anew on each call.
    QString AnahtarMetni() const;

    // Deciphered installation credentials (Triple-DES with the key text).
    QString VeritabaniKullanicisi() const;
    QString VeritabaniSifresi() const;
    QString VeritabaniAdi() const;

    // The company connection `dbSirket` from the deciphered pieces: host and port of
    // Ayarlar.ini, user, database and password of the installation data. On a stand-in
    // installation the host names the company database file (relative to the program folder).
    ConnectionSettings sirketBaglantisi(const QString& uygulamaAdi) const;
    // The ERP connection `dbNetsis` (vtHostName, AktarimSirketi, vtUserName, vtPassword).
    ConnectionSettings erpBaglantisi() const;

    // Copies the first row of "select * from tb_ayarlar"; no row changes nothing.
    void SirketAyarlariYukle();

    const Kurulum& kurulum() const { return m_kurulum; }

    // ---- this build ----
    QString FCompanyBr = QStringLiteral("Veltra");
    QString FCompanyWeb = QStringLiteral("https://www.veltra-otomotiv.com.tr");
    QString FirmaUnvan = QStringLiteral("Veltra Otomotiv Hırdavat San. ve Tic. Ltd. Şti.");
    QString MesajBaslik = QStringLiteral("Veltra Otomotiv");
    QString MusteriID = QStringLiteral("13");
    QString YonetimReg = QStringLiteral("\\Zavro\\Veltra_YonetimModulu");
    QString YonetimKey = QStringLiteral("VELTRA");
    QString FUserName;       // installation data, enciphered
    QString FPassword;
    QString FDatabase;
    QString FProgramKey;
    QString FPOSKey;
    QString FEmailPass;
    bool FGirisResmi = false;
    bool FLocalConnection = false;
    bool FAracMarka = false;
    bool ZavroHost = true;
    bool bWebMenu = false;
    bool EskiIconlar = true;
    int EuroID = 2;
    int DolarID = 1;
    int BannerHeight = 150, BannerWidth = 345;
    int FooterHeight = 60, FooterWidth = 1280;
    int WebBannerHeight = 300, WebBannerWidth = 1200;
    QString FP_Skin = QStringLiteral("Office2007Blue");

    QColor FP_FormColor{200, 208, 215};
    QColor FP_FormTextColor{0, 0, 0};
    QColor FP_TopBarColorStart{0, 64, 128};
    QColor FP_TopBarColorStop{196, 225, 255};
    QColor FP_TopBarTextColor{0, 0, 0};
    QColor FP_TopBarButtonColorStart{187, 187, 0};
    QColor FP_TopBarButtonColorStop{255, 255, 210};
    QColor FP_NameBarColorStar{255, 255, 125};
    QColor FP_NameBarColorStop{215, 215, 0};
    QColor FP_NameBarTextColor{0, 64, 128};
    QColor FP_HeaderTextColor{0, 64, 128};
    QColor FP_GridFirstColor{255, 255, 255};
    QColor FP_GridNextColor{255, 255, 168};
    QColor FP_GridCostCoulmn{255, 169, 83};
    QColor FP_GridKmpColor{198, 255, 198};
    QColor FP_GridActiveColor{0, 64, 128};
    QColor FP_GridActiveTextColor{255, 255, 255};
    QColor FP_ComponentsFocusColor{255, 255, 185};
    QColor FP_GroupColor{170, 213, 255};

    // ---- set during the run ----
    QString KDatabase;       // deciphered database name, set at login
    QString vtHostName, vtUserName, vtPassword, AktarimSirketi;
    QString SanalPOsUrl2;

    // ---- company settings (tb_ayarlar) ----
    QString katalogAdresi;
    bool KatalogButonu = false;          // ISKATALOG: btnTaccat visible
    QString KatalogAdi;                  // KATALOG_NAME: caption of btnTaccat
    QString websiteadresi;
    QString SeriNo;
    QString Versiyon;
    int YaziHizi = 0;
    QString IskKolon1, IskKolon2, IskKolon3, IskKolon4, IskKolon5, IskKolon6, IskKolon7;
    QString KmpIskontosu;
    QString CepIsk;
    bool DovizVisible = false;
    bool IsHesapPassword = false;
    bool IsIrsaliye = false;
    bool FaturaKilit = false;
    QString FaturaMesaj;
    bool TumKilit = false;
    QString TumMesaj;
    bool IsSepetSorgu = false;
    bool IsPrintCheck = false;
    QString Company;
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    double SiparisLimitTutar = 0;
    QString SiparisLimitMesaj;
    bool KargoLimitAktif = false;
    double KargoLimitTutar = 0;
    QString KargoLimitMesaj;
    bool Yaslandirma = false;
    // The on-screen ageing page of the finance section; no company setting turns it on.
    bool OzelYaslandirma = false;
    bool IrsaliyeOzelBasim = false;
    bool KdvDahil = false;
    bool SiparisBakiyeGorunsun = false;
    bool WebOem = false;
    int BannerSure = 0;
    int BannerLeftTekrar = 0, BannerRightTekrar = 0, FootherTekrar = 0;
    int YYaziTekrar = 0;
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    bool CokluCari = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    QString AktarimTipi, DekSeriNo;
    bool AktarimAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false;
    bool MuadilUygulama = false;
    QString PrgBilgi;                    // PRG_BILGI: sixth status-bar panel
    bool IsCokluSube = false;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    bool MuadilCokluEkleme = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool PosExternal = false;
    bool IadeAktif = false;
    bool CekSenetBugunUyari = false;
    QString IadeUrl;
    bool SepetRehber_HizliCari = false;
    bool AylikBorcGoster = false;
    int StokDurum = 0;
    QString StokDurumCaption, StokDurumCaption1, StokDurumCaption2, StokDurumCaption3;
    bool KampanyaSekmesi = false;
    QString KampanyaWeAdres, DuyuruWebAdres;
    bool SepetKarsilanabilir = false;    // SEPET_KARSILANABILIR: grpKarsilanabilirToplamlar visible
    bool YoldaSiparisMiktari = false;
    bool KatalogGorunum = false;
    QVariant Renk1, Renk2, Renk3;        // null: the default colour
    bool SanalPos = false;
    QString SanalPosUrl;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    bool MusteriIsim = false;            // MUSTERIISIM: pnlMusteriAdi visible
    bool YuruyenYazi = false;            // YURUYENYAZI: ledHaber and tmrYuruyenYazi
    QByteArray PosImage;                 // POS_IMAGE (PNG)
    bool FooterIsActive = false;
    bool FiyatSekmesi = false;           // FIYATSEKMESI: pnlIskonto visible
    bool MuadilGelsin = false;
    bool SiparisUyarisi = false;
    bool UstBanner = false;              // USTBANNER: side banner timers

private:
    QString ayarDegeri(const QString& anahtar, const QString& varsayilan) const;
    Kurulum m_kurulum;
};
