#pragma once
#include <QByteArray>
#include <QString>

// Text helpers shared by every screen: the single-byte (Windows-1254) form that digests and
// ciphers work on, Turkish case rules, the program's own 6-bit text encoding, the ERP's
// single-byte spelling of Turkish letters and amounts written in Turkish words.

// The single-byte form of a text: Windows-1254 bytes. A character without a Windows-1254 byte
// becomes '?'.
QByteArray TekBaytaCevir(const QString& text);

// The text of Windows-1254 bytes. The bytes that code page leaves unassigned come back as the
// control characters of the same number, so that every byte string survives a round trip.
QString TekBayttan(const QByteArray& bytes);

// MD5 of the single-byte form, 32 upper-case hexadecimal digits (the stored password form).
QString Md5Hex1254(const QString& text);

// Upper and lower case by Turkish rules (i ↔ İ, ı ↔ I) whatever the locale of the machine.
QString TurkceBuyukHarf(const QString& text);
QString TurkceKucukHarf(const QString& text);

// The program's own 6-bit text encoding of the single-byte form, and its inverse. The decoder
// stops at the first character outside the alphabet.
QString MetinKodla(const QString& text);
QString MetinCoz(const QString& text);

// The alphabet of MetinKodla / MetinCoz; installation data written by the provisioning tool
// depends on it, so it must never change.
extern const char* const MetinKodlaAlfabesi;

// The ERP keeps Turkish text as Latin-1 characters; this turns the six letters that Latin-1
// lacks into the characters the ERP stored in their place. Everything else stays as it is.
QString NetsisMetni(const QString& text);

// An amount in Turkish words, rounded to kuruş. Mode 0: lira and kuruş, 1: lira only,
// 2: kuruş only; any other mode gives an empty text. The sign is ignored.
// Throws std::out_of_range for amounts of 10^18 or more and for NaN / infinity.
QString TutarYaziyla(double amount, int mode);
