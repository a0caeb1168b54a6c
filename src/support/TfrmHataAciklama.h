#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// Why an order could not be transferred to the ERP, with the choice to queue it again.
class TfrmHataAciklama : public QDialog {
    Q_OBJECT
public:
    TfrmHataAciklama(int siparisNo, const QString& hataAciklamasi, QWidget* parent = nullptr);

    int siparisNo() const { return m_siparisNo; }

    QPlainTextEdit* memHATAACK;
    QPushButton* btnTekrarDene;
    QPushButton* btnIptal;

private:
    void btnTekrarDeneClick();

    int m_siparisNo;
};
