// The stand-in catalogue search and its lists. The search is checked against a plain model of
// the catalogue (every product read from its tables and filtered in C++), so the indexed,
// bounded statement must return exactly the rows the criteria describe, in code order.
#include "TestOrtami.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Query.h"
#include "base/SqliteCompat.h"
#include "standin/DemoVeri.h"
#include "standin/KatalogProsedurleri.h"
#include "standin/Standin.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// The fourteen named parameters, in the order the search page passes them after the procedure
// name. ara binds each by name, and cagriKaydaGecer checks that all fourteen reach the call log.
const QString AramaMetni = QStringLiteral(
    " :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");

// One search result. kolonlar is in result order, and kodlar and satirlar are in row order, so
// kodlar.at(i) is the code of satirlar.at(i).
struct Sonuc {
    QStringList kolonlar;
    QStringList kodlar;
    QList<QVariantMap> satirlar;

    // Finds the first row with that code. An absent code gives an empty map, which the tests
    // detect with isEmpty.
    QVariantMap satir(const QString& kod) const
    {
        const int i = kodlar.indexOf(kod);
        return i < 0 ? QVariantMap() : satirlar.at(i);
    }
};

// A search as the search page sends it: every parameter present, texts empty and flags false
// unless the case sets them; the customer is B1001.
QVariantMap tamKriter(const QVariantMap& kriter)
{
    // Defaults for every parameter, so each placeholder in AramaMetni always has a value bound to
    // it.
    QVariantMap d = {
        {QStringLiteral("METIN"), QString()}, {QStringLiteral("MARKA"), QString()}, {QStringLiteral("CARIKOD"), QStringLiteral("B1001")},
        {QStringLiteral("ANAGRUP"), QString()}, {QStringLiteral("ALTGRUP1"), QString()}, {QStringLiteral("ALTGRUP2"), QString()},
        {QStringLiteral("ARACMARKA"), QString()}, {QStringLiteral("ARACMODEL"), QString()}, {QStringLiteral("MUADIL"), QString()},
        {QStringLiteral("TAMAMLAYICI"), QString()}, {QStringLiteral("STOKDURUM"), QString()}, {QStringLiteral("KMP"), false},
        {QStringLiteral("YENI"), false}, {QStringLiteral("ISPLASIYER"), false},
    };
    // insert replaces a default with the case's value. Keys outside the fourteen are added and
    // bound as well.
    for (auto it = kriter.cbegin(); it != kriter.cend(); ++it)
        d.insert(it.key(), it.value());
    return d;
}

// Runs the procedure through Query, with every parameter bound by name, and reads each column of
// each row by name. kodlar keeps the procedure's row order, which the tests compare against the
// model's code order.
Sonuc ara(const QVariantMap& kriter, const QString& prosedur = QStringLiteral("ap_Liste"))
{
    const QVariantMap d = tamKriter(kriter);
    Query q;
    q.sql(QStringLiteral("EXEC ") + prosedur + AramaMetni);
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        q.bind(it.key(), it.value());
    Sonuc s;
    q.open();
    s.kolonlar = q.columns();
    for (; !q.eof(); q.next()) {
        QVariantMap m;
        for (const QString& c : s.kolonlar)
            m.insert(c, q.value(c));
        s.satirlar << m;
        s.kodlar << q.text(QStringLiteral("stok_kodu"));
    }
    return s;
}

// The search statement with a given way of reading the rows, run bare: the product codes it gives.
QStringList planla(const QVariantMap& kriter, Standin::KatalogPlani plan, QString* sql = nullptr)
{
    // Builds the search statement directly with a chosen reading plan, bypassing the procedure. It
    // runs on the company connection with positional values, in the order the builder listed them.
    ProcedureCall call;
    call.params = tamKriter(kriter);
    call.db = Database::connection(Database::Sirket);
    const Standin::KatalogSorgusu s = Standin::katalogAramaSorgusu(call, false, Clock::today(), plan);
    // Hands back the generated text, so tests can check which plan the builder chose.
    if (sql)
        *sql = s.sql;
    QSqlQuery q(call.db);
    q.setForwardOnly(true);
    // A failing prepare or exec throws with the statement attached, so the failing SQL appears in
    // the test output.
    if (!q.prepare(s.sql))
        throw DbError(DbError::Kind::Statement, q.lastError().text(), s.sql);
    for (const QVariant& v : s.degerler)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text(), s.sql);
    QStringList kodlar;
    const int kolon = q.record().indexOf(QStringLiteral("stok_kodu"));
    while (q.next())
        kodlar << q.value(kolon).toString();
    return kodlar;
}

// Opens the statement and collects the first column of every row as text. A statement with no rows
// gives an empty list.
QStringList ilkKolon(const QString& sql, const QVariantMap& degerler = {})
{
    Query q;
    q.sql(sql);
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bind(it.key(), it.value());
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.value(q.columns().first()).toString();
    return out;
}

// Runs a statement with named values on the given connection. The default is the company database;
// the ERP order lines need the other connection.
void calistir(const QString& sql, const QVariantMap& degerler = {}, const QString& baglanti = Database::Sirket)
{
    Query q(baglanti);
    q.sql(sql);
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

// The catalogue as plain data, and the criteria applied to it one product at a time.
struct Urun {
    // One product as the model sees it. Text fields come from the product table, the brand name
    // from the brand table, flags from 'E' values, and quantities from depot 1 only.
    QString kod, ad, uretici, marka, markaAdi, grup, altGrup2, tedarik;
    bool yeni = false, bayi = true, kampanya = false;
    // Equivalent group id. The equivalent filter accepts only positive ids, so a product left at 0
    // never matches it.
    qint64 muadil = 0;
    double kritik = 0, fabrika = 0, miktar = 0, yolda = 0, malkabul = 0;
    QStringList oem;
    QList<QPair<QString, QString>> araclar;
};

// Reads the product table, then attaches campaign membership, OEM numbers, vehicle links and depot
// 1 balances by product code. The result comes out of a hash and is unordered; beklenen sorts it.
QList<Urun> katalog()
{
    QHash<QString, Urun> m;
    Query q;
    // A LEFT JOIN, so a product with no brand row still appears, with an empty brand name.
    q.sql(QStringLiteral("SELECT s.*, m.marka_adi AS MARKA_ADI FROM tb_stoksabit s LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu"));
    for (q.open(); !q.eof(); q.next()) {
        Urun u;
        u.kod = q.text(QStringLiteral("stok_kodu"));
        u.ad = q.text(QStringLiteral("stok_adi"));
        u.uretici = q.text(QStringLiteral("uretici_kodu"));
        u.marka = q.text(QStringLiteral("marka_kodu"));
        u.markaAdi = q.text(QStringLiteral("MARKA_ADI"));
        u.grup = q.text(QStringLiteral("grup_kodu"));
        u.altGrup2 = q.text(QStringLiteral("alt_grup2"));
        u.tedarik = q.text(QStringLiteral("tedarik_durumu"));
        // Only 'E' counts as true; any other value reads as false.
        u.yeni = q.text(QStringLiteral("yeni")) == QLatin1String("E");
        u.bayi = q.text(QStringLiteral("bayi_gorsun")) == QLatin1String("E");
        u.muadil = q.bigint(QStringLiteral("MUADILID"));
        u.kritik = q.number(QStringLiteral("kritik_miktar"));
        u.fabrika = q.number(QStringLiteral("fabrika_stok"));
        m.insert(u.kod, u);
    }
    Query k;
    k.sql(QStringLiteral("SELECT stok_kodu FROM tb_kampanyaurun"));
    for (k.open(); !k.eof(); k.next())
        m[k.text(QStringLiteral("stok_kodu"))].kampanya = true;
    Query o;
    o.sql(QStringLiteral("SELECT stok_kodu, oem_no FROM tb_stokoem"));
    for (o.open(); !o.eof(); o.next())
        m[o.text(QStringLiteral("stok_kodu"))].oem << o.text(QStringLiteral("oem_no"));
    Query a;
    a.sql(QStringLiteral("SELECT stok_kodu, arac_marka, arac_model FROM tb_stokarac"));
    for (a.open(); !a.eof(); a.next())
        m[a.text(QStringLiteral("stok_kodu"))].araclar << qMakePair(a.text(QStringLiteral("arac_marka")), a.text(QStringLiteral("arac_model")));
    Query b;
    // Balances of other depots are ignored; the state rules in durumu depend on depot 1 alone.
    b.sql(QStringLiteral("SELECT stok_kodu, miktar, yolda, malkabul FROM tb_stokbakiye WHERE depo_kodu = 1"));
    for (b.open(); !b.eof(); b.next()) {
        Urun& u = m[b.text(QStringLiteral("stok_kodu"))];
        u.miktar = b.number(QStringLiteral("miktar"));
        u.yolda = b.number(QStringLiteral("yolda"));
        u.malkabul = b.number(QStringLiteral("malkabul"));
    }
    return m.values();
}

// Returns the first rule that holds, so the order of the checks is part of the rule. With critical
// quantity 5, exactly 5 in stock is not above it and gives 2KRT. With 0 in stock, 10 on the way
// and 4 being received, the result is 3MAL, because receiving is checked before the way. Supply
// state A gives 3ARA even with 100 in stock.
QString durumu(const Urun& u)
{
    if (u.tedarik == QLatin1String("A")) return QStringLiteral("3ARA");
    if (u.miktar > u.kritik) return QStringLiteral("1VAR");
    if (u.miktar > 0) return QStringLiteral("2KRT");
    if (u.malkabul > 0) return QStringLiteral("3MAL");
    if (u.yolda > 0) return QStringLiteral("3YOL");
    if (u.fabrika > 0) return QStringLiteral("3TOP");
    if (u.tedarik == QLatin1String("S")) return QStringLiteral("4SU");
    return QStringLiteral("5YOK");
}

// Folds Turkish letters first, then splits on every run of characters that are neither letters nor
// digits, dropping empty pieces. "1.6/2.0" gives the words 1, 6, 2 and 0.
QStringList kelimeler(const QString& metin)
{
    return SqliteCompat::foldTurkish(metin).split(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")), Qt::SkipEmptyParts);
}

// A product matches by code when the normalised text begins its own code, its maker's code or one
// of its OEM numbers, tried both as typed and Turkish-folded. Failing that, every typed word must
// begin some word of its name.
bool metinUyar(const Urun& u, const QString& metin)
{
    const QString n1 = Standin::kodNormal(metin);
    const QString n2 = SqliteCompat::foldTurkish(n1);
    auto kodUyar = [&](const QString& kod) {
        const QString k = Standin::kodNormal(kod);
        // An empty normalised text never matches by code, since every code would begin with it.
        return !n1.isEmpty() && (k.startsWith(n1) || k.startsWith(n2));
    };
    if (kodUyar(u.kod) || kodUyar(u.uretici) || std::any_of(u.oem.cbegin(), u.oem.cend(), kodUyar))
        return true;
    const QStringList aranan = kelimeler(metin);
    const QStringList isim = kelimeler(u.ad);
    // A text that yields no words, such as punctuation alone, matches nothing by name.
    if (aranan.isEmpty())
        return false;
    return std::all_of(aranan.cbegin(), aranan.cend(), [&](const QString& w) {
        // A one-character word must equal a whole name word, so "1" does not pick every name with
        // a word starting with 1. Longer words match as prefixes and in any order, so "balata
        // doblo" needs both words somewhere in the name.
        return std::any_of(isim.cbegin(), isim.cend(), [&](const QString& i) { return w.size() > 1 ? i.startsWith(w) : i == w; });
    });
}

// The reference for every search. It applies the criteria to each product in C++, sorts by code
// and cuts at the statement's own row limit, so a search result must match it in content, order
// and length.
QStringList beklenen(const QList<Urun>& urunler, const QVariantMap& k)
{
    // Every text criterion is trimmed, so a value of spaces counts as absent: a STOKDURUM of " "
    // applies no state filter.
    auto t = [&k](const char* ad) { return k.value(QString::fromLatin1(ad)).toString().trimmed(); };
    // Trailing % signs are stripped and the rest becomes a prefix test. "01%" and "01" both keep
    // groups starting with 01, and an empty prefix keeps every product, including those without a
    // group.
    auto onek = [&](const char* ad) { QString s = t(ad); while (s.endsWith(QLatin1Char('%'))) s.chop(1); return s; };
    // The filter codes the search page sends, mapped to the state each one asks for. An unknown
    // code maps to an empty state, which no product has.
    static const QHash<QString, QString> durumlar = {
        {QStringLiteral("S1"), QStringLiteral("1VAR")}, {QStringLiteral("S2"), QStringLiteral("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("3YOL")}, {QStringLiteral("S4"), QStringLiteral("4SU")},
        {QStringLiteral("S5"), QStringLiteral("5YOK")}, {QStringLiteral("S6"), QStringLiteral("3ARA")},
        {QStringLiteral("S7"), QStringLiteral("3MAL")}, {QStringLiteral("S8"), QStringLiteral("3TOP")},
    };
    QStringList tamamlayicilar;
    const QString tam = t("TAMAMLAYICI");
    // The complementary list is read as quoted literals, with '' standing for one quote. Whatever
    // lies outside the quotes is dropped, so " ('X') OR 1=1 --" asks only for the code X.
    auto it = QRegularExpression(QStringLiteral("'((?:[^']|'')*)'")).globalMatch(tam);
    while (it.hasNext())
        tamamlayicilar << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    QStringList out;
    for (const Urun& u : urunler) {
        if (!t("METIN").isEmpty() && !metinUyar(u, t("METIN"))) continue;
        if (!t("MARKA").isEmpty()) {
            // A brand matches when, after folding, it equals either the brand's name or its code.
            // A lower-case or plain-letter spelling of the name therefore works.
            const QString m = SqliteCompat::foldTurkish(t("MARKA"));
            if (m != SqliteCompat::foldTurkish(u.markaAdi) && m != SqliteCompat::foldTurkish(u.marka)) continue;
        }
        // Both group prefixes must hold. A product with no group fails as soon as either prefix is
        // non-empty.
        if (!u.grup.startsWith(onek("ANAGRUP")) || !u.grup.startsWith(onek("ALTGRUP1"))) continue;
        if (!t("ALTGRUP2").isEmpty() && u.altGrup2 != t("ALTGRUP2")) continue;
        // Make and model must hold on the same vehicle link. Either one alone is enough when the
        // other is empty.
        if (!t("ARACMARKA").isEmpty() || !t("ARACMODEL").isEmpty()) {
            const bool var = std::any_of(u.araclar.cbegin(), u.araclar.cend(), [&](const QPair<QString, QString>& a) {
                return (t("ARACMARKA").isEmpty() || a.first == t("ARACMARKA")) && (t("ARACMODEL").isEmpty() || a.second == t("ARACMODEL"));
            });
            if (!var) continue;
        }
        if (!t("MUADIL").isEmpty()) {
            bool sayi = false;
            // A value that is not a whole positive number, such as "9001 OR 1=1", matches nothing.
            const qint64 n = t("MUADIL").toLongLong(&sayi);
            if (!sayi || n <= 0 || u.muadil != n) continue;
        }
        // A non-empty list text keeps only listed codes, so a text with no quoted code keeps
        // nothing at all.
        if (!tam.isEmpty() && !tamamlayicilar.contains(u.kod)) continue;
        if (!t("STOKDURUM").isEmpty() && durumlar.value(t("STOKDURUM")) != durumu(u)) continue;
        if (k.value(QStringLiteral("KMP")).toBool() && !u.kampanya) continue;
        if (k.value(QStringLiteral("YENI")).toBool() && !u.yeni) continue;
        // Products marked for staff only are dropped unless the caller is staff.
        if (!k.value(QStringLiteral("ISPLASIYER")).toBool() && !u.bayi) continue;
        out << u.kod;
    }
    // Sorted by QString's ordering of UTF-16 code units. The statement must return codes in this
    // same order, or the comparisons fail.
    std::sort(out.begin(), out.end());
    return out.mid(0, Standin::KatalogSatirSiniri);
}

// Builds criteria from Latin-1 keys. The values keep their own types, so the flags stay bools when
// bound.
QVariantMap K(std::initializer_list<std::pair<const char*, QVariant>> l)
{
    QVariantMap m;
    for (const auto& p : l)
        m.insert(QString::fromLatin1(p.first), p.second);
    return m;
}

// Products in the environment's seed data. The cases below rely on the traits noted beside each
// code.
const QString A1 = QStringLiteral("BSC-0986494104");    // brake pads, in stock, % campaign, pictures
const QString A2 = QStringLiteral("TRW-GDB1550");       // its equivalent, out of stock
const QString A3 = QStringLiteral("MNN-W7128");         // oil filter, new, on the way
const QString A4 = QStringLiteral("SCH-3000951");       // clutch kit, critical, net-price campaign
const QString A5 = QStringLiteral("OZK-1045");          // washer bottle ("ŞİŞESİ"), ÖZKAN OTO, brought on order
const QString A6 = QStringLiteral("FRD-DDF1550");       // brake disc, ask us
const QString A7 = QStringLiteral("GTS-K015603XS");     // timing kit, new, being received
const QString A8 = QStringLiteral("VLO-826704");        // clutch kit (maker's code KIT826704), at the factory
const QString A9 = QStringLiteral("BSC-0242236");       // spark plug, staff only

} // namespace

// All catalogue tests run against one shared environment until a test changes the data.
class TstKatalog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_env;
    // Starts true, so the first init builds an environment.
    bool m_degisti = true;

    // A test that changes the data takes the database for itself; the next test gets a new one.
    void veriDegisecek() { m_degisti = true; }

private slots:
    // Read-only tests share one environment. After a test that called veriDegisecek, the next one
    // gets a new environment, and the old one is destroyed before the new one is built.
    void init()
    {
        if (m_degisti) {
            m_env.reset();
            m_env = std::make_unique<TestOrtami>();
            m_degisti = false;
        }
    }
    // Also clears any clock a test fixed, for whatever runs after this class.
    void cleanupTestCase()
    {
        m_env.reset();
        Clock::set({});
    }

    void arama_data()
    {
        QTest::addColumn<QVariantMap>("kriter");
        QTest::addColumn<QStringList>("icerir");
        // icerir and icermez check the model as well as the search. A wrong model that happens to
        // equal a wrong search still fails on them.
        QTest::addColumn<QStringList>("icermez");

        QTest::newRow("kod tireli") << K({{"METIN", A1}}) << QStringList{A1} << QStringList{A9};
        QTest::newRow("kod küçük harf boşluklu") << K({{"METIN", "bsc 0986494104"}}) << QStringList{A1} << QStringList{};
        // A dotted and hyphenated beginning of the code, once normalised, still begins A1's code
        // but not A2's.
        QTest::newRow("kod noktalı öneki") << K({{"METIN", "Bsc.0986-49"}}) << QStringList{A1} << QStringList{A2};
        QTest::newRow("üretici kodu boşluklu") << K({{"METIN", "0 986 494 104"}}) << QStringList{A1} << QStringList{};
        QTest::newRow("üretici kodu bölülü") << K({{"METIN", "w712/8"}}) << QStringList{A3} << QStringList{};
        // Code matching is tried on the text both as typed and folded, so a capital dotted İ and a
        // lower-case i reach the same code.
        QTest::newRow("kodda büyük türkçe İ") << K({{"METIN", "KİT 826704"}}) << QStringList{A8} << QStringList{};
        QTest::newRow("kodda küçük i") << K({{"METIN", "kit826-704"}}) << QStringList{A8} << QStringList{};
        // Both pads share this OEM number, so it finds both of them.
        QTest::newRow("OEM ortak") << K({{"METIN", "7736 2155"}}) << QStringList{A1, A2} << QStringList{A6};
        QTest::newRow("OEM ikinci numara") << K({{"METIN", "9.948.101"}}) << QStringList{A1} << QStringList{A2};
        QTest::newRow("isim küçük türkçe") << K({{"METIN", "şişe"}}) << QStringList{A5} << QStringList{};
        QTest::newRow("isim büyük türkçe") << K({{"METIN", "ŞİŞE"}}) << QStringList{A5} << QStringList{};
        // A plain-letter spelling still finds the Turkish name through folding.
        QTest::newRow("isim katlanmış") << K({{"METIN", "sise"}}) << QStringList{A5} << QStringList{};
        QTest::newRow("isim iki kelime") << K({{"METIN", "balata doblo"}}) << QStringList{A1, A2} << QStringList{A6};
        QTest::newRow("isim ve araç kelimesi") << K({{"METIN", "FREN DİSKİ ÖN"}}) << QStringList{A6} << QStringList{A1};
        QTest::newRow("eşleşmeyen metin") << K({{"METIN", "QQQXYZ"}}) << QStringList{} << QStringList{A1};
        // The brand alone, searched as a customer, leaves out the staff-only A9.
        QTest::newRow("marka adı") << K({{"MARKA", "BOSCH"}}) << QStringList{A1} << QStringList{A2, A9};
        // Staff also see A9, which customers do not.
        QTest::newRow("marka personele gizli ürünle") << K({{"MARKA", "BOSCH"}, {"ISPLASIYER", true}}) << QStringList{A1, A9}
                                                      << QStringList{};
        QTest::newRow("marka küçük harf") << K({{"MARKA", "sachs"}}) << QStringList{A4} << QStringList{A8};
        QTest::newRow("marka türkçe katlanmış") << K({{"MARKA", "ozkan oto"}}) << QStringList{A5} << QStringList{A1};
        QTest::newRow("marka ve ana grup") << K({{"MARKA", "BOSCH"}, {"ANAGRUP", "01%"}}) << QStringList{A1}
                                           << QStringList{A2, A9};
        QTest::newRow("ana grup") << K({{"ANAGRUP", "06%"}}) << QStringList{A4, A8} << QStringList{A1};
        QTest::newRow("alt grup") << K({{"ANAGRUP", "01%"}, {"ALTGRUP1", "0101"}}) << QStringList{A1, A2} << QStringList{A6};
        QTest::newRow("alt grup 2") << K({{"ALTGRUP2", "OES"}}) << QStringList{A1} << QStringList{A2};
        QTest::newRow("araç marka ve model") << K({{"ARACMARKA", "FIAT"}, {"ARACMODEL", "DOBLO"}}) << QStringList{A1, A2, A5, A6}
                                             << QStringList{A3};
        // The model alone, with no make, must find the same parts as make and model together.
        QTest::newRow("araç modeli tek başına") << K({{"ARACMODEL", "DOBLO"}}) << QStringList{A1, A2, A5, A6} << QStringList{A3};
        QTest::newRow("araç ikinci modeli") << K({{"ARACMARKA", "FIAT"}, {"ARACMODEL", "LINEA"}}) << QStringList{A1}
                                            << QStringList{A2};
        QTest::newRow("araç markası tek satır") << K({{"ARACMARKA", "FORD"}}) << QStringList{A3, A7, A8} << QStringList{A1};
        QTest::newRow("araç ve marka") << K({{"ARACMARKA", "FORD"}, {"MARKA", "MANN FILTER"}}) << QStringList{A3}
                                       << QStringList{A7};
        // The campaign flag keeps only products that belong to a campaign.
        QTest::newRow("kampanya") << K({{"KMP", true}}) << QStringList{A1, A4} << QStringList{A2};
        QTest::newRow("yeni") << K({{"YENI", true}}) << QStringList{A3, A7} << QStringList{A1};
        QTest::newRow("durum var") << K({{"STOKDURUM", "S1"}}) << QStringList{A1} << QStringList{A9};
        QTest::newRow("durum kritik") << K({{"STOKDURUM", "S2"}}) << QStringList{A4} << QStringList{};
        QTest::newRow("durum yolda") << K({{"STOKDURUM", "S3"}}) << QStringList{A3} << QStringList{};
        QTest::newRow("durum siparişle") << K({{"STOKDURUM", "S4"}}) << QStringList{A5} << QStringList{};
        QTest::newRow("durum yok") << K({{"STOKDURUM", "S5"}}) << QStringList{A2} << QStringList{};
        QTest::newRow("durum arayınız") << K({{"STOKDURUM", "S6"}}) << QStringList{A6} << QStringList{};
        QTest::newRow("durum mal kabul") << K({{"STOKDURUM", "S7"}}) << QStringList{A7} << QStringList{};
        QTest::newRow("durum fabrikada") << K({{"STOKDURUM", "S8"}}) << QStringList{A8} << QStringList{};
        // Trims to empty, so no state filter applies and the result runs up to the limit.
        QTest::newRow("durum boş madde her şey") << K({{"STOKDURUM", " "}}) << QStringList{A1, A2, A8} << QStringList{A9};
        QTest::newRow("durum ve kampanya") << K({{"STOKDURUM", "S1"}, {"KMP", true}}) << QStringList{A1} << QStringList{A4};
        // The group id finds both pads of that equivalent group.
        QTest::newRow("muadil grubu") << K({{"MUADIL", "9001"}}) << QStringList{A1, A2} << QStringList{};
        // The equivalent id must be a number; the extra text makes the whole criterion match
        // nothing.
        QTest::newRow("muadil sayı değil") << K({{"MUADIL", "9001 OR 1=1"}}) << QStringList{} << QStringList{A1};
        QTest::newRow("tamamlayıcı listesi") << K({{"TAMAMLAYICI", " ('BSC-0986494104','FRD-DDF1550')"}}) << QStringList{A1, A6}
                                             << QStringList{A2};
        // Only the quoted X is taken as a code, and no product has it.
        QTest::newRow("tamamlayıcı metni veri olarak") << K({{"TAMAMLAYICI", " ('X') OR 1=1 --"}}) << QStringList{}
                                                       << QStringList{A1};
        QTest::newRow("metin ve marka") << K({{"METIN", "fren"}, {"MARKA", "FERODO"}}) << QStringList{A6} << QStringList{A1};
        QTest::newRow("yeni ve araç") << K({{"YENI", true}, {"ARACMARKA", "FORD"}, {"ARACMODEL", "FOCUS"}}) << QStringList{A3, A7}
                                      << QStringList{A8};
    }
    void arama()
    {
        QFETCH(QVariantMap, kriter);
        QFETCH(QStringList, icerir);
        QFETCH(QStringList, icermez);
        // The model is recomputed from the live tables for every row of the data table.
        const QStringList model = beklenen(katalog(), kriter);
        const Sonuc s = ara(kriter);
        // Exact equality: the same codes, in the same order, cut at the same limit.
        QCOMPARE(s.kodlar, model);
        for (const QString& k : icerir)
            QVERIFY2(s.kodlar.contains(k), qPrintable(k));
        for (const QString& k : icermez)
            QVERIFY2(!s.kodlar.contains(k), qPrintable(k));
        // The catalogue view returns the same rows.
        QCOMPARE(ara(kriter, QStringLiteral("ap_ListeNew")).kodlar, s.kodlar);
    }

    void turkceHarflerAyniSonucuVerir()
    {
        // The plain spelling is the reference that every Turkish spelling below must reproduce.
        const QStringList sis = ara(K({{"METIN", "sis"}})).kodlar;
        QVERIFY(sis.contains(A5));
        QVERIFY(sis.size() > 1);   // the fog lamps ("SİS FARI") too
        // Each spelling folds to the same letters, so each must give exactly the same codes in the
        // same order.
        for (const char* yazim : {"şiş", "ŞİŞ", "SİS", "ŞIŞ"})
            QCOMPARE(ara(K({{"METIN", QString::fromUtf8(yazim)}})).kodlar, sis);
    }

    void gridinKolonlari()
    {
        const QStringList kolonlar = {
            QStringLiteral("IMG"), QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("STOKNOT"),
            QStringLiteral("uretici_kodu"), QStringLiteral("Marka"), QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA1"),
            QStringLiteral("ACIKLAMA2"), QStringLiteral("STOKICON"), QStringLiteral("arac_marka"), QStringLiteral("muadil"),
            QStringLiteral("muadil_kod"), QStringLiteral("tamamlayici"), QStringLiteral("KMP_ACIKLAMA"), QStringLiteral("olcu_br1"),
            QStringLiteral("br1_payda"), QStringLiteral("br2_payda"), QStringLiteral("stok_durum"), QStringLiteral("stok_durum1"),
            QStringLiteral("stok_durum2"), QStringLiteral("TSTOKDURUM"), QStringLiteral("GIRISMIK"), QStringLiteral("CIKISMIK"),
            QStringLiteral("stok_bakiye"), QStringLiteral("stok_bakiye1"), QStringLiteral("stok_bakiye2"), QStringLiteral("stok_bakiye3"),
            QStringLiteral("KAMPANYA"), QStringLiteral("DOV_FIAT"), QStringLiteral("DOVIZ_ACIKLAMA"), QStringLiteral("LISTE_FIAT"),
            QStringLiteral("STOKPUAN"), QStringLiteral("STOKPUANDEGER"), QStringLiteral("oran1"), QStringLiteral("oran2"),
            QStringLiteral("oran3"), QStringLiteral("oran4"), QStringLiteral("ORAN5"), QStringLiteral("ORAN6"), QStringLiteral("ORAN7"),
            QStringLiteral("netmaliyet"), QStringLiteral("KDVNETMALIYET"), QStringLiteral("sizin_fiat"), QStringLiteral("ISKFIAT"),
            QStringLiteral("raf_kodu"), QStringLiteral("RENK1"),
        };
        const Sonuc liste = ara(K({{"METIN", A1}}));
        const Sonuc katalogGorunumu = ara(K({{"METIN", A1}}), QStringLiteral("ap_ListeNew"));
        // The list procedure returns exactly these columns, in this order, and no picture data.
        QCOMPARE(liste.kolonlar, kolonlar);
        QVERIFY(!liste.kolonlar.contains(QStringLiteral("STOK_IMG")));
        QStringList yeni = katalogGorunumu.kolonlar;
        // The catalogue view adds the picture column once. Removing it must leave the list's
        // columns in the same order.
        QVERIFY(yeni.removeOne(QStringLiteral("STOK_IMG")));
        QCOMPARE(yeni, kolonlar);

        // What the grid draws for the brake pads: picture, note, OEM code, brand, vehicles, the
        // equivalent (out of stock), the complementary group, the % campaign, balances per depot.
        const QVariantMap r = liste.satir(A1);
        // Flags the grid reads: IMG is 1 when the product has pictures, and STOKNOT is 1 when it
        // has a note.
        QCOMPARE(r.value(QStringLiteral("IMG")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("STOKNOT")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("uretici_kodu")).toString(), QStringLiteral("0 986 494 104"));
        QCOMPARE(r.value(QStringLiteral("Marka")).toString(), QStringLiteral("BOSCH"));
        QCOMPARE(r.value(QStringLiteral("arac_marka")).toString(), QStringLiteral("FIAT DOBLO, FIAT LINEA"));
        // muadil is 2 here because the equivalent A2 is out of stock. muadil_kod is the shared
        // group id.
        QCOMPARE(r.value(QStringLiteral("muadil")).toInt(), 2);
        QCOMPARE(r.value(QStringLiteral("muadil_kod")).toInt(), 9001);
        QCOMPARE(r.value(QStringLiteral("tamamlayici")).toInt(), 1);
        // KAMPANYA 2 marks a percentage campaign and 1 a net-price campaign, as the clutch kit
        // shows below.
        QCOMPARE(r.value(QStringLiteral("KAMPANYA")).toInt(), 2);
        QCOMPARE(r.value(QStringLiteral("KMP_ACIKLAMA")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("stok_durum")).toString(), QStringLiteral("1VAR"));
        // stok_bakiye is depot 1's quantity for the product.
        QCOMPARE(r.value(QStringLiteral("stok_bakiye")).toDouble(), 120.0);
        QCOMPARE(r.value(QStringLiteral("stok_bakiye1")).toDouble(), 14.0);
        QCOMPARE(r.value(QStringLiteral("ACIKLAMA1")).toString(), QStringLiteral("ÖN AKS"));
        // STOKICON is empty for this product and customer in the seed data.
        QCOMPARE(r.value(QStringLiteral("STOKICON")).toString(), QString());
        // Its equivalent sees equivalents in stock; products without pictures carry none.
        const Sonuc muadil = ara(K({{"METIN", A2}}), QStringLiteral("ap_ListeNew"));
        // A2's equivalent A1 is in stock, so A2 gets 1. A2 has no pictures, so IMG is 0 and the
        // view's picture column is null.
        QCOMPARE(muadil.satir(A2).value(QStringLiteral("muadil")).toInt(), 1);
        QCOMPARE(muadil.satir(A2).value(QStringLiteral("IMG")).toInt(), 0);
        QVERIFY(muadil.satir(A2).value(QStringLiteral("STOK_IMG")).isNull());
        // The catalogue view's picture is the first stored one, and it decodes.
        const QByteArray resim = katalogGorunumu.satir(A1).value(QStringLiteral("STOK_IMG")).toByteArray();
        // Decoding checks that the stored bytes form a real image, not merely that they are
        // present.
        QVERIFY(!QImage::fromData(resim).isNull());
        // Factory stock and the net-price campaign.
        QCOMPARE(ara(K({{"METIN", A8}})).satir(A8).value(QStringLiteral("TSTOKDURUM")).toInt(), 1);
        QCOMPARE(ara(K({{"METIN", A4}})).satir(A4).value(QStringLiteral("KAMPANYA")).toInt(), 1);
    }

    void fiyatlarMusterininKosulundan_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<double>("carpan");
        QTest::addColumn<QList<double>>("oranlar");      // oran1, oran2, oran3, ORAN5
        QTest::addColumn<double>("iskFiat");
        // net is the price after any campaign, and kdvli is that price with VAT.
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("kdvli");
        QTest::addColumn<int>("kampanya");

        // Oil filter, list price 185.00, VAT 20 %, no campaign.
        QTest::newRow("K20 müşterisi") << "B1001" << A3 << 1.0 << QList<double>{20, 5, 0, 0} << 140.60 << 140.60 << 168.72 << 0;
        // K20 above: 185.00 less 20 % is 148.00, less 5 % is 140.60, and 168.72 with 20 % VAT.
        // Here 10 % off gives 166.50, and 199.80 with VAT.
        QTest::newRow("K10 müşterisi") << "B1002" << A3 << 1.0 << QList<double>{10, 0, 0, 0} << 166.50 << 166.50 << 199.80 << 0;
        // A customer with no terms keeps the list price: 185.00, and 222.00 with VAT.
        QTest::newRow("bilinmeyen müşteri") << "YOK999" << A3 << 1.0 << QList<double>{0, 0, 0, 0} << 185.00 << 185.00 << 222.00 << 0;
        // The multiplier leaves the discounts, ISKFIAT, net and the VAT price unchanged and scales
        // only sizin_fiat.
        QTest::newRow("fiyat çarpanı") << "B1002" << A3 << 1.25 << QList<double>{10, 0, 0, 0} << 166.50 << 166.50 << 199.80 << 0;
        // Brake pads, 640.00, in a 10 % campaign on top of the customer's terms.
        QTest::newRow("yüzde kampanya K20") << "B1001" << A1 << 1.0 << QList<double>{20, 5, 0, 10} << 486.40 << 437.76 << 525.31 << 2;
        // ORAN5 carries the campaign. For K20, 640.00 less 20 % and 5 % is 486.40 (ISKFIAT), and
        // less the campaign's 10 % it is 437.76, or 525.312 with VAT, shown as 525.31. K10 gives
        // 576.00, then 518.40, then 622.08.
        QTest::newRow("yüzde kampanya K10") << "B1002" << A1 << 1.0 << QList<double>{10, 0, 0, 10} << 576.00 << 518.40 << 622.08 << 2;
        // Clutch kit in a net-price campaign: 3 490.00 whatever the terms.
        QTest::newRow("net fiyat kampanyası K20") << "B1001" << A4 << 1.0 << QList<double>{20, 5, 0, 0} << 3230.00 << 3490.00
                                                  << 4188.00 << 1;
        // ISKFIAT still follows the terms: 3 230.00 and 3 825.00 both point back to a list price
        // of 4 250.00. The net is the campaign price for both customers, and ORAN5 stays 0.
        QTest::newRow("net fiyat kampanyası K10") << "B1002" << A4 << 1.0 << QList<double>{10, 0, 0, 0} << 3825.00 << 3490.00
                                                  << 4188.00 << 1;
    }
    void fiyatlarMusterininKosulundan()
    {
        QFETCH(QString, cari);
        QFETCH(QString, kod);
        QFETCH(double, carpan);
        QFETCH(QList<double>, oranlar);
        QFETCH(double, iskFiat);
        QFETCH(double, net);
        QFETCH(double, kdvli);
        QFETCH(int, kampanya);
        // Only the multiplier row writes to the database. It marks the data changed first, so the
        // next test starts from fresh data.
        if (carpan != 1.0) {
            veriDegisecek();
            calistir(QStringLiteral("UPDATE tb_carisabit SET kl_carpan = :c WHERE cari_kod = :k"),
                     {{QStringLiteral("c"), carpan}, {QStringLiteral("k"), cari}});
        }
        const QVariantMap r = ara(K({{"METIN", kod}, {"CARIKOD", cari}})).satir(kod);
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value(QStringLiteral("oran1")).toDouble(), oranlar.at(0));
        QCOMPARE(r.value(QStringLiteral("oran2")).toDouble(), oranlar.at(1));
        QCOMPARE(r.value(QStringLiteral("oran3")).toDouble(), oranlar.at(2));
        QCOMPARE(r.value(QStringLiteral("ORAN5")).toDouble(), oranlar.at(3));
        // The remaining discount columns are zero in every row of this table.
        for (const char* bos : {"oran4", "ORAN6", "ORAN7"})
            QCOMPARE(r.value(QString::fromLatin1(bos)).toDouble(), 0.0);
        QCOMPARE(r.value(QStringLiteral("ISKFIAT")).toDouble(), iskFiat);
        QCOMPARE(r.value(QStringLiteral("netmaliyet")).toDouble(), net);
        QCOMPARE(r.value(QStringLiteral("KDVNETMALIYET")).toDouble(), kdvli);
        // K10 with multiplier 1.25 gives round(199.80 × 1.25 × 100) / 100 = 249.75. With a
        // multiplier of 1.0 it equals the VAT price.
        QCOMPARE(r.value(QStringLiteral("sizin_fiat")).toDouble(), std::round(kdvli * carpan * 100) / 100);
        QCOMPARE(r.value(QStringLiteral("KAMPANYA")).toInt(), kampanya);
        // The prepaid cash price the firm shows in ACIKLAMA: 3 % below the price with VAT, a
        // number that the grid formats like every other amount.
        const QVariant pesin = r.value(QStringLiteral("ACIKLAMA"));
        // The cash price must be a number, not text, so the grid can format it like other amounts.
        QCOMPARE(pesin.typeId(), int(QMetaType::Double));
        // For K20: 168.72 × 97 = 16 365.84, which rounds to 16 366, giving 163.66.
        QCOMPARE(pesin.toDouble(), std::round(kdvli * 97) / 100);
    }

    void stokDurumuBakiyelerden_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("yolda");
        QTest::addColumn<double>("malkabul");
        QTest::addColumn<double>("fabrika");
        QTest::addColumn<QString>("tedarik");
        QTest::addColumn<bool>("satirYok");
        QTest::addColumn<QString>("durum");
        // durum is the state expected in both state columns, and filtre is the search code that
        // should find it.
        QTest::addColumn<QString>("filtre");

        // The equivalent brake pads: critical quantity 5.
        QTest::newRow("bol") << 50.0 << 0.0 << 0.0 << 0.0 << "" << false << "1VAR" << "S1";
        QTest::newRow("kritik sınırda") << 5.0 << 0.0 << 0.0 << 0.0 << "" << false << "2KRT" << "S2";
        QTest::newRow("yolda") << 0.0 << 10.0 << 0.0 << 0.0 << "" << false << "3YOL" << "S3";
        QTest::newRow("mal kabulde") << 0.0 << 10.0 << 4.0 << 0.0 << "" << false << "3MAL" << "S7";
        QTest::newRow("fabrikada") << 0.0 << 0.0 << 0.0 << 80.0 << "" << false << "3TOP" << "S8";
        QTest::newRow("siparişle") << 0.0 << 0.0 << 0.0 << 0.0 << "S" << false << "4SU" << "S4";
        QTest::newRow("arayınız stok olsa da") << 100.0 << 0.0 << 0.0 << 0.0 << "A" << false << "3ARA" << "S6";
        QTest::newRow("yok") << 0.0 << 0.0 << 0.0 << 0.0 << "" << false << "5YOK" << "S5";
        // With every balance row of A2 deleted, the 50 in stock never reaches it, and state and
        // balances read as nothing.
        QTest::newRow("bakiye satırı silinmiş") << 50.0 << 0.0 << 0.0 << 0.0 << "" << true << "5YOK" << "S5";
    }
    void stokDurumuBakiyelerden()
    {
        QFETCH(double, miktar);
        QFETCH(double, yolda);
        QFETCH(double, malkabul);
        QFETCH(double, fabrika);
        QFETCH(QString, tedarik);
        QFETCH(bool, satirYok);
        QFETCH(QString, durum);
        QFETCH(QString, filtre);
        // Marks the data changed before writing, so the shared environment is replaced for the
        // next test.
        veriDegisecek();
        calistir(QStringLiteral("UPDATE tb_stokbakiye SET miktar = :m, yolda = :y, malkabul = :k WHERE stok_kodu = :s AND depo_kodu = 1"),
                 {{QStringLiteral("m"), miktar}, {QStringLiteral("y"), yolda}, {QStringLiteral("k"), malkabul}, {QStringLiteral("s"), A2}});
        calistir(QStringLiteral("UPDATE tb_stoksabit SET fabrika_stok = :f, tedarik_durumu = :t WHERE stok_kodu = :s"),
                 {{QStringLiteral("f"), fabrika}, {QStringLiteral("t"), tedarik}, {QStringLiteral("s"), A2}});
        // Depot 2 follows the same rule in its own column.
        calistir(QStringLiteral("UPDATE tb_stokbakiye SET miktar = :m, yolda = :y, malkabul = :k WHERE stok_kodu = :s AND depo_kodu = 2"),
                 {{QStringLiteral("m"), miktar}, {QStringLiteral("y"), yolda}, {QStringLiteral("k"), malkabul}, {QStringLiteral("s"), A2}});
        // Removes A2's balance rows in every depot, not only depot 1.
        if (satirYok)
            calistir(QStringLiteral("DELETE FROM tb_stokbakiye WHERE stok_kodu = :s"), {{QStringLiteral("s"), A2}});

        const QVariantMap r = ara(K({{"METIN", A2}})).satir(A2);
        QCOMPARE(r.value(QStringLiteral("stok_durum")).toString(), durum);
        QCOMPARE(r.value(QStringLiteral("stok_durum1")).toString(), durum);
        QCOMPARE(r.value(QStringLiteral("stok_bakiye")).toDouble(), satirYok ? 0.0 : miktar);
        // The fourth balance is what is on the way to all depots (here both carry it).
        QCOMPARE(r.value(QStringLiteral("stok_bakiye3")).toDouble(), satirYok ? 0.0 : 2 * yolda);
        // TSTOKDURUM is 1 exactly when factory stock is positive.
        QCOMPARE(r.value(QStringLiteral("TSTOKDURUM")).toInt(), fabrika > 0 ? 1 : 0);
        QVERIFY(ara(K({{"STOKDURUM", filtre}})).kodlar.contains(A2));
        // The state filter over the whole catalogue must match the model, not merely include A2.
        QCOMPARE(ara(K({{"STOKDURUM", filtre}})).kodlar, beklenen(katalog(), K({{"STOKDURUM", filtre}})));
        // Its equivalent's marker follows: 1 while one of them is in stock.
        const bool stokta = durum == QLatin1String("1VAR") || durum == QLatin1String("2KRT");
        QCOMPARE(ara(K({{"METIN", A1}})).satir(A1).value(QStringLiteral("muadil")).toInt(), stokta ? 1 : 2);
    }

    void alimVeSepetIkonu_data()
    {
        // Each event is kind:customer:day, with an approval flag added for orders placed here.
        QTest::addColumn<QStringList>("olaylar");
        // ikon is the expected marker text, made of digits in fixed order. 1 means bought this
        // year, 2 bought last year, 3 in the customer's own basket, and 4 in another customer's
        // basket. So "hepsi" gives 1234, while a purchase two years back or by another customer
        // adds nothing.
        QTest::addColumn<QString>("ikon");

        // Events for the oil filter, seen by customer B1001 on 15.06.2026.
        QTest::newRow("hiçbiri") << QStringList{} << "";
        QTest::newRow("bu yıl ERP siparişi") << QStringList{"erp:B1001:2026-03-01"} << "1";
        QTest::newRow("geçen yıl ERP siparişi") << QStringList{"erp:B1001:2025-11-30"} << "2";
        QTest::newRow("iki yıl önce sayılmaz") << QStringList{"erp:B1001:2024-12-31"} << "";
        QTest::newRow("başka müşterinin alımı") << QStringList{"erp:B1002:2026-03-01"} << "";
        QTest::newRow("bu yıl buradan sipariş") << QStringList{"sip:B1001:2026-01-02:H"} << "1";
        QTest::newRow("silinmiş sipariş sayılmaz") << QStringList{"sip:B1001:2026-01-02:S"} << "";
        QTest::newRow("kendi sepeti") << QStringList{"sepet:B1001"} << "3";
        QTest::newRow("başka sepet") << QStringList{"sepet:B1003"} << "4";
        QTest::newRow("hepsi") << QStringList{"erp:B1001:2026-03-01", "sip:B1001:2025-02-01:E", "sepet:B1001", "sepet:B1002"}
                               << "1234";
        QTest::newRow("iki yıl ve başka sepet") << QStringList{"erp:B1001:2026-05-05", "erp:B1001:2025-05-05", "sepet:B1004"}
                                                << "124";
    }
    void alimVeSepetIkonu()
    {
        QFETCH(QStringList, olaylar);
        QFETCH(QString, ikon);
        veriDegisecek();
        // The clock is fixed, so this year and last year stay the same whenever the test runs.
        Clock::set(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        // Numbers each event, so slip and order numbers stay unique within one case.
        int no = 0;
        for (const QString& o : olaylar) {
            const QStringList p = o.split(QLatin1Char(':'));
            ++no;
            // ERP purchases go into the ERP order lines on the other connection. The customer code
            // travels in the description column.
            if (p.at(0) == QLatin1String("erp")) {
                calistir(QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_TARIH, STHAR_ACIKLAMA,"
                                        " STHAR_GCMIK, STRA_SIPKONT) VALUES (:s, :f, '6', 'C', :t, :c, 2, 1)"),
                         {{QStringLiteral("s"), A3}, {QStringLiteral("f"), QStringLiteral("T%1").arg(no)},
                          {QStringLiteral("t"), p.at(2) + QStringLiteral(" 10:00:00.000")}, {QStringLiteral("c"), p.at(1)}},
                         Database::Netsis);
            } else if (p.at(0) == QLatin1String("sip")) {
                // An order placed here needs both the header, with its approval flag, and a line
                // for the oil filter.
                calistir(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis) VALUES (:n, :c, :t, :o)"),
                         {{QStringLiteral("n"), 7000 + no}, {QStringLiteral("c"), p.at(1)},
                          {QStringLiteral("t"), p.at(2) + QStringLiteral(" 09:00:00")}, {QStringLiteral("o"), p.at(3)}});
                calistir(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar) VALUES (:n, :s, 1)"),
                         {{QStringLiteral("n"), 7000 + no}, {QStringLiteral("s"), A3}});
            } else {
                calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES (:c, :s, 3)"),
                         {{QStringLiteral("c"), p.at(1)}, {QStringLiteral("s"), A3}});
            }
        }
        // The oil filter is found by its code, typed in lower case with a space.
        const Sonuc s = ara(K({{"METIN", "mnn w7128"}}));
        QCOMPARE(s.satir(A3).value(QStringLiteral("STOKICON")).toString(), ikon);
        // Resets the clock here as well, so later tests see the real date.
        Clock::set({});
    }

    // A group prefix over several groups is read group by group and merged in code order; a
    // brand, and a wide text with a brand or a vehicle model, are read along the brand or the
    // model in code order. The codes
    // interleave across the groups (including the main group's own code, a group no list names
    // and products without one), some are hidden from customers, and the limit cuts inside
    // every group.
    void markaVeGrupKodSirasiyla_data()
    {
        QTest::addColumn<QVariantMap>("kriter");
        QTest::addColumn<QString>("plan");
        // Expected fragment for the group plans: one branch per group, joined with UNION ALL.
        const QString kollar = QStringLiteral(" UNION ALL SELECT s.rowid AS rid");
        // Expected fragment for the brand plan: the brand index, with the brand as its only
        // condition.
        const QString marka = QStringLiteral("INDEXED BY ix_katalog_marka_kod WHERE (s.marka_kodu = ?)");
        // The text is tested on each product read, after the cheap filters.
        const QString metinMarka = QStringLiteral("INDEXED BY ix_katalog_marka_kod WHERE (s.marka_kodu = ?) AND");
        QTest::newRow("ana grup") << K({{"ANAGRUP", "01%"}}) << kollar;
        QTest::newRow("ana grup personel") << K({{"ANAGRUP", "01%"}, {"ISPLASIYER", true}}) << kollar;
        QTest::newRow("alt grup önek") << K({{"ANAGRUP", "01"}, {"ALTGRUP1", "010"}}) << kollar;
        // A brand together with a group prefix is still read group by group.
        QTest::newRow("marka + grup") << K({{"MARKA", "DELPHI"}, {"ANAGRUP", "01%"}}) << kollar;
        QTest::newRow("marka + grup personel") << K({{"MARKA", "bosch"}, {"ANAGRUP", "01%"}, {"ISPLASIYER", true}}) << kollar;
        QTest::newRow("grup + durum") << K({{"ANAGRUP", "01%"}, {"STOKDURUM", "S5"}}) << kollar;
        QTest::newRow("marka") << K({{"MARKA", "DELPHI"}}) << marka;
        QTest::newRow("marka personel") << K({{"MARKA", "BOSCH"}, {"ISPLASIYER", true}}) << marka;
        // A wide text with a brand is read along the brand's index, and the text is tested on each
        // row.
        QTest::newRow("geniş metin + marka") << K({{"METIN", "deneme"}, {"MARKA", "DELPHI"}}) << metinMarka;
        QTest::newRow("iki kelime + marka") << K({{"METIN", "grup deneme"}, {"MARKA", "bosch"}, {"ISPLASIYER", true}}) << metinMarka;
        // Along a vehicle model's links; a make alone lists too much of the catalogue for that.
        const QString metinModel = QStringLiteral("FROM tb_stokarac a CROSS JOIN tb_stoksabit s WHERE (a.arac_marka = ?");
        QTest::newRow("geniş metin + araç modeli") << K({{"METIN", "deneme"}, {"ARACMARKA", "FIAT"}, {"ARACMODEL", "DOBLO"}}) << metinModel;
        QTest::newRow("geniş metin + araç modeli personel")
            << K({{"METIN", "grup deneme"}, {"ARACMARKA", "FIAT"}, {"ARACMODEL", "DOBLO"}, {"ISPLASIYER", true}}) << metinModel;
        // A make with no model is read by a full scan of the product table.
        QTest::newRow("geniş metin + araç markası") << K({{"METIN", "deneme"}, {"ARACMARKA", "FIAT"}})
                                                    << QStringLiteral("tb_stoksabit s NOT INDEXED");
    }
    void markaVeGrupKodSirasiyla()
    {
        QFETCH(QVariantMap, kriter);
        QFETCH(QString, plan);
        veriDegisecek();
        // Product i gets code prefix DLP when i is a multiple of 3, otherwise BSC, and the number
        // 3 000 000 − i, so codes fall as rowids rise. For example, i = 15 gives DLP-2999985 in
        // group 0101. The vehicle links that follow skip products at rowid % 5 = 1.
        calistir(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500)"
            " INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, marka_kodu, grup_kodu, liste_fiyati, bayi_gorsun)"
            " SELECT printf('%s-%07d', CASE WHEN i % 3 = 0 THEN 'DLP' ELSE 'BSC' END, 3000000 - i),"
            " CASE WHEN i % 20 = 0 THEN 'FREN HORTUMU DENEME' ELSE 'GRUP DENEME' END,"
            " printf('%s%07d', CASE WHEN i % 3 = 0 THEN 'DLP' ELSE 'BSC' END, 3000000 - i),"
            " CASE WHEN i % 3 = 0 THEN 'DLP' ELSE 'BSC' END,"
            " CASE WHEN i % 17 = 0 THEN NULL ELSE"
            "  CASE i % 5 WHEN 0 THEN '0101' WHEN 1 THEN '0102' WHEN 2 THEN '0105' WHEN 3 THEN '01' ELSE '01ZZ' END END, 50,"
            " CASE WHEN i % 13 = 0 THEN 'H' ELSE 'E' END FROM n"));
        // Every other product fits a FIAT DOBLO, some of the others another FIAT model.
        calistir(QStringLiteral("INSERT OR IGNORE INTO tb_stokarac (arac_marka, arac_model, stok_kodu)"
                                " SELECT 'FIAT', CASE WHEN rowid % 2 = 0 THEN 'DOBLO' ELSE 'LINEA' END, stok_kodu FROM tb_stoksabit"
                                " WHERE stok_adi LIKE '%DENEME' AND rowid % 5 <> 1"));
        const QList<Urun> urunler = katalog();
        const QStringList model = beklenen(urunler, kriter);
        // Guarantees the case reads a large share of the new products, not a handful.
        QVERIFY(model.size() > 300);
        QString sql;
        // Sec lets the builder choose the plan. The result must equal the model, and the text must
        // show the expected plan.
        QCOMPARE(planla(kriter, Standin::KatalogPlani::Sec, &sql), model);
        QVERIFY2(sql.contains(plan), qPrintable(sql.left(600)));
        QCOMPARE(ara(kriter).kodlar, model);
        // A narrow text with a brand keeps the text's own index.
        const QVariantMap dar = K({{"METIN", "hortum"}, {"MARKA", "DELPHI"}});
        // A text few products carry, combined with a brand, keeps the name index rather than
        // reading along the brand.
        QCOMPARE(planla(dar, Standin::KatalogPlani::Sec, &sql), beklenen(urunler, dar));
        QVERIFY(sql.contains(QStringLiteral("tb_stoksabit s NOT INDEXED")));
    }

    void sonucSinirliVeSirali()
    {
        // Marks the data changed. The inserted codes run downwards as rowids rise, with
        // DLP-1999999 first.
        veriDegisecek();
        // 1 200 more brake products of one brand: the search stops at the limit, in code order.
        calistir(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200)"
            " INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, marka_kodu, grup_kodu, liste_fiyati)"
            " SELECT printf('DLP-%07d', 2000000 - i), 'FREN HORTUMU DENEME', printf('DLP%07d', 2000000 - i), 'DLP', '0105', 50"
            " FROM n"));
        // The brand alone already reaches the row limit in the model.
        const QStringList model = beklenen(katalog(), K({{"MARKA", "DELPHI"}}));
        QCOMPARE(model.size(), Standin::KatalogSatirSiniri);
        // A brand, a name text, a group prefix and an empty state each reach the limit and must
        // keep code order.
        for (const QVariantMap& k : {K({{"MARKA", "DELPHI"}}), K({{"METIN", "hortum"}}), K({{"ANAGRUP", "01%"}}),
                                     K({{"STOKDURUM", " "}})}) {
            const QStringList kodlar = ara(k).kodlar;
            QCOMPARE(kodlar.size(), Standin::KatalogSatirSiniri);
            QCOMPARE(kodlar, beklenen(katalog(), k));
        }
    }

    // Reading the catalogue in code order and testing each product gives the rows the indexes
    // give, in the same order, for wide and narrow texts alike.
    void kodSirasiIndeksleAyni_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("personel");
        // Covers one-character texts, digits, punctuation alone, Turkish spellings, code and OEM
        // forms, and a text that matches nothing. Each is run for customers and for staff.
        for (const char* m : {"1", "1.6", "1.3 mjt", "0", "a", "fr", "fren", "ÖN", "şişe", "sise", "balata doblo", "FREN DİSKİ ÖN",
                              "bsc 0986494104", "0 986 494 104", "w712/8", "KİT 826704", "7736 2155", "9.948.101", "QQQXYZ", "-"}) {
            for (const bool personel : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(m), personel ? QStringLiteral("personel")
                                                                                                     : QStringLiteral("bayi"))))
                    << QString::fromUtf8(m) << personel;
        }
    }
    void kodSirasiIndeksleAyni()
    {
        QFETCH(QString, metin);
        QFETCH(bool, personel);
        const QVariantMap k = K({{"METIN", metin}, {"ISPLASIYER", personel}});
        const QStringList model = beklenen(katalog(), k);
        // Both forced plans must give exactly the model, so either can be chosen without changing
        // results.
        QCOMPARE(planla(k, Standin::KatalogPlani::KodSirasi), model);
        QCOMPARE(planla(k, Standin::KatalogPlani::Indeks), model);
    }

    void genisMetinKodSirasiylaOkunur()
    {
        // Marks the data changed. In the insert, the prefix cycles through four three-letter
        // blocks with i % 4, and the number is 100 000 + i. So i = 1 gives DLP-0100001 and i = 4
        // gives BSC-0100004, and each insert lands among existing codes. Every 7th product is
        // named 2.0 and the rest 1.6, and every 11th is hidden from customers.
        veriDegisecek();
        // 2 500 more brake hoses spread over the code range, their maker's codes all beginning
        // with 77: "fren" now matches most of the catalogue by name, "77" by code. Most of them
        // are put between existing codes, out of the rowid order.
        calistir(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)"
            " INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, uretici_kodu, uretici_norm, marka_kodu, grup_kodu, liste_fiyati, bayi_gorsun)"
            " SELECT printf('%s-%07d', substr('BSCDLPTRWVLO', 1 + 3 * (i % 4), 3), 100000 + i),"
            " 'FREN HORTUMU ' || CASE WHEN i % 7 = 0 THEN '2.0' ELSE '1.6' END || ' DENEME',"
            " printf('%s%07d', substr('BSCDLPTRWVLO', 1 + 3 * (i % 4), 3), 100000 + i), printf('77-%05d', i), printf('77%05d', i),"
            " 'DLP', '0105', 50, CASE WHEN i % 11 = 0 THEN 'H' ELSE 'E' END FROM n"));
        // More than a thousand products must be listed as out of code order, so the separate path
        // really runs.
        QVERIFY(ilkKolon(QStringLiteral("SELECT count(*) FROM tb_stok_sirasiz")).value(0).toInt() > 1000);
        // Three of the 2.0 hoses carry an OEM number beginning with 16: "1.6" finds them by it
        // while it reads the catalogue in code order.
        calistir(QStringLiteral("INSERT INTO tb_stokoem (stok_kodu, oem_no, oem_norm)"
                                " SELECT stok_kodu, '16 ' || rowid, '16' || rowid FROM tb_stoksabit"
                                " WHERE stok_adi LIKE 'FREN HORTUMU 2.0%' AND bayi_gorsun = 'E' ORDER BY stok_kodu LIMIT 3"));
        // Read after the OEM insert, so the model sees the three new numbers.
        const QList<Urun> urunler = katalog();
        QStringList oemli;
        for (const Urun& u : urunler)
            if (u.ad.startsWith(QStringLiteral("FREN HORTUMU 2.0")) && std::any_of(u.oem.cbegin(), u.oem.cend(), [](const QString& o) {
                    return o.startsWith(QStringLiteral("16 "));
                }))
                oemli << u.kod;
        // Confirms the insert hit exactly three products, and that the model counts each one as a
        // "1.6" match.
        QCOMPARE(oemli.size(), 3);
        for (const QString& kod : oemli)
            QVERIFY(beklenen(urunler, K({{"METIN", "1.6"}})).contains(kod));
        // Wide by name: the name matches are read in rowid order and stop at the limit; the
        // products out of that order and the code matches (the OEM numbers of "1.6") come apart.
        // Wide by code ("77"; the first product's OEM number too): the catalogue is read in code
        // order, each product tested.
        for (const char* m : {"fren", "1.6", "hortum deneme", "77"}) {
            for (const bool personel : {false, true}) {
                const QVariantMap k = K({{"METIN", QString::fromUtf8(m)}, {"ISPLASIYER", personel}});
                const QStringList model = beklenen(urunler, k);
                // Each text fills the limit, so the cut point decides the result.
                QCOMPARE(model.size(), Standin::KatalogSatirSiniri);
                QString sql;
                QCOMPARE(planla(k, Standin::KatalogPlani::Sec, &sql), model);
                // "77" must take the materialized code path. The name-wide texts must read in
                // rowid order with a limit.
                QVERIFY2(sql.contains(qstrcmp(m, "77") == 0 ? QStringLiteral("sec AS MATERIALIZED (SELECT json_extract")
                                                            : QStringLiteral("ORDER BY f.rowid LIMIT")),
                         m);
                QCOMPARE(ara(k).kodlar, model);
            }
        }
        QVERIFY(beklenen(urunler, K({{"METIN", "77"}})).contains(A1));
        // A narrow text keeps the index.
        QString sql;
        // Only the bottle matches "şişe", and no code-order pass appears in its statement.
        QCOMPARE(planla(K({{"METIN", "şişe"}}), Standin::KatalogPlani::Sec, &sql), QStringList{A5});
        QVERIFY(!sql.contains(QStringLiteral("json_extract")));
    }

    void sirasizUrunlerAyriOkunur()
    {
        // Marks the data changed. AAA-0001 to AAA-1499 go in ascending order, with normalised
        // codes starting ZZZ. YYY-1 follows all of them both by rowid and by code, so nothing is
        // out of order yet.
        veriDegisecek();
        // 1 499 brake products put at the front (listed apart), then one after every code: it is in
        // order. Renamed to the end of the code order, the 1 499 stay listed, yet they lie before
        // it by rowid: reading the listed ones with the others would cut it off at the limit.
        // Its maker's code begins like their codes: the same holds for the code matches.
        calistir(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1499)"
            " INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, liste_fiyati)"
            " SELECT printf('AAA-%04d', i), 'FREN TEST', printf('ZZZ%04d', i), 10 FROM n"));
        // YYY-1's maker code also begins with ZZZ, so "zzz" reaches it by code.
        calistir(QStringLiteral("INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, uretici_kodu, uretici_norm, liste_fiyati)"
                                " VALUES ('YYY-1', 'FREN TEST', 'YYY1', 'ZZZ 9', 'ZZZ9', 10)"));
        QVERIFY(!ilkKolon(QStringLiteral("SELECT stok_kodu FROM tb_stok_sirasiz")).contains(QStringLiteral("YYY-1")));
        // Renaming to ZZZ- moves the 1 499 after YYY-1 in code order while their rowids stay
        // before it, so all of them become listed.
        calistir(QStringLiteral("UPDATE tb_stoksabit SET stok_kodu = 'ZZZ-' || substr(stok_kodu, 5) WHERE stok_kodu LIKE 'AAA-%'"));
        QCOMPARE(ilkKolon(QStringLiteral("SELECT count(*) FROM tb_stok_sirasiz")).value(0), QStringLiteral("1499"));
        const QList<Urun> urunler = katalog();
        for (const char* m : {"fren", "zzz"}) {
            const QVariantMap k = K({{"METIN", QString::fromUtf8(m)}});
            const QStringList model = beklenen(urunler, k);
            QCOMPARE(model.size(), Standin::KatalogSatirSiniri);
            // YYY-1 precedes all 1 499 in code order, so it must fall within the limit even though
            // it lies after them by rowid.
            QVERIFY(model.contains(QStringLiteral("YYY-1")));
            QString sql;
            QCOMPARE(planla(k, Standin::KatalogPlani::Sec, &sql), model);
            // The name matches are read by rowid with a limit. This works only because the listed
            // products are read apart.
            QVERIFY(sql.contains(QStringLiteral("ORDER BY s.rowid LIMIT")));
            QCOMPARE(ara(k).kodlar, model);
        }
    }

    void kodEslesmeleriAdSinirinaKadar()
    {
        veriDegisecek();
        // 1 200 products named by the text, appended in code order, and after every hundredth one
        // a product that only its code matches: the search's name matches fill the limit, the
        // code matches up to the last of them join them, the ones further on cannot.
        calistir(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200),"
            " u(kod, ad) AS (SELECT printf('ZZA-%04d', i), 'ZZA TEST' FROM n"
            "  UNION ALL SELECT printf('ZZA-%04dX', i), 'KAPAK' FROM n WHERE i % 100 = 99)"
            " INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, liste_fiyati)"
            " SELECT kod, ad, replace(kod, '-', ''), 10 FROM u ORDER BY kod"));
        // The twelve KAPAK products (i = 99, 199, … 1 199) sort right after their neighbours,
        // ZZA-0099X just after ZZA-0099. They are inserted in code order, so none is listed apart.
        QCOMPARE(ilkKolon(QStringLiteral("SELECT count(*) FROM tb_stok_sirasiz WHERE stok_kodu LIKE 'ZZA-%'")), QStringList{QStringLiteral("0")});
        const QVariantMap k = K({{"METIN", "zza"}});
        const QStringList model = beklenen(katalog(), k);
        QCOMPARE(model.size(), Standin::KatalogSatirSiniri);
        // ZZA-0099X and ZZA-0899X, matched only by code, lie before the cut and must be present.
        QVERIFY(model.contains(QStringLiteral("ZZA-0099X")) && model.contains(QStringLiteral("ZZA-0899X")));
        QString sql;
        QCOMPARE(planla(k, Standin::KatalogPlani::Sec, &sql), model);
        // This mix of name and code matches must use the materialized ust step.
        QVERIFY(sql.contains(QStringLiteral("ust AS MATERIALIZED")));
        QCOMPARE(ara(k).kodlar, model);
    }

    void modelIkiMarkada()
    {
        veriDegisecek();
        // The same model name under a second make: the model alone finds both makes' parts.
        calistir(QStringLiteral("INSERT INTO tb_aracmodel (arac_marka, arac_model) VALUES ('TOFAŞ', 'DOBLO')"));
        calistir(QStringLiteral("INSERT INTO tb_stokarac (arac_marka, arac_model, stok_kodu) VALUES ('TOFAŞ', 'DOBLO', :s)"),
                 {{QStringLiteral("s"), A3}});
        // The model alone, with no make, counts links under both makes.
        const QVariantMap k = K({{"ARACMODEL", "DOBLO"}});
        const QStringList kodlar = ara(k).kodlar;
        QVERIFY(kodlar.contains(A3));
        QVERIFY(kodlar.contains(A1));
        QCOMPARE(kodlar, beklenen(katalog(), k));
    }

    void aramaIndeksiVeriyleBirlikte()
    {
        veriDegisecek();
        // A renamed product is found by its new name only; a deleted one not at all.
        calistir(QStringLiteral("UPDATE tb_stoksabit SET stok_adi = 'GÜNEŞLİK AYNASI DOBLO' WHERE stok_kodu = :s"),
                 {{QStringLiteral("s"), A5}});
        // The old name's words leave the index along with the rename.
        QVERIFY(!ara(K({{"METIN", "şişe"}})).kodlar.contains(A5));
        // A folded beginning of the new name finds the product, and only it.
        QCOMPARE(ara(K({{"METIN", "gunesl"}})).kodlar, QStringList{A5});
        calistir(QStringLiteral("DELETE FROM tb_stoksabit WHERE stok_kodu = :s"), {{QStringLiteral("s"), A5}});
        QVERIFY(ara(K({{"METIN", "güneşlik"}})).kodlar.isEmpty());
        // Leaving the campaign takes the product out of the campaign search.
        calistir(QStringLiteral("DELETE FROM tb_kampanyaurun WHERE stok_kodu = :s"), {{QStringLiteral("s"), A1}});
        QVERIFY(!ara(K({{"KMP", true}})).kodlar.contains(A1));
        // The grid's campaign marker drops to 0 with it.
        QCOMPARE(ara(K({{"METIN", A1}})).satir(A1).value(QStringLiteral("KAMPANYA")).toInt(), 0);
        // A new product is searchable at once, by code, name and state.
        calistir(QStringLiteral("INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, marka_kodu, grup_kodu, liste_fiyati)"
                                " VALUES ('OZK-77.10', 'ÇAMURLUK DAVLUMBAZI', 'OZK7710', 'OZK', '0904', 99)"));
        // A depot 1 balance gives the new product a state that the state filter can find.
        calistir(QStringLiteral("INSERT INTO tb_stokbakiye (stok_kodu, depo_kodu, miktar) VALUES ('OZK-77.10', 1, 2)"));
        QCOMPARE(ara(K({{"METIN", "ozk 7710"}})).kodlar, QStringList{QStringLiteral("OZK-77.10")});
        QCOMPARE(ara(K({{"METIN", "camurluk"}})).kodlar, QStringList{QStringLiteral("OZK-77.10")});
        QVERIFY(ara(K({{"STOKDURUM", "S2"}})).kodlar.contains(QStringLiteral("OZK-77.10")));
        // Products whose rowids break the code order are listed apart: one put between codes,
        // one renamed to the front; one added after the last code is not, nor a deleted one.
        const auto sirasizlar = [] { return ilkKolon(QStringLiteral("SELECT stok_kodu FROM tb_stok_sirasiz ORDER BY stok_kodu")); };
        // Codes listed apart as out of rowid order, sorted by code so the comparisons are stable.
        const QStringList once = sirasizlar();
        // Inserted after products with larger codes, OZK-77.10 is listed.
        QVERIFY(once.contains(QStringLiteral("OZK-77.10")));
        calistir(QStringLiteral("INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, liste_fiyati) VALUES"
                                " ('ZZZ-1', 'ÇAMURLUK LASTİĞİ', 'ZZZ1', 1), ('ZZZ-2', 'ÇAMURLUK KLİPSİ', 'ZZZ2', 1)"));
        // Appended after the last code, the two new products stay in order and are not listed.
        QCOMPARE(sirasizlar(), once);
        calistir(QStringLiteral("UPDATE tb_stoksabit SET stok_kodu = '0-ZZZ' WHERE stok_kodu = 'ZZZ-1'"));
        // Renamed to a code that sorts before every other, ZZZ-1 now lies after them all by rowid
        // and is listed. "0-ZZZ" sorts first in the list.
        QCOMPARE(sirasizlar(), QStringList{QStringLiteral("0-ZZZ")} + once);
        // Results come in code order, however the rows lie.
        QCOMPARE(ara(K({{"METIN", "camurluk"}})).kodlar,
                 (QStringList{QStringLiteral("0-ZZZ"), QStringLiteral("OZK-77.10"), QStringLiteral("ZZZ-2")}));
        calistir(QStringLiteral("DELETE FROM tb_stoksabit WHERE stok_kodu IN ('0-ZZZ', 'OZK-77.10', 'ZZZ-2')"));
        QVERIFY(!sirasizlar().contains(QStringLiteral("0-ZZZ")) && !sirasizlar().contains(QStringLiteral("OZK-77.10")));
        // Whatever is not listed lies in rowid order.
        QCOMPARE(ilkKolon(QStringLiteral("SELECT count(*) FROM (SELECT rowid AS r, lag(rowid) OVER (ORDER BY stok_kodu) AS o"
                                         " FROM tb_stoksabit WHERE stok_kodu NOT IN (SELECT stok_kodu FROM tb_stok_sirasiz)) WHERE r < o")),
                 QStringList{QStringLiteral("0")});
        // Puts OZK-77.10 back for the rebuild check at the end.
        calistir(QStringLiteral("INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, marka_kodu, grup_kodu, liste_fiyati)"
                                " VALUES ('OZK-77.10', 'ÇAMURLUK DAVLUMBAZI', 'OZK7710', 'OZK', '0904', 99)"));
        // The word list holds every word of the names' index, Turkish letters, accents, digits and
        // punctuation alike; a typed beginning finds its words through it.
        calistir(QStringLiteral("INSERT INTO tb_stoksabit (stok_kodu, stok_adi, kod_norm, liste_fiyati) VALUES"
                                " ('OZK-88', 'ŞİŞE-ÇAMURLUKLU ABS''Lİ Ø12 ÂLÂ façade 1.6/2.0 İĞNELİ', 'OZK88', 1)"));
        calistir(QStringLiteral("UPDATE tb_stoksabit SET stok_adi = stok_adi || ' ĞÜŞİÖÇ KAPAKÇI' WHERE stok_kodu = 'OZK-88'"));
        // A temporary vocabulary table over the name index, with one row per term.
        calistir(QStringLiteral("CREATE VIRTUAL TABLE temp.sozluk USING fts5vocab(main, stok_fts, row)"));
        // EXCEPT leaves only index terms missing from the word list, and there must be none.
        QCOMPARE(ilkKolon(QStringLiteral("SELECT term FROM temp.sozluk EXCEPT SELECT terim FROM tb_stok_terim")), QStringList());
        // Guards against an index so small that the check above would pass trivially.
        QVERIFY(ilkKolon(QStringLiteral("SELECT count(*) FROM temp.sozluk")).value(0).toInt() > 50);
        // Each beginning must give the model's result for staff, who see every product.
        for (const char* m : {"camurluk", "ignel", "abs", "ğüş", "facad", "12"})
            QVERIFY2(ara(K({{"METIN", QString::fromUtf8(m)}, {"ISPLASIYER", true}})).kodlar ==
                     beklenen(katalog(), K({{"METIN", QString::fromUtf8(m)}, {"ISPLASIYER", true}})), m);
        QVERIFY(ara(K({{"METIN", "camurluk"}})).kodlar.contains(QStringLiteral("OZK-88")));
        // The word appended by the update is searchable, so the index followed the change.
        QCOMPARE(ara(K({{"METIN", "kapakc"}})).kodlar, QStringList{QStringLiteral("OZK-88")});
        calistir(QStringLiteral("DELETE FROM tb_stoksabit WHERE stok_kodu = 'OZK-88'"));
        // The word index can be rebuilt from the product names (after a VACUUM renumbered them).
        calistir(QStringLiteral("INSERT INTO stok_fts (stok_fts) VALUES ('rebuild')"));
        // After the rebuild, OZK-77.10 is the only product with that word and is found as before.
        QCOMPARE(ara(K({{"METIN", "camurluk"}})).kodlar, QStringList{QStringLiteral("OZK-77.10")});
        QCOMPARE(ara(K({{"METIN", "balata"}})).kodlar, beklenen(katalog(), K({{"METIN", "balata"}})));
    }

    void listeProsedurleri_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("degerler");
        QTest::addColumn<QStringList>("beklenen");

        // Each row holds the statement, its named values, and the first column expected in order.
        QTest::newRow("araç markaları") << "EXEC ap_AracMarka" << QVariantMap()
                                        << QStringList{"FIAT", "FORD", "RENAULT", "OPEL", "VOLKSWAGEN", "TOYOTA", "HYUNDAI", "HONDA", "PEUGEOT"};
        QTest::newRow("araç modelleri") << "EXEC ap_AracModel :MARKA" << K({{"MARKA", "FIAT"}})
                                        << QStringList{"DOBLO", "EGEA", "LINEA"};
        // The make is matched regardless of case.
        QTest::newRow("araç modelleri küçük harf") << "EXEC ap_AracModel :MARKA" << K({{"MARKA", "renault"}})
                                                   << QStringList{"CLIO", "FLUENCE", "MEGANE"};
        // An unknown make gives no rows rather than an error.
        QTest::newRow("bilinmeyen araç markası") << "EXEC ap_AracModel :MARKA" << K({{"MARKA", "LADA"}}) << QStringList{};
        QTest::newRow("ana kategoriler") << "EXEC ap_AnaKategori" << QVariantMap()
                                         << QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
        // The parent code is passed with a trailing % and returns its children.
        QTest::newRow("alt kategoriler") << "EXEC ap_AltKategori :KOD" << K({{"KOD", "02%"}})
                                         << QStringList{"0201", "0202", "0203", "0204"};
        QTest::newRow("alt kategori 10") << "EXEC ap_AltKategori :KOD" << K({{"KOD", "10%"}})
                                         << QStringList{"1001", "1002", "1003", "1004"};
        QTest::newRow("ikinci alt grup") << "EXEC ap_AltKategori2" << QVariantMap() << QStringList{"AM", "OE", "OES"};
        QTest::newRow("OEM numaraları") << "EXEC ap_GetStokOEM :STOKKODU" << K({{"STOKKODU", A1}})
                                        << QStringList{"77 36 2 155", "9 948 101"};
        QTest::newRow("stok notu") << "EXEC ap_GetStokBilgi :STOKKODU" << K({{"STOKKODU", A1}})
                                   << QStringList{"Aşınma uyarı kablosu kutunun içindedir. Montajdan sonra balata alıştırması yapınız."};
        QTest::newRow("notu olmayan stok") << "EXEC ap_GetStokBilgi :STOKKODU" << K({{"STOKKODU", A2}}) << QStringList{};
        // Staff see the factory quantity; customers see only the supply time.
        QTest::newRow("fabrika stoğu personele") << "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"
                                                 << K({{"STOKKODU", A8}, {"PLASIYERMI", true}})
                                                 << QStringList{"Fabrikada 150 adet stok var."};
        QTest::newRow("fabrika stoğu müşteriye") << "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"
                                                 << K({{"STOKKODU", A8}, {"PLASIYERMI", false}})
                                                 << QStringList{"Fabrikada stok var, tedarik süresi 2-3 iş günüdür."};
        QTest::newRow("fabrika stoğu bilinmeyen stok") << "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"
                                                       << K({{"STOKKODU", "YOK-1"}, {"PLASIYERMI", true}}) << QStringList{};
        // With nothing in other baskets, the procedure still returns one row holding 0.
        QTest::newRow("diğer sepetler boş") << "EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"
                                            << K({{"STOKKODU", A1}, {"CARIKODU", "B1001"}}) << QStringList{"0"};
        QTest::newRow("kataloglar") << "EXEC ap_KatalogListesi" << QVariantMap()
                                    << QStringList{"Veltra Genel Ürün Kataloğu 2026", "Fren Sistemleri Kataloğu",
                                                   "Filtre Uygulama Listesi", "Debriyaj ve Şanzıman Kataloğu"};
    }
    void listeProsedurleri()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, degerler);
        QFETCH(QStringList, beklenen);
        // Compares the whole first column, in order.
        QCOMPARE(ilkKolon(sql, degerler), beklenen);
    }

    void listeKolonAdlari()
    {
        Query q;
        q.sql(QStringLiteral("EXEC ap_AnaKategori")).open();
        QCOMPARE(q.columns(), (QStringList{QStringLiteral("KOD"), QStringLiteral("ACIKLAMA")}));
        // The first row's description is Turkish text and must read back unchanged.
        QCOMPARE(q.text(QStringLiteral("ACIKLAMA")), QStringLiteral("FREN SİSTEMİ"));
        Query k;
        k.sql(QStringLiteral("EXEC ap_KatalogListesi")).open();
        QCOMPARE(k.columns(), (QStringList{QStringLiteral("katalogisim"), QStringLiteral("katalogadres")}));
        for (; !k.eof(); k.next())
            QVERIFY(k.text(QStringLiteral("katalogadres")).startsWith(QLatin1String("https://")));
        Query m;
        m.sql(QStringLiteral("EXEC ap_Marka")).open();
        // ap_Marka returns a single column.
        QCOMPARE(m.columns(), QStringList{QStringLiteral("MARKA")});
        // Every brand that has products, once each, and only those.
        const QStringList markalar = ilkKolon(QStringLiteral("EXEC ap_Marka"));
        QStringList urunluler = ilkKolon(QStringLiteral(
            "SELECT DISTINCT m.marka_adi FROM tb_marka m JOIN tb_stoksabit s ON s.marka_kodu = m.marka_kodu"));
        QStringList sirali = markalar;
        std::sort(sirali.begin(), sirali.end());
        std::sort(urunluler.begin(), urunluler.end());
        // Both sides are sorted, so the brands listed must equal, as a set, the distinct brand
        // names that have products. A brand listed twice would break the equality.
        QCOMPARE(sirali, urunluler);
        QVERIFY(markalar.contains(QStringLiteral("BOSCH")));
        // Turkish names sort among their plain-letter neighbours ("ÖZKAN OTO" with the O's).
        const QStringList katli = [&] { QStringList l; for (const QString& s : markalar) l << SqliteCompat::foldTurkish(s); return l; }();
        QVERIFY(std::is_sorted(katli.cbegin(), katli.cend()));
    }

    void digerSepetlerdekiMiktar()
    {
        veriDegisecek();
        // Three baskets hold A1: 7, 4 and 2.
        for (const auto& [cari, miktar] : {std::pair{"B1001", 7}, std::pair{"B1002", 4}, std::pair{"B1003", 2}})
            calistir(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES (:c, :s, :m)"),
                     {{QStringLiteral("c"), QString::fromLatin1(cari)}, {QStringLiteral("s"), A1}, {QStringLiteral("m"), miktar}});
        const QString sql = QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU");
        // For B1001 the other baskets hold 4 + 2 = 6, and for B1003 7 + 4 = 11. A2 is in no basket
        // and gives 0.
        QCOMPARE(ilkKolon(sql, K({{"STOKKODU", A1}, {"CARIKODU", "B1001"}})), QStringList{QStringLiteral("6")});
        QCOMPARE(ilkKolon(sql, K({{"STOKKODU", A1}, {"CARIKODU", "B1003"}})), QStringList{QStringLiteral("11")});
        QCOMPARE(ilkKolon(sql, K({{"STOKKODU", A2}, {"CARIKODU", "B1001"}})), QStringList{QStringLiteral("0")});
    }

    void resimlerCozulur()
    {
        // The brake pads carry a PNG, a JPEG and an animated GIF; every stored picture decodes
        // by the extension the viewer reads.
        const QStringList adlar = ilkKolon(QStringLiteral("SELECT DOSYAADI FROM TBLEVRAK WHERE KOD = :k ORDER BY INCKEYNO"),
                                           K({{"k", A1}}));
        // A1 has exactly three stored files.
        QCOMPARE(adlar.size(), 3);
        Query q;
        // Reads every stored file, not only A1's, and takes the last three letters of its name,
        // upper-cased, as the format.
        q.sql(QStringLiteral("SELECT KOD, UPPER(RIGHT(DOSYAADI,3)) AS UZANTI, BILGI FROM TBLEVRAK"));
        QStringList uzantilar;
        for (q.open(); !q.eof(); q.next()) {
            const QString uzanti = q.text(QStringLiteral("UZANTI"));
            QByteArray b = q.value(QStringLiteral("BILGI")).toByteArray();
            QBuffer buf(&b);
            // The reader is told the format rather than guessing it, so a file stored under the
            // wrong extension fails to decode.
            QImageReader r(&buf, uzanti.toLatin1());
            const QImage img = r.read();
            QVERIFY2(!img.isNull(), qPrintable(q.text(QStringLiteral("KOD")) + QLatin1Char(' ') + uzanti + QLatin1Char(' ') + r.errorString()));
            if (q.text(QStringLiteral("KOD")) == A1) {
                uzantilar << uzanti;
                if (uzanti == QLatin1String("GIF")) {
                    // The GIF must be animated, with three frames.
                    QVERIFY(r.supportsAnimation());
                    QCOMPARE(r.imageCount(), 3);
                }
            }
        }
        QCOMPARE(uzantilar, (QStringList{QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("GIF")}));
    }

    void cagriKaydaGecer()
    {
        // Clears the log, so only the search below counts.
        Standin::cagriKaydiniTemizle();
        ara(K({{"METIN", "şişe"}, {"KMP", true}}));
        const auto log = Standin::cagrilar(QStringLiteral("ap_Liste"));
        QCOMPARE(log.size(), 1);
        // The text is logged as typed, before any folding.
        QCOMPARE(log.first().params.value(QStringLiteral("METIN")).toString(), QStringLiteral("şişe"));
        // All fourteen parameters are logged, including those left empty or false.
        QCOMPARE(log.first().params.size(), 14);
    }
};

// QTEST_MAIN creates the application object that the image classes and the database setup run
// under.
QTEST_MAIN(TstKatalog)
#include "tst_katalog.moc"
