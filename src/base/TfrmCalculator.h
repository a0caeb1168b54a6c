#pragma once
#include <QDialog>
#include <QLocale>
#include <functional>

class QLineEdit;
class QPushButton;

// The calculator window: an immediate-execution calculator (1 + 2 × 3 = 9) with a decimal comma,
// driven by its buttons or the keyboard. Esc closes it and it deletes itself when closed, so
// hold it in a QPointer if it has to be freed explicitly after ModalCalistir.
class TfrmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget* parent = nullptr);

    QString displayText() const;

    // The operations behind the buttons and keys. Operators are '+', '-', '*', '/'.
    void digit(int d);
    void comma();
    void operation(QChar op);
    void equals();
    void clearAll();
    void backspace();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* key(const QString& caption, const char* name, std::function<void()> action);
    double entered() const;
    void showValue(double value);
    void fail(const QString& text);
    bool apply(double operand);

    QLineEdit* m_display;
    QLocale m_locale;
    double m_accumulator = 0;
    QChar m_pending;          // operator waiting for its right operand, null when none
    bool m_startNew = true;   // the next digit starts a new number
    bool m_error = false;
};
