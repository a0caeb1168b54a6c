#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class GridModel;

// One column of a grid: which result field it shows, how, and whether the user sees it.
// Columns are QObjects named like the grid's columns ("grdAramaViewResim"), so the permission
// code and the stored control properties find them by name and switch "visible" and "width".
class GridColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QString field READ field WRITE setField)

public:
    enum class Kind { Text, Number, Money, Date, Icon, Check, Picture };
    Q_ENUM(Kind)

    // What the footer shows under the column.
    enum class Summary { None, Sum, Count };
    Q_ENUM(Summary)

    struct CellStyle {
        QColor background;   // invalid: leave as it is
        QColor foreground;
    };

    // Computed when the cell is shown, never stored: hints may ask the database.
    using HintProvider = std::function<QString(const GridModel& model, int row)>;
    // A QIcon or QPixmap for the cell, or an empty QVariant for none.
    using DecorationProvider = std::function<QVariant(const GridModel& model, int row)>;
    using CellStyleProvider = std::function<std::optional<CellStyle>(const GridModel& model, int row)>;

    GridColumn(const QString& name, const QString& field, const QString& caption, int width = 80,
               Kind kind = Kind::Text, QObject* parent = nullptr);

    QString name() const { return objectName(); }

    QString field() const { return m_field; }
    void setField(const QString& field);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // The header hint (the designer's "alternate caption").
    QString headerHint() const { return m_headerHint; }
    void setHeaderHint(const QString& hint);

    int width() const { return m_width; }
    void setWidth(int width);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    bool isNumeric() const { return m_kind == Kind::Number || m_kind == Kind::Money; }

    Qt::Alignment alignment() const;   // numbers right, icons centred unless set
    void setAlignment(Qt::Alignment alignment);

    // Display format in the designer's notation: ",0.00;-,0.00", ",0.;-,0.", "###,##0.00",
    // ",0.00 TL;-,0.00 TL". Empty: two decimals for money, the plain value for numbers.
    QString format() const { return m_format; }
    void setFormat(const QString& format);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    Summary summary() const { return m_summary; }
    void setSummary(Summary summary);
    // The field the footer adds up or counts: the column's own unless another is set (a text
    // column can carry the sum of a hidden amount).
    QString summaryField() const { return m_summaryField.isEmpty() ? m_field : m_summaryField; }
    void setSummaryField(const QString& field);

    void setHintProvider(HintProvider p) { m_hint = std::move(p); }
    const HintProvider& hintProvider() const { return m_hint; }
    void setDecorationProvider(DecorationProvider p) { m_decoration = std::move(p); }
    const DecorationProvider& decorationProvider() const { return m_decoration; }
    void setCellStyleProvider(CellStyleProvider p) { m_cellStyle = std::move(p); }
    const CellStyleProvider& cellStyleProvider() const { return m_cellStyle; }

    // The text the grid shows for a value of this column (icons, checks and pictures: none).
    QString displayText(const QVariant& value) const;
    // A number in this column's format (also used for the footer).
    QString formatNumber(double value) const;

    // Number of decimals the format asks for (money without a format: 2).
    int decimals() const;

    // The value as a number; false when it is empty or not a number.
    static bool toNumber(const QVariant& value, double* out);
    // The value as a date and time: QDateTime/QDate values and the texts the databases send.
    static QDateTime toDateTime(const QVariant& value);

Q_SIGNALS:
    void visibleChanged(bool visible);
    void widthChanged(int width);
    void captionChanged(const QString& caption);
    void changed();   // anything else that changes how cells look

private:
    struct NumberFormat {
        bool grouped = false;
        int decimals = -1;   // -1: as the value comes
        QString prefix, suffix;
    };
    NumberFormat parsedFormat(bool negative) const;

    QString m_field;
    QString m_caption;
    QString m_headerHint;
    int m_width = 80;
    Kind m_kind = Kind::Text;
    Qt::Alignment m_alignment;
    bool m_alignmentSet = false;
    QString m_format;
    bool m_visible = true;
    Summary m_summary = Summary::None;
    QString m_summaryField;
    HintProvider m_hint;
    DecorationProvider m_decoration;
    CellStyleProvider m_cellStyle;
};
