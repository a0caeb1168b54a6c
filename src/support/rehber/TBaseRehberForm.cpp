/*
 * Base lookup dialog. Subclasses add search fields with TextEditCreate and set TableName and
 * ReturnField, plus optional sort, restriction and focus names. Bul builds a parameterised select
 * over those fields and hands the open query to the grid's model. Sec copies ReturnField from the
 * current row into ReturnValue and accepts the dialog. The event filter handles the Enter key: in
 * a search box it searches, in the grid it chooses, and focus moving into and out of the grid
 * decides whether "Bul" is the default button.
 */
#include "support/rehber/TBaseRehberForm.h"

#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace {

bool enterTusu(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Column names reach the statement as they are, so only plain identifiers are accepted.
bool duzAd(const QString& ad)
{
    // "StokKodu" and "_x1" pass; "a;b", "1a" and "x y" fail, and TextEditCreate throws for them.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(ad).hasMatch();
}

} // namespace

// A lookup is modal: minimising it would leave the program blocked behind a hidden window, so the
// caption offers only maximise (long lists) and close.
TBaseRehberForm::TBaseRehberForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TBaseRehberForm"));
    resize(IlkGenislik, IlkYukseklik);

    pnlLeft = new QWidget(this);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setFixedWidth(SolPanelGenisligi);

    btnBul = new QPushButton(QStringLiteral("Bul"), pnlLeft);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    btnBul->setGeometry(2, 5, 173, 30);
    // As the default button, Bul runs on Enter wherever no other handler takes the key.
    btnBul->setDefault(true);
    connect(btnBul, &QPushButton::clicked, this, &TBaseRehberForm::Bul);

    grdRehber = new Grid(QStringLiteral("grdRehber"), QStringLiteral("grdRehberTableView"), this);
    grdRehberTableView = grdRehber->view();
    grdRehberTableView->installEventFilter(this);
    connect(grdRehberTableView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // The double-clicked row is made current first, because Sec reads the current row.
        grdRehberTableView->setCurrentIndex(index);
        Sec();
    });

    // The grid framework's export item is this window's "Excel'e Aktar".
    mmRehper = grdRehberTableView->excelAction();
    mmRehper->setObjectName(QStringLiteral("mmRehper"));

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(41);
    btnEvet = new QPushButton(QStringLiteral("Tamam"), pnlBottom);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnHayir = new QPushButton(QStringLiteral("İptal"), pnlBottom);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    connect(btnEvet, &QPushButton::clicked, this, [this] { Sec(); });
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout(pnlBottom);
    alt->setContentsMargins(6, 6, 6, 6);
    alt->addStretch(1);
    alt->addWidget(btnEvet);
    alt->addWidget(btnHayir);

    // The left panel runs the full height; the buttons sit under the grid only, so that the
    // search boxes of the longest field list still fit.
    auto* sag = new QVBoxLayout;
    sag->setContentsMargins(0, 0, 0, 0);
    sag->setSpacing(0);
    sag->addWidget(grdRehber, 1);
    sag->addWidget(pnlBottom);
    auto* ana = new QHBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(pnlLeft);
    ana->addLayout(sag, 1);
}

TBaseRehberForm::~TBaseRehberForm() = default;

void TBaseRehberForm::TextEditCreate(const QString& AFieldName, const QString& AFieldCaption, int AFieldWidth,
                                     GridColumn::Kind kind)
{
    if (!duzAd(AFieldName))
        throw std::invalid_argument("TBaseRehberForm: the field name is not a plain column name");

    auto* etiket = new QLabel(QStringLiteral("  ") + AFieldCaption, pnlLeft);
    etiket->setObjectName(QStringLiteral("Label") + AFieldName);
    // Each field takes a 44-pixel slot counted by fPos: for fPos 0 the label sits at y 40 and the
    // box at y 58; for fPos 2 they sit at 128 and 146.
    etiket->setGeometry(1, 40 + 44 * fPos, 175, 22);
    etiket->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    etiket->setAutoFillBackground(true);
    QPalette p = etiket->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    etiket->setPalette(p);
    // show() is needed because the panel may already be on screen when fields are added.
    etiket->show();

    auto* kutu = new QLineEdit(pnlLeft);
    kutu->setObjectName(AFieldName);
    kutu->setGeometry(2, 58 + 44 * fPos, 173, 25);
    // The box is filtered so that Enter in it runs Bul.
    kutu->installEventFilter(this);
    kutu->show();
    m_alanlar << kutu;

    // The grid column is named from the view's name plus the field, and shows the result column of
    // the same name.
    grdRehberTableView->addColumn(QStringLiteral("grdRehberTableView") + AFieldName, AFieldName, AFieldCaption,
                                  AFieldWidth, kind);
    ++fPos;
}

QLineEdit* TBaseRehberForm::alan(const QString& ad) const
{
    for (QLineEdit* e : m_alanlar)
        if (e->objectName() == ad)
            return e;
    return nullptr;
}

QStringList TBaseRehberForm::alanlar() const
{
    QStringList out;
    for (const QLineEdit* e : m_alanlar)
        out << e->objectName();
    return out;
}

void TBaseRehberForm::Bul()
{
    GridModel* model = grdRehberTableView->gridModel();
    // The result is marked closed before clearing, so if building or opening the query throws, Sec
    // refuses to choose anything.
    m_sonucAcik = false;
    model->clear();

    auto q = std::make_unique<Query>();
    // The select lists the fields in the order they were created.
    q->sql(QStringLiteral("select ") + alanlar().join(QLatin1Char(',')) + QStringLiteral(" from ") + TableName);
    QVariantMap parametreler;
    for (int i = 0; i < m_alanlar.size(); ++i) {
        const QString metin = m_alanlar.at(i)->text();
        if (metin.isEmpty())
            continue;
        // Both sides go through the server's letter folding; the typed text only as a value.
        const QString ad = QStringLiteral("p%1").arg(i);
        // Parameters are named by the box's position: the text "abc" in the second box is bound as
        // :p1 with "%abc%", a contains match on the converted text. Empty boxes add no condition.
        const QString desen = QLatin1Char('%') + NetsisMetni(metin) + QLatin1Char('%');
        q->add(QStringLiteral(" and dbo.af_EngChange(") + m_alanlar.at(i)->objectName()
               + QStringLiteral(",'') LIKE dbo.af_EngChange(:") + ad + QStringLiteral(",'')"));
        q->bind(ad, desen);
        parametreler.insert(ad, desen);
    }
    // The restriction follows the search conditions, and the sort comes last.
    if (!fKisit.isEmpty())
        q->add(fKisit);
    if (!SortField.isEmpty())
        q->add(QStringLiteral(" ORDER BY ") + SortField);
    // The statement text and its parameters are kept as the last ones run.
    m_sonSql = q->sqlText();
    m_sonParametreler = parametreler;

    q->open();
    // The model reads the rows in batches as the grid scrolls, so the whole source stays
    // reachable without reading it all up front.
    model->setQuery(std::move(q));
    m_sonucAcik = true;

    grdRehberTableView->setFocus(Qt::OtherFocusReason);
    // With the grid focused, Enter should choose a row rather than search again.
    btnBul->setDefault(false);
    if (model->rowCount() > 0)
        grdRehberTableView->setCurrentIndex(model->index(0, 0));
}

bool TBaseRehberForm::Sec()
{
    const GridModel* model = grdRehberTableView->gridModel();
    // With no open result, or no rows, nothing is chosen and the dialog stays open.
    if (!m_sonucAcik || model->rowCount() == 0)
        return false;
    // A ReturnField missing from the result is a setup error, so it throws instead of returning an
    // empty choice.
    if (model->fieldIndex(ReturnField) < 0)
        throw std::logic_error("TBaseRehberForm: the key column is not part of the result");
    int satir = grdRehberTableView->currentRowIndex();
    if (satir < 0 || satir >= model->rowCount())
        satir = 0;
    const QVariant v = model->value(satir, ReturnField);
    // A null database value becomes an empty string.
    ReturnValue = v.isNull() ? QString() : v.toString();
    accept();
    return true;
}

void TBaseRehberForm::showEvent(QShowEvent* event)
{
    // The main window's colour, and centred on it (a dialog with a parent is centred by Qt).
    AnaPencereRenginiAl(this);
    QDialog::showEvent(event);
    // Focus is set after the base show so the named box gets it; a name with no box leaves focus
    // where Qt put it.
    if (QLineEdit* e = alan(FocusControlName))
        e->setFocus(Qt::OtherFocusReason);
}

bool TBaseRehberForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdRehberTableView) {
        // Enter chooses from the grid; everywhere else "Bul" is the default button.
        if (event->type() == QEvent::FocusIn)
            btnBul->setDefault(false);
        else if (event->type() == QEvent::FocusOut)
            btnBul->setDefault(true);
        else if (enterTusu(event)) {
            Sec();
            // Returning true consumes the key, so the default button does not run as well.
            return true;
        }
    } else if (enterTusu(event) && m_alanlar.contains(qobject_cast<QLineEdit*>(watched))) {
        Bul();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
