#pragma once
#include <QDate>
#include <QDialog>
#include <QList>

class Grid;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// "Vade Tarihi Hesaplama": amounts with due dates entered one after another, each row showing
// the running total and the amount-weighted average days and date up to itself. Held in memory
// for one showing only.
class TFrmVade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVade(QWidget* parent = nullptr);

    // The toolbar's "Ortalama Vade Hesabı": shows the calculator modally.
    static void Ac(QWidget* parent);

    QDateEdit* dtBAZ;
    QDateEdit* dtVade;
    QDoubleSpinBox* numTutar;
    QLineEdit* numOrtGun;
    QDateEdit* dtOrtVade;
    QLineEdit* numToplam;
    QPushButton* btnBazTarih;
    QPushButton* btnTemizle;
    QPushButton* btnKapat;
    Grid* grdVade;

    struct Satir {
        int INC_KEYNO;
        QDate VD_VADE;
        double VD_TUTAR;
        double VD_TOPLAM = 0;
        int VD_GUN = 0;
        QDate VD_ORTVADE;
    };
    const QList<Satir>& satirlar() const { return m_satirlar; }

    // Leaving the amount: a positive amount becomes a row; the entry is reset in every case.
    void tutarTamam();
    void bazTarihDegistir();
    // Leaving the base date while it is being changed: every row again from the new base.
    void bazTarihTamam();
    void satirSil(int satir);
    void temizle();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void yenidenHesapla();
    void goster();
    void sonuclariSifirla();

    QList<Satir> m_satirlar;
    int m_sayac = 0;
    bool m_bazDegisiyor = false;
    bool m_tutarIsleniyor = false;
};
