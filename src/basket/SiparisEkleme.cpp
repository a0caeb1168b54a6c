/*
 * Loads the product for the current customer into the shared product-information object and stops
 * at the first check that fails: product not found, the product's own warning declined, an earlier
 * open order declined (only when the profile asks for that check), or a zero list price. Only then
 * does it fill the add-to-basket dialog from the loaded figures and run it modally. The result is
 * true only when the dialog still exists after the modal run and reports that it saved a row.
 */
#include "basket/SiparisEkleme.h"

#include "base/Dialogs.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/TStokBilgi.h"
#include "basket/TfrmSiparisEkle.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

SiparisEkleme::SiparisEkleme(TProperties& profil, TProgramUser& kullanici, TStokBilgi& stokBilgi,
                             const AramaIzgarasi* aramaIzgarasi, QWidget* ebeveyn)
    : m_profil(profil)
    , m_kullanici(kullanici)
    , m_stok(stokBilgi)
    , m_izgara(aramaIzgarasi)
    , m_ebeveyn(ebeveyn)
{
}

bool SiparisEkleme::SiparisEkle(const QString& stokKodu, const QString& kaynak)
{
    // Both values are set on the shared object before the lookup, and the dialog is later built on
    // this same object.
    m_stok.StokKodu = stokKodu;
    m_stok.GonderimYeri = kaynak;
    // Without a row the object would still hold the previous product's prices.
    if (!m_stok.BilgiGetir(m_kullanici.CariKodu)) {
        MesajGoster(stokKodu + QStringLiteral(" kodlu ürün bulunamadı."), mtDikkat);
        return false;
    }

    // An empty warning skips the question; declining ends the call without a basket row.
    if (!m_stok.Uyari.isEmpty() && !OnayAl(m_stok.Uyari))
        return false;

    if (m_profil.SiparisUyarisi) {
        const double bekleyen = m_stok.SiparisKontrol(m_kullanici.CariKodu);
        // A pending quantity of zero or less skips the question, so only a positive open balance
        // asks.
        if (bekleyen > 0
            && !OnayAl(QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ") + TStokBilgi::sayiMetni(bekleyen)
                       + QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")))
            return false;
    }

    // The comparison is exact, so any non-zero price, however small, passes.
    if (m_stok.ListeFiat == 0) {
        MesajGoster(QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."),
                    mtDikkat);
        return false;
    }

    // Freed when it closes, also when an error ends the call.
    QPointer<TfrmSiparisEkle> frm = new TfrmSiparisEkle(m_profil, m_kullanici, m_stok, m_izgara,
                                                        m_ebeveyn ? m_ebeveyn : mainWindowForDialogs());
    // Deleting a null QPointer does nothing, so a dialog that was already destroyed is not freed a
    // second time.
    const auto birak = qScopeGuard([&frm] { delete frm.data(); });
    frm->edtStokKodu->setText(m_stok.StokKodu);
    frm->numListeFiat->setValue(m_stok.ListeFiat);
    frm->numNetFiat->setValue(m_stok.NetFiat);
    frm->numKDVliNetFiyat->setValue(m_stok.KdvliNetFiyat);
    TfrmSiparisEkle::durumSec(frm->cmbDurum, m_stok.StokDurum);
    TfrmSiparisEkle::durumSec(frm->cmbDurum1, m_stok.StokDurum1);
    TfrmSiparisEkle::durumSec(frm->cmbDurum2, m_stok.StokDurum2);
    TfrmSiparisEkle::durumSec(frm->cmbDurumFabrika, QString::number(m_stok.FabrikaDurum));
    frm->FormShow();
    ModalCalistir(*frm);
    // The pointer is checked again because the modal run may have destroyed the dialog, and in
    // that case the result is false.
    return frm && frm->kaydedildi();
}
