/*
 * Builds the legend panel that explains the search grid's icons and its campaign colour. Each
 * entry is an icon with a caption beside it, and the icons come from AramaIzgarasi's own icon set
 * so the legend matches the grid. The entries sit in two left-aligned rows. The constructor shows
 * the in-stock and out-of-stock equivalents entries, hides the single one and paints the campaign
 * label green. sirketAyarlariniUygula, run once the profile is loaded, then picks the equivalents
 * entries and the campaign colour from the profile.
 */
#include "catalogue/IkonAciklamalari.h"

#include "base/TProperties.h"
#include "catalogue/AramaIzgarasi.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>

namespace {

// An icon with its caption.
QWidget* aciklama(const char* ad, const QIcon& ikon, const QString& baslik, QWidget* parent, QLabel** yaziEtiketi = nullptr)
{
    // Builds a small widget holding a 16×16 picture label and a caption label side by side; when
    // yaziEtiketi is given it receives the caption label, which is how the constructor keeps
    // lblStokDurumInfoArayiniz.
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(ad));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(2, 0, 6, 0);
    l->setSpacing(3);
    auto* resim = new QLabel(w);
    resim->setPixmap(ikon.pixmap(16, 16));
    auto* yazi = new QLabel(baslik, w);
    l->addWidget(resim);
    l->addWidget(yazi);
    if (yaziEtiketi)
        *yaziEtiketi = yazi;
    return w;
}

} // namespace

IkonAciklamalari::IkonAciklamalari(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel12"));
    setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(1);

    pnlTamamlayici = aciklama("pnlTamamlayici", AramaIzgarasi::kucukIkon(23), QStringLiteral("Tamamlayıcısı var"), this);
    pnlTedarik = aciklama("pnlTedarik", AramaIzgarasi::kucukIkon(25), QStringLiteral("Tedarik Sürecinde"), this);
    pnlKritik = aciklama("pnlKritik", AramaIzgarasi::kucukIkon(13), QStringLiteral("Kritik Miktar"), this);
    pnlYok = aciklama("pnlYok", AramaIzgarasi::kucukIkon(12), QStringLiteral("Stok Yok"), this);
    pnlVar = aciklama("pnlVar", AramaIzgarasi::kucukIkon(11), QStringLiteral("Stok Var"), this);
    pnlSiparisIle = aciklama("pnlSiparisIle", AramaIzgarasi::kucukIkon(15), QStringLiteral("Sipariş İle"), this);
    pnlMuadilY = aciklama("pnlMuadilY", AramaIzgarasi::muadilIkonu(1), QStringLiteral("Muadili var"), this);
    pnlMuadilY->setToolTip(QStringLiteral("Muadili var Stokta mevcut değil"));
    pnlMuadilK = aciklama("pnlMuadilK", AramaIzgarasi::muadilIkonu(0), QStringLiteral("Muadili var"), this);
    pnlMuadilK->setToolTip(QStringLiteral("Muadili var Stokta mevcut"));
    pnlMuadilT = aciklama("pnlMuadilT", AramaIzgarasi::muadilIkonu(2), QStringLiteral("Muadili var"), this);
    pnlMuadilT->setToolTip(QStringLiteral("Muadili var"));
    pnlMuadilT->hide();
    // The campaign entry is a bare label rather than an icon pair: autoFillBackground makes the
    // palette's Window colour paint behind the text, so the label itself is the colour swatch.
    pnlKampanya = new QLabel(QStringLiteral("Kampanyalı ürünler"), this);
    pnlKampanya->setObjectName(QStringLiteral("pnlKampanya"));
    pnlKampanya->setAutoFillBackground(true);
    pnlKampanya->setContentsMargins(6, 1, 6, 1);
    pnlArayiniz = aciklama("pnlArayiniz", AramaIzgarasi::kucukIkon(19), AramaIzgarasi::arayinizMetni(), this,
                           &lblStokDurumInfoArayiniz);
    lblStokDurumInfoArayiniz->setObjectName(QStringLiteral("lblStokDurumInfoArayiniz"));

    // Two rows, so that the legend fits beside the search criteria on a 1366-pixel screen.
    auto* ust = new QHBoxLayout;
    auto* alt = new QHBoxLayout;
    for (auto* satir : {ust, alt}) {
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(2);
    }
    for (QWidget* w : {pnlTamamlayici, pnlTedarik, pnlKritik, pnlYok, pnlVar, pnlSiparisIle})
        ust->addWidget(w);
    // The cast gives the braced list a single element type, since pnlKampanya is a QLabel* and the
    // other entries are QWidget*.
    for (QWidget* w : {pnlMuadilY, pnlMuadilK, pnlMuadilT, static_cast<QWidget*>(pnlKampanya), pnlArayiniz})
        alt->addWidget(w);
    // The stretches push the entries to the left edge of each row.
    ust->addStretch(1);
    alt->addStretch(1);
    l->addLayout(ust);
    l->addLayout(alt);

    QPalette p = pnlKampanya->palette();
    p.setColor(QPalette::Window, QColor(198, 255, 198));
    pnlKampanya->setPalette(p);
}

void IkonAciklamalari::sirketAyarlariniUygula(const TProperties& profil)
{
    // Without the in-stock distinction one legend entry stands for any equivalent.
    pnlMuadilT->setVisible(!profil.MuadilVarYok);
    pnlMuadilK->setVisible(profil.MuadilVarYok);
    pnlMuadilY->setVisible(profil.MuadilVarYok);
    QPalette p = pnlKampanya->palette();
    // The swatch takes the profile's campaign row colour, replacing the constructor's default
    // green.
    p.setColor(QPalette::Window, profil.FP_GridKmpColor);
    pnlKampanya->setPalette(p);
}
