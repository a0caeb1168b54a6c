#pragma once
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QVariant>

class Grid;
class QAction;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Rapor;
class TProperties;

// "Fatura Detay": one ERP invoice or waybill with its lines, totals and extra fields; prints it
// on the program's invoice layout and opens its electronic copy. The caller sets the document
// number, customer, date and customer name before showing it.
class TFrmFaturaDetay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFaturaDetay(TProperties& profil, QWidget* parent = nullptr);

    // Shows the document modally.
    static void Ac(TProperties& profil, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih,
                   const QString& cariIsim, QWidget* parent);

    QString FaturaNo;
    QString CariKodu;
    QDateTime fTarih;

    QTabWidget* pgcFatura;
    QLineEdit* edtCariIsim;
    Grid* grdFaturaSatir;
    QAction* mmKopyala;
    QLabel* lblTopMik;
    QLabel* lblToplamTutar;
    QLabel* lblGenelToplam;
    QPushButton* btnTamam;
    QPushButton* btnKargomNerede;
    QPushButton* btnBasimYap;
    QPushButton* btnEBelgeGetir;

    // Reads the document (the showing); false when there is no such document on that day.
    bool yukle();
    // A header field as read (empty when none was found).
    QVariant baslik(const QString& alan) const;
    QLineEdit* alan(const QString& ad) const;

    void btnBasimYapClick();
    void btnEBelgeGetirClick();
    Rapor faturaRaporu() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* alanEkle(const QString& ad, const QString& etiket, QFormLayout* form);
    TProperties& m_profil;
    QHash<QString, QVariant> m_baslik;
    bool m_yuklendi = false;
};
