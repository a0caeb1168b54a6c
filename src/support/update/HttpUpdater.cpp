/*
 * Implements the HTTP updater. aciklamaOku fetches and parses the update description within a
 * short time limit and a small size limit. yeniVersiyonVar and sihirbaziCalistir compare the
 * described version with the running one, and the wizard calls paketiKur to download, verify and
 * swap in the package. paketiKur writes into a hidden temporary file in the program's folder,
 * forces it to disk, and checks its size, SHA-256 and the file's own version mark against the
 * description before handing it to ProgramiDegistir. After a successful swap the program is
 * started again through the configured restarter, and each step and failure is appended to
 * UPDATE.LOG beside the real program file.
 */
#include "support/update/HttpUpdater.h"

#include "base/Dialogs.h"
#include "base/Kurulum.h"
#include "base/Platform.h"
#include "support/update/HttpIndirme.h"
#include "support/update/ProgramDegisimi.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

namespace {

// Prefix of every failure text built by hata(); the verification failure below is returned without
// it.
const QString kBasarisiz = QStringLiteral("Güncelleme başarısız..");
const QString kDogrulanamadi = QStringLiteral("Güncelleme dosyası doğrulanamadı. Güncelleme yapılmadı.");
// The description transfer is bounded to 64 KiB (65,536 bytes) of body.
constexpr qint64 kAciklamaSiniri = 64 * 1024;
// A log that is already larger than 1 MiB (1,048,576 bytes) before a write is truncated and starts
// again.
constexpr qint64 kGunlukSiniri = 1024 * 1024;

// The failure text is the general prefix, a line break, then the specific reason.
GuncellemeSihirbazi::Sonuc hata(const QString& neden)
{
    return {GuncellemeSihirbazi::Durum::Hata, kBasarisiz + QLatin1Char('\n') + neden};
}

// SHA-256 of the file as read from disk; an empty array when it cannot be opened or read, which
// never equals a real 32-byte digest and so fails verification.
QByteArray dosyaOzeti(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    if (!ozet.addData(&f))
        return {};
    return ozet.result();
}

} // namespace

HttpUpdater::HttpUpdater(const QString& aciklamaAdresi)
    : HttpUpdater(aciklamaAdresi, Secenekler{})
{
}

HttpUpdater::HttpUpdater(const QString& aciklamaAdresi, Secenekler secenekler)
    : m_adres(aciklamaAdresi.trimmed()), m_secenekler(std::move(secenekler))
{
    // An empty restarter is replaced by the default, so sihirbaziCalistir calls it without
    // checking.
    if (!m_secenekler.yenidenBaslat)
        m_secenekler.yenidenBaslat = ProgramiYenidenBaslat;
}

QString HttpUpdater::programYolu() const
{
    // Empty only when no path is configured and no application object exists; gunluk then writes
    // nothing and the wizard reports a missing program file.
    if (!m_secenekler.programYolu.isEmpty())
        return m_secenekler.programYolu;
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

QString HttpUpdater::mevcutVersiyon() const
{
    return m_secenekler.mevcutVersiyon.isEmpty() ? ProgramVersiyonu() : m_secenekler.mevcutVersiyon;
}

void HttpUpdater::gunluk(const QString& metin) const
{
    // Beside the real program file, also when it is started through a link.
    const QString verilen = programYolu();
    const QString gercek = QFileInfo(verilen).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the given path is used then.
    const QString yol = gercek.isEmpty() ? verilen : gercek;
    if (yol.isEmpty())
        return;
    QFile f(QFileInfo(yol).absolutePath() + QStringLiteral("/UPDATE.LOG"));
    // Kept small: a log that grew past its limit starts again.
    const QIODevice::OpenMode kip = f.size() > kGunlukSiniri ? QIODevice::WriteOnly | QIODevice::Truncate
                                                              : QIODevice::WriteOnly | QIODevice::Append;
    // A log that cannot be opened is skipped silently; logging never stops an update.
    if (!f.open(kip | QIODevice::Text))
        return;
    // Each entry is one line: local date and time, a space, then the text.
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ')
             + metin + QLatin1Char('\n')).toUtf8());
}

std::optional<GuncellemeAciklamasi> HttpUpdater::aciklamaOku(QString* hataMetni) const
{
    const QUrl adres(m_adres, QUrl::StrictMode);
    // The same time value bounds both the whole transfer and the time without data, and the body
    // may be at most 64 KiB.
    HttpIndirme indirme(adres, {m_secenekler.aciklamaSuresiMs, m_secenekler.aciklamaSuresiMs, kAciklamaSiniri});
    // User input is held back while waiting, so nothing can be started meanwhile.
    const HttpIndirme::Sonuc sonuc = indirme.calistir(QEventLoop::ExcludeUserInputEvents);
    if (!sonuc.tamam) {
        if (hataMetni)
            *hataMetni = QStringLiteral("güncelleme açıklaması alınamadı (%1): %2")
                             .arg(GuncellemeAdresiMetni(adres), sonuc.hata);
        return std::nullopt;
    }
    // The address reached after redirects is passed to the parser along with the body.
    return GuncellemeAciklamasiCoz(sonuc.govde, sonuc.sonAdres, hataMetni);
}

bool HttpUpdater::yeniVersiyonVar()
{
    QString neden;
    const auto aciklama = aciklamaOku(&neden);
    // Only this failure is written to UPDATE.LOG; an unusable version comparison below goes to the
    // console only.
    if (!aciklama) {
        qWarning().noquote() << "update check:" << neden;
        gunluk(QStringLiteral("Versiyon kontrolü: ") + neden);
        return false;
    }
    const auto fark = VersiyonKarsilastir(aciklama->versiyon, mevcutVersiyon());
    if (!fark) {
        qWarning().noquote() << "update check: the running version is unknown:" << mevcutVersiyon();
        return false;
    }
    // Positive means the served version is newer; equal or older means no update.
    return *fark > 0;
}

bool HttpUpdater::sihirbaziCalistir()
{
    gunluk(QStringLiteral("Güncelleme sihirbazı başladı, kullanılan versiyon ") + mevcutVersiyon());
    QString neden;
    const auto aciklama = aciklamaOku(&neden);
    if (!aciklama) {
        qWarning().noquote() << "update wizard:" << neden;
        gunluk(neden);
        MesajGoster(kBasarisiz + QStringLiteral("\nGüncelleme bilgisi alınamadı."), mtUyari);
        return false;
    }
    // An empty comparison result is handled like an equal or older version.
    const auto fark = VersiyonKarsilastir(aciklama->versiyon, mevcutVersiyon());
    if (!fark || *fark <= 0) {
        // Never back to an older version: a replayed old description must not downgrade.
        gunluk(QStringLiteral("Yeni versiyon yok (sunucudaki versiyon ") + aciklama->versiyon + QLatin1Char(')'));
        MesajGoster(QStringLiteral("Programın daha yeni bir versiyonu bulunamadı."), mtDikkat);
        return false;
    }

    // The real file, so that a link to the program is not what gets replaced.
    const QString program = QFileInfo(programYolu()).canonicalFilePath();
    // An empty canonical path means the file does not exist, and the wizard stops before any
    // download.
    if (program.isEmpty()) {
        gunluk(QStringLiteral("Program dosyası bulunamadı: ") + programYolu());
        MesajGoster(kBasarisiz + QStringLiteral("\nProgram dosyası bulunamadı."), mtUyari);
        return false;
    }

    // The install callback captures locals by reference; they outlive it because the wizard runs
    // modally and is destroyed inside this function.
    GuncellemeSihirbazi sihirbaz(
        mevcutVersiyon(), *aciklama,
        [this, &aciklama, &program](GuncellemeSihirbazi& s) { return paketiKur(*aciklama, program, s); },
        mainWindowForDialogs());
    ModalCalistir(sihirbaz);
    if (!sihirbaz.programDegisti())
        return false;

    // The new program gets this one's arguments without the program name, and the current working
    // folder.
    const QStringList argumanlar = QCoreApplication::instance() ? QCoreApplication::arguments().mid(1) : QStringList();
    if (m_secenekler.yenidenBaslat(program, argumanlar, QDir::currentPath())) {
        gunluk(QStringLiteral("Yeni program başlatıldı."));
    } else {
        gunluk(QStringLiteral("Yeni program başlatılamadı."));
        MesajGoster(QStringLiteral("Program güncellendi ancak yeniden başlatılamadı. Lütfen programı yeniden başlatınız."),
                    mtDikkat);
    }
    // True even when the restart failed: the file was replaced, so the caller must still end this
    // process.
    return true;
}

GuncellemeSihirbazi::Sonuc HttpUpdater::paketiKur(const GuncellemeAciklamasi& aciklama, const QString& program,
                                                  GuncellemeSihirbazi& sihirbaz) const
{
    using Durum = GuncellemeSihirbazi::Durum;
    gunluk(QStringLiteral("Paket indiriliyor: ") + GuncellemeAdresiMetni(aciklama.paket));

    // In the program's folder, so that the final rename stays on one file system.
    const QFileInfo bilgi(program);
    // Hidden name built from the program name, for example ".prog.indirme-XXXXXX", where
    // QTemporaryFile fills in the X's; the file is deleted on destruction unless auto-removal is
    // turned off.
    QTemporaryFile paket(bilgi.absolutePath() + QStringLiteral("/.") + bilgi.fileName()
                         + QStringLiteral(".indirme-XXXXXX"));
    if (!paket.open()) {
        gunluk(QStringLiteral("Geçici dosya açılamadı: ") + paket.errorString());
        return hata(QStringLiteral("Program klasörüne yazılamıyor."));
    }

    sihirbaz.durumGoster(QStringLiteral("Güncelleme dosyası indiriliyor..."));
    // With a size in the description, say 5,000,000, exactly that many bytes are allowed; without
    // one, enBuyukPaket applies (1 GiB by default).
    HttpIndirme::Sinirlar sinir{m_secenekler.paketSuresiMs, m_secenekler.paketBeklemeMs,
                                aciklama.boyut > 0 ? aciklama.boyut : m_secenekler.enBuyukPaket};
    HttpIndirme indirme(aciklama.paket, sinir);
    indirme.hedefAyarla(&paket);
    QObject::connect(&indirme, &HttpIndirme::ilerleme, &sihirbaz, &GuncellemeSihirbazi::ilerlemeGoster);
    QObject::connect(&sihirbaz, &GuncellemeSihirbazi::iptalEdildi, &indirme, &HttpIndirme::iptal);
    // A cancel made before these connections existed would otherwise be lost, so an earlier
    // request is applied here.
    if (sihirbaz.iptalIstendi())
        indirme.iptal();
    // All events are processed so that the wizard's cancel button works during the download.
    const HttpIndirme::Sonuc sonuc = indirme.calistir();
    if (sonuc.iptal) {
        gunluk(QStringLiteral("Güncelleme kullanıcı tarafından iptal edildi."));
        return {Durum::Iptal, {}};
    }
    if (!sonuc.tamam) {
        gunluk(QStringLiteral("Paket indirilemedi: ") + sonuc.hata);
        qWarning().noquote() << "update package:" << sonuc.hata;
        return hata(QStringLiteral("Güncelleme dosyası indirilemedi."));
    }
    // Flushes Qt's buffer and fsyncs the descriptor, so the bytes hashed next and later renamed
    // over the program are really on disk.
    if (!paket.flush() || ::fsync(paket.handle()) != 0) {
        gunluk(QStringLiteral("Paket diske yazılamadı."));
        return hata(QStringLiteral("Güncelleme dosyası kaydedilemedi."));
    }
    paket.close();

    // What is checked is the file as it lies on disk, the one that will be put in place.
    sihirbaz.durumGoster(QStringLiteral("Güncelleme dosyası doğrulanıyor..."));
    const QByteArray ozet = dosyaOzeti(paket.fileName());
    // The size is compared only when the description gives one; an empty digest means the file
    // could not be read.
    if ((aciklama.boyut > 0 && paket.size() != aciklama.boyut) || ozet.isEmpty() || ozet != aciklama.sha256) {
        gunluk(QStringLiteral("SHA-256 uyuşmuyor: beklenen %1, indirilen %2")
                   .arg(QString::fromLatin1(aciklama.sha256.toHex()), QString::fromLatin1(ozet.toHex())));
        return {Durum::Hata, kDogrulanamadi};
    }
    // The version mark read from the package must equal the described version as an exact string;
    // a package without a mark fails.
    const QString paketVersiyonu = DosyaVersiyonu(paket.fileName());
    if (paketVersiyonu != aciklama.versiyon) {
        gunluk(QStringLiteral("Paketin versiyonu (%1) açıklamadakinden (%2) farklı.")
                   .arg(paketVersiyonu.isEmpty() ? QStringLiteral("yok") : paketVersiyonu, aciklama.versiyon));
        return hata(QStringLiteral("Güncelleme dosyasının versiyonu (%1) beklenen versiyon (%2) değil.")
                        .arg(paketVersiyonu.isEmpty() ? QStringLiteral("bilinmiyor") : paketVersiyonu,
                             aciklama.versiyon));
    }

    sihirbaz.durumGoster(QStringLiteral("Program güncelleniyor..."));
    // Empty on success; otherwise the reason, with the program file left as it was.
    const QString degisim = ProgramiDegistir(paket.fileName(), program);
    if (!degisim.isEmpty()) {
        gunluk(QStringLiteral("Program değiştirilemedi: ") + degisim);
        return hata(QStringLiteral("Program dosyası değiştirilemedi."));
    }
    paket.setAutoRemove(false); // renamed away: it is the program now
    gunluk(QStringLiteral("Program %1 versiyonuna güncellendi.").arg(aciklama.versiyon));
    return {Durum::Basarili, {}};
}

void GuncelleyiciKur(const Kurulum& kurulum)
{
    // Without an address the updater already installed stays in place.
    const QString adres = kurulum.GuncellemeAdresi.trimmed();
    if (!adres.isEmpty())
        Updater::set(std::make_unique<HttpUpdater>(adres));
}
