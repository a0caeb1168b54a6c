#pragma once
#include <QString>

class AramaIzgarasi;
class QWidget;
class TProgramUser;
class TProperties;
class TStokBilgi;

// The add-to-basket entry point that every product grid calls (search, basket, order balances,
// stock reports): loads the product for the current customer, asks the warnings the data calls
// for and opens the add-to-basket dialog. The main window owns one and passes its profile,
// session user, product-information object, search grid and itself.
class SiparisEkleme {
public:
    SiparisEkleme(TProperties& profil, TProgramUser& kullanici, TStokBilgi& stokBilgi,
                  const AramaIzgarasi* aramaIzgarasi = nullptr, QWidget* ebeveyn = nullptr);

    // The search grid whose columns the dialog follows (may be none), and the dialog's parent.
    void setAramaIzgarasi(const AramaIzgarasi* izgara) { m_izgara = izgara; }
    void setEbeveyn(QWidget* ebeveyn) { m_ebeveyn = ebeveyn; }

    // kaynak: "liste" from the product lists, "sepet" from the basket. True when a basket row
    // was written; the caller reloads its own view. Database errors are thrown to the caller.
    bool SiparisEkle(const QString& stokKodu, const QString& kaynak);

private:
    TProperties& m_profil;
    TProgramUser& m_kullanici;
    TStokBilgi& m_stok;
    const AramaIzgarasi* m_izgara;
    QWidget* m_ebeveyn;
};
