#include "SifreKasasi.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

const SifreKasasi::Depo* g_test = nullptr;

// Runs a keyring job to its end, bounded: a desktop without a keyring service may never answer.
bool bekle(QKeychain::Job& job, int zamanAsimiMs = 3000)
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
    static int durum = -1;
    if (durum < 0) {
        // Reading an entry that may not exist tells whether a keyring answers at all.
        QKeychain::ReadPasswordJob job(Servis);
        job.setKey(QStringLiteral("__deneme__"));
        QEventLoop loop;
        bool bitti = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] { bitti = true; loop.quit(); });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        job.setAutoDelete(false);
        job.start();
        if (!bitti)
            loop.exec();
        durum = bitti && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound) ? 1 : 0;
    }
    return durum == 1;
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
