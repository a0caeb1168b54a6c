#pragma once
#include "AcikSiparisSatirlari.h"

#include <QDialog>
#include <QList>

class Grid;
class QComboBox;
class QLineEdit;
class QPushButton;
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
    void listeyiKapat();
    // Runs the statement the variant built into the list.
    void listeyiDoldur(Query& q);
    int subeKodu() const;
    // Closes the selected lines in the ERP (and, with `islemleriKapat`, their open cancellation
    // operations); the messages are the caller's.
    void secilenleriKapat(bool islemleriKapat, const QString& secimYokMesaji, QWidget* ilkAlan);
    // The dialog's own "Stokları Getir".
    virtual void getir() = 0;
    virtual void sifirla() = 0;
    virtual void secimDegisti() {}

    void keyPressEvent(QKeyEvent* e) override;

    TProperties& m_profil;
    TProgramUser& m_kullanici;

private:
    QList<int> m_secim;
    bool m_listeAcik = false;
};
