#pragma once
#include <QDialog>

class QLabel;

// "Port Kontrol": whether the service port and the database port of the host answer. The two
// checks run off the window's thread so it keeps painting.
class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    TfrmTransfer(const QString& host, int veritabaniPortu, QWidget* parent = nullptr);

    QLabel* imgZavroON;
    QLabel* imgZavroOFF;
    QLabel* imgSQLON;
    QLabel* imgSQLOFF;
    int servisPortu = 10255;

    // True once both checks have finished.
    bool bitti() const { return m_kalan == 0; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kontrolEt(int port, QLabel* on, QLabel* off);
    QString m_host;
    int m_dbPort;
    int m_kalan = 2;
    bool m_basladi = false;
};
