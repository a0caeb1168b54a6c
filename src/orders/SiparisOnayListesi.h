#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class Grid;
class QAction;
class QCheckBox;
class QPushButton;
class QTimer;
class TProgramUser;
class TProperties;

// The "Sipariş Onay" sheet of sales support: the orders waiting for the ERP, polled every minute
// (the main window's timer), opened in the order detail, locked and unlocked, transferred to the
// ERP one by one or in a batch. Every refresh keeps the user's selection and current row by order
// number; rows are read by field name.
class SiparisOnayListesi : public QWidget {
    Q_OBJECT
public:
    SiparisOnayListesi(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    // The poll timer of the main window: the sheet listens to it and stops it during a batch.
    void setZamanlayici(QTimer* zamanlayici);

    // Prints a customer's ageing; given by the main window (the report belongs to the finance
    // section). While it is unset the order detail keeps its ageing button hidden.
    std::function<void(const QString& cariKodu)> yaslandirmaGoster;

    Grid* grdSiparisOnay;
    QPushButton* btnSiparisAc;
    QPushButton* btnYenile;
    QPushButton* btnKilitle;
    QCheckBox* chkSes;
    QCheckBox* chkMesaj;
    QCheckBox* chkKilit;
    QAction* HataGster1;       // "Hata  Göster"
    QAction* mmNetsisAktar;    // "Netsis'e Aktar ve Yazdır"
    QAction* Cari1;            // "Cari Kodu kopyala"

    // Reads the list again; errors are not shown (the next tick tries again).
    void tmrSiparisOnayTimer();
    void btnSiparisAcClick();
    void btnKilitleClick();
    void HataGster1Click();
    void Cari1Click();
    void mmNetsisAktarClick();

    // Order numbers of the selected rows, in selection order; and of the current row (0 none).
    QList<qint64> seciliSiparisler() const;
    qint64 odaktakiSiparis() const;
    void siparisleriSec(const QList<qint64>& numaralar);

    // Whether the user is looking at the list (then a new order is not announced). By default:
    // the sheet is on screen and the program is the active application.
    std::function<bool()> bakiliyor;

Q_SIGNALS:
    // After a poll that found orders while the user was not looking at the list: the text of the
    // newest (customer code and name), the number of orders and which notices the user ticked.
    void yeniSiparisVar(const QString& metin, int sayi, bool ses, bool mesaj);
    // The new-order notice was clicked: the user wants this list in front.
    void onayaGidilmeli();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void listeAcildi();
    // The one place where the new-order sound and desktop notice are given.
    void yeniSiparisDuyur(const QString& metin, int sayi);
    int odakSatiri() const;

    TProperties& m_profil;
    TProgramUser& m_kullanici;
    QTimer* m_zamanlayici = nullptr;
};
