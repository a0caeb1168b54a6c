/*
 * Sends one ready-made message over SMTP with libcurl's easy interface. The library is initialised
 * once per process, and the handle and recipient list are built and then released by unique_ptr.
 * The message bytes are fed in through a read callback, and the result comes back as true, or
 * false with a readable reason.
 */
#include "support/posta/PostaGonderimi.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

struct Okuyucu {
    const QByteArray* veri;
    qsizetype konum = 0;
};

// Upload read callback: it copies at most size times count bytes, starting where the last call
// stopped, and returns 0 once the message is used up, which ends the upload; a 10-byte message
// with a 4-byte buffer goes out as 4, 4, 2, then 0.
size_t oku(char* hedef, size_t boyut, size_t adet, void* kullanici)
{
    auto* o = static_cast<Okuyucu*>(kullanici);
    const size_t kalan = static_cast<size_t>(o->veri->size() - o->konum);
    const size_t n = std::min(kalan, boyut * adet);
    if (n) {
        std::memcpy(hedef, o->veri->constData() + o->konum, n);
        o->konum += static_cast<qsizetype>(n);
    }
    return n;
}

struct CurlTemizle {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListeTemizle {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

extern "C" Q_DECL_EXPORT bool veltraPostaGonder(const PostaIstegi* istek, QString* hata)
{
    static std::once_flag once;
    // call_once runs the global initialisation only once, even when several threads send at the
    // same time.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, CurlTemizle> curl(curl_easy_init());
    if (!curl) {
        *hata = QStringLiteral("SMTP istemcisi oluşturulamadı");
        return false;
    }
    std::unique_ptr<curl_slist, ListeTemizle> alicilar;
    for (const QByteArray& a : istek->alicilar) {
        curl_slist* yeni = curl_slist_append(alicilar.get(), a.constData());
        if (!yeni) {
            *hata = QStringLiteral("bellek yetersiz");
            return false;
        }
        // curl_slist_append returns the list head, which after the first item is the pointer
        // already owned; releasing first keeps reset from freeing the list it is about to hold. If
        // an append fails, the old list is still owned and is freed on return.
        alicilar.release();
        alicilar.reset(yeni);
    }

    char hataMetni[CURL_ERROR_SIZE] = {0};
    Okuyucu okuyucu{&istek->ileti, 0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, istek->adres.constData());
    // Only smtp and smtps are allowed, so the address cannot make the handle use any other
    // protocol.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the send fail when TLS cannot be set up; CURLUSESSL_NONE uses no TLS.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(istek->tlsZorunlu ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    if (!istek->kullanici.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, istek->kullanici.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, istek->sifre.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, istek->zarfGonderen.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, alicilar.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &oku);
    curl_easy_setopt(c, CURLOPT_READDATA, &okuyucu);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(istek->ileti.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, istek->baglantiSuresi);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, istek->toplamSure);
    // NOSIGNAL keeps timeouts from relying on signals, which matters when sending outside the main
    // thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataMetni);

    const CURLcode sonuc = curl_easy_perform(c);
    if (sonuc != CURLE_OK) {
        *hata = QString::fromUtf8(hataMetni[0] ? hataMetni : curl_easy_strerror(sonuc));
        return false;
    }
    return true;
}
