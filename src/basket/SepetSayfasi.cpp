/*
 * Builds and runs the basket page: the scope radios, the basket grid, the order note, the command
 * buttons and two groups of read-only totals. Loading calls the ap_Sepet procedure with the
 * session user and scope, then fills the grid and the totals from its rows and output values. A
 * failed load clears both and marks the basket as not loaded, which disables sending. Check-column
 * edits are kept by row key in m_bekleyenOnaylar and are written before each reload, on a focus
 * move and on hide. Deletes and the calls to other screens always end with a reload, including
 * when they throw.
 */
#include "basket/SepetSayfasi.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/SepetIzgarasi.h"
#include "catalogue/TfrmResim.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// "###,##0.00"
QString tutarMetni(double d)
{
    // The locale is built once. Turkish groups with '.' and uses ',' as the decimal mark, so
    // 1234.5 shows as "1.234,50".
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(d, 'f', 2);
}

QLineEdit* tutarAlani(const char* ad, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(110);
    return e;
}

void tutarYaz(QLineEdit* e, double d)
{
    e->setText(tutarMetni(d));
    // Keeps the unrounded value next to the two-decimal text.
    e->setProperty("deger", d);
}

} // namespace

SepetSayfasi::SepetSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabSepet"), QStringLiteral("Sepet"), {}, parent)
{
    // The widgets must exist first, because clearing the totals writes into the amount fields.
    arayuzKur();
    actSepetAltBosaltExecute();
    // Sending stays disabled until the first successful load.
    sepetDurumunuAyarla(false);
}

SepetSayfasi::~SepetSayfasi() = default;

void SepetSayfasi::arayuzKur()
{
    // The base page brings a "not yet available" note; this page fills the place itself.
    QLayout* kok = layout();
    // Each item is taken out and deleted together with its widget. For a spacer the widget is
    // null, and deleting null does nothing.
    while (QLayoutItem* oge = kok->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }
    auto* yatay = new QHBoxLayout;
    yatay->setContentsMargins(0, 0, 0, 0);
    kok->addItem(yatay);

    // The staff customer panel goes here when the main window adds one.
    pnlCariYeri = new QWidget(this);
    pnlCariYeri->setObjectName(QStringLiteral("pnlCariYeri"));
    auto* cariYerlesimi = new QVBoxLayout(pnlCariYeri);
    cariYerlesimi->setContentsMargins(0, 0, 0, 0);
    // Stays hidden until cariPaneliEkle adds a panel.
    pnlCariYeri->setVisible(false);
    yatay->addWidget(pnlCariYeri);

    auto* sag = new QVBoxLayout;
    yatay->addLayout(sag, 1);

    // ---- scope and approve-all ----
    auto* ust = new QHBoxLayout;
    rdoSepet = new QGroupBox(QStringLiteral("Sepet"), this);
    rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    auto* rdoYerlesimi = new QHBoxLayout(rdoSepet);
    rdoKullaniciSepeti = new QRadioButton(QStringLiteral("Kullanıcı Sepeti"), rdoSepet);
    rdoKullaniciSepeti->setObjectName(QStringLiteral("rdoKullaniciSepeti"));
    rdoTumSepet = new QRadioButton(QStringLiteral("Tüm Sepet"), rdoSepet);
    rdoTumSepet->setObjectName(QStringLiteral("rdoTumSepet"));
    // "Tüm Sepet" is the starting scope.
    rdoTumSepet->setChecked(true);
    rdoYerlesimi->addWidget(rdoKullaniciSepeti);
    rdoYerlesimi->addWidget(rdoTumSepet);
    auto* kapsam = new QButtonGroup(rdoSepet);
    kapsam->addButton(rdoKullaniciSepeti, 0);
    kapsam->addButton(rdoTumSepet, 1);
    // idToggled fires for both the button being unchecked and the one being checked. Acting only
    // on the checked one gives one reload per switch.
    connect(kapsam, &QButtonGroup::idToggled, this, [this](int, bool secili) {
        if (secili)
            rdoSepetClick();
    });
    ust->addWidget(rdoSepet);

    chkSepetOnay = new QCheckBox(QStringLiteral("Tümünü Seç"), this);
    chkSepetOnay->setObjectName(QStringLiteral("chkSepetOnay"));
    // clicked fires only for user clicks, not for setChecked, so code that sets the box does not
    // write to the database.
    connect(chkSepetOnay, &QCheckBox::clicked, this, [this] { chkSepetOnayClick(); });
    ust->addWidget(chkSepetOnay);
    ust->addStretch(1);
    sag->addLayout(ust);

    // ---- the grid ----
    GridSepet = new SepetIzgarasi(this);
    sag->addWidget(GridSepet, 1);
    GridView* v = GridSepet->view();
    connect(v, &QAbstractItemView::doubleClicked, this, &SepetSayfasi::grdSepetViewCellDblClick);
    connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this, &SepetSayfasi::grdSepetViewFocusedItemChanged);
    // Edits are stored by row key rather than row index, so they stay correct after a reload
    // reorders rows. A second edit of the same row replaces the first, and rows without a key are
    // not stored.
    connect(GridSepet, &SepetIzgarasi::onayDuzenlendi, this, [this](int satir, int deger) {
        const QVariant k = GridSepet->anahtar(satir);
        if (k.isValid() && !k.isNull())
            m_bekleyenOnaylar.insert(k.toLongLong(), deger);
    });
    connect(GridSepet->SattrSil1, &QAction::triggered, this, &SepetSayfasi::SattrSil1Click);
    connect(GridSepet->MiktarDeitir1, &QAction::triggered, this, &SepetSayfasi::MiktarDeitir1Click);
    connect(GridSepet->mmSeciliurunleriFarkliCariyeaktar, &QAction::triggered, this,
            &SepetSayfasi::mmSeciliurunleriFarkliCariyeaktarClick);

    // ---- note, commands, totals ----
    auto* alt = new QHBoxLayout;
    sag->addLayout(alt);

    grpNotlar = new QGroupBox(QStringLiteral("Notlar"), this);
    grpNotlar->setObjectName(QStringLiteral("grpNotlar"));
    auto* notYerlesimi = new QVBoxLayout(grpNotlar);
    edtNot = new QTextEdit(grpNotlar);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setAcceptRichText(true);
    edtNot->setTabChangesFocus(true);
    edtNot->setMaximumHeight(110);   // the grid keeps the height of the page
    notYerlesimi->addWidget(edtNot);
    alt->addWidget(grpNotlar, 1);

    grpIslem = new QGroupBox(QStringLiteral("İşlem"), this);
    grpIslem->setObjectName(QStringLiteral("grpIslem"));
    auto* islemYerlesimi = new QVBoxLayout(grpIslem);
    actHemenSiparis = new QAction(QStringLiteral("Sipariş Gönder"), this);
    actHemenSiparis->setObjectName(QStringLiteral("actHemenSiparis"));
    // The page does not send anything itself; it only announces the request.
    connect(actHemenSiparis, &QAction::triggered, this, [this] { Q_EMIT siparisGonderIstendi(); });
    actSepetSil = new QAction(QStringLiteral("Tüm Sepeti Sil"), this);
    actSepetSil->setObjectName(QStringLiteral("actSepetSil"));
    connect(actSepetSil, &QAction::triggered, this, &SepetSayfasi::actSepetSilExecute);
    btnHemenGonder = new QToolButton(grpIslem);
    btnHemenGonder->setObjectName(QStringLiteral("btnHemenGonder"));
    btnHemenGonder->setDefaultAction(actHemenSiparis);
    btnSepetSil = new QToolButton(grpIslem);
    btnSepetSil->setObjectName(QStringLiteral("btnSepetSil"));
    btnSepetSil->setDefaultAction(actSepetSil);
    for (QToolButton* b : {btnHemenGonder, btnSepetSil}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(32);
        islemYerlesimi->addWidget(b);
    }
    islemYerlesimi->addStretch(1);
    alt->addWidget(grpIslem);

    grpKarsilanabilirToplamlar = new QGroupBox(QStringLiteral("Karşılanabilir Toplamlar"), this);
    grpKarsilanabilirToplamlar->setObjectName(QStringLiteral("grpKarsilanabilirToplamlar"));
    auto* kForm = new QFormLayout(grpKarsilanabilirToplamlar);
    numKToplam = tutarAlani("numKToplam", grpKarsilanabilirToplamlar);
    numKKdv = tutarAlani("numKKdv", grpKarsilanabilirToplamlar);
    numKGenelToplam = tutarAlani("numKGenelToplam", grpKarsilanabilirToplamlar);
    kForm->addRow(QStringLiteral("Toplam"), numKToplam);
    kForm->addRow(QStringLiteral("KDV"), numKKdv);
    kForm->addRow(QStringLiteral("Genel Toplam"), numKGenelToplam);
    // Shown only by girisSonrasiKur, when the profile asks for coverable totals.
    grpKarsilanabilirToplamlar->setVisible(false);
    alt->addWidget(grpKarsilanabilirToplamlar);

    grpAltToplamlar = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    grpAltToplamlar->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* form = new QFormLayout(grpAltToplamlar);
    numBrutTutar = tutarAlani("numBrutTutar", grpAltToplamlar);
    numIskonto = tutarAlani("numIskonto", grpAltToplamlar);
    numAraToplam = tutarAlani("numAraToplam", grpAltToplamlar);
    numKDV = tutarAlani("numKDV", grpAltToplamlar);
    numGenelToplam = tutarAlani("numGenelToplam", grpAltToplamlar);
    numSatirIskTutar = tutarAlani("numSatirIskTutar", grpAltToplamlar);
    // The line-discount amount is filled on each display but never shown.
    numSatirIskTutar->setVisible(false);
    form->addRow(QStringLiteral("Brüt Tutar"), numBrutTutar);
    form->addRow(QStringLiteral("İskonto"), numIskonto);
    form->addRow(QStringLiteral("Ara Toplam"), numAraToplam);
    form->addRow(QStringLiteral("KDV"), numKDV);
    form->addRow(QStringLiteral("Genel Toplam"), numGenelToplam);
    QFont kalin = numGenelToplam->font();
    kalin.setBold(true);
    numGenelToplam->setFont(kalin);
    alt->addWidget(grpAltToplamlar);
}

// ---- set-up ----

void SepetSayfasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    m_profil = &profil;
    m_kullanici = &kullanici;
    // The grid needs the same profile and user for its hints and columns.
    GridSepet->baglan(profil, kullanici);
}

void SepetSayfasi::setAramaIzgarasi(AramaIzgarasi* izgara)
{
    // Drops every connection from the previous search grid to this page, so a replaced grid no
    // longer drives the basket columns.
    if (m_aramaIzgarasi)
        disconnect(m_aramaIzgarasi, nullptr, this, nullptr);
    m_aramaIzgarasi = izgara;
    if (!izgara)
        return;
    // The basket's columns move with their search-grid partners, also when the column settings
    // are saved again later.
    // Flags not read yet are all 0: the flag columns stay hidden, as they start.
    connect(izgara, &AramaIzgarasi::kolonAyarlariDegisti, this, [this] { kolonAyarlariniUygula(); });
    kolonAyarlariniUygula();
}

void SepetSayfasi::kolonAyarlariniUygula()
{
    // With no search grid attached, the basket columns keep their current flags.
    if (m_aramaIzgarasi)
        GridSepet->kolonAyarlariniUygula(m_aramaIzgarasi->kolonAyarlari());
}

void SepetSayfasi::girisSonrasiKur()
{
    GridSepet->sirketAyarlariniUygula();
    // Without a profile the group stays hidden.
    grpKarsilanabilirToplamlar->setVisible(m_profil && m_profil->SepetKarsilanabilir);
}

void SepetSayfasi::cariPaneliEkle(QWidget* panel)
{
    if (!panel)
        return;
    // Goes into the vertical layout made in arayuzKur; a second call stacks another panel below.
    pnlCariYeri->layout()->addWidget(panel);
    panel->setVisible(true);
    pnlCariYeri->setVisible(true);
}

// ---- state ----

bool SepetSayfasi::sepetDolu() const
{
    // All three conditions must hold: after a failed load m_yuklendi is false even if old rows
    // were left in the grid.
    return m_yuklendi && GridSepet->acikMi() && GridSepet->satirSayisi() > 0;
}

bool SepetSayfasi::tumSepet() const
{
    return rdoTumSepet->isChecked();
}

QString SepetSayfasi::siparisNotu() const
{
    return edtNot->toPlainText();
}

void SepetSayfasi::notuTemizle()
{
    edtNot->clear();
}

void SepetSayfasi::sepetDurumunuAyarla(bool yuklendi)
{
    m_yuklendi = yuklendi;
    // An order is never sent on the figures of a basket that could not be read.
    actHemenSiparis->setEnabled(yuklendi && !m_gonderiliyor);
}

void SepetSayfasi::sepetCagrisi(Query& spSepet, const TProgramUser& kullanici, bool tumu)
{
    // The four amounts are output parameters and can be read only after every row has been
    // fetched. @KAYIT_ID is sent as null.
    spSepet.procedure(QStringLiteral("ap_Sepet"));
    spSepet.bind(QStringLiteral("@CARIKOD"), kullanici.CariKodu);
    spSepet.bind(QStringLiteral("@PLASIYERMI"), kullanici.Plasiyermi);
    spSepet.bind(QStringLiteral("@PLASIYERKODU"), kullanici.PlasiyerKodu);
    spSepet.bind(QStringLiteral("@TERMINALNO"), kullanici.TerninalNo);
    spSepet.bind(QStringLiteral("@TUMU"), tumu);
    spSepet.bindOut(QStringLiteral("@BRUTTUTAR"), QMetaType::Double);
    spSepet.bindOut(QStringLiteral("@SATIRISK"), QMetaType::Double);
    spSepet.bindOut(QStringLiteral("@TOPLAMISK"), QMetaType::Double);
    spSepet.bindOut(QStringLiteral("@KDV"), QMetaType::Double);
    spSepet.bindNull(QStringLiteral("@KAYIT_ID"));
}

void SepetSayfasi::setGonderiliyor(bool gonderiliyor)
{
    m_gonderiliyor = gonderiliyor;
    // Recomputes the send button with the current load state kept as it is.
    sepetDurumunuAyarla(m_yuklendi);
}

// ---- load ----

void SepetSayfasi::actSepetAltBosaltExecute()
{
    // Value-initialising resets every amount to zero before it is shown.
    m_toplam = Toplamlar{};
    toplamlariGoster();
}

void SepetSayfasi::toplamlariGoster()
{
    tutarYaz(numBrutTutar, m_toplam.brutTutar);
    tutarYaz(numIskonto, m_toplam.iskonto);
    tutarYaz(numSatirIskTutar, m_toplam.satirIskTutar);
    tutarYaz(numAraToplam, m_toplam.araToplam);
    tutarYaz(numKDV, m_toplam.kdv);
    tutarYaz(numGenelToplam, m_toplam.genelToplam);
    tutarYaz(numKToplam, m_toplam.kToplam);
    tutarYaz(numKKdv, m_toplam.kKdv);
    tutarYaz(numKGenelToplam, m_toplam.kGenelToplam);
}

void SepetSayfasi::actSepetOpenExecute()
{
    // Guards against a reload starting inside another one, for example from an error dialog.
    // Without a session user there is nothing to load.
    if (m_yukleniyor || !m_kullanici)
        return;
    m_yukleniyor = true;
    // The destructor clears the flag on every return path, including an exception thrown out of
    // this method.
    struct Bitir {
        bool& bayrak;
        ~Bitir() { bayrak = false; }
    } bitir{m_yukleniyor};

    // A check the user set is written first: a reload never drops it.
    bekleyenOnaylariYaz();

    // The focused row, found again by its key after the reload.
    const int odak = GridSepet->odakSatiri();
    // The key is read before the rows are replaced, because the row index may point elsewhere
    // afterwards.
    const QVariant odakAnahtari = GridSepet->anahtar(odak);
    const int odakKolonu = GridSepet->view()->currentIndex().column();

    QStringList alanlar;
    QVector<QVariantList> satirlar;
    double brut = 0, satirIsk = 0, toplamIsk = 0, kdv = 0;
    try {
        Query spSepet;
        sepetCagrisi(spSepet, *m_kullanici, tumSepet());
        spSepet.open();
        alanlar = spSepet.columns();
        // Every row first: the server sends the output values after the last one.
        for (; !spSepet.eof(); spSepet.next())
            satirlar << spSepet.currentRow();
        // A null or non-numeric output value counts as 0.
        auto cikis = [&spSepet](const char* ad) {
            double d = 0;
            return GridColumn::toNumber(spSepet.output(QLatin1String(ad)), &d) ? d : 0.0;
        };
        brut = cikis("@BRUTTUTAR");
        satirIsk = cikis("@SATIRISK");
        toplamIsk = cikis("@TOPLAMISK");
        kdv = cikis("@KDV");
    } catch (const std::exception& e) {
        // A basket that could not be read shows no rows and no totals, and cannot be sent.
        GridSepet->temizle();
        actSepetAltBosaltExecute();
        sepetDurumunuAyarla(false);
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }

    GridSepet->satirlariYukle(alanlar, std::move(satirlar));
    // An empty basket still counts as loaded; its totals are simply zero.
    sepetDurumunuAyarla(true);
    if (GridSepet->satirSayisi() == 0) {
        actSepetAltBosaltExecute();
        return;
    }

    // If the old row is gone, the same index is used, clamped to the new row count. For example,
    // focus on row 7 with five rows left goes to row 4, and -1 goes to 0.
    int satir = GridSepet->anahtarSatiri(odakAnahtari);
    if (satir < 0)
        satir = qBound(0, odak, GridSepet->satirSayisi() - 1);
    GridSepet->odakla(satir, odakKolonu);

    Toplamlar t;
    t.brutTutar = brut;
    t.iskonto = toplamIsk;
    t.satirIskTutar = satirIsk;
    // With brut 100, total discount 10 and VAT 18, the subtotal is 90 and the grand total 108. The
    // line discount is only shown and is not subtracted again.
    t.araToplam = brut - toplamIsk;
    t.kdv = kdv;
    t.genelToplam = brut - toplamIsk + kdv;
    m_toplam = t;
    // Fills the coverable fields of m_toplam before the display, so both groups show figures from
    // the same load.
    karsilanabilirToplamlariOku();
    toplamlariGoster();
}

void SepetSayfasi::karsilanabilirToplamlariOku()
{
    // isVisibleTo(this) follows the group's own flag set in girisSonrasiKur, even while the page
    // itself is hidden.
    if (!grpKarsilanabilirToplamlar->isVisibleTo(this))
        return;
    try {
        Query q;
        q.sql(QStringLiteral("EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
        q.bind(QStringLiteral("CARIKOD"), m_kullanici->CariKodu);
        q.bind(QStringLiteral("PLASIYERMI"), m_kullanici->Plasiyermi);
        q.bind(QStringLiteral("PLASIYERKODU"), m_kullanici->PlasiyerKodu);
        q.bind(QStringLiteral("TERMINALNO"), m_kullanici->TerninalNo);
        q.bind(QStringLiteral("TUMU"), tumSepet());
        q.open();
        // With no result row, the coverable fields keep what t started with.
        if (q.eof())
            return;
        m_toplam.kToplam = q.number(QStringLiteral("TOPLAMTUTAR"));
        m_toplam.kKdv = q.number(QStringLiteral("KDVTUTAR"));
        m_toplam.kGenelToplam = m_toplam.kToplam + m_toplam.kKdv;
    } catch (const std::exception& e) {
        // The coverable part is extra information; the basket itself is loaded.
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

// ---- approvals ----

bool SepetSayfasi::bekleyenOnaylariYaz()
{
    // Nothing pending, or a write already running, counts as success.
    if (m_bekleyenOnaylar.isEmpty() || m_yazimSirada)
        return true;
    m_yazimSirada = true;
    // The edits are taken out before writing, so edits made while writing collect in a fresh map.
    const QHash<qint64, int> bekleyen = std::exchange(m_bekleyenOnaylar, {});
    bool tamam = true;
    try {
        // One update per row key; an exception stops the remaining updates.
        for (auto it = bekleyen.cbegin(); it != bekleyen.cend(); ++it) {
            Query q;
            q.sql(QStringLiteral("update tb_sepet set sp_onay=:sp_onay where inckeyno=:inckeyno"));
            q.bind(QStringLiteral("sp_onay"), it.value());
            q.bind(QStringLiteral("inckeyno"), it.key());
            q.exec();
        }
    } catch (const std::exception& e) {
        tamam = false;
        HataGoster(QStringLiteral("Hata : "), e);
    }
    m_yazimSirada = false;
    return tamam;
}

void SepetSayfasi::bekleyenDuzenlemeyiKaydet()
{
    // With nothing pending, no reload happens either.
    if (m_bekleyenOnaylar.isEmpty())
        return;
    bekleyenOnaylariYaz();
    // The totals follow the approvals; after a failed write the reload shows what is stored.
    actSepetOpenExecute();
}

void SepetSayfasi::grdSepetViewFocusedItemChanged(const QModelIndex& simdiki, const QModelIndex& onceki)
{
    // A reload moves the focus itself, so focus changes during loading are ignored.
    if (m_bekleyenOnaylar.isEmpty() || m_yukleniyor)
        return;
    // A change to the same cell is no move. If either index is invalid, the write still goes
    // ahead.
    if (simdiki.isValid() && onceki.isValid() && simdiki.row() == onceki.row() && simdiki.column() == onceki.column())
        return;
    // The view is still moving its focus: the write and the reload follow right after.
    QMetaObject::invokeMethod(this, [this] { bekleyenDuzenlemeyiKaydet(); }, Qt::QueuedConnection);
}

void SepetSayfasi::chkSepetOnayClick()
{
    if (!sepetDolu())
        return;
    // After the click, isChecked already holds the new state.
    const bool onay = chkSepetOnay->isChecked();
    // Every row of the scope gets the same check; single edits not yet written are moot.
    m_bekleyenOnaylar.clear();
    try {
        Query q;
        // The customer code sets the scope. For the user's own basket it is narrowed below to the
        // current writer's rows.
        q.sql(QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu"));
        q.bind(QStringLiteral("onay"), onay ? 1 : 0);
        q.bind(QStringLiteral("cari_kodu"), m_kullanici->CariKodu);
        if (!tumSepet()) {
            q.add(QStringLiteral("and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no"));
            q.bind(QStringLiteral("plasiyermi"), m_kullanici->Plasiyermi);
            q.bind(QStringLiteral("plasiyer_kodu"), m_kullanici->PlasiyerKodu);
            q.bind(QStringLiteral("terminal_no"), m_kullanici->TerninalNo);
        }
        q.exec();
        // The caption changes only when the update succeeded.
        chkSepetOnay->setText(onay ? QStringLiteral("Tümünü Seç") : QStringLiteral("Tümünü Boşalt"));
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
    // Reloads after both success and failure, so the grid shows what is stored.
    actSepetOpenExecute();
}

// ---- scope ----

void SepetSayfasi::rdoSepetClick()
{
    // The choice holds while the program runs; the basket follows it at once.
    if (m_kullanici)
        actSepetOpenExecute();
}

// ---- deletes ----

void SepetSayfasi::yenile()
{
    actSepetOpenExecute();
}

void SepetSayfasi::actSepetSilExecute()
{
    if (!sepetDolu())
        return;
    // The basket is reloaded whatever happens; an error of the delete goes on to the program's
    // error handling.
    try {
        // If the user declines, the basket is only reloaded.
        if (OnayAl(QStringLiteral("Sepet silinecektir,Eminmisiniz?"))) {
            Query q;
            q.sql(QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
            q.bind(QStringLiteral("CARIKOD"), m_kullanici->CariKodu);
            q.bind(QStringLiteral("PLASIYERMI"), m_kullanici->Plasiyermi);
            q.bind(QStringLiteral("PLASIYERKODU"), m_kullanici->PlasiyerKodu);
            q.bind(QStringLiteral("TERMINALNO"), m_kullanici->TerninalNo);
            q.bind(QStringLiteral("TUMU"), tumSepet());
            q.exec();
        }
    } catch (...) {
        yenile();
        throw;
    }
    yenile();
}

void SepetSayfasi::SattrSil1Click()
{
    if (!sepetDolu())
        return;
    // The key is read before the question, so the deleted row is the one that was focused when the
    // menu was used.
    const QVariant anahtar = GridSepet->anahtar(GridSepet->odakSatiri());
    try {
        if (OnayAl(QStringLiteral("Satır silinecek eminmisiniz..."))) {
            Query q;
            q.sql(QStringLiteral("EXEC ap_SepetDeleteID :KEY"));
            q.bind(QStringLiteral("KEY"), anahtar.toInt());
            q.exec();
        }
    } catch (...) {
        yenile();
        throw;
    }
    yenile();
}

// ---- other screens ----

void SepetSayfasi::MiktarDeitir1Click()
{
    if (!sepetDolu())
        return;
    const QString stok = GridSepet->stokKodu(GridSepet->odakSatiri());
    try {
        // With no callback set, the action only reloads the basket. "sepet" is passed as the
        // second argument.
        if (m_siparisEkle)
            m_siparisEkle(stok, QStringLiteral("sepet"));
    } catch (...) {
        yenile();
        throw;
    }
    yenile();
}

void SepetSayfasi::mmSeciliurunleriFarkliCariyeaktarClick()
{
    if (!sepetDolu())
        return;
    try {
        // With no callback set, only the reload happens.
        if (m_cariAktar)
            m_cariAktar();
    } catch (...) {
        yenile();
        throw;
    }
    yenile();
}

void SepetSayfasi::grdSepetViewCellDblClick(const QModelIndex& index)
{
    if (!index.isValid() || !sepetDolu())
        return;
    const int satir = index.row();
    const GridColumn* kolon = GridSepet->model()->column(index.column());
    GridModel* m = GridSepet->model();
    // The check column is changed by the grid on a click, so a double click adds nothing here.
    if (kolon == GridSepet->grdv_spt_onay)
        return;   // the click already changed the check
    if (kolon == GridSepet->grdv_spt_Muadil) {
        double muadil = 0;
        // A muadil value that is non-numeric or not positive, or a missing window callback, means
        // no equivalents window opens.
        if (!GridColumn::toNumber(m->value(satir, QStringLiteral("muadil")), &muadil) || muadil <= 0 || !m_muadilPenceresi)
            return;
        AramaIzgarasi::MuadilIstegi istek;
        istek.fMuadilID = m->value(satir, QStringLiteral("muadil_kod")).toString().trimmed();
        // The visibility of the basket's stock and balance columns goes with the request, so the
        // window can show the same ones.
        istek.fStokDurumVisible = GridSepet->grdv_Spt_stokdurum->isVisible();
        istek.fStokDurum1Visible = GridSepet->grdv_Spt_stokdurum1->isVisible();
        istek.fStokDurum2Visible = GridSepet->grdv_Spt_stokdurum2->isVisible();
        istek.fstokDurumFVisible = GridSepet->grdSepetViewFabrikaStok->isVisible();
        istek.fStokBakiyeVisible = GridSepet->Grdv_Spt_Bakiye->isVisible();
        istek.fStokBakiye1Visible = GridSepet->Grdv_Spt_Bakiye1->isVisible();
        istek.fStokBakiye2Visible = GridSepet->Grdv_Spt_Bakiye2->isVisible();
        // The balance captions are those of the search grid.
        const bool arama = !m_aramaIzgarasi.isNull();
        istek.fStokBakiyeCaption = arama ? m_aramaIzgarasi->grdAramaViewBakiye->caption() : GridSepet->Grdv_Spt_Bakiye->caption();
        istek.fStokBakiye1Caption = arama ? m_aramaIzgarasi->grdAramaViewBakiye1->caption() : GridSepet->Grdv_Spt_Bakiye1->caption();
        istek.fStokBakiye2Caption = arama ? m_aramaIzgarasi->grdAramaViewBakiye2->caption() : GridSepet->Grdv_Spt_Bakiye2->caption();
        try {
            m_muadilPenceresi(istek);
        } catch (...) {
            yenile();
            throw;
        }
        // Reloads afterwards, since the equivalents window may have written basket rows.
        yenile();
        return;
    }
    if (kolon == GridSepet->grdSepetViewResim) {
        double img = 0;
        // Only an IMG value of exactly 1 opens the picture window.
        if (GridColumn::toNumber(m->value(satir, QStringLiteral("IMG")), &img) && img == 1)
            TfrmResim::Goster(GridSepet->stokKodu(satir), GridSepet->stokAdi(satir), GridSepet->view(), window());
        return;
    }
    // Any other column focuses the clicked row first, because the quantity change reads the
    // focused row.
    GridSepet->odakla(satir, index.column());
    MiktarDeitir1Click();
}

// ---- page show and hide ----

void SepetSayfasi::tabSepetShow()
{
    // Before a successful login, or without a user, showing the page does nothing.
    if (!Oturum::GirisBasarili || !m_kullanici)
        return;
    actSepetOpenExecute();
    // Only staff have a customer panel to refresh.
    if (m_kullanici->personel())
        Q_EMIT cariPaneliYenilenmeli();
}

void SepetSayfasi::tabSepetHide()
{
    // Leaving the page writes pending checks and reloads.
    bekleyenDuzenlemeyiKaydet();
}

void SepetSayfasi::showEvent(QShowEvent* event)
{
    CalismaSayfasi::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only shows caused by the program, such as tab switches, reload the basket.
    if (!event->spontaneous())
        tabSepetShow();
}

void SepetSayfasi::hideEvent(QHideEvent* event)
{
    CalismaSayfasi::hideEvent(event);
    // As with showing, only hides caused by the program write pending checks.
    if (!event->spontaneous())
        tabSepetHide();
}
