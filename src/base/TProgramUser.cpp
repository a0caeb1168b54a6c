/*
 * Loads the current customer and resets the session object. MusteriYukle reads one VW_CARI row
 * into the customer fields and, when a main window is linked, pushes those values to it.
 * oturumAlanlariniSifirla wipes the object by assigning a fresh default one, carrying three fields
 * across.
 */
#include "TProgramUser.h"
#include "MainWindowLink.h"
#include "Query.h"

void TProgramUser::MusteriYukle(const QString& cariKodu)
{
    Query q;
    q.add(QStringLiteral("select * from VW_CARI"));
    q.add(QStringLiteral(" where cari_kod=:cari_kod"));
    q.bind(QStringLiteral("cari_kod"), cariKodu);
    q.open();

    // The code is stored even when no row matches, so CariKodu always holds the last code asked
    // for.
    CariKodu = cariKodu;
    const bool bulundu = !q.eof();
    QString kosul;
    QString tel;
    if (bulundu) {
        Cariisim = q.text(QStringLiteral("cari_isim"));
        CariAdres = q.text(QStringLiteral("adres1"));
        CariIl = q.text(QStringLiteral("il"));
        CariIlce = q.text(QStringLiteral("ilce"));
        CariTel = q.text(QStringLiteral("tel1"));
        Durumu = q.text(QStringLiteral("cari_durumu"));
        AyniCari = q.text(QStringLiteral("AYNICARI"));
        KargoLimitAktif = q.boolean(QStringLiteral("IS_KARGOLIMIT"));
        KosulKodu = q.text(QStringLiteral("KOSUL_KODU"));
        kosul = q.text(QStringLiteral("kosul_kodu"));
        tel = q.text(QStringLiteral("tel1"));
    } else {
        Cariisim.clear();
        CariAdres.clear();
        CariIl.clear();
        CariIlce.clear();
        CariTel.clear();
        Durumu.clear();
        AyniCari.clear();
        KargoLimitAktif = false;
        KosulKodu.clear();
    }

    if (m_anaPencere) {
        // An unknown customer leaves the panels empty rather than showing bare captions.
        QStringList paneller;
        if (bulundu)
            paneller = {QStringLiteral("Kodu : ") + cariKodu, QStringLiteral("Ünvanı : ") + Cariisim,
                        QStringLiteral("Terminal No: ") + QString::number(TerninalNo),
                        QStringLiteral("K1 : ") + kosul, QStringLiteral("Tel: ") + tel};
        else
            paneller = {QString(), QString(), QString(), QString(), QString()};
        // The five panel texts go out in a fixed order: code, title, terminal number, K1 condition
        // code, phone.
        m_anaPencere->showCustomer(Cariisim, paneller);
        m_anaPencere->customerChanged();
    }
}

void TProgramUser::oturumAlanlariniSifirla()
{
    // These three are read before the reset and written back after it, because the default
    // assignment would zero the terminal and drop the main-window link.
    const QString kod = KullaniciKodu;
    const int terminal = TerninalNo;
    MainWindowLink* link = m_anaPencere;
    *this = TProgramUser();
    KullaniciKodu = kod;
    TerninalNo = terminal;
    m_anaPencere = link;
}
