#pragma once
#include <QDialog>

// Hidden holder of the credit-card receipt report ("Kredi Kartı Makbuzu"); the payment pages
// fill and print it.
class TfrmUser : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUser(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmUser"));
        setWindowTitle(QStringLiteral("Kredi Kartı Makbuzu"));
    }
};
