/*
 * Writes grid rows into an .xlsx workbook through a workbook object opened from a separately
 * loaded module. exportGrid and exportAllFields build a list of columns and hand it to run. run
 * asks for the file name, reads every remaining row under a progress window, then calls write.
 * write opens the workbook on a ".part" file beside the target and registers column formats and
 * widths before any cell. It then writes the header row and the data rows, closes the workbook and
 * renames the ".part" file over the target. Formats caches one workbook format id per distinct
 * format string, so columns that share a format also share its id.
 */
#include "support/grid/ExcelExport.h"

#include "base/Dialogs.h"
#include "support/grid/GridColumn.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/Modul.h"
#include "support/grid/xlsx/XlsxKitabi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QProgressDialog>
#include <memory>


namespace {

// Excel's limit for the text of one cell.
constexpr int MaxCellText = 32767;
// Above this many cells the workbook is written row by row to a temporary file instead of
// being held in memory.
constexpr qint64 ConstantMemoryCells = 500000;

// Returns an empty string when the dialog is not accepted or nothing is selected; run treats that
// as a cancel.
QString askWithDialog(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Excel'e Aktar"));
    dialog.setObjectName(QStringLiteral("dlgExcelKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Excel Dosyası (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (ModalCalistir(dialog) != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

// A set provider replaces the dialog completely, and its empty answer counts as a cancel just like
// the dialog's.
QString askFileName(QWidget* parent)
{
    if (ExcelExport::fileNameProvider)
        return ExcelExport::fileNameProvider(parent);
    return askWithDialog(parent);
}

// Money always gets "#,##0.00", whatever its own format says. A numeric column with no format gets
// no number format (-1 after Formats::number). Otherwise a comma in the designer format turns on
// grouping and decimals() adds the fraction: ",0.00;-,0.00" gives "#,##0.00", "0.000" gives
// "0.000" and ",0." gives "#,##0".
QString numberFormat(const GridColumn& c)
{
    if (c.kind() == GridColumn::Kind::Money)
        return QStringLiteral("#,##0.00");
    if (c.format().isEmpty())
        return {};
    const int d = c.decimals();
    QString f = c.format().contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (d > 0)
        f += QLatin1Char('.') + QString(d, QLatin1Char('0'));
    return f;
}

// The time part is added only when the format has "hh" in any case, so "dd.MM.yyyy HH:mm" becomes
// "dd.mm.yyyy hh:mm", where Excel reads the mm after hh as minutes.
QString dateFormat(const GridColumn& c)
{
    return c.format().contains(QLatin1String("hh"), Qt::CaseInsensitive) ? QStringLiteral("dd.mm.yyyy hh:mm")
                                                                          : QStringLiteral("dd.mm.yyyy");
}

// Formats belong to the workbook; one per distinct number format.
class Formats {
public:
    explicit Formats(XlsxKitabi& wb)
        : m_wb(wb)
    {
    }
    // -1 stands for "no format" and is passed straight to the cell writers. Each new string is
    // registered once with bicim, and later columns with the same string get the cached id.
    int number(const QString& f)
    {
        if (f.isEmpty())
            return -1;
        auto it = m_formats.find(f);
        if (it != m_formats.end())
            return it.value();
        const int fmt = m_wb.bicim(f);
        m_formats.insert(f, fmt);
        return fmt;
    }

private:
    XlsxKitabi& m_wb;
    QHash<QString, int> m_formats;
};

// Empty text is skipped, so the cell stays blank rather than holding an empty string. Longer text
// is cut to Excel's limit: a 40000-character value keeps its first 32767 characters.
void writeText(XlsxKitabi& ws, int r, int c, const QString& text, int fmt = -1)
{
    if (text.isEmpty())
        return;
    ws.metin(r, c, text.left(MaxCellText), fmt);
}

// libxlsxwriter comes with the Excel module, loaded on the first export.
std::unique_ptr<XlsxKitabi> openWorkbook(const QString& path, bool constantMemory)
{
    using Entry = XlsxKitabi* (*)(const QByteArray&, bool);
    // The lookup runs once per process, and its result is reused by every later export, including
    // a null one. A null entry makes openWorkbook return nullptr, which write reports as a
    // failure. The path goes to the module as bytes in the file-system encoding.
    static const auto open = reinterpret_cast<Entry>(ModulGirisi(QStringLiteral("veltra_excel"), "veltraXlsxAc",
#ifdef VELTRA_EXCEL_YOLU
                                                                 QStringLiteral(VELTRA_EXCEL_YOLU)
#else
                                                                 QString()
#endif
                                                                 ));
    if (!open)
        return nullptr;
    return std::unique_ptr<XlsxKitabi>(open(QFile::encodeName(path), constantMemory));
}

} // namespace

QString ExcelExport::withExtension(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return path;
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return path + QLatin1Char('x');
    return path + QStringLiteral(".xlsx");
}

bool ExcelExport::write(const GridModel& model, const QList<const GridColumn*>& columns, const QString& path,
                        QString* error, const Progress& progress)
{
    // Every error return goes through fail, which sets the reason only when the caller passed an
    // error pointer.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Cleared first, so a run stopped by progress returns false with an empty error, and run uses
    // that to show no message for a cancel.
    if (error)
        error->clear();
    const int rows = model.rowCount();
    // The limit is checked before any file is created, so a too-large grid leaves nothing on disk.
    if (rows > MaxRows)
        return fail(QStringLiteral("Excel sayfasına en fazla %1 satır yazılabilir; tabloda %2 satır var.")
                        .arg(MaxRows)
                        .arg(rows));
    if (path.isEmpty())
        return fail(QStringLiteral("Excel dosyası yazılamadı: dosya adı boş"));

    // Written beside the target and moved over it only when complete, so that a failure never
    // leaves a half-written workbook under the chosen name.
    const QString part = path + QStringLiteral(".part");
    // For example, 100000 rows × 6 columns = 600000 cells is more than 500000, so constant-memory
    // mode is used. A list with no columns counts as one column.
    const bool constantMemory = qint64(rows) * qMax<qint64>(1, columns.size()) > ConstantMemoryCells;
    std::unique_ptr<XlsxKitabi> wb = openWorkbook(part, constantMemory);
    if (!wb)
        return fail(QStringLiteral("Excel dosyası yazılamadı: %1").arg(path));
    XlsxKitabi& ws = *wb;
    Formats formats(ws);
    const int header = ws.baslikBicimi();

    // Column settings must precede the rows in constant-memory mode.
    QVector<int> cellFormats;
    // Field indexes are looked up once per column here, not once per cell in the row loop.
    QVector<int> fieldIndex;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = *columns.at(i);
        int fmt = -1;
        if (c.isNumeric())
            fmt = formats.number(numberFormat(c));
        else if (c.kind() == GridColumn::Kind::Date)
            fmt = formats.number(dateFormat(c));
        cellFormats << fmt;
        fieldIndex << model.fieldIndex(c.field());
        // Pixel width divided by 7 gives the sheet width, held between 4 and 100: an 80-pixel
        // column becomes about 11.4.
        ws.sutunGenisligi(i, qBound(4.0, c.width() / 7.0, 100.0));
    }
    for (int i = 0; i < columns.size(); ++i)
        writeText(ws, 0, i, columns.at(i)->caption(), header);
    ws.satirlariDondur(1);

    for (int r = 0; r < rows; ++r) {
        // Sheet row 0 holds the captions, so model row r goes to sheet row r+1.
        const int xr = r + 1;
        for (int i = 0; i < columns.size(); ++i) {
            const GridColumn& c = *columns.at(i);
            const int xc = i;
            const QVariant v = model.value(r, fieldIndex.at(i));
            // Invalid or null values leave the cell blank in every column kind.
            if (!v.isValid() || v.isNull())
                continue;
            double d = 0;
            switch (c.kind()) {
            case GridColumn::Kind::Number:
            case GridColumn::Kind::Money:
                // A value that does not convert to a number is still written, as text, so no value
                // is lost.
                if (GridColumn::toNumber(v, &d))
                    ws.sayi(xr, xc, d, cellFormats.at(i));
                else
                    writeText(ws, xr, xc, v.toString());
                break;
            case GridColumn::Kind::Date: {
                const QDateTime dt = GridColumn::toDateTime(v);
                if (dt.isValid())
                    ws.tarih(xr, xc, dt, cellFormats.at(i));
                else
                    writeText(ws, xr, xc, v.toString());
                break;
            }
            case GridColumn::Kind::Check:
                // Numeric values are true when not zero, so the text "0" gives false. Values that
                // are not numbers fall back to QVariant::toBool.
                ws.mantik(xr, xc, GridColumn::toNumber(v, &d) ? d != 0 : v.toBool());
                break;
            case GridColumn::Kind::Icon:
                // Icon columns carry codes; the code is what a sheet can hold.
                if (v.typeId() != QMetaType::QString && GridColumn::toNumber(v, &d))
                    ws.sayi(xr, xc, d);
                else
                    writeText(ws, xr, xc, v.toString());
                break;
            // Picture columns get no cell. exportGrid already drops them, but a caller of write
            // may still pass them in.
            case GridColumn::Kind::Picture:
                break;
            case GridColumn::Kind::Text:
                writeText(ws, xr, xc, v.toString());
                break;
            }
        }
        // Called after each row with a 1-based count. When it returns false, the workbook is
        // dropped and the ".part" file deleted, and false is returned without an error text.
        if (progress && !progress(r + 1, rows)) {
            wb.reset();   // nothing reaches the disk before the workbook is closed
            QFile::remove(part);
            return false;
        }
    }
    if (!wb->kapat()) {
        QFile::remove(part);
        return fail(QStringLiteral("Excel dosyası yazılamadı: %1").arg(path));
    }
    // QFile::rename does not replace an existing file, so the old target is removed first. If that
    // fails, the old file is kept and the ".part" file deleted.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(part);
        return fail(QStringLiteral("Excel dosyası yazılamadı: %1").arg(path));
    }
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        return fail(QStringLiteral("Excel dosyası yazılamadı: %1").arg(path));
    }
    return true;
}

// Stops at the first cancel, whether in the file question, while rows are being read or while they
// are written, and returns false. Only write failures reach the user as a message.
bool ExcelExport::run(GridModel* model, const QList<const GridColumn*>& columns, QWidget* parent)
{
    const QString path = withExtension(askFileName(parent));
    if (path.isEmpty())
        return false;

    // A 0..0 range makes the dialog a busy indicator while the row count is still unknown. It
    // appears only after 500 ms. With auto close and reset off, reaching the maximum neither hides
    // it nor clears its cancel state.
    QProgressDialog progress(QStringLiteral("Excel'e aktarılıyor..."), QStringLiteral("İptal"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("dlgExcelIlerleme"));
    progress.setWindowTitle(QStringLiteral("Excel'e Aktar"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    // The rows not yet read come first; the window keeps painting meanwhile.
    model->fetchAll([&](int rowsSoFar) {
        progress.setLabelText(QStringLiteral("Excel'e aktarılıyor... %1 satır okundu").arg(rowsSoFar));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    // The result of fetchAll is not used; the dialog's cancel flag decides whether to go on.
    if (progress.wasCanceled())
        return false;

    // qMax keeps an empty model from setting the range back to 0..0, which would turn the dialog
    // into a busy indicator again.
    progress.setRange(0, qMax(1, model->rowCount()));
    progress.setLabelText(QStringLiteral("Excel'e aktarılıyor..."));
    QString error;
    const bool ok = write(*model, columns, path, &error, [&](int done, int) {
        // The dialog is updated and events are processed only every 256 rows. A cancel therefore
        // takes effect within at most 256 rows: for 1000 rows the updates come at 256, 512 and
        // 768.
        if (done % 256 == 0) {
            progress.setValue(done);
            QCoreApplication::processEvents();
        }
        return !progress.wasCanceled();
    });
    progress.close();
    // An empty error here means the user cancelled, so no message is shown.
    if (!ok && !error.isEmpty())
        MesajGoster(error, mtUyari);
    return ok;
}

bool ExcelExport::exportGrid(GridView* view)
{
    if (!view)
        return false;
    QList<const GridColumn*> columns;
    // The column order is the on-screen order returned by the view.
    for (const GridColumn* c : view->visibleColumnsInOrder())
        if (c->kind() != GridColumn::Kind::Picture)   // a picture is no cell value
            columns << c;
    return run(view->gridModel(), columns, view->window());
}

bool ExcelExport::exportAllFields(GridModel* model, QWidget* parent)
{
    if (!model)
        return false;
    // One column per field; the kind follows the first value found in the field.
    std::vector<std::unique_ptr<GridColumn>> own;
    QList<const GridColumn*> columns;
    const QStringList fields = model->fields();
    for (int f = 0; f < fields.size(); ++f) {
        GridColumn::Kind kind = GridColumn::Kind::Text;
        // Only the first non-null value decides the kind. Whole-number and floating types make
        // Number, dates make Date, and anything else, such as a QString "12" or a bool, leaves
        // Text. A field with only nulls stays Text.
        for (int r = 0; r < model->rowCount(); ++r) {
            const QVariant v = model->value(r, f);
            if (!v.isValid() || v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Float:
                kind = GridColumn::Kind::Number;
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime:
                kind = GridColumn::Kind::Date;
                break;
            default:
                break;
            }
            break;
        }
        // Name, field and caption are all the field name. The width of 100 becomes about 14.3 in
        // the sheet.
        own.push_back(std::make_unique<GridColumn>(fields.at(f), fields.at(f), fields.at(f), 100, kind));
        columns << own.back().get();
    }
    return run(model, columns, parent);
}
