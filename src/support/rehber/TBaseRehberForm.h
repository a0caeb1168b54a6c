#pragma once
#include "support/grid/GridColumn.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class Grid;
class GridView;
class QAction;
class QLineEdit;
class QPushButton;
class QWidget;

// The one lookup window behind every directory lookup (customers, products, baskets, orders,
// brands, complementary groups). The factory gives it a source, a key column and a list of
// fields; each field becomes a search box on the left and a column of the grid. "Bul" searches
// the source with a "contains" filter for every filled box; choosing a row returns its key.
//
// Typed text never becomes part of the statement: each filter compares against a bound
// parameter, and column names come only from the fields the code defined.
class TBaseRehberForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseRehberForm(QWidget* parent = nullptr);
    ~TBaseRehberForm() override;

    // Adds one search box (named exactly like the column) with its caption above it, and one
    // grid column. The column name must be a plain identifier; anything else is refused with
    // std::invalid_argument.
    void TextEditCreate(const QString& AFieldName, const QString& AFieldCaption, int AFieldWidth,
                        GridColumn::Kind kind = GridColumn::Kind::Text);

    // "Bul": opens the source with the filled boxes as filters, then moves into the grid.
    // A database failure goes on to the caller as DbError.
    void Bul();
    // Chooses the current row (the first one when none is current) and closes the window;
    // false, and the window stays, when there is no result or it has no rows.
    bool Sec();

    // The search box of a column, or null.
    QLineEdit* alan(const QString& ad) const;
    // The columns of the search boxes in creation order.
    QStringList alanlar() const;

    // The statement of the last search and its parameter values (for the tests and the
    // error report; the values are the user's own typing).
    QString SonSql() const { return m_sonSql; }
    QVariantMap SonParametreler() const { return m_sonParametreler; }
    // True after a search opened its result.
    bool sonucAcik() const { return m_sonucAcik; }

    // ---- state ----
    bool fSQL = false;            // the select list is built anew at every search
    int fPos = 0;                 // search boxes created so far
    QString TableName;            // source followed by an always-true where clause
    QString ReturnField;          // column whose value is returned
    QString ReturnValue;          // the chosen value; empty until a row is chosen
    QString SortField;            // order of the result; empty: none
    QString fKisit;               // extra restriction appended to every search
    QString FocusControlName;     // search box focused when the window opens

    // ---- controls ----
    QWidget* pnlLeft;
    QPushButton* btnBul;
    Grid* grdRehber;
    GridView* grdRehberTableView;
    QWidget* pnlBottom;
    QPushButton* btnEvet;
    QPushButton* btnHayir;
    QAction* mmRehper;

    static constexpr int IlkGenislik = 682;
    static constexpr int IlkYukseklik = 440;
    static constexpr int SolPanelGenisligi = 178;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> m_alanlar;
    QString m_sonSql;
    QVariantMap m_sonParametreler;
    bool m_sonucAcik = false;
};
