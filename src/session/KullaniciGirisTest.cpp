// The login check of the data module.
#include "TDataListeModul.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Kurulum.h"
#include "base/Metin.h"
#include "base/Platform.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"

#include <QCoreApplication>
#include <stdexcept>

// Looks up the item in the installation identity and trims surrounding whitespace, so a value
// stored as " 3 " still parses as 3 in the login window.
QString TDataListeModul::zavroinfo(const QString& item) const
{
    return m_profil.kurulum().kimlik(item).trimmed();
}

// The result comes from four early exits (6, 3, 1, 8) or, once the stored procedure answers, from
// its SONUC column. User fields are copied from the returned row whatever SONUC holds, so they
// mean something only when the result is 0. Database errors from the query are not caught here and
// reach the caller.
int TDataListeModul::KullaniciGirisTest(const QString& kullaniciKodu, const QString& kullaniciSifre, int kullaniciTipi,
                                        bool kontrol)
{
    // Each attempt starts from a clean session, so a failed attempt leaves nothing behind
    // (the staff restriction list would otherwise grow with every try).
    m_kullanici.oturumAlanlariniSifirla();
    const bool personel = kullaniciTipi == 0;

    // Unless kontrol is set, the typed code must equal the installation's code that the login
    // window loaded. For example, installation code A1 with A2 typed gives 6 before any network
    // access.
    if (!kontrol && kullaniciKodu != m_kullanici.KullaniciKodu)
        return 6;

    // The service host's port is probed only while ZavroHost is off. A throw while reading the
    // host or port also counts as unreachable.
    if (!m_profil.ZavroHost) {
        try {
            if (!PortAcik(m_profil.GetServisHost(), m_profil.GetPort()))
                return 3;
        } catch (const std::exception&) {
            return 3;
        }
    }

    // Given as the connection's application name, in the same form as the presence identity: code
    // A1 on terminal 3 gives A1.t3.v followed by the program version.
    const QString uygulamaAdi = kullaniciKodu + QStringLiteral(".t") + QString::number(m_kullanici.TerninalNo)
        + QStringLiteral(".v") + ProgramVersiyonu();
    try {
        // The company connection is closed before it is reconfigured and reopened. The new
        // settings are kept in m_girisBaglantisi for the later re-check and the banner connection.
        m_profil.KDatabase = m_profil.VeritabaniAdi();
        Database::close(Database::Sirket);
        m_girisBaglantisi = m_profil.sirketBaglantisi(uygulamaAdi);
        Database::configure(Database::Sirket, m_girisBaglantisi);
        QCoreApplication::processEvents();
        Database::open(Database::Sirket);
    } catch (const std::exception&) {
        // The connection error itself is not shown; the user sees result 1's message.
        return 1;
    }

    Query q;
    q.sql(QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,:WANIP,:LANIP"));
    q.bind(QStringLiteral("GIRISKODU"), kullaniciKodu);
    // Only the hash from Md5Hex1254 is sent; the typed password itself never goes to the server.
    q.bind(QStringLiteral("PASS"), Md5Hex1254(kullaniciSifre));
    q.bind(QStringLiteral("TERMINALNO"), m_kullanici.TerninalNo);
    q.bind(QStringLiteral("ISPLASIYER"), personel);
    q.bind(QStringLiteral("ISKONTROL"), kontrol);
    q.bind(QStringLiteral("HDDID"), DiskSeriNo());
    q.bind(QStringLiteral("CPUID"), CpuKimlik());
    q.bind(QStringLiteral("PRODUCTID"), UrunKimligi());
    q.bind(QStringLiteral("WANIP"), DisIpAdresi(m_profil.kurulum().IpServisi));
    q.bind(QStringLiteral("LANIP"), YerelIpAdresi());
    q.open();
    if (q.eof())
        return 8;

    const int sonuc = q.integer(QStringLiteral("SONUC"));
    TProgramUser& u = m_kullanici;
    if (!personel) {
        u.KullaniciTipi = 0;
        u.Durumu = q.text(QStringLiteral("CARIDURUM"));
        u.Plasiyermi = QStringLiteral("H");
        u.PlasiyerKodu.clear();
        u.CepIsk = false;
        u.CariPlasiyerKodu = q.text(QStringLiteral("PLSKODU"));
        u.KargoLimitAktif = q.boolean(QStringLiteral("IS_KARGOLIMIT"));
        u.bYedek = q.boolean(QStringLiteral("BYEDEK"));
        u.FYedek = q.number(QStringLiteral("FYEDEK"));
        u.SYedek = q.text(QStringLiteral("SYEDEK"));
        u.IadeYetki = q.text(QStringLiteral("IADEYETKI"));
        Oturum::fBaglantiID = q.integer(QStringLiteral("BAGLANTIID"));
    } else {
        u.TicarisetUser = q.text(QStringLiteral("NETSISADI"));
        u.TicarisetPassword = MetinCoz(q.text(QStringLiteral("NETSISFIFRE")));
        u.Plasiyermi = QStringLiteral("E");
        u.PlasiyerKodu = kullaniciKodu;
        // Staff sessions always run as terminal 1, whatever the installation says. The presence
        // identity and the Terminal value saved after a successful login follow this number.
        u.TerninalNo = 1;
        u.KullaniciTipi = q.integer(QStringLiteral("KULLANICITIPI"));
        u.PlasiyerCariKisit << q.text(QStringLiteral("PLSKISIT"));
        u.CariPlasiyerKodu = q.text(QStringLiteral("PLSKODU"));
        u.CepIsk = q.boolean(QStringLiteral("ISK_ISACTIVE"));
        u.CepIskKisit = q.boolean(QStringLiteral("ISKKISIT_ISACTIVE"));
        u.bYedek = q.boolean(QStringLiteral("BYEDEK"));
        u.FYedek = q.number(QStringLiteral("FYEDEK"));
        u.SYedek = q.text(QStringLiteral("SYEDEK"));
        u.SiparisMessage = q.boolean(QStringLiteral("SIPARIS_MESSAGE"));
        u.PosMessage = q.boolean(QStringLiteral("POS_MESSAGE"));
        u.IsOzelFiyat = q.boolean(QStringLiteral("ISOZELFIYAT"));
        u.IadeYetki = q.text(QStringLiteral("IADEYETKI"));
        Oturum::fBaglantiID = q.integer(QStringLiteral("BAGLANTIID"));
        u.SiparisGecebilme = true;
    }
    return sonuc;
}
