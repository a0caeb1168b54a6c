#pragma once
#include "AcikSiparisSatirlari.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>

class ErpOturumu;
class Grid;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class TProgramUser;
class TProperties;

// What the order closing and merging dialogs share: the list of open ERP order lines with a
// multi-row selection remembered in the order the rows were picked, the branch list, the
// fetch button, and Enter moving on like Tab.
class SiparisSatirPenceresi : public QDialog {
    Q_OBJECT
public:
    QComboBox* cmbSubeKodu;
    QPushButton* btnStokGetir;
    Grid* grdStok;
    // The order and customer fields with their lookup buttons and "Sipariş Bakiye İşlemlerindekini
    // getir" (the closing and merging dialogs; null where siparisCariSatiri() was not called).
    QLineEdit* edtBelgeNo = nullptr;
    QLineEdit* edtCariKodu = nullptr;
    QToolButton* btnBelgeRehber = nullptr;
    QToolButton* btnCariRehber = nullptr;
    QCheckBox* chkSiparisBakiyeIslem = nullptr;

    // The selected rows in the order they were picked.
    QList<int> secilenSatirlar() const { return m_secim; }
    // Selects the rows in that order, as the user would (tests and callers).
    void satirlariSec(const QList<int>& satirlar);
    // True while a list is shown (a fetch ran since the last reset).
    bool listeAcik() const { return m_listeAcik; }
    int satirSayisi() const;
    QVariant deger(int satir, const QString& alan) const;

protected:
    SiparisSatirPenceresi(TProperties& profil, TProgramUser& kullanici, const QString& ad, QWidget* parent);

    // Adds a column of the list; `gizli` columns are kept for the work but not shown.
    void kolon(const char* alan, const QString& baslik, int en, bool sayi = false, bool gizli = false);
    // Builds the order and customer fields and returns the filter row: "Sipariş No", "Cari Kodu",
    // "Şube Kodu", the box and "Stokları Getir". Leaving a field runs its check (false keeps the
    // focus there); with `secinceDenetle` a code picked from a lookup list is checked too.
    QHBoxLayout* siparisCariSatiri(std::function<bool()> belgeCikis, std::function<bool()> cariCikis, bool secinceDenetle);
    // A code field: editing it closes the list, leaving it runs `cikis`; its lookup button fills
    // it with what `rehberAc` returns.
    void kodAlani(QLineEdit* alan, std::function<bool()> cikis, QToolButton* rehber, std::function<QString()> rehberAc,
                  bool secinceDenetle);
    QLineEdit* metinAlani(const char* ad);
    QToolButton* rehberDugmesi(const char* ad);
    QPushButton* dugmeEkle(const QString& metin, const char* ad);
    // The filter row, the list under it, and `alt` (when given) at the bottom.
    void yerlestir(QHBoxLayout* ust, QLayout* alt, int en, int boy);
    void listeyiKapat();
    // Runs the statement the variant built into the list.
    void listeyiDoldur(Query& q);
    int subeKodu() const;
    // Opens the ERP for the branch; a failure is shown and gives false.
    bool erpAc(ErpOturumu& erp, int sube);
    // Closes the selected lines in the ERP (and, with `islemleriKapat`, their open cancellation
    // operations); the messages are the caller's.
    void secilenleriKapat(bool islemleriKapat, const QString& secimYokMesaji, QWidget* ilkAlan);
    // The dialog's own "Stokları Getir".
    virtual void getir() = 0;
    virtual void sifirla() = 0;
    virtual void secimDegisti() {}

    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    TProperties& m_profil;
    TProgramUser& m_kullanici;

private:
    QList<int> m_secim;
    QHash<QObject*, std::function<bool()>> m_cikislar;
    bool m_listeAcik = false;
};
