#include "SifreKasasi.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

const SifreKasasi::Depo* g_test = nullptr;
// Whether a keyring answers: -1 not asked yet, 0 no, 1 yes.
int g_durum = -1;
constexpr int ZamanAsimiMs = 3000;

bool durumCevabi(const QKeychain::Job& job)
{
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

// Runs a keyring job to its end, bounded: a desktop without a keyring service may never answer.
bool bekle(QKeychain::Job& job, int zamanAsimiMs = ZamanAsimiMs)
{
    QEventLoop loop;
    bool bitti = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] { bitti = true; loop.quit(); });
    QTimer::singleShot(zamanAsimiMs, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    if (!bitti)
        loop.exec();
    return bitti && job.error() == QKeychain::NoError;
}

} // namespace

void SifreKasasi::testDeposuAyarla(const Depo* depo)
{
    g_test = depo;
}

bool SifreKasasi::kullanilabilir()
{
    if (g_test)
        return g_test->kullanilabilir && g_test->kullanilabilir();
    int& durum = g_durum;
    if (durum < 0) {
        // Reading an entry that may not exist tells whether a keyring answers at all.
        QKeychain::ReadPasswordJob job(Servis);
        job.setKey(QStringLiteral("__deneme__"));
        QEventLoop loop;
        bool bitti = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] { bitti = true; loop.quit(); });
        QTimer::singleShot(ZamanAsimiMs, &loop, &QEventLoop::quit);
        job.setAutoDelete(false);
        job.start();
        if (!bitti)
            loop.exec();
        durum = bitti && durumCevabi(job) ? 1 : 0;
    }
    return durum == 1;
}

void SifreKasasi::kullanilabilirSor(QObject* baglam, std::function<void(bool)> sonuc)
{
    if (g_test || g_durum >= 0) {
        QTimer::singleShot(0, baglam, [sonuc = std::move(sonuc)] { sonuc(kullanilabilir()); });
        return;
    }
    // One answer: the job's or the time-out's, whichever comes first.
    auto bekleyen = std::make_shared<std::function<void(bool)>>(std::move(sonuc));
    auto cevapla = [bekleyen](bool var) {
        if (!*bekleyen)
            return;
        const auto f = std::move(*bekleyen);
        *bekleyen = nullptr;
        f(var);
    };
    auto* job = new QKeychain::ReadPasswordJob(Servis);   // frees itself when finished
    job->setKey(QStringLiteral("__deneme__"));
    QObject::connect(job, &QKeychain::Job::finished, baglam, [job, cevapla] {
        g_durum = durumCevabi(*job) ? 1 : 0;
        cevapla(g_durum == 1);
    });
    QTimer::singleShot(ZamanAsimiMs, baglam, [cevapla] {
        if (g_durum < 0)
            g_durum = 0;
        cevapla(g_durum == 1);
    });
    job->start();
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
    if (g_durum == 0) {
        QTimer::singleShot(0, baglam, [sonuc = std::move(sonuc)] { sonuc(QString()); });
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(Servis);
    job->setKey(hesap);
    QObject::connect(job, &QKeychain::Job::finished, baglam, [job, sonuc = std::move(sonuc)] {
        sonuc(job->error() == QKeychain::NoError ? job->textData() : QString());
    });
    job->start();
}

QString SifreKasasi::oku(const QString& hesap)
{
    if (g_test)
        return g_test->oku ? g_test->oku(hesap) : QString();
    if (!kullanilabilir())
        return {};
    QKeychain::ReadPasswordJob job(Servis);
    job.setKey(hesap);
    return bekle(job) ? job.textData() : QString();
}

bool SifreKasasi::yaz(const QString& hesap, const QString& sifre)
{
    if (g_test)
        return g_test->yaz && g_test->yaz(hesap, sifre);
    if (!kullanilabilir())
        return false;
    QKeychain::WritePasswordJob job(Servis);
    job.setKey(hesap);
    job.setTextData(sifre);
    return bekle(job);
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
    QKeychain::DeletePasswordJob job(Servis);
    job.setKey(hesap);
    bekle(job);
}
