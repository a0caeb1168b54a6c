// "Excel'e Aktar": the workbook is read back from the .xlsx (a zip of XML parts) and must hold
// the visible columns in the user's order, every row of the result including the rows not yet
// read into the grid, Turkish text unchanged, numbers and dates as numeric cells. Cancelling
// writes nothing; a file that cannot be written is told to the user.
#include "base/Database.h"
#include "base/DialogResponder.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "support/grid/ExcelExport.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using Kind = GridColumn::Kind;

namespace {

// One worksheet cell as read back. stil is the cell's s attribute, an index into the workbook's
// styles, and is 0 when the attribute is absent.
struct Hucre {
    QString tur;     // "s" shared string, "inlineStr", "b", "" number
    QString deger;   // the number, the boolean, or the text (strings resolved)
    int stil = 0;
};

// Rows are keyed by number, and each row's cells by column letters. QMap keeps both sorted, so a
// row's cells iterate A, B, C… for these single-letter columns.
struct Sayfa {
    QMap<int, QMap<QString, Hucre>> satirlar;   // row number → column letters → cell
    // value() gives a default Hucre for a missing cell, so hucre cannot tell empty from absent;
    // var makes that distinction.
    Hucre hucre(int satir, const QString& kolon) const { return satirlar.value(satir).value(kolon); }
    bool var(int satir, const QString& kolon) const { return satirlar.value(satir).contains(kolon); }
};

// The unzip tool with -p writes one part of the archive to stdout. A timeout of 60 s or a non-zero
// exit gives an empty array, which readers then see as a part with no elements.
QByteArray zipParcasi(const QString& dosya, const QString& parca)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dosya, parca});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Each si element becomes one string, joining the text of all its t children. A string's position
// in the list is the index that shared-string cells refer to.
QStringList paylasilanMetinler(const QString& dosya)
{
    QStringList out;
    QXmlStreamReader x(zipParcasi(dosya, QStringLiteral("xl/sharedStrings.xml")));
    QString metin;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si"))
            metin.clear();
        else if (x.isStartElement() && x.name() == QLatin1String("t"))
            metin += x.readElementText();
        else if (x.isEndElement() && x.name() == QLatin1String("si"))
            out << metin;
    }
    return out;
}

// sayfaOku reads sheet1.xml. A c start resets the cell and takes r, t and s. The text of v and of
// inline t is appended. At the c end, shared indexes are resolved and the reference is split, so
// "C12" gives column "C", row 12.
Sayfa sayfaOku(const QString& dosya)
{
    const QStringList paylasilan = paylasilanMetinler(dosya);
    Sayfa s;
    QXmlStreamReader x(zipParcasi(dosya, QStringLiteral("xl/worksheets/sheet1.xml")));
    Hucre h;
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            h = Hucre();
            ref = x.attributes().value(QLatin1String("r")).toString();
            h.tur = x.attributes().value(QLatin1String("t")).toString();
            h.stil = x.attributes().value(QLatin1String("s")).toInt();
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            h.deger += x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            if (h.tur == QLatin1String("s"))
                h.deger = paylasilan.value(h.deger.toInt());
            qsizetype i = 0;
            while (i < ref.size() && ref.at(i).isLetter())
                ++i;
            s.satirlar[ref.mid(i).toInt()].insert(ref.left(i), h);
        }
    }
    return s;
}

// A cell with no t attribute, or with t="n", is numeric.
bool sayisal(const Hucre& h)
{
    return h.tur.isEmpty() || h.tur == QLatin1String("n");
}

// Excel's day number of a date (days since 30.12.1899).
double excelGunu(const QDate& d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

// Row 7's name holds a quote, angle brackets, an ampersand and double quotes, all characters the
// XML writer must escape. The other rows hold Turkish letters.
QString turkceAd(int i)
{
    if (i == 7)
        return QStringLiteral("O'NEIL <Şişli> & \"Çarşı\"");
    return QStringLiteral("Şişli Çarşı İğne ğüöçı %1").arg(i);
}

// Runs SQL on the default connection. A failing QVERIFY2 records the failure and returns only from
// this helper.
void calistir(const QString& sql)
{
    QSqlQuery q(Database::connection());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + QStringLiteral(" / ") + sql));
}

// "satis": kod K<i>, ad Turkish text, tutar i*1.25, adet i%4 (NULL every tenth), tarih a date.
void satisTablosu(int satir)
{
    // gizli and resim give the hidden column and the picture column something to leave out.
    calistir(QStringLiteral("DROP TABLE IF EXISTS satis"));
    calistir(QStringLiteral("CREATE TABLE satis (sira INTEGER, kod TEXT, ad TEXT, tutar REAL, adet INTEGER, tarih TEXT,"
                            " gizli TEXT, resim BLOB)"));
    QSqlDatabase db = Database::connection();
    // One transaction lets the many inserts commit once.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO satis VALUES (?,?,?,?,?,?,?,?)"));
    for (int i = 1; i <= satir; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("K%1").arg(i));
        q.addBindValue(turkceAd(i));
        q.addBindValue(i * 1.25);
        // Every tenth row has NULL adet, for example i = 20 gives NULL and i = 21 gives 1.
        q.addBindValue(i % 10 == 0 ? QVariant() : QVariant(i % 4));
        // Dates cycle through a year starting at the first of the month, stored as ISO text.
        q.addBindValue(QDate(2024, 1, 1).addDays(i % 365).toString(Qt::ISODate));
        q.addBindValue(QStringLiteral("GİZLİ%1").arg(i));
        q.addBindValue(QByteArray("\x89PNG"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    db.commit();
}

// kosul goes between the table and the order by, for example "where sira <= 5".
std::unique_ptr<Query> satislar(const QString& kosul = QString())
{
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("select * from satis ") + kosul + QStringLiteral(" order by sira"));
    q->open();
    return q;
}

// The grid of the tests: a hidden column and a picture column that the workbook leaves out,
// and "AD" moved before "KOD".
std::unique_ptr<Grid> satisGridi(const QString& ad)
{
    // Visible order after the move is ÜRÜN ADI, KOD, TUTAR, ADET, TARİH. These become workbook
    // columns A to E, and the picture and hidden columns are dropped.
    auto g = std::make_unique<Grid>(ad, ad + QStringLiteral("View"));
    g->addColumn(ad + QStringLiteral("ViewResim"), QStringLiteral("resim"), QString(), 40, Kind::Picture);
    GridColumn* kod = g->addColumn(ad + QStringLiteral("ViewKod"), QStringLiteral("kod"), QStringLiteral("KOD"), 80);
    GridColumn* adK = g->addColumn(ad + QStringLiteral("ViewAd"), QStringLiteral("ad"), QStringLiteral("ÜRÜN ADI"), 200);
    g->addColumn(ad + QStringLiteral("ViewTutar"), QStringLiteral("tutar"), QStringLiteral("TUTAR"), 90, Kind::Money);
    g->addColumn(ad + QStringLiteral("ViewAdet"), QStringLiteral("adet"), QStringLiteral("ADET"), 60, Kind::Number)
        ->setFormat(QStringLiteral(",0.;-,0."));
    g->addColumn(ad + QStringLiteral("ViewTarih"), QStringLiteral("tarih"), QStringLiteral("TARİH"), 80, Kind::Date);
    g->addColumn(ad + QStringLiteral("ViewGizli"), QStringLiteral("gizli"), QStringLiteral("GİZLİ"), 80)->setVisible(false);
    // Moves the ÜRÜN ADI column in front of KOD.
    g->view()->moveColumn(adK, kod);
    return g;
}

} // namespace

class TstExcel : public QObject {
    Q_OBJECT

    QTemporaryDir m_db;
    // A new output directory in init leaves each test an empty folder, which ciktiDosyalari
    // checks.
    std::unique_ptr<QTemporaryDir> m_out;
    // The responder is installed per test, records messages shown to the user and answers dialogs
    // by their object name.
    DialogResponder m_responder;

    QString cikti(const QString& ad) const { return QDir(m_out->path()).filePath(ad); }
    // Hidden files are listed too, so a leftover dot-file from a failed write would show.
    QStringList ciktiDosyalari() const { return QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    // The shared database file is created empty, configured as the SQLite Sirket connection and
    // filled with 300 sales rows. The unzip tool must be on the path.
    void initTestCase()
    {
        QVERIFY(m_db.isValid());
        const QString yol = m_db.filePath(QStringLiteral("excel.db"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        ConnectionSettings s;
        s.backend = ConnectionSettings::Backend::Sqlite;
        s.sqlitePath = yol;
        Database::configure(Database::Sirket, s);
        satisTablosu(300);
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(), "unzip is needed");
    }

    void init()
    {
        m_out = std::make_unique<QTemporaryDir>();
        m_responder.clear();
        DialogResponder::install(&m_responder);
    }

    void cleanup()
    {
        DialogResponder::uninstall();
        // Clearing fileNameProvider brings back the real save dialog, which kaydetmePenceresi
        // depends on.
        ExcelExport::fileNameProvider = nullptr;
    }

    void cleanupTestCase()
    {
        Database::reset();
    }

    void tumSatirlarVeBicimler()
    {
        auto grid = satisGridi(QStringLiteral("grdSatis"));
        // With a batch of 50, only 50 of the 300 rows are in the model when the export starts.
        grid->model()->setBatchSize(50);
        grid->model()->setQuery(satislar());
        QCOMPARE(grid->model()->rowCount(), 50);

        const QString dosya = cikti(QStringLiteral("satis.xlsx"));
        int sorulan = 0;
        // sorulan counts how often a file name is asked for; the test expects exactly once.
        ExcelExport::fileNameProvider = [&](QWidget*) { ++sorulan; return dosya; };
        grid->view()->excelAction()->trigger();

        QCOMPARE(sorulan, 1);
        QVERIFY(m_responder.messages().isEmpty());
        QVERIFY(QFileInfo::exists(dosya));
        // Only the finished workbook remains in the folder, with no temporary part file beside it.
        QCOMPARE(ciktiDosyalari(), QStringList{QStringLiteral("satis.xlsx")});   // no leftover part file
        // The export pulled the unread rows into the grid as well.
        QCOMPARE(grid->model()->rowCount(), 300);

        const Sayfa s = sayfaOku(dosya);
        // 301 rows are the header plus 300 data rows.
        QCOMPARE(s.satirlar.size(), 301);
        QStringList basliklar;
        for (const Hucre& h : s.satirlar.value(1))
            basliklar << h.deger;
        QCOMPARE(basliklar, (QStringList{QStringLiteral("ÜRÜN ADI"), QStringLiteral("KOD"), QStringLiteral("TUTAR"),
                                          QStringLiteral("ADET"), QStringLiteral("TARİH")}));
        for (int i = 1; i <= 300; ++i) {
            // Data row i sits on sheet row i + 1, below the header.
            const int r = i + 1;
            QCOMPARE(s.hucre(r, QStringLiteral("A")).deger, turkceAd(i));
            QCOMPARE(s.hucre(r, QStringLiteral("B")).deger, QStringLiteral("K%1").arg(i));
            const Hucre tutar = s.hucre(r, QStringLiteral("C"));
            QVERIFY2(sayisal(tutar), qPrintable(QStringLiteral("row %1 tutar is %2").arg(i).arg(tutar.tur)));
            QCOMPARE(tutar.deger.toDouble(), i * 1.25);
            if (i % 10 == 0) {
                // A NULL adet leaves no cell at all.
                QVERIFY(!s.var(r, QStringLiteral("D")));
            } else {
                QVERIFY(sayisal(s.hucre(r, QStringLiteral("D"))));
                QCOMPARE(s.hucre(r, QStringLiteral("D")).deger.toInt(), i % 4);
            }
            const Hucre tarih = s.hucre(r, QStringLiteral("E"));
            QVERIFY(sayisal(tarih));
            // The date is stored as a day number from the helper's base date, not as text.
            QCOMPARE(tarih.deger.toDouble(), excelGunu(QDate(2024, 1, 1).addDays(i % 365)));
            // Column F would be the hidden GİZLİ column, which is not exported.
            QVERIFY(!s.var(r, QStringLiteral("F")));   // nothing of the hidden column
        }
        // Money and dates carry their formats.
        const QByteArray stiller = zipParcasi(dosya, QStringLiteral("xl/styles.xml"));
        // Money and date formats are defined in styles.xml.
        QVERIFY(stiller.contains("formatCode=\"#,##0.00\""));
        QVERIFY(stiller.contains("formatCode=\"dd.mm.yyyy\""));
        QVERIFY(s.hucre(2, QStringLiteral("C")).stil != 0);
        QVERIFY(s.hucre(2, QStringLiteral("E")).stil != 0);
        // The money and date cells use different style indexes.
        QVERIFY(s.hucre(2, QStringLiteral("C")).stil != s.hucre(2, QStringLiteral("E")).stil);
    }

    // Each grid's menu exports that grid; an existing file is replaced.
    void herGridKendiniAktarir()
    {
        auto a = satisGridi(QStringLiteral("grdA"));
        auto b = satisGridi(QStringLiteral("grdB"));
        a->model()->setQuery(satislar(QStringLiteral("where sira <= 5")));
        b->model()->setQuery(satislar(QStringLiteral("where sira > 295")));
        const QString dosya = cikti(QStringLiteral("iki.xlsx"));
        ExcelExport::fileNameProvider = [&](QWidget*) { return dosya; };

        a->view()->excelAction()->trigger();
        // Grid a holds rows 1 to 5, so sheet row 6 holds K5.
        QCOMPARE(sayfaOku(dosya).hucre(6, QStringLiteral("B")).deger, QStringLiteral("K5"));
        b->view()->excelAction()->trigger();
        const Sayfa s = sayfaOku(dosya);
        // After grid b's export the file holds only b's header and rows 296 to 300, so the first
        // workbook was replaced, not appended to.
        QCOMPARE(s.satirlar.size(), 6);
        QCOMPARE(s.hucre(2, QStringLiteral("B")).deger, QStringLiteral("K296"));
        QCOMPARE(s.hucre(6, QStringLiteral("B")).deger, QStringLiteral("K300"));
        QVERIFY(m_responder.messages().isEmpty());
    }

    void iptalHicbirSeyYazmaz()
    {
        auto grid = satisGridi(QStringLiteral("grdSatis"));
        grid->model()->setQuery(satislar());
        // An empty file name counts as a cancel. exportGrid returns false, writes no file and
        // shows no message.
        ExcelExport::fileNameProvider = [](QWidget*) { return QString(); };
        QVERIFY(!ExcelExport::exportGrid(grid->view()));
        QVERIFY(ciktiDosyalari().isEmpty());
        QVERIFY(m_responder.messages().isEmpty());
    }

    // Without a replacement the real save dialog asks: its filter offers .xlsx, cancelling it
    // writes nothing, and a name without extension gets ".xlsx".
    void kaydetmePenceresi()
    {
        auto grid = satisGridi(QStringLiteral("grdSatis"));
        grid->model()->setQuery(satislar(QStringLiteral("where sira <= 3")));
        QStringList filtreler;
        // The dialog is found by its object name and rejected, after its filters are captured.
        m_responder.onDialog(QStringLiteral("dlgExcelKaydet"), [&](QDialog& d) {
            filtreler = static_cast<QFileDialog&>(d).nameFilters();
            return int(QDialog::Rejected);
        });
        QVERIFY(!ExcelExport::exportGrid(grid->view()));
        QCOMPARE(filtreler, QStringList{QStringLiteral("Excel Dosyası (*.xlsx)")});
        QVERIFY(ciktiDosyalari().isEmpty());

        const QString secilen = cikti(QStringLiteral("rapor"));
        m_responder.onDialog(QStringLiteral("dlgExcelKaydet"), [&](QDialog& d) {
            auto& f = static_cast<QFileDialog&>(d);
            f.setDirectory(m_out->path());
            // The name is chosen without an extension; the written file must get .xlsx.
            f.selectFile(secilen);
            return int(QDialog::Accepted);
        });
        QVERIFY(ExcelExport::exportGrid(grid->view()));
        QCOMPARE(ciktiDosyalari(), QStringList{QStringLiteral("rapor.xlsx")});
        // The workbook holds the header plus the three selected rows.
        QCOMPARE(sayfaOku(secilen + QStringLiteral(".xlsx")).satirlar.size(), 4);
        // problems() must be empty after the dialog was answered.
        QVERIFY2(m_responder.problems().isEmpty(), qPrintable(m_responder.problems()));
    }

    void yazilamayanDosya()
    {
        auto grid = satisGridi(QStringLiteral("grdSatis"));
        grid->model()->setQuery(satislar(QStringLiteral("where sira <= 3")));
        // The parent folders do not exist, so the write fails.
        const QString dosya = cikti(QStringLiteral("olmayan/klasor/satis.xlsx"));
        ExcelExport::fileNameProvider = [&](QWidget*) { return dosya; };
        QVERIFY(!ExcelExport::exportGrid(grid->view()));
        QCOMPARE(m_responder.messages().size(), 1);
        // The user gets exactly one warning naming the file, and nothing partial is left.
        QCOMPARE(m_responder.messages().first().text, QStringLiteral("Excel dosyası yazılamadı: ") + dosya);
        QCOMPARE(m_responder.messages().first().kind, int(mtUyari));
        QVERIFY(!QFileInfo::exists(dosya));
        QVERIFY(ciktiDosyalari().isEmpty());
    }

    // A view exported through a temporary grid: one column per field, numbers as numbers.
    void tumAlanlar()
    {
        // The model is filled directly with three fields; one row has a NULL quantity and one has
        // a NULL date.
        GridModel model;
        model.setRows({QStringLiteral("KOD"), QStringLiteral("MIKTAR"), QStringLiteral("TARIH")},
                      {{QStringLiteral("Ç-1"), 12.5, QDate(2024, 5, 6)},
                       {QStringLiteral("Ğ-2"), QVariant(), QDate(2024, 5, 7)},
                       {QStringLiteral("İ-3"), 3, QVariant()}});
        const QString dosya = cikti(QStringLiteral("alanlar.xlsx"));
        ExcelExport::fileNameProvider = [&](QWidget*) { return dosya; };
        // Passing a null view exports every field of the model as its own column.
        QVERIFY(ExcelExport::exportAllFields(&model, nullptr));
        const Sayfa s = sayfaOku(dosya);
        QCOMPARE(s.satirlar.size(), 4);
        QCOMPARE(s.hucre(1, QStringLiteral("A")).deger, QStringLiteral("KOD"));
        QCOMPARE(s.hucre(1, QStringLiteral("C")).deger, QStringLiteral("TARIH"));
        QCOMPARE(s.hucre(3, QStringLiteral("A")).deger, QStringLiteral("Ğ-2"));
        QVERIFY(sayisal(s.hucre(2, QStringLiteral("B"))));
        QCOMPARE(s.hucre(2, QStringLiteral("B")).deger.toDouble(), 12.5);
        // The NULL quantity produces no cell.
        QVERIFY(!s.var(3, QStringLiteral("B")));
        QCOMPARE(s.hucre(4, QStringLiteral("B")).deger.toInt(), 3);
        QVERIFY(sayisal(s.hucre(3, QStringLiteral("C"))));
        QCOMPARE(s.hucre(3, QStringLiteral("C")).deger.toDouble(), excelGunu(QDate(2024, 5, 7)));
    }

    void uzanti_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("beklenen");
        // A missing extension or .xls becomes .xlsx. .xlsx is kept in any letter case. Any other
        // extension gets .xlsx added. An empty name stays empty.
        QTest::newRow("uzantısız") << QStringLiteral("/t/a") << QStringLiteral("/t/a.xlsx");
        QTest::newRow("xls") << QStringLiteral("/t/a.xls") << QStringLiteral("/t/a.xlsx");
        QTest::newRow("xlsx") << QStringLiteral("/t/a.xlsx") << QStringLiteral("/t/a.xlsx");
        QTest::newRow("büyük harf") << QStringLiteral("/t/a.XLSX") << QStringLiteral("/t/a.XLSX");
        QTest::newRow("başka uzantı") << QStringLiteral("/t/a.txt") << QStringLiteral("/t/a.txt.xlsx");
        QTest::newRow("iptal") << QString() << QString();
    }

    void uzanti()
    {
        QFETCH(QString, secilen);
        QFETCH(QString, beklenen);
        QCOMPARE(ExcelExport::withExtension(secilen), beklenen);
    }

    // A large result, mostly unread when the export starts, arrives whole (this size is
    // written row by row to disk rather than held in memory).
    void buyukSonuc()
    {
        const int n = 170000;
        calistir(QStringLiteral("DROP TABLE IF EXISTS buyuk"));
        // A recursive CTE fills buyuk with rows 1 to n.
        calistir(QStringLiteral("CREATE TABLE buyuk AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                " WHERE i < %1) SELECT i AS sira, 'Ürün ' || i AS ad, i * 0.5 AS tutar FROM n")
                     .arg(n));
        Grid grid(QStringLiteral("grdBuyuk"), QStringLiteral("grdBuyukView"));
        grid.addColumn(QStringLiteral("grdBuyukViewSira"), QStringLiteral("sira"), QStringLiteral("SIRA"), 60, Kind::Number);
        grid.addColumn(QStringLiteral("grdBuyukViewAd"), QStringLiteral("ad"), QStringLiteral("AD"), 120);
        grid.addColumn(QStringLiteral("grdBuyukViewTutar"), QStringLiteral("tutar"), QStringLiteral("TUTAR"), 80, Kind::Money);
        auto q = std::make_unique<Query>();
        q->sql(QStringLiteral("select sira, ad, tutar from buyuk order by sira"));
        q->open();
        grid.model()->setQuery(std::move(q));
        // Only the first default batch is in the model when the export starts.
        QCOMPARE(grid.model()->rowCount(), GridModel::DefaultBatchSize);

        const QString dosya = cikti(QStringLiteral("buyuk.xlsx"));
        ExcelExport::fileNameProvider = [&](QWidget*) { return dosya; };
        QVERIFY(ExcelExport::exportGrid(grid.view()));
        const Sayfa s = sayfaOku(dosya);
        // Every one of the n rows plus the header reaches the sheet.
        QCOMPARE(s.satirlar.size(), n + 1);
        QCOMPARE(s.hucre(2, QStringLiteral("B")).deger, QStringLiteral("Ürün 1"));
        QCOMPARE(s.hucre(n + 1, QStringLiteral("A")).deger.toInt(), n);
        QCOMPARE(s.hucre(n + 1, QStringLiteral("B")).deger, QStringLiteral("Ürün %1").arg(n));
        QCOMPARE(s.hucre(n + 1, QStringLiteral("C")).deger.toDouble(), n * 0.5);
        QVERIFY(sayisal(s.hucre(n + 1, QStringLiteral("C"))));
    }
};

// QTEST_MAIN creates a full application object, which the grids and dialogs need.
QTEST_MAIN(TstExcel)
#include "tst_excel.moc"
