// The grid framework: rows read lazily from a query, columns found by name and field, the
// visibility and width a column carries into the view, hints computed only when asked for,
// fixed row heights, row colours, and the footer figures.
#include "KurulumGereksinimi.h"
#include "base/Database.h"
#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridColumn.h"
#include "support/grid/GridFooter.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using Kind = GridColumn::Kind;

namespace {

// Row count of the table built once for the whole run. Tests compare rowCount with it and divide
// it by GridModel::DefaultBatchSize. altToplamlar shrinks the table and rebuilds it at this size
// before returning, so the tests that follow still see all of these rows.
constexpr int BuyukSonuc = 100000;

// The rows of "urun": sira 1..n, ad "Ürün <sira>", tutar sira/2, adet sira%7 (NULL for every
// tenth row), tarih a date per row.
void tabloKur(int satir)
{
    // Drops and recreates urun from a recursive CTE that counts from 1 to satir, with %1 filled in
    // by arg(satir). Example: row 9 gets tutar 4.5 and adet 9 % 7 = 2, while row 10 gets adet
    // NULL. A failed statement fails the running test with the driver's error text.
    QSqlQuery q(Database::connection());
    QVERIFY2(q.exec(QStringLiteral("DROP TABLE IF EXISTS urun")), qPrintable(q.lastError().text()));
    QVERIFY2(q.exec(QStringLiteral(
                 "CREATE TABLE urun AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                 " SELECT i AS sira, 'Ürün ' || i AS ad, i * 0.5 AS tutar,"
                 " CASE WHEN i % 10 = 0 THEN NULL ELSE i % 7 END AS adet,"
                 " date('2024-01-01', '+' || (i % 300) || ' days') AS tarih FROM n")
                 .arg(satir)),
             qPrintable(q.lastError().text()));
}

// Each call opens a fresh cursor on the urun table. The order by sira makes row index r hold sira
// r + 1, which the value checks rely on: row 4241 holds sira 4242 and tutar 2121.
std::unique_ptr<Query> urunler()
{
    // Built without a connection name, unlike the named Query in the ODBC test.
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("select sira, ad, tutar, adet, tarih from urun order by sira"));
    q->open();
    return q;
}

} // namespace

class TstGrid : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Creates an empty database file inside the temporary directory and points the Sirket
    // connection at it as SQLite. The large urun table is then built in it. m_dir lives as long as
    // the test object, so the file stays until every test has run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString yol = m_dir.filePath(QStringLiteral("grid.db"));
        QFile f(yol);
        // The empty file exists before Database::configure is called with its path.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ConnectionSettings s;
        s.backend = ConnectionSettings::Backend::Sqlite;
        s.sqlitePath = yol;
        Database::configure(Database::Sirket, s);
        tabloKur(BuyukSonuc);
    }

    // Runs before the test object and its QTemporaryDir are destroyed, so connections are released
    // before the database file is removed.
    void cleanupTestCase()
    {
        Database::reset();
    }

    // SQL Server serves one open result per connection: there the grid reads the whole result
    // at once, so that hints and other statements can run while it is shown. (The SQLite ODBC
    // driver stands in for the server's driver.)
    void odbcSonucuBirKerdeOkunur()
    {
        // Writes a driver list into the temporary directory and points unixODBC at it through
        // ODBCSYSINI and ODBCINSTINI. A driver can then be looked up by a section name without a
        // system-wide install.
        const QString suruculer = m_dir.filePath(QStringLiteral("odbcinst.ini"));
        const QString so = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
        KURULUM_GEREKIR(QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")), "Qt ODBC driver (libqt6sql6-odbc)");
        KURULUM_GEREKIR(QFile::exists(so), QStringLiteral("SQLite ODBC driver (libsqliteodbc) ") + so);
        QFile ini(suruculer);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        ini.write(QStringLiteral("[Veltra SQLite3]\nDriver=%1\n").arg(so).toUtf8());
        ini.close();
        qputenv("ODBCSYSINI", QFile::encodeName(m_dir.path()));
        qputenv("ODBCINSTINI", "odbcinst.ini");
        ConnectionSettings s;
        s.backend = ConnectionSettings::Backend::Odbc;
        // Must match the section name written into the ini file above, or the driver lookup fails.
        s.odbcDriver = QStringLiteral("Veltra SQLite3");
        // Same file initTestCase filled, so the ODBC connection reads the same urun rows.
        s.database = m_dir.filePath(QStringLiteral("grid.db"));
        const QString ad = QStringLiteral("odbcgrid");
        Database::configure(ad, s);
        {
            GridModel model;
            auto q = std::make_unique<Query>(ad);
            q->sql(QStringLiteral("select sira, ad from urun where sira <= 2345 order by sira"));
            q->open();
            model.setQuery(std::move(q));
            // All 2345 rows are present right after setQuery and nothing is left to fetch, unlike
            // the SQLite case below, where only one batch is read at first.
            QCOMPARE(model.rowCount(), 2345);
            QVERIFY(!model.canFetchMore());
            QCOMPARE(model.value(2344, QStringLiteral("ad")).toString(), QStringLiteral("Ürün 2345"));
        }
        Database::close(ad);
    }

    // A large result is read a batch at a time: by the model's own fetchMore, by the view when
    // the user scrolls to the end, and completely on request; the values arrive unchanged.
    void buyukSonucParcaParcaOkunur()
    {
        GridModel model;
        model.setQuery(urunler());
        // setQuery reads exactly one batch, and canFetchMore reports the rest.
        QCOMPARE(model.rowCount(), GridModel::DefaultBatchSize);
        QVERIFY(model.canFetchMore());
        QVERIFY(!model.isComplete());

        // One fetchMore adds exactly one more batch.
        model.fetchMore();
        QCOMPARE(model.rowCount(), 2 * GridModel::DefaultBatchSize);

        int bildirim = 0;
        // The callback receives an int and returns true to keep reading. Here it only counts how
        // often it is called.
        model.fetchAll([&](int) { ++bildirim; return true; });
        QCOMPARE(model.rowCount(), BuyukSonuc);
        QVERIFY(model.isComplete());
        QVERIFY(!model.canFetchMore());
        // Two batches were already read before fetchAll, so BuyukSonuc / DefaultBatchSize - 2
        // batches remain. The check expects at least one callback per remaining batch.
        QVERIFY(bildirim >= BuyukSonuc / GridModel::DefaultBatchSize - 2);
        QCOMPARE(model.value(0, QStringLiteral("sira")).toInt(), 1);
        // Field names are matched regardless of case: "SIRA" finds the sira field.
        QCOMPARE(model.value(BuyukSonuc - 1, QStringLiteral("SIRA")).toInt(), BuyukSonuc);
        // Row 4241 is sira 4242, so ad is "Ürün 4242" and tutar is 4242 * 0.5 = 2121.
        QCOMPARE(model.value(4241, QStringLiteral("ad")).toString(), QStringLiteral("Ürün 4242"));
        QCOMPARE(model.value(4241, QStringLiteral("tutar")).toDouble(), 2121.0);
    }

    void gorunumKaydirincaBirSonrakiParcayiOkur()
    {
        GridView view;
        view.addColumn(QStringLiteral("colSira"), QStringLiteral("sira"), QStringLiteral("Sıra"), 60, Kind::Number);
        view.gridModel()->setQuery(urunler());
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const int once = view.gridModel()->rowCount();
        QCOMPARE(once, GridModel::DefaultBatchSize);
        // Scrolling to the maximum is what makes the item view ask the model for more rows.
        // processEvents lets that request run before the count is checked.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY2(view.gridModel()->rowCount() > once, "the view asked for no more rows at the end");
        // Only a further batch is read on scrolling, never the whole result.
        QVERIFY(view.gridModel()->rowCount() < BuyukSonuc);
    }

    void fetchAllDurdurulabilir()
    {
        GridModel model;
        // With batches of 1000, setQuery loads 1000 rows.
        model.setBatchSize(1000);
        model.setQuery(urunler());
        // If the callback is handed the number of rows loaded so far, it returns true at 2000 and
        // false at 3000. Reading then stops with rows still unread, which is what the two checks
        // below expect.
        model.fetchAll([](int satir) { return satir < 3000; });
        QCOMPARE(model.rowCount(), 3000);
        QVERIFY(model.canFetchMore());
    }

    // Replacing the rows drops the old cursor and its fields.
    void satirlarDegisir()
    {
        GridModel model;
        model.setQuery(urunler());
        // Two field names, but the second row has one value only.
        model.setRows({QStringLiteral("kod"), QStringLiteral("ad")},
                      {{QStringLiteral("A1"), QStringLiteral("Bir")}, {QStringLiteral("A2")}});
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!model.canFetchMore());
        QVERIFY(!model.hasField(QStringLiteral("sira")));
        QCOMPARE(model.value(1, QStringLiteral("kod")).toString(), QStringLiteral("A2"));
        QVERIFY(model.value(1, QStringLiteral("ad")).isNull());   // a short row is filled with nulls
        // A row past the end gives an invalid QVariant, which is distinct from the null that fills
        // a short row.
        QVERIFY(!model.value(5, QStringLiteral("kod")).isValid());
        QVERIFY(!model.value(0, QStringLiteral("yok")).isValid());
        // clear drops the fields as well as the rows.
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.fields().isEmpty());
    }

    void kolonlarAdVeAlanlaBulunur()
    {
        QWidget pencere;
        // Grid is given its own name and the view's name, and is parented to the window so that
        // findChild below can reach its objects.
        Grid grid(QStringLiteral("grdTest"), QStringLiteral("grdTestView"), &pencere);
        GridColumn* ad = grid.addColumn(QStringLiteral("grdTestViewAd"), QStringLiteral("ad"), QStringLiteral("ÜRÜN ADI"));
        GridColumn* tutar = grid.addColumn(QStringLiteral("grdTestViewTutar"), QStringLiteral("tutar"),
                                           QStringLiteral("TUTAR"), 90, Kind::Money);
        grid.model()->setQuery(urunler());

        // Columns are found by field, not caption, regardless of case: "Ad" finds the column whose
        // caption is "ÜRÜN ADI".
        QCOMPARE(grid.model()->columnByField(QStringLiteral("TUTAR")), tutar);
        QCOMPARE(grid.model()->columnByField(QStringLiteral("Ad")), ad);
        // sira is in the query but has no column, so no column is found.
        QCOMPARE(grid.model()->columnByField(QStringLiteral("sira")), nullptr);
        QCOMPARE(grid.column(QStringLiteral("grdTestViewTutar")), tutar);
        // Found from the window by name, as the permission code and the stored properties do.
        QCOMPARE(pencere.findChild<QObject*>(QStringLiteral("grdTestViewTutar")), tutar);
        QCOMPARE(pencere.findChild<QObject*>(QStringLiteral("grdTestView")), grid.view());
        // Row 2 is sira 3, so tutar is 1.5.
        QCOMPARE(grid.model()->value(2, tutar).toDouble(), 1.5);

        // columnIndex maps a column to its model column. tutar was added second, so it is index 1,
        // the same index the header check below uses.
        const QModelIndex i = grid.model()->index(2, grid.model()->columnIndex(tutar));
        // The display text of a money column uses a decimal comma and two decimals. RawValueRole
        // keeps the number itself.
        QCOMPARE(i.data().toString(), QStringLiteral("1,50"));
        QCOMPARE(i.data(GridModel::RawValueRole).toDouble(), 1.5);
        // Money cells are right-aligned. Only the horizontal bits of the alignment are compared.
        QCOMPARE(Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("TUTAR"));
    }

    void bicimler_data()
    {
        QTest::addColumn<Kind>("tur");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("beklenen");

        // With no format, Money gives two decimals, "." between thousands and "," as the decimal
        // mark.
        QTest::newRow("para, biçimsiz") << Kind::Money << QString() << QVariant(1234.5) << QStringLiteral("1.234,50");
        QTest::newRow("para, negatif") << Kind::Money << QString() << QVariant(-1234567.891) << QStringLiteral("-1.234.567,89");
        // A format's part before ";" serves positive values and the part after it serves negative
        // values. With ",0." the value 12345.4 is rounded to a whole number and grouped.
        QTest::newRow("adet ,0.") << Kind::Number << QStringLiteral(",0.;-,0.") << QVariant(12345.4) << QStringLiteral("12.345");
        QTest::newRow("iki hane") << Kind::Number << QStringLiteral(",0.00;-,0.00") << QVariant(-7.006) << QStringLiteral("-7,01");
        // -0.001 rounds to zero at two decimals and shows as "0,00", with no minus sign.
        QTest::newRow("eksi sıfır yok") << Kind::Number << QStringLiteral(",0.00;-,0.00") << QVariant(-0.001) << QStringLiteral("0,00");
        QTest::newRow("TL eki") << Kind::Money << QStringLiteral(",0.00 TL;-,0.00 TL") << QVariant(-5) << QStringLiteral("-5,00 TL");
        QTest::newRow("avro eki") << Kind::Money << QStringLiteral(",0.00 €;-,0.00 €") << QVariant(1000) << QStringLiteral("1.000,00 €");
        QTest::newRow("###,##0.00") << Kind::Number << QStringLiteral("###,##0.00") << QVariant(987654.3) << QStringLiteral("987.654,30");
        // A format without "," has no grouping: 98765.43 with one decimal gives "98765,4".
        QTest::newRow("gruplamasız") << Kind::Number << QStringLiteral("0.0") << QVariant(98765.43) << QStringLiteral("98765,4");
        // Text that reads as a number is formatted like a number. Text that does not is shown
        // unchanged, and a null gives empty text.
        QTest::newRow("metin sayı") << Kind::Money << QString() << QVariant(QStringLiteral("12.5")) << QStringLiteral("12,50");
        QTest::newRow("sayı olmayan") << Kind::Number << QString() << QVariant(QStringLiteral("yok")) << QStringLiteral("yok");
        QTest::newRow("boş sayı") << Kind::Number << QString() << QVariant() << QString();
        // A date held as text is parsed and shown with its date part only when no format is given.
        QTest::newRow("tarih metni") << Kind::Date << QString() << QVariant(QStringLiteral("2024-03-05 10:11:12")) << QStringLiteral("05.03.2024");
        QTest::newRow("tarih") << Kind::Date << QString() << QVariant(QDate(2023, 12, 31)) << QStringLiteral("31.12.2023");
        QTest::newRow("tarih saat") << Kind::Date << QStringLiteral("dd.MM.yyyy HH:mm")
                                    << QVariant(QDateTime(QDate(2024, 2, 29), QTime(8, 5))) << QStringLiteral("29.02.2024 08:05");
        QTest::newRow("metin") << Kind::Text << QString() << QVariant(QStringLiteral("Şişli")) << QStringLiteral("Şişli");
        // An Icon column has no display text.
        QTest::newRow("simge") << Kind::Icon << QString() << QVariant(1) << QString();
    }

    void bicimler()
    {
        QFETCH(Kind, tur);
        QFETCH(QString, bicim);
        QFETCH(QVariant, deger);
        QFETCH(QString, beklenen);
        GridModel model;
        auto* c = new GridColumn(QStringLiteral("c"), QStringLiteral("v"), QStringLiteral("V"), 80, tur);
        c->setFormat(bicim);
        // The column is added to a bare GridModel with no view, so model column 0 is this column.
        model.addColumn(c);
        model.setRows({QStringLiteral("v")}, {{deger}});
        QCOMPARE(model.index(0, 0).data().toString(), beklenen);
    }

    // The "visible" property, set by name as the permission code sets it, hides the view's
    // column; the column stays hidden, moved and sized when the rows are replaced.
    void gorunurlukGorunumeYansir()
    {
        QWidget pencere;
        Grid grid(QStringLiteral("grdTest"), QStringLiteral("grdTestView"), &pencere);
        grid.addColumn(QStringLiteral("grdTestViewSira"), QStringLiteral("sira"), QStringLiteral("SIRA"), 50, Kind::Number);
        grid.addColumn(QStringLiteral("grdTestViewAd"), QStringLiteral("ad"), QStringLiteral("AD"), 120);
        GridColumn* tutar = grid.addColumn(QStringLiteral("grdTestViewTutar"), QStringLiteral("tutar"),
                                           QStringLiteral("TUTAR"), 90, Kind::Money);
        GridView* view = grid.view();
        grid.model()->setQuery(urunler());

        QObject* bulunan = pencere.findChild<QObject*>(QStringLiteral("grdTestViewTutar"));
        QVERIFY(bulunan);
        // QObject::setProperty returns true only for a declared property, so this also proves that
        // "visible" is declared on the column.
        QVERIFY(bulunan->setProperty("visible", false));
        // tutar was added third, so it is view column 2.
        QVERIFY(view->isColumnHidden(2));
        QVERIFY(!tutar->isVisible());
        // Two of the three columns remain visible.
        QCOMPARE(view->visibleColumnsInOrder().size(), 2);

        // Puts ad before sira, as the order checked after the rows are replaced shows.
        view->moveColumn(grid.column(QStringLiteral("grdTestViewAd")), grid.column(QStringLiteral("grdTestViewSira")));
        // The width is set while the column is hidden.
        QVERIFY(bulunan->setProperty("width", 140));
        // The same field names with new rows. The hidden state, the width and the order must all
        // survive.
        grid.model()->setRows({QStringLiteral("sira"), QStringLiteral("ad"), QStringLiteral("tutar")},
                              {{1, QStringLiteral("x"), 2.0}});
        QVERIFY(view->isColumnHidden(2));
        QCOMPARE(tutar->width(), 140);
        QCOMPARE(view->visibleColumnsInOrder().first()->name(), QStringLiteral("grdTestViewAd"));

        QVERIFY(bulunan->setProperty("visible", true));
        QVERIFY(!view->isColumnHidden(2));
        // The width set while the column was hidden takes effect once it is shown.
        QCOMPARE(view->columnWidth(2), 140);

        // The user's resizing reaches the column (and so the stored width).
        view->horizontalHeader()->resizeSection(0, 77);
        QCOMPARE(grid.column(QStringLiteral("grdTestViewSira"))->width(), 77);
    }

    // A column never cuts its caption, a money column holds a seven-figure amount, and a
    // caption set later widens a column that is too narrow for it; wide columns keep their width.
    void dardaKalanKolonlar_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("sonrakiBaslik");

        // A width of 20 is far narrower than the caption, so the column must widen.
        QTest::newRow("kısa kod başlığı") << "Pls Kodu" << 20 << int(Kind::Text) << QString();
        QTest::newRow("terminal") << "Terminal No" << 30 << int(Kind::Number) << QString();
        QTest::newRow("tutar") << "Tutarı" << 40 << int(Kind::Money) << QString();
        // 300 is wider than "Ad", and this width is expected to stay exactly as given.
        QTest::newRow("geniş kolon") << "Ad" << 300 << int(Kind::Text) << QString();
        // The long caption is applied only after the column has been built, to test widening
        // later.
        QTest::newRow("sonradan uzun başlık") << "AÇIKLAMA" << 70 << int(Kind::Text) << "ÖN ÖDEMELİ PEŞİN FİYATI";
    }
    void dardaKalanKolonlar()
    {
        QFETCH(QString, baslik);
        QFETCH(int, genislik);
        QFETCH(int, tur);
        QFETCH(QString, sonrakiBaslik);

        QWidget pencere;
        Grid grid(QStringLiteral("grdTest"), QStringLiteral("grdTestView"), &pencere);
        GridColumn* c = grid.addColumn(QStringLiteral("grdTestViewK"), QStringLiteral("k"), baslik, genislik, Kind(tur));
        // A seven-figure amount, used for the money-width check.
        grid.model()->setRows({QStringLiteral("k")}, {{1234567.5}});
        GridView* view = grid.view();
        const QFontMetrics baslikYazisi = view->horizontalHeader()->fontMetrics();
        // The column must be strictly wider than the text's advance in the given font.
        auto sigar = [&](const QString& metin, const QFontMetrics& fm) { return view->columnWidth(0) > fm.horizontalAdvance(metin); };
        // On failure, the message shows the actual column width.
        QVERIFY2(sigar(baslik, baslikYazisi), qPrintable(QString::number(view->columnWidth(0))));
        QVERIFY(view->columnWidth(0) >= genislik);
        if (genislik >= 300)
            QCOMPARE(view->columnWidth(0), genislik);
        // Cells use the view's font while the caption uses the header's font, so the formatted
        // amount is measured with the view's metrics.
        if (Kind(tur) == Kind::Money)
            QVERIFY(sigar(c->formatNumber(1234567.5), view->fontMetrics()));
        if (!sonrakiBaslik.isEmpty()) {
            // The caption is changed while the column is hidden. Widening is expected once the
            // column is shown again.
            c->setVisible(false);
            c->setCaption(sonrakiBaslik);
            c->setVisible(true);
            QVERIFY(sigar(sonrakiBaslik, baslikYazisi));
        }
    }

    // Hints are computed when asked for, every time, and never while the grid merely paints.
    void ipuclariIstenildigindeHesaplanir()
    {
        GridView view;
        GridColumn* ad = view.addColumn(QStringLiteral("colAd"), QStringLiteral("ad"), QStringLiteral("AD"), 120);
        view.addColumn(QStringLiteral("colSira"), QStringLiteral("sira"), QStringLiteral("SIRA"), 60, Kind::Number);
        int cagri = 0;
        // The provider gets the model and the row. It returns text for odd sira and an empty
        // string for even sira.
        ad->setHintProvider([&cagri](const GridModel& m, int row) {
            ++cagri;
            const int sira = m.value(row, QStringLiteral("sira")).toInt();
            return sira % 2 ? QStringLiteral("Tek: %1").arg(sira) : QString();
        });
        view.gridModel()->setQuery(urunler());
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // repaint paints synchronously, so a count still at zero afterwards shows that painting
        // never asked for a hint.
        view.viewport()->repaint();
        QCOMPARE(cagri, 0);

        const QModelIndex i = view.gridModel()->index(4, 0);
        // Row 4 is sira 5, which is odd.
        QCOMPARE(i.data(Qt::ToolTipRole).toString(), QStringLiteral("Tek: 5"));
        QCOMPARE(cagri, 1);
        // The hint is not cached: asking again calls the provider again.
        QCOMPARE(i.data(Qt::ToolTipRole).toString(), QStringLiteral("Tek: 5"));
        QCOMPARE(cagri, 2);
        // An empty hint is no hint.
        QVERIFY(!view.gridModel()->index(5, 0).data(Qt::ToolTipRole).isValid());
        // A column without a provider has none.
        QVERIFY(!view.gridModel()->index(4, 1).data(Qt::ToolTipRole).isValid());
        // Two calls for row 4 and one for row 5 (sira 6, even). The column without a provider adds
        // no call.
        QCOMPARE(cagri, 3);

        // The header hint is set separately from the per-row provider and is served as the
        // header's tooltip.
        ad->setHeaderHint(QStringLiteral("Ürünün adı"));
        QCOMPARE(view.gridModel()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Ürünün adı"));
    }

    void satirYuksekligiSabittir()
    {
        GridView view;
        view.addColumn(QStringLiteral("colAd"), QStringLiteral("ad"), QStringLiteral("AD"), 60);
        view.gridModel()->setRows({QStringLiteral("ad")},
                                  {{QStringLiteral("kısa")}, {QStringLiteral("çok\nsatırlı\nbir\nmetin\nburada")}, {QStringLiteral("x")}});
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Fixed resize mode keeps rows from growing to fit their contents.
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(view.rowHeight(0), GridView::DefaultRowHeight);
        QCOMPARE(view.rowHeight(1), GridView::DefaultRowHeight);
        // The new height applies to every row, not just to rows added later.
        view.setFixedRowHeight(30);
        QCOMPARE(view.rowHeight(1), 30);
        QCOMPARE(view.rowHeight(2), 30);
    }

    // Odd and even rows, a state row and the selected row are painted in their colours.
    void satirRenkleri()
    {
        GridView view;
        // The field bos holds only nulls, so cells have no text and the sampled pixel shows the
        // background alone.
        view.addColumn(QStringLiteral("colBos"), QStringLiteral("bos"), QStringLiteral("BOŞ"), 120);
        GridView::Colors renk;
        renk.first = QColor(250, 250, 250);
        renk.next = QColor(255, 255, 168);
        renk.active = QColor(0, 64, 128);
        view.setColors(renk);
        // Only row 3 gets a colour of its own. std::nullopt leaves every other row to the
        // alternating colours.
        view.setRowStyle([](int row) -> std::optional<QColor> {
            if (row == 3)
                return QColor(198, 255, 198);
            return std::nullopt;
        });
        view.gridModel()->setRows({QStringLiteral("bos")}, QVector<QVariantList>(6, QVariantList{QVariant()}));
        // With the grid turned off, no grid line can fall on a sampled pixel.
        view.setShowGrid(false);
        view.resize(300, 250);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Row 4 is selected, so it is expected in the active colour instead of its alternating
        // colour.
        view.selectRow(4);
        view.viewport()->repaint();
        const QImage img = view.viewport()->grab().toImage();
        auto renkAl = [&](int row) {
            // Samples the middle of each row at x = 60, inside the 120-pixel column.
            return QColor(img.pixel(60, view.rowViewportPosition(row) + view.rowHeight(row) / 2)).rgb();
        };
        // Rows count from zero: even rows take first and odd rows take next.
        QCOMPARE(renkAl(0), renk.first.rgb());
        QCOMPARE(renkAl(1), renk.next.rgb());
        QCOMPARE(renkAl(2), renk.first.rgb());
        // The row style takes priority over the alternating colour.
        QCOMPARE(renkAl(3), QColor(198, 255, 198).rgb());
        QCOMPARE(renkAl(4), renk.active.rgb());
    }

    // Footer figures: while rows remain unread they carry "+"; complete, they are exact; new
    // rows replace the old figures instead of adding to them.
    void altToplamlar()
    {
        // A 1200-row table keeps the expected totals small enough to check by hand. The large
        // table is rebuilt at the end of this test.
        tabloKur(1200);
        Grid grid(QStringLiteral("grdTest"), QStringLiteral("grdTestView"));
        GridColumn* ad = grid.addColumn(QStringLiteral("grdTestViewAd"), QStringLiteral("ad"), QStringLiteral("AD"));
        GridColumn* tutar = grid.addColumn(QStringLiteral("grdTestViewTutar"), QStringLiteral("tutar"),
                                           QStringLiteral("TUTAR"), 90, Kind::Money);
        GridColumn* adet = grid.addColumn(QStringLiteral("grdTestViewAdet"), QStringLiteral("adet"),
                                          QStringLiteral("ADET"), 60, Kind::Number);
        // Columns without a summary give the footer nothing to show.
        QVERIFY(!grid.footer()->hasSummaries());
        ad->setSummary(GridColumn::Summary::Count);
        tutar->setSummary(GridColumn::Summary::Sum);
        adet->setSummary(GridColumn::Summary::Count);
        QVERIFY(grid.footer()->hasSummaries());
        grid.model()->setQuery(urunler());

        // setQuery has loaded one batch of 500 rows. The count covers loaded rows only, and "+"
        // marks that more remain unread.
        QCOMPARE(grid.footer()->text(ad), QStringLiteral("500+"));
        QCOMPARE(grid.footer()->text(tutar), QStringLiteral("62.625,00+"));   // 0.5 * 500 * 501 / 2
        grid.model()->fetchAll();
        QCOMPARE(grid.footer()->text(ad), QStringLiteral("1.200"));
        QCOMPARE(grid.footer()->text(tutar), QStringLiteral("360.300,00"));   // 0.5 * 1200 * 1201 / 2
        // adet is NULL on every tenth row, so 1200 - 120 = 1080. Count skips nulls.
        QCOMPARE(grid.footer()->text(adet), QStringLiteral("1.080"));         // every tenth is NULL
        QCOMPARE(grid.model()->sum(tutar), 360300.0);

        // tutar holds 10.25, the text "x" and -3. The text is not counted, so the sum is 10.25 - 3
        // = 7.25. ad and adet each have one null, so both counts are 2.
        grid.model()->setRows({QStringLiteral("ad"), QStringLiteral("tutar"), QStringLiteral("adet")},
                              {{QStringLiteral("a"), 10.25, 1}, {QStringLiteral("b"), QStringLiteral("x"), QVariant()},
                               {QVariant(), -3, 2}});
        QCOMPARE(grid.footer()->text(ad), QStringLiteral("2"));
        QCOMPARE(grid.footer()->text(tutar), QStringLiteral("7,25"));
        QCOMPARE(grid.footer()->text(adet), QStringLiteral("2"));
        // Replacing 10.25 with 100 recomputes the sum as 100 - 3 = 97.
        grid.model()->setValue(0, QStringLiteral("tutar"), 100);
        QCOMPARE(grid.footer()->text(tutar), QStringLiteral("97,00"));

        tutar->setVisible(false);
        ad->setVisible(false);
        adet->setVisible(false);
        // With all three summarised columns hidden, the footer reports no summaries.
        QVERIFY(!grid.footer()->hasSummaries());
        // Restores the large table, which the other tests expect.
        tabloKur(BuyukSonuc);
    }

    // The context menu carries "Excel'e Aktar" and whatever the screen adds.
    void baglamMenusu()
    {
        GridView view;
        QCOMPARE(view.excelAction()->text(), QStringLiteral("Excel'e Aktar"));
        // A new view's menu already holds the Excel action.
        QVERIFY(view.popupMenu()->actions().contains(view.excelAction()));
        QAction* kendi = view.popupMenu()->addAction(QStringLiteral("Stok Kodu Kopyala"));
        // The Excel action plus the one added here, which the menu appends at the end.
        QCOMPARE(view.popupMenu()->actions().size(), 2);
        QCOMPARE(view.popupMenu()->actions().last(), kendi);
    }
};

QTEST_MAIN(TstGrid)
#include "tst_grid.moc"
