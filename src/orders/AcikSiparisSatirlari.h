#pragma once
#include <QString>
#include <QStringList>

class Query;
class QComboBox;

// The open customer order lines of the ERP as the closing and merging screens list them: lines
// still to deliver, of headers not being updated, of the chosen branch, with the stock on hand.
// One definition serves both screens; each adds its own selection.
namespace AcikSiparisSatirlari {

enum class Secim {
    Siparis,        // one ERP order: FISNO, SUBE_KODU
    Cari,           // one customer: CKOD1, CKOD2, SUBE_KODU
    CariIslem,      // one customer, only lines with an open balance operation of a kind (IPTAL/SEVK)
    Marka,          // one brand: MKOD, SUBEKODU
};

enum class Ekran { Kapatma, Birlestirme };

// Sets the statement of the set on `q` (the company connection), with the selection's
// parameters left to the caller. `islem` is the operation kind of Secim::CariIslem.
void kur(Query& q, Secim secim, Ekran ekran, const QString& islem = {});

// The customer of an ERP customer order with exactly this number; empty when there is none.
QString siparisCarisi(const QString& belgeNo);
// True when the customer card exists.
bool cariVar(const QString& cariKodu);
// True when the brand exists, compared as the brand selection compares it.
bool markaVar(const QString& marka);
// The branches to choose from (the company's branches, or the one of the settings).
void subeleriDoldur(QComboBox& cmb, bool cokluSube);

// Closes every open balance operation of the line and kind, up to the given key.
void islemleriKapat(const QString& cari, const QString& stok, const QString& siparisNo, const QString& islem,
                    qint64 sonAnahtar, const QString& kapatan);

} // namespace AcikSiparisSatirlari
