#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

// "Sipariş Bilgi": the shipping type of an order and, where the company tracks balances, whether
// this order is tracked. Only "Tamam" with a real choice accepts; closing the window cancels.
class TfrmSiparisBilgi : public QDialog {
    Q_OBJECT
public:
    static const QString SevkSekliSeciniz;     // refusal of the placeholder row or an empty text
    static const QString BakiyeTakibiVar;      // "BVAR"
    static const QString BakiyeTakibiYok;      // "BYOK"

    // personel: the list is asked for staff (who may also deliver themselves).
    TfrmSiparisBilgi(const QString& cariKodu, bool personel, bool bakiyeTakibi, QWidget* parent = nullptr);

    // Reads the shipping types of the customer. The first row is the "no choice" row and is
    // selected; with no rows the box takes a typed shipping type instead. Throws DbError.
    void FormShow();

    // The chosen shipping type (the box's text) and the balance-tracking value.
    QString sevkSekli() const;
    QString bakiyeTakibi() const;

    // Asks the order information; true only for "Tamam". The form lives for this one call.
    // A failure reading the shipping types is shown as "Hata : " + text and counts as cancel.
    static bool SiparisBilgiAl(const QString& cariKodu, bool personel, bool bakiyeTakibi, QString& sevkSekli,
                               QString& bakiyeTakibiDegeri, QWidget* parent = nullptr);

    QGroupBox* grbSevkiyatSekli;
    QComboBox* cmbSevkSekli;
    QLineEdit* txtAciklama;     // "Son sipariş": SEVK_DETAY of the chosen row
    QLineEdit* txtDetay;        // "Açıklama": SEVK_ACIKLAMA of the chosen row
    QGroupBox* grbBakiyeTakibi;
    QComboBox* cmbBakiyeTakibi;
    QPushButton* btnTamam;

public slots:
    void cmbSevkSekliPropertiesChange();
    void btnTamamClick();

private:
    QString m_cariKodu;
    bool m_personel;
    QStandardItemModel* m_sevkTipleri;
};
