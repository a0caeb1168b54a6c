#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The yes/no question window of OnayAl: "Evet" accepts, "Hayır", Esc and the close button reject.
class TfrmSorgu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSorgu(QWidget* parent = nullptr);

    void setMesaj(const QString& text);
    QString mesaj() const { return m_text; }

    QWidget* pnlUst;
    QLabel* imgSorgu;
    QLabel* lblMesaj;
    QWidget* pnlAlt;
    QPushButton* btnEvet;
    QPushButton* btnHayir;

private:
    QString m_text;
};
