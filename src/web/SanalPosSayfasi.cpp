/*
 * Runs the virtual POS work page. A payment sub-page records a payment request on the server and
 * opens its address inside the page or in the system browser. A second payment page belongs to
 * another payment system and stays hidden unless one is configured. A receipts grid offers a
 * preview of a receipt or consent form. baglan must come first, because the other methods read the
 * profile and user through the stored pointers. girisSonrasiKur then fits the page to the
 * logged-in settings. Opening a sub-page goes through altSayfaAcildi to the matching loader, and
 * siparistenGec lets an order switch to the payment tab without a second request being recorded.
 */
#include "SanalPosSayfasi.h"

#include "PosMakbuzu.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/WebAdresi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/tarayici/WebSayfasi.h"

#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

const QString SanalPosSayfasi::HariciMetin = QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz..");

SanalPosSayfasi::SanalPosSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSanalPOS"), QStringLiteral("Sanal Pos"),
                     {{QStringLiteral("tabPos"), QStringLiteral("Sanal Pos İşlem")},
                      {QStringLiteral("tabPos2"), QStringLiteral("Sanal Pos 2")},
                      {QStringLiteral("tabPosMakbuz"), QStringLiteral("Pos Makbuzları")}},
                     parent)
{
    // The payment sub-page stacks the browser and the "continue in the browser" label.
    // girisSonrasiKur shows only one of them.
    auto* pos = new QWidget;
    auto* pl = new QVBoxLayout(pos);
    pl->setContentsMargins(0, 0, 0, 0);
    webPos = new WebSayfasi(QStringLiteral("WebBrowserPos"), pos);
    lblHarici = new QLabel(HariciMetin, pos);
    lblHarici->setObjectName(QStringLiteral("lblPosHarici"));
    lblHarici->setAlignment(Qt::AlignCenter);
    lblHarici->hide();
    pl->addWidget(webPos, 1);
    pl->addWidget(lblHarici, 1);
    altSayfaYerlestir(QStringLiteral("tabPos"), pos);
    // "Sayfayı Yenile" reloads the page; only before any page was opened does it ask for one.
    connect(webPos, &WebSayfasi::ilkYuklemeIstendi, this, &SanalPosSayfasi::odemeIstegiAc);

    // The second payment page starts hidden. girisSonrasiKur shows its tab only when it finds an
    // active address for the other payment system.
    webPos2 = new WebSayfasi(QStringLiteral("WebBrowserPos2"));
    altSayfaYerlestir(QStringLiteral("tabPos2"), webPos2);
    connect(webPos2, &WebSayfasi::ilkYuklemeIstendi, this, &SanalPosSayfasi::ikinciSayfaAc);
    altSayfalar()->setTabVisible(altSayfalar()->indexOf(webPos2), false);

    grdMakbuz = new Grid(QStringLiteral("grdPosMakbuz"), QStringLiteral("view_posmakbuz"));
    using K = GridColumn::Kind;
    grdMakbuz->addColumn(QStringLiteral("view_posmakbuzISLEMTARIHI"), QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), 130, K::Date);
    grdMakbuz->addColumn(QStringLiteral("view_posmakbuzBANKAADI"), QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), 140);
    grdMakbuz->addColumn(QStringLiteral("view_posmakbuzTAKSITSAYISI"), QStringLiteral("TAKSITSAYISI"), QStringLiteral("Taksit Sayısı"), 80, K::Number);
    grdMakbuz->addColumn(QStringLiteral("view_posmakbuzKARTUZERINDEKIISIM"), QStringLiteral("KARTUZERINDEKIISIM"), QStringLiteral("Kart Sahibi"), 180);
    grdMakbuz->addColumn(QStringLiteral("view_posmakbuzCepTelefonu"), QStringLiteral("CepTelefonu"), QStringLiteral("Cep Tel"), 110);
    grdMakbuz->addColumn(QStringLiteral("view_posmakbuzONAYKODU"), QStringLiteral("ONAYKODU"), QStringLiteral("Provizyon No"), 100);
    grdMakbuz->addColumn(QStringLiteral("view_posmakbuzISLEMNO"), QStringLiteral("ISLEMNO"), QStringLiteral("İşlem No"), 150);
    grdMakbuz->addColumn(QStringLiteral("view_posmakbuzKOMISYONLUTUTAR"), QStringLiteral("KOMISYONLUTUTAR"), QStringLiteral("Tutar"), 110, K::Money);
    QMenu* menu = grdMakbuz->view()->popupMenu();
    // The separator goes before the first existing action. Muafakatname then goes before the
    // separator, and Sanal Pos Makbuz before Muafakatname. The final order is makbuz,
    // muvafakatname, separator, then the grid's own entries.
    menu->insertSeparator(menu->actions().value(0));
    QAction* muvafakat = new QAction(QStringLiteral("Muafakatname"), grdMakbuz);
    muvafakat->setObjectName(QStringLiteral("mnMuafakatname"));
    menu->insertAction(menu->actions().value(0), muvafakat);
    QAction* makbuz = new QAction(QStringLiteral("Sanal Pos Makbuz"), grdMakbuz);
    makbuz->setObjectName(QStringLiteral("mnSanalPosMakbuz"));
    menu->insertAction(muvafakat, makbuz);
    connect(makbuz, &QAction::triggered, this, &SanalPosSayfasi::makbuzYazdir);
    connect(muvafakat, &QAction::triggered, this, &SanalPosSayfasi::muvafakatnameYazdir);
    // A double-click prints the receipt. makbuzYazdir ignores the clicked index and uses the
    // current row.
    connect(grdMakbuz->view(), &QAbstractItemView::doubleClicked, this, &SanalPosSayfasi::makbuzYazdir);
    altSayfaYerlestir(QStringLiteral("tabPosMakbuz"), grdMakbuz);
}

void SanalPosSayfasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    // Only pointers are kept, so the caller's objects must outlive this page.
    m_profil = &profil;
    m_kullanici = &kullanici;
}

void SanalPosSayfasi::girisSonrasiKur()
{
    // PosExternal decides both what this sub-page shows and where odemeAdresiAc opens an address.
    const bool harici = m_profil->PosExternal;
    webPos->setVisible(!harici);
    lblHarici->setVisible(harici);

    // The address is cleared first, so a failed or empty lookup hides the second page instead of
    // keeping an old address.
    m_url2.clear();
    try {
        Query q;
        q.sql(QStringLiteral("select * from tb_snlps_DigerOdemeSistemleri where ISAKTIF = 1 AND SISTEM_ADI = 'DELMARTEK'"));
        q.open();
        // Only the first matching row's URL is used.
        if (!q.eof())
            m_url2 = q.text(QStringLiteral("URL")).trimmed();
    } catch (const std::exception&) {
        // Without the other payment system its page simply stays hidden.
        m_url2.clear();
    }
    altSayfalar()->setTabVisible(altSayfalar()->indexOf(webPos2), !m_url2.isEmpty());

    // The distributor's notice picture on a sub-page of its own, when it has one.
    QPixmap resim;
    // Empty or unreadable picture data adds nothing. The sub-page is also skipped when a
    // QScrollArea named tabPosDuyuru is already a child of this page.
    if (!m_profil->PosImage.isEmpty() && resim.loadFromData(m_profil->PosImage)
        && !findChild<QScrollArea*>(QStringLiteral("tabPosDuyuru"))) {
        auto* alan = new QScrollArea;
        auto* l = new QLabel;
        l->setPixmap(resim);
        l->setAlignment(Qt::AlignCenter);
        alan->setWidget(l);
        alan->setWidgetResizable(true);
        altSayfaEkle(QStringLiteral("tabPosDuyuru"), QStringLiteral("Sanal Pos Duyuru"), alan);
    }
}

void SanalPosSayfasi::altSayfaAcildi(const QString& ad)
{
    if (ad == QLatin1String("tabPos")) {
        // The order that switched here brings its own request and address.
        if (!m_siparistenGeliyor)
            odemeIstegiAc();
    } else if (ad == QLatin1String("tabPos2")) {
        ikinciSayfaAc();
    } else if (ad == QLatin1String("tabPosMakbuz")) {
        makbuzlariYukle();
    }
}

void SanalPosSayfasi::siparistenGec(const std::function<void()>& gec)
{
    // The flag holds only while gec runs. The local struct's destructor clears it on return, and
    // also when gec throws, since destructors run during unwinding.
    m_siparistenGeliyor = true;
    struct Kaldir {
        bool& b;
        ~Kaldir() { b = false; }
    } kaldir{m_siparistenGeliyor};
    gec();
}

void SanalPosSayfasi::odemeAdresiAc(const QUrl& adres)
{
    // With PosExternal set, the address goes to the system browser. Otherwise, or when no profile
    // is bound, it loads in the embedded page.
    if (m_profil && m_profil->PosExternal)
        WebAdresiAc(adres);
    else
        webPos->ac(adres);
}

QUrl SanalPosSayfasi::odemeAdresi(qint64 odemeNo) const
{
    // The address is built from the configured base address, the path Home/IndexNewLite and the
    // request number passed as SiparisOnNo.
    return WebAdresiOlustur(m_profil->SanalPosUrl, QStringLiteral("Home/IndexNewLite"),
                            {{QStringLiteral("SiparisOnNo"), QString::number(odemeNo)}});
}

QUrl SanalPosSayfasi::ikinciOdemeAdresi() const
{
    const bool personel = m_kullanici->personel();
    // KullId carries the salesperson code for personnel and the account code for others. CariKod
    // always carries the account code, and the amount and order number are sent as "0".
    return WebAdresiOlustur(m_url2, QStringLiteral("sanalpos3"),
                            {{QStringLiteral("Tutar"), QStringLiteral("0")},
                             {QStringLiteral("SabitTutar"), QStringLiteral("false")},
                             {QStringLiteral("KullId"), personel ? m_kullanici->PlasiyerKodu : m_kullanici->CariKodu},
                             {QStringLiteral("CariKod"), m_kullanici->CariKodu},
                             {QStringLiteral("SiparisNo"), QStringLiteral("0")}});
}

void SanalPosSayfasi::odemeIstegiAc()
{
    if (!m_profil)
        return;
    // No request is recorded that the user could not reach.
    if (!WebAdresiMi(odemeAdresi(1))) {
        webPos->notGoster(WebSayfasi::AdresYok);
        return;
    }
    qint64 odemeNo = 0;
    try {
        const bool personel = m_kullanici->personel();
        Query q;
        // This records a direct payment request with zero amount and no shipping, and the server
        // returns the request's number in @ODEMENO.
        q.procedure(QStringLiteral("ap_OdemeIstekKaydet"))
            .bind(QStringLiteral("@CARIKOD"), m_kullanici->CariKodu)
            .bind(QStringLiteral("@PLASIYERMI"), m_kullanici->Plasiyermi)
            .bind(QStringLiteral("@PLASIYERKODU"), QStringLiteral(""))
            .bind(QStringLiteral("@TERMINALNO"), m_kullanici->TerninalNo)
            .bind(QStringLiteral("@TUMU"), false)
            .bind(QStringLiteral("@SIPARISNOT"), QStringLiteral("DIREK POS"))
            .bind(QStringLiteral("@SEVKTIPI"), QStringLiteral(""))
            .bind(QStringLiteral("@SEVKFIRMA"), QStringLiteral(""))
            .bind(QStringLiteral("@GONDERENID"), personel ? m_kullanici->PlasiyerKodu : m_kullanici->CariKodu)
            .bind(QStringLiteral("@NAKLIYE"), 0.0)
            .bind(QStringLiteral("@SUBEKODU"), QStringLiteral(""))
            .bind(QStringLiteral("@DEPOKODU"), QStringLiteral(""))
            .bind(QStringLiteral("@TUTAR"), 0.0)
            .bindOut(QStringLiteral("@ODEMENO"), QMetaType::Int);
        q.exec();
        const QVariant deger = q.output(QStringLiteral("@ODEMENO"));
        bool sayi = false;
        // A null output leaves sayi false, and so does non-numeric text. Both cases end as 0.
        odemeNo = deger.isNull() ? 0 : deger.toLongLong(&sayi);
        if (!sayi)
            odemeNo = 0;
    } catch (const std::exception& e) {
        // A failed recording is reported to the user and nothing is opened.
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    // A request without a number opens nothing.
    if (odemeNo <= 0)
        return;
    odemeAdresiAc(odemeAdresi(odemeNo));
}

void SanalPosSayfasi::ikinciSayfaAc()
{
    // Errors of the second payment page are not the user's business: the note says it all.
    if (!m_url2.isEmpty())
        webPos2->ac(ikinciOdemeAdresi());
}

void SanalPosSayfasi::makbuzlariYukle()
{
    if (!m_kullanici)
        return;
    try {
        auto q = std::make_unique<Query>();
        // Receipts are listed for the logged-in user's account code.
        q->sql(QStringLiteral("EXEC ap_BankaMakbuz :KOD")).bind(QStringLiteral("KOD"), m_kullanici->CariKodu);
        q->open();
        GridModel* m = grdMakbuz->model();
        m->setQuery(std::move(q));
        // All rows are fetched before rowCount is read, so the selection lands on the true last
        // row.
        m->fetchAll();
        if (m->rowCount() > 0)
            grdMakbuz->view()->setCurrentIndex(m->index(m->rowCount() - 1, 0));
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

int SanalPosSayfasi::makbuzSatiri() const
{
    const int n = grdMakbuz->model()->rowCount();
    if (n == 0)
        return -1;
    const int r = grdMakbuz->view()->currentIndex().row();
    // Example: 5 rows and no current index (row -1) give row 4, and a current row 2 gives 2. An
    // empty grid gives -1, which both print slots treat as nothing to print.
    return r >= 0 && r < n ? r : n - 1;
}

void SanalPosSayfasi::makbuzYazdir()
{
    const int r = makbuzSatiri();
    if (r < 0)
        return;
    const GridModel* m = grdMakbuz->model();
    // The callback reads the chosen row's fields from the model by name. onizle is called with
    // this page as its widget.
    PosMakbuzu::makbuz(m_profil->FirmaUnvan, [m, r](const QString& alan) { return m->value(r, alan); }).onizle(this);
}

void SanalPosSayfasi::muvafakatnameYazdir()
{
    const int r = makbuzSatiri();
    if (r < 0)
        return;
    const GridModel* m = grdMakbuz->model();
    // This follows the same steps as the receipt, but builds the consent form from the same row.
    PosMakbuzu::muvafakatname(m_profil->FirmaUnvan, [m, r](const QString& alan) { return m->value(r, alan); }).onizle(this);
}
