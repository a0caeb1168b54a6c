#pragma once
#include <QVariantList>
#include <QVector>
#include <QWidget>

class Grid;
class QAction;
class QPlainTextEdit;
class TProgramUser;

// One order sheet: the customer's orders ("H" waiting, "E" taken over by the ERP) and, under
// the order in focus, its lines ("Stok Bilgileri", by product name). The pop-up menu puts an
// earlier order back into the basket.
class SiparisListesi : public QWidget {
    Q_OBJECT
public:
    SiparisListesi(const QString& ad, const QString& onay, TProgramUser& kullanici, QWidget* parent = nullptr);

    QString onay() const { return m_onay; }
    Grid* grdSiparis;          // the orders
    Grid* grdSiparisDetay;     // the lines of the focused order
    QPlainTextEdit* memMesaj;  // the customer's note of the focused order
    QAction* mmOncekiSiparis;  // "Sipariş içeriğini sepete ekle"

    // Reads the orders and, when there are any, all their lines.
    void yukle();
    void temizle();
    void mmOncekiSiparisClick();
    // Shows the lines of the order on the row (-1: none).
    void satirSecildi(int satir);

private:
    QString m_onay;
    TProgramUser& m_kullanici;
    QStringList m_detayAlanlari;
    QVector<QVariantList> m_detaylar;
};
