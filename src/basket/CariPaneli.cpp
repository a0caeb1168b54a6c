/*
 * Builds the staff's customer quick list from four checkable buttons, a search field and a list
 * view whose cards KartCizici paints from a GridModel. Each button click stores the mode in the
 * buttons' Tag property through modAyarla, redraws the checked states and calls CariPaneliYukle.
 * CariPaneliYukle assembles one statement from the fixed pieces below plus the login's restriction
 * lines, binds the parameters and reads every row into the model. mod() reads the mode back from
 * the tags, so the tags are the only source of the mode; the checked state only shows it.
 */
#include "CariPaneli.h"

#include "base/Database.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "support/grid/GridColumn.h"
#include "support/grid/GridModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <memory>

namespace {

// The dynamic property on each button; 1 marks the button of the current mode.
const char* const TagOzelligi = "Tag";

// Start of every load. "WHERE 1=1" lets each later piece begin with AND, and :VADE is the
// company's overdue-days setting.
const QString SecimSatiri = QStringLiteral(
    "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME"
    " from VW_CARIBAKIYE WHERE 1=1");
// Sepet mode: only customers that have a row in TB_SEPET.
const QString SepetSatiri = QStringLiteral("AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)");
// The search text is a parameter, never part of the statement. SQL Server joins text with "+";
// the stand-in joins with "||" and compares with Turkish letters folded on both sides, since it
// keeps names in their own letters rather than in the ERP's single-byte spelling.
const QString AraSatiri = QStringLiteral("AND CARI_KOD + CARI_ISIM LIKE :ARA");
const QString AraSatiriYerel = QStringLiteral("AND af_EngChange(CARI_KOD || CARI_ISIM) LIKE af_EngChange(:ARA)");
// Customers with a connection open right now: every client connection carries its user code
// before ".t" in its application name.
const QStringList OnlineSatirlari = {
    QStringLiteral("AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections"),
    QStringLiteral("inner join master.sys.sysprocesses on (spid = session_id)"),
    QStringLiteral("INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = TB_CARISABIT.CARI_KOD)"),
    QStringLiteral("AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')"),
};
// The stand-in keeps its open sessions in a table of its own.
const QString OnlineSatiriYerel = QStringLiteral("AND CARI_KOD IN (SELECT kod FROM standin_oturum WHERE aktif = 1)");
// Added last, after the restriction lines, so the order applies to the whole filtered list.
const QString SiraSatiri = QStringLiteral("ORDER BY CARI_KOD");

// A missing property reads as 0 through toInt, so an untagged button counts as not selected.
int tag(const QPushButton* b)
{
    return b->property(TagOzelligi).toInt();
}

// One card per customer: each column of the model is a line "caption  value".
class KartCizici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Inner margin in pixels, used for the text inset, for the caption column padding and in
    // sizeHint.
    static constexpr int Kenar = 4;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only a GridModel gives column captions; any other model gets the standard painting.
        const auto* m = qobject_cast<const GridModel*>(index.model());
        if (!m)
            return QStyledItemDelegate::paint(p, option, index);
        p->save();
        // A two-pixel gap around each card keeps neighbours apart. The border is drawn one pixel
        // in so it stays inside the filled rectangle.
        const QRect kart = option.rect.adjusted(2, 2, -2, -2);
        const bool secili = option.state & QStyle::State_Selected;
        p->fillRect(kart, secili ? option.palette.highlight() : option.palette.base());
        p->setPen(option.palette.color(QPalette::Mid));
        p->drawRect(kart.adjusted(0, 0, -1, -1));

        // The caption column is as wide as the widest caption of all columns plus a margin on each
        // side, so values start at the same x on every card.
        const QFontMetrics fm(option.font);
        int etiket = 0;
        for (int c = 0; c < m->columnCount(); ++c)
            etiket = qMax(etiket, fm.horizontalAdvance(m->column(c)->caption()));
        etiket += 2 * Kenar;
        const QColor yazi = option.palette.color(secili ? QPalette::HighlightedText : QPalette::Text);
        int y = kart.top() + Kenar;
        for (int c = 0; c < m->columnCount(); ++c) {
            const GridColumn* col = m->column(c);
            const QModelIndex hucre = m->index(index.row(), c);
            // One text line per model column, stacked downwards with one pixel between lines.
            const QRect satir(kart.left() + Kenar, y, kart.width() - 2 * Kenar, fm.height());
            p->setPen(yazi);
            p->drawText(satir, Qt::AlignLeft | Qt::AlignVCenter, col->caption());
            // A column's own colour, such as the red overdue debt, applies only while the card is
            // not selected, so selected text keeps the highlight colour.
            const QVariant renk = m->data(hucre, Qt::ForegroundRole);
            if (!secili && renk.isValid())
                p->setPen(renk.value<QColor>());
            const QRect deger = satir.adjusted(etiket, 0, 0, 0);
            // Values too long for the space right of the captions are cut with an ellipsis. They
            // keep the column's horizontal alignment and are centred vertically.
            const QString metin = fm.elidedText(m->data(hucre, Qt::DisplayRole).toString(), Qt::ElideRight, deger.width());
            p->drawText(deger, int(col->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, metin);
            y += fm.height() + 1;
        }
        p->restore();
    }

    // Height matches paint: one line per column plus the one-pixel gaps, the inner margins and the
    // two-pixel card gap on each side. With five columns and a font height of 16 this gives
    // 5*17+8+4 = 97. The width is fixed at 200.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int satirlar = index.model() ? index.model()->columnCount() : 1;
        const QFontMetrics fm(option.font);
        return {200, satirlar * (fm.height() + 1) + 2 * Kenar + 4};
    }
};

} // namespace

// Keeps references to the profile and the user, so both must outlive the panel.
CariPaneli::CariPaneli(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("pnlCari"));

    // Every button starts untagged, so the first mode is Tumu. autoDefault is off so the button is
    // not pressed as a default button.
    auto dugme = [this](const char* ad, const QString& baslik) {
        auto* b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setProperty(TagOzelligi, 0);
        b->setAutoDefault(false);
        b->setCheckable(true);   // shows the filter in use; the tags decide it
        return b;
    };
    btnTumCari = dugme("btnTumCari", QStringLiteral("Tümü"));
    btnSepetCari = dugme("btnSepetCari", QStringLiteral("Sepet"));
    btnOnlineCari = dugme("btnOnlineCari", QStringLiteral("Online"));
    btnAraCari = dugme("btnAraCari", QStringLiteral("Ara"));
    // Sets the checked states from the tags; at this point Tümü shows as checked.
    dugmeleriGoster();
    edtSepetCari = new QLineEdit(this);
    edtSepetCari->setObjectName(QStringLiteral("edtSepetCari"));
    edtSepetCari->setPlaceholderText(QStringLiteral("Cari kod veya isim"));

    m_model = new GridModel(this);
    m_model->setObjectName(QStringLiteral("qrySolPanel"));
    using Kind = GridColumn::Kind;
    // Field names match the select list; the model is the panel's child and is shared with the
    // view.
    auto* kod = new GridColumn(QStringLiteral("cvPersonsCARI_KOD"), QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"));
    // The card is narrow: the hint of a card gives the whole name.
    kod->setHintProvider([](const GridModel& m, int row) { return m.value(row, QStringLiteral("CARI_ISIM")).toString(); });
    m_model->addColumn(kod);
    m_model->addColumn(new GridColumn(QStringLiteral("cvPersonsCARI_ISIM"), QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim")));
    m_model->addColumn(new GridColumn(QStringLiteral("cvPersonsKosul_Kodu"), QStringLiteral("Kosul_Kodu"), QStringLiteral("Koşul Kodu")));
    // Money columns use a thousands-grouped, two-decimal format for both positive and negative
    // values.
    auto* bakiye = new GridColumn(QStringLiteral("cvPersonsBAKIYE"), QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 80, Kind::Money);
    bakiye->setFormat(QStringLiteral(",0.00;-,0.00"));
    m_model->addColumn(bakiye);
    auto* gecikme = new GridColumn(QStringLiteral("cvPersonsGECIKME"), QStringLiteral("GECIKME"), QStringLiteral("Vadesi Geçmiş"), 80, Kind::Money);
    gecikme->setFormat(QStringLiteral(",0.00;-,0.00"));
    // Overdue debt stands out.
    gecikme->setCellStyleProvider([](const GridModel& m, int row) -> std::optional<GridColumn::CellStyle> {
        // The threshold sits above half a cent, so a zero balance carrying rounding noise does not
        // turn red. Only the dark red colour is set; the other colour stays an invalid QColor.
        if (m.value(row, QStringLiteral("GECIKME")).toDouble() > 0.005)
            return GridColumn::CellStyle{QColor(), QColor(192, 0, 0)};
        return std::nullopt;
    });
    m_model->addColumn(gecikme);

    cvPersons = new QListView(this);
    cvPersons->setObjectName(QStringLiteral("cvPersons"));
    cvPersons->setModel(m_model);
    cvPersons->setItemDelegate(new KartCizici(cvPersons));
    // Every card has the same size (sizeHint depends only on the column count), so the view need
    // not measure each row.
    cvPersons->setUniformItemSizes(true);
    cvPersons->setSelectionMode(QAbstractItemView::SingleSelection);
    cvPersons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cvPersons->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The filter catches Enter on the list to choose the current card.
    cvPersons->installEventFilter(this);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setContentsMargins(0, 0, 0, 0);
    dugmeler->addWidget(btnTumCari);
    dugmeler->addWidget(btnSepetCari);
    dugmeler->addWidget(btnOnlineCari);
    auto* arama = new QHBoxLayout;
    arama->setContentsMargins(0, 0, 0, 0);
    arama->addWidget(edtSepetCari, 1);
    arama->addWidget(btnAraCari);
    auto* govde = new QVBoxLayout(this);
    govde->setContentsMargins(2, 2, 2, 2);
    govde->setSpacing(3);
    govde->addLayout(dugmeler);
    govde->addLayout(arama);
    govde->addWidget(cvPersons, 1);
    setMinimumWidth(220);

    // Tab runs through the three filter buttons, the search field, Ara, then the list.
    setTabOrder(btnTumCari, btnSepetCari);
    setTabOrder(btnSepetCari, btnOnlineCari);
    setTabOrder(btnOnlineCari, edtSepetCari);
    setTabOrder(edtSepetCari, btnAraCari);
    setTabOrder(btnAraCari, cvPersons);

    connect(btnTumCari, &QPushButton::clicked, this, &CariPaneli::btnTumCariClick);
    connect(btnSepetCari, &QPushButton::clicked, this, &CariPaneli::btnSepetCariClick);
    connect(btnOnlineCari, &QPushButton::clicked, this, &CariPaneli::btnOnlineCariClick);
    connect(btnAraCari, &QPushButton::clicked, this, &CariPaneli::btnAraCariClick);
    connect(edtSepetCari, &QLineEdit::returnPressed, this, &CariPaneli::btnAraCariClick);
    // A double-click chooses a card; Enter is handled in eventFilter.
    connect(cvPersons, &QListView::doubleClicked, this, &CariPaneli::kartSec);
}

CariPaneli::~CariPaneli() = default;

bool CariPaneli::gorunmeli(const TProperties& profil, const TProgramUser& kullanici)
{
    return kullanici.personel() && profil.SepetRehber_HizliCari;
}

// Tags are checked in a fixed order: should more than one be 1, Sepet wins over Online and Online
// over Ara. No tag gives Tumu.
CariPaneli::Mod CariPaneli::mod() const
{
    if (tag(btnSepetCari) == 1)
        return Mod::Sepet;
    if (tag(btnOnlineCari) == 1)
        return Mod::Online;
    if (tag(btnAraCari) == 1)
        return Mod::Ara;
    return Mod::Tumu;
}

// A null button clears all three tags, which means Tumu; otherwise only the given button carries
// 1. btnTumCari itself is never tagged.
void CariPaneli::modAyarla(QPushButton* secili)
{
    for (QPushButton* b : {btnSepetCari, btnOnlineCari, btnAraCari})
        b->setProperty(TagOzelligi, b == secili ? 1 : 0);
    dugmeleriGoster();
}

// Checkable buttons toggle themselves when clicked. Rewriting every checked state from mod()
// undoes that toggle, so exactly one button shows as checked.
void CariPaneli::dugmeleriGoster()
{
    const Mod m = mod();
    btnTumCari->setChecked(m == Mod::Tumu);
    btnSepetCari->setChecked(m == Mod::Sepet);
    btnOnlineCari->setChecked(m == Mod::Online);
    btnAraCari->setChecked(m == Mod::Ara);
}

void CariPaneli::btnTumCariClick()
{
    modAyarla(nullptr);
    CariPaneliYukle();
}

void CariPaneli::btnSepetCariClick()
{
    modAyarla(btnSepetCari);
    CariPaneliYukle();
}

void CariPaneli::btnOnlineCariClick()
{
    modAyarla(btnOnlineCari);
    CariPaneliYukle();
}

void CariPaneli::btnAraCariClick()
{
    // Spaces around the text are dropped, so "  ab " searches for "ab".
    const QString metin = edtSepetCari->text().trimmed();
    if (metin.isEmpty()) {
        dugmeleriGoster();   // the click changed nothing
        return;
    }
    // Stored before the mode is set, so araMetni() and the load both see the new text.
    m_araMetni = metin;
    modAyarla(btnAraCari);
    CariPaneliYukle();
}

void CariPaneli::CariPaneliYukle()
{
    // When the panel is not meant for this user, the list and the last statement stay untouched.
    if (!gorunmeli(m_profil, m_kullanici))
        return;
    auto q = std::make_unique<Query>();
    QVariantMap parametreler;
    q->add(SecimSatiri);
    // VADE is bound in every mode because the select list always uses it.
    parametreler.insert(QStringLiteral("VADE"), m_profil.Vade_GecmisGun);
    switch (mod()) {
    case Mod::Tumu:
        break;
    case Mod::Sepet:
        q->add(SepetSatiri);
        break;
    case Mod::Ara:
        q->add(AraSatiri, AraSatiriYerel);
        // The text is passed through NetsisMetni and wrapped in %, so it matches anywhere in code
        // plus name: "ab" becomes "%ab%".
        parametreler.insert(QStringLiteral("ARA"), QStringLiteral("%") + NetsisMetni(m_araMetni) + QStringLiteral("%"));
        break;
    case Mod::Online:
        // The four online lines are joined with newlines into one piece. DBFILTER limits the
        // connections to the company database named in the profile.
        q->add(OnlineSatirlari.join(QLatin1Char('\n')), OnlineSatiriYerel);
        parametreler.insert(QStringLiteral("DBFILTER"), m_profil.KDatabase);
        break;
    }
    // The restriction lines of the login (built by the server, not typed), each once, in order.
    QSet<QString> eklenen;
    // Duplicates are compared on the untrimmed text, so two lines that differ only in spaces are
    // both added.
    for (const QString& kisit : m_kullanici.PlasiyerCariKisit) {
        if (kisit.trimmed().isEmpty() || eklenen.contains(kisit))
            continue;
        eklenen.insert(kisit);
        q->add(kisit);
    }
    q->add(SiraSatiri);
    // Parameters are bound after all pieces are added, once each, whatever the mode put in.
    for (auto it = parametreler.cbegin(); it != parametreler.cend(); ++it)
        q->bind(it.key(), it.value());

    // Stored before opening, so sonSql and sonParametreler describe the attempt even when open
    // throws.
    m_sonSql = q->sqlText();
    m_sonParametreler = parametreler;
    // An old list must not stand under a new mode should the statement fail.
    m_model->clear();
    // If open throws, the model stays cleared and the Query is destroyed with q.
    q->open();
    // The model takes over the opened statement and then reads every row.
    m_model->setQuery(std::move(q));
    // A few hundred cards at most: read them all and free the statement.
    m_model->fetchAll();
}

// An invalid index (no current card) does nothing; a blank code emits nothing either.
void CariPaneli::kartSec(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString kod = m_model->value(index.row(), QStringLiteral("CARI_KOD")).toString().trimmed();
    if (!kod.isEmpty())
        Q_EMIT cariSecildi(kod);
}

bool CariPaneli::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cvPersons && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            kartSec(cvPersons->currentIndex());
            // Return and Enter are consumed here; other keys keep their normal handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
