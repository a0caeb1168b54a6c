/*
 * Opens a product's stock movements and customers' order balances from the search grid's menu, the
 * basket's menu and the equivalents screen. The constructor wires the search grid's four items;
 * sepetBagla wires the basket's two once that page exists. Every movements opening goes through
 * ac, which refuses the all-movements list unless the search grid's mmStokHareket item is visible.
 * That item's visibility is the single switch for the basket item and for the equivalents screen
 * too.
 */
#include "StokHareketBaglantilari.h"
#include "TfrmListeMain.h"

#include "base/TProgramUser.h"
#include "basket/SepetIzgarasi.h"
#include "basket/SepetSayfasi.h"
#include "catalogue/AramaSayfasi.h"
#include "orders/TfrmMusteriSiparis.h"
#include "orders/TfrmStokHareket.h"
#include "orders/TfrmTumStokHareket.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>

// Parented to the main window and reading m_ana.arama at once, so the search page must already be
// built.
StokHareketBaglantilari::StokHareketBaglantilari(TfrmListeMain& ana)
    : QObject(&ana)
    , m_ana(ana)
{
    setObjectName(QStringLiteral("stokHareketBaglantilari"));
    AramaIzgarasi* g = m_ana.arama->grdArama;
    g->menuIslemiAyarla(g->mnItemArama_StokHareket, [this](const AramaIzgarasi::OdakSatiri& s) { ac(false, s.stokKodu, s.stokAdi, &m_ana); });
    // The plain item opens the customer's movements (tumu false); this one asks for all movements,
    // which ac checks again.
    g->menuIslemiAyarla(g->mmStokHareket, [this](const AramaIzgarasi::OdakSatiri& s) { ac(true, s.stokKodu, s.stokAdi, &m_ana); });
    g->menuIslemiAyarla(g->mmSiparisBakiye, [this](const AramaIzgarasi::OdakSatiri& s) { TfrmMusteriSiparis::Ac(s.stokKodu, &m_ana); });
    g->menuIslemiAyarla(g->mmSiparisBakiyeCari, [this](const AramaIzgarasi::OdakSatiri&) {
        TfrmMusteriSiparisCari::Ac(m_ana.kullanici(), &m_ana);
    });
}

void StokHareketBaglantilari::sepetBagla()
{
    SepetIzgarasi* sepet = m_ana.sepet->GridSepet;
    auto sepettenAc = [this, sepet](bool tumu) {
        const int satir = sepet->view()->currentRowIndex();
        // An empty basket or no current row opens nothing.
        if (sepet->model()->rowCount() == 0 || satir < 0)
            return;
        ac(tumu, sepet->stokKodu(satir), sepet->stokAdi(satir), &m_ana);
    };
    connect(sepet->mnSepetCariStokHareket, &QAction::triggered, this, [sepettenAc] { sepettenAc(false); });
    connect(sepet->mnSepetStokHareket, &QAction::triggered, this, [sepettenAc] { sepettenAc(true); });
}

void StokHareketBaglantilari::ac(bool tumu, const QString& stokKodu, const QString& stokAdi, QWidget* ust)
{
    // The list of all movements is the sales-support users' only.
    if (tumu && !m_ana.arama->grdArama->mmStokHareket->isVisible())
        return;
    if (tumu)
        TfrmTumStokHareket::Ac(m_ana.kullanici(), stokKodu, stokAdi, ust);
    else
        TfrmStokHareket::Ac(m_ana.kullanici(), stokKodu, stokAdi, ust);
}

AramaIzgarasi::MuadilIstegi StokHareketBaglantilari::hareketli(AramaIzgarasi::MuadilIstegi istek)
{
    // The equivalents screen gets the same flag and a route through ac, so its openings pass the
    // same check.
    istek.fStokHareketVisible = m_ana.arama->grdArama->mmStokHareket->isVisible();
    istek.stokHareketAc = [this](bool tumu, const QString& kod, const QString& ad, QWidget* ust) { ac(tumu, kod, ad, ust); };
    return istek;
}

void StokHareketBaglantilari::girisSonrasi()
{
    AramaIzgarasi* g = m_ana.arama->grdArama;
    const bool personel = m_ana.kullanici().personel();
    // Both order-balance items are for staff only.
    g->mmSiparisBakiye->setVisible(personel);
    g->mmSiparisBakiyeCari->setVisible(personel);
}

void StokHareketBaglantilari::sepetGirisSonrasi()
{
    SepetIzgarasi* sepet = m_ana.sepet->GridSepet;
    // Copies the search item's visibility, so it must run after that item has been set for this
    // user.
    sepet->mnSepetStokHareket->setVisible(m_ana.arama->grdArama->mmStokHareket->isVisible());
}
