#pragma once
#include <QDialog>
#include <QList>
#include <QVariant>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TProgramUser;
class TProperties;

// "Ayarlar": the user chooses which columns of the search grid to see and names and scales
// the own-price column. Stored in the customer record (customers) or the staff record (staff).
// A column withheld by the distributor (value 2) is not offered and keeps its 2 on saving.
class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    TfrmKolonAyar(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent = nullptr);

    // Opens the dialog modally; true when new settings were saved.
    static bool Ac(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent = nullptr);

    struct Satir {
        QString ad;        // row name, also the check box's name ("st_resim")
        QString baslik;    // caption
        QString kolon;     // record column ("kl_resim")
        QLabel* etiket = nullptr;
        QCheckBox* kutu = nullptr;
        QVariant yuklenen; // value as loaded (null when there was none)
        bool sunulmaz = false;   // loaded value 2: not offered
    };
    const QList<Satir>& satirlar() const { return m_satirlar; }
    // The check box of a row by its name; null for an unknown name.
    QCheckBox* satir(const QString& ad) const;

    QScrollArea* kategori_ek_bilgiler;
    QLineEdit* edtBaslik;
    QDoubleSpinBox* numCarpan;
    QDoubleSpinBox* numIskCarpan;
    QPushButton* btnKaydet;
    QPushButton* btnIptal;

    static const QString KayitYok;
    static const QString BirdenFazlaKayit;

Q_SIGNALS:
    // After a successful save, before the dialog closes: the grids apply the new settings.
    void kaydedildi();

private Q_SLOTS:
    void btnKaydetClick();

private:
    void satirlariKur(const TProperties& profil);
    void yukle();
    // The value a row writes back.
    QVariant kaydedilecek(const Satir& s) const;

    const TProgramUser& m_kullanici;
    QList<Satir> m_satirlar;
};
