/*
 * Builds a grid of one row per customer: region, salesperson, province, district, customer code
 * and name, terms code, due days, balance, lock, and six money columns S1 to S6. The balance and
 * the six bucket columns each carry a sum. The Yenile button runs ap_BolgeYaslandirmaListesi for
 * the user's salesperson code and loads every row. Two actions are added to the grid's popup menu;
 * both act on the customer of the row the menu opened on, falling back to the focused row. One
 * prints that customer's ageing through YaslandirmaYazdir; the other calls the statement callback
 * set by setEkstreYazici. Exceptions from either action or from a refresh are shown with
 * HataGoster instead of leaving the slot.
 */
#include "BolgeYaslandirmaSayfasi.h"
#include "YaslandirmaRaporu.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

BolgeYaslandirmaSayfasi::BolgeYaslandirmaSayfasi(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabBolgeYaslandirma"));
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnYenile"));

    grdBolgeYaslandirma = new Grid(QStringLiteral("grdBolgeYaslandirma"), QStringLiteral("grdBolgeYaslandirmaView"), this);
    GridView* v = grdBolgeYaslandirma->view();
    // Each column's object name is the view name plus the field, so "IL" becomes
    // "grdBolgeYaslandirmaViewIL".
    auto kolon = [v](const char* alan, const QString& baslik, int genislik, Kind tur = Kind::Text) {
        const QString a = QString::fromLatin1(alan);
        return v->addColumn(QStringLiteral("grdBolgeYaslandirmaView") + a, a, baslik, genislik, tur);
    };
    kolon("KOD_ACIKLAMA", QStringLiteral("Bölge"), 120);
    kolon("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 80);
    kolon("IL", QStringLiteral("İl"), 90);
    kolon("ILCE", QStringLiteral("İlçe"), 90);
    kolon("CARI_KOD", QStringLiteral("Cari Kod"), 80);
    kolon("CARI_ISIM", QStringLiteral("Cari İsim"), 240);
    kolon("KOSUL_KODU", QStringLiteral("Koşul Kodu"), 70);
    kolon("VADE", QStringLiteral("Vade"), 50, Kind::Number)->setFormat(QStringLiteral(",0.;-,0."));
    GridColumn* bakiye = kolon("BAKIYE", QStringLiteral("Bakiye"), 100, Kind::Money);
    bakiye->setFormat(QStringLiteral(",0.00;-,0.00"));
    bakiye->setSummary(GridColumn::Summary::Sum);
    kolon("KILIT", QStringLiteral("Kilit"), 40);
    // Days past due under this firm's profile; the bounds themselves are the server's.
    const QStringList kovalar = {QStringLiteral("[-60..0]"), QStringLiteral("[1..15]"), QStringLiteral("[16..30]"),
                                 QStringLiteral("[31..45]"), QStringLiteral("[46..90]"), QStringLiteral("[91..9999]")};
    for (int i = 0; i < kovalar.size(); ++i) {
        // Field names and captions pair by position: i = 0 gives field "S1" with caption
        // "[-60..0]", and i = 5 gives "S6" with "[91..9999]".
        GridColumn* c = kolon(QStringLiteral("S%1").arg(i + 1).toLatin1().constData(), kovalar.at(i), 95, Kind::Money);
        c->setFormat(QStringLiteral(",0.00;-,0.00"));
        c->setSummary(GridColumn::Summary::Sum);
    }
    // With sorting off, the rows stay in the order the procedure returns them.
    v->setSortingEnabled(false);

    QMenu* m = v->popupMenu();
    QAction* yas = new QAction(QStringLiteral("Yaşlandırma Göster"), m);
    yas->setObjectName(QStringLiteral("mnYaslandirmaGoster"));
    QAction* ekstre = new QAction(QStringLiteral("Cari Hareket Göster"), m);
    ekstre->setObjectName(QStringLiteral("mnCariHareketGoster"));
    m->insertAction(v->excelAction(), yas);
    m->insertAction(v->excelAction(), ekstre);
    // The row under the cursor is stored when the menu opens, so an action uses that row even if
    // the focus is elsewhere.
    connect(v, &GridView::popupMenuAboutToShow, this, [this](int satir) { m_menuSatiri = satir; });
    // A stored row below zero falls back to the grid's current row.
    auto satir = [this, v] { return m_menuSatiri >= 0 ? m_menuSatiri : v->currentRowIndex(); };
    connect(yas, &QAction::triggered, this, [this, satir] {
        // An empty code, from an out-of-range row or a blank CARI_KOD, makes the action do
        // nothing.
        const QString kod = satirCarisi(satir());
        if (kod.isEmpty())
            return;
        try {
            YaslandirmaYazdir(m_profil, m_kullanici, kod, this);
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
    connect(ekstre, &QAction::triggered, this, [this, satir] {
        const QString kod = satirCarisi(satir());
        // Until the main window sets a statement callback, this action does nothing.
        if (kod.isEmpty() || !m_ekstre)
            return;
        try {
            m_ekstre(kod);
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });

    auto* ust = new QHBoxLayout;
    ust->addWidget(btnYenile);
    ust->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(ust);
    l->addWidget(grdBolgeYaslandirma, 1);
    connect(btnYenile, &QPushButton::clicked, this, [this] {
        try {
            yenile();
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
}

void BolgeYaslandirmaSayfasi::yenile()
{
    // Before a successful login a refresh is ignored, and the grid keeps whatever it showed.
    if (!Oturum::GirisBasarili)
        return;
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"));
    // An empty salesperson code is sent as SQL NULL, not as an empty string.
    if (m_kullanici.CariPlasiyerKodu.isEmpty())
        q->bindNull(QStringLiteral("PLASIYERKODU"));
    else
        q->bind(QStringLiteral("PLASIYERKODU"), m_kullanici.CariPlasiyerKodu);
    q->open();
    // The model takes ownership of the opened query, and fetchAll then reads all of its rows in
    // one go.
    grdBolgeYaslandirma->model()->setQuery(std::move(q));
    grdBolgeYaslandirma->model()->fetchAll();
}

QString BolgeYaslandirmaSayfasi::satirCarisi(int satir) const
{
    const GridModel* m = grdBolgeYaslandirma->model();
    // A row of -1, or one past the end, gives an empty string, which callers treat as "no
    // customer".
    if (satir < 0 || satir >= m->rowCount())
        return {};
    return m->value(satir, QStringLiteral("CARI_KOD")).toString();
}
