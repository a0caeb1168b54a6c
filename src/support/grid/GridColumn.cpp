/*
 * Holds one column's settings. Most setters emit a signal only when the value really changes;
 * setAlignment always emits, and setHeaderHint never does. parsedFormat turns the designer format
 * into grouping, decimals, prefix and suffix. formatNumber renders a number with that result in
 * the Turkish locale. toNumber and toDateTime turn raw values into numbers and dates, and
 * displayText uses them to pick the text for each kind.
 */
#include "support/grid/GridColumn.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {

const QLocale& turkce()
{
    // The Turkish locale uses a comma for decimals and a dot for grouping: 1234.5, grouped with 2
    // decimals, gives "1.234,50".
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

bool isPatternChar(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

GridColumn::GridColumn(const QString& name, const QString& field, const QString& caption, int width, Kind kind,
                       QObject* parent)
    : QObject(parent)
    , m_field(field)
    , m_caption(caption)
    , m_width(width)
    , m_kind(kind)
{
    setObjectName(name);
}

void GridColumn::setField(const QString& field)
{
    if (m_field == field)
        return;
    m_field = field;
    Q_EMIT changed();
}

void GridColumn::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    Q_EMIT captionChanged(caption);
}

void GridColumn::setHeaderHint(const QString& hint)
{
    m_headerHint = hint;
}

void GridColumn::setWidth(int width)
{
    // Negative widths are stored as 0.
    width = qMax(0, width);
    if (m_width == width)
        return;
    m_width = width;
    Q_EMIT widthChanged(width);
}

void GridColumn::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT changed();
}

Qt::Alignment GridColumn::alignment() const
{
    // Once an alignment is set it always wins over the kind's default; nothing clears
    // m_alignmentSet.
    if (m_alignmentSet)
        return m_alignment;
    switch (m_kind) {
    case Kind::Number:
    case Kind::Money:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Kind::Icon:
    case Kind::Check:
    case Kind::Picture:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void GridColumn::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_alignmentSet = true;
    Q_EMIT changed();
}

void GridColumn::setFormat(const QString& format)
{
    if (m_format == format)
        return;
    m_format = format;
    Q_EMIT changed();
}

void GridColumn::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged(visible);
}

void GridColumn::setSummary(Summary summary)
{
    if (m_summary == summary)
        return;
    m_summary = summary;
    Q_EMIT changed();
}

void GridColumn::setSummaryField(const QString& field)
{
    if (m_summaryField == field)
        return;
    m_summaryField = field;
    Q_EMIT changed();
}

GridColumn::NumberFormat GridColumn::parsedFormat(bool negative) const
{
    NumberFormat f;
    // With no format, money is grouped with 2 decimals. Other kinds keep decimals at -1, which
    // shows the shortest form of the value.
    if (m_format.isEmpty()) {
        if (m_kind == Kind::Money) {
            f.grouped = true;
            f.decimals = 2;
        }
        if (negative)
            f.prefix = QStringLiteral("-");
        return f;
    }
    const QStringList sections = m_format.split(QLatin1Char(';'));
    // The second section is used only for negatives, and only when it is present and not empty. It
    // then brings its own sign, so no "-" is added. For ",0.00;-,0.00", -3 parses "-,0.00" into
    // prefix "-", grouping and 2 decimals.
    const bool ownNegative = negative && sections.size() > 1 && !sections.at(1).isEmpty();
    const QString section = ownNegative ? sections.at(1) : sections.at(0);

    // Literal text before the first and after the last pattern character; quoted text is literal.
    QString before, after;
    bool seenPattern = false, afterPoint = false;
    int decimals = 0;
    bool point = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = section.indexOf(c, i + 1);
            // A quote with no closing quote takes the rest of the section as literal text and ends
            // the parse.
            const QString literal = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (seenPattern ? after : before) += literal;
            if (end < 0)
                break;
            i = end;
            continue;
        }
        if (isPatternChar(c)) {
            seenPattern = true;
            after.clear();   // literals between pattern characters are not kept
            if (c == QLatin1Char(','))
                f.grouped = true;
            else if (c == QLatin1Char('.')) {
                point = true;
                afterPoint = true;
            } else if (afterPoint)
                ++decimals;
            continue;
        }
        (seenPattern ? after : before) += c;
    }
    // A format with no point gives 0 decimals, not -1, so "###,##0" rounds to whole numbers.
    f.decimals = point ? decimals : 0;
    f.prefix = before;
    f.suffix = after;
    // With one section, the sign goes in front of the literal prefix: ",0.00 TL" formats -5 as
    // "-5,00 TL".
    if (negative && !ownNegative)
        f.prefix = QStringLiteral("-") + f.prefix;
    return f;
}

int GridColumn::decimals() const
{
    const NumberFormat f = parsedFormat(false);
    return f.decimals;
}

QString GridColumn::formatNumber(double value) const
{
    const bool negative = value < 0;
    const NumberFormat f = parsedFormat(negative);
    // Only the absolute value is formatted, so the sign comes only from the prefix.
    const double shown = std::fabs(value);
    QLocale l = turkce();
    if (!f.grouped)
        l.setNumberOptions(QLocale::OmitGroupSeparator);
    // For example, -0.004 with 2 decimals rounds to "0,00", and round(0.4) is 0, so it gets the
    // positive prefix and suffix.
    QString digits;
    if (f.decimals < 0)
        digits = l.toString(shown, 'f', QLocale::FloatingPointShortest);
    else
        digits = l.toString(shown, 'f', f.decimals);
    // "-0" after rounding is shown without its sign.
    if (negative && f.decimals >= 0 && std::round(shown * std::pow(10.0, f.decimals)) == 0)
        return parsedFormat(false).prefix + digits + parsedFormat(false).suffix;
    return f.prefix + digits + f.suffix;
}

bool GridColumn::toNumber(const QVariant& value, double* out)
{
    if (!value.isValid() || value.isNull())
        return false;
    bool ok = false;
    double d = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return false;
        d = s.toDouble(&ok);
        break;
    }
    case QMetaType::Bool:
        d = value.toBool() ? 1 : 0;
        ok = true;
        break;
    default:
        d = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(d))
        return false;
    if (out)
        *out = d;
    return true;
}

// Texts are tried in this order: ISO with milliseconds, "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd
// HH:mm:ss", then only the first ten characters as yyyy-MM-dd or dd.MM.yyyy. A time after a
// dd.MM.yyyy date is therefore dropped, and the day starts at midnight. An invalid QDateTime means
// no form matched.
QDateTime GridColumn::toDateTime(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("dd.MM.yyyy")).startOfDay();
    return dt;
}

// A value in a Number, Money or Date column that does not convert is shown as its raw text, and
// null as nothing. Dates use m_format as a Qt date pattern, with "dd.MM.yyyy" when it is empty.
QString GridColumn::displayText(const QVariant& value) const
{
    switch (m_kind) {
    case Kind::Icon:
    case Kind::Check:
    case Kind::Picture:
        return {};
    case Kind::Number:
    case Kind::Money: {
        double d = 0;
        if (!toNumber(value, &d))
            return value.isNull() ? QString() : value.toString();
        return formatNumber(d);
    }
    case Kind::Date: {
        const QDateTime dt = toDateTime(value);
        if (!dt.isValid())
            return value.isNull() ? QString() : value.toString();
        return dt.toString(m_format.isEmpty() ? QStringLiteral("dd.MM.yyyy") : m_format);
    }
    case Kind::Text:
        break;
    }
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}
