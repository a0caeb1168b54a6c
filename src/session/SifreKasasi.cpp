#include "SifreKasasi.h"
#include "kasa/KasaIstegi.h"

#include "support/Modul.h"

#include <QEventLoop>
#include <QLibrary>
#include <QTimer>
#include <memory>

namespace {

const SifreKasasi::Depo* g_test = nullptr;
// Whether a keyring answers: -1 not asked yet, 0 no, 1 yes.
int g_durum = -1;
bool g_modulYok = false;
QString g_modulYolu;   // tests: the only place to look for the module
KasaGirisi g_giris = nullptr;
bool g_arandi = false;
constexpr int ZamanAsimiMs = 3000;
const QString DenemeHesabi = QStringLiteral("__deneme__");

// The keyring library comes with its module, loaded at the first question: the login window
// is on the screen before it.
KasaGirisi kasaGirisi()
{
    if (!g_arandi) {
        g_arandi = true;
        if (!g_modulYolu.isEmpty())
            g_giris = reinterpret_cast<KasaGirisi>(QLibrary(g_modulYolu).resolve("veltraKasaIsi"));
        else
            g_giris = reinterpret_cast<KasaGirisi>(ModulGirisi(QStringLiteral("veltra_kasa"), "veltraKasaIsi",
#ifdef VELTRA_KASA_YOLU
                                                              QStringLiteral(VELTRA_KASA_YOLU)
#else
                                                              QString()
#endif
                                                              ));
        g_modulYok = !g_giris;
    }
    return g_giris;
}

// Starts a question; false (and no answer ever) when the keyring module is missing.
bool sor(KasaIstegi::Tur tur, const QString& hesap, const QString& veri, QObject* baglam,
         std::function<void(KasaIstegi::Sonuc, const QString&)> bitti)
{
    const KasaGirisi giris = kasaGirisi();
    if (!giris)
        return false;
    KasaIstegi istek;
    istek.tur = tur;
    istek.servis = SifreKasasi::Servis;
    istek.hesap = hesap;
    istek.veri = veri;
    istek.baglam = baglam;
    istek.bitti = std::move(bitti);
    giris(&istek);
    return true;
}

// Asks and waits for the answer, bounded: a desktop without a keyring service may never answer.
// False on time-out or a missing module; `sonuc` and `metin` hold the answer otherwise.
bool bekle(KasaIstegi::Tur tur, const QString& hesap, const QString& veri, KasaIstegi::Sonuc& sonuc,
           QString* metin = nullptr)
{
    QEventLoop loop;   // also the answer's context: an answer after the time-out goes nowhere
    bool geldi = false;
    const bool basladi = sor(tur, hesap, veri, &loop, [&](KasaIstegi::Sonuc s, const QString& m) {
        geldi = true;
        sonuc = s;
        if (metin)
            *metin = m;
        loop.quit();
    });
    if (!basladi)
        return false;
    QTimer::singleShot(ZamanAsimiMs, &loop, &QEventLoop::quit);
    if (!geldi)
        loop.exec();
    return geldi;
}

bool cevapVar(KasaIstegi::Sonuc s)
{
    return s == KasaIstegi::Tamam || s == KasaIstegi::Yok;
}

} // namespace

void SifreKasasi::testDeposuAyarla(const Depo* depo)
{
    g_test = depo;
}

void SifreKasasi::modulYoluAyarla(const QString& yol)
{
    g_modulYolu = yol;
    g_durum = -1;
    g_modulYok = false;
    g_giris = nullptr;
    g_arandi = false;   // looked up again at the next question
}

bool SifreKasasi::modulYok()
{
    return !g_test && g_modulYok;
}

bool SifreKasasi::kullanilabilir()
{
    if (g_test)
        return g_test->kullanilabilir && g_test->kullanilabilir();
    if (g_durum < 0) {
        // Reading an entry that may not exist tells whether a keyring answers at all.
        KasaIstegi::Sonuc s = KasaIstegi::Hata;
        g_durum = bekle(KasaIstegi::Oku, DenemeHesabi, {}, s) && cevapVar(s) ? 1 : 0;
    }
    return g_durum == 1;
}

void SifreKasasi::kullanilabilirSor(QObject* baglam, std::function<void(bool)> sonuc)
{
    if (g_test || g_durum >= 0) {
        QTimer::singleShot(0, baglam, [sonuc = std::move(sonuc)] { sonuc(kullanilabilir()); });
        return;
    }
    // Loading the module and waking the keyring wait for the event loop: the window that asks
    // is put on the screen first.
    QTimer::singleShot(0, baglam, [baglam, sonuc = std::move(sonuc)]() mutable {
        if (g_durum >= 0) {   // answered meanwhile
            sonuc(g_durum == 1);
            return;
        }
        // One answer: the keyring's or the time-out's, whichever comes first.
        auto bekleyen = std::make_shared<std::function<void(bool)>>(std::move(sonuc));
        auto cevapla = [bekleyen](bool var) {
            if (!*bekleyen)
                return;
            const auto f = std::move(*bekleyen);
            *bekleyen = nullptr;
            f(var);
        };
        const bool basladi = sor(KasaIstegi::Oku, DenemeHesabi, {}, baglam, [cevapla](KasaIstegi::Sonuc s, const QString&) {
            g_durum = cevapVar(s) ? 1 : 0;
            cevapla(g_durum == 1);
        });
        if (!basladi) {
            g_durum = 0;
            cevapla(false);
            return;
        }
        QTimer::singleShot(ZamanAsimiMs, baglam, [cevapla] {
            if (g_durum < 0)
                g_durum = 0;
            cevapla(g_durum == 1);
        });
    });
}

void SifreKasasi::okuSor(const QString& hesap, QObject* baglam, std::function<void(const QString&)> sonuc)
{
    if (g_test) {
        QTimer::singleShot(0, baglam, [hesap, sonuc = std::move(sonuc)] { sonuc(oku(hesap)); });
        return;
    }
    if (g_durum < 0) {
        kullanilabilirSor(baglam, [hesap, baglam, sonuc = std::move(sonuc)](bool var) {
            if (var)
                okuSor(hesap, baglam, sonuc);
            else
                sonuc(QString());
        });
        return;
    }
    const bool basladi = g_durum == 1
        && sor(KasaIstegi::Oku, hesap, {}, baglam, [sonuc](KasaIstegi::Sonuc s, const QString& metin) {
               sonuc(s == KasaIstegi::Tamam ? metin : QString());
           });
    if (!basladi)
        QTimer::singleShot(0, baglam, [sonuc = std::move(sonuc)] { sonuc(QString()); });
}

QString SifreKasasi::oku(const QString& hesap)
{
    if (g_test)
        return g_test->oku ? g_test->oku(hesap) : QString();
    if (!kullanilabilir())
        return {};
    KasaIstegi::Sonuc s = KasaIstegi::Hata;
    QString metin;
    return bekle(KasaIstegi::Oku, hesap, {}, s, &metin) && s == KasaIstegi::Tamam ? metin : QString();
}

bool SifreKasasi::yaz(const QString& hesap, const QString& sifre)
{
    if (g_test)
        return g_test->yaz && g_test->yaz(hesap, sifre);
    if (!kullanilabilir())
        return false;
    KasaIstegi::Sonuc s = KasaIstegi::Hata;
    return bekle(KasaIstegi::Yaz, hesap, sifre, s) && s == KasaIstegi::Tamam;
}

void SifreKasasi::sil(const QString& hesap)
{
    if (g_test) {
        if (g_test->sil)
            g_test->sil(hesap);
        return;
    }
    if (!kullanilabilir())
        return;
    KasaIstegi::Sonuc s = KasaIstegi::Hata;
    bekle(KasaIstegi::Sil, hesap, {}, s);
}
