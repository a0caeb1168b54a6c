#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Sipariş Kilitle" / "Sipariş Kilit Aç": locks a waiting order against processing with a
// password and a reason, or unlocks it with that password. Both are conditional updates checked
// by the server: a second lock never overwrites the first, and the password is compared there,
// never against a copy held by the client.
class TfrmSiparisKilit : public QDialog {
    Q_OBJECT
public:
    static constexpr int SebepUzunlugu = 150;

    TfrmSiparisKilit(const QString& kullaniciKodu, QWidget* parent = nullptr);

    // Set by the caller before showing: the row's lock state ("E" locked) and its order.
    void hazirla(const QString& kilit, qint64 siparisNo, const QString& sebep);

    QString fkilit;
    QLineEdit* edtSiparisNo;
    QLineEdit* edtSifre;
    QPlainTextEdit* mmSebep;
    QPushButton* btnTamam;
    QPushButton* btnIptal;

    void btnTamamClick();

private:
    QString m_kullanici;
    qint64 m_siparisNo = 0;
};
