/*
 * Implements an immediate-execution calculator: each operator applies the pending one to the
 * accumulator at once, so there is no precedence. The buttons made by key() and the keys seen by
 * keyPressEvent call the same public operations. Those operations share four pieces of state:
 * m_accumulator, m_pending, m_startNew and m_error. The display is both the input buffer and the
 * output: entered() reads it with the Turkish locale and showValue() writes results back. After a
 * failure the error text stays until digit, comma, backspace or clear resets everything through
 * clearAll.
 */
#include "base/TfrmCalculator.h"
#include "base/AracPenceresi.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// digit() stops once the display holds 15 digit characters, counting those after the comma, so
// "12,5" counts as 3.
const int maxDigits = 15;   // what a double still carries exactly
}

TfrmCalculator::TfrmCalculator(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_locale(QLocale::Turkish, QLocale::Turkey)
{
    setObjectName(QStringLiteral("TfrmCalculator"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Without group separators, shown results hold only sign, digits, decimal comma and exponent,
    // the same characters that typing produces.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The small caption of its own: title and close button only, on every window manager.
    QWidget* istemci = AracPenceresiKur(this, QSize(316, 317));

    auto* root = new QVBoxLayout(istemci);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);

    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setObjectName(QStringLiteral("display"));
    // Read-only and never focused, so keys always reach the dialog's keyPressEvent and the text
    // changes only through the operations.
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont big = m_display->font();
    big.setPointSize(18);
    m_display->setFont(big);
    m_display->setMinimumHeight(44);
    root->addWidget(m_display);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    root->addLayout(grid, 1);

    grid->addWidget(key(QStringLiteral("C"), "clear", [this] { clearAll(); }), 0, 0);
    grid->addWidget(key(QStringLiteral("←"), "backspace", [this] { backspace(); }), 0, 1);
    grid->addWidget(key(QStringLiteral("÷"), "divide", [this] { operation(QLatin1Char('/')); }), 0, 2);
    grid->addWidget(key(QStringLiteral("×"), "times", [this] { operation(QLatin1Char('*')); }), 0, 3);
    // Row and column for each digit, so 7 8 9 form the top row of digits; entry 0 is not used
    // because 0 spans two columns in row 4.
    const int digitRows[10][2] = {{4, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (int d = 0; d <= 9; ++d) {
        const QByteArray name = "digit" + QByteArray::number(d);
        // d is captured by value, so each button keeps its own digit.
        QPushButton* b = key(QString::number(d), name.constData(), [this, d] { digit(d); });
        if (d == 0)
            grid->addWidget(b, 4, 0, 1, 2);
        else
            grid->addWidget(b, digitRows[d][0], digitRows[d][1]);
    }
    grid->addWidget(key(QStringLiteral("−"), "minus", [this] { operation(QLatin1Char('-')); }), 1, 3);
    grid->addWidget(key(QStringLiteral("+"), "plus", [this] { operation(QLatin1Char('+')); }), 2, 3);
    // = spans rows 3 and 4 of the last column.
    grid->addWidget(key(QStringLiteral("="), "equals", [this] { equals(); }), 3, 3, 2, 1);
    grid->addWidget(key(QStringLiteral(","), "comma", [this] { comma(); }), 4, 2);

    // The dialog itself takes keyboard focus, since no child accepts it.
    setFocusPolicy(Qt::StrongFocus);
}

// Creates a named button owned by the dialog and connects clicked to action, with the dialog as
// context so the connection ends when the dialog is deleted.
QPushButton* TfrmCalculator::key(const QString& caption, const char* name, std::function<void()> action)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The keyboard belongs to the calculator, not to the last button clicked.
    b->setFocusPolicy(Qt::NoFocus);
    // No button becomes the dialog's default, so Enter gets to keyPressEvent and means =.
    b->setAutoDefault(false);
    QFont f = b->font();
    f.setPointSize(13);
    b->setFont(f);
    connect(b, &QPushButton::clicked, this, std::move(action));
    return b;
}

QString TfrmCalculator::displayText() const
{
    return m_display->text();
}

// Never called in the error state, because operation and equals return first, so the text is
// always a number.
double TfrmCalculator::entered() const
{
    QString text = m_display->text();
    if (text.endsWith(m_locale.decimalPoint()))
        text.chop(1);   // "12," is 12
    return m_locale.toDouble(text);
}

void TfrmCalculator::showValue(double value)
{
    // -0.0 == 0 is true, and assigning 0 replaces it with +0.
    if (value == 0)
        value = 0;   // no "-0"
    // Shows up to 12 significant digits, for example 10 ÷ 4 as "2,5" and 1 ÷ 3 as
    // "0,333333333333".
    m_display->setText(m_locale.toString(value, 'g', 12));
}

// Clears the pending operator and the accumulator so that nothing from before the failure is
// reused, and leaves the message on the display.
void TfrmCalculator::fail(const QString& text)
{
    m_display->setText(text);
    m_error = true;
    m_pending = QChar();
    m_accumulator = 0;
    m_startNew = true;
}

void TfrmCalculator::digit(int d)
{
    if (m_error)
        clearAll();
    // When a new number starts, the old display is dropped: after a result, typing 5 shows "5",
    // not the result with 5 added.
    QString text = m_startNew ? QString() : m_display->text();
    m_startNew = false;
    int count = 0;
    for (QChar c : text)
        count += c.isDigit() ? 1 : 0;
    if (count >= maxDigits)
        return;
    // A lone "0" is replaced rather than extended, so there is never a leading zero.
    if (text == QLatin1String("0") || text.isEmpty())
        text = QString::number(d);
    else
        text += QString::number(d);
    m_display->setText(text);
}

void TfrmCalculator::comma()
{
    if (m_error)
        clearAll();
    // A comma at the start of a new number gives "0,"; a second comma in the same number is
    // ignored.
    QString text = m_startNew ? QStringLiteral("0") : m_display->text();
    m_startNew = false;
    if (!text.contains(m_locale.decimalPoint()))
        text += m_locale.decimalPoint();
    m_display->setText(text);
}

// Applies m_pending to m_accumulator and operand; with no pending operator the operand simply
// becomes the accumulator, which is how the first number is taken in.
bool TfrmCalculator::apply(double operand)
{
    double result = m_accumulator;
    switch (m_pending.unicode()) {
    case '+': result = m_accumulator + operand; break;
    case '-': result = m_accumulator - operand; break;
    case '*': result = m_accumulator * operand; break;
    case '/':
        // Division by zero is caught before dividing, so it gets its own message rather than the
        // non-finite one.
        if (operand == 0) {
            fail(QStringLiteral("Sıfıra bölünemez"));
            return false;
        }
        result = m_accumulator / operand;
        break;
    default: result = operand; break;
    }
    // Catches overflow, for example 1e308 × 10, which gives infinity.
    if (!std::isfinite(result)) {
        fail(QStringLiteral("Sonuç tanımsız"));
        return false;
    }
    m_accumulator = result;
    return true;
}

void TfrmCalculator::operation(QChar op)
{
    if (m_error)
        return;
    // A second operator in a row only replaces the first.
    if (!(m_startNew && !m_pending.isNull())) {
        // Trace of 1 + 2 × 3 =: '+' with nothing pending sets the accumulator to 1; '×' applies +2
        // and shows 3; '=' applies ×3 and shows 9.
        if (!apply(entered()))
            return;
        showValue(m_accumulator);
    }
    m_pending = op;
    m_startNew = true;
}

// Does nothing without a pending operator, so pressing = again after a result changes nothing.
void TfrmCalculator::equals()
{
    if (m_error || m_pending.isNull())
        return;
    // Right after an operator, the accumulator is used as the operand, so 5 + = gives 10.
    const double operand = m_startNew ? m_accumulator : entered();
    if (!apply(operand))
        return;
    showValue(m_accumulator);
    m_pending = QChar();
    m_startNew = true;
}

void TfrmCalculator::clearAll()
{
    m_accumulator = 0;
    m_pending = QChar();
    m_startNew = true;
    m_error = false;
    m_display->setText(QStringLiteral("0"));
}

void TfrmCalculator::backspace()
{
    if (m_error) {
        clearAll();
        return;
    }
    // A shown result, or a number not yet started, is not edited digit by digit.
    if (m_startNew)
        return;
    QString text = m_display->text();
    text.chop(1);
    // Removing the last digit of a negative number such as "-5" would leave "-", so it becomes
    // "0".
    if (text.isEmpty() || text == QLatin1String("-"))
        text = QStringLiteral("0");
    m_display->setText(text);
}

// Maps keys onto the same operations as the buttons; anything not handled, Esc included, goes to
// QDialog, which rejects and closes the dialog.
void TfrmCalculator::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        equals();
        return;
    case Qt::Key_Backspace:
        backspace();
        return;
    case Qt::Key_Delete:
        clearAll();
        return;
    case Qt::Key_Escape:
        break;   // the dialog closes
    default: {
        const QString text = event->text();
        if (text.size() == 1) {
            const QChar c = text.at(0);
            // Only ASCII digits count; digitValue would also accept digits from other scripts.
            if (c.isDigit() && c.unicode() < 128) {
                digit(c.digitValue());
                return;
            }
            switch (c.unicode()) {
            // Both '.' and ',' type the decimal comma.
            case ',': case '.': comma(); return;
            case '+': operation(QLatin1Char('+')); return;
            // U+2212, U+00D7 and U+00F7 are the characters on the −, × and ÷ buttons, so pasting
            // or typing them works like the buttons.
            case '-': case 0x2212: operation(QLatin1Char('-')); return;
            case '*': case 'x': case 'X': case 0x00D7: operation(QLatin1Char('*')); return;
            case '/': case 0x00F7: operation(QLatin1Char('/')); return;
            case '=': equals(); return;
            case 'c': case 'C': clearAll(); return;
            default: break;
            }
        }
    }
    }
    QDialog::keyPressEvent(event);
}
