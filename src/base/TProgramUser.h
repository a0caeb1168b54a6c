#pragma once
#include <QString>
#include <QStringList>

class MainWindowLink;

// The one session object: who is logged in, of which kind, at which terminal, the current
// customer (cari) and the rights the login returned.
class TProgramUser {
public:
    TProgramUser() = default;

    int KullaniciTipi = 0;        // 0 customer, 1 salesperson, 2 sales support
    QString KullaniciKodu;        // the code this installation is set up for
    QString CariKodu;
    QString PlasiyerKodu;
    QString Plasiyermi;           // "E" staff, "H" customer
    QString CariPlasiyerKodu;
    QString Durumu;               // "B" invoice lock, "C" total lock
    int TerninalNo = 0;
    QString KosulKodu;
    bool CepIsk = false;
    bool CepIskKisit = false;
    bool SiparisGecebilme = false;
    bool Aramayapsin = true;
    bool KargoLimitAktif = false;
    bool SiparisMessage = false;
    bool PosMessage = false;
    QStringList PlasiyerCariKisit;
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false;
    bool IsOzelFiyat = false;
    QString IadeYetki;

    bool personel() const { return Plasiyermi == QLatin1String("E"); }

    // Makes the given customer current: reads VW_CARI, shows it on the main window and
    // refreshes what depends on it. An unknown code leaves empty customer fields.
    void MusteriYukle(const QString& cariKodu);

    // Clears everything the login fills, keeping the installation identity.
    void oturumAlanlariniSifirla();

    void setMainWindow(MainWindowLink* link) { m_anaPencere = link; }

private:
    MainWindowLink* m_anaPencere = nullptr;
};

// Session flags of the main window.
struct Oturum {
    static inline bool GirisBasarili = false;
    static inline bool SifreDegismeli = false;
    static inline int fBaglantiID = 0;
};
