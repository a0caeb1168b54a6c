#include "FinansSayfasi.h"
#include "CariHareketSayfasi.h"

#include "orders/TFrmFaturaDetay.h"

#include <QTabWidget>
#include <QTimer>

FinansSayfasi::FinansSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabFinans"), QStringLiteral("Finans"), {{QStringLiteral("tabCariHareket"), QStringLiteral("Cari Hareket")}, {QStringLiteral("tabEvrakListesi"), QStringLiteral("Beklemedeki Evrak Listesi")}, {QStringLiteral("tabBankaHesaplari"), QStringLiteral("Banka Hesapları")}, {QStringLiteral("tabYaslandirma"), QStringLiteral("Yaşlandırma")}}, parent)
{
}

void FinansSayfasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    cariHareket = new CariHareketSayfasi(profil, kullanici);
    altSayfaYerlestir(QStringLiteral("tabCariHareket"), cariHareket);
    cariHareket->setFaturaAcici([this, &profil](const QString& no, const QString& cari, const QDateTime& tarih, const QString& isim) {
        TFrmFaturaDetay::Ac(profil, no, cari, tarih, isim, this);
    });
    connect(altSayfalar(), &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            kapiyiDenetle();
    });
}

void FinansSayfasi::girisSonrasiKur()
{
    if (cariHareket)
        cariHareket->girisSonrasiKur();
}

void FinansSayfasi::kilitle()
{
    if (cariHareket)
        cariHareket->kilitle();
    if (isVisible())
        kapiyiDenetle();   // pressed again while on the page: asked again
}

void FinansSayfasi::musteriDegisti()
{
    if (cariHareket)
        cariHareket->temizle();
}

void FinansSayfasi::showEvent(QShowEvent* e)
{
    CalismaSayfasi::showEvent(e);
    kapiyiDenetle();
}

void FinansSayfasi::hideEvent(QHideEvent* e)
{
    CalismaSayfasi::hideEvent(e);
    kilitle();
}

void FinansSayfasi::kapiyiDenetle()
{
    // After the page has been painted, never from inside the show itself.
    if (m_denetimBekliyor || !cariHareket)
        return;
    m_denetimBekliyor = true;
    QTimer::singleShot(0, this, [this] {
        m_denetimBekliyor = false;
        if (!isVisible() || altSayfalar()->currentWidget() != cariHareket)
            return;
        if (!cariHareket->sifreKapisi())
            Q_EMIT aramayaDonulmeli();
    });
}
