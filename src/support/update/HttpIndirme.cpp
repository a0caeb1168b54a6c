/*
 * Performs one blocking HTTP GET for the updater inside a local event loop. The first address and
 * every redirect must pass `GuncellemeAdresiIzinli`, and the transfer stays within the byte cap,
 * inactivity timeout and overall time limit from `Sinirlar`. The body is written to `m_hedef` when
 * one is set and otherwise collected in the result. `iptal` can be called by code that runs while
 * the loop processes events; it aborts the current reply through `m_yanit`. Success is reported
 * only for an HTTP 200 answer with no network error, no stop reason and no cancellation.
 */
#include "support/update/HttpIndirme.h"

#include "base/Platform.h"
#include "support/update/GuncellemeAciklamasi.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

HttpIndirme::HttpIndirme(const QUrl& adres, Sinirlar sinirlar, QObject* parent)
    : QObject(parent), m_adres(adres), m_sinirlar(sinirlar)
{
}

HttpIndirme::~HttpIndirme() = default;

void HttpIndirme::iptal()
{
    // Called before `calistir`, the flag makes it return as cancelled without sending any request.
    m_iptal = true;
    if (m_yanit)
        m_yanit->abort();
}

HttpIndirme::Sonuc HttpIndirme::calistir(QEventLoop::ProcessEventsFlags bayraklar)
{
    Sonuc sonuc;
    sonuc.sonAdres = m_adres;
    // Without an application object there is no event loop to drive the request.
    if (!QCoreApplication::instance()) {
        sonuc.hata = QStringLiteral("uygulama nesnesi yok");
        return sonuc;
    }
    if (!GuncellemeAdresiIzinli(m_adres)) {
        sonuc.hata = QStringLiteral("adrese izin verilmiyor: ") + GuncellemeAdresiMetni(m_adres);
        return sonuc;
    }
    if (m_iptal) {
        sonuc.iptal = true;
        sonuc.hata = QStringLiteral("iptal edildi");
        return sonuc;
    }

    // The manager is local, and the reply is its child and is destroyed with it when the call
    // returns.
    QNetworkAccessManager nam;
    QNetworkRequest istek(m_adres);
    // Every redirect target is checked like the first address, so that an allowed address
    // cannot lead to plain HTTP elsewhere.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
    istek.setMaximumRedirectsAllowed(5);
    // This limit applies to a stall with no data moving; `toplamMs` below limits the whole
    // transfer.
    istek.setTransferTimeout(m_sinirlar.beklemeMs);
    // Always fetched from the network, never answered from a cache.
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    istek.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("VeltraSiparis-Guncelleme/%1").arg(ProgramVersiyonu()));

    QNetworkReply* yanit = nam.get(istek);
    m_yanit = yanit;
    QString durdurmaNedeni;
    qint64 alinan = 0;
    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);

    // Only the first reason is kept, so a timeout that fires after a size stop still reports the
    // size.
    const auto durdur = [&](const QString& neden) {
        if (durdurmaNedeni.isEmpty())
            durdurmaNedeni = neden;
        yanit->abort();
    };

    connect(yanit, &QNetworkReply::redirected, &dongu, [&](const QUrl& hedef) {
        const QUrl tam = yanit->url().resolved(hedef);
        if (GuncellemeAdresiIzinli(tam)) {
            sonuc.sonAdres = tam;
            emit yanit->redirectAllowed();
        } else {
            durdur(QStringLiteral("yönlendirilen adrese izin verilmiyor: ") + GuncellemeAdresiMetni(tam));
        }
    });
    const auto oku = [&] {
        const QByteArray parca = yanit->readAll();
        // Only the final answer's body counts; a redirect's or an error page's is dropped.
        if (yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return;
        // Only bytes of a 200 answer are counted. With a cap of 1000, a chunk that brings the
        // total to 1001 stops the download and is not stored.
        alinan += parca.size();
        if (alinan > m_sinirlar.enFazlaBayt) {
            durdur(QStringLiteral("yanıt izin verilen boyutu aşıyor"));
            return;
        }
        if (m_hedef) {
            // A short write stops the download instead of leaving a truncated file that looks
            // complete.
            if (m_hedef->write(parca) != parca.size())
                durdur(QStringLiteral("indirilen veri yazılamadı"));
        } else {
            sonuc.govde += parca;
        }
    };
    connect(yanit, &QNetworkReply::readyRead, &dongu, oku);
    connect(yanit, &QNetworkReply::downloadProgress, this, &HttpIndirme::ilerleme);
    // An abort also ends in `finished`, so every stop path leaves the loop.
    connect(yanit, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    connect(&sure, &QTimer::timeout, &dongu, [&] { durdur(QStringLiteral("zaman aşımı")); });

    sure.start(m_sinirlar.toplamMs);
    // A reply that has already finished will send no further `finished`, and the loop would then
    // wait for the timer.
    if (!yanit->isFinished())
        dongu.exec(bayraklar);
    sure.stop();
    // Picks up data that arrived after the last `readyRead`, unless the download was stopped or
    // cancelled.
    if (durdurmaNedeni.isEmpty() && !m_iptal && yanit->bytesAvailable() > 0)
        oku();

    const QNetworkReply::NetworkError ag = yanit->error();
    const int durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Cancellation wins over a stop reason, which wins over a network error; an abort after a
    // timeout therefore reports "zaman aşımı", not the cancellation error the abort causes.
    if (m_iptal) {
        sonuc.iptal = true;
        sonuc.hata = QStringLiteral("iptal edildi");
    } else if (!durdurmaNedeni.isEmpty()) {
        sonuc.hata = durdurmaNedeni;
    } else if (ag != QNetworkReply::NoError) {
        // The error's name, not errorString(): that one repeats the address with its user info.
        const char* ad = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(ag);
        sonuc.hata = QStringLiteral("ağ hatası %1").arg(QString::fromLatin1(ad ? ad : "?"));
        // The status is 0 when no HTTP answer arrived, so the suffix appears only when the server
        // answered, as in "(HTTP 404)".
        if (durum)
            sonuc.hata += QStringLiteral(" (HTTP %1)").arg(durum);
    } else if (durum != 200) {
        // No network error but another status, e.g. 204, gives "HTTP 204".
        sonuc.hata = QStringLiteral("HTTP %1").arg(durum);
    } else {
        sonuc.tamam = true;
        sonuc.boyut = alinan;
    }
    // A failed download returns no partial body.
    if (!sonuc.tamam)
        sonuc.govde.clear();
    // Cleared before the reply is destroyed, so an `iptal` after this call does not touch it.
    m_yanit = nullptr;
    return sonuc;
}
