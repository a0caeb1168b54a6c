// The keyring module: the only place that links the keyring library.
#include "KasaIstegi.h"

#include <QObject>
#include <qt6keychain/keychain.h>

namespace {

QKeychain::Job* isOlustur(const KasaIstegi& istek)
{
    switch (istek.tur) {
    case KasaIstegi::Oku:
        return new QKeychain::ReadPasswordJob(istek.servis);
    case KasaIstegi::Yaz: {
        auto* job = new QKeychain::WritePasswordJob(istek.servis);
        job->setTextData(istek.veri);
        return job;
    }
    case KasaIstegi::Sil:
        return new QKeychain::DeletePasswordJob(istek.servis);
    }
    return nullptr;
}

} // namespace

extern "C" Q_DECL_EXPORT void veltraKasaIsi(const KasaIstegi* istek)
{
    QKeychain::Job* job = isOlustur(*istek);
    job->setKey(istek->hesap);
    // The job frees itself once finished, whether or not anyone still waits for it.
    QObject::connect(job, &QKeychain::Job::finished, istek->baglam, [job, bitti = istek->bitti, tur = istek->tur] {
        KasaIstegi::Sonuc sonuc = KasaIstegi::Hata;
        if (job->error() == QKeychain::NoError)
            sonuc = KasaIstegi::Tamam;
        else if (job->error() == QKeychain::EntryNotFound)
            sonuc = KasaIstegi::Yok;
        const QString metin = tur == KasaIstegi::Oku && sonuc == KasaIstegi::Tamam
            ? static_cast<QKeychain::ReadPasswordJob*>(job)->textData()
            : QString();
        bitti(sonuc, metin);
    });
    job->start();
}
