/*
 * Assembles the Finans work page. baglan creates the statement, the four lists and the ageing page
 * and places each under its tab. girisSonrasiKur runs after the company settings: it shows or
 * hides the points and ageing tabs and runs the cheque warning. musteriDegisti empties every
 * customer view and reloads what must stay current. The statement's password gate is checked by
 * kapiyiDenetle on show and on tab change, deferred to the event loop, and hiding the page locks
 * it again.
 */
#include "FinansSayfasi.h"
#include "CariHareketSayfasi.h"
#include "FinansListesi.h"
#include "OzelYaslandirmaSayfasi.h"
#include "YaslandirmaRaporu.h"

#include "base/Dialogs.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"

#include "orders/TFrmFaturaDetay.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

FinansSayfasi::FinansSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabFinans"), QStringLiteral("Finans"), {{QStringLiteral("tabCariHareket"), QStringLiteral("Cari Hareket")}, {QStringLiteral("tabEvrakListesi"), QStringLiteral("Beklemedeki Evrak Listesi")}, {QStringLiteral("tabBABS"), QStringLiteral("BA / BS")}, {QStringLiteral("tabBankaHesaplari"), QStringLiteral("Banka Hesapları")}, {QStringLiteral("tabPuan"), QStringLiteral("Kazanılan Puanlar")}, {QStringLiteral("tabYaslandirma"), QStringLiteral("Yaşlandırma Hesaplama")}}, parent)
{
}

void FinansSayfasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    cariHareket = new CariHareketSayfasi(profil, kullanici);
    altSayfaYerlestir(QStringLiteral("tabCariHareket"), cariHareket);
    // A double click on a statement movement opens the invoice detail with this page as parent.
    cariHareket->setFaturaAcici([this, &profil](const QString& no, const QString& cari, const QDateTime& tarih, const QString& isim) {
        TFrmFaturaDetay::Ac(profil, no, cari, tarih, isim, this);
    });
    // The ageing button prints for whichever customer is current when it is pressed; errors are
    // shown, not thrown on.
    connect(cariHareket->btnYaslandirma, &QPushButton::clicked, this, [this, &profil, &kullanici] {
        try {
            YaslandirmaYazdir(profil, kullanici, kullanici.CariKodu, this);
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
    // Kept for the later settings, warning and ageing steps, which all return early while these
    // are still null.
    m_profil = &profil;
    m_kullanici = &kullanici;
    evrakListesi = FinansListesi::evrakListesi(kullanici);
    altSayfaYerlestir(QStringLiteral("tabEvrakListesi"), evrakListesi);
    babs = FinansListesi::babs(kullanici);
    altSayfaYerlestir(QStringLiteral("tabBABS"), babs);
    bankaHesaplari = FinansListesi::bankaHesaplari(kullanici);
    altSayfaYerlestir(QStringLiteral("tabBankaHesaplari"), bankaHesaplari);
    puanlar = FinansListesi::puanlar(kullanici);
    altSayfaYerlestir(QStringLiteral("tabPuan"), puanlar);
    // Points and ageing start hidden; girisSonrasiKur shows them by the company profile.
    altSayfaGoster(QStringLiteral("tabPuan"), false);
    ozelYaslandirma = new OzelYaslandirmaSayfasi;
    altSayfaYerlestir(QStringLiteral("tabYaslandirma"), ozelYaslandirma);
    altSayfaGoster(QStringLiteral("tabYaslandirma"), false);
    // A tab change is checked only while the page is on screen, since showEvent already checks
    // when it appears.
    connect(altSayfalar(), &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            kapiyiDenetle();
    });
}

void FinansSayfasi::girisSonrasiKur()
{
    if (cariHareket)
        cariHareket->girisSonrasiKur();
    if (m_profil) {
        altSayfaGoster(QStringLiteral("tabPuan"), m_profil->PuanUygulamasi);
        altSayfaGoster(QStringLiteral("tabYaslandirma"), m_profil->OzelYaslandirma);
        ozelYaslandirmaYukle();
    }
    // A customer loaded before the company settings has not been warned yet.
    if (!m_uyarildi || (m_kullanici && m_uyarilanCari != m_kullanici->CariKodu))
        cekSenetUyarisi();
}

// Looks the tab up by its widget's object name, so a name no tab widget carries changes nothing.
void FinansSayfasi::altSayfaGoster(const QString& ad, bool gorunur)
{
    for (int i = 0; i < altSayfalar()->count(); ++i)
        if (altSayfalar()->widget(i)->objectName() == ad)
            altSayfalar()->setTabVisible(i, gorunur);
}

void FinansSayfasi::cekSenetUyarisi()
{
    // Needs the profile, the user, the list and the company flag; without any of them nothing is
    // marked as warned.
    if (!m_profil || !m_kullanici || !evrakListesi || !m_profil->CekSenetBugunUyari)
        return;
    m_uyarildi = true;
    m_uyarilanCari = m_kullanici->CariKodu;
    try {
        // Loads today's due documents into the pending-documents list itself; an empty result ends
        // the warning silently.
        if (evrakListesi->yukle(QStringLiteral("EXEC ap_CekSenet_BuGun :CARIKOD")) == 0)
            return;
        // The message names only the document type of the first row, even when several are due.
        const QString tip = evrakListesi->grid()->model()->value(0, QStringLiteral("EVRAK_TIPI")).toString();
        MesajGoster(QStringLiteral("Ödemesi gelen ") + tip + QStringLiteral(" Bulunmaktadır.")
                        + QStringLiteral(" Senet-Çek bilgilerinize  Finans – Beklemedeki evrak listesi bölümünden ulaşabilirsiniz "),
                    mtDikkat);
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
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
    // Nothing of the old customer stays on screen: its documents, points and BA/BS go.
    for (FinansListesi* l : {evrakListesi, puanlar, babs})
        if (l)
            l->temizle();
    // A visible BA/BS list would not reload on its own, since its show-time loading needs a new
    // show.
    if (babs && babs->isVisible())
        babs->yukle();
    cekSenetUyarisi();
    ozelYaslandirmaYukle();
}

void FinansSayfasi::ozelYaslandirmaYukle()
{
    // Runs only under a profile with the on-screen ageing and a non-empty customer code.
    if (!m_profil || !m_kullanici || !ozelYaslandirma || !m_profil->OzelYaslandirma || m_kullanici->CariKodu.isEmpty())
        return;
    altSayfaGoster(QStringLiteral("tabYaslandirma"), true);
    try {
        // The tab is already shown; the signal goes out only when the first row is overdue.
        if (ozelYaslandirma->yukle(m_kullanici->CariKodu))
            Q_EMIT ozelYaslandirmaGosterilmeli();
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}

void FinansSayfasi::showEvent(QShowEvent* e)
{
    CalismaSayfasi::showEvent(e);
    kapiyiDenetle();
}

void FinansSayfasi::hideEvent(QHideEvent* e)
{
    CalismaSayfasi::hideEvent(e);
    // While hidden, isVisible is false, so kilitle only clears the statement's unlock mark and
    // asks nothing.
    kilitle();
}

void FinansSayfasi::kapiyiDenetle()
{
    // After the page has been painted, never from inside the show itself.
    if (m_denetimBekliyor || !cariHareket)
        return;
    // The flag merges a show and a tab change arriving together into one check.
    m_denetimBekliyor = true;
    QTimer::singleShot(0, this, [this] {
        m_denetimBekliyor = false;
        // By the time the timer fires the page may be hidden or on another tab; then no password
        // is asked.
        if (!isVisible() || altSayfalar()->currentWidget() != cariHareket)
            return;
        if (!cariHareket->sifreKapisi())
            Q_EMIT aramayaDonulmeli();
    });
}
