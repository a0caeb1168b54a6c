#pragma once
#include <QDate>
#include <QDateTime>
#include <QDialog>

class Grid;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TProgramUser;
class TProperties;

// "Ziyaret / Tahsilat Formu": the visit of a customer on one day (entry and exit time, notes)
// and the collections recorded on it. Collections are entered only in the form of today: a
// form of an earlier day shows that day's collections without taking new ones, and never makes
// a visit of its own.
class TfrmTahsilat : public QDialog {
    Q_OBJECT
public:
    TfrmTahsilat(const TProperties& profil, const TProgramUser& kullanici, const QString& cariKod,
                 const QString& cariIsim, const QDate& tarih, QWidget* parent = nullptr);

    // Opens the form modally for a customer and day; errors take the program's error road.
    static void Ac(const TProperties& profil, const TProgramUser& kullanici, const QString& cariKod,
                   const QString& cariIsim, const QDate& tarih, QWidget* parent);

    // The payment kinds in list order; the first one and the last four are due today.
    static const QStringList TahsilatSekilleri;

    QLineEdit* edtCariKod;
    QLineEdit* edtCariIsim;
    QPushButton* btnYaslandirma;
    QDateTimeEdit* dtGTarih;
    QDateTimeEdit* dtCTarih;
    QPlainTextEdit* memNotlar;
    QComboBox* cmbYapilanTahsilatSekli;
    QDateEdit* dtYapilanVade;
    QDoubleSpinBox* numYapilanTahsilatMiktari;
    QLineEdit* edtYapilanNot;
    QPushButton* btnKaydet;
    Grid* grdOdeme;
    QStatusBar* stALt;
    QPushButton* btnTamam;
    QLabel* lblGecmisGun;

    // What the opener sets; hazirla() reads them.
    QString fCariKod, fCariIsim;
    QDate fdate;

    // Loads the visit and the day's collections (called when the form is opened).
    void hazirla();
    void btnKaydetClick();
    void kayitSil(int satir);
    // The status bar text of a panel (0..6).
    QString panel(int i) const;
    bool tahsilatAlinir() const { return m_bugun; }

    static constexpr int NotUzunlugu = 200;       // TL_NOT
    static constexpr int ZiyaretNotUzunlugu = 1000;

public Q_SLOTS:
    void done(int r) override;

private:
    void sekilDegisti(int i);
    void girisiSifirla();
    void tahsilatlariYukle();
    void durumCubugu();
    void ziyaretiKaydet();
    void ziyaretiYaz(bool yeni);

    enum class Ziyaret { Yok, Yeni, Kayitli };
    const TProperties& m_profil;
    const TProgramUser& m_kullanici;
    Ziyaret m_ziyaret = Ziyaret::Yok;
    qint64 m_ziyaretNo = 0;
    bool m_ziyaretDegisti = false;
    bool m_bugun = true;
    bool m_hazir = false;
    bool m_yukleniyor = false;
    QList<QLabel*> m_paneller;
};
