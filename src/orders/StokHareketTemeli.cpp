/*
 * Lays out the header fields and movement list that the stock-movement dialogs share, and drives
 * how they are read. goster sets the product, then FormShow fills the header, lets the descendant
 * fill its lists, reads the years and the previous code, and finally the movements. Only when all
 * of that succeeded is the dialog run modally. The movements come from the descendant's
 * hareketSorgusu, called by hareketleriYukle with the code the previous-code switch picks and the
 * selected year's data. They are read again whenever the year or the switch changes.
 */
#include "StokHareketTemeli.h"
#include "TFrmStokHareketDetay.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Display pattern of the quantity columns and, with `tumu`, of the balance column and the footer
// under the explanation.
const QString MiktarBicimi = QStringLiteral(",0.00;-,0.00");

QLineEdit* saltOkunur(const char* ad, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    return e;
}

} // namespace

StokHareketTemeli::StokHareketTemeli(TProgramUser& kullanici, bool tumu, QWidget* parent)
    : QDialog(parent)
    , m_kullanici(kullanici)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1300, 580);

    edtStokKodu = saltOkunur("edtStokKodu", this);
    edtStokAdi = saltOkunur("edtStokAdi", this);
    edtOnceki = saltOkunur("edtOnceki", this);
    btnOncekiKod = new QPushButton(QStringLiteral("Önceki kodu ile sorgula"), this);
    btnOncekiKod->setObjectName(QStringLiteral("btnOncekiKod"));
    btnOncekiKod->setAutoDefault(false);
    cmbYil = new QComboBox(this);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    cmbYil->setMinimumWidth(90);

    m_ust = new QGridLayout;
    m_ust->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this), 0, 0);
    m_ust->addWidget(edtStokKodu, 0, 1);
    m_ust->addWidget(new QLabel(QStringLiteral("Stok Adı"), this), 0, 2);
    m_ust->addWidget(edtStokAdi, 0, 3);
    m_ust->addWidget(new QLabel(QStringLiteral("Önceki Kodu"), this), 2, 0);
    m_ust->addWidget(edtOnceki, 2, 1);
    m_ust->addWidget(btnOncekiKod, 2, 2);
    m_ust->addWidget(new QLabel(QStringLiteral("Yıl"), this), 2, 4);
    m_ust->addWidget(cmbYil, 2, 5);
    m_ust->setColumnStretch(3, 1);

    using Kind = GridColumn::Kind;
    grdHareket = new Grid(QStringLiteral("grdHareket"), QStringLiteral("grdHareketView"), this);
    auto kolon = [this](const char* alan, const QString& baslik, int en, Kind tur = Kind::Text) {
        return grdHareket->addColumn(QStringLiteral("grdHareketView") + QLatin1String(alan), QLatin1String(alan), baslik, en, tur);
    };
    kolon("STHAR_TARIH", QStringLiteral("Tarih"), 80, Kind::Date);
    kolon("FISNO", tumu ? QStringLiteral("Fiş No") : QStringLiteral("Belge No"), 120);
    kolon("STHAR_HTUR", tumu ? QStringLiteral("Tipi") : QStringLiteral("Tip"), 34);
    kolon("STHAR_NF", QStringLiteral("Fiyat"), 80, Kind::Money);
    kolon("KDVLI", QStringLiteral("Kdv'li Fiyat"), 85, Kind::Money);
    kolon("STHAR_DOVTIP", tumu ? QStringLiteral("Doviz Tipi") : QStringLiteral("Döviz Tipi"), 62, Kind::Number);
    kolon("STHAR_DOVFIAT", QStringLiteral("Döviz Fiyat"), 80, Kind::Money);
    kolon("SUBE_KODU", QStringLiteral("Şube Kodu"), 62, Kind::Number);
    kolon("DEPO_KODU", QStringLiteral("Depo Kodu"), 62, Kind::Number);
    GridColumn* giris = kolon("CLC_GIRIS_MIK", QStringLiteral("Giriş Miktarı"), 85, Kind::Number);
    GridColumn* cikis = kolon("CLC_CIKIS_MIK", QStringLiteral("Çıkış Miktarı"), 85, Kind::Number);
    for (GridColumn* c : {giris, cikis})
        c->setFormat(MiktarBicimi);
    // Only the all-movements list gets the balance and explanation columns, the footer sums and
    // the row colours.
    if (tumu) {
        kolon("YBAKIYE", QStringLiteral("Y. Bakiye"), 80, Kind::Number)->setFormat(MiktarBicimi);
        GridColumn* aciklama = kolon("ACIKLAMA", QStringLiteral("Açıklama"), 250);
        // Under the explanation the footer gives the net of the listed movements.
        aciklama->setFormat(MiktarBicimi);
        // The footer under the explanation sums the BAKIYE field, which is not among the columns
        // added here.
        aciklama->setSummaryField(QStringLiteral("BAKIYE"));
        aciklama->setSummary(GridColumn::Summary::Sum);
        giris->setSummary(GridColumn::Summary::Sum);
        cikis->setSummary(GridColumn::Summary::Sum);
        // Goods in and goods out in the main window's two movement colours.
        grdHareket->view()->setRowStyle([this](int satir) -> std::optional<QColor> {
            // Rows whose STHAR_GCKOD is "G" take the first colour; every other row takes the
            // second.
            const bool girisSatiri = grdHareket->model()->value(satir, QStringLiteral("STHAR_GCKOD")).toString() == QLatin1String("G");
            return girisSatiri ? QColor(255, 191, 191) : QColor(193, 255, 193);
        });
    }
    connect(grdHareket->view(), &QAbstractItemView::doubleClicked, this, [this] { detayAc(); });

    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnKapat);

    auto* l = new QVBoxLayout(this);
    l->addLayout(m_ust);
    l->addWidget(grdHareket, 1);
    l->addLayout(alt);

    connect(btnOncekiKod, &QPushButton::clicked, this, &StokHareketTemeli::btnOncekiKodClick);
    // Each year change reads the movements again; FormShow blocks this signal while it refills the
    // box, so the read happens once, at its end.
    connect(cmbYil, &QComboBox::currentIndexChanged, this, [this] { hareketleriYukle(); });
    // At start the stock code field carries the shadow, since the switch starts off.
    golgeleriAyarla();
}

StokHareketTemeli::~StokHareketTemeli() = default;

bool StokHareketTemeli::FormShow()
{
    edtStokKodu->setText(fStokKodu);
    edtStokAdi->setText(fStokAdi);
    try {
        // Any exception from here to the previous-code read is shown and makes FormShow return
        // false, so goster does not run the dialog.
        listeleriDoldur();
        {
            const QSignalBlocker b(cmbYil);
            cmbYil->clear();
            Query q;
            q.sql(QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC"));
            // Each year is shown by its YIL text and carries its SIRKET value as item data; that
            // data, not the year text, is what hareketSorgusu receives as `yil`.
            for (q.open(); !q.eof(); q.next())
                cmbYil->addItem(q.text(QStringLiteral("YIL")), q.text(QStringLiteral("SIRKET")));
            // With no rows the box stays empty at index -1, and hareketleriYukle then only clears
            // the list.
            cmbYil->setCurrentIndex(cmbYil->count() > 0 ? 0 : -1);
        }
        Query q;
        q.sql(QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU")).bind(QStringLiteral("STKODU"), fStokKodu);
        q.open();
        // No row or no previous code leaves the field empty, which makes the switch button do
        // nothing.
        edtOnceki->setText(q.eof() ? QString() : q.text(QStringLiteral("ONCEKI_KOD")).trimmed());
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return false;
    }
    // Failures here are reported inside hareketleriYukle; its false also keeps goster from running
    // the dialog.
    return hareketleriYukle();
}

QString StokHareketTemeli::sorguKodu() const
{
    return m_oncekiKodIle ? edtOnceki->text() : edtStokKodu->text();
}

void StokHareketTemeli::btnOncekiKodClick()
{
    if (edtOnceki->text().isEmpty())
        return;
    // E.g. the first click reads the movements of the previous code, the second goes back to the
    // current one.
    m_oncekiKodIle = !m_oncekiKodIle;
    golgeleriAyarla();
    hareketleriYukle();
}

void StokHareketTemeli::golgeleriAyarla()
{
    QLineEdit* kullanilan = m_oncekiKodIle ? edtOnceki : edtStokKodu;
    QLineEdit* diger = m_oncekiKodIle ? edtStokKodu : edtOnceki;
    // A new effect is made on each call; setGraphicsEffect deletes the one the field had, and the
    // other field's shadow is removed, so only the code in use is shadowed.
    auto* golge = new QGraphicsDropShadowEffect(kullanilan);
    golge->setBlurRadius(6);
    golge->setOffset(3, 3);
    golge->setColor(QColor(0, 0, 0, 170));
    kullanilan->setGraphicsEffect(golge);
    diger->setGraphicsEffect(nullptr);
}

bool StokHareketTemeli::hareketleriYukle()
{
    GridModel* model = grdHareket->model();
    // Without a year there is no movement source to read.
    if (cmbYil->currentIndex() < 0) {
        model->clear();
        return true;
    }
    try {
        // The query is opened before the model takes ownership of it; if opening throws, the list
        // is cleared and the error shown.
        std::unique_ptr<Query> q = hareketSorgusu(sorguKodu(), cmbYil->currentData().toString());
        q->open();
        model->setQuery(std::move(q));
    } catch (const std::exception& e) {
        model->clear();
        HataGoster(QStringLiteral("Hata : "), e);
        return false;
    }
    return true;
}

void StokHareketTemeli::plasiyerBagla(Query& q) const
{
    // An empty salesperson code is bound as NULL rather than as an empty string.
    if (m_kullanici.CariPlasiyerKodu.isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"));
    else
        q.bind(QStringLiteral("PLASIYERKODU"), m_kullanici.CariPlasiyerKodu);
}

bool StokHareketTemeli::detayAc()
{
    const int satir = grdHareket->view()->currentRowIndex();
    // Non-staff users, an empty list and no current row all give false without opening anything.
    if (!m_kullanici.personel() || grdHareket->model()->rowCount() == 0 || satir < 0)
        return false;
    TFrmStokHareketDetay d(*grdHareket->model(), satir, this);
    ModalCalistir(d);
    return true;
}

void StokHareketTemeli::goster(StokHareketTemeli& d, const QString& stokKodu, const QString& stokAdi)
{
    d.fStokKodu = stokKodu;
    d.fStokAdi = stokAdi;
    // A failed FormShow has already told the user, so the dialog is simply not run.
    if (d.FormShow())
        ModalCalistir(d);
}

void StokHareketTemeli::showEvent(QShowEvent* event)
{
    AnaPencereRenginiAl(this);
    QDialog::showEvent(event);
}
