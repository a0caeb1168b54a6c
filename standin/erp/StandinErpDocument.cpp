/*
 * Builds and saves one sales document, either a customer order or a sales waybill. One
 * StandinErpDocumentState is shared by the document, its header object and each line object, and
 * it collects header columns, line columns and discount rates in memory until save(). save()
 * validates the document, derives net prices and totals, and then inside one transaction writes
 * the header row, the line rows and the TBLFATUEK explanation row. For waybill lines it also
 * raises the delivered quantity of the linked order lines and records the number counter. Once a
 * save succeeds, every editing call throws. Condition use must run prepareCondition() before
 * applyCondition() or conditionLineView().
 */
#include "StandinErpDocument.h"
#include "ErpSchema.h"
#include "StandinErpFault.h"
#include "StandinErpSession.h"

#include "base/Clock.h"
#include "base/Query.h"
#include "base/Transaction.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <vector>

// The document reaches this state through a shared pointer, the header through a reference, and
// each line object through its own shared pointer, so line objects keep the state alive even after
// the document is gone.
struct StandinErpDocumentState {
    // One pending line; values are keyed by column name and become the line-table row at save,
    // with extra columns added there.
    struct Line {
        QString stockCode;
        QVariantMap values;               // column → value
        // Rates for discounts 1 to 6, stored at positions 0 to 5; 0 means no discount.
        std::array<double, 6> discounts{};
        // When true, save uses the STHAR_NF value as given instead of deriving it from the gross
        // price and the discounts.
        bool netPriceSet = false;
        QString sourceOrder;
        int sourceKey = 0;
        // Marks sourceOrder and sourceKey as given; only waybill lines can set it.
        bool hasSource = false;
    };

    std::shared_ptr<StandinErpSession> session;
    ErpDocumentKind kind = ErpDocumentKind::CustomerOrder;
    StandinErpDocument::Tables tables;
    QVariantMap header;                   // column → value
    QMap<int, QString> explanations;      // ACIK number → text
    std::vector<Line> lines;
    // Read only by newLine(), so changing it leaves lines already added untouched.
    bool pricesFromCard = true;
    bool withoutCondition = false;
    // Set by prepareCondition(); cleared by setCustomerCode() and setWithoutCondition(true).
    // applyCondition() and conditionLineView() refuse to run without it.
    bool conditionPrepared = false;
    // Copied from the customer card when the condition is prepared; later card changes are not
    // seen until prepareCondition() runs again.
    int conditionDueDays = 0;
    QString cardSalesperson;
    // CARICARPAN of the last customer set, or 1 when no customer has been set or the column is
    // null.
    double customerMultiplier = 1;
    bool saved = false;

    QString connection() const { return session->connection(); }

    // The session check comes first, so on a closed session that error is raised, not the
    // saved-document error.
    void ensureEditable() const
    {
        session->ensureOpen();
        if (saved)
            throw ErpError(QStringLiteral("Belge kaydedildi, artık değiştirilemez"));
    }

    // Uses TARIH when it holds a valid date-time, otherwise the Clock's today; due dates derived
    // before TARIH is set therefore count from today.
    QDate documentDate() const
    {
        const QDateTime d = header.value(QStringLiteral("TARIH")).toDateTime();
        return d.isValid() ? d.date() : Clock::today();
    }

    // Rejects negative and past-the-end indexes with an ErpError instead of reading out of range.
    Line& line(int index)
    {
        if (index < 0 || index >= static_cast<int>(lines.size()))
            throw ErpError(QStringLiteral("Kalem bulunamadı: %1").arg(index));
        return lines[static_cast<size_t>(index)];
    }
};

namespace {

// Indexed by the integer value of ErpDateField; setDate() allows only the first
// erpDateFieldCount(kind) entries for the document's kind.
const char* const kDateColumns[] = {"TARIH", "SIPARIS_TEST", "FIYATTARIHI", "KOSULTARIHI", "FIILI_TARIH", "KAYITTARIHI"};

// Rounds to cents, with halves going away from zero: 10.126 becomes 1012.6, then 1013, then 10.13.
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Turns QDateTime into dateText() form and QDate into its midnight in the same form; every other
// value passes through unchanged.
QVariant dbValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return StandinErpDocument::dateText(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return StandinErpDocument::dateText(v.toDate().startOfDay());
    return v;
}

// Column names come from this file only; values are always bound.
void insertRow(const QString& connection, const QString& table, const QVariantMap& values)
{
    // QVariantMap iterates in key order, so the column list, the placeholder list and the binds
    // below all follow the same sorted order, e.g. INSERT INTO T (A, B) VALUES (:A, :B).
    QStringList columns;
    QStringList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << QLatin1Char(':') + it.key();
    }
    Query q(connection);
    q.sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), dbValue(it.value()));
    q.exec();
}

// found stays false when no customer row matches, and the other fields keep their defaults.
struct CustomerCard {
    bool found = false;
    QString salesperson;
    QString conditionCode;
    int dueDays = 0;
    double multiplier = 1;
};

// Unlike readStock(), this reports a missing customer through found instead of throwing, so each
// caller picks its own message.
CustomerCard readCustomer(const QString& connection, const QString& code)
{
    Query q(connection);
    q.sql(QStringLiteral("SELECT PLASIYER_KODU, KOSULKODU, VADE_GUNU, CARICARPAN FROM TBLCASABIT WHERE CARI_KOD = :KOD"))
        .bind(QStringLiteral("KOD"), code)
        .open();
    CustomerCard c;
    if (q.eof())
        return c;
    c.found = true;
    c.salesperson = q.text(QStringLiteral("PLASIYER_KODU"));
    // Trimmed, so a code of only blanks counts as empty and prepareCondition() reports that the
    // customer has no condition.
    c.conditionCode = q.text(QStringLiteral("KOSULKODU")).trimmed();
    c.dueDays = q.integer(QStringLiteral("VADE_GUNU"));
    c.multiplier = q.isNull(QStringLiteral("CARICARPAN")) ? 1.0 : q.number(QStringLiteral("CARICARPAN"));
    return c;
}

struct StockCard {
    double price = 0;
    int currencyType = 0;
    double vatRate = 0;
};

// Throws for an unknown stock code, which stops newLine() and view() before they change anything.
StockCard readStock(const QString& connection, const QString& code)
{
    Query q(connection);
    q.sql(QStringLiteral("SELECT SATIS_FIAT1, SAT_DOV_TIP, KDV_ORANI FROM TBLSTSABIT WHERE STOK_KODU = :KOD"))
        .bind(QStringLiteral("KOD"), code)
        .open();
    if (q.eof())
        throw ErpError(QStringLiteral("Stok kartı bulunamadı: %1").arg(code));
    return {q.number(QStringLiteral("SATIS_FIAT1")), q.integer(QStringLiteral("SAT_DOV_TIP")),
            q.number(QStringLiteral("KDV_ORANI"))};
}

// NaN and infinities fail the isfinite test; 0 and 100 themselves are accepted.
void checkRate(double rate, const QString& what)
{
    if (!std::isfinite(rate) || rate < 0 || rate > 100)
        throw ErpError(QStringLiteral("%1 0 ile 100 arasında olmalı: %2").arg(what).arg(rate));
}

// Header setters write columns into the shared header map, and each one checks first that the
// document can still be edited.
class StandinErpHeader : public ErpHeader {
public:
    explicit StandinErpHeader(StandinErpDocumentState& state) : m(state) {}

    // 15 characters is the length nextNumber() produces, one series character plus 14 digits. An
    // empty number passes here, but save() rejects a blank one.
    void setDocumentNumber(const QString& number) override
    {
        m.ensureEditable();
        if (number.size() > 15)
            throw ErpError(QStringLiteral("Belge numarası en çok 15 karakter olabilir: %1").arg(number));
        m.header.insert(QStringLiteral("FATIRS_NO"), number);
    }

    // The card is read before anything changes, so an unknown code throws and leaves the earlier
    // customer, multiplier and condition in place.
    void setCustomerCode(const QString& code) override
    {
        m.ensureEditable();
        const CustomerCard card = standinErpCall([&] { return readCustomer(m.connection(), code); });
        if (!card.found)
            throw ErpError(QStringLiteral("Cari bulunamadı: %1").arg(code));
        m.header.insert(QStringLiteral("CARI_KODU"), code);
        m.customerMultiplier = card.multiplier;
        m.header.insert(QStringLiteral("CARICARPAN"), card.multiplier);
        // A condition read for another customer no longer holds.
        m.conditionPrepared = false;
        m.header.remove(QStringLiteral("KOSULKODU"));
    }

    void setDate(ErpDateField field, const QDateTime& value) override
    {
        m.ensureEditable();
        const int i = static_cast<int>(field);
        if (i < 0 || i >= erpDateFieldCount(m.kind))
            throw ErpError(QStringLiteral("Bu belge tipinde %1. tarih alanı yok").arg(i + 1));
        // An invalid value stores a null, which clears the column; a null TARIH falls back to
        // today at save.
        m.header.insert(QLatin1String(kDateColumns[i]), value.isValid() ? QVariant(value) : QVariant());
    }

    void setVatIncluded(bool included) override
    {
        m.ensureEditable();
        // save() treats only "E" as VAT included; a missing value counts as excluded.
        m.header.insert(QStringLiteral("KDV_DAHILMI"), included ? QStringLiteral("E") : QStringLiteral("H"));
    }

    void setSalespersonCode(const QString& code) override { set(QStringLiteral("PLA_KODU"), code); }
    void setOrderReference(const QString& reference) override { set(QStringLiteral("ACIKLAMA"), reference); }

    // Indexes 1 to 16 become columns ACIK1 to ACIK16 of the TBLFATUEK row at save; setting the
    // same index again replaces the text.
    void setExplanation(int index, const QString& text) override
    {
        m.ensureEditable();
        if (index < 1 || index > 16)
            throw ErpError(QStringLiteral("Açıklama alanı yok: ACIK%1").arg(index));
        m.explanations.insert(index, text);
    }

    // Stored in FAT_ALTM1 and added unchanged to GENELTOPLAM at save.
    void setFreightAmount(double amount) override
    {
        m.ensureEditable();
        if (!std::isfinite(amount) || amount < 0)
            throw ErpError(QStringLiteral("Nakliye tutarı geçersiz: %1").arg(amount));
        m.header.insert(QStringLiteral("FAT_ALTM1"), amount);
    }

    void setProjectCode(const QString& code) override { set(QStringLiteral("PROJE_KODU"), code); }
    // A null QChar stores a null column instead of a one-character string.
    void setFlag(QChar letter) override { set(QStringLiteral("C_YEDEK6"), letter.isNull() ? QVariant() : QVariant(QString(letter))); }

    QString documentNumber() const override { return m.header.value(QStringLiteral("FATIRS_NO")).toString(); }
    double customerMultiplier() const override { return m.customerMultiplier; }

private:
    void set(const QString& column, const QVariant& value)
    {
        m.ensureEditable();
        m.header.insert(column, value);
    }

    StandinErpDocumentState& m;
};

// Refers to its line by the index it was created with; every access goes through line(), which
// checks the bounds.
class StandinErpLine : public ErpFatKalem {
public:
    StandinErpLine(std::shared_ptr<StandinErpDocumentState> state, int index)
        : m_state(std::move(state)), m_index(index) {}

    int index() const override { return m_index; }
    QString stockCode() const override { return m_state->line(m_index).stockCode; }

    // Rejects only NaN and infinities here; zero or negative quantities are accepted now and
    // rejected by save().
    void setQuantity(double quantity) override
    {
        if (!std::isfinite(quantity))
            throw ErpError(QStringLiteral("Miktar geçersiz"));
        set(QStringLiteral("STHAR_GCMIK"), quantity);
    }
    void setGrossPrice(double price) override { set(QStringLiteral("STHAR_BF"), price); }
    // The column is written before the flag, so on a saved document the flag stays unchanged when
    // set() throws.
    void setNetPrice(double price) override
    {
        set(QStringLiteral("STHAR_NF"), price);
        m_state->line(m_index).netPriceSet = true;
    }
    void setVatRate(double rate) override
    {
        checkRate(rate, QStringLiteral("KDV oranı"));
        set(QStringLiteral("STHAR_KDV"), rate);
    }
    // Numbered from 1 as the caller sees them, stored from 0.
    void setDiscountRate(int index, double rate) override
    {
        m_state->ensureEditable();
        if (index < 1 || index > 6)
            throw ErpError(QStringLiteral("İskonto numarası 1 ile 6 arasında olmalı: %1").arg(index));
        checkRate(rate, QStringLiteral("İskonto oranı"));
        m_state->line(m_index).discounts[static_cast<size_t>(index - 1)] = rate;
    }
    void setWarehouse(int warehouse) override { set(QStringLiteral("DEPO_KODU"), warehouse); }
    void setExtraField1(const QString& text) override { set(QStringLiteral("EKALAN1"), text); }
    void setDueDate(const QDate& date) override { set(QStringLiteral("VADE_TARIHI"), date.isValid() ? QVariant(date) : QVariant()); }
    void setDueDays(int days) override { set(QStringLiteral("STHAR_ODEGUN"), days); }
    void setProjectCode(const QString& code) override { set(QStringLiteral("PROJE_KODU"), code); }

    // lineKey is matched against STRA_SIPKONT of the order line, which a saved order sets to its
    // line's 1-based position.
    void setSourceOrder(const QString& orderNumber, int lineKey) override
    {
        m_state->ensureEditable();
        if (m_state->kind != ErpDocumentKind::SalesWaybill)
            throw ErpError(QStringLiteral("Kaynak sipariş yalnız irsaliye kalemine verilebilir"));
        if (orderNumber.trimmed().isEmpty())
            throw ErpError(QStringLiteral("Kaynak sipariş numarası boş"));
        auto& l = m_state->line(m_index);
        l.sourceOrder = orderNumber;
        l.sourceKey = lineKey;
        l.hasSource = true;
    }

    void setCurrencyType(int type) override { set(QStringLiteral("STHAR_DOVTIP"), type); }
    void setListCurrencyType(int type) override { set(QStringLiteral("LISTE_DOVTIP"), type); }
    void setCurrencyPrice(double price) override { set(QStringLiteral("STHAR_DOVFIAT"), price); }

private:
    void set(const QString& column, const QVariant& value)
    {
        m_state->ensureEditable();
        m_state->line(m_index).values.insert(column, value);
    }

    std::shared_ptr<StandinErpDocumentState> m_state;
    int m_index;
};

} // namespace

// tablesOf() throws for an unsupported kind before the header object is created.
StandinErpDocument::StandinErpDocument(std::shared_ptr<StandinErpSession> session, ErpDocumentKind kind)
    : m_state(std::make_shared<StandinErpDocumentState>())
{
    m_state->session = std::move(session);
    m_state->kind = kind;
    m_state->tables = tablesOf(kind);
    m_header = std::make_unique<StandinErpHeader>(*m_state);
}

StandinErpDocument::~StandinErpDocument() = default;

// Gives the header table, the line table and the FTIRSIP code that save() and nextNumber() use for
// a kind.
StandinErpDocument::Tables StandinErpDocument::tablesOf(ErpDocumentKind kind)
{
    switch (kind) {
    case ErpDocumentKind::CustomerOrder:
        return {QStringLiteral("TBLSIPAMAS"), QStringLiteral("TBLSIPATRA"), QStringLiteral("6")};
    case ErpDocumentKind::SalesWaybill:
        return {QStringLiteral("TBLFATUIRS"), QStringLiteral("TBLSTHAR"), QStringLiteral("3")};
    }
    throw ErpError(QStringLiteral("Desteklenmeyen belge tipi: %1").arg(static_cast<int>(kind)));
}

QString StandinErpDocument::dateText(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

ErpDocumentKind StandinErpDocument::kind() const
{
    return m_state->kind;
}

// Proposes series + 14 zero-padded digits, one past the larger of the TBLEVRAKNO counter and the
// highest number already saved. With counter 41 and saved A00000000000057 it returns
// A00000000000058. It reserves nothing, since only save() raises the counter, so two calls before
// a save return the same number and save() rejects the second document as a duplicate.
QString StandinErpDocument::nextNumber(QChar series)
{
    m_state->session->ensureOpen();
    // Lowercase series are folded to upper case; anything other than an ASCII letter or digit is
    // rejected.
    const QChar s = series.toUpper();
    if (s.unicode() > 127 || !(s.isDigit() || s.isLetter()))
        throw ErpError(QStringLiteral("Geçersiz seri: '%1'").arg(series.isNull() ? QString() : QString(series)));
    const QString seriesText(s);
    return standinErpCall([&] {
        const QString conn = m_state->connection();
        StandinErpFault::check(conn, QStringLiteral("numara"), seriesText);

        Query counter(conn);
        counter.sql(QStringLiteral("SELECT SON_NUMARA FROM TBLEVRAKNO WHERE BELGE_TIPI = :TIP AND SERI = :SERI"))
            .bind(QStringLiteral("TIP"), static_cast<int>(m_state->kind))
            .bind(QStringLiteral("SERI"), seriesText)
            .open();
        // A series that has no counter row yet starts from 0.
        qint64 last = counter.eof() ? 0 : counter.bigint(QStringLiteral("SON_NUMARA"));

        // Documents written by other means (imports, the demo data) count as well.
        Query saved(conn);
        // Only numbers of exactly 15 characters whose tail holds nothing but digits are counted;
        // the GLOB excludes any tail with a non-digit, so hand-typed numbers in another form
        // cannot push the sequence.
        saved.sql(QStringLiteral("SELECT MAX(CAST(SUBSTR(FATIRS_NO, 2) AS INTEGER)) AS SON FROM %1 "
                                 "WHERE FTIRSIP = :FTIRSIP AND SUBSTR(FATIRS_NO, 1, 1) = :SERI "
                                 "AND LENGTH(FATIRS_NO) = 15 AND SUBSTR(FATIRS_NO, 2) NOT GLOB '*[^0-9]*'")
                      .arg(m_state->tables.header))
            .bind(QStringLiteral("FTIRSIP"), m_state->tables.ftirsip)
            .bind(QStringLiteral("SERI"), seriesText)
            .open();
        if (!saved.eof() && !saved.isNull(QStringLiteral("SON")))
            last = std::max(last, saved.bigint(QStringLiteral("SON")));

        // Past 14 nines, last + 1 would need a 15th digit and the number would no longer fit in 15
        // characters.
        constexpr qint64 largest = 99999999999999LL;   // 14 digits
        if (last >= largest)
            throw ErpError(QStringLiteral("%1 serisinde boş numara kalmadı").arg(seriesText));
        return seriesText + QString::number(last + 1).rightJustified(14, QLatin1Char('0'));
    });
}

void StandinErpDocument::setPricesFromStockCard(bool on)
{
    m_state->ensureEditable();
    m_state->pricesFromCard = on;
}

// Turning it off does not bring a condition back; prepareCondition() must run again.
void StandinErpDocument::setWithoutCondition(bool on)
{
    m_state->ensureEditable();
    m_state->withoutCondition = on;
    if (on) {
        m_state->conditionPrepared = false;
        m_state->header.remove(QStringLiteral("KOSULKODU"));
    }
}

// Needs a customer set beforehand and re-reads that customer's card, so the condition code, due
// days and salesperson reflect the card at this moment.
void StandinErpDocument::prepareCondition()
{
    auto& st = *m_state;
    st.ensureEditable();
    if (st.withoutCondition)
        throw ErpError(QStringLiteral("Belge koşulsuz olarak işaretlendi"));
    const QString customer = st.header.value(QStringLiteral("CARI_KODU")).toString();
    if (customer.isEmpty())
        throw ErpError(QStringLiteral("Koşul için önce cari kodu verilmeli"));
    const CustomerCard card = standinErpCall([&] { return readCustomer(st.connection(), customer); });
    if (!card.found)
        throw ErpError(QStringLiteral("Cari bulunamadı: %1").arg(customer));
    if (card.conditionCode.isEmpty())
        throw ErpError(QStringLiteral("%1 carisinin koşulu yok").arg(customer));
    st.header.insert(QStringLiteral("KOSULKODU"), card.conditionCode);
    st.conditionDueDays = card.dueDays;
    st.cardSalesperson = card.salesperson;
    st.conditionPrepared = true;
}

// Sets ODEMEGUNU and ODEMETARIHI as the document date plus the prepared due days; with 30 days the
// payment date falls 30 days after TARIH, or after today if TARIH is still unset.
void StandinErpDocument::applyCondition()
{
    auto& st = *m_state;
    st.ensureEditable();
    if (!st.conditionPrepared)
        throw ErpError(QStringLiteral("Koşul hazırlanmadan uygulanamaz"));
    st.header.insert(QStringLiteral("ODEMEGUNU"), st.conditionDueDays);
    st.header.insert(QStringLiteral("ODEMETARIHI"), QVariant(st.documentDate().addDays(st.conditionDueDays)));
    // The card's salesperson is used only when PLA_KODU is empty, so a salesperson set before this
    // call is kept; a later setSalespersonCode() still overrides it.
    if (st.header.value(QStringLiteral("PLA_KODU")).toString().isEmpty() && !st.cardSalesperson.isEmpty())
        st.header.insert(QStringLiteral("PLA_KODU"), st.cardSalesperson);
}

ErpHeader& StandinErpDocument::header()
{
    return *m_header;
}

// Runs the 'kalem' fault check and reads the stock card before adding anything, so a failure adds
// no line. VAT always comes from the card, and the gross price comes from it only when
// pricesFromCard is on. The returned object refers to the new line by its position.
std::unique_ptr<ErpFatKalem> StandinErpDocument::newLine(const QString& stockCode)
{
    auto& st = *m_state;
    st.ensureEditable();
    const StockCard card = standinErpCall([&] {
        StandinErpFault::check(st.connection(), QStringLiteral("kalem"), stockCode);
        return readStock(st.connection(), stockCode);
    });
    StandinErpDocumentState::Line line;
    line.stockCode = stockCode;
    line.values.insert(QStringLiteral("STHAR_KDV"), card.vatRate);
    if (st.pricesFromCard)
        line.values.insert(QStringLiteral("STHAR_BF"), card.price);
    st.lines.push_back(std::move(line));
    return std::make_unique<StandinErpLine>(m_state, static_cast<int>(st.lines.size()) - 1);
}

int StandinErpDocument::lineCount() const
{
    return static_cast<int>(m_state->lines.size());
}

ErpLineView StandinErpDocument::lineView(int index)
{
    return view(index, false);
}

ErpLineView StandinErpDocument::conditionLineView(int index)
{
    if (m_state->withoutCondition)
        throw ErpError(QStringLiteral("Koşulsuz belgede koşullu kalem bilgisi alınamaz"));
    if (!m_state->conditionPrepared)
        throw ErpError(QStringLiteral("Koşul hazırlanmadan koşullu kalem bilgisi alınamaz"));
    return view(index, true);
}

// Reads the stock card fresh on each call, so the price shown can differ from the STHAR_BF the
// line holds. A plain view has 0 due days, so its due date is the document date itself.
ErpLineView StandinErpDocument::view(int index, bool throughCondition)
{
    auto& st = *m_state;
    st.session->ensureOpen();
    const QString code = st.line(index).stockCode;
    const StockCard card = standinErpCall([&] {
        StandinErpFault::check(st.connection(), QStringLiteral("kalemgorunum"), code);
        return readStock(st.connection(), code);
    });
    ErpLineView v;
    v.currencyType = card.currencyType;
    v.price = card.price;
    v.dueDays = throughCondition ? st.conditionDueDays : 0;
    v.dueDate = st.documentDate().addDays(v.dueDays);
    return v;
}

bool StandinErpDocument::isSaved() const
{
    return m_state->saved;
}

// Checks the number, the customer, the lines and the quantities before any database work, then
// writes everything inside one transaction.
void StandinErpDocument::save()
{
    auto& st = *m_state;
    st.ensureEditable();
    const QString number = st.header.value(QStringLiteral("FATIRS_NO")).toString();
    const QString customer = st.header.value(QStringLiteral("CARI_KODU")).toString();
    if (number.trimmed().isEmpty())
        throw ErpError(QStringLiteral("Belge numarası verilmedi"));
    if (customer.isEmpty())
        throw ErpError(QStringLiteral("Cari kodu verilmedi"));
    if (st.lines.empty())
        throw ErpError(QStringLiteral("Belgede kalem yok"));
    for (size_t i = 0; i < st.lines.size(); ++i) {
        const double qty = st.lines[i].values.value(QStringLiteral("STHAR_GCMIK")).toDouble();
        // Written as !(qty > 0) so that a NaN or a missing quantity, which reads as 0, also fails.
        if (!(qty > 0))
            throw ErpError(QStringLiteral("%1. kalemde (%2) miktar sıfırdan büyük olmalı")
                               .arg(i + 1).arg(st.lines[i].stockCode));
    }

    standinErpCall([&] {
        const QString conn = st.connection();
        const auto& t = st.tables;
        const int branch = st.session->branch();
        Transaction tr(conn);

        // The customer is checked again inside the transaction, since it may have been removed
        // after setCustomerCode().
        if (!readCustomer(conn, customer).found)
            throw ErpError(QStringLiteral("Cari bulunamadı: %1").arg(customer));
        // The same number may exist under another FTIRSIP, e.g. an order and a waybill can share a
        // number.
        Query dup(conn);
        dup.sql(QStringLiteral("SELECT FATIRS_NO FROM %1 WHERE FTIRSIP = :FTIRSIP AND FATIRS_NO = :NO").arg(t.header))
            .bind(QStringLiteral("FTIRSIP"), t.ftirsip)
            .bind(QStringLiteral("NO"), number)
            .open();
        if (!dup.eof())
            throw ErpError(QStringLiteral("%1 numaralı belge zaten kayıtlı").arg(number));

        // The header map is copied, so the defaults and totals added here never reach st.header,
        // and a failed save leaves the state ready for another try.
        QVariantMap head = st.header;
        if (!head.value(QStringLiteral("TARIH")).toDateTime().isValid())
            head.insert(QStringLiteral("TARIH"), Clock::today().startOfDay());
        if (!head.value(QStringLiteral("KAYITTARIHI")).toDateTime().isValid())
            head.insert(QStringLiteral("KAYITTARIHI"), Clock::now());
        head.insert(QStringLiteral("FTIRSIP"), t.ftirsip);
        head.insert(QStringLiteral("SUBE_KODU"), branch);
        head.insert(QStringLiteral("KAYITYAPANKUL"), st.session->user());
        const bool vatIncluded = head.value(QStringLiteral("KDV_DAHILMI")).toString() == QLatin1String("E");

        // Lines: the net price, when not given, follows from the gross price and the discounts.
        double gross = 0, net = 0, vat = 0, quantity = 0;
        std::vector<QVariantMap> rows;
        for (size_t i = 0; i < st.lines.size(); ++i) {
            const auto& l = st.lines[i];
            QVariantMap r = l.values;
            const double qty = r.value(QStringLiteral("STHAR_GCMIK")).toDouble();
            const double bf = r.value(QStringLiteral("STHAR_BF")).toDouble();
            // Net price is the gross price times (1 − d/100) for each discount. A gross price of
            // 100 with discounts 10 and 5 gives 100 × 0.9 × 0.95 = 85.5, and for quantity 2 the
            // gross is 200 and the net 171.
            double nf = bf;
            for (double d : l.discounts)
                nf *= 1.0 - d / 100.0;
            if (l.netPriceSet)
                nf = r.value(QStringLiteral("STHAR_NF")).toDouble();
            const double rate = r.value(QStringLiteral("STHAR_KDV")).toDouble();
            const double lineNet = qty * nf;
            gross += qty * bf;
            net += lineNet;
            // Included VAT is taken out of the net and excluded VAT is added on top: at rate 20, a
            // net of 171 holds 171 × 20 / 120 = 28.5, or else carries 171 × 20 / 100 = 34.2.
            vat += vatIncluded ? lineNet * rate / (100.0 + rate) : lineNet * rate / 100.0;
            quantity += qty;

            r.insert(QStringLiteral("STOK_KODU"), l.stockCode);
            r.insert(QStringLiteral("FISNO"), number);
            r.insert(QStringLiteral("STHAR_FTIRSIP"), t.ftirsip);
            r.insert(QStringLiteral("STHAR_GCKOD"), QStringLiteral("C"));
            r.insert(QStringLiteral("STHAR_HTUR"), QStringLiteral("H"));
            r.insert(QStringLiteral("STHAR_TARIH"), head.value(QStringLiteral("TARIH")));
            r.insert(QStringLiteral("STHAR_TESTAR"), head.value(QStringLiteral("SIPARIS_TEST")));
            r.insert(QStringLiteral("STHAR_ACIKLAMA"), customer);
            r.insert(QStringLiteral("STHAR_CARIKOD"), customer);
            r.insert(QStringLiteral("SUBE_KODU"), branch);
            r.insert(QStringLiteral("SIRA"), static_cast<int>(i) + 1);
            r.insert(QStringLiteral("STHAR_NF"), nf);
            // A first discount of 10 is stored as 10 / 100000 = 0.0001, and readers multiply it
            // back.
            r.insert(QStringLiteral("STHAR_SATISK"), l.discounts[0] / erpFirstDiscountScale);
            r.insert(QStringLiteral("STHAR_SATISK2"), l.discounts[1]);
            for (int d = 3; d <= 6; ++d)
                r.insert(QStringLiteral("STRA_SATISK%1").arg(d), l.discounts[static_cast<size_t>(d - 1)]);
            if (st.kind == ErpDocumentKind::SalesWaybill) {
                r.insert(QStringLiteral("STHAR_BGTIP"), QStringLiteral("I"));
                // The movement table shows the line note under EKALAN.
                r.insert(QStringLiteral("EKALAN"), r.value(QStringLiteral("EKALAN1")));
                if (l.hasSource) {
                    r.insert(QStringLiteral("STHAR_SIPNUM"), l.sourceOrder);
                    r.insert(QStringLiteral("STRA_SIPKONT"), l.sourceKey);
                }
            } else {
                // For orders this 1-based position is the key that waybill lines later give as
                // their lineKey.
                r.insert(QStringLiteral("STRA_SIPKONT"), static_cast<int>(i) + 1);
            }
            rows.push_back(r);
        }

        // Totals are rounded only here, after every line has been summed. With the example line
        // and no freight, GENELTOPLAM is 171 + 34.2 = 205.2 and SAT_ISKT is 200 − 171 = 29.
        // FATKALEM_ADEDI is the sum of the quantities, not the number of lines.
        const double freight = head.value(QStringLiteral("FAT_ALTM1")).toDouble();
        head.insert(QStringLiteral("BRUTTUTAR"), round2(gross));
        head.insert(QStringLiteral("SAT_ISKT"), round2(gross - net));
        head.insert(QStringLiteral("KDV"), round2(vat));
        head.insert(QStringLiteral("GENELTOPLAM"), round2(net + (vatIncluded ? 0.0 : vat) + freight));
        head.insert(QStringLiteral("FATKALEM_ADEDI"), quantity);
        insertRow(conn, t.header, head);

        // Each waybill line's order update runs right after its own row is inserted, so an earlier
        // line's delivery has already counted when a later line names the same order line.
        for (size_t i = 0; i < rows.size(); ++i) {
            insertRow(conn, t.lines, rows[i]);
            const auto& l = st.lines[i];
            if (st.kind != ErpDocumentKind::SalesWaybill || !l.hasSource)
                continue;
            // The waybill delivers from its order line: that line's delivered quantity grows, and
            // never beyond what was ordered.
            const double qty = rows[i].value(QStringLiteral("STHAR_GCMIK")).toDouble();
            Query link(conn);
            // Matches only an open ('H') order line of the same stock and customer. The last
            // condition allows the delivery only up to the ordered quantity, with a tolerance of
            // 0.000001: with 10 ordered and 7 delivered, 3 more pass and 4 do not.
            link.sql(QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIKTAR "
                                    "WHERE STHAR_FTIRSIP = '6' AND FISNO = :SIPNUM AND STRA_SIPKONT = :KN "
                                    "AND STOK_KODU = :STOK AND STHAR_ACIKLAMA = :CARI AND STHAR_HTUR = 'H' "
                                    "AND FIRMA_DOVTUT + :EKLENEN <= STHAR_GCMIK + 0.000001"))
                .bind(QStringLiteral("MIKTAR"), qty)
                .bind(QStringLiteral("EKLENEN"), qty)
                .bind(QStringLiteral("SIPNUM"), l.sourceOrder)
                .bind(QStringLiteral("KN"), l.sourceKey)
                .bind(QStringLiteral("STOK"), l.stockCode)
                .bind(QStringLiteral("CARI"), customer);
            if (link.exec() == 1)
                continue;
            // Runs only when the update did not report exactly one row, to say whether the line is
            // missing, closed or short of the delivered quantity.
            Query why(conn);
            why.sql(QStringLiteral("SELECT STHAR_HTUR, STHAR_GCMIK - FIRMA_DOVTUT AS KALAN FROM TBLSIPATRA "
                                   "WHERE STHAR_FTIRSIP = '6' AND FISNO = :SIPNUM AND STRA_SIPKONT = :KN "
                                   "AND STOK_KODU = :STOK AND STHAR_ACIKLAMA = :CARI"))
                .bind(QStringLiteral("SIPNUM"), l.sourceOrder)
                .bind(QStringLiteral("KN"), l.sourceKey)
                .bind(QStringLiteral("STOK"), l.stockCode)
                .bind(QStringLiteral("CARI"), customer)
                .open();
            const QString where = QStringLiteral("%1 / %2 (%3)").arg(l.sourceOrder).arg(l.sourceKey).arg(l.stockCode);
            if (why.eof())
                throw ErpError(QStringLiteral("Sipariş kalemi bulunamadı: %1").arg(where));
            if (why.text(QStringLiteral("STHAR_HTUR")) != QLatin1String("H"))
                throw ErpError(QStringLiteral("Sipariş kalemi kapalı: %1").arg(where));
            throw ErpError(QStringLiteral("Sipariş kaleminin kalan miktarı %1, teslim edilmek istenen %2: %3")
                               .arg(why.number(QStringLiteral("KALAN"))).arg(qty).arg(where));
        }

        // Written for every document, even one without explanations, carrying the branch, FKOD,
        // the number and the customer.
        QVariantMap extra;
        extra.insert(QStringLiteral("SUBE_KODU"), branch);
        extra.insert(QStringLiteral("FKOD"), t.ftirsip);
        extra.insert(QStringLiteral("FATIRSNO"), number);
        extra.insert(QStringLiteral("CKOD"), customer);
        for (auto it = st.explanations.cbegin(); it != st.explanations.cend(); ++it)
            extra.insert(QStringLiteral("ACIK%1").arg(it.key()), it.value());
        insertRow(conn, QStringLiteral("TBLFATUEK"), extra);

        // Only numbers of the form nextNumber() produces move the counter. MAX keeps the counter
        // from going down when an older number is saved later.
        static const QRegularExpression numbered(QStringLiteral("^([A-Z0-9])(\\d{14})$"));
        const auto m = numbered.match(number);
        if (m.hasMatch()) {
            Query counter(conn);
            counter.sql(QStringLiteral("INSERT INTO TBLEVRAKNO (BELGE_TIPI, SERI, SON_NUMARA) VALUES (:TIP, :SERI, :NUMARA) "
                                       "ON CONFLICT (BELGE_TIPI, SERI) DO UPDATE SET SON_NUMARA = MAX(SON_NUMARA, excluded.SON_NUMARA)"))
                .bind(QStringLiteral("TIP"), static_cast<int>(st.kind))
                .bind(QStringLiteral("SERI"), m.captured(1))
                .bind(QStringLiteral("NUMARA"), m.captured(2).toLongLong())
                .exec();
        }

        // Runs after every write and before the commit, so the commit is not reached when this
        // fault is configured.
        StandinErpFault::check(conn, QStringLiteral("kaydet"), number);
        tr.commit();
    });
    // Set only when the call above returns normally; any error leaves the document editable.
    st.saved = true;
}
