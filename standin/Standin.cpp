#include "Standin.h"
#include "base/ProcedureRegistry.h"
#include "SqlFonksiyonlari.h"
#include "StandinProsedurleri.h"
#include "erp/ErpSchema.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Query.h"
#include "base/SqliteCompat.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

static void initStandinResources()
{
    Q_INIT_RESOURCE(standin_schema);
}

namespace Standin {

namespace {

QString kaynakOku(const QString& yol)
{
    initStandinResources();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Statement, QStringLiteral("Şema dosyası okunamadı: %1").arg(yol));
    return QString::fromUtf8(f.readAll());
}

QString degerMetni(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: {
        QString s = v.toString();
        s.replace(QLatin1String("'"), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

std::function<void(const ProcedureCall&)>& izleyici()
{
    static std::function<void(const ProcedureCall&)> i;
    return i;
}

// A text for a column that takes no NULL: an empty (or null) string goes in as ''.
void metinBagla(sqlite3_stmt* st, int yer, const QString& s)
{
    sqlite3_bind_text16(st, yer, s.isEmpty() ? static_cast<const void*>(u"") : static_cast<const void*>(s.utf16()),
                        int(s.size() * qsizetype(sizeof(char16_t))), SQLITE_TRANSIENT);
}

// The connection's busy timeout as it stands now: a test or a tool may have set its own with the
// pragma, so the value the connection was opened with is not enough. The pragma's value is fixed
// when it is prepared, so it cannot be a kept statement.
int beklemeSuresi(sqlite3* h)
{
    sqlite3_stmt* p = nullptr;
    int ms = 0;
    if (sqlite3_prepare_v2(h, "PRAGMA busy_timeout", -1, &p, nullptr) == SQLITE_OK && p && sqlite3_step(p) == SQLITE_ROW)
        ms = sqlite3_column_int(p, 0);
    sqlite3_finalize(p);
    return ms;
}

// One row of the call log. Written without waiting: a locked database skips the row rather than
// keeping the user waiting out the busy timeout for a log entry (the call itself still waits for
// the lock it needs). A missing log table must not stop the procedure either. Every call writes
// one, so it goes straight to SQLite with its statement kept prepared on the connection.
void cagriKaydet(const QString& ad, const ProcedureCall& call, const QStringList& gizliler)
{
    QSqlDatabase db = call.db;
    sqlite3* h = db.isValid() ? SqliteCompat::nativeHandle(db) : nullptr;
    if (!h)
        return;
    QStringList parca;
    QJsonObject o;
    for (const QString& p : call.order) {
        const bool gizli = gizliler.contains(p.toUpper());
        const QVariant v = gizli ? QVariant(GizliDeger) : call.params.value(p);
        parca << p + QLatin1Char('=') + degerMetni(v);
        o.insert(p, (!v.isValid() || v.isNull()) ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(v));
    }
    const QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    const int bekleme = beklemeSuresi(h);
    sqlite3_busy_timeout(h, 0);
    if (sqlite3_stmt* st = SqliteCompat::keptStatement(
            h, "INSERT INTO standin_call_log(proc, params, params_json, called_at) VALUES (?,?,?,?)")) {
        metinBagla(st, 1, ad);
        // A call without parameters is logged with an empty text.
        metinBagla(st, 2, parca.join(QStringLiteral(", ")));
        sqlite3_bind_text(st, 3, json.constData(), int(json.size()), SQLITE_TRANSIENT);
        metinBagla(st, 4, Clock::now().toString(Qt::ISODateWithMs));
        sqlite3_step(st);   // SQLITE_BUSY: the row is skipped
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    sqlite3_busy_timeout(h, bekleme);
}

} // namespace

void betikCalistir(const QString& connection, const QString& script)
{
    QSqlDatabase db = Database::connection(connection);
    QString buffer;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("--")))
            continue;
        buffer += line + QLatin1Char('\n');
        if (t.endsWith(QLatin1Char(';'))) {
            QSqlQuery q(db);
            if (!q.exec(buffer))
                throw DbError(DbError::Kind::Statement, q.lastError().text(), buffer);
            buffer.clear();
        }
    }
    if (!buffer.trimmed().isEmpty()) {
        QSqlQuery q(db);
        if (!q.exec(buffer))
            throw DbError(DbError::Kind::Statement, q.lastError().text(), buffer);
    }
}

ConnectionSettings sirketBaglantisi(const QString& sirketDb, const QString& erpDb)
{
    ConnectionSettings s;
    s.backend = ConnectionSettings::Backend::Sqlite;
    s.sqlitePath = QFileInfo(sirketDb).absoluteFilePath();
    if (!erpDb.isEmpty())
        s.attach.insert(QStringLiteral("netsis"), QFileInfo(erpDb).absoluteFilePath());
    return s;
}

ConnectionSettings erpBaglantisi(const QString& erpDb)
{
    ConnectionSettings s;
    s.backend = ConnectionSettings::Backend::Sqlite;
    s.sqlitePath = QFileInfo(erpDb).absoluteFilePath();
    return s;
}

QString sirketDosyasi(const QString& klasor)
{
    return QDir(klasor).filePath(QStringLiteral("sirket.db"));
}

QString erpDosyasi(const QString& klasor)
{
    return QDir(klasor).filePath(QStringLiteral("netsis.db"));
}

bool klasoreBaglan(const QString& klasor)
{
    const QString sirket = sirketDosyasi(klasor);
    const QString erp = erpDosyasi(klasor);
    if (!QFileInfo::exists(sirket) || !QFileInfo::exists(erp))
        return false;
    Database::configure(Database::Sirket, sirketBaglantisi(sirket, erp));
    Database::configure(Database::Netsis, erpBaglantisi(erp));
    kur();
    return true;
}

void veritabaniOlustur(const QString& sirketDb, const QString& erpDb)
{
    // Creating the files is the one place where a missing database is expected.
    for (const QString& yol : {sirketDb, erpDb}) {
        if (!QFileInfo::exists(yol)) {
            QFile f(yol);
            if (!f.open(QIODevice::WriteOnly))
                throw DbError(DbError::Kind::Connection, QStringLiteral("Veritabanı oluşturulamadı: %1").arg(yol));
        }
    }
    // The triggers the scripts create call the stand-in's own functions.
    Database::setSqliteSetup(&sqlFonksiyonlariniKaydet);
    const QString tmpSirket = QStringLiteral("standin-olustur-sirket");
    const QString tmpErp = QStringLiteral("standin-olustur-erp");
    Database::configure(tmpSirket, sirketBaglantisi(sirketDb, QString()));
    Database::configure(tmpErp, erpBaglantisi(erpDb));
    {
        // sirket.sql first (the base tables), then every other script in name order.
        initStandinResources();
        QStringList betikler = QDir(QStringLiteral(":/standin/schema")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        betikler.removeAll(QStringLiteral("sirket.sql"));
        betikler.prepend(QStringLiteral("sirket.sql"));
        for (const QString& b : betikler)
            betikCalistir(tmpSirket, kaynakOku(QStringLiteral(":/standin/schema/") + b));
        createErpSchema(tmpErp);
    }
    Database::close(tmpSirket);
    Database::close(tmpErp);
}

void cagriIzle(std::function<void(const ProcedureCall&)> i)
{
    izleyici() = std::move(i);
}

namespace {

// Secret parameters by procedure (upper case), kept when a test replaces a procedure's body.
QHash<QString, QStringList>& gizliParametreler()
{
    static QHash<QString, QStringList> h;
    return h;
}

// The procedure, shown to the watcher and written to the log first.
ProcedureFn kayitli(const QString& ad, ProcedureFn fn)
{
    const QStringList gizliler = gizliParametreler().value(ad.toUpper());
    return [ad, fn = std::move(fn), gizliler](ProcedureCall& call) {
        if (izleyici())
            izleyici()(call);
        cagriKaydet(ad, call, gizliler);
        return fn(call);
    };
}

} // namespace

void prosedurEkle(const QString& ad, const QString& parametreler, ProcedureFn fn, const QStringList& gizli)
{
    QStringList gizliler;
    for (const QString& g : gizli)
        gizliler << g.toUpper();
    gizliParametreler().insert(ad.toUpper(), gizliler);
    ProcedureRegistry::add(ad, ProcedureRegistry::parseParameters(parametreler), kayitli(ad, std::move(fn)));
}

void prosedurEkle(const QString& ad, ProcedureFn fn)
{
    QList<ProcedureParam> bildirilen;
    if (ProcedureRegistry::parameters(ad, &bildirilen))
        ProcedureRegistry::add(ad, bildirilen, kayitli(ad, std::move(fn)));
    else
        ProcedureRegistry::add(ad, kayitli(ad, std::move(fn)));
}

QList<Cagri> cagrilar(const QString& proc)
{
    Query q;
    if (proc.isEmpty())
        q.sql(QStringLiteral("select proc, params, params_json, called_at from standin_call_log order by id"));
    else
        q.sql(QStringLiteral("select proc, params, params_json, called_at from standin_call_log where lower(proc)=lower(:p) order by id"))
            .bind(QStringLiteral("p"), proc);
    QList<Cagri> out;
    for (q.open(); !q.eof(); q.next()) {
        Cagri c;
        c.proc = q.text(QStringLiteral("proc"));
        c.metin = q.text(QStringLiteral("params"));
        c.params = QJsonDocument::fromJson(q.text(QStringLiteral("params_json")).toUtf8()).object().toVariantMap();
        c.zaman = q.text(QStringLiteral("called_at"));
        out << c;
    }
    return out;
}

void cagriKaydiniTemizle()
{
    Query q;
    q.sql(QStringLiteral("delete from standin_call_log")).exec();
}

void kur()
{
    ProcedureRegistry::addLater(&prosedurleriKaydet);
    Database::setSqliteSetup(&sqlFonksiyonlariniKaydet);
}

} // namespace Standin
