/*
 * Wraps Qt SQL statements so that a failed prepare or exec throws DbError with the driver's text
 * and the statement, and reads result rows into ProcedureResult. hazirla prepares, calistir binds
 * by position and runs, and satirlar copies rows under names the caller gives; each overload that
 * takes a connection name looks it up through Database::connection and passes it on. sonuc reads
 * through the native SQLite handle and a cached prepared statement, converting each column itself.
 * It falls back to the Qt driver (suruculeOku) when there is no native handle or when bagla meets
 * a value kind it does not bind.
 */
#include "Deyim.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/SqliteCompat.h"

#include <QSqlError>
#include <QSqlRecord>

#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace Standin::Deyim {

QSqlQuery hazirla(const QSqlDatabase& db, const QString& sql)
{
    // The query is tied to db and returned prepared, so the caller can bind values and run it any
    // number of times.
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    return q;
}

QSqlQuery hazirla(const QString& baglanti, const QString& sql)
{
    return hazirla(Database::connection(baglanti), sql);
}

void calistir(QSqlQuery& q, const QVariantList& degerler)
{
    // Index i takes the i-th value, so the list order must match the placeholders; an empty list
    // binds nothing and the statement runs as prepared.
    for (int i = 0; i < degerler.size(); ++i)
        q.bindValue(i, degerler.at(i));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), q.lastQuery());
}

QSqlQuery calistir(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler)
{
    QSqlQuery q = hazirla(db, sql);
    calistir(q, degerler);
    return q;
}

QSqlQuery calistir(const QString& baglanti, const QString& sql, const QVariantList& degerler)
{
    return calistir(Database::connection(baglanti), sql, degerler);
}

ProcedureResult satirlar(QSqlQuery& q, const QStringList& adlar)
{
    ProcedureResult r;
    r.columns = adlar;
    // Only the first adlar.size() columns are read, one per name, and later columns are dropped:
    // names {A, B} over a three-column select give rows of two values.
    while (q.next()) {
        QVariantList satir;
        for (int i = 0; i < adlar.size(); ++i)
            satir << q.value(i);
        r.addRow(satir);
    }
    return r;
}

ProcedureResult satirlar(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler, const QStringList& adlar)
{
    QSqlQuery q = calistir(db, sql, degerler);
    return satirlar(q, adlar);
}

namespace {

// Binds the values as the driver does; false for a kind of value it would convert some other way.
bool bagla(sqlite3_stmt* st, const QVariantList& degerler)
{
    for (int i = 0; i < degerler.size(); ++i) {
        const QVariant& d = degerler.at(i);
        int sonuc = SQLITE_OK;
        if (d.isNull()) {
            // SQLite parameters count from 1 while the list counts from 0, hence i + 1.
            sonuc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (d.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
                // All four kinds go as 64-bit integers; a true Bool binds as 1.
                sonuc = sqlite3_bind_int64(st, i + 1, d.toLongLong());
                break;
            case QMetaType::Double:
                sonuc = sqlite3_bind_double(st, i + 1, d.toDouble());
                break;
            case QMetaType::QString: {
                // A null text goes as NULL, as the driver sends it.
                const QString t = d.toString();
                sonuc = t.isNull() ? sqlite3_bind_null(st, i + 1)
                                   : sqlite3_bind_text16(st, i + 1, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            default:
                // A date, byte array or any other unlisted type ends binding here, and the caller
                // reruns the whole statement through the Qt driver.
                return false;
            }
        }
        if (sonuc != SQLITE_OK)
            return false;
    }
    return true;
}

ProcedureResult suruculeOku(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler)
{
    QSqlQuery q(db);
    // Forward-only: the loop below reads each row once and never moves back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), sql);
    calistir(q, degerler);
    ProcedureResult r;
    // The record is taken after exec, when the column names are known; every column is kept,
    // unlike satirlar.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList satir;
        satir.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            satir.append(q.value(i));
        r.rows.append(std::move(satir));
    }
    return r;
}

} // namespace

ProcedureResult sonuc(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler)
{
    // nativeHandle takes a non-const connection; a copy of a QSqlDatabase refers to the same open
    // connection.
    QSqlDatabase baglanti = db;
    sqlite3* h = SqliteCompat::nativeHandle(baglanti);
    if (!h)
        return suruculeOku(db, sql, degerler);
    // A procedure's statements have a few shapes each and are run again and again: kept prepared
    // (a search's statement takes about 80 kB prepared, so the bound keeps it to a few MB; every
    // shape of a long session of searches fits). Reset after use, so that no result stays open
    // on the connection.
    const auto bitir = [](sqlite3_stmt* s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    };
    // The deleter does not free the cached statement; it only resets it and clears its bindings.
    // That runs on every exit: the throws below, the driver fallback after a failed bind, and the
    // normal return.
    const std::unique_ptr<sqlite3_stmt, decltype(bitir)> st(SqliteCompat::cachedStatement(h, sql.toUtf8(), 64), bitir);
    if (!st)
        throw DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(h)), sql);
    if (!bagla(st.get(), degerler))
        return suruculeOku(db, sql, degerler);

    ProcedureResult r;
    const int kolon = sqlite3_column_count(st.get());
    for (int i = 0; i < kolon; ++i)
        r.columns << QString::fromUtf8(sqlite3_column_name(st.get(), i));
    // Short texts repeat down a column (units, states, brands, empty texts): the last one of each
    // column is shared instead of converted again.
    struct SonMetin {
        std::string bayt;
        QString metin;
    };
    // One slot per column, empty at first: the null metin forces the first short text of each
    // column to be converted.
    std::vector<SonMetin> son(static_cast<size_t>(kolon));
    int adim;
    while ((adim = sqlite3_step(st.get())) == SQLITE_ROW) {
        QVariantList satir;
        satir.reserve(kolon);
        for (int i = 0; i < kolon; ++i) {
            // The type is checked for each value, because one SQLite column can hold different
            // kinds from row to row.
            switch (sqlite3_column_type(st.get(), i)) {
            case SQLITE_INTEGER:
                satir.append(QVariant(qlonglong(sqlite3_column_int64(st.get(), i))));
                break;
            case SQLITE_FLOAT:
                satir.append(QVariant(sqlite3_column_double(st.get(), i)));
                break;
            case SQLITE_NULL:
                // NULL becomes a null QString variant, the form the driver gives it in.
                satir.append(QVariant(QMetaType::fromType<QString>()));
                break;
            case SQLITE_BLOB:
                satir.append(QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st.get(), i)),
                                                 sqlite3_column_bytes(st.get(), i))));
                break;
            // Text of more than 15 bytes is converted every time; shorter text is compared byte by
            // byte with the column's last one. Example: "ADET", "ADET", "KG" down a column
            // converts twice, and the second row shares the first QString.
            default: {
                // sqlite3_column_text comes before sqlite3_column_bytes, so the byte count is that
                // of the UTF-8 text just produced.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), i));
                const int n = sqlite3_column_bytes(st.get(), i);
                SonMetin& o = son[size_t(i)];
                if (n > 15) {
                    satir.append(QVariant(QString::fromUtf8(t, n)));
                } else {
                    if (o.metin.isNull() || std::string_view(t, size_t(n)) != o.bayt) {
                        o.bayt.assign(t, size_t(n));
                        o.metin = QString::fromUtf8(t, n);
                    }
                    satir.append(QVariant(o.metin));
                }
            }
            }
        }
        r.rows.append(std::move(satir));
    }
    // Any step result other than SQLITE_DONE is an error and throws, and the rows read so far are
    // discarded.
    if (adim != SQLITE_DONE)
        throw DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(h)), sql);
    return r;
}

} // namespace Standin::Deyim
