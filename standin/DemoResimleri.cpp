/*
 * Writes the demo's banner and footer advertisements into a company database, reading their JPEG
 * pictures from resources compiled into the program. bannerDemoVerisiYukle registers those
 * resources first, then turns the banners on and sets their timing in the settings table. It then
 * inserts five banner rows and two footer rows through one prepared statement per table, all
 * inside a single transaction that is committed at the end. A failed statement throws DbError, so
 * the commit is only reached when every row was written.
 */
#include "DemoResimleri.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

// Kept outside every namespace because Q_INIT_RESOURCE may not be used inside one; the namespaced
// loader below calls it before any picture is read.
static void demoResimleriniYukle()
{
    Q_INIT_RESOURCE(demo_resim);
}

namespace Standin {

namespace {

// Returns an empty array when the resource is missing or cannot be opened, so the row is still
// written with an empty picture.
QByteArray resim(const char* ad)
{
    QFile f(QStringLiteral(":/demo/%1.jpg").arg(QLatin1String(ad)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Binds by position, so the list must follow the placeholders of the prepared statement in order;
// the query is reused for every row of its table.
void yaz(QSqlQuery& q, const QVariantList& degerler)
{
    for (int i = 0; i < degerler.size(); ++i)
        q.bindValue(i, degerler.at(i));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text());
}

} // namespace

// Every row gets the same window, from midnight one year back to midnight one year ahead of today,
// so the demo ads show whenever the demo is run.
void bannerDemoVerisiYukle(const QString& sirket)
{
    demoResimleriniYukle();
    QSqlDatabase db = Database::connection(sirket);
    Transaction tx(sirket);
    const QString bas = QDate::currentDate().addYears(-1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString bit = QDate::currentDate().addYears(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    QSqlQuery ayar(db);
    // Has no WHERE clause, so every row of tb_ayarlar gets these values; the settings row must
    // already exist for the switches to take effect.
    if (!ayar.exec(QStringLiteral("UPDATE tb_ayarlar SET USTBANNER = 'E', ALTBANNER = 'E', BANNER_SURE = 8, BANNER_TEKRAR = 20")))
        throw DbError(DbError::Kind::Statement, ayar.lastError().text());

    QSqlQuery b(db);
    b.prepare(QStringLiteral("INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                             " VALUES (?,?,?,?,?,?,?,?)"));
    // Searches by text and brand, and one web page.
    yaz(b, {QStringLiteral("L"), resim("banner_l1"), QStringLiteral("AKÜ"), QString(), QString(), QStringLiteral("A"), bas, bit});
    // Rows with ISLINK "A" carry a search text and no link; KONUM "L" or "R" places the banner on
    // one side.
    yaz(b, {QStringLiteral("L"), resim("banner_l2"), QStringLiteral("BALATA"), QString(), QString(), QStringLiteral("A"), bas, bit});
    yaz(b, {QStringLiteral("L"), resim("banner_l3"), QStringLiteral("FİLTRE"), QString(), QString(), QStringLiteral("A"), bas, bit});
    yaz(b, {QStringLiteral("R"), resim("banner_r1"), QStringLiteral("SİLECEK"), QString(), QString(), QStringLiteral("A"), bas, bit});
    // The only row with ISLINK "W", and so the only one that carries a link instead of a search
    // text.
    yaz(b, {QStringLiteral("R"), resim("banner_r2"), QString(), QString(), QStringLiteral("https://www.veltra-otomotiv.com.tr/kampanyalar"),
            QStringLiteral("W"), bas, bit});
    QSqlQuery f(db);
    f.prepare(QStringLiteral("INSERT INTO TB_FOOTER (RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                             " VALUES (?,?,?,?,?,?,?)"));
    // Footer rows carry only a picture and the validity window; search text, brand, link and
    // ISLINK are left empty.
    yaz(f, {resim("footer1"), QString(), QString(), QString(), QString(), bas, bit});
    yaz(f, {resim("footer2"), QString(), QString(), QString(), QString(), bas, bit});
    tx.commit();
}

} // namespace Standin
