#include "ErpSchema.h"

#include "base/Metin.h"
#include "base/Query.h"
#include "base/Transaction.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// A column's name and its full SQL declaration, both pasted unchanged into CREATE TABLE.
struct Column { const char* name; const char* decl; };

// Header columns shared by orders (TBLSIPAMAS) and invoices/waybills (TBLFATUIRS).
const QList<Column>& headerColumns()
{
    // FATIRS_NO is 1 to 15 characters. Uniqueness is per (FTIRSIP, FATIRS_NO), so the same number
    // may be used again under another FTIRSIP.
    static const QList<Column> cols = {
        {"FATIRS_NO", "TEXT NOT NULL CHECK (LENGTH(FATIRS_NO) BETWEEN 1 AND 15)"},
        {"FTIRSIP", "TEXT NOT NULL"},
        {"SUBE_KODU", "INTEGER NOT NULL DEFAULT 0"},
        {"CARI_KODU", "TEXT NOT NULL"},
        {"TARIH", "TEXT"},
        {"SIPARIS_TEST", "TEXT"},
        {"FIYATTARIHI", "TEXT"},
        {"KOSULTARIHI", "TEXT"},
        {"FIILI_TARIH", "TEXT"},
        {"KAYITTARIHI", "TEXT"},
        {"TIPI", "INTEGER NOT NULL DEFAULT 2"},
        {"KDV_DAHILMI", "TEXT NOT NULL DEFAULT 'H'"},
        {"PLA_KODU", "TEXT"},
        {"ACIKLAMA", "TEXT"},
        {"KOSULKODU", "TEXT"},
        {"PROJE_KODU", "TEXT"},
        {"KOD1", "TEXT"},
        {"KOD2", "TEXT"},
        {"C_YEDEK6", "TEXT"},
        {"UPDATE_KODU", "TEXT"},
        {"EXPORTREFNO", "TEXT"},
        {"CARICARPAN", "REAL NOT NULL DEFAULT 1"},
        {"ODEMEGUNU", "INTEGER NOT NULL DEFAULT 0"},
        {"ODEMETARIHI", "TEXT"},
        {"BRUTTUTAR", "REAL NOT NULL DEFAULT 0"},
        {"SAT_ISKT", "REAL NOT NULL DEFAULT 0"},
        {"GEN_ISK1T", "REAL NOT NULL DEFAULT 0"},
        {"GEN_ISK2T", "REAL NOT NULL DEFAULT 0"},
        {"GEN_ISK3T", "REAL NOT NULL DEFAULT 0"},
        {"GEN_ISK1O", "REAL NOT NULL DEFAULT 0"},
        {"GEN_ISK2O", "REAL NOT NULL DEFAULT 0"},
        {"GEN_ISK3O", "REAL NOT NULL DEFAULT 0"},
        {"FAT_ALTM1", "REAL NOT NULL DEFAULT 0"},
        {"FAT_ALTM2", "REAL NOT NULL DEFAULT 0"},
        {"KDV", "REAL NOT NULL DEFAULT 0"},
        {"GENELTOPLAM", "REAL NOT NULL DEFAULT 0"},
        {"FATKALEM_ADEDI", "REAL NOT NULL DEFAULT 0"},
        {"KAYITYAPANKUL", "TEXT"},
    };
    return cols;
}

// Line columns shared by order lines (TBLSIPATRA) and stock movements (TBLSTHAR).
const QList<Column>& lineColumns()
{
    // INCKEYNO is the row key that the view triggers use to find the table row.
    static const QList<Column> cols = {
        {"INCKEYNO", "INTEGER PRIMARY KEY AUTOINCREMENT"},
        {"STOK_KODU", "TEXT NOT NULL"},
        {"FISNO", "TEXT NOT NULL"},
        {"STHAR_FTIRSIP", "TEXT NOT NULL"},
        {"STHAR_GCKOD", "TEXT NOT NULL DEFAULT 'C'"},
        {"STHAR_HTUR", "TEXT NOT NULL DEFAULT 'H'"},
        {"STHAR_BGTIP", "TEXT"},
        {"STHAR_TARIH", "TEXT"},
        {"STHAR_TESTAR", "TEXT"},
        {"STHAR_ACIKLAMA", "TEXT"},
        {"STHAR_CARIKOD", "TEXT"},
        {"SUBE_KODU", "INTEGER NOT NULL DEFAULT 0"},
        {"DEPO_KODU", "INTEGER"},
        {"SIRA", "INTEGER"},
        {"STHAR_GCMIK", "REAL NOT NULL"},
        {"STHAR_GCMIK2", "REAL NOT NULL DEFAULT 0"},
        {"STHAR_BF", "REAL NOT NULL DEFAULT 0"},
        {"STHAR_NF", "REAL NOT NULL DEFAULT 0"},
        {"STHAR_KDV", "REAL NOT NULL DEFAULT 0"},
        {"STHAR_SATISK", "REAL NOT NULL DEFAULT 0"},
        {"STHAR_SATISK2", "REAL NOT NULL DEFAULT 0"},
        {"STRA_SATISK3", "REAL NOT NULL DEFAULT 0"},
        {"STRA_SATISK4", "REAL NOT NULL DEFAULT 0"},
        {"STRA_SATISK5", "REAL NOT NULL DEFAULT 0"},
        {"STRA_SATISK6", "REAL NOT NULL DEFAULT 0"},
        {"STHAR_MALFISK", "REAL NOT NULL DEFAULT 0"},
        {"STHAR_DOVTIP", "INTEGER NOT NULL DEFAULT 0"},
        {"LISTE_DOVTIP", "INTEGER NOT NULL DEFAULT 0"},
        {"STHAR_DOVFIAT", "REAL NOT NULL DEFAULT 0"},
        {"STHAR_ODEGUN", "INTEGER NOT NULL DEFAULT 0"},
        {"VADE_TARIHI", "TEXT"},
        {"EKALAN1", "TEXT"},
        {"EKALAN", "TEXT"},
        {"PROJE_KODU", "TEXT"},
        {"STRA_SIPKONT", "INTEGER"},
        {"STHAR_SIPNUM", "TEXT"},
        {"C_YEDEK6", "TEXT"},
    };
    return cols;
}

const QList<Column>& orderLineExtra()
{
    static const QList<Column> cols = {
        {"FIRMA_DOVTUT", "REAL NOT NULL DEFAULT 0"},   // delivered quantity
        {"FIRMA_DOVMAL", "REAL NOT NULL DEFAULT 0"},
        {"KKMALF", "REAL NOT NULL DEFAULT 0"},
        {"L_YEDEK9", "INTEGER NOT NULL DEFAULT 0"},
        {"YEDEK17", "TEXT"},                           // when the line was closed
    };
    return cols;
}

const QList<Column>& movementLineExtra()
{
    static const QList<Column> cols = {
        {"STHAR_SIP_TURU", "TEXT"},
    };
    return cols;
}

// The extra constraints go after all the columns, as SQLite requires for table constraints. For
// example, Column {"KDV", "REAL"} becomes the line "KDV REAL".
QString createTable(const QString& name, const QList<Column>& cols, const QStringList& constraints = {})
{
    QStringList parts;
    for (const Column& c : cols)
        parts << QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.decl));
    parts << constraints;
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n  %2\n)").arg(name, parts.join(QStringLiteral(",\n  ")));
}

// The ERP's statements address the line tables through their short names; SQLite views are
// read-only, so an INSTEAD OF trigger carries each update to the table.
QStringList updatableView(const QString& view, const QString& table, const QList<Column>& cols)
{
    // INCKEYNO is left out of the SET list, so an update through the view never changes the key it
    // matches on.
    QStringList sets;
    for (const Column& c : cols) {
        const QString n = QLatin1String(c.name);
        if (n != QLatin1String("INCKEYNO"))
            sets << QStringLiteral("%1 = NEW.%1").arg(n);
    }
    // For view SIPATRA this creates the triggers SIPATRA_GUNCELLE and SIPATRA_SIL. Each one works
    // on the table row whose INCKEYNO equals OLD.INCKEYNO.
    return {
        QStringLiteral("CREATE VIEW IF NOT EXISTS %1 AS SELECT * FROM %2").arg(view, table),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_GUNCELLE INSTEAD OF UPDATE ON %1 BEGIN "
                       "UPDATE %2 SET %3 WHERE INCKEYNO = OLD.INCKEYNO; END")
            .arg(view, table, sets.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_SIL INSTEAD OF DELETE ON %1 BEGIN "
                       "DELETE FROM %2 WHERE INCKEYNO = OLD.INCKEYNO; END")
            .arg(view, table),
    };
}

QStringList schemaStatements()
{
    QStringList s;
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLNETSISKULLANICI ("
                        "KULLANICI_ADI TEXT PRIMARY KEY, SIFRE_TUZU TEXT NOT NULL, "
                        "SIFRE_OZETI TEXT NOT NULL, AKTIF TEXT NOT NULL DEFAULT 'E')");
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLSIRKET (SIRKET TEXT PRIMARY KEY)");
    // TBLSUBE names TBLSIRKET in its REFERENCES clause and is created after it.
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLSUBE (SIRKET TEXT NOT NULL REFERENCES TBLSIRKET(SIRKET), "
                        "SUBE_KODU INTEGER NOT NULL, SUBE_ADI TEXT, PRIMARY KEY (SIRKET, SUBE_KODU))");
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLSFATUPRM (SUBE_KODU INTEGER PRIMARY KEY, C_YEDEK16 TEXT)");
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLEVRAKNO (BELGE_TIPI INTEGER NOT NULL, SERI TEXT NOT NULL, "
                        "SON_NUMARA INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (BELGE_TIPI, SERI))");
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLCASABIT (CARI_KOD TEXT PRIMARY KEY, CARI_ISIM TEXT, "
                        "CARI_ADRES TEXT, CARI_IL TEXT, CARI_ILCE TEXT, CARI_TEL TEXT, PLASIYER_KODU TEXT, "
                        "KOSULKODU TEXT, VADE_GUNU INTEGER NOT NULL DEFAULT 0, CARICARPAN REAL NOT NULL DEFAULT 1)");
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLSTSABIT (STOK_KODU TEXT PRIMARY KEY, STOK_ADI TEXT, "
                        "URETICI_KODU TEXT, GRUP_KODU TEXT, KULL1S TEXT, SATIS_FIAT1 REAL NOT NULL DEFAULT 0, "
                        "SAT_DOV_TIP INTEGER NOT NULL DEFAULT 0, KDV_ORANI REAL NOT NULL DEFAULT 20)");

    // Both header tables get the same UNIQUE key, so a duplicate FTIRSIP and FATIRS_NO pair fails
    // the insert.
    const QStringList headerKey = {QStringLiteral("UNIQUE (FTIRSIP, FATIRS_NO)")};
    s << createTable(QStringLiteral("TBLSIPAMAS"), headerColumns(), headerKey);
    s << createTable(QStringLiteral("TBLFATUIRS"), headerColumns(), headerKey);

    s << createTable(QStringLiteral("TBLSIPATRA"), lineColumns() + orderLineExtra());
    // At most one order line per document type, FISNO and STRA_SIPKONT.
    s << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS IX_SIPATRA_KALEM ON TBLSIPATRA (STHAR_FTIRSIP, FISNO, STRA_SIPKONT)");
    s << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_SIPATRA_CARI ON TBLSIPATRA (STHAR_ACIKLAMA, SUBE_KODU)");
    // What one customer ordered of given products (the search's purchase marks), without
    // reading all of a large dealer's lines.
    s << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_SIPATRA_CARI_STOK ON TBLSIPATRA (STHAR_ACIKLAMA, STOK_KODU, STHAR_GCKOD, STHAR_TARIH)");
    s << createTable(QStringLiteral("TBLSTHAR"), lineColumns() + movementLineExtra());
    s << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_STHAR_FIS ON TBLSTHAR (STHAR_FTIRSIP, FISNO)");
    s << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_STHAR_SIPNUM ON TBLSTHAR (STHAR_SIPNUM, STRA_SIPKONT)");

    QStringList acik;
    // Generates the columns ACIK1 through ACIK16 as TEXT.
    for (int i = 1; i <= 16; ++i)
        acik << QStringLiteral("ACIK%1 TEXT").arg(i);
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLFATUEK (SUBE_KODU INTEGER NOT NULL DEFAULT 0, "
                        "FKOD TEXT NOT NULL, FATIRSNO TEXT NOT NULL, CKOD TEXT NOT NULL, %1, "
                        "UNIQUE (SUBE_KODU, FKOD, FATIRSNO, CKOD))").arg(acik.join(QStringLiteral(", ")));

    // Account movements: the one record of what a customer owes. The statement, the open items,
    // the customer balances and the overdue checks are all derived from it.
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS TBLCAHAR (INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "CARI_KOD TEXT NOT NULL, TARIH TEXT NOT NULL, VADE_TARIHI TEXT, BELGE_NO TEXT, ACIKLAMA TEXT, "
                        "PLASIYER_KODU TEXT, HAREKET_TURU TEXT NOT NULL, BORC REAL NOT NULL DEFAULT 0, "
                        "ALACAK REAL NOT NULL DEFAULT 0, UUID TEXT, TIP TEXT, KARGOHTML TEXT)");
    s << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_CAHAR_CARI ON TBLCAHAR (CARI_KOD, TARIH)");
    s << QStringLiteral("CREATE INDEX IF NOT EXISTS IX_CAHAR_BELGE ON TBLCAHAR (BELGE_NO)");

    s << QStringLiteral("CREATE TABLE IF NOT EXISTS STANDIN_ERP_YAZDIRMA (INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "BELGE_TIPI INTEGER NOT NULL, CARI_KODU TEXT, BELGE_NO TEXT, SUBE_KODU INTEGER, "
                        "KULLANICI TEXT, BULUNDU TEXT NOT NULL, ZAMAN TEXT NOT NULL)");
    // The key (ADIM, KOSUL) keeps one message per step and condition; setErpFault relies on it to
    // replace an existing message.
    s << QStringLiteral("CREATE TABLE IF NOT EXISTS STANDIN_ERP_HATA (ADIM TEXT NOT NULL, KOSUL TEXT NOT NULL DEFAULT '', "
                        "MESAJ TEXT NOT NULL, PRIMARY KEY (ADIM, KOSUL))");

    // The views come last in the list, after the tables they select from.
    s << updatableView(QStringLiteral("SIPATRA"), QStringLiteral("TBLSIPATRA"), lineColumns() + orderLineExtra());
    s << updatableView(QStringLiteral("STHAR"), QStringLiteral("TBLSTHAR"), lineColumns() + movementLineExtra());
    return s;
}

// The salt bytes are hashed before the UTF-8 password. The result is 64 lowercase hex characters.
QString digest(const QByteArray& salt, const QString& password)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(password.toUtf8());
    return QString::fromLatin1(h.result().toHex());
}

// Compares without stopping at the first difference.
bool sameText(const QString& a, const QString& b)
{
    // A length mismatch returns at once. Otherwise every UTF-16 unit is compared, and any
    // differing bit leaves diff nonzero.
    if (a.size() != b.size())
        return false;
    ushort diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}

QString userKey(const QString& user)
{
    // addErpUser and verifyErpUser both key users through this, so names that differ only in
    // surrounding spaces, or in case as TurkceBuyukHarf folds it, find the same row.
    return TurkceBuyukHarf(user.trimmed());
}

} // namespace

void createErpSchema(const QString& connectionName)
{
    // All schema statements commit together in one transaction.
    Transaction tr(connectionName);
    for (const QString& statement : schemaStatements()) {
        Query q(connectionName);
        q.sql(statement).exec();
    }
    tr.commit();
}

void addErpUser(const QString& connectionName, const QString& user, const QString& password)
{
    // 16 bytes are filled as 4 quint32 words from the system generator and stored as 32 hex
    // characters.
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    Query q(connectionName);
    // A repeated user gets a new salt and hash, and is set active again.
    q.sql(QStringLiteral("INSERT OR REPLACE INTO TBLNETSISKULLANICI (KULLANICI_ADI, SIFRE_TUZU, SIFRE_OZETI, AKTIF) "
                         "VALUES (:KULLANICI, :TUZ, :OZET, 'E')"))
        .bind(QStringLiteral("KULLANICI"), userKey(user))
        .bind(QStringLiteral("TUZ"), QString::fromLatin1(salt.toHex()))
        .bind(QStringLiteral("OZET"), digest(salt, password))
        .exec();
}

bool verifyErpUser(const QString& connectionName, const QString& user, const QString& password)
{
    Query q(connectionName);
    q.sql(QStringLiteral("SELECT SIFRE_TUZU, SIFRE_OZETI, AKTIF FROM TBLNETSISKULLANICI WHERE KULLANICI_ADI = :KULLANICI"))
        .bind(QStringLiteral("KULLANICI"), userKey(user))
        .open();
    // Returns false when there is no user row or when AKTIF is anything but 'E'.
    if (q.eof() || q.text(QStringLiteral("AKTIF")) != QLatin1String("E"))
        return false;
    // The stored hex salt is decoded back to bytes and the digest recomputed; the user is accepted
    // only when it equals the stored hash.
    const QByteArray salt = QByteArray::fromHex(q.text(QStringLiteral("SIFRE_TUZU")).toLatin1());
    return sameText(digest(salt, password), q.text(QStringLiteral("SIFRE_OZETI")));
}

void addErpCompany(const QString& connectionName, const QString& company, const QList<int>& branches)
{
    Transaction tr(connectionName);
    // INSERT OR IGNORE lets the call be repeated without error. TBLSFATUPRM is keyed by branch
    // code alone, so companies with the same branch code share that one row.
    Query(connectionName).sql(QStringLiteral("INSERT OR IGNORE INTO TBLSIRKET (SIRKET) VALUES (:SIRKET)"))
        .bind(QStringLiteral("SIRKET"), company).exec();
    for (int branch : branches) {
        Query(connectionName).sql(QStringLiteral("INSERT OR IGNORE INTO TBLSUBE (SIRKET, SUBE_KODU) VALUES (:SIRKET, :SUBE)"))
            .bind(QStringLiteral("SIRKET"), company).bind(QStringLiteral("SUBE"), branch).exec();
        Query(connectionName).sql(QStringLiteral("INSERT OR IGNORE INTO TBLSFATUPRM (SUBE_KODU) VALUES (:SUBE)"))
            .bind(QStringLiteral("SUBE"), branch).exec();
    }
    tr.commit();
}

void addErpCustomer(const QString& connectionName, const ErpCustomerCard& card)
{
    // Replaces the whole card when the code already exists. An empty conditionCode is stored as
    // NULL.
    Query(connectionName)
        .sql(QStringLiteral("INSERT OR REPLACE INTO TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_ADRES, CARI_IL, CARI_ILCE, "
                            "CARI_TEL, PLASIYER_KODU, KOSULKODU, VADE_GUNU, CARICARPAN) VALUES (:KOD, :ISIM, :ADRES, "
                            ":IL, :ILCE, :TEL, :PLASIYER, :KOSUL, :VADE, :CARPAN)"))
        .bind(QStringLiteral("KOD"), card.code)
        .bind(QStringLiteral("ISIM"), card.name)
        .bind(QStringLiteral("ADRES"), card.address)
        .bind(QStringLiteral("IL"), card.province)
        .bind(QStringLiteral("ILCE"), card.district)
        .bind(QStringLiteral("TEL"), card.phone)
        .bind(QStringLiteral("PLASIYER"), card.salespersonCode)
        .bind(QStringLiteral("KOSUL"), card.conditionCode.isEmpty() ? QVariant() : QVariant(card.conditionCode))
        .bind(QStringLiteral("VADE"), card.dueDays)
        .bind(QStringLiteral("CARPAN"), card.priceMultiplier)
        .exec();
}

void addErpStock(const QString& connectionName, const ErpStockCard& card)
{
    // Replaces the whole card when the code already exists. The shelf code is stored in KULL1S.
    Query(connectionName)
        .sql(QStringLiteral("INSERT OR REPLACE INTO TBLSTSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, GRUP_KODU, KULL1S, "
                            "SATIS_FIAT1, SAT_DOV_TIP, KDV_ORANI) VALUES (:KOD, :ISIM, :URETICI, :GRUP, :RAF, :FIYAT, "
                            ":DOVIZ, :KDV)"))
        .bind(QStringLiteral("KOD"), card.code)
        .bind(QStringLiteral("ISIM"), card.name)
        .bind(QStringLiteral("URETICI"), card.makerCode)
        .bind(QStringLiteral("GRUP"), card.groupCode)
        .bind(QStringLiteral("RAF"), card.shelfCode)
        .bind(QStringLiteral("FIYAT"), card.salePrice)
        .bind(QStringLiteral("DOVIZ"), card.currencyType)
        .bind(QStringLiteral("KDV"), card.vatRate)
        .exec();
}

void setErpFault(const QString& connectionName, const QString& step, const QString& message, const QString& condition)
{
    // A second call with the same step and condition overwrites the earlier message.
    Query(connectionName)
        .sql(QStringLiteral("INSERT OR REPLACE INTO STANDIN_ERP_HATA (ADIM, KOSUL, MESAJ) VALUES (:ADIM, :KOSUL, :MESAJ)"))
        .bind(QStringLiteral("ADIM"), step)
        .bind(QStringLiteral("KOSUL"), condition)
        .bind(QStringLiteral("MESAJ"), message)
        .exec();
}

void clearErpFaults(const QString& connectionName)
{
    // Deletes every fault row for every step and condition.
    Query(connectionName).sql(QStringLiteral("DELETE FROM STANDIN_ERP_HATA")).exec();
}
