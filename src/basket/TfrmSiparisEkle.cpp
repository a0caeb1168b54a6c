/*
 * Asks the quantity of one product and writes it to the basket table tb_sepet, either as a new row
 * or as an update of the existing line. The dialog keeps references to the profile, the user and
 * the stock info, and optionally reads the search grid. FormShow loads the basket state with
 * m_stok.SepetKotrol, then shows or hides fields from grid column visibility and from profile and
 * user flags. Accepting goes through done and FormCloseQuery, which check quantity, minimum-order
 * multiples and the discount limit, offer to fill the last box and call kaydet. The product
 * picture comes from TBLEVRAK; clicking it opens TfrmResim.
 */
#include "basket/TfrmSiparisEkle.h"
#include "base/PencereSurukleyici.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/TStokBilgi.h"
#include "catalogue/AramaIzgarasi.h"
#include "catalogue/TfrmResim.h"
#include "support/HataYakalayici.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Stock-status codes of the combos, with the texts the dialog shows for them.
struct DurumTanimi {
    // kod is stored as item data and is what durumSec and FormShow compare against; aciklama is
    // the visible item text.
    const char16_t* kod;
    const char16_t* aciklama;
};
// The array order is the item order in each stock-state combo; each icon is looked up from
// AramaIzgarasi by its code.
const DurumTanimi Durumlar[] = {
    {u"1VAR", u"Var"},
    {u"5YOK", u"Yok"},
    {u"2KRT", u"Kritik"},
    {u"3YOL", u"Tedarik Sürecinde"},
    {u"4SU", u"Sipariş ile"},
    {u"3ARA", u"Arayınız !!"},
    {u"3MAL", u"Toplama Aşamasında"},
    {u"3TOP", u"Toptancıda var"},
};

// A style fragment that callers wrap in a selector. It marks an out-of-stock state and the
// quantity of an existing line.
const QString KirmiziKutu = QStringLiteral("background-color: red; color: white;");

// The minimum is always 0, so negatives cannot be entered. Holding an arrow key steps faster.
// Read-only boxes also show group separators.
QDoubleSpinBox* sayiKutusu(QWidget* parent, const char* ad, int ondalik, double enFazla, bool saltOkunur)
{
    auto* k = new QDoubleSpinBox(parent);
    k->setObjectName(QLatin1String(ad));
    k->setDecimals(ondalik);
    k->setRange(0, enFazla);
    k->setAlignment(Qt::AlignRight);
    k->setButtonSymbols(QAbstractSpinBox::NoButtons);
    k->setAccelerated(true);
    if (saltOkunur) {
        k->setReadOnly(true);
        k->setFocusPolicy(Qt::NoFocus);
        k->setGroupSeparatorShown(true);   // prices read as in the grids: 5.012,76
    }
    return k;
}

QLabel* etiket(QWidget* parent, const QString& metin, const char* ad = nullptr)
{
    auto* l = new QLabel(metin, parent);
    if (ad)
        l->setObjectName(QLatin1String(ad));
    return l;
}

// A combo that shows a state: neither the mouse nor the keyboard can change it.
QComboBox* durumKutusu(QWidget* parent, const char* ad)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(ad));
    c->setFocusPolicy(Qt::NoFocus);
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    return c;
}

void stokDurumlariniDoldur(QComboBox* c)
{
    for (const DurumTanimi& d : Durumlar) {
        const QString kod = QString::fromUtf16(d.kod);
        c->addItem(AramaIzgarasi::kucukIkon(AramaIzgarasi::stokDurumIkonNo(kod)), QString::fromUtf16(d.aciklama), kod);
    }
    // Starts with no selection, so a combo stays blank until durumSec picks a code.
    c->setCurrentIndex(-1);
}

} // namespace

// The profile, user and stock references must outlive the dialog. izgara may be null, and FormShow
// handles that case.
TfrmSiparisEkle::TfrmSiparisEkle(TProperties& profil, TProgramUser& kullanici, TStokBilgi& stokBilgi,
                                 const AramaIzgarasi* izgara, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_profil(profil)
    , m_kullanici(kullanici)
    , m_stok(stokBilgi)
    , m_izgara(izgara)
{
    setObjectName(QStringLiteral("TfrmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sipariş Ekle"));

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);   // the window's static edge
    PencereSurukleyici::kur(Panel2, this);   // without a title bar the background moves the window
    dis->addWidget(Panel2);

    lblSepet = etiket(Panel2, QStringLiteral("Sepete Ürün Ekleme"), "lblSepet");
    QFont baslik = lblSepet->font();
    baslik.setBold(true);
    baslik.setPointSizeF(baslik.pointSizeF() * 1.3);
    lblSepet->setFont(baslik);

    // ---- upper panel ----
    lblStok = etiket(Panel2, QStringLiteral("Stok Kodu  :"), "lblStok");
    edtStokKodu = new QLineEdit(Panel2);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    edtStokKodu->setFocusPolicy(Qt::NoFocus);
    edtStokAdi = new QLineEdit(Panel2);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setReadOnly(true);
    edtStokAdi->setFocusPolicy(Qt::NoFocus);

    // The depot captions stay empty until FormShow copies them from the grid column captions.
    pnlDepo = etiket(Panel2, QString(), "pnlDepo");
    pnlDepo1 = etiket(Panel2, QString(), "pnlDepo1");
    pnlDepo2 = etiket(Panel2, QString(), "pnlDepo2");
    cmbDurum = durumKutusu(Panel2, "cmbDurum");
    cmbDurum1 = durumKutusu(Panel2, "cmbDurum1");
    cmbDurum2 = durumKutusu(Panel2, "cmbDurum2");
    for (QComboBox* c : {cmbDurum, cmbDurum1, cmbDurum2})
        stokDurumlariniDoldur(c);
    PnlFabrika = etiket(Panel2, QString(), "PnlFabrika");
    cmbDurumFabrika = durumKutusu(Panel2, "cmbDurumFabrika");
    // Uses codes "1" and "0". FormShow shows this combo only when "1" is selected, so the opener
    // must select it before FormShow.
    cmbDurumFabrika->addItem(AramaIzgarasi::kucukIkon(3), QStringLiteral("Var"), QStringLiteral("1"));
    cmbDurumFabrika->addItem(AramaIzgarasi::kucukIkon(4), QStringLiteral("Yok"), QStringLiteral("0"));
    cmbDurumFabrika->setCurrentIndex(-1);

    numMinSiparis = sayiKutusu(Panel2, "numMinSiparis", 0, 1e9, true);
    lblListeFiat = etiket(Panel2, QStringLiteral("Liste Fiyatı  :"), "lblListeFiat");
    numListeFiat = sayiKutusu(Panel2, "numListeFiat", 2, 1e12, true);
    lblNetFiat = etiket(Panel2, QStringLiteral("Net Fiyatı  :"), "lblNetFiat");
    numNetFiat = sayiKutusu(Panel2, "numNetFiat", 2, 1e12, true);
    lblKDVliNetFiyat = etiket(Panel2, QStringLiteral("KDV'li Net Fiyatı  :"), "lblKDVliNetFiyat");
    numKDVliNetFiyat = sayiKutusu(Panel2, "numKDVliNetFiyat", 2, 1e12, true);
    lblPuan = etiket(Panel2, QStringLiteral("Puan"), "lblPuan");
    numPuan = sayiKutusu(Panel2, "numPuan", 2, 1e12, true);
    lblPuanDegeri = etiket(Panel2, QStringLiteral("Puan Degeri"), "lblPuanDegeri");
    numPuanDegeri = sayiKutusu(Panel2, "numPuanDegeri", 2, 1e12, true);

    pnlKoli = new QWidget(Panel2);
    pnlKoli->setObjectName(QStringLiteral("pnlKoli"));
    numKoli = sayiKutusu(pnlKoli, "numKoli", 0, 1e9, true);
    auto* koli = new QHBoxLayout(pnlKoli);
    koli->setContentsMargins(0, 0, 0, 0);
    koli->addWidget(etiket(pnlKoli, QStringLiteral("Koli Adedi:")));
    koli->addWidget(numKoli, 1);

    pnlResim = new QWidget(Panel2);
    pnlResim->setObjectName(QStringLiteral("pnlResim"));
    imgResim = new QLabel(pnlResim);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    // The fixed 160×120 size is also the target size for the scaled picture in resimYukle.
    imgResim->setFixedSize(160, 120);
    imgResim->setAlignment(Qt::AlignCenter);
    imgResim->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgResim->setCursor(Qt::PointingHandCursor);
    imgResim->setToolTip(QStringLiteral("Resmi büyütmek için tıklayınız"));
    // The dialog filters the label's events so that a left-button release acts as a click (see
    // eventFilter).
    imgResim->installEventFilter(this);
    auto* resim = new QVBoxLayout(pnlResim);
    resim->setContentsMargins(0, 0, 0, 0);
    resim->addWidget(imgResim);
    resim->addStretch(1);

    auto* ust = new QGridLayout;
    int s = 0;
    ust->addWidget(lblStok, s, 0);
    ust->addWidget(edtStokKodu, s++, 1, 1, 3);
    ust->addWidget(etiket(Panel2, QStringLiteral("Stok Adı  :")), s, 0);
    ust->addWidget(edtStokAdi, s++, 1, 1, 3);
    ust->addWidget(pnlDepo, s, 1);
    ust->addWidget(pnlDepo1, s, 2);
    ust->addWidget(pnlDepo2, s++, 3);
    ust->addWidget(etiket(Panel2, QStringLiteral("Stok Durumu  :")), s, 0);
    ust->addWidget(cmbDurum, s, 1);
    ust->addWidget(cmbDurum1, s, 2);
    ust->addWidget(cmbDurum2, s++, 3);
    ust->addWidget(PnlFabrika, s, 0);
    ust->addWidget(cmbDurumFabrika, s++, 1);
    ust->addWidget(etiket(Panel2, QStringLiteral("Min.Sip. Adedi  :")), s, 0);
    ust->addWidget(numMinSiparis, s, 1);
    ust->addWidget(pnlKoli, s++, 2, 1, 2);
    ust->addWidget(lblListeFiat, s, 0);
    ust->addWidget(numListeFiat, s++, 1);
    ust->addWidget(lblNetFiat, s, 0);
    ust->addWidget(numNetFiat, s++, 1);
    ust->addWidget(lblKDVliNetFiyat, s, 0);
    ust->addWidget(numKDVliNetFiyat, s++, 1);
    ust->addWidget(lblPuan, s, 0);
    ust->addWidget(numPuan, s, 1);
    ust->addWidget(lblPuanDegeri, s, 2);
    ust->addWidget(numPuanDegeri, s++, 3);
    // The picture spans column 4 from row 2 to the last row. With s at 10 after the Puan row, that
    // is rows 2–9, a span of 8.
    ust->addWidget(pnlResim, 2, 4, s - 2, 1);
    ust->setColumnStretch(1, 1);
    ust->setColumnStretch(2, 1);
    ust->setColumnStretch(3, 1);

    // ---- lower panel ----
    numMiktar = sayiKutusu(Panel2, "numMiktar", 0, 1000000, false);
    lblNot = etiket(Panel2, QStringLiteral("Not  :"), "lblNot");
    edtNot = new QLineEdit(Panel2);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    // sp_not holds at most 35 characters.
    edtNot->setMaxLength(35);
    lblCepIsk = etiket(Panel2, QStringLiteral("Cep İskonto  :"), "lblCepIsk");
    numCepIsk = sayiKutusu(Panel2, "numCepIsk", 2, 100, false);
    lblFiyat = etiket(Panel2, QStringLiteral("Fiyat"), "lblFiyat");
    numFiyat = sayiKutusu(Panel2, "numFiyat", 2, 1e12, false);
    lblOzelFiyat = etiket(Panel2, QStringLiteral("Özel Fiyat"), "lblOzelFiyat");
    numOzelFiyat = sayiKutusu(Panel2, "numOzelFiyat", 2, 1e12, false);
    // These widgets start hidden. FormShow shows the note, special price, cash discount and price
    // only for users or profiles that allow them.
    for (QWidget* w : std::initializer_list<QWidget*>{lblNot, edtNot, lblCepIsk, numCepIsk, lblFiyat, numFiyat,
                                                       lblOzelFiyat, numOzelFiyat})
        w->hide();
    pnlResim->hide();

    auto* alt = new QGridLayout;
    alt->addWidget(etiket(Panel2, QStringLiteral("Miktar  :")), 0, 0);
    alt->addWidget(numMiktar, 0, 1);
    alt->addWidget(lblNot, 1, 0);
    alt->addWidget(edtNot, 1, 1, 1, 3);
    alt->addWidget(lblCepIsk, 2, 0);
    alt->addWidget(numCepIsk, 2, 1);
    alt->addWidget(lblFiyat, 2, 2);
    alt->addWidget(numFiyat, 2, 3);
    alt->addWidget(lblOzelFiyat, 3, 0);
    alt->addWidget(numOzelFiyat, 3, 1);
    alt->setColumnStretch(1, 1);
    alt->setColumnStretch(3, 1);

    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), Panel2);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnSepeteEkle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), Panel2);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    // accept goes through the done override, so "Sepete Ekle" and Enter on the default button are
    // both validated and saved. İptal rejects without any check.
    connect(btnSepeteEkle, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnIptal);

    auto* ayirac = new QFrame(Panel2);
    ayirac->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    auto* ic = new QVBoxLayout(Panel2);
    ic->setContentsMargins(12, 10, 12, 10);
    ic->addWidget(lblSepet);
    ic->addLayout(ust);
    ic->addWidget(ayirac);
    ic->addLayout(alt);
    ic->addLayout(dugmeler);

    // editingFinished fires when focus leaves or Enter is pressed. Each edit recomputes the other
    // field: a discount gives a price, and a price gives a discount.
    connect(numCepIsk, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::numCepIskExit);
    connect(numFiyat, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::numFiyatExit);

    // Tab runs through the editable fields in screen order; hidden ones are skipped by Qt.
    setTabOrder(numMiktar, edtNot);
    setTabOrder(edtNot, numCepIsk);
    setTabOrder(numCepIsk, numFiyat);
    setTabOrder(numFiyat, numOzelFiyat);
    setTabOrder(numOzelFiyat, btnSepeteEkle);
    setTabOrder(btnSepeteEkle, btnIptal);
}

TfrmSiparisEkle::~TfrmSiparisEkle() = default;

double TfrmSiparisEkle::yuvarla2(double d)
{
    // Rounds to two decimals, for example 3.14159 → 314.159 → 314 → 3.14. std::round rounds halves
    // away from zero.
    return std::round(d * 100.0) / 100.0;
}

void TfrmSiparisEkle::durumSec(QComboBox* cmb, const QString& deger)
{
    // The code is trimmed before lookup. A code not in the list makes findData return -1, which
    // leaves the combo blank.
    cmb->setCurrentIndex(cmb->findData(deger.trimmed()));
}

void TfrmSiparisEkle::FormShow()
{
    // Prices and stock columns as the search grid shows them.
    if (m_izgara) {
        // Read at show time; each label and box follows the visibility of the matching grid
        // column.
        lblListeFiat->setVisible(m_izgara->grdAramaViewListeFiyati->isVisible());
        numListeFiat->setVisible(m_izgara->grdAramaViewListeFiyati->isVisible());
        lblNetFiat->setVisible(m_izgara->grdAramaViewNetMaliyet->isVisible());
        numNetFiat->setVisible(m_izgara->grdAramaViewNetMaliyet->isVisible());
        lblKDVliNetFiyat->setVisible(m_izgara->grdAramaViewKDVDahilMaliyet->isVisible());
        numKDVliNetFiyat->setVisible(m_izgara->grdAramaViewKDVDahilMaliyet->isVisible());
        // A second or third depot is shown when either its stock-state column or its balance
        // column is visible in the grid.
        const bool ikinci = m_izgara->grdAramaViewStokDurumu1->isVisible() || m_izgara->grdAramaViewBakiye1->isVisible();
        const bool ucuncu = m_izgara->grdAramaViewStokDurumu2->isVisible() || m_izgara->grdAramaViewBakiye2->isVisible();
        cmbDurum1->setVisible(ikinci);
        pnlDepo1->setVisible(ikinci);
        cmbDurum2->setVisible(ucuncu);
        pnlDepo2->setVisible(ucuncu);
        pnlDepo->setText(m_izgara->grdAramaViewStokDurumu->caption());
        pnlDepo1->setText(m_izgara->grdAramaViewStokDurumu1->caption());
        pnlDepo2->setText(m_izgara->grdAramaViewStokDurumu2->caption());
    } else {
        // Without a grid only the first depot column appears.
        for (QWidget* w : {cmbDurum1, cmbDurum2})
            w->hide();
        for (QWidget* w : {pnlDepo1, pnlDepo2})
            w->hide();
    }

    // Factory stock only when there is some and the grid shows that column.
    if (cmbDurumFabrika->currentData().toString() != QLatin1String("1") || !m_izgara) {
        PnlFabrika->hide();
        cmbDurumFabrika->hide();
    } else {
        PnlFabrika->setText(m_izgara->grdAramaViewFabrikaStok->caption());
        const bool goster = m_izgara->grdAramaViewFabrikaStok->isVisible();
        PnlFabrika->setVisible(goster);
        cmbDurumFabrika->setVisible(goster);
    }

    lblPuan->setVisible(m_profil.PuanUygulamasi);
    numPuan->setVisible(m_profil.PuanUygulamasi);
    lblPuanDegeri->setVisible(m_profil.PuanDeger);
    numPuanDegeri->setVisible(m_profil.PuanDeger);
    // The line note is shown for staff, or when the profile turns on KalemNot.
    const bool notGoster = m_kullanici.personel() || m_profil.KalemNot;
    lblNot->setVisible(notGoster);
    edtNot->setVisible(notGoster);
    lblOzelFiyat->setVisible(m_kullanici.IsOzelFiyat);
    numOzelFiyat->setVisible(m_kullanici.IsOzelFiyat);

    // Fills m_stok for the current customer. Every value read below comes from it, so this call
    // must precede the field assignments.
    m_stok.SepetKotrol(m_kullanici.CariKodu);
    numCepIsk->setValue(m_stok.CepIsk);
    edtStokAdi->setText(m_stok.StokAdi);
    // A long name is read from its start.
    edtStokAdi->setCursorPosition(0);
    edtNot->setText(m_stok.SatirNot);
    numOzelFiyat->setValue(m_stok.OzelFiyat);
    numMinSiparis->setValue(m_stok.MinSiparis);
    // fKoliAdedi and fBirim are kept for the box-completion question in FormCloseQuery.
    fKoliAdedi = m_stok.KoliAdedi;
    numKoli->setValue(m_stok.KoliAdedi);
    fBirim = m_stok.Birim;
    // Starts at the minimum order when the profile asks for it, otherwise at 0. For an existing
    // line this value is overwritten below by SiparisMiktar.
    numMiktar->setValue(m_profil.MinSiparisGelsin ? m_stok.MinSiparis : 0);
    // The box count is shown only when a box holds more than one unit.
    pnlKoli->setVisible(m_stok.KoliAdedi > 1);
    // The picture panel appears only when Image is 1, and only then is the picture read.
    pnlResim->setVisible(m_stok.Image == 1);
    if (m_stok.Image == 1)
        resimYukle();

    if (m_stok.StokDurum == QLatin1String("5YOK"))
        cmbDurum->setStyleSheet(QStringLiteral("QComboBox { ") + KirmiziKutu + QStringLiteral(" }"));

    // An existing line changes the title and the button text, and marks the quantity red.
    if (!m_stok.Yeni) {
        lblSepet->setText(QStringLiteral("Siparişi Güncelle"));
        btnSepeteEkle->setText(QStringLiteral("Sepeti Güncelle"));
        // Also while it has the focus: the user must see that an existing line is changed.
        numMiktar->setStyleSheet(QStringLiteral("QDoubleSpinBox, QDoubleSpinBox:focus { ") + KirmiziKutu + QStringLiteral(" }"));
        numMiktar->setValue(m_stok.SiparisMiktar);
    }

    // The cash discount and price appear only if the product has a limit above 0, the user is
    // staff and the user's CepIsk flag is set. The limit is then shown in the stock label.
    if (m_stok.IskontoKisit > 0 && m_kullanici.personel() && m_kullanici.CepIsk) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblCepIsk, numCepIsk, lblFiyat, numFiyat})
            w->show();
        lblStok->setText(QStringLiteral("Stok Kodu  : (") + QString::number(m_stok.IskontoKisit) + QLatin1Char(')'));
    }

    // Gives the initial price from the net price and the loaded discount. Example: net 200 and
    // discount 10 give 200·90/100 = 180.
    numFiyat->setValue(yuvarla2(numNetFiat->value() * (100.0 - numCepIsk->value()) / 100.0));
    // Focus with all text selected, so typing replaces the quantity.
    numMiktar->setFocus(Qt::OtherFocusReason);
    numMiktar->selectAll();
}

void TfrmSiparisEkle::numCepIskExit()
{
    numFiyat->setValue(yuvarla2((100.0 - numCepIsk->value()) * numNetFiat->value() / 100.0));
}

void TfrmSiparisEkle::numFiyatExit()
{
    // Without a net price no discount follows from a price; the discount stays as it is.
    const double net = numNetFiat->value();
    if (net == 0)
        return;
    // Inverse of numCepIskExit. Example: price 180 and net 200 give 100 − 180·100/200 = 10.
    numCepIsk->setValue(yuvarla2(100.0 - numFiyat->value() * 100.0 / net));
}

void TfrmSiparisEkle::done(int r)
{
    // Only an accept is checked. A false from FormCloseQuery keeps the dialog open; a reject
    // closes at once.
    if (r == QDialog::Accepted && !FormCloseQuery())
        return;
    QDialog::done(r);
}

bool TfrmSiparisEkle::FormCloseQuery()
{
    // Refuses a second accept while one is running, for example Enter pressed during a message
    // box's event loop.
    if (m_kaydediliyor)
        return false;
    m_kaydediliyor = true;
    btnSepeteEkle->setEnabled(false);
    // Restores the flag and re-enables the button on every return path, including after a caught
    // exception.
    const auto bitti = qScopeGuard([this] {
        m_kaydediliyor = false;
        btnSepeteEkle->setEnabled(true);
    });
    const auto miktaraDon = [this] {
        numMiktar->setFocus(Qt::OtherFocusReason);
        numMiktar->selectAll();
    };

    const double miktar = numMiktar->value();
    const double yukari = std::ceil(miktar);
    // Half a box or more that is not whole boxes: offer to fill the last box.
    const bool koliSorusu = fKoliAdedi >= 2 && miktar != fKoliAdedi && std::fmod(yukari, fKoliAdedi) != 0
        && miktar / fKoliAdedi >= 0.5;

    // A zero quantity is refused silently, with the focus sent back to the quantity.
    if (!(miktar > 0)) {
        miktaraDon();
        return false;
    }
    // Example: minimum 6 and quantity 10 give 10 mod 6 = 4, so the quantity is refused. A minimum
    // of 0 becomes 1, so every whole quantity passes.
    double asgari = std::ceil(numMinSiparis->value());
    if (asgari <= 0)
        asgari = 1;
    if (std::fmod(yukari, asgari) != 0) {
        miktaraDon();
        MesajGoster(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"), mtDikkat);
        miktaraDon();
        return false;
    }
    // Applies only to users with CepIskKisit; the discount may not exceed the product's
    // IskontoKisit.
    if (m_kullanici.CepIskKisit && numCepIsk->value() > m_stok.IskontoKisit) {
        MesajGoster(QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(m_stok.IskontoKisit)
                        + QStringLiteral(" dır."),
                    mtDikkat);
        miktaraDon();
        return false;
    }

    double yazilacak = miktar;
    // The box question comes only after every check has passed. Answering yes rounds up to whole
    // boxes, so 20 with 12 per box becomes 24; answering no keeps 20.
    if (koliSorusu
        && OnayAl(QStringLiteral("Ürünün Kolisi ") + QString::number(fKoliAdedi) + QLatin1Char(' ') + fBirim
                  + QStringLiteral(" Koliye tamamlamak istermisiniz..")))
        yazilacak = std::ceil(miktar / fKoliAdedi) * fKoliAdedi;

    try {
        // When kaydet throws, the dialog stays open and m_kaydedildi stays unchanged.
        kaydet(yazilacak);
    } catch (...) {
        // The dialog stays open with what the user typed; the error goes where every unhandled
        // error goes.
        HataYakalayici::instance().HataYakala(this, std::current_exception());
        return false;
    }
    // Set only after a successful write.
    m_kaydedildi = true;
    return true;
}

void TfrmSiparisEkle::kaydet(double miktar)
{
    const bool personel = m_kullanici.personel();
    // Binds the parameters shared by the insert and the update.
    const auto ortak = [&](Query& q) {
        q.bind(QStringLiteral("miktar"), miktar);
        q.bind(QStringLiteral("plasiyermi"), m_kullanici.Plasiyermi);
        q.bind(QStringLiteral("plasiyer_kodu"), m_kullanici.PlasiyerKodu);
        q.bind(QStringLiteral("terminal_no"), m_kullanici.TerninalNo);
        q.bind(QStringLiteral("cep_isk"), numCepIsk->value());
        // The record owner is the salesperson code for staff and the customer code otherwise.
        q.bind(QStringLiteral("kayit_id"), personel ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu);
        q.bind(QStringLiteral("sp_not"), edtNot->text());
        q.bind(QStringLiteral("OZELFIYAT"), numOzelFiyat->value());
    };
    const auto ekle = [&] {
        Query qrySepetInsert;
        qrySepetInsert.add(QStringLiteral("insert into tb_sepet"));
        qrySepetInsert.add(QStringLiteral("(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT)"));
        qrySepetInsert.add(QStringLiteral("values"));
        qrySepetInsert.add(QStringLiteral("(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"));
        qrySepetInsert.bind(QStringLiteral("cari_kodu"), m_kullanici.CariKodu);
        qrySepetInsert.bind(QStringLiteral("stok_kodu"), edtStokKodu->text());
        ortak(qrySepetInsert);
        qrySepetInsert.exec();
    };

    // A new line is always inserted; an existing one is updated by its key.
    if (m_stok.Yeni) {
        ekle();
        return;
    }
    Query qrySepetUpdate;
    qrySepetUpdate.add(QStringLiteral("update tb_sepet set"));
    qrySepetUpdate.add(QStringLiteral("miktar=:miktar,"));
    qrySepetUpdate.add(QStringLiteral("cep_isk=:cep_isk,"));
    qrySepetUpdate.add(QStringLiteral("plasiyermi=:plasiyermi,"));
    qrySepetUpdate.add(QStringLiteral("plasiyer_kodu=:plasiyer_kodu,"));
    qrySepetUpdate.add(QStringLiteral("terminal_no=:terminal_no,"));
    qrySepetUpdate.add(QStringLiteral("kayit_id=:kayit_id,"));
    qrySepetUpdate.add(QStringLiteral("sp_not =:sp_not,"));
    qrySepetUpdate.add(QStringLiteral("OZELFIYAT =:OZELFIYAT"));
    qrySepetUpdate.add(QStringLiteral("where "));
    qrySepetUpdate.add(QStringLiteral("inckeyno =:inckeyno"));
    ortak(qrySepetUpdate);
    // KayitNumarasi is the tb_sepet key of the existing line loaded by SepetKotrol.
    qrySepetUpdate.bind(QStringLiteral("inckeyno"), m_stok.KayitNumarasi);
    // The row left the basket while the dialog was open (sent as an order, deleted on another
    // terminal): the user still wants the product in the basket.
    if (qrySepetUpdate.exec() == 0)
        ekle();
}

void TfrmSiparisEkle::resimYukle()
{
    imgResim->clear();
    Query q;
    // Takes the upper-case last three characters of the file name as the type, and BILGI as the
    // picture bytes.
    q.sql(QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"));
    q.bind(QStringLiteral("KOD"), m_stok.StokKodu);
    for (q.open(); !q.eof(); q.next()) {
        const QString uzanti = q.text(QStringLiteral("UZANTI")).trimmed().toUpper();
        // Maps the extension to a Qt image format name, with JPG becoming "JPEG". Any other
        // extension skips the row.
        const char* bicim = uzanti == QLatin1String("JPG") ? "JPEG"
            : uzanti == QLatin1String("PNG")               ? "PNG"
            : uzanti == QLatin1String("BMP")               ? "BMP"
            : uzanti == QLatin1String("GIF")               ? "GIF"
                                                           : nullptr;
        if (!bicim)
            continue;
        QImage resim;
        // A picture that does not decode is left to the viewer to report; the panel shows the next.
        if (!resim.loadFromData(q.value(QStringLiteral("BILGI")).toByteArray(), bicim))
            continue;
        // The first row that decodes wins, scaled into the label with its aspect ratio kept. If no
        // row decodes, the label stays cleared.
        imgResim->setPixmap(QPixmap::fromImage(resim).scaled(imgResim->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
        return;
    }
}

void TfrmSiparisEkle::imgResimClick()
{
    // Opens the picture viewer for this product with its shown name.
    TfrmResim::Goster(m_stok.StokKodu, edtStokAdi->text(), nullptr, this);
}

bool TfrmSiparisEkle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgResim && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        imgResimClick();
        // Returning true consumes the release, so the label does not also handle it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
