#pragma once
#include <QList>
#include <QString>
#include <functional>

class GridColumn;
class GridModel;
class GridView;
class QWidget;

// "Excel'e Aktar": writes a grid into a real .xlsx workbook: the visible columns in the order
// the user sees them, their captions as the header row, and every row of the result (rows not
// yet read are read first). Numbers go in as numbers, money with "#,##0.00", dates as dates.
class ExcelExport {
public:
    // Asks where to save; an empty result means the user cancelled. Tests replace it.
    using FileNameProvider = std::function<QString(QWidget* parent)>;
    static inline FileNameProvider fileNameProvider;

    // Reports the rows written so far; false stops the export.
    using Progress = std::function<bool(int rowsDone, int rowsTotal)>;

    // The menu item: asks for the file name, reads the remaining rows and writes the file, with
    // a progress window for large grids. A failure is told to the user. True when a file was
    // written.
    static bool exportGrid(GridView* view);

    // A table view exported through a temporary grid: one column per field of the rows.
    static bool exportAllFields(GridModel* model, QWidget* parent);

    // Writes the loaded rows of the model for the given columns. False with the reason in
    // `error` when the file cannot be written; when stopped by `progress` nothing is written.
    static bool write(const GridModel& model, const QList<const GridColumn*>& columns, const QString& path,
                      QString* error = nullptr, const Progress& progress = {});

    // The file name as chosen, with the extension ".xlsx".
    static QString withExtension(const QString& path);

    // The most rows a worksheet holds besides its header row.
    static constexpr int MaxRows = 1048575;

private:
    static bool run(GridModel* model, const QList<const GridColumn*>& columns, QWidget* parent);
};
