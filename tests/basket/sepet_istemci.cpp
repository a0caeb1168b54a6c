// One workstation of a customer, as a process of its own, for the two-workstation test: the
// basket page, the add-to-basket dialog and the order submission of the program on a shared
// stand-in installation, driven by commands instead of a user.
//
// Usage: sepet_istemci <installation folder> <customer> <terminal> <command>...
//   ekle:KOD:MIKTAR   add a product through the add-to-basket dialog
//   onayla:KOD        tick "Onay" of the product's basket row and write it
//   say               print "SAY kullanici=<rows> tumu=<rows>" (both scopes)
//   kapsam:tumu|kullanici
//   gonder            "Sipariş Gönder" with the current scope
// "ekle:KOD:MIKTAR:bekle" and "gonder:bekle" stop at the last step before the database write (the
// add dialog open on what it read of the basket, the order details filled in): the process
// prints "BEKLIYOR" and goes on when a line arrives on its standard input. A test holds two
// workstations there and releases both at once; when its input closes without that line, the
// process ends with exit code 3.
// Every message the program shows is printed as "MESAJ <text>". Exit code 0 when every command
// ran, 1 on an error.
#include "basket/SepetIzgarasi.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisEkleme.h"
#include "basket/SiparisGonderimi.h"
#include "basket/TStokBilgi.h"
#include "basket/TfrmSiparisBilgi.h"
#include "basket/TfrmSiparisEkle.h"
#include "standin/Standin.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/DialogResponder.h"
#include "base/IniAyarlari.h"
#include "base/Kurulum.h"
#include "base/MainWindowLink.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cstdio>
#include <cstdlib>

namespace {

void yaz(const QString& satir)
{
    std::printf("%s\n", satir.toUtf8().constData());
    std::fflush(stdout);
}

// What the main window does when the customer is loaded again: the basket page reloads.
class SepetiYenile : public MainWindowLink {
public:
    explicit SepetiYenile(SepetSayfasi& s) : m_s(s) {}
    void showCustomer(const QString&, const QStringList&) override {}
    void customerChanged() override { m_s.actSepetOpenExecute(); }
    int basketRowCount() override { return m_s.GridSepet->satirSayisi(); }

private:
    SepetSayfasi& m_s;
};

// Stops until the test releases this workstation (see above).
void bekle()
{
    yaz(QStringLiteral("BEKLIYOR"));
    char satir[16];
    if (!std::fgets(satir, sizeof satir, stdin)) {
        yaz(QStringLiteral("HATA serbest bırakılmadı"));
        std::_Exit(3);
    }
}

int satirBul(SepetSayfasi& sayfa, const QString& kod)
{
    for (int i = 0; i < sayfa.GridSepet->satirSayisi(); ++i)
        if (sayfa.GridSepet->stokKodu(i) == kod)
            return i;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "usage: sepet_istemci <folder> <customer> <terminal> <command>...\n");
        return 2;
    }
    const QString klasor = a.at(1);
    ProgramKlasoruAyarla(klasor);
    if (!Standin::klasoreBaglan(klasor)) {
        std::fprintf(stderr, "no stand-in databases in %s\n", qPrintable(klasor));
        return 2;
    }

    // The user answers "Evet" to every question and fills the two dialogs.
    DialogResponder oyuncu;
    DialogResponder::install(&oyuncu);
    for (int i = 0; i < 100; ++i)
        oyuncu.answer(true);
    double miktar = 1;
    bool durakla = false;
    oyuncu.onDialog(QStringLiteral("TfrmSiparisEkle"), [&miktar, &durakla](QDialog& d) {
        auto& f = static_cast<TfrmSiparisEkle&>(d);
        f.numMiktar->setValue(miktar);
        if (durakla)
            bekle();
        f.btnSepeteEkle->click();
        return f.result();
    });
    oyuncu.onDialog(QStringLiteral("TfrmSiparisBilgi"), [&durakla](QDialog& d) {
        auto& f = static_cast<TfrmSiparisBilgi&>(d);
        f.cmbSevkSekli->setCurrentIndex(f.cmbSevkSekli->findText(QStringLiteral("KARGO")));
        if (durakla)
            bekle();
        f.btnTamam->click();
        return f.result();
    });

    int rc = 0;
    try {
        Kurulum kurulum;
        kurulum.oku();
        TProperties profil(kurulum);
        profil.SirketAyarlariYukle();
        TProgramUser kullanici;
        kullanici.KullaniciTipi = 0;
        kullanici.Plasiyermi = QStringLiteral("H");
        kullanici.KullaniciKodu = a.at(2);
        kullanici.TerninalNo = a.at(3).toInt();
        kullanici.MusteriYukle(a.at(2));
        kullanici.SiparisGecebilme = true;
        Oturum::GirisBasarili = true;

        SepetSayfasi sayfa;
        sayfa.baglan(profil, kullanici);
        sayfa.girisSonrasiKur();
        sayfa.resize(1200, 700);
        SepetiYenile anaPencere(sayfa);
        kullanici.setMainWindow(&anaPencere);
        QComboBox subeler;
        subeler.addItem(QStringLiteral("Merkez"), QStringLiteral("011"));
        subeler.setItemData(0, 1, Qt::UserRole + 1);
        TStokBilgi stokBilgi;
        SiparisEkleme ekleme(profil, kullanici, stokBilgi);
        SiparisGonderimi gonderim(profil, kullanici, sayfa, &subeler, nullptr);
        gonderim.odemeSayfasiAc = [](const QUrl& u) { yaz(QStringLiteral("ODEME ") + u.toString()); };
        int gosterilen = 0;
        auto mesajlariYaz = [&] {
            const QStringList m = oyuncu.messageTexts();
            for (; gosterilen < m.size(); ++gosterilen)
                yaz(QStringLiteral("MESAJ ") + m.at(gosterilen));
        };

        for (const QString& komut : a.mid(4)) {
            const QStringList p = komut.split(QLatin1Char(':'));
            const QString ad = p.value(0);
            durakla = p.last() == QLatin1String("bekle");
            if (ad == QLatin1String("ekle")) {
                miktar = p.value(2).toDouble();
                if (!ekleme.SiparisEkle(p.value(1), TStokBilgi::KaynakListe))
                    throw DbError(DbError::Kind::Statement, QStringLiteral("eklenmedi: ") + p.value(1));
            } else if (ad == QLatin1String("onayla")) {
                sayfa.actSepetOpenExecute();
                const int satir = satirBul(sayfa, p.value(1));
                if (satir < 0 || !sayfa.GridSepet->onayDegistir(satir))
                    throw DbError(DbError::Kind::Statement, QStringLiteral("onaylanamadı: ") + p.value(1));
                sayfa.bekleyenDuzenlemeyiKaydet();
            } else if (ad == QLatin1String("say")) {
                sayfa.rdoKullaniciSepeti->click();
                const int kendi = sayfa.GridSepet->satirSayisi();
                sayfa.rdoTumSepet->click();
                yaz(QStringLiteral("SAY kullanici=%1 tumu=%2").arg(kendi).arg(sayfa.GridSepet->satirSayisi()));
            } else if (ad == QLatin1String("kapsam")) {
                (p.value(1) == QLatin1String("tumu") ? sayfa.rdoTumSepet : sayfa.rdoKullaniciSepeti)->click();
            } else if (ad == QLatin1String("gonder")) {
                sayfa.actSepetOpenExecute();
                gonderim.actHemenSiparisExecute();
            } else {
                throw DbError(DbError::Kind::Statement, QStringLiteral("bilinmeyen komut: ") + komut);
            }
            mesajlariYaz();
        }
    } catch (const DbError& e) {
        yaz(QStringLiteral("HATA ") + e.message());
        rc = 1;
    }
    DialogResponder::uninstall();
    Database::reset();
    return rc;
}
