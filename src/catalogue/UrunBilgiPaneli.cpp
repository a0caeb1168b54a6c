/*
 * Builds a hideable group box that shows price and discount values from the focused row of a
 * search grid, together with the product's stored note. izgarayaBagla ties it to one
 * AramaIzgarasi: a focus change refills the fields and the note, and a column-settings change
 * decides which discount fields are visible. Company settings rename the captions and set the
 * panel's visibility, and ackIskontoExecute switches it on and off. The note memo refuses
 * selection, the context menu and the copy key.
 */
#include "catalogue/UrunBilgiPaneli.h"

#include "base/Metin.h"
#include "base/Query.h"
#include "base/TProperties.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/KolonAyarlari.h"
#include "support/grid/GridModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A read-only, right-aligned field. Because it cannot take focus, Tab skips it.
QLineEdit* tutarAlani(const QString& ad, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(70);
    return e;
}

// A caption above its field.
QWidget* alan(QLabel* etiket, QLineEdit* kutu, QWidget* parent)
{
    // The caption and field are moved under the new widget, which then owns them, whatever their
    // parent was before.
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(1);
    etiket->setParent(w);
    kutu->setParent(w);
    l->addWidget(etiket);
    l->addWidget(kutu);
    return w;
}

QLabel* etiket(const QString& ad, const QString& baslik)
{
    // Created without a parent; alan gives it one. An empty name sets no object name.
    auto* l = new QLabel(baslik);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    return l;
}

// ",0.00;-,0.00"
QString tutar(const QVariant& v)
{
    double d = 0;
    // A value that is not a number shows as empty text, not as 0,00.
    if (!GridColumn::toNumber(v, &d))
        return {};
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // In the Turkish format, 1234.5 becomes "1.234,50" and -3 becomes "-3,00".
    return tr.toString(d, 'f', 2);
}

bool ctrlC(const QKeyEvent* k)
{
    // Covers the platform copy key and any Ctrl+C, including with Shift held.
    return k->matches(QKeySequence::Copy)
        || ((k->modifiers() & Qt::ControlModifier) && k->key() == Qt::Key_C);
}

} // namespace

UrunBilgiPaneli::UrunBilgiPaneli(QWidget* parent)
    : QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), parent)
{
    setObjectName(QStringLiteral("pnlIskonto"));

    ackIskonto = new QAction(QStringLiteral("Ürün Bilgileri"), this);
    ackIskonto->setObjectName(QStringLiteral("ackIskonto"));
    ackIskonto->setShortcut(QKeySequence(Qt::Key_F12));
    connect(ackIskonto, &QAction::triggered, this, &UrunBilgiPaneli::ackIskontoExecute);

    numListeFiyati = tutarAlani(QStringLiteral("numListeFiyati"), this);
    numGenel1 = tutarAlani(QStringLiteral("numGenel1"), this);
    numGenel2 = tutarAlani(QStringLiteral("numGenel2"), this);
    numGenel3 = tutarAlani(QStringLiteral("numGenel3"), this);
    numSatir1 = tutarAlani(QStringLiteral("numSatir1"), this);
    numSatir2 = tutarAlani(QStringLiteral("numSatir2"), this);
    numSatir3 = tutarAlani(QStringLiteral("numSatir3"), this);
    numSatir4 = tutarAlani(QStringLiteral("numSatir4"), this);
    numNetMaliyet = tutarAlani(QStringLiteral("numNetMaliyet"), this);
    numKdvliNetMaliyet = tutarAlani(QStringLiteral("numKdvliNetMaliyet"), this);
    lblGenel1 = etiket(QStringLiteral("lblGenel1"), QStringLiteral("Genel İsk. 1"));
    lblGenel2 = etiket(QStringLiteral("lblGenel2"), QStringLiteral("Genel İsk. 2"));
    lblGenel3 = etiket(QStringLiteral("lblGenel3"), QStringLiteral("Genel İsk. 3"));
    lblSatir1 = etiket(QStringLiteral("lblSatir1"), QStringLiteral("Satır İsk. 1"));
    lblSatir2 = etiket(QStringLiteral("lblSatir2"), QStringLiteral("Satır İsk. 2"));
    lblSatir3 = etiket(QStringLiteral("lblSatir3"), QStringLiteral("Satır İsk. 3"));
    lblSatir4 = etiket(QStringLiteral("lblSatir4"), QStringLiteral("Satır İsk. 4"));

    auto panel = [this](const char* ad) {
        auto* w = new QWidget(this);
        w->setObjectName(QLatin1String(ad));
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        return w;
    };
    // pnlGenel1 holds general discounts 1 and 2, and pnlGenel2 holds 3. Likewise pnlSatir1 holds
    // line discounts 1 and 2, and pnlSatir2 holds 3. Line discount 4 lies outside the panels.
    pnlGenel1 = panel("pnlGenel1");
    pnlGenel2 = panel("pnlGenel2");
    pnlSatir1 = panel("pnlSatir1");
    pnlSatir2 = panel("pnlSatir2");
    pnlGenel1->layout()->addWidget(alan(lblGenel1, numGenel1, pnlGenel1));
    pnlGenel1->layout()->addWidget(alan(lblGenel2, numGenel2, pnlGenel1));
    pnlGenel2->layout()->addWidget(alan(lblGenel3, numGenel3, pnlGenel2));
    pnlSatir1->layout()->addWidget(alan(lblSatir1, numSatir1, pnlSatir1));
    pnlSatir1->layout()->addWidget(alan(lblSatir2, numSatir2, pnlSatir1));
    pnlSatir2->layout()->addWidget(alan(lblSatir3, numSatir3, pnlSatir2));

    mmBilgi = new QPlainTextEdit(this);
    mmBilgi->setObjectName(QStringLiteral("mmBilgi"));
    mmBilgi->setReadOnly(true);
    // The note is read, never copied: no selection, no drag, no context menu (`ppBilgi` is
    // empty), and the copy key is swallowed.
    mmBilgi->setTextInteractionFlags(Qt::NoTextInteraction);
    mmBilgi->setFocusPolicy(Qt::StrongFocus);
    mmBilgi->setContextMenuPolicy(Qt::PreventContextMenu);
    mmBilgi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmBilgi->setMaximumHeight(90);
    mmBilgi->setMinimumWidth(160);
    mmBilgi->installEventFilter(this);

    // Two rows of prices (general discounts over line discounts) with the note beside them: the
    // panel fits under the grid on a 1366-pixel screen and stays low.
    auto* fiyatlar = new QHBoxLayout;
    fiyatlar->setSpacing(4);
    fiyatlar->addWidget(alan(etiket({}, QStringLiteral("Liste Fiyatı")), numListeFiyati, this));
    fiyatlar->addWidget(pnlGenel1);
    fiyatlar->addWidget(pnlGenel2);
    fiyatlar->addWidget(alan(etiket({}, QStringLiteral("Net Maliyet")), numNetMaliyet, this));
    fiyatlar->addStretch(1);
    auto* satirlar = new QHBoxLayout;
    satirlar->setSpacing(4);
    satirlar->addWidget(pnlSatir1);
    satirlar->addWidget(pnlSatir2);
    satirlar->addWidget(alan(lblSatir4, numSatir4, this));
    satirlar->addWidget(alan(etiket({}, QStringLiteral("Kdvli Net Maliyet")), numKdvliNetMaliyet, this));
    satirlar->addStretch(1);
    auto* sol = new QVBoxLayout;
    sol->setSpacing(2);
    sol->addLayout(fiyatlar);
    sol->addLayout(satirlar);
    auto* dis = new QHBoxLayout(this);
    dis->addLayout(sol);
    dis->addWidget(mmBilgi, 1);

    // Starts hidden.
    hide();   // shown by F12 or the company setting
}

void UrunBilgiPaneli::izgarayaBagla(AramaIzgarasi* izgara)
{
    // Removes only the old grid's connections to this panel, so a second binding does not make
    // each change arrive twice.
    if (m_izgara)
        disconnect(m_izgara, nullptr, this, nullptr);
    m_izgara = izgara;
    // A null grid just unbinds the panel.
    if (!izgara)
        return;
    connect(izgara, &AramaIzgarasi::odakSatiriDegisti, this, [this](int satir) {
        satirGoster(satir);
        notuYenile();
    });
    connect(izgara, &AramaIzgarasi::kolonAyarlariDegisti, this, &UrunBilgiPaneli::kolonAyarlariniUygula);
}

void UrunBilgiPaneli::sirketAyarlariniUygula(const TProperties& p)
{
    // IskKolon1 to IskKolon7 rename the seven discount captions in order. An empty setting keeps
    // the default caption.
    const std::pair<QLabel*, QString> basliklar[] = {
        {lblGenel1, p.IskKolon1}, {lblGenel2, p.IskKolon2}, {lblGenel3, p.IskKolon3}, {lblSatir1, p.IskKolon4},
        {lblSatir2, p.IskKolon5}, {lblSatir3, p.IskKolon6}, {lblSatir4, p.IskKolon7},
    };
    for (const auto& [l, b] : basliklar)
        if (!b.isEmpty())
            l->setText(b);
    // Visibility comes from the company setting and overrides the last F12 state.
    setVisible(p.FiyatSekmesi);
}

void UrunBilgiPaneli::kolonAyarlariniUygula(const KolonAyarlari& a)
{
    const std::tuple<QLabel*, QLineEdit*, const char*> alanlar[] = {
        {lblGenel1, numGenel1, "kl_isk1"}, {lblGenel2, numGenel2, "kl_isk2"}, {lblGenel3, numGenel3, "kl_isk3"},
        {lblSatir1, numSatir1, "kl_isk4"}, {lblSatir2, numSatir2, "kl_isk5"}, {lblSatir3, numSatir3, "kl_isk6"},
        {lblSatir4, numSatir4, "kl_isk7"},
    };
    // Each caption and field pair follows its own flag: kl_isk1…3 for the general fields and
    // kl_isk4…7 for the line fields.
    for (const auto& [l, n, bayrak] : alanlar) {
        const bool g = a.gorunur(QLatin1String(bayrak));
        l->setVisible(g);
        n->setVisible(g);
    }
    // A panel stays visible while any of its flags is on. With only kl_isk2 on, both general
    // panels show, but they contain only general discount 2.
    const bool genel = a.gorunur(QStringLiteral("kl_isk1")) || a.gorunur(QStringLiteral("kl_isk2"))
        || a.gorunur(QStringLiteral("kl_isk3"));
    const bool satir = a.gorunur(QStringLiteral("kl_isk4")) || a.gorunur(QStringLiteral("kl_isk5"))
        || a.gorunur(QStringLiteral("kl_isk6"));
    pnlGenel1->setVisible(genel);
    pnlGenel2->setVisible(genel);
    pnlSatir1->setVisible(satir);
    pnlSatir2->setVisible(satir);
}

void UrunBilgiPaneli::ackIskontoExecute()
{
    // Flips the panel between shown and hidden.
    setVisible(isHidden());
    if (!isHidden() && m_izgara) {
        // What the panel shows is the focused row now, not the one of when it was hidden.
        const auto s = m_izgara->odakSatiri();
        // With no focused row, -1 is passed and every field is cleared.
        satirGoster(s ? s->satir : -1);
        notuYenile();
    }
}

void UrunBilgiPaneli::satirGoster(int satir)
{
    const GridModel* m = m_izgara ? m_izgara->model() : nullptr;
    auto yaz = [m, satir](QLineEdit* e, const char* alan) {
        // Empty when no grid is bound or the row is below 0.
        e->setText(m && satir >= 0 ? tutar(m->value(satir, QLatin1String(alan))) : QString());
    };
    yaz(numListeFiyati, "liste_fiat");
    yaz(numGenel1, "ORAN1");
    yaz(numGenel2, "ORAN2");
    yaz(numGenel3, "ORAN3");
    yaz(numSatir1, "ORAN4");
    yaz(numSatir2, "ORAN5");
    yaz(numSatir3, "ORAN6");
    yaz(numSatir4, "ORAN7");
    yaz(numNetMaliyet, "netmaliyet");
    yaz(numKdvliNetMaliyet, "KDVNETMALIYET");
}

void UrunBilgiPaneli::notuYenile()
{
    // The note is read only while someone can see it.
    if (isHidden() || !m_izgara)
        return;
    const auto s = m_izgara->odakSatiri();
    // With no focused row, the note is emptied instead of keeping the previous product's note.
    if (!s) {
        mmBilgi->clear();
        return;
    }
    Query q;
    q.sql(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"));
    // The code is mapped before the lookup. A product without a note row shows an empty memo.
    q.bind(QStringLiteral("STOKKODU"), NetsisMetni(s->stokKodu));
    q.open();
    mmBilgi->setPlainText(q.eof() ? QString() : q.text(QStringLiteral("BILGI")));
}

bool UrunBilgiPaneli::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mmBilgi) {
        switch (event->type()) {
        // Accepting the override keeps application shortcuts for Ctrl+C from firing while the memo
        // has focus.
        case QEvent::ShortcutOverride:
            // Ctrl+C stays with the memo, so that no copy command elsewhere takes it.
            if (ctrlC(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            // Consumes the copy key press so the memo never acts on it.
            if (ctrlC(static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::KeyRelease: {
            QClipboard* pano = QApplication::clipboard();
            // On every key release in the memo, whatever key it is, clipboard content that holds
            // text is cleared.
            if (const QMimeData* d = pano->mimeData(); d && d->hasText())
                pano->clear();
            if (ctrlC(static_cast<QKeyEvent*>(event)))
                return true;
            break;
        }
        default:
            break;
        }
    }
    // Everything else, and every event of other objects, goes to the base class.
    return QGroupBox::eventFilter(watched, event);
}
