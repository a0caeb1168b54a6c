#pragma once
#include "support/pages/CalismaSayfasi.h"

#include <QUrl>
#include <functional>

class Grid;
class QLabel;
class TProgramUser;
class TProperties;
class WebSayfasi;

// The "Sanal Pos" page of the work area (tabSanalPOS): the payment page "Sanal Pos İşlem", the
// second payment system's page "Sanal Pos 2", the card payments received ("Pos Makbuzları")
// with their receipt and consent form, and the distributor's POS notice picture.
class SanalPosSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit SanalPosSayfasi(QWidget* parent = nullptr);
    void baglan(TProperties& profil, TProgramUser& kullanici);
    // After login: the second payment system (once per login), the notice picture, and whether
    // payment pages open in the system browser.
    void girisSonrasiKur();

    // The order submission's redirect: `gec` switches to the payment page, which then records no
    // request of its own (the order brings one); the mark lasts only while `gec` runs.
    void siparistenGec(const std::function<void()>& gec);
    // Opens the order's payment address: in the system browser when the company says so,
    // otherwise on the embedded payment page.
    void odemeAdresiAc(const QUrl& adres);

    // The payment page's address for a request number.
    QUrl odemeAdresi(qint64 odemeNo) const;
    QUrl ikinciOdemeAdresi() const;
    bool ikinciSistemVar() const { return !m_url2.isEmpty(); }

    WebSayfasi* webPos;
    WebSayfasi* webPos2;
    QLabel* lblHarici;
    Grid* grdMakbuz;

    // The receipt and consent form of the current row; nothing when the list is empty.
    void makbuzYazdir();
    void muvafakatnameYazdir();
    void makbuzlariYukle();

    static const QString HariciMetin;

protected:
    void altSayfaAcildi(const QString& ad) override;

private:
    void odemeIstegiAc();
    void ikinciSayfaAc();
    int makbuzSatiri() const;

    TProperties* m_profil = nullptr;
    TProgramUser* m_kullanici = nullptr;
    QString m_url2;
    bool m_siparistenGeliyor = false;
};
