#pragma once
#include <QByteArray>
#include <QString>

#include <stdexcept>

// The installation's enciphered values (database credentials, host and port) are Base64 texts
// of block-cipher output. The cipher key is the MD5 of the key text's single-byte form.
// Layout of the plain bytes: the text's bytes in whole blocks, then one final block whose last
// byte holds the number of valid bytes in it.

// "Invalid file format" or "Invalid Base64 Character".
class SifreHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Two-key Triple DES (EDE), ECB, 8-byte blocks. An empty text gives an empty text.
QString SifreCozDes(const QString& text, const QString& keyText);
// AES-128, ECB, 16-byte blocks. An empty text gives an empty text.
QString SifreCozAes(const QString& text, const QString& keyText);

// The inverses, used by the provisioning tool to write an installation.
QString SifreKodlaDes(const QString& plain, const QString& keyText);
QString SifreKodlaAes(const QString& plain, const QString& keyText);

// The key text of both ciphers, built anew for each use and never stored: the decoded program
// key is hashed (32-bit FNV-1a), the hash is signed with the installation's 16-byte fixed key
// (HMAC-SHA256 over the hash, big-endian, and a fixed date) and the first 8 bytes of the code
// are written as 16 upper-case hexadecimal digits.
// Throws std::invalid_argument when the fixed key is not 16 bytes long.
QString AnahtarMetni(const QString& programKeyEncoded, const QByteArray& sabitAnahtar16);
