#include "SqliteCompat.h"
#include "Clock.h"
#include "DbError.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sqlite3.h>

namespace SqliteCompat {

namespace {

// Pieces of a statement: code to rewrite, or quoted text to keep as it is.
struct Piece { QString text; bool code; };

QList<Piece> split(const QString& s)
{
    QList<Piece> out;
    QString cur;
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        const bool nPrefix = (c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n
            && s.at(i + 1) == QLatin1Char('\'') && (i == 0 || !(s.at(i - 1).isLetterOrNumber() || s.at(i - 1) == QLatin1Char('_')));
        if (c == QLatin1Char('\'') || nPrefix) {
            if (!cur.isEmpty()) { out << Piece{cur, true}; cur.clear(); }
            if (nPrefix) ++i;   // N'…' is plain text for SQLite
            QString lit = QStringLiteral("'");
            for (++i; i < n; ++i) {
                lit += s.at(i);
                if (s.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && s.at(i + 1) == QLatin1Char('\'')) { lit += s.at(++i); continue; }
                    break;
                }
            }
            out << Piece{lit, false};
            continue;
        }
        cur += c;
    }
    if (!cur.isEmpty())
        out << Piece{cur, true};
    return out;
}

struct Refusal { QRegularExpression re; const char* what; };

const QList<Refusal>& refusals()
{
    static const QList<Refusal> list = {
        {QRegularExpression(QStringLiteral("\\bmaster\\s*\\.\\s*(dbo|sys)\\b"), QRegularExpression::CaseInsensitiveOption), "master veritabanı görünümleri"},
        {QRegularExpression(QStringLiteral("\\bsys\\s*\\.\\s*\\w+"), QRegularExpression::CaseInsensitiveOption), "sistem görünümleri"},
        {QRegularExpression(QStringLiteral("\\bsysprocesses\\b"), QRegularExpression::CaseInsensitiveOption), "sysprocesses"},
        {QRegularExpression(QStringLiteral("\\bdeclare\\s+@"), QRegularExpression::CaseInsensitiveOption), "DECLARE"},
        {QRegularExpression(QStringLiteral("\\bset\\s+nocount\\b"), QRegularExpression::CaseInsensitiveOption), "SET NOCOUNT"},
        {QRegularExpression(QStringLiteral("\\bbegin\\s+tran"), QRegularExpression::CaseInsensitiveOption), "BEGIN TRAN"},
        {QRegularExpression(QStringLiteral("\\boutput\\s+inserted\\b"), QRegularExpression::CaseInsensitiveOption), "OUTPUT INSERTED"},
        {QRegularExpression(QStringLiteral("\\b(cross|outer)\\s+apply\\b"), QRegularExpression::CaseInsensitiveOption), "APPLY"},
        {QRegularExpression(QStringLiteral("\\bconvert\\s*\\("), QRegularExpression::CaseInsensitiveOption), "CONVERT"},
        {QRegularExpression(QStringLiteral("\\bexec(ute)?\\b"), QRegularExpression::CaseInsensitiveOption), "EXEC (ifadenin içinde)"},
        {QRegularExpression(QStringLiteral("@\\w+"), QRegularExpression::CaseInsensitiveOption), "T-SQL değişkeni"},
        // String "+" next to quoted text: SQLite would add numbers instead of joining text.
        {QRegularExpression(QStringLiteral("\\+\\s*\\x{0001}|\\x{0001}\\s*\\+")), "metin birleştirme (+)"},
    };
    return list;
}

} // namespace

QString translate(const QString& tsql)
{
    QList<Piece> pieces = split(tsql);

    // A view of the code with each literal replaced by a marker, for the checks that look across.
    QString shape;
    for (const Piece& p : pieces)
        shape += p.code ? p.text : QStringLiteral("\x01");
    shape.replace(QRegularExpression(QStringLiteral("@@identity"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("x"));
    {
        // TOP becomes a LIMIT at the end of the statement, which is right only for the outer SELECT.
        static const QRegularExpression anyTop(QStringLiteral("\\bselect\\s+(distinct\\s+)?top\\b"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression leadingTop(QStringLiteral("^\\s*select\\s+(distinct\\s+)?top\\b"), QRegularExpression::CaseInsensitiveOption);
        auto it = anyTop.globalMatch(shape);
        int count = 0;
        while (it.hasNext()) { it.next(); ++count; }
        if (count > 1 || (count == 1 && !leadingTop.match(shape).hasMatch()))
            throw DbError(DbError::Kind::Translation,
                          QStringLiteral("Yerel sunucu bu T-SQL ifadesini çeviremiyor (iç sorguda TOP)"), tsql);
    }
    for (const Refusal& r : refusals()) {
        const auto m = r.re.match(shape);
        if (m.hasMatch())
            throw DbError(DbError::Kind::Translation,
                          QStringLiteral("Yerel sunucu bu T-SQL ifadesini çeviremiyor (%1): %2")
                              .arg(QString::fromUtf8(r.what), m.captured(0).trimmed()),
                          tsql);
    }

    static const QRegularExpression dbo(QStringLiteral("(\\[dbo\\]|\\bdbo)\\s*\\.\\s*"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression isnull(QStringLiteral("\\bisnull\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nolock(QStringLiteral("(\\bwith\\s*)?\\(\\s*nolock\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression identity(QStringLiteral("@@identity|\\bscope_identity\\s*\\(\\s*\\)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression datepart(QStringLiteral("\\b(dateadd|datediff|datepart)\\s*\\(\\s*(\\w+)\\s*,"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression top(QStringLiteral("\\bselect\\s+(distinct\\s+)?top\\s*\\(?\\s*(\\d+)\\s*\\)?"), QRegularExpression::CaseInsensitiveOption);
    // LEFT and RIGHT are join keywords to SQLite: a call by that name does not even parse.
    static const QRegularExpression left(QStringLiteral("\\bleft\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression right(QStringLiteral("\\bright\\s*\\("), QRegularExpression::CaseInsensitiveOption);

    QString limit;
    for (Piece& p : pieces) {
        if (!p.code)
            continue;
        QString& t = p.text;
        t.replace(dbo, QString());
        t.replace(isnull, QStringLiteral("IFNULL("));
        t.replace(nolock, QString());
        t.replace(identity, QStringLiteral("last_insert_rowid()"));
        t.replace(datepart, QStringLiteral("\\1('\\2',"));
        t.replace(left, QStringLiteral("TSQL_LEFT("));
        t.replace(right, QStringLiteral("TSQL_RIGHT("));
        auto m = top.match(t);
        if (m.hasMatch()) {
            limit = m.captured(2);
            t.replace(m.capturedStart(), m.capturedLength(),
                      QStringLiteral("SELECT ") + m.captured(1));
        }
    }

    QString out;
    for (const Piece& p : pieces)
        out += p.text;
    if (!limit.isEmpty()) {
        out = out.trimmed();
        if (out.endsWith(QLatin1Char(';')))
            out.chop(1);
        // On its own line, so a closing "--" comment cannot swallow it.
        out += QStringLiteral("\nLIMIT ") + limit;
    }
    return out;
}

QString foldTurkish(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x0130: case 0x0131: case 'i': case 0x00DD: case 0x00FD: out += QLatin1Char('I'); break; // İ ı Ý ý
        case 0x015E: case 0x015F: case 0x00DE: case 0x00FE: out += QLatin1Char('S'); break;           // Ş ş Þ þ
        case 0x011E: case 0x011F: case 0x00D0: case 0x00F0: out += QLatin1Char('G'); break;           // Ğ ğ Ð ð
        case 0x00C7: case 0x00E7: out += QLatin1Char('C'); break;
        case 0x00D6: case 0x00F6: out += QLatin1Char('O'); break;
        case 0x00DC: case 0x00FC: out += QLatin1Char('U'); break;
        default: out += c.toUpper();
        }
    }
    return out;
}

namespace {

QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// Dates are wall-clock values without a zone, as on the server: the arithmetic runs in UTC so
// that no daylight-saving gap of the workstation shifts a result.
QDateTime argDate(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        // A number is a datetime serial: days since 1900-01-01, the fraction the time of day
        // (DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) is today at midnight).
        const double serial = sqlite3_value_double(v);
        const double days = std::floor(serial);
        const QDateTime base(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
        return base.addDays(qint64(days)).addMSecs(qRound64((serial - days) * 86400000.0));
    }
    default:
        break;
    }
    const QString s = argText(v).trimmed();
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    if (!d.isValid())
        return {};
    return QDateTime(d.date(), d.time(), Qt::UTC);
}

QString dateText(const QDateTime& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, dateText(Clock::now()));
}

QString part(sqlite3_value* v)
{
    const QString p = argText(v).toLower();
    if (p == QLatin1String("dd") || p == QLatin1String("d") || p == QLatin1String("day")) return QStringLiteral("day");
    if (p == QLatin1String("mm") || p == QLatin1String("m") || p == QLatin1String("month")) return QStringLiteral("month");
    if (p == QLatin1String("yy") || p == QLatin1String("yyyy") || p == QLatin1String("year")) return QStringLiteral("year");
    if (p == QLatin1String("hh") || p == QLatin1String("hour")) return QStringLiteral("hour");
    if (p == QLatin1String("mi") || p == QLatin1String("n") || p == QLatin1String("minute")) return QStringLiteral("minute");
    if (p == QLatin1String("ss") || p == QLatin1String("s") || p == QLatin1String("second")) return QStringLiteral("second");
    if (p == QLatin1String("wk") || p == QLatin1String("ww") || p == QLatin1String("week")) return QStringLiteral("week");
    return p;
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QDateTime d = argDate(a[2]);
    if (!d.isValid()) { sqlite3_result_null(ctx); return; }
    const qint64 n = sqlite3_value_int64(a[1]);
    const QString p = part(a[0]);
    QDateTime r;
    if (p == QLatin1String("day")) r = d.addDays(n);
    else if (p == QLatin1String("week")) r = d.addDays(7 * n);
    else if (p == QLatin1String("month")) r = d.addMonths(int(n));
    else if (p == QLatin1String("year")) r = d.addYears(int(n));
    else if (p == QLatin1String("hour")) r = d.addSecs(3600 * n);
    else if (p == QLatin1String("minute")) r = d.addSecs(60 * n);
    else if (p == QLatin1String("second")) r = d.addSecs(n);
    else { sqlite3_result_error(ctx, "DATEADD: bilinmeyen tarih parçası", -1); return; }
    resultText(ctx, dateText(r));
}

void fnDateDiff(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QDateTime x = argDate(a[1]);
    const QDateTime y = argDate(a[2]);
    if (!x.isValid() || !y.isValid()) { sqlite3_result_null(ctx); return; }
    const QString p = part(a[0]);
    qint64 r = 0;
    // T-SQL counts boundaries crossed, not elapsed whole units: 23:59 to 00:01 is one day,
    // 10:59 to 11:01 one hour, Saturday to Sunday one week.
    const qint64 days = x.date().daysTo(y.date());
    const qint64 hours = days * 24 + y.time().hour() - x.time().hour();
    const qint64 minutes = hours * 60 + y.time().minute() - x.time().minute();
    // Julian day numbers count Monday as 0 (mod 7), so a week starts when (jd + 1) reaches a multiple of 7.
    const auto weekOf = [](const QDate& d) { return (d.toJulianDay() + 1) / 7; };
    if (p == QLatin1String("day")) r = days;
    else if (p == QLatin1String("week")) r = weekOf(y.date()) - weekOf(x.date());
    else if (p == QLatin1String("month")) r = (y.date().year() - x.date().year()) * 12 + y.date().month() - x.date().month();
    else if (p == QLatin1String("year")) r = y.date().year() - x.date().year();
    else if (p == QLatin1String("hour")) r = hours;
    else if (p == QLatin1String("minute")) r = minutes;
    else if (p == QLatin1String("second")) r = minutes * 60 + y.time().second() - x.time().second();
    else { sqlite3_result_error(ctx, "DATEDIFF: bilinmeyen tarih parçası", -1); return; }
    sqlite3_result_int64(ctx, r);
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(a[0]).left(qMax(0, sqlite3_value_int(a[1]))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(a[0]).right(qMax(0, sqlite3_value_int(a[1]))));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    QString s = argText(a[0]);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);   // T-SQL LEN ignores trailing blanks
    sqlite3_result_int(ctx, int(s.size()));
}

// CHARINDEX(what, where [, start]); the start is 1-based, below 1 counts as 1.
void fnCharIndex(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const int from = argc > 2 ? qMax(1, sqlite3_value_int(a[2])) - 1 : 0;
    sqlite3_result_int(ctx, int(argText(a[1]).indexOf(argText(a[0]), from, Qt::CaseInsensitive) + 1));
}

QString trUpper(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c == QLatin1Char('i')) out += QChar(0x0130);
        else if (c == QChar(0x0131)) out += QLatin1Char('I');
        else out += c.toUpper();
    }
    return out;
}

QString trLower(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c == QLatin1Char('I')) out += QChar(0x0131);
        else if (c == QChar(0x0130)) out += QLatin1Char('i');
        else out += c.toLower();
    }
    return out;
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, trUpper(argText(a[0])));
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, trLower(argText(a[0])));
}

// af_EngChange(text [, instead]): the second argument stands in for a NULL text, as the lookup
// filters call it with '' to match empty fields too.
void fnEngChange(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    sqlite3_value* v = a[0];
    if (sqlite3_value_type(v) == SQLITE_NULL && argc > 1)
        v = a[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, foldTurkish(argText(v)));
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    int n = 0;
    if (argc == 2) {
        if (sqlite3_value_type(a[1]) == SQLITE_NULL)
            return;
        n = std::clamp(sqlite3_value_int(a[1]), 0, 30);
    }
    if (sqlite3_value_type(a[0]) == SQLITE_NULL)
        return;
    sqlite3_result_double(ctx, roundedLikeSqlite(sqlite3_value_double(a[0]), n));
}

void add(sqlite3* h, const char* name, int args, void (*fn)(sqlite3_context*, int, sqlite3_value**), bool deterministic)
{
    sqlite3_create_function_v2(h, name, args, SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0),
                               nullptr, fn, nullptr, nullptr, nullptr);
}

} // namespace

// round(x [, digits]), giving exactly the values of SQLite's own: the built-in formats every
// value with printf and parses it back, which is most of the cost of a price column over a
// thousand rows. A value whose scaled fraction is not near one half rounds the same whichever way
// it is done; it is worked out here with the same final division the built-in's parser makes. A
// value near one half, a large one or more than six digits still go through the built-in's own
// printf.
double roundedLikeSqlite(double r, int n)
{
    if (r < -4503599627370496.0 || r > 4503599627370496.0)
        return r;   // no fractional part to round
    if (n == 0)
        return double(sqlite3_int64(r + (r < 0 ? -0.5 : 0.5)));
    const long double mutlak = std::fabs(static_cast<long double>(r));
    long double olcek = 1.0L;
    for (int i = 0; i < n; ++i)
        olcek *= 10.0L;
    const long double y = mutlak * olcek;
    sqlite3_int64 k = 0;
    int e = n;
    const long double kesir = y - std::floor(y);
    if (n <= 6 && y < 1e15L && std::fabs(kesir - 0.5L) > std::max(1e-9L, y * 1e-15L)) {
        k = sqlite3_int64(std::floor(y + 0.5L));
    } else {
        char* metin = sqlite3_mprintf("%.*f", n, r);
        if (!metin)
            return std::nan("");
        // The digits as one integer, and how many of them follow the point.
        e = 0;
        int basamak = 0;
        bool noktadan = false;
        for (const char* c = metin; *c; ++c) {
            if (*c == '.')
                noktadan = true;
            else if (*c >= '0' && *c <= '9' && ++basamak <= 17) {
                k = k * 10 + (*c - '0');
                if (noktadan)
                    ++e;
            }
        }
        // Beyond 17 digits the built-in's parser drops some; the nearest double is as good.
        const double uzun = basamak > 17 ? std::strtod(metin, nullptr) : 0.0;
        sqlite3_free(metin);
        if (basamak > 17)
            return uzun;
    }
    if (k == 0)
        return r < 0 ? -0.0 : 0.0;
    while (e > 0 && k % 10 == 0) {
        k /= 10;
        --e;
    }
    if (r < 0)
        k = -k;
    if (e == 0)
        return double(k);
    long double bolen = 1.0L;
    for (int i = 0; i < e; ++i)
        bolen *= 10.0L;
    return double(static_cast<long double>(k) / bolen);
}

sqlite3* nativeHandle(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

namespace {

// Kept statements by connection handle. A kept statement also keeps its handle from being freed
// (the close fails while it exists), so a handle here never stands for a newer connection that
// happens to reuse the address.
struct KeptConnection {
    QThread* thread = nullptr;              // the thread that uses the connection
    QHash<QByteArray, sqlite3_stmt*> statements;
    QHash<QByteArray, sqlite3_stmt*> cached;    // cachedStatement's
    QList<QByteArray> recent;                   // their texts, the last used first
};

struct Kept {
    QMutex mutex;
    QHash<sqlite3*, KeptConnection> connections;
    bool exitRoutineAdded = false;
};

Kept& kept()
{
    static Kept k;
    return k;
}

void releaseMainThreadsAtExit();

void finalizeAll(KeptConnection& c)
{
    for (sqlite3_stmt* s : std::as_const(c.statements))
        sqlite3_finalize(s);
    c.statements.clear();
    for (sqlite3_stmt* s : std::as_const(c.cached))
        sqlite3_finalize(s);
    c.cached.clear();
    c.recent.clear();
}

void addExitRoutine(Kept& k)
{
    if (!k.exitRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(releaseMainThreadsAtExit);
        k.exitRoutineAdded = true;
    }
}

// Qt closes the main thread's connections only after the application object has gone, when
// nothing runs on them any more.
void releaseMainThreadsAtExit()
{
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    QThread* const self = QThread::currentThread();
    for (auto it = k.connections.begin(); it != k.connections.end();) {
        if (it->thread == self) {
            finalizeAll(*it);
            it = k.connections.erase(it);
        } else {
            ++it;
        }
    }
    k.exitRoutineAdded = false;
}

} // namespace

sqlite3_stmt* keptStatement(sqlite3* handle, const char* sql)
{
    if (!handle)
        return nullptr;
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    KeptConnection& c = k.connections[handle];
    const auto it = c.statements.constFind(QByteArray::fromRawData(sql, qsizetype(qstrlen(sql))));
    if (it != c.statements.constEnd())
        return it.value();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        if (c.statements.isEmpty())
            k.connections.remove(handle);
        return nullptr;
    }
    c.thread = QThread::currentThread();
    c.statements.insert(QByteArray(sql), st);
    addExitRoutine(k);
    return st;
}

sqlite3_stmt* cachedStatement(sqlite3* handle, const QByteArray& sql, int atMost)
{
    if (!handle)
        return nullptr;
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    KeptConnection& c = k.connections[handle];
    if (sqlite3_stmt* st = c.cached.value(sql)) {
        c.recent.removeOne(sql);
        c.recent.prepend(sql);
        return st;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(handle, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        if (c.statements.isEmpty() && c.cached.isEmpty())
            k.connections.remove(handle);
        return nullptr;
    }
    // Room for it: the least recently used that is not running goes.
    for (qsizetype i = c.recent.size() - 1; i >= 0 && c.cached.size() >= qMax(1, atMost); --i) {
        sqlite3_stmt* alt = c.cached.value(c.recent.at(i));
        if (sqlite3_stmt_busy(alt))
            continue;
        sqlite3_finalize(alt);
        c.cached.remove(c.recent.at(i));
        c.recent.removeAt(i);
    }
    c.thread = QThread::currentThread();
    c.cached.insert(sql, st);
    c.recent.prepend(sql);
    addExitRoutine(k);
    return st;
}

void releaseKeptStatements(QSqlDatabase& db)
{
    sqlite3* h = nativeHandle(db);
    if (!h)
        return;
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    const auto it = k.connections.find(h);
    if (it == k.connections.end())
        return;
    finalizeAll(*it);
    k.connections.erase(it);
}

void registerFunctions(QSqlDatabase& db)
{
    sqlite3* h = nativeHandle(db);
    if (!h)
        return;
    add(h, "GETDATE", 0, fnGetDate, false);
    add(h, "DATEADD", 3, fnDateAdd, true);
    add(h, "DATEDIFF", 3, fnDateDiff, true);
    add(h, "TSQL_LEFT", 2, fnLeft, true);
    add(h, "TSQL_RIGHT", 2, fnRight, true);
    add(h, "LEN", 1, fnLen, true);
    add(h, "CHARINDEX", 2, fnCharIndex, true);
    add(h, "CHARINDEX", 3, fnCharIndex, true);
    add(h, "TR_UPPER", 1, fnUpper, true);
    add(h, "TR_LOWER", 1, fnLower, true);
    add(h, "af_EngChange", 1, fnEngChange, true);
    add(h, "af_EngChange", 2, fnEngChange, true);
    add(h, "ROUND", 1, fnRound, true);
    add(h, "ROUND", 2, fnRound, true);
}

} // namespace SqliteCompat
