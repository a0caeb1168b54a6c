#include "base/Sifre.h"

#include "base/Metin.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace {

const char* const kBicimHatasi = "Invalid file format";
const char* const kBase64Hatasi = "Invalid Base64 Character";

constexpr char kBase64Alfabe[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

QByteArray sifreAnahtari(const QString& keyText)
{
    return QCryptographicHash::hash(TekBaytaCevir(keyText), QCryptographicHash::Md5);
}

// Standard Base64 with optional "=" padding at the end. Every character must lie in "+".."z"
// and belong to the alphabet; anything else (line breaks and spaces included) is refused.
QByteArray base64Coz(const QString& text)
{
    qsizetype son = text.size();
    while (son > 0 && text.at(son - 1) == u'=')
        --son;

    QByteArray out;
    out.reserve(son * 3 / 4);
    quint32 biriken = 0;
    int bit = 0;
    for (qsizetype i = 0; i < son; ++i) {
        const char16_t u = text.at(i).unicode();
        const char* yer = (u >= u'+' && u <= u'z' && u != u'=')
                              ? static_cast<const char*>(std::memchr(kBase64Alfabe, int(u), 64))
                              : nullptr;
        if (!yer)
            throw SifreHatasi(kBase64Hatasi);
        biriken = (biriken << 6) | quint32(yer - kBase64Alfabe);
        bit += 6;
        if (bit >= 8) {
            bit -= 8;
            out.append(char((biriken >> bit) & 0xFF));
            biriken &= (1u << bit) - 1;
        }
    }
    return out;
}

struct CtxSil {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// One pass of the block cipher over whole blocks, no padding of the library's own.
QByteArray blokIsle(const EVP_CIPHER* cipher, const QByteArray& anahtar, const QByteArray& veri,
                    bool sifrele)
{
    std::unique_ptr<EVP_CIPHER_CTX, CtxSil> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw std::runtime_error("cipher context could not be created");
    const auto* key = reinterpret_cast<const unsigned char*>(anahtar.constData());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, nullptr, sifrele ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw std::runtime_error("cipher could not be initialised");

    QByteArray out(veri.size() + EVP_CIPHER_block_size(cipher), Qt::Uninitialized);
    int yazilan = 0;
    int son = 0;
    auto* hedef = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), hedef, &yazilan,
                         reinterpret_cast<const unsigned char*>(veri.constData()),
                         int(veri.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), hedef + yazilan, &son) != 1)
        throw std::runtime_error("cipher operation failed");
    out.resize(yazilan + son);
    return out;
}

QString coz(const EVP_CIPHER* cipher, int blok, const QString& text, const QString& keyText)
{
    if (text.isEmpty())
        return QString();
    const QByteArray veri = base64Coz(text);
    const qsizetype blokSayisi = veri.size() / blok;
    if (blokSayisi == 0)
        throw SifreHatasi(kBicimHatasi);

    // Bytes after the last whole block are not part of the value.
    const QByteArray acik = blokIsle(cipher, sifreAnahtari(keyText), veri.left(blokSayisi * blok), false);
    const int gecerli = static_cast<unsigned char>(acik.at(acik.size() - 1));
    // The count must leave room for itself inside the final block; a larger one means a wrong
    // key or a damaged value, never a read past the block.
    if (gecerli > blok - 1)
        throw SifreHatasi(kBicimHatasi);
    return TekBayttan(acik.left((blokSayisi - 1) * blok + gecerli));
}

QString kodla(const EVP_CIPHER* cipher, int blok, const QString& plain, const QString& keyText)
{
    QByteArray veri = TekBaytaCevir(plain);
    const int artan = int(veri.size() % blok);
    // The remainder goes into the final block, zero-filled, its count in the last byte.
    veri.append(QByteArray(blok - artan, '\0'));
    veri[veri.size() - 1] = char(artan);
    const QByteArray kapali = blokIsle(cipher, sifreAnahtari(keyText), veri, true);
    return QString::fromLatin1(kapali.toBase64());
}

} // namespace

QString SifreCozDes(const QString& text, const QString& keyText)
{
    return coz(EVP_des_ede_ecb(), 8, text, keyText);
}

QString SifreCozAes(const QString& text, const QString& keyText)
{
    return coz(EVP_aes_128_ecb(), 16, text, keyText);
}

QString SifreKodlaDes(const QString& plain, const QString& keyText)
{
    return kodla(EVP_des_ede_ecb(), 8, plain, keyText);
}

QString SifreKodlaAes(const QString& plain, const QString& keyText)
{
    return kodla(EVP_aes_128_ecb(), 16, plain, keyText);
}

QString AnahtarMetni(const QString& programKeyEncoded, const QByteArray& sabitAnahtar16)
{
    if (sabitAnahtar16.size() != 16)
        throw std::invalid_argument("AnahtarMetni: the fixed key must be 16 bytes");

    // 32-bit FNV-1a of the decoded program key.
    quint32 ozet = 2166136261u;
    for (const char c : TekBaytaCevir(MetinCoz(programKeyEncoded))) {
        ozet ^= static_cast<unsigned char>(c);
        ozet *= 16777619u;
    }

    QByteArray mesaj;
    mesaj.append(char(ozet >> 24)).append(char(ozet >> 16)).append(char(ozet >> 8)).append(char(ozet));
    mesaj.append("20110517");
    const QByteArray kod =
        QMessageAuthenticationCode::hash(mesaj, sabitAnahtar16, QCryptographicHash::Sha256);
    return QString::fromLatin1(kod.left(8).toHex().toUpper());
}
