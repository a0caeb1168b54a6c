/*
 * Exercises the ERP kernel interface from end to end, each test against a fresh SQLite database.
 * ErpKernelFactory creates a kernel, the kernel opens company sessions, and the documents, queries
 * and printers made from a session read and write the ERP tables. Before each test, init seeds one
 * ERP user, one company with branches 0 and 2, two customers and three stock cards, and registers
 * StandinErpKernel. After each test, cleanup requires every session to have ended. The helpers in
 * the anonymous namespace open sessions, fill and save documents, and snapshot the written tables,
 * so a refused or interrupted save can be shown to leave the database unchanged. setErpFault
 * raises a given message at a named step, optionally only for one subject, and the clock is fixed
 * for the whole run so record times compare as exact text.
 */
#include "orders/erp/ErpKernelFactory.h"
#include "standin/erp/ErpSchema.h"
#include "standin/erp/StandinErpKernel.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/Query.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Login constants shared by every session the tests open; login_data varies them one at a time to
// show which differences a login tolerates.
const QString kCompany = QStringLiteral("VELTRA2024");
const QString kUser = QStringLiteral("NETSIS1");
const QString kPassword = QStringLiteral("Kış-Parola.77");
// Every date field of a filled document gets this midnight value, and kDocDateText is how the
// tables return it, with milliseconds, so date columns are compared as text.
const QDateTime kDocDate(QDate(2024, 3, 5), QTime(0, 0));
const QString kDocDateText = QStringLiteral("2024-03-05 00:00:00.000");

// Keeps a kernel and one company session alive together; members are destroyed in reverse order,
// so the session goes before its kernel.
struct Erp {
    std::unique_ptr<ErpKernel> kernel;
    std::unique_ptr<ErpCompany> company;
};

// One document line for fillDocument; because the constructor is not explicit, tests can write
// lines as brace lists such as {stock, 4, 100, order, 1}.
struct LineData {
    LineData(const QString& s, double q, double p, const QString& order = {}, int key = 0)
        : stock(s), quantity(q), grossPrice(p), sourceOrder(order), sourceKey(key) {}
    QString stock;
    double quantity;
    double grossPrice;
    QString sourceOrder;   // waybill lines only
    // The order line the waybill line delivers against, numbered from 1 in the order's line order;
    // only read when sourceOrder is not empty.
    int sourceKey;
};

// Builds a customer card whose name is derived from its code; the defaults give no condition, no
// due days and a price multiplier of 1, which is how C001 is seeded.
ErpCustomerCard customer(const QString& code, const QString& salesperson, const QString& condition = {},
                         int dueDays = 0, double multiplier = 1)
{
    ErpCustomerCard c;
    c.code = code;
    c.name = QStringLiteral("Cari ") + code;
    c.salespersonCode = salesperson;
    c.conditionCode = condition;
    c.dueDays = dueDays;
    c.priceMultiplier = multiplier;
    return c;
}

// Builds a stock card; the price set here is what lineView reports when prices come from the card,
// and 0 and 1 are the two currency types the seeded cards use.
ErpStockCard stock(const QString& code, double price, int currency, double vat)
{
    ErpStockCard s;
    s.code = code;
    s.name = QStringLiteral("Stok ") + code;
    s.salePrice = price;
    s.currencyType = currency;
    s.vatRate = vat;
    return s;
}

// The ERP's message when the call fails, an empty text when it succeeds.
template <typename F>
QString erpFailure(F&& f)
{
    // Only ErpError is caught, so any other exception still fails the test; an ErpError with an
    // empty message maps to a fixed non-empty text so it can never read as success.
    try {
        f();
    } catch (const ErpError& e) {
        return e.message().isEmpty() ? QStringLiteral("(boş mesaj)") : e.message();
    }
    return {};
}

// Opens a fresh kernel and a session on the seeded company as the seeded user on the given branch;
// a refused login propagates as ErpError to the caller.
Erp openErp(int branch = 0)
{
    Erp e;
    e.kernel = ErpKernelFactory::create();
    e.company = e.kernel->openCompany(0, kCompany, QStringLiteral("TEMELSET"), QString(), kUser, kPassword, branch);
    return e;
}

// Runs one SELECT on the test connection and returns column N of its current row, so every
// statement passed here must alias its result as N; bind keys are placeholder names without the
// colon.
int scalar(const QString& sql, const QVariantMap& binds = {})
{
    Query q(Database::Netsis);
    q.sql(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.integer(QStringLiteral("N"));
}

// Everything a document can write, so that "nothing was written" can be compared whole.
QMap<QString, QVariant> snapshot()
{
    QMap<QString, QVariant> s;
    // Row counts catch inserts and deletes in every table a save can touch, the print log
    // included.
    for (const char* table : {"TBLSIPAMAS", "TBLSIPATRA", "TBLFATUIRS", "TBLSTHAR", "TBLFATUEK", "TBLEVRAKNO",
                              "STANDIN_ERP_YAZDIRMA"})
        s.insert(QLatin1String(table), scalar(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(table))));
    // Counts miss updates, so each order line's delivered amount FIRMA_DOVTUT is listed in
    // insertion order; a delivery that was not rolled back then shows as a changed text.
    Query q(Database::Netsis);
    q.sql(QStringLiteral("SELECT GROUP_CONCAT(FISNO || '/' || STRA_SIPKONT || '=' || FIRMA_DOVTUT, ';') AS T FROM "
                         "(SELECT * FROM TBLSIPATRA ORDER BY INCKEYNO)")).open();
    s.insert(QStringLiteral("teslim"), q.text(QStringLiteral("T")));
    // The number counters are kept as text as well, so a number used up by a failed save would
    // show as a difference.
    Query c(Database::Netsis);
    c.sql(QStringLiteral("SELECT GROUP_CONCAT(BELGE_TIPI || SERI || SON_NUMARA, ';') AS T FROM TBLEVRAKNO")).open();
    s.insert(QStringLiteral("sayac"), c.text(QStringLiteral("T")));
    return s;
}

void fillDocument(ErpDocument& doc, const QString& number, const QString& customer, const QList<LineData>& lines)
{
    // Card prices are switched off so each line keeps the gross price given in LineData;
    // conditionSteps shows that with the switch on and no price given, the line takes the card
    // price.
    doc.setPricesFromStockCard(false);
    auto& h = doc.header();
    h.setDocumentNumber(number);
    h.setCustomerCode(customer);
    // Sets exactly as many date fields as the kind has, so one helper serves orders and waybills;
    // a sixth date on an order is refused (saveRefused).
    for (int i = 0; i < erpDateFieldCount(doc.kind()); ++i)
        h.setDate(static_cast<ErpDateField>(i), kDocDate);
    for (const LineData& data : lines) {
        auto line = doc.newLine(data.stock);
        line->setQuantity(data.quantity);
        line->setGrossPrice(data.grossPrice);
        // Warehouse 1 on every line; orderSavedWhole sets another warehouse by hand.
        line->setWarehouse(1);
        if (!data.sourceOrder.isEmpty())
            line->setSourceOrder(data.sourceOrder, data.sourceKey);
    }
}

// Saves one document in its own kernel and session and releases both, so later sessions of the
// test read what it left; if save throws, close and release are skipped and the session ends when
// the Erp goes out of scope, as sessions() checks.
void saveDocument(ErpDocumentKind kind, const QString& number, const QString& customer, const QList<LineData>& lines)
{
    Erp e = openErp();
    auto doc = e.kernel->newDocument(*e.company, kind);
    fillDocument(*doc, number, customer, lines);
    doc->save();
    e.company->close();
    e.kernel->release();
}

} // namespace

// Each private slot is a test case: Qt runs initTestCase once, then init, the test and cleanup
// around each one, and feeds every row of a _data slot to the test of the same name.
class TstErpKernel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void factoryWithoutKernel();
    void numbering_data();
    void numbering();
    void numberingContinuesFromSavedNumbers();
    void invalidSeries_data();
    void invalidSeries();

    void orderSavedWhole();
    void waybillDeliversOrderLines();
    void waybillLinkRefused_data();
    void waybillLinkRefused();
    void faultLeavesNothingWritten_data();
    void faultLeavesNothingWritten();
    void saveRefused_data();
    void saveRefused();
    void conditionSteps();

    void login_data();
    void login();
    void passwordKeptAsSaltedDigest();

    void queryObject();
    void queryClosesErpLines();
    void quotedLiteral_data();
    void quotedLiteral();
    void printer();
    void sessions();

private:
    // Holds the SQLite file of the running test; it is replaced in init and removed in cleanup, so
    // no test sees another's data.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstErpKernel::initTestCase()
{
    // Every time the code under test reads from Clock is this instant, which is why record times
    // and GETDATE() results compare as exact text.
    Clock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 0)));
}

void TstErpKernel::cleanupTestCase()
{
    Clock::set(QDateTime());
}

void TstErpKernel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // An empty file is created first, so the configured path already exists when the schema is
    // built.
    const QString path = m_dir->filePath(QStringLiteral("netsis.db"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ConnectionSettings s;
    s.backend = ConnectionSettings::Backend::Sqlite;
    s.sqlitePath = path;
    Database::configure(Database::Netsis, s);

    createErpSchema(Database::Netsis);
    createErpSchema(Database::Netsis);   // a second run changes nothing
    // Seeds the ERP user, company VELTRA-style code with branches 0 and 2, C001 without a
    // condition, C002 with condition K1, 30 due days, multiplier 1.1 and salesperson P02, and
    // stock S1 (100, currency 0), S2 (50, currency 1) and S3 (12.5, currency 0).
    addErpUser(Database::Netsis, kUser, kPassword);
    addErpCompany(Database::Netsis, kCompany, {0, 2});
    addErpCustomer(Database::Netsis, customer(QStringLiteral("C001"), QStringLiteral("P01")));
    addErpCustomer(Database::Netsis, customer(QStringLiteral("C002"), QStringLiteral("P02"), QStringLiteral("K1"), 30, 1.1));
    addErpStock(Database::Netsis, stock(QStringLiteral("S1"), 100, 0, 20));
    addErpStock(Database::Netsis, stock(QStringLiteral("S2"), 50, 1, 20));
    addErpStock(Database::Netsis, stock(QStringLiteral("S3"), 12.5, 0, 10));
    // Registers StandinErpKernel with the factory, so tests can create kernels without registering
    // one themselves.
    registerStandinErpKernel();
}

void TstErpKernel::cleanup()
{
    // Whatever a test did, every session it opened has ended with its objects.
    QCOMPARE(StandinErpKernel::openSessionCount(), 0);
    // The factory registration, the connection and the file are dropped in that order, the
    // connection before the directory that holds its file.
    ErpKernelFactory::clear();
    Database::reset();
    m_dir.reset();
}

void TstErpKernel::factoryWithoutKernel()
{
    // With no kernel registered, create throws an ErpError rather than returning null.
    ErpKernelFactory::clear();
    QCOMPARE(erpFailure([] { ErpKernelFactory::create(); }), QStringLiteral("NetOpenX bulunamadı"));

    registerStandinErpKernel();
    // A fault on the kernel step makes create throw with exactly that message; once the faults are
    // cleared the next create succeeds.
    setErpFault(Database::Netsis, QStringLiteral("kernel"), QStringLiteral("Lisans süresi doldu"));
    QCOMPARE(erpFailure([] { ErpKernelFactory::create(); }), QStringLiteral("Lisans süresi doldu"));
    clearErpFaults(Database::Netsis);
    QVERIFY(ErpKernelFactory::create() != nullptr);

    // A kernel on a connection that is not configured cannot start.
    registerStandinErpKernel(QStringLiteral("yok"));
    QVERIFY(!erpFailure([] { ErpKernelFactory::create(); }).isEmpty());
}

void TstErpKernel::numbering_data()
{
    // kind is an int column and is cast to ErpDocumentKind; 7 and 2 are the values the printer log
    // records for orders and waybills.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QChar>("series");
    QTest::addColumn<QString>("first");

    QTest::newRow("sipariş A") << 7 << QChar(u'A') << QStringLiteral("A00000000000001");
    QTest::newRow("irsaliye A") << 2 << QChar(u'A') << QStringLiteral("A00000000000001");
    // A small-letter series is returned as the capital, and a digit is a valid series too.
    QTest::newRow("küçük harf seri") << 7 << QChar(u'b') << QStringLiteral("B00000000000001");
    QTest::newRow("rakam seri") << 2 << QChar(u'7') << QStringLiteral("700000000000001");
}

void TstErpKernel::numbering()
{
    QFETCH(int, kind);
    QFETCH(QChar, series);
    QFETCH(QString, first);
    const auto k = static_cast<ErpDocumentKind>(kind);
    // The other kind shows that counters are kept per kind; otherSeries is always a series
    // different from the row's, so the same holds per series.
    const auto other = k == ErpDocumentKind::CustomerOrder ? ErpDocumentKind::SalesWaybill : ErpDocumentKind::CustomerOrder;
    const QChar otherSeries = first.at(0) == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');

    Erp e = openErp();
    auto doc = e.kernel->newDocument(*e.company, k);
    // A number is the series character followed by 14 digits, 15 characters in all, starting from
    // 1 on an unused series.
    const QString n1 = doc->nextNumber(series);
    QCOMPARE(n1, first);
    QCOMPARE(n1.size(), 15);
    // Asking does not use a number up.
    QCOMPARE(doc->nextNumber(series), first);

    fillDocument(*doc, n1, QStringLiteral("C001"), {{QStringLiteral("S1"), 1, 10}});
    // Saving is what uses a number up: the next document of the same kind and series now gets 2.
    doc->save();

    auto next = e.kernel->newDocument(*e.company, k);
    QCOMPARE(next->nextNumber(series), first.left(1) + QStringLiteral("00000000000002"));
    // Kinds and series count independently.
    QCOMPARE(e.kernel->newDocument(*e.company, other)->nextNumber(series), first);
    QCOMPARE(next->nextNumber(otherSeries), QString(otherSeries) + QStringLiteral("00000000000001"));

    // The counter row for this kind and series holds the last number used, so one save leaves 1.
    QCOMPARE(scalar(QStringLiteral("SELECT SON_NUMARA AS N FROM TBLEVRAKNO WHERE BELGE_TIPI = :T AND SERI = :S"),
                    {{QStringLiteral("T"), kind}, {QStringLiteral("S"), first.left(1)}}),
             1);
}

void TstErpKernel::numberingContinuesFromSavedNumbers()
{
    // A number given by hand moves the series on; other numbering schemes do not touch it.
    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A00000000000041"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 1, 10}});
    // A number that does not fit the series-plus-digits pattern is saved but not counted, so the
    // series still moves from 41 to 42.
    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A-ELLE-999"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 1, 10}});
    Erp e = openErp();
    auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::CustomerOrder);
    QCOMPARE(doc->nextNumber(QLatin1Char('A')), QStringLiteral("A00000000000042"));

    // A number once used is not handed out again, even when its document is gone.
    Query(Database::Netsis).sql(QStringLiteral("DELETE FROM TBLSIPAMAS WHERE FATIRS_NO = 'A00000000000041'")).exec();
    QCOMPARE(doc->nextNumber(QLatin1Char('A')), QStringLiteral("A00000000000042"));

    // Documents written by other means (demo data) are counted too.
    Query(Database::Netsis)
        .sql(QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU) VALUES ('A00000000000100', '6', 'C001')"))
        .exec();
    QCOMPARE(doc->nextNumber(QLatin1Char('A')), QStringLiteral("A00000000000101"));
}

void TstErpKernel::invalidSeries_data()
{
    QTest::addColumn<QChar>("series");
    // Rows cover an empty character, a space, a symbol and a non-ASCII letter; ASCII letters and
    // digits are accepted (numbering_data).
    QTest::newRow("boş") << QChar();
    QTest::newRow("boşluk") << QChar(u' ');
    QTest::newRow("işaret") << QChar(u'*');
    QTest::newRow("Türkçe harf") << QChar(u'Ş');
}

void TstErpKernel::invalidSeries()
{
    QFETCH(QChar, series);
    Erp e = openErp();
    auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::CustomerOrder);
    // The refusal comes from nextNumber itself, before any document data has been given.
    QVERIFY(erpFailure([&] { doc->nextNumber(series); }).startsWith(QStringLiteral("Geçersiz seri")));
}

void TstErpKernel::orderSavedWhole()
{
    // Branch 2, so the header and both lines must carry SUBE_KODU 2.
    Erp e = openErp(2);
    auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::CustomerOrder);
    // With no earlier S documents this is S followed by 1, which the header reads back after save.
    const QString number = doc->nextNumber(QLatin1Char('S'));
    doc->setPricesFromStockCard(false);
    // Marked without condition; conditionSteps shows such a document refuses the condition line
    // view.
    doc->setWithoutCondition(true);
    auto& h = doc->header();
    h.setDocumentNumber(number);
    h.setCustomerCode(QStringLiteral("C001"));
    // Orders have five date fields, each set a day later than the one before so the columns can be
    // told apart: FIILI_TARIH takes the fifth (+4 days), STHAR_TESTAR the second (+1 day).
    for (int i = 0; i < 5; ++i)
        h.setDate(static_cast<ErpDateField>(i), kDocDate.addDays(i));
    h.setVatIncluded(false);
    h.setSalespersonCode(QStringLiteral("P07"));
    h.setOrderReference(QStringLiteral("123456"));
    // Explanations 1 to 14 are all accepted and land in ACIK1 to ACIK14; explanation 17 is refused
    // (saveRefused).
    for (int i = 1; i <= 14; ++i)
        h.setExplanation(i, QStringLiteral("açıklama %1").arg(i));
    h.setFreightAmount(15);
    h.setProjectCode(QStringLiteral("PRJ1"));
    h.setFlag(QLatin1Char('E'));

    auto l1 = doc->newLine(QStringLiteral("S1"));
    l1->setQuantity(2);
    l1->setWarehouse(3);
    l1->setCurrencyType(1);
    l1->setListCurrencyType(1);
    l1->setCurrencyPrice(4.5);
    l1->setVatRate(20);
    // Discounts compound: 100 less 10 % is 90, less 5 % of that is 85.5, the STHAR_NF checked
    // below.
    l1->setDiscountRate(1, 10);
    l1->setDiscountRate(2, 5);
    l1->setGrossPrice(100);
    l1->setExtraField1(QStringLiteral("acil"));
    l1->setDueDays(45);
    l1->setDueDate(QDate(2024, 4, 19));
    l1->setProjectCode(QStringLiteral("PRJ1"));
    auto l2 = doc->newLine(QStringLiteral("S2"));
    l2->setQuantity(3);
    l2->setGrossPrice(50);
    l2->setNetPrice(40);
    l2->setVatRate(20);
    l2->setDiscountRate(6, 20);
    QCOMPARE(doc->lineCount(), 2);
    // index counts from 0, so the second line is 1, while STRA_SIPKONT numbers the same lines from
    // 1.
    QCOMPARE(l2->index(), 1);
    doc->save();
    QVERIFY(doc->isSaved());
    QCOMPARE(h.documentNumber(), QStringLiteral("S00000000000001"));

    Query head(Database::Netsis);
    head.sql(QStringLiteral("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = :NO")).bind(QStringLiteral("NO"), number).open();
    QVERIFY(!head.eof());
    QCOMPARE(head.text(QStringLiteral("FTIRSIP")), QStringLiteral("6"));
    QCOMPARE(head.integer(QStringLiteral("SUBE_KODU")), 2);
    QCOMPARE(head.text(QStringLiteral("CARI_KODU")), QStringLiteral("C001"));
    QCOMPARE(head.text(QStringLiteral("TARIH")), kDocDateText);
    QCOMPARE(head.text(QStringLiteral("FIILI_TARIH")), QStringLiteral("2024-03-09 00:00:00.000"));
    // Orders have no record-date field, so KAYITTARIHI is the fixed clock time.
    QCOMPARE(head.text(QStringLiteral("KAYITTARIHI")), QStringLiteral("2024-03-05 10:15:00.000"));
    QCOMPARE(head.text(QStringLiteral("KDV_DAHILMI")), QStringLiteral("H"));
    QCOMPARE(head.text(QStringLiteral("PLA_KODU")), QStringLiteral("P07"));
    QCOMPARE(head.text(QStringLiteral("ACIKLAMA")), QStringLiteral("123456"));
    QCOMPARE(head.text(QStringLiteral("PROJE_KODU")), QStringLiteral("PRJ1"));
    QCOMPARE(head.text(QStringLiteral("C_YEDEK6")), QStringLiteral("E"));
    QCOMPARE(head.text(QStringLiteral("KAYITYAPANKUL")), kUser);
    QCOMPARE(head.integer(QStringLiteral("TIPI")), 2);
    // 2 × 100 less 10 % and 5 % = 171, 3 × 40 = 120; VAT 20 % of 291; freight 15 on top.
    QCOMPARE(head.number(QStringLiteral("BRUTTUTAR")), 350.0);
    QCOMPARE(head.number(QStringLiteral("SAT_ISKT")), 59.0);
    QCOMPARE(head.number(QStringLiteral("KDV")), 58.2);
    QCOMPARE(head.number(QStringLiteral("FAT_ALTM1")), 15.0);
    // Grand total 364.2 is net 291 + VAT 58.2 + freight 15; FATKALEM_ADEDI sums the quantities, 2
    // + 3 = 5, not the number of lines.
    QCOMPARE(head.number(QStringLiteral("GENELTOPLAM")), 364.2);
    QCOMPARE(head.number(QStringLiteral("FATKALEM_ADEDI")), 5.0);

    Query lines(Database::Netsis);
    // ISK1 scales the stored first discount so it is compared as a rounded integer rather than as
    // an exact double.
    lines.sql(QStringLiteral("SELECT *, STHAR_SATISK * 100000 AS ISK1 FROM TBLSIPATRA WHERE FISNO = :NO ORDER BY SIRA"))
        .bind(QStringLiteral("NO"), number)
        .open();
    QVERIFY(!lines.eof());
    QCOMPARE(lines.text(QStringLiteral("STOK_KODU")), QStringLiteral("S1"));
    // STRA_SIPKONT numbers the order's lines from 1; waybill lines point at these numbers.
    QCOMPARE(lines.integer(QStringLiteral("STRA_SIPKONT")), 1);
    QCOMPARE(lines.text(QStringLiteral("STHAR_FTIRSIP")), QStringLiteral("6"));
    QCOMPARE(lines.text(QStringLiteral("STHAR_GCKOD")), QStringLiteral("C"));
    QCOMPARE(lines.text(QStringLiteral("STHAR_HTUR")), QStringLiteral("H"));
    // The line explanation carries the customer code, which the waybill detail query below filters
    // on.
    QCOMPARE(lines.text(QStringLiteral("STHAR_ACIKLAMA")), QStringLiteral("C001"));
    QCOMPARE(lines.integer(QStringLiteral("SUBE_KODU")), 2);
    QCOMPARE(lines.number(QStringLiteral("STHAR_GCMIK")), 2.0);
    QCOMPARE(lines.number(QStringLiteral("STHAR_BF")), 100.0);
    QCOMPARE(lines.number(QStringLiteral("STHAR_NF")), 85.5);
    QCOMPARE(qRound(lines.number(QStringLiteral("ISK1")) * 1000), 10000);
    QCOMPARE(lines.number(QStringLiteral("STHAR_SATISK2")), 5.0);
    QCOMPARE(lines.integer(QStringLiteral("DEPO_KODU")), 3);
    QCOMPARE(lines.integer(QStringLiteral("STHAR_DOVTIP")), 1);
    QCOMPARE(lines.integer(QStringLiteral("LISTE_DOVTIP")), 1);
    QCOMPARE(lines.number(QStringLiteral("STHAR_DOVFIAT")), 4.5);
    QCOMPARE(lines.text(QStringLiteral("EKALAN1")), QStringLiteral("acil"));
    QCOMPARE(lines.integer(QStringLiteral("STHAR_ODEGUN")), 45);
    QCOMPARE(lines.text(QStringLiteral("VADE_TARIHI")), QStringLiteral("2024-04-19 00:00:00.000"));
    QCOMPARE(lines.text(QStringLiteral("STHAR_TARIH")), kDocDateText);
    QCOMPARE(lines.text(QStringLiteral("STHAR_TESTAR")), QStringLiteral("2024-03-06 00:00:00.000"));
    // Nothing is delivered yet: FIRMA_DOVTUT on an order line counts the quantity delivered by
    // waybills.
    QCOMPARE(lines.number(QStringLiteral("FIRMA_DOVTUT")), 0.0);
    QVERIFY(lines.next());
    QCOMPARE(lines.text(QStringLiteral("STOK_KODU")), QStringLiteral("S2"));
    QCOMPARE(lines.integer(QStringLiteral("STRA_SIPKONT")), 2);
    QCOMPARE(lines.number(QStringLiteral("STHAR_NF")), 40.0);
    QCOMPARE(lines.number(QStringLiteral("STRA_SATISK6")), 20.0);
    QVERIFY(!lines.next());

    // The extra fields as the merging screen reads them back.
    Query ek(Database::Netsis);
    // TBLFATUEK is keyed by document number, customer and kind code: '6' for orders and '3' for
    // waybills, the same codes as the header FTIRSIP.
    ek.sql(QStringLiteral("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 "
                          "FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'"))
        .bind(QStringLiteral("FATIRSNO"), number)
        .bind(QStringLiteral("CKOD"), QStringLiteral("C001"))
        .open();
    QVERIFY(!ek.eof());
    for (int i = 1; i <= 14; ++i)
        QCOMPARE(ek.text(QStringLiteral("ACIK%1").arg(i)), QStringLiteral("açıklama %1").arg(i));

    // A saved document stays as it was saved.
    QVERIFY(!erpFailure([&] { h.setCustomerCode(QStringLiteral("C002")); }).isEmpty());
    QVERIFY(!erpFailure([&] { l1->setQuantity(9); }).isEmpty());
    QVERIFY(!erpFailure([&] { doc->save(); }).isEmpty());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TBLSIPATRA")), 2);
}

void TstErpKernel::waybillDeliversOrderLines()
{
    // Two orders of C001 to deliver from: the first with S1 × 10 and S2 × 5, the second with S3 ×
    // 8.
    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A00000000000001"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 10, 100}, {QStringLiteral("S2"), 5, 50}});
    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A00000000000002"), QStringLiteral("C001"),
                 {{QStringLiteral("S3"), 8, 12.5}});

    Erp e = openErp();
    auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::SalesWaybill);
    const QString number = doc->nextNumber(QLatin1Char('I'));
    // Lines of two orders of one customer in one waybill, each linked to its own order line.
    fillDocument(*doc, number, QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 4, 100, QStringLiteral("A00000000000001"), 1},
                  {QStringLiteral("S2"), 5, 50, QStringLiteral("A00000000000001"), 2},
                  {QStringLiteral("S3"), 8, 12.5, QStringLiteral("A00000000000002"), 1}});
    // Waybills do have a record-date field, so KAYITTARIHI takes 16:30 here instead of the clock
    // time.
    doc->header().setDate(ErpDateField::RecordDate, QDateTime(QDate(2024, 3, 5), QTime(16, 30)));
    doc->header().setExplanation(1, QStringLiteral("3 koli"));
    {
        auto first = doc->newLine(QStringLiteral("S1"));   // a line without an order behind it
        first->setQuantity(1);
        first->setExtraField1(QStringLiteral("raf 4"));
    }
    // The unlinked line was added after the three linked ones, so it is read back fourth, with
    // empty order number and line.
    doc->save();

    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TBLFATUIRS WHERE FATIRS_NO = :NO AND FTIRSIP = '3' "
                                   "AND KAYITTARIHI = '2024-03-05 16:30:00.000'"),
                    {{QStringLiteral("NO"), number}}),
             1);

    // The lines as the invoice detail reads them.
    Query lines(Database::Netsis);
    // Waybill lines go to TBLSTHAR with kind '3', direction 'C', document type 'I' and the
    // customer as explanation; SUBE_KODU is 0 because openErp defaults to branch 0.
    lines.sql(QStringLiteral("SELECT * FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3' AND STHAR_GCKOD = 'C' AND STHAR_BGTIP = 'I' "
                             "AND FISNO = :NO AND SUBE_KODU = 0 AND STHAR_ACIKLAMA = 'C001' ORDER BY SIRA"))
        .bind(QStringLiteral("NO"), number)
        .open();
    QStringList links;
    // Each entry is stock:order/orderLine:quantity:extra field.
    for (; !lines.eof(); lines.next())
        links << QStringLiteral("%1:%2/%3:%4:%5")
                     .arg(lines.text(QStringLiteral("STOK_KODU")), lines.text(QStringLiteral("STHAR_SIPNUM")),
                          lines.text(QStringLiteral("STRA_SIPKONT")), lines.text(QStringLiteral("STHAR_GCMIK")),
                          lines.text(QStringLiteral("EKALAN")));
    QCOMPARE(links, QStringList({QStringLiteral("S1:A00000000000001/1:4:"), QStringLiteral("S2:A00000000000001/2:5:"),
                                 QStringLiteral("S3:A00000000000002/1:8:"), QStringLiteral("S1:/:1:raf 4")}));

    // The order lines know what was delivered: 6 of 10 still open, the others done.
    Query open(Database::Netsis);
    // Open quantity is the ordered quantity less FIRMA_DOVTUT: 10 − 4 = 6 on the first line, 5 − 5
    // and 8 − 8 = 0 on the fully delivered ones.
    open.sql(QStringLiteral("SELECT FISNO || '/' || STRA_SIPKONT || '=' || (STHAR_GCMIK - FIRMA_DOVTUT) AS K "
                            "FROM TBLSIPATRA ORDER BY FISNO, STRA_SIPKONT"))
        .open();
    QStringList open_;
    for (; !open.eof(); open.next())
        open_ << open.text(QStringLiteral("K"));
    QCOMPARE(open_, QStringList({QStringLiteral("A00000000000001/1=6.0"), QStringLiteral("A00000000000001/2=0.0"),
                                 QStringLiteral("A00000000000002/1=0.0")}));

    // Explanation 1 of the waybill header lands in ACIK1 of the waybill's extra-field row.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TBLFATUEK WHERE FKOD = '3' AND FATIRSNO = :NO "
                                   "AND CKOD = 'C001' AND ACIK1 = '3 koli'"),
                    {{QStringLiteral("NO"), number}}),
             1);
}

void TstErpKernel::waybillLinkRefused_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<QString>("message");

    // Rows: an unknown order, an unknown line of a known order, a line whose stock differs from
    // the waybill line, more than the 10 still open, and a line already closed.
    QTest::newRow("olmayan sipariş") << "A00000000000009" << 1 << "S1" << 1.0 << false << "Sipariş kalemi bulunamadı";
    QTest::newRow("olmayan kalem") << "A00000000000001" << 7 << "S1" << 1.0 << false << "Sipariş kalemi bulunamadı";
    QTest::newRow("başka stok") << "A00000000000001" << 1 << "S2" << 1.0 << false << "Sipariş kalemi bulunamadı";
    QTest::newRow("kalandan fazla") << "A00000000000001" << 1 << "S1" << 10.5 << false << "kalan miktarı 10";
    QTest::newRow("kapalı kalem") << "A00000000000001" << 1 << "S1" << 1.0 << true << "Sipariş kalemi kapalı";
}

void TstErpKernel::waybillLinkRefused()
{
    QFETCH(QString, order);
    QFETCH(int, key);
    QFETCH(QString, stock);
    QFETCH(double, quantity);
    QFETCH(bool, closeFirst);
    QFETCH(QString, message);

    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A00000000000001"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 10, 100}, {QStringLiteral("S2"), 5, 50}});
    // A line is closed by writing 'K' into STHAR_HTUR of the first order line; open lines carry
    // 'H'.
    if (closeFirst)
        Query(Database::Netsis).sql(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE STRA_SIPKONT = 1")).exec();
    // Taken after the order is saved, so the comparison covers only what the waybill save does.
    const auto before = snapshot();

    Erp e = openErp();
    auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::SalesWaybill);
    // A good line first: its rows and its delivery must go back with the refused one.
    fillDocument(*doc, QStringLiteral("I00000000000001"), QStringLiteral("C001"),
                 {{QStringLiteral("S2"), 2, 50, QStringLiteral("A00000000000001"), 2},
                  {stock, quantity, 100, order, key}});
    // Matched with contains, since the message may carry more text around the part the row names.
    const QString failure = erpFailure([&] { doc->save(); });
    QVERIFY2(failure.contains(message), qPrintable(failure));
    // A refused save leaves the document unsaved.
    QVERIFY(!doc->isSaved());
    QCOMPARE(snapshot(), before);
}

void TstErpKernel::faultLeavesNothingWritten_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("condition");

    // step names where the fault is raised and condition the subject it is tied to, such as a
    // document number, a stock code or a series; the first row binds no subject.
    QTest::newRow("kaydet") << "kaydet" << "";
    QTest::newRow("kaydet, bu belge") << "kaydet" << "I00000000000001";
    QTest::newRow("ikinci kalem") << "kalem" << "S2";
    QTest::newRow("kalem görünümü") << "kalemgorunum" << "S1";
    QTest::newRow("numara") << "numara" << "I";
}

void TstErpKernel::faultLeavesNothingWritten()
{
    QFETCH(QString, step);
    QFETCH(QString, condition);

    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A00000000000001"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 10, 100}, {QStringLiteral("S2"), 5, 50}});
    const auto before = snapshot();
    const QString fault = QStringLiteral("Uzak sunucu yanıt vermedi (%1)").arg(step);
    setErpFault(Database::Netsis, step, fault, condition);
    // A fault bound to another subject stays quiet.
    setErpFault(Database::Netsis, QStringLiteral("kaydet"), QStringLiteral("başka belge"), QStringLiteral("X"));

    // The transfer as the callers run it: number, header, lines with their line views, save.
    auto transfer = [&](QString& number) {
        // Each run opens and releases its own kernel; a fault anywhere inside still ends the
        // session before erpFailure returns, which cleanup checks.
        Erp e = openErp();
        auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::SalesWaybill);
        // The number comes from a second document object, so the document being saved has not
        // reserved it.
        number = e.kernel->newDocument(*e.company, ErpDocumentKind::SalesWaybill)->nextNumber(QLatin1Char('I'));
        doc->setPricesFromStockCard(false);
        doc->header().setDocumentNumber(number);
        doc->header().setCustomerCode(QStringLiteral("C001"));
        doc->header().setExplanation(2, QStringLiteral("kargo"));
        int index = 0;
        for (const auto& [stock, key] : {std::pair{QStringLiteral("S1"), 1}, std::pair{QStringLiteral("S2"), 2}}) {
            auto line = doc->newLine(stock);
            line->setQuantity(2);
            // The view reports the card's currency type and price for the line just added, and
            // index counts the lines added so far.
            const ErpLineView view = doc->lineView(index++);
            line->setCurrencyType(view.currencyType);
            line->setCurrencyPrice(view.price);
            line->setSourceOrder(QStringLiteral("A00000000000001"), key);
        }
        doc->save();
        e.company->close();
        e.kernel->release();
    };

    QString number;
    // The message comes back unchanged whichever step raised it.
    QCOMPARE(erpFailure([&] { transfer(number); }), fault);
    QCOMPARE(snapshot(), before);

    // The number was not used up, and the same transfer goes through once the fault is gone.
    clearErpFaults(Database::Netsis);
    QString retried;
    QCOMPARE(erpFailure([&] { transfer(retried); }), QString());
    // The retry gets number 1 again, so the failed run used no number.
    QCOMPARE(retried, QStringLiteral("I00000000000001"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TBLSTHAR")), 2);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TBLFATUIRS")), 1);
    // FIRMA_DOVTUT sums to 4, the 2 + 2 delivered by the one successful transfer.
    QCOMPARE(scalar(QStringLiteral("SELECT SUM(FIRMA_DOVTUT) AS N FROM TBLSIPATRA")), 4);
}

void TstErpKernel::saveRefused_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");

    // variant selects the single rule an otherwise valid order breaks; a line named in a message
    // is counted from 1.
    QTest::newRow("numara yok") << 0 << "Belge numarası verilmedi";
    QTest::newRow("numara 16 karakter") << 1 << "en çok 15 karakter";
    QTest::newRow("cari yok") << 2 << "Cari kodu verilmedi";
    QTest::newRow("bilinmeyen cari") << 3 << "Cari bulunamadı: C999";
    QTest::newRow("kalem yok") << 4 << "Belgede kalem yok";
    QTest::newRow("sıfır miktar") << 5 << "2. kalemde (S2) miktar sıfırdan büyük olmalı";
    QTest::newRow("bilinmeyen stok") << 6 << "Stok kartı bulunamadı: S999";
    QTest::newRow("aynı numara") << 7 << "A00000000000005 numaralı belge zaten kayıtlı";
    QTest::newRow("siparişte altıncı tarih") << 8 << "6. tarih alanı yok";
    QTest::newRow("sipariş kaleminde kaynak sipariş") << 9 << "yalnız irsaliye kalemine";
    QTest::newRow("yedinci iskonto") << 10 << "1 ile 6 arasında";
    QTest::newRow("ACIK17") << 11 << "ACIK17";
}

void TstErpKernel::saveRefused()
{
    QFETCH(int, variant);
    QFETCH(QString, message);

    // Saved first so variant 7 can reuse its number.
    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A00000000000005"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 1, 10}});
    const auto before = snapshot();

    Erp e = openErp();
    auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::CustomerOrder);
    // The whole build runs inside erpFailure, so it does not matter whether a setter or save
    // refuses; either way nothing may be written.
    const QString failure = erpFailure([&] {
        auto& h = doc->header();
        // Variant 1 is one digit longer than the 15-character numbers, variant 7 the number
        // already saved, the others a free number.
        h.setDocumentNumber(variant == 0 ? QString()
                            : variant == 1 ? QStringLiteral("A000000000000001")
                            : variant == 7 ? QStringLiteral("A00000000000005")
                                           : QStringLiteral("A00000000000006"));
        if (variant != 2)
            h.setCustomerCode(variant == 3 ? QStringLiteral("C999") : QStringLiteral("C001"));
        // RecordDate is the sixth date field, which orders do not have.
        h.setDate(variant == 8 ? ErpDateField::RecordDate : ErpDateField::Date, kDocDate);
        h.setExplanation(variant == 11 ? 17 : 1, QStringLiteral("x"));
        if (variant != 4) {
            auto l1 = doc->newLine(QStringLiteral("S1"));
            l1->setQuantity(1);
            // Discount index 7 lies outside the 1 to 6 range.
            l1->setDiscountRate(variant == 10 ? 7 : 1, 5);
            if (variant == 9)
                l1->setSourceOrder(QStringLiteral("A00000000000005"), 1);
            auto l2 = doc->newLine(variant == 6 ? QStringLiteral("S999") : QStringLiteral("S2"));
            l2->setQuantity(variant == 5 ? 0 : 1);
        }
        doc->save();
    });
    QVERIFY2(failure.contains(message), qPrintable(failure));
    QCOMPARE(snapshot(), before);
}

void TstErpKernel::conditionSteps()
{
    Erp e = openErp();
    {
        // The customer with a condition: payment terms and salesperson come from it.
        auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::CustomerOrder);
        // The calls must come in order: prepareCondition needs the customer code, and
        // applyCondition needs prepareCondition.
        QVERIFY(erpFailure([&] { doc->prepareCondition(); }).contains(QStringLiteral("cari kodu")));
        doc->setPricesFromStockCard(false);
        doc->header().setDocumentNumber(QStringLiteral("K00000000000001"));
        doc->header().setCustomerCode(QStringLiteral("C002"));
        doc->header().setDate(ErpDateField::Date, kDocDate);
        // The customer's price multiplier is read from the card as soon as the code is set.
        QCOMPARE(doc->header().customerMultiplier(), 1.1);
        QVERIFY(erpFailure([&] { doc->applyCondition(); }).contains(QStringLiteral("hazırlanmadan")));
        doc->prepareCondition();
        doc->applyCondition();
        auto line = doc->newLine(QStringLiteral("S2"));
        line->setQuantity(1);

        // The plain view shows the stock card: S2 in currency 1 at 50, with no due days.
        const ErpLineView plain = doc->lineView(0);
        QCOMPARE(plain.currencyType, 1);
        QCOMPARE(plain.price, 50.0);
        QCOMPARE(plain.dueDays, 0);
        // The condition view adds C002's 30 due days, and its due date is the document date plus
        // those 30 days.
        const ErpLineView cond = doc->conditionLineView(0);
        QCOMPARE(cond.price, 50.0);
        QCOMPARE(cond.dueDays, 30);
        QCOMPARE(cond.dueDate, QDate(2024, 4, 4));
        // Asking for a line that does not exist is an error, not an empty view.
        QVERIFY(erpFailure([&] { doc->lineView(1); }).contains(QStringLiteral("Kalem bulunamadı")));
        doc->save();

        Query head(Database::Netsis);
        head.sql(QStringLiteral("SELECT h.KOSULKODU, h.ODEMEGUNU, h.ODEMETARIHI, h.PLA_KODU, h.CARICARPAN, l.STHAR_BF "
                                "FROM TBLSIPAMAS h JOIN TBLSIPATRA l ON l.FISNO = h.FATIRS_NO "
                                "WHERE h.FATIRS_NO = 'K00000000000001'"))
            .open();
        QVERIFY(!head.eof());
        // The header records condition K1, the customer's 30 payment days, its due date,
        // salesperson P02 and multiplier 1.1.
        QCOMPARE(head.text(QStringLiteral("KOSULKODU")), QStringLiteral("K1"));
        QCOMPARE(head.integer(QStringLiteral("ODEMEGUNU")), 30);
        QCOMPARE(head.text(QStringLiteral("ODEMETARIHI")), QStringLiteral("2024-04-04 00:00:00.000"));
        QCOMPARE(head.text(QStringLiteral("PLA_KODU")), QStringLiteral("P02"));
        QCOMPARE(head.number(QStringLiteral("CARICARPAN")), 1.1);
        QCOMPARE(head.number(QStringLiteral("STHAR_BF")), 0.0);   // first switch off: no card price
    }
    {
        // Without a condition: the customer has none, and a document marked so gives no condition view.
        auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::CustomerOrder);
        // No number or date is set yet: the condition check only needs the customer.
        doc->header().setCustomerCode(QStringLiteral("C001"));
        QVERIFY(erpFailure([&] { doc->prepareCondition(); }).contains(QStringLiteral("koşulu yok")));
        doc->setWithoutCondition(true);
        auto line = doc->newLine(QStringLiteral("S1"));
        // A document marked without condition has only the plain view, which takes S1's card price
        // 100.
        QVERIFY(erpFailure([&] { doc->conditionLineView(0); }).contains(QStringLiteral("Koşulsuz")));
        QCOMPARE(doc->lineView(0).price, 100.0);
        // C001 has multiplier 1.
        QCOMPARE(doc->header().customerMultiplier(), 1.0);
        line->setQuantity(2);
        doc->header().setDocumentNumber(QStringLiteral("K00000000000002"));
        doc->save();
        // First switch left on: the line took the card's price.
        QCOMPARE(scalar(QStringLiteral("SELECT STHAR_BF AS N FROM TBLSIPATRA WHERE FISNO = 'K00000000000002'")), 100);
    }
}

void TstErpKernel::login_data()
{
    // databaseType 0 is the only one accepted.
    QTest::addColumn<int>("databaseType");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("branch");
    QTest::addColumn<QString>("message");   // empty: the login succeeds

    const QString wrong = QStringLiteral("Kullanıcı adı veya şifre hatalı");
    QTest::newRow("doğru") << 0 << kCompany << kUser << kPassword << 0 << QString();
    // User names compare by Turkish letter case: "ı" is the small "I", "i" the small "İ".
    QTest::newRow("şirket ve kullanıcı küçük harf") << 0 << kCompany.toLower() << QStringLiteral("netsıs1") << kPassword << 2 << QString();
    QTest::newRow("kullanıcı i ile") << 0 << kCompany << QStringLiteral("netsis1") << kPassword << 0 << wrong;
    // The password compares case-sensitively.
    QTest::newRow("yanlış şifre") << 0 << kCompany << kUser << QStringLiteral("kış-parola.77") << 0 << wrong;
    QTest::newRow("boş şifre") << 0 << kCompany << kUser << QString() << 0 << wrong;
    QTest::newRow("bilinmeyen kullanıcı") << 0 << kCompany << QStringLiteral("NETSIS9") << kPassword << 0 << wrong;
    QTest::newRow("boş kullanıcı") << 0 << kCompany << QString() << kPassword << 0 << wrong;
    QTest::newRow("bilinmeyen şirket") << 0 << QStringLiteral("YOK") << kUser << kPassword << 0 << "Şirket bulunamadı: YOK";
    // An unknown branch names both the company and the branch in its message.
    QTest::newRow("bilinmeyen şube") << 0 << kCompany << kUser << kPassword << 5 << "VELTRA2024 şirketinde 5 kodlu şube tanımlı değil";
    QTest::newRow("başka veritabanı tipi") << 1 << kCompany << kUser << kPassword << 0 << "Desteklenmeyen veritabanı tipi: 1";
}

void TstErpKernel::login()
{
    QFETCH(int, databaseType);
    QFETCH(QString, company);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, branch);
    QFETCH(QString, message);

    // Only the session is opened inside erpFailure, so a kernel failure fails the test outright.
    auto kernel = ErpKernelFactory::create();
    std::unique_ptr<ErpCompany> session;
    const QString failure = erpFailure([&] {
        session = kernel->openCompany(databaseType, company, QStringLiteral("TEMELSET"), QString(), user, password, branch);
    });
    QCOMPARE(failure, message);
    if (message.isEmpty()) {
        QVERIFY(session && session->isOpen());
        QCOMPARE(session->branch(), branch);
        // The session reports the company's stored name even when it was opened with a lower-cased
        // one.
        QCOMPARE(session->name(), kCompany);
        QCOMPARE(StandinErpKernel::openSessionCount(), 1);
        session->close();
        QVERIFY(!session->isOpen());
    }
    // Whether the login succeeded or was refused, no session is left counted.
    QCOMPARE(StandinErpKernel::openSessionCount(), 0);
}

void TstErpKernel::passwordKeptAsSaltedDigest()
{
    addErpUser(Database::Netsis, QStringLiteral("NETSIS2"), kPassword);
    Query q(Database::Netsis);
    // Every column of every user row is read, so the plain password may appear nowhere in the
    // table.
    q.sql(QStringLiteral("SELECT * FROM TBLNETSISKULLANICI ORDER BY KULLANICI_ADI")).open();
    QStringList digests;
    const QString plain = QString::fromLatin1(
        QCryptographicHash::hash(kPassword.toUtf8(), QCryptographicHash::Sha256).toHex());
    for (; !q.eof(); q.next()) {
        for (const QString& column : q.columns())
            QVERIFY(!q.text(column).contains(kPassword));
        const QString digest = q.text(QStringLiteral("SIFRE_OZETI"));
        QCOMPARE(digest.size(), 64);
        QVERIFY(digest != plain);
        digests << digest;
    }
    QCOMPARE(digests.size(), 2);
    QVERIFY(digests.at(0) != digests.at(1));   // same password, different salt
    QVERIFY(verifyErpUser(Database::Netsis, QStringLiteral("NETSIS2"), kPassword));
    // One trailing space is enough to fail verification.
    QVERIFY(!verifyErpUser(Database::Netsis, QStringLiteral("NETSIS2"), kPassword + QLatin1Char(' ')));

    // A user switched off cannot open a company any more.
    Query(Database::Netsis).sql(QStringLiteral("UPDATE TBLNETSISKULLANICI SET AKTIF = 'H' WHERE KULLANICI_ADI = 'NETSIS1'")).exec();
    // A switched-off user gets the same message as a wrong password.
    QCOMPARE(erpFailure([] { openErp(); }), QStringLiteral("Kullanıcı adı veya şifre hatalı"));
}

void TstErpKernel::queryObject()
{
    Erp e = openErp(2);
    auto q = e.kernel->newQuery(*e.company);
    // The branch is appended to the text rather than bound; ISNULL turns a missing value into 'H'.
    const QString condition = QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =");
    q->open(condition + QString::number(2));
    QVERIFY(!q->eof());
    QCOMPARE(q->fieldText(QStringLiteral("C_YEDEK16")), QStringLiteral("H"));

    // bind returns the query, so exec can follow in one expression; exec returns the number of
    // changed rows, 1 for branch 2.
    QCOMPARE(q->bind(QStringLiteral("SUBE"), 2).exec(QStringLiteral("UPDATE TBLSFATUPRM SET C_YEDEK16 = 'E' WHERE SUBE_KODU = :SUBE")), 1);
    q->open(condition + QString::number(2));
    // Field names match regardless of case.
    QCOMPARE(q->fieldText(QStringLiteral("c_yedek16")), QStringLiteral("E"));
    // Branch 0 was not touched by the update.
    q->open(condition + QString::number(0));
    QCOMPARE(q->fieldText(QStringLiteral("C_YEDEK16")), QStringLiteral("H"));

    // No row reads as empty text; an unknown field and a broken statement are errors.
    q->open(condition + QString::number(9));
    QVERIFY(q->eof());
    QCOMPARE(q->fieldText(QStringLiteral("C_YEDEK16")), QString());
    // The error names the unknown field.
    QVERIFY(erpFailure([&] { q->fieldText(QStringLiteral("YOK")); }).contains(QStringLiteral("YOK")));
    QVERIFY(!erpFailure([&] { q->exec(QStringLiteral("UPDATE TBLYOK SET A = 1")); }).isEmpty());

    q->open(QStringLiteral("SELECT SUBE_KODU FROM TBLSFATUPRM ORDER BY SUBE_KODU"));
    QStringList branches;
    for (; !q->eof(); q->next())
        branches << q->fieldText(QStringLiteral("SUBE_KODU"));
    QCOMPARE(branches, QStringList({QStringLiteral("0"), QStringLiteral("2")}));

    // A fault with a subject fires only on statements that name it: the table is given in small
    // letters and still matches the upper-case statement, while SELECT 1 goes through.
    setErpFault(Database::Netsis, QStringLiteral("sorgu"), QStringLiteral("Sorgu zaman aşımı"), QStringLiteral("tblsfatuprm"));
    QCOMPARE(erpFailure([&] { q->open(condition + QString::number(2)); }), QStringLiteral("Sorgu zaman aşımı"));
    QCOMPARE(erpFailure([&] { q->open(QStringLiteral("SELECT 1 AS N")); }), QString());

    // The query object belongs to its session.
    e.company->close();
    // After close, the query refuses every call with the closed-session message.
    QCOMPARE(erpFailure([&] { q->open(QStringLiteral("SELECT 1 AS N")); }), QStringLiteral("Şirket oturumu kapalı"));
}

void TstErpKernel::queryClosesErpLines()
{
    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A00000000000001"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 10, 100}, {QStringLiteral("S2"), 5, 50}});
    saveDocument(ErpDocumentKind::SalesWaybill, QStringLiteral("I00000000000001"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 4, 100, QStringLiteral("A00000000000001"), 1}});

    // The closing statements address the line tables by their short names, values as literals.
    Erp e = openErp();
    auto q = e.kernel->newQuery(*e.company);
    // quoted turns a value into an SQL string literal; these statements are built as text, not
    // with binds.
    const auto lit = [](const QString& v) { return ErpQuery::quoted(v); };
    // SIPATRA and STHAR are the table names without the TBL prefix and reach TBLSIPATRA and
    // TBLSTHAR; GETDATE() yields the fixed clock time.
    const int lines = q->exec(QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = %1 "
                                             "AND STOK_KODU = %2 AND STRA_SIPKONT = %3AND STHAR_ACIKLAMA = %4 AND STHAR_GCKOD = 'C'")
                                  .arg(lit(QStringLiteral("A00000000000001")), lit(QStringLiteral("S1")),
                                       lit(QStringLiteral("1")), lit(QStringLiteral("C001"))));
    QCOMPARE(lines, 1);
    q->exec(QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = %1 AND STOK_KODU = %2 "
                           "AND STRA_SIPKONT = %3AND STHAR_GCKOD = 'C'")
                .arg(lit(QStringLiteral("A00000000000001")), lit(QStringLiteral("S1")), lit(QStringLiteral("1"))));

    Query order(Database::Netsis);
    order.sql(QStringLiteral("SELECT STRA_SIPKONT, STHAR_HTUR, YEDEK17, FIRMA_DOVTUT FROM TBLSIPATRA ORDER BY STRA_SIPKONT")).open();
    QCOMPARE(order.text(QStringLiteral("STHAR_HTUR")), QStringLiteral("K"));
    QCOMPARE(order.text(QStringLiteral("YEDEK17")), QStringLiteral("2024-03-05 10:15:00.000"));
    QCOMPARE(order.number(QStringLiteral("FIRMA_DOVTUT")), 4.0);   // the rest of the row is kept
    QVERIFY(order.next());
    QCOMPARE(order.text(QStringLiteral("STHAR_HTUR")), QStringLiteral("H"));
    QVERIFY(order.isNull(QStringLiteral("YEDEK17")));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) AS N FROM TBLSTHAR WHERE STHAR_SIP_TURU = 'K' AND STHAR_SIPNUM = 'A00000000000001'")), 1);
}

void TstErpKernel::quotedLiteral_data()
{
    QTest::addColumn<QString>("value");
    // Rows cover a plain number, an embedded quote, a value that closes the literal and adds a
    // statement, Turkish letters and an empty value.
    QTest::newRow("düz") << QStringLiteral("A00000000000001");
    QTest::newRow("tırnak") << QStringLiteral("O'NEIL");
    QTest::newRow("ifade sonu") << QStringLiteral("x'; DELETE FROM TBLSFATUPRM; --");
    QTest::newRow("Türkçe") << QStringLiteral("Şİşe'ğ");
    QTest::newRow("boş") << QString();
}

void TstErpKernel::quotedLiteral()
{
    QFETCH(QString, value);
    Erp e = openErp();
    auto q = e.kernel->newQuery(*e.company);
    // The value must come back exactly and COUNT(*) must still be 2, the two branch rows, so the
    // literal did not end the statement.
    q->open(QStringLiteral("SELECT %1 AS V, COUNT(*) AS N FROM TBLSFATUPRM").arg(ErpQuery::quoted(value)));
    QCOMPARE(q->fieldText(QStringLiteral("V")), value);
    QCOMPARE(q->fieldText(QStringLiteral("N")), QStringLiteral("2"));
}

void TstErpKernel::printer()
{
    saveDocument(ErpDocumentKind::CustomerOrder, QStringLiteral("A00000000000001"), QStringLiteral("C001"),
                 {{QStringLiteral("S1"), 1, 100}});
    Erp e = openErp(2);
    auto p = e.kernel->newPrinter(*e.company);
    // print returns whether a document of that kind, customer and number was found.
    QVERIFY(p->print(ErpDocumentKind::CustomerOrder, QStringLiteral("C001"), QStringLiteral("A00000000000001")));
    // Another customer's or another kind's document of that number is not there.
    QVERIFY(!p->print(ErpDocumentKind::CustomerOrder, QStringLiteral("C002"), QStringLiteral("A00000000000001")));
    QVERIFY(!p->print(ErpDocumentKind::SalesWaybill, QStringLiteral("C001"), QStringLiteral("A00000000000001")));

    // With a fault on printing, print throws instead of returning.
    setErpFault(Database::Netsis, QStringLiteral("yazdir"), QStringLiteral("Yazıcı hazır değil"));
    QCOMPARE(erpFailure([&] { p->print(ErpDocumentKind::CustomerOrder, QStringLiteral("C001"), QStringLiteral("A00000000000001")); }),
             QStringLiteral("Yazıcı hazır değil"));

    Query log(Database::Netsis);
    // Each print that returned is logged with kind, customer, number, branch, user, found flag E
    // or H and the clock time; the faulted call adds no row, so three rows remain.
    log.sql(QStringLiteral("SELECT BELGE_TIPI || ':' || CARI_KODU || ':' || BELGE_NO || ':' || SUBE_KODU || ':' || KULLANICI "
                           "|| ':' || BULUNDU || ':' || ZAMAN AS T FROM STANDIN_ERP_YAZDIRMA ORDER BY INCKEYNO"))
        .open();
    QStringList rows;
    for (; !log.eof(); log.next())
        rows << log.text(QStringLiteral("T"));
    QCOMPARE(rows, QStringList({QStringLiteral("7:C001:A00000000000001:2:NETSIS1:E:2024-03-05 10:15:00.000"),
                                QStringLiteral("7:C002:A00000000000001:2:NETSIS1:H:2024-03-05 10:15:00.000"),
                                QStringLiteral("2:C001:A00000000000001:2:NETSIS1:H:2024-03-05 10:15:00.000")}));
}

void TstErpKernel::sessions()
{
    {
        // Two companies on one kernel; closing one leaves the other, release ends all.
        auto kernel = ErpKernelFactory::create();
        // One kernel can hold sessions on two branches of the same company at once.
        auto a = kernel->openCompany(0, kCompany, QStringLiteral("TEMELSET"), QString(), kUser, kPassword, 0);
        auto b = kernel->openCompany(0, kCompany, QStringLiteral("TEMELSET"), QString(), kUser, kPassword, 2);
        QCOMPARE(StandinErpKernel::openSessionCount(), 2);
        // The document is bound to session a and fails once a is closed.
        auto doc = kernel->newDocument(*a, ErpDocumentKind::CustomerOrder);
        a->close();
        a->close();   // twice is harmless
        QCOMPARE(StandinErpKernel::openSessionCount(), 1);
        QCOMPARE(erpFailure([&] { doc->header().setCustomerCode(QStringLiteral("C001")); }), QStringLiteral("Şirket oturumu kapalı"));
        QCOMPARE(erpFailure([&] { kernel->newQuery(*a); }), QStringLiteral("Şirket oturumu kapalı"));

        // A company of another kernel is not this kernel's.
        auto other = ErpKernelFactory::create();
        // b belongs to kernel, so another kernel refuses to make documents for it.
        QVERIFY(!erpFailure([&] { other->newDocument(*b, ErpDocumentKind::CustomerOrder); }).isEmpty());

        // release closes every session still open, here b, and the kernel cannot open companies
        // afterwards.
        kernel->release();
        QVERIFY(!b->isOpen());
        QCOMPARE(StandinErpKernel::openSessionCount(), 0);
        QVERIFY(!erpFailure([&] {
            kernel->openCompany(0, kCompany, QStringLiteral("TEMELSET"), QString(), kUser, kPassword, 0);
        }).isEmpty());
    }
    {
        // A failed action that never reaches close/release still ends its session with its objects.
        const QString failure = erpFailure([] {
            // close and release are never reached here; destroying the Erp and the document still
            // ends the session.
            Erp e = openErp();
            auto doc = e.kernel->newDocument(*e.company, ErpDocumentKind::CustomerOrder);
            QCOMPARE(StandinErpKernel::openSessionCount(), 1);
            doc->save();   // empty document
        });
        // An empty document fails first on its missing number.
        QCOMPARE(failure, QStringLiteral("Belge numarası verilmedi"));
        QCOMPARE(StandinErpKernel::openSessionCount(), 0);
    }
    {
        // Reported failures of closing and releasing still let everything go.
        setErpFault(Database::Netsis, QStringLiteral("sirketkapat"), QStringLiteral("Oturum kapatılamadı"));
        setErpFault(Database::Netsis, QStringLiteral("birak"), QStringLiteral("Çekirdek bırakılamadı"));
        Erp e = openErp();
        auto extra = e.kernel->openCompany(0, kCompany, QStringLiteral("TEMELSET"), QString(), kUser, kPassword, 2);
        QCOMPARE(erpFailure([&] { e.company->close(); }), QStringLiteral("Oturum kapatılamadı"));
        QVERIFY(!e.company->isOpen());
        QCOMPARE(StandinErpKernel::openSessionCount(), 1);
        QCOMPARE(erpFailure([&] { e.kernel->release(); }), QStringLiteral("Çekirdek bırakılamadı"));
        QVERIFY(!extra->isOpen());
        QCOMPARE(StandinErpKernel::openSessionCount(), 0);
    }
    {
        // A session refused at opening is never counted.
        setErpFault(Database::Netsis, QStringLiteral("sirketac"), QStringLiteral("Lisans sayısı aşıldı"), kUser);
        QCOMPARE(erpFailure([] { openErp(); }), QStringLiteral("Lisans sayısı aşıldı"));
        QCOMPARE(StandinErpKernel::openSessionCount(), 0);
    }
}

// Creates a QCoreApplication without a GUI and runs every test slot.
QTEST_GUILESS_MAIN(TstErpKernel)
#include "tst_erpkernel.moc"
