#include "DbError.h"

namespace {

// Driver texts (SQLite and SQL Server through ODBC) that say what happened, most telling first.
struct Belirti {
    DbError::Cause cause;
    const char* text;   // lower case; found anywhere in the driver's message
};

const Belirti kBelirtiler[] = {
    {DbError::Cause::Locked, "database is locked"},
    {DbError::Cause::Locked, "database table is locked"},
    {DbError::Cause::Locked, "lock request time out"},
    {DbError::Cause::Locked, "deadlock"},
    {DbError::Cause::ReadOnly, "readonly database"},
    {DbError::Cause::ReadOnly, "read-only"},
    {DbError::Cause::ReadOnly, "read only"},
    {DbError::Cause::NotDatabase, "file is not a database"},
    {DbError::Cause::NotDatabase, "disk image is malformed"},
    {DbError::Cause::NotDatabase, "file is encrypted"},
    {DbError::Cause::DiskFull, "database or disk is full"},
    {DbError::Cause::DiskFull, "could not allocate space"},
    {DbError::Cause::Denied, "permission was denied"},
    {DbError::Cause::Denied, "permission denied"},
    // Qt's SQLite driver says "parameter count mismatch" when the text could not even be
    // prepared because a table is missing: an empty or half-made database file.
    {DbError::Cause::NoSchema, "no such table"},
    {DbError::Cause::NoSchema, "invalid object name"},
    {DbError::Cause::NoSchema, "parameter count mismatch"},
    {DbError::Cause::NoSchema, "could not find stored procedure"},
    {DbError::Cause::Lost, "unable to open database file"},
    {DbError::Cause::Lost, "disk i/o error"},
    {DbError::Cause::Lost, "communication link failure"},
    {DbError::Cause::Lost, "tcp provider"},
};

// Texts of the database client and the network layer that always mean the server is gone.
const char* const kBaglantiMetinleri[] = {
    "Parametre nesnesi hatalı tanımlanmış.",
    "cannot perform this operation on a closed dataset",
    "[DBNETLIB][Connection",
    "Bağlantı başarısız oldu",
    "Socket Error # 10053",
    "Socket Error # 10054",
};

} // namespace

bool DbError::saysConnectionLost(const QString& message)
{
    for (const char* metin : kBaglantiMetinleri) {
        if (message.contains(QString::fromUtf8(metin)))
            return true;
    }
    return false;
}

DbError::Cause DbError::causeOf(Kind kind, const QString& message)
{
    const QString m = message.toLower();
    for (const Belirti& b : kBelirtiler) {
        if (m.contains(QLatin1String(b.text)))
            return b.cause;
    }
    return kind == Kind::Connection ? Cause::Lost : Cause::Unknown;
}

QString DbError::userText(Kind kind, const QString& message)
{
    switch (causeOf(kind, message)) {
    case Cause::Lost:
        return QStringLiteral("Veritabanına ulaşılamıyor. Bağlantınızı kontrol edip daha sonra tekrar deneyiniz.");
    case Cause::Locked:
        return QStringLiteral("Veritabanı kilitli: kayıtlar şu anda başka bir işlem tarafından kullanılıyor. "
                              "Biraz sonra tekrar deneyiniz.");
    case Cause::ReadOnly:
        return QStringLiteral("Veritabanı salt okunur: değişiklik kaydedilemedi. Sistem yöneticinize başvurunuz.");
    case Cause::NoSchema:
        return QStringLiteral("Veritabanı beklenen tabloları içermiyor (boş ya da eksik kurulmuş bir veritabanı). "
                              "Sistem yöneticinize başvurunuz.");
    case Cause::NotDatabase:
        return QStringLiteral("Veritabanı dosyası okunamıyor: dosya bozuk ya da bir veritabanı değil. "
                              "Sistem yöneticinize başvurunuz.");
    case Cause::DiskFull:
        return QStringLiteral("Veritabanı diski dolu: kayıt yazılamadı. Sistem yöneticinize başvurunuz.");
    case Cause::Denied:
        return QStringLiteral("Bu işlem için veritabanı yetkiniz yok. Sistem yöneticinize başvurunuz.");
    case Cause::Unknown:
        break;
    }
    // Anything else is the server's own word (a procedure's refusal, for one): passed on as is.
    return message;
}
