/*
 * Builds and runs a product search page: a fixed-width criteria panel of text boxes, drop-downs
 * and check boxes on the left, and a tab widget with the result grid and an OEM-numbers page on
 * the right. baglan must come first, then girisSonrasiKur fills the drop-downs from stored
 * procedures; picking a vehicle make or a main category reloads the dependent model or
 * sub-category list. A search can start from the Find button, from Enter in any criterion, from an
 * equivalents or complementary request, or from the view toggle. It turns every criterion into a
 * parameter of the current search procedure, gives the opened Query to the grid, writes a log row
 * and stores the criteria in a fixed-size history that the "<" button walks backward through.
 */
#include "AramaSayfasi.h"

#include "AramaIzgarasi.h"
#include "OemNumaralariSayfasi.h"

#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/TfrmPreloader.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Text parameters are sent as empty strings, never as NULL.
QString bosDegil(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// The value of the selected item of an image drop-down; empty when none is selected.
QString secilenDeger(const QComboBox* c)
{
    const int i = c->currentIndex();
    // Index -1 gives an empty string without reading item data. The cmbAna placeholder at index 0
    // returns " ", not empty, so callers that must skip it check the index themselves.
    return i < 0 ? QStringLiteral("") : bosDegil(c->itemData(i).toString());
}

// The text a drop-down shows: the edit text of an editable one, else the selected item's text
// (for an image drop-down its description).
QString gorunenMetin(const QComboBox* c)
{
    // For an editable drop-down this is whatever was typed, even text that matches no item.
    return bosDegil(c->currentText());
}

// Replaces a plain drop-down's items; nothing is selected afterwards.
void FillCombo(QComboBox* c, const QStringList& liste)
{
    // Blocking signals keeps clear() and the refill from firing currentIndexChanged, which for
    // cmbAracMarka would start a model reload.
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(liste);
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->clearEditText();
}

// Appends one image-drop-down item per row: value = column 0, description = column 1.
void imajKalemleriEkle(QComboBox* c, Query& q)
{
    // A result with no columns leaves the drop-down untouched.
    const QStringList kolonlar = q.columns();
    if (kolonlar.isEmpty())
        return;
    // The selection is put back after the append, so items added behind an existing entry do not
    // select anything. For cmbAna, index -1 stays -1 with the " " placeholder still at index 0.
    const int secili = c->currentIndex();
    const QSignalBlocker b(c);
    for (; !q.eof(); q.next()) {
        const QString deger = bosDegil(q.value(kolonlar.at(0)).toString());
        // A one-column result uses the value as its own description.
        const QString aciklama = kolonlar.size() > 1 ? bosDegil(q.value(kolonlar.at(1)).toString()) : deger;
        c->addItem(aciklama, deger);
    }
    c->setCurrentIndex(secili);
}

// The first column of every row, as text.
QStringList ilkKolon(Query& q, const QString& kolon = {})
{
    QStringList liste;
    const QStringList kolonlar = q.columns();
    if (kolonlar.isEmpty())
        return liste;
    // A named column such as "MARKA" is read by name; with no name the first result column is
    // used.
    const QString ad = kolon.isEmpty() ? kolonlar.at(0) : kolon;
    for (; !q.eof(); q.next())
        liste << bosDegil(q.value(ad).toString());
    return liste;
}

// A list whose first entry is empty, so that "no choice" can be picked again.
QStringList bosIleBaslayan(QStringList liste)
{
    // {"A","B"} becomes {"","A","B"}; {"","A"} is returned unchanged; an empty list becomes {""}.
    if (liste.isEmpty() || !liste.first().isEmpty())
        liste.prepend(QStringLiteral(""));
    return liste;
}

// Selects the item whose text matches exactly, or clears the selection for empty text. An editable
// drop-down also keeps the text as edit text when no item matches. Signals are not blocked, so
// selecting in cmbAracMarka runs its change handler.
void comboSec(QComboBox* c, const QString& metin)
{
    if (c->isEditable()) {
        const int i = c->findText(metin, Qt::MatchExactly);
        c->setCurrentIndex(metin.isEmpty() ? -1 : i);
        c->setEditText(metin);
        return;
    }
    c->setCurrentIndex(metin.isEmpty() ? -1 : c->findText(metin, Qt::MatchExactly));
}

// Typed codes follow Turkish upper-case rules (i → İ) as they are typed.
void buyukHarfYap(QLineEdit* e)
{
    // setText fires textChanged again; that second call finds the text already upper case and
    // returns at once.
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& metin) {
        const QString buyuk = TurkceBuyukHarf(metin);
        if (buyuk == metin)
            return;
        // setText would put the cursor at the end, so the old position is moved by the change in
        // length and capped at the new end. Typing "i" at position 3 of "ab" + "i" gives the same
        // length, so the cursor stays at 3.
        const int imlec = e->cursorPosition();
        e->setText(buyuk);
        e->setCursorPosition(qMin(imlec + int(buyuk.size() - metin.size()), int(buyuk.size())));
    });
}

} // namespace

AramaSayfasi::AramaSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("tabArama"), QStringLiteral("Arama"), {}, parent)
{
    // The base page brings a "not yet available" note; this page fills the place itself.
    QLayout* kok = layout();
    // Each taken item's widget is deleted with it; deleting a null widget for a spacer or layout
    // item does nothing.
    while (QLayoutItem* oge = kok->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }

    auto* yatay = new QHBoxLayout;
    yatay->setContentsMargins(0, 0, 0, 0);
    kok->addItem(yatay);

    // Must run before the connections below, which use the buttons and drop-downs it creates.
    kriterPaneliniKur();
    // The criteria keep their width; the grid takes the rest of the page.
    pnlSearchNew->setFixedWidth(430);
    yatay->addWidget(pnlSearchNew);

    pgcAna = new QTabWidget(this);
    pgcAna->setObjectName(QStringLiteral("pgcAna"));
    tabStokListesi = new QWidget(pgcAna);
    tabStokListesi->setObjectName(QStringLiteral("tabStokListesi"));
    auto* izgaraYerlesimi = new QVBoxLayout(tabStokListesi);
    izgaraYerlesimi->setContentsMargins(0, 0, 0, 0);
    grdArama = new AramaIzgarasi(tabStokListesi);
    izgaraYerlesimi->addWidget(grdArama, 1);
    pgcAna->addTab(tabStokListesi, QStringLiteral("Stok Listesi"));
    // The OEM numbers of the focused result row, read again whenever their page comes up.
    tabOemNumaralari = new OemNumaralariSayfasi(grdArama, pgcAna);
    pgcAna->addTab(tabOemNumaralari, QStringLiteral("OEM Numaraları"));
    yatay->addWidget(pgcAna, 1);

    actBul = new QAction(QStringLiteral("Bul"), this);
    actBul->setObjectName(QStringLiteral("actBul"));
    connect(actBul, &QAction::triggered, this, [this] { actBulExecute(); });
    // The button goes through the action, so while actBul is disabled during a search, clicks do
    // nothing.
    connect(btnBul, &QPushButton::clicked, actBul, &QAction::trigger);

    actTemizle = new QAction(QStringLiteral("Temizle"), this);
    actTemizle->setObjectName(QStringLiteral("actTemizle"));
    actTemizle->setShortcut(QKeySequence(Qt::Key_F3));
    connect(actTemizle, &QAction::triggered, this, [this] { actTemizleExecute(); });
    connect(btnTemizle, &QPushButton::clicked, actTemizle, &QAction::trigger);

    ackHizliArama = new QAction(QStringLiteral("Hızlı Arama"), this);
    ackHizliArama->setObjectName(QStringLiteral("ackHizliArama"));
    ackHizliArama->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(ackHizliArama, &QAction::triggered, this, [this] { ackHizliAramaExecute(); });

    // Actions added to the page fire only while focus is inside it; kisayollariEkle puts the same
    // actions on a window as well.
    addAction(actTemizle);
    addAction(ackHizliArama);

    // Enter in the grid belongs to the grid; the grid starts an equivalents search through us.
    btnBul->setDefault(true);
    grdArama->setBulDugmesi(btnBul);
    grdArama->setMuadilArama([this](const QString& muadilKod) { muadilAra(muadilKod); });

    connect(btnOnceki, &QPushButton::clicked, this, [this] { btnOncekiClick(); });
    connect(btnGorunum, &QPushButton::clicked, this, [this] { btnGorunumClick(); });
    // Changing the main category or the vehicle make reloads the dependent list at once.
    connect(cmbAna, &QComboBox::currentIndexChanged, this, [this] { cmbAnaPropertiesChange(); });
    connect(cmbAracMarka, &QComboBox::currentIndexChanged, this, [this] { cmbAracMarkaPropertiesChange(); });
}

AramaSayfasi::~AramaSayfasi() = default;

void AramaSayfasi::kriterPaneliniKur()
{
    pnlSearchNew = new QWidget(this);
    pnlSearchNew->setObjectName(QStringLiteral("pnlSearchNew"));
    auto* l = new QVBoxLayout(pnlSearchNew);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(3);

    // Each helper appends to the panel layout, so the order of the calls below is the order on
    // screen.
    auto etiket = [this, l](const char* ad, const QString& metin) {
        auto* e = new QLabel(metin, pnlSearchNew);
        e->setObjectName(QString::fromLatin1(ad));
        l->addWidget(e);
        return e;
    };
    auto liste = [this, l](const char* ad, bool duzenlenir) {
        auto* c = new QComboBox(pnlSearchNew);
        c->setObjectName(QString::fromLatin1(ad));
        c->setEditable(duzenlenir);
        if (duzenlenir)
            c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(200);
        l->addWidget(c);
        return c;
    };
    auto kutu = [this, l](const char* ad, const QString& metin) {
        auto* k = new QCheckBox(metin, pnlSearchNew);
        k->setObjectName(QString::fromLatin1(ad));
        l->addWidget(k);
        return k;
    };
    auto kod = [this, l](const char* ad) {
        auto* e = new QLineEdit(pnlSearchNew);
        e->setObjectName(QString::fromLatin1(ad));
        l->addWidget(e);
        return e;
    };

    lblHizliArama = etiket("lblHizliArama", QStringLiteral("Hızlı Arama"));
    edtHizliArama = kod("edtHizliArama");
    buyukHarfYap(edtHizliArama);
    edtHizliArama->installEventFilter(this);   // double-click selects everything

    lblTedarikci = etiket("lblTedarikci", QStringLiteral("Tedarikçi"));
    lblTedarikci->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    lblTedarikci->setCursor(Qt::PointingHandCursor);
    lblTedarikci->installEventFilter(this);
    cmbMarka = liste("cmbMarka", true);

    lblAracMarka = etiket("lblAracMarka", QStringLiteral("Araç Marka"));
    cmbAracMarka = liste("cmbAracMarka", false);
    lblModel = etiket("lblModel", QStringLiteral("Araç Model"));
    cmbModel = liste("cmbModel", false);

    lblAna = etiket("lblAna", QStringLiteral("Ürün Ana Kategori"));
    cmbAna = liste("cmbAna", false);
    // A placeholder with value " " and no text at index 0; choosing it shows an empty box and
    // gorunenMetin treats it as no category.
    cmbAna->addItem(QString(), QStringLiteral(" "));
    cmbAna->setCurrentIndex(-1);
    lblAlt1 = etiket("lblAlt1", QStringLiteral("Ürün Alt Kategori"));
    cmbAlt1 = liste("cmbAlt1", false);
    lblAlt2 = etiket("lblAlt2", QStringLiteral("Alt Ürün Grubu 2"));
    cmbAlt2 = liste("cmbAlt2", false);

    lblDurum = etiket("lblDurum", QStringLiteral("Stok Durumu"));
    cmbDurum = liste("cmbDurum", false);
    struct Durum {
        const char* deger;
        const char* aciklama;
        int ikon;
    };
    // The first entry is a blank "no status" choice with value " "; entries with ikon -1 get no
    // icon.
    static const Durum durumlar[] = {
        {" ", "", -1},
        {"S1", "Var", 11},
        {"S2", "Kritik", 13},
        {"S3", "Tedarik Sürecinde", 25},
        {"S4", "Sipariş İle", 22},
        {"S5", "Yok", 12},
        {"S6", "Arayınız", 19},
        {"S7", "Mal Kabul Aşamasında", 27},
        {"S8", "Fabrikada var", 29},
    };
    for (const Durum& d : durumlar)
        cmbDurum->addItem(d.ikon < 0 ? QIcon() : AramaIzgarasi::kucukIkon(d.ikon), QString::fromUtf8(d.aciklama), QString::fromLatin1(d.deger));
    // Starts with nothing selected, which vrtkontrol reads as "no status criterion".
    cmbDurum->setCurrentIndex(-1);

    chkKmp = kutu("chkKmp", QStringLiteral("Kampanya"));
    chkYeni = kutu("chkYeni", QStringLiteral("Yeni Ürün"));

    // Keys set by the equivalents and complementary actions; never typed by the user.
    edtMuadil = kod("edtMuadil");
    edtMuadil->hide();
    edtTamamlayici = kod("edtTamamlayici");
    edtTamamlayici->hide();
    // Criteria that only some firm profiles show.
    edtOrjinalKodu = kod("edtOrjinalKodu");
    edtOrjinalKodu->hide();
    buyukHarfYap(edtOrjinalKodu);
    edtGrupKodu = kod("edtGrupKodu");
    edtGrupKodu->hide();
    buyukHarfYap(edtGrupKodu);
    chkLDYedek = kutu("chkLDYedek", QString());
    chkLDYedek->hide();

    auto* dugmeler = new QHBoxLayout;
    auto dugme = [this, dugmeler](const char* ad, const QString& metin, const QString& ipucu) {
        auto* b = new QPushButton(metin, pnlSearchNew);
        b->setObjectName(QString::fromLatin1(ad));
        if (!ipucu.isEmpty())
            b->setToolTip(ipucu);
        dugmeler->addWidget(b);
        return b;
    };
    btnOnceki = dugme("btnOnceki", QStringLiteral("<"), QStringLiteral("Önceki Aramalar"));
    btnOnceki->setMaximumWidth(32);
    btnBul = dugme("btnBul", QStringLiteral("Bul"), QString());
    btnTemizle = dugme("btnTemizle", QStringLiteral("Temizle"), QString());
    l->addSpacing(6);
    l->addLayout(dugmeler);
    btnGorunum = new QPushButton(QStringLiteral("Katalog Görünüm"), pnlSearchNew);
    btnGorunum->setObjectName(QStringLiteral("btnGorunum"));
    btnGorunum->setToolTip(QStringLiteral("Görünüm"));
    btnGorunum->hide();
    l->addWidget(btnGorunum);
    l->addStretch(1);

    // Enter in any criterion runs the search, as the panel's default button would.
    for (QWidget* w : pnlSearchNew->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w))
            w->installEventFilter(this);
    }
}

bool AramaSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // While a drop-down's list is open, Enter picks the item instead of searching.
            if (auto* c = qobject_cast<QComboBox*>(watched); c && c->view() && c->view()->isVisible())
                break;
            actBul->trigger();
            // Returning true consumes the key so the focused widget never sees it.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == edtHizliArama) {
            edtHizliArama->selectAll();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == lblTedarikci && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            lblTedarikciClick();
            return true;
        }
        break;
    default:
        break;
    }
    // Every event not handled above goes to the base page's filter.
    return CalismaSayfasi::eventFilter(watched, event);
}

// ---- set-up ----

void AramaSayfasi::baglan(TProperties& profil, TProgramUser& kullanici)
{
    // Only the addresses are kept: the profile and user must outlive the page. girisSonrasiKur and
    // actBulExecute throw until this has run.
    m_profil = &profil;
    m_kullanici = &kullanici;
    grdArama->baglan(profil, kullanici);
}

void AramaSayfasi::kisayollariEkle(QWidget* pencere)
{
    if (!pencere)
        return;
    pencere->addAction(actTemizle);
    pencere->addAction(ackHizliArama);
}

void AramaSayfasi::izgaraYaninaEkle(QWidget* panel)
{
    if (!panel)
        return;
    // Companion panels (product information, icon legend) go under the grid.
    panel->setParent(tabStokListesi);
    // Added after the grid with no stretch, so the grid keeps the spare height.
    tabStokListesi->layout()->addWidget(panel);
}

void AramaSayfasi::kriterAltinaEkle(QWidget* panel)
{
    if (!panel)
        return;
    // Reparenting hands ownership of the panel to the criteria panel.
    panel->setParent(pnlSearchNew);
    auto* l = static_cast<QVBoxLayout*>(pnlSearchNew->layout());
    // Before the closing stretch, so the panel sits right under the buttons.
    l->insertWidget(l->count() - 1, panel);
}

void AramaSayfasi::girisSonrasiKur()
{
    if (!m_profil)
        throw std::logic_error("AramaSayfasi::baglan was not called");
    // gorunumAyarla runs here only when the profile asks for catalogue view; otherwise the search
    // procedure is not changed here.
    if (m_profil->KatalogGorunum)
        gorunumAyarla(true);
    // Supplier, vehicle-make and main-category lists are loaded once here; models and
    // sub-categories load later on demand.
    actTedarikciLoadExecute();
    actMarkaLoadExecute();
    actAnaKategoriLoadExecute();
    FirmaProfiliUygula();
}

void AramaSayfasi::FirmaProfiliUygula()
{
    if (!m_profil)
        return;
    // One firm-profile value renames the supplier label, shows the view toggle and widens the
    // quick-search box.
    if (m_profil->FCompanyBr == QLatin1String("Veltra")) {
        lblTedarikci->setText(QStringLiteral("Marka"));
        btnGorunum->show();
        edtHizliArama->setFixedWidth(400);
    }
}

void AramaSayfasi::gorunumAyarla(bool katalog)
{
    // btnGorunumClick reads this 1/0 flag to choose the opposite view.
    m_gorunumEtiketi = katalog ? 1 : 0;
    btnGorunum->setText(katalog ? QStringLiteral("Liste Görünüm") : QStringLiteral("Katalog Görünüm"));
    // The procedure name is joined into the SQL text of every later search.
    AramaProseduru = katalog ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste");
    grdArama->gorunumAyarla(katalog);
}

// ---- list loaders ----

void AramaSayfasi::actTedarikciLoadExecute()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_Marka"));
    q.open();
    // Reads the "MARKA" column; the leading empty entry lets the user go back to "any supplier".
    FillCombo(cmbMarka, bosIleBaslayan(ilkKolon(q, QStringLiteral("MARKA"))));
}

void AramaSayfasi::actMarkaLoadExecute()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_AracMarka"));
    q.open();
    FillCombo(cmbAracMarka, bosIleBaslayan(ilkKolon(q)));
}

void AramaSayfasi::actModelLoadExecute()
{
    Query q;
    // The make is bound by its visible text, as the list holds only text.
    q.sql(QStringLiteral("EXEC ap_AracModel :MARKA")).bind(QStringLiteral("MARKA"), gorunenMetin(cmbAracMarka));
    q.open();
    // Unlike the make list, the model list gets no leading empty entry.
    FillCombo(cmbModel, ilkKolon(q));
}

void AramaSayfasi::actAnaKategoriLoadExecute()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_AnaKategori"));
    q.open();
    imajKalemleriEkle(cmbAna, q);
}

void AramaSayfasi::actAltKategoriLoadExecute()
{
    Query q;
    // The selected main-category value gets "%" appended: value A is sent as "A%". cmbAlt1 has
    // already been cleared by cmbAnaPropertiesChange, so the rows are not appended to old ones.
    q.sql(QStringLiteral("EXEC ap_AltKategori :KOD")).bind(QStringLiteral("KOD"), secilenDeger(cmbAna) + QLatin1Char('%'));
    q.open();
    imajKalemleriEkle(cmbAlt1, q);
}

void AramaSayfasi::actAltKategori2LoadExecute()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_AltKategori2"));
    q.open();
    // This list is emptied before the append and left with no selection, all without signals.
    const QSignalBlocker b(cmbAlt2);
    cmbAlt2->clear();
    imajKalemleriEkle(cmbAlt2, q);
    cmbAlt2->setCurrentIndex(-1);
}

void AramaSayfasi::cmbAnaPropertiesChange()
{
    // The sub-categories belong to the main category: they go whenever it changes.
    {
        const QSignalBlocker b(cmbAlt1);
        cmbAlt1->clear();
        cmbAlt1->setCurrentIndex(-1);
    }
    // Both the placeholder and no selection show empty text, so they clear the sub-categories
    // without querying.
    if (!gorunenMetin(cmbAna).isEmpty())
        actAltKategoriLoadExecute();
}

void AramaSayfasi::cmbAracMarkaPropertiesChange()
{
    {
        const QSignalBlocker b(cmbModel);
        cmbModel->clear();
        cmbModel->setCurrentIndex(-1);
    }
    // Clearing the make (index -1 or the empty first entry) empties the models without a query.
    if (!gorunenMetin(cmbAracMarka).isEmpty())
        actModelLoadExecute();
}

// ---- pages ----

void AramaSayfasi::aramaSayfasiniAc()
{
    // A page opener set from outside takes precedence; without one the page can only show itself
    // when it sits in a stacked widget.
    if (m_sayfaAcici) {
        m_sayfaAcici();
    } else if (auto* yigin = qobject_cast<QStackedWidget*>(parentWidget())) {
        // A page of a tab widget goes through the tab widget, so its tab follows.
        if (auto* sekmeler = qobject_cast<QTabWidget*>(yigin->parentWidget()))
            sekmeler->setCurrentWidget(this);
        else
            yigin->setCurrentWidget(this);
    }
}

bool AramaSayfasi::aramaSayfasiAktif() const
{
    // A page that is not in a stacked widget is treated as always visible.
    if (auto* yigin = qobject_cast<QStackedWidget*>(parentWidget()))
        return yigin->currentWidget() == this;
    return true;
}

// ---- criteria ----

bool AramaSayfasi::vrtkontrol() const
{
    // Category drop-downs count through their visible text, so the cmbAna placeholder does not
    // count as a criterion.
    const QString metinler[] = {
        edtHizliArama->text(), gorunenMetin(cmbAna), gorunenMetin(cmbAlt1), gorunenMetin(cmbAlt2),
        gorunenMetin(cmbMarka), gorunenMetin(cmbModel), edtGrupKodu->text(), edtOrjinalKodu->text(),
        gorunenMetin(cmbAracMarka), edtMuadil->text(), edtTamamlayici->text(),
    };
    for (const QString& m : metinler) {
        if (!m.isEmpty())
            return true;
    }
    // Any selected status, even the blank entry at index 0, counts, as does any ticked box, hidden
    // chkLDYedek included.
    return cmbDurum->currentIndex() != -1 || chkKmp->isChecked() || chkYeni->isChecked() || chkLDYedek->isChecked();
}

QString AramaSayfasi::kriterOzeti() const
{
    QString ozet;
    // Empty values are skipped. With "FREN" typed and campaign ticked the result is "[Hızlı
    // Arama]->{FREN} [Kampanya]->{x} ".
    auto ekle = [&ozet](const QString& baslik, const QString& deger) {
        if (!deger.isEmpty())
            ozet += baslik + QStringLiteral("->{") + deger + QStringLiteral("} ");
    };
    ekle(QStringLiteral("[Hızlı Arama]"), edtHizliArama->text());
    ekle(QStringLiteral("[Araç Marka]"), gorunenMetin(cmbAracMarka));
    ekle(QStringLiteral("[Araç Model]"), gorunenMetin(cmbModel));
    // Index 0 is the blank status entry, so only real statuses are listed.
    if (cmbDurum->currentIndex() > 0)
        ekle(QStringLiteral("[Stok Durumu]"), cmbDurum->currentText());
    ekle(QStringLiteral("[Tedarikçi]"), gorunenMetin(cmbMarka));
    ekle(QStringLiteral("[Ana Ürün Grubu]"), gorunenMetin(cmbAna));
    ekle(QStringLiteral("[Alt Ürün Grubu 1]"), gorunenMetin(cmbAlt1));
    ekle(QStringLiteral("[Alt Ürün Grubu 2]"), gorunenMetin(cmbAlt2));
    if (chkKmp->isChecked())
        ekle(QStringLiteral("[Kampanya]"), QStringLiteral("x"));
    if (chkYeni->isChecked())
        ekle(QStringLiteral("[Yeni]"), QStringLiteral("x"));
    ekle(QStringLiteral("[Muadil]"), edtMuadil->text());
    ekle(QStringLiteral("[Orjinal Kodu]"), edtOrjinalKodu->text());
    ekle(QStringLiteral("[Grup Kodu]"), edtGrupKodu->text());
    return ozet;
}

QString AramaSayfasi::bulunamadiMesaji() const
{
    // Only supplier, campaign, new and quick-search text build the message. When none is set the
    // result is empty and actBulExecute shows nothing.
    QString m;
    if (!gorunenMetin(cmbMarka).isEmpty())
        m += gorunenMetin(cmbMarka) + QStringLiteral(" Markalı ");
    if (chkKmp->isChecked())
        m += QStringLiteral(" Kampanyalı ");
    if (chkYeni->isChecked())
        m += QStringLiteral(" Yeni ");
    if (!edtHizliArama->text().isEmpty())
        m += QStringLiteral(" ") + edtHizliArama->text() + QStringLiteral(" aramalı ");
    if (!m.isEmpty())
        m += QStringLiteral(" ürün bulunamadı.. ");
    return m;
}

// ---- search ----

void AramaSayfasi::actBulExecute()
{
    if (!m_profil || !m_kullanici)
        throw std::logic_error("AramaSayfasi::baglan was not called");

    // Staff may always search; other users need the Aramayapsin flag.
    if (!m_kullanici->personel() && !m_kullanici->Aramayapsin) {
        MesajGoster(QStringLiteral("Arama yapma yetkiniz bulunmamaktadır"), mtDikkat);
        return;
    }

    // A new search sends the next "<" press back to the newest history slot.
    m_gecmisIndex = 0;
    btnBul->setEnabled(false);
    actBul->setEnabled(false);
    // Whatever happens from here on, the button comes back and the wait window goes.
    struct Bitir {
        AramaSayfasi* s;
        ~Bitir()
        {
            s->btnBul->setEnabled(true);
            s->actBul->setEnabled(true);
            if (TfrmPreloader* bekle = TfrmPreloader::instance())
                bekle->gizle();
        }
    } bitir{this};

    // A search started from elsewhere brings the page forward first.
    if (!aramaSayfasiAktif()) {
        aramaSayfasiniAc();
        edtHizliArama->setFocus();
    }
    pgcAna->setCurrentWidget(tabStokListesi);

    // The criteria are read before the connection check and the criteria check, so both see the
    // same state.
    const QString METIN = bosDegil(edtHizliArama->text());
    const QString MARKA = gorunenMetin(cmbMarka);
    const QString CARIKOD = bosDegil(m_kullanici->CariKodu);
    // Index 0 is the " " placeholder, so only a real category is sent; value A becomes "A%".
    // Sub-category values are sent as they are.
    const QString ANAGRUP = cmbAna->currentIndex() >= 1 ? secilenDeger(cmbAna) + QLatin1Char('%') : QStringLiteral("");
    const QString ALTGRUP1 = secilenDeger(cmbAlt1);
    const QString ALTGRUP2 = secilenDeger(cmbAlt2);
    const QString ARACMARKA = gorunenMetin(cmbAracMarka);
    const QString ARACMODEL = gorunenMetin(cmbModel);
    const QString MUADIL = bosDegil(edtMuadil->text());
    const QString TAMAMLAYICI = bosDegil(edtTamamlayici->text());
    const QString STOKDURUM = secilenDeger(cmbDurum);
    const bool KMP = chkKmp->isChecked();
    const bool YENI = chkYeni->isChecked();
    const bool ISPLASIYER = m_kullanici->personel();

    // A connection check that fails ends the search quietly; it is skipped when ZavroHost is set
    // or no check is installed.
    if (!m_profil->ZavroHost && m_baglantiKontrol && !m_baglantiKontrol())
        return;

    if (!vrtkontrol()) {
        MesajGoster(QStringLiteral("En az bir kriter seçmelisiniz..."), mtDikkat);
        return;
    }

    // The old results are cleared only once every check has passed, so a rejected search leaves
    // them shown.
    grdArama->temizle();
    // The grid takes ownership of the query and keeps it after this method returns.
    auto qryListe = std::make_unique<Query>();
    qryListe->sql(QStringLiteral("EXEC ") + AramaProseduru
                  + QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
                                   ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
    qryListe->bind(QStringLiteral("METIN"), METIN)
        .bind(QStringLiteral("MARKA"), MARKA)
        .bind(QStringLiteral("CARIKOD"), CARIKOD)
        .bind(QStringLiteral("ANAGRUP"), ANAGRUP)
        .bind(QStringLiteral("ALTGRUP1"), ALTGRUP1)
        .bind(QStringLiteral("ALTGRUP2"), ALTGRUP2)
        .bind(QStringLiteral("ARACMARKA"), ARACMARKA)
        .bind(QStringLiteral("ARACMODEL"), ARACMODEL)
        .bind(QStringLiteral("MUADIL"), MUADIL)
        .bind(QStringLiteral("TAMAMLAYICI"), TAMAMLAYICI)
        .bind(QStringLiteral("STOKDURUM"), STOKDURUM)
        .bind(QStringLiteral("KMP"), KMP)
        .bind(QStringLiteral("YENI"), YENI)
        .bind(QStringLiteral("ISPLASIYER"), ISPLASIYER);
    // The wait window covers only the open; Bitir hides it.
    if (TfrmPreloader* bekle = TfrmPreloader::instance())
        bekle->goster();
    qryListe->open();
    // Read before the query is moved into the grid: eof right after open means no rows.
    const bool bos = qryListe->eof();
    grdArama->yukle(std::move(qryListe));

    // Messages and focus changes happen only if the user is still on this page.
    if (aramaSayfasiAktif()) {
        if (bos) {
            const QString mesaj = bulunamadiMesaji();
            if (!mesaj.isEmpty())
                MesajGoster(mesaj, mtDikkat);
            edtHizliArama->setFocus();
        } else {
            // Enter (or an arrow key, then Enter) goes straight to the add-to-basket dialog.
            grdArama->ilkSatiraOdaklan();
        }
    }

    // Every search that reaches the database is logged, empty ones with 0.
    AramaLogYaz(bos ? 0 : grdArama->satirSayisi());

    // During an equivalents search edtMuadil still holds the key, because muadilAra clears it only
    // after the click returns, so such searches never enter the history.
    if (edtMuadil->text().isEmpty())
        AramaGecmisiKaydet();
}

void AramaSayfasi::AramaLogYaz(int sonuc)
{
    Query qryLOG;
    qryLOG.add(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID)"))
        .add(QStringLiteral("VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)"));
    // KULLID is the salesperson code for staff and the customer code for everyone else. Callers
    // must have run baglan, as m_kullanici is not checked here.
    qryLOG.bind(QStringLiteral("KULLID"), bosDegil(m_kullanici->personel() ? m_kullanici->PlasiyerKodu : m_kullanici->CariKodu))
        .bind(QStringLiteral("TERMINALNO"), m_kullanici->TerninalNo)
        .bind(QStringLiteral("KISIT1"), kriterOzeti())
        .bind(QStringLiteral("SONUC"), sonuc)
        .bind(QStringLiteral("AKTIFSURE"), m_aktifSure ? m_aktifSure() : 0.0)
        .bind(QStringLiteral("LOGINID"), Oturum::fBaglantiID);
    qryLOG.exec();
}

void AramaSayfasi::musteriDegisti()
{
    // After a customer change the current criteria run again; with none, the old results are
    // removed.
    if (vrtkontrol())
        actBulExecute();
    else
        sonuclariTemizle();
}

void AramaSayfasi::muadilAra(const QString& muadilKod)
{
    // Clearing first makes the equivalents key the only criterion.
    actTemizleExecute();
    edtMuadil->setText(muadilKod);
    // The key only steers this one search.
    const auto bosalt = qScopeGuard([this] { edtMuadil->clear(); });
    btnBul->click();
}

void AramaSayfasi::tamamlayiciAra(const QString& uyeListesi)
{
    actTemizleExecute();
    edtTamamlayici->setText(uyeListesi);
    // Same pattern as muadilAra; since only edtMuadil blocks saving, complementary searches are
    // written to the history.
    const auto bosalt = qScopeGuard([this] { edtTamamlayici->clear(); });
    btnBul->click();
}

void AramaSayfasi::sonuclariTemizle()
{
    grdArama->temizle();
}

void AramaSayfasi::actTemizleExecute()
{
    edtHizliArama->clear();
    edtMuadil->clear();
    edtTamamlayici->clear();
    comboSec(cmbMarka, QString());
    // Not blocked: the make handler empties the models and, with no make, loads nothing.
    cmbAracMarka->setCurrentIndex(-1);
    edtGrupKodu->clear();
    edtOrjinalKodu->clear();
    chkKmp->setChecked(false);
    chkYeni->setChecked(false);
    chkLDYedek->setChecked(false);
    cmbModel->setCurrentIndex(-1);
    // This fires cmbAnaPropertiesChange, which empties cmbAlt1; the blocked clear below empties
    // cmbAlt1 and cmbModel in any case.
    cmbAna->setCurrentIndex(-1);
    cmbDurum->setCurrentIndex(-1);
    // cmbAlt2 keeps its items; only its selection is reset.
    cmbAlt2->setCurrentIndex(-1);
    {
        const QSignalBlocker b1(cmbAlt1), b2(cmbModel);
        cmbAlt1->clear();
        cmbModel->clear();
    }
    grdArama->temizle();
    aramaSayfasiniAc();
    edtHizliArama->setFocus();
    m_gecmisIndex = 0;
}

void AramaSayfasi::ackHizliAramaExecute()
{
    aramaSayfasiniAc();
    edtHizliArama->setFocus(Qt::ShortcutFocusReason);
    // Typing replaces the last search text instead of appending to it.
    edtHizliArama->selectAll();
}

void AramaSayfasi::lblTedarikciClick()
{
    if (!m_tedarikciListesi)
        return;
    m_tedarikciListesi();
    if (!gorunenMetin(cmbMarka).isEmpty())
        btnBul->click();
}

// ---- history ----

void AramaSayfasi::AramaGecmisiKaydet()
{
    // Slots shift down one place, dropping slot 0, and the newest search goes in the last slot.
    // The category drop-downs are not stored.
    for (int i = 0; i < GecmisSlotSayisi - 1; ++i)
        m_gecmis[i] = m_gecmis[i + 1];
    AramaGecmisKaydi& k = m_gecmis[GecmisSlotSayisi - 1];
    k.hizliArama = edtHizliArama->text();
    k.kampanya = chkKmp->isChecked();
    k.yeni = chkYeni->isChecked();
    k.stokDurumIndex = cmbDurum->currentIndex();
    k.marka = gorunenMetin(cmbMarka);
    k.aracMarka = gorunenMetin(cmbAracMarka);
    k.aracModel = gorunenMetin(cmbModel);
    k.orjinalKodu = edtOrjinalKodu->text();
    k.grupKodu = edtGrupKodu->text();
}

void AramaSayfasi::AramaGecmisiYukle()
{
    // at() checks the index; btnOncekiClick keeps it in range.
    const AramaGecmisKaydi& k = m_gecmis.at(m_gecmisIndex);
    edtHizliArama->setText(k.hizliArama);
    chkKmp->setChecked(k.kampanya);
    chkYeni->setChecked(k.yeni);
    comboSec(cmbMarka, k.marka);
    // The make's change handler reloads the models here, so the model selection on the next line
    // can find its item.
    comboSec(cmbAracMarka, k.aracMarka);   // loads the models of that make
    comboSec(cmbModel, k.aracModel);
    // An index past the status list becomes "no selection"; a stored -1 also stays -1.
    cmbDurum->setCurrentIndex(k.stokDurumIndex < cmbDurum->count() ? k.stokDurumIndex : -1);
    edtGrupKodu->setText(k.grupKodu);
    edtOrjinalKodu->setText(k.orjinalKodu);
}

void AramaSayfasi::btnOncekiClick()
{
    // Walks backward with wrap-around. With 5 slots and index 0 after a search, presses load 4, 3,
    // 2, 1, 0, then 4 again; unused slots load empty criteria.
    m_gecmisIndex = m_gecmisIndex == 0 ? GecmisSlotSayisi - 1 : m_gecmisIndex - 1;
    AramaGecmisiYukle();
}

// ---- view ----

void AramaSayfasi::btnGorunumClick()
{
    // The view switch re-runs the search, so a criterion is required first.
    if (!vrtkontrol()) {
        MesajGoster(QStringLiteral("En az bir kriter seçmelisiniz..."), mtDikkat);
        return;
    }
    // Flag 0 (list) switches to catalogue and 1 switches back; the search then uses the procedure
    // gorunumAyarla just set.
    gorunumAyarla(m_gorunumEtiketi == 0);
    btnBul->click();
}
