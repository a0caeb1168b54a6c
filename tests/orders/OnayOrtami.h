/*
 * Builds the shared state for the approval tests and seeds orders for them. The constructor
 * registers the ERP kernel and reads the installation. It then builds the profile from that
 * installation, fills the profile and user fields, and sets the process-wide login flag.
 * siparisEkle writes one tb_siparis header and one tb_siparisdetay row per line. When no lines are
 * given it takes them from urunler. profil() and kullanici() return references, so changes a test
 * makes through them persist for later calls.
 */
#pragma once
// Shared set-up of the approval tests: a sales-support user with its ERP login, and waiting
// orders written straight into the stand-in with figures a test can work out by hand.
#include "TestOrtami.h"
#include "TestSorgu.h"

#include "base/Kurulum.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "standin/erp/StandinErpKernel.h"

#include <QList>
#include <QVariantMap>
#include <memory>

// One order line to seed; with the defaults it is one unit at 100 with VAT 20 and no discount, and
// isk1 and isk4 go to the ISK1 and ISK4 columns.
struct OnaySatiri {
    QString stok;
    double miktar = 1, fiyat = 100, isk1 = 0, isk4 = 0, kdv = 20;
};

class OnayOrtami {
public:
    OnayOrtami();

    TProperties& profil() { return *m_profil; }
    TProgramUser& kullanici() { return m_kullanici; }

    // A waiting order of the customer with the lines given (empty: two lines of real products).
    qint64 siparisEkle(const QString& cari = QStringLiteral("B1002"), QList<OnaySatiri> satirlar = {},
                       double genel1 = 0, double genel2 = 0, double genel3 = 0);
    // Products that the ERP knows.
    static QStringList urunler();

private:
    // Declared before m_profil, so it is destroyed after the profile built from it.
    std::unique_ptr<Kurulum> m_kurulum;
    std::unique_ptr<TProperties> m_profil;
    TProgramUser m_kullanici;
};

inline OnayOrtami::OnayOrtami()
    : m_kurulum(std::make_unique<Kurulum>())
{
    registerStandinErpKernel();
    m_kurulum->oku();
    // Built only after oku(), so the profile is made from the installation as read.
    m_profil = std::make_unique<TProperties>(*m_kurulum);
    m_profil->AktarimSirketi = QStringLiteral("VELTRA2026");
    m_profil->SeriNo = QStringLiteral("V");
    m_profil->MuhasebeOnay = false;
    m_kullanici.KullaniciKodu = QStringLiteral("D001");
    m_kullanici.KullaniciTipi = 2;
    m_kullanici.Plasiyermi = QStringLiteral("E");
    m_kullanici.TicarisetUser = QStringLiteral("DESTEK01");
    m_kullanici.TicarisetPassword = QStringLiteral("destek01-erp");
    // A static flag: no destructor resets it, so it stays true for the rest of the process.
    Oturum::GirisBasarili = true;
}

inline QStringList OnayOrtami::urunler()
{
    // The backslash escape makes the underscore literal, so codes containing "_K" are left out; at
    // most six codes come back, sorted.
    return TestSorgu::liste(QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu not like '%\\_K%' escape '\\'"
                                           " order by stok_kodu limit 6"));
}

inline qint64 OnayOrtami::siparisEkle(const QString& cari, QList<OnaySatiri> satirlar, double genel1, double genel2, double genel3)
{
    using TestSorgu::calistir;
    // The default order is two lines: the first product at 2 × 100 with 10 in isk1, and the second
    // at 1 × 40; urunler must return at least two codes.
    if (satirlar.isEmpty()) {
        const QStringList u = urunler();
        satirlar = {OnaySatiri{u.at(0), 2, 100, 10, 0, 20}, OnaySatiri{u.at(1), 1, 40, 0, 0, 20}};
    }
    // Next number is the highest existing plus one, e.g. 41 gives 42; an empty table gives 1.
    const qint64 no = TestSorgu::deger(QStringLiteral("select ifnull(max(siparis_no), 0) + 1 from tb_siparis")).toLongLong();
    // The header is written as 'H' in onaylanmis, kilitli and muhasebe_onay, with genel_toplam
    // fixed at 100 whatever the lines add up to; :c fills both cari_kodu and kayit_carikodu.
    calistir(QStringLiteral("insert into tb_siparis (siparis_no, cari_kodu, onaylanmis, kilitli, muhasebe_onay, kayit_carikodu,"
                            " sube_kodu, depo_kodu, sevk_tipi, sevk_firma, genel_isk1o, genel_isk2o, genel_isk3o, genel_toplam)"
                            " values (:n, :c, 'H', 'H', 'H', :c, '0', '1', 'BVAR', 'KARGO', :g1, :g2, :g3, 100)"),
             {{QStringLiteral("n"), no}, {QStringLiteral("c"), cari}, {QStringLiteral("g1"), genel1},
              {QStringLiteral("g2"), genel2}, {QStringLiteral("g3"), genel3}});
    // The pre-increment numbers the lines from 1; :f fills both fiyat and netfiyat with the same
    // value.
    int sira = 0;
    for (const OnaySatiri& s : satirlar)
        calistir(QStringLiteral("insert into tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, miktar, fiyat, netfiyat,"
                                " kdv_orani, ISK1, ISK4) values (:n, :s, :c, :k, :m, :f, :f, :v, :i1, :i4)"),
                 {{QStringLiteral("n"), no}, {QStringLiteral("s"), ++sira}, {QStringLiteral("c"), cari},
                  {QStringLiteral("k"), s.stok}, {QStringLiteral("m"), s.miktar}, {QStringLiteral("f"), s.fiyat},
                  {QStringLiteral("v"), s.kdv}, {QStringLiteral("i1"), s.isk1}, {QStringLiteral("i4"), s.isk4}});
    return no;
}
