/*
 * Lists collection visits for a date range and opens the collection form for a chosen row or for
 * the current customer. getir runs ap_ZiyaretListesi with the user's salesperson code and the two
 * dates, and hands the open query to the grid model. The form is modal, so once it closes the list
 * is read again to show what changed. m_getirildi records that a list was fetched, so saving from
 * the button refreshes only a list already shown.
 */
#include "TahsilatListesiSayfasi.h"
#include "TfrmTahsilat.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

TahsilatListesiSayfasi::TahsilatListesiSayfasi(const TProperties& profil, const TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabTahsil"));
    auto tarih = [this](const char* ad, const QDate& d) {
        auto* e = new QDateEdit(d, this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    const QDate bugun = Clock::today();
    // The range starts on the first day of the current month and ends today.
    dtBaslangic = tarih("dtBaslangic", QDate(bugun.year(), bugun.month(), 1));
    dtBitis = tarih("dtBitis", bugun);
    btnTahsilatGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnTahsilatGetir->setObjectName(QStringLiteral("btnTahsilatGetir"));
    btnTahsilatKayit = new QPushButton(QStringLiteral("Tahsilat Kaydet"), this);
    btnTahsilatKayit->setObjectName(QStringLiteral("btnTahsilatKayit"));

    grdUListesi = new Grid(QStringLiteral("grdUListesi"), QStringLiteral("grdUListesiView"), this);
    GridView* v = grdUListesi->view();
    auto kolon = [v](const char* alan, const QString& baslik, int genislik, Kind tur = Kind::Text) {
        const QString a = QString::fromLatin1(alan);
        return v->addColumn(QStringLiteral("grdUListesiView") + a, a, baslik, genislik, tur);
    };
    // The footer counts rows under Plasiyer Kodu and sums the collected amounts.
    kolon("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu"), 90)->setSummary(GridColumn::Summary::Count);
    kolon("TARIH", QStringLiteral("Tarih"), 85, Kind::Date);
    kolon("CARI_KOD", QStringLiteral("Cari Kod"), 85);
    kolon("CARI_ISIM", QStringLiteral("Cari İsim"), 280);
    kolon("IL", QStringLiteral("İl"), 100);
    kolon("ILCE", QStringLiteral("İlçe"), 100);
    GridColumn* tahsilat = kolon("TAHSILAT", QStringLiteral("Tahsilat Miktarı"), 120, Kind::Money);
    // Two format sections: positive and negative amounts both get grouping and two decimals, and
    // negatives get a minus sign.
    tahsilat->setFormat(QStringLiteral(",0.00;-,0.00"));
    tahsilat->setSummary(GridColumn::Summary::Sum);
    // Sorting stays off, so the row a double-click reports is the same model row that satirAc
    // reads.
    v->setSortingEnabled(false);
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { satirAc(i.row()); });

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(dtBaslangic);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(dtBitis);
    ust->addWidget(btnTahsilatGetir);
    ust->addSpacing(24);
    ust->addWidget(btnTahsilatKayit);
    ust->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(ust);
    l->addWidget(grdUListesi, 1);

    // Errors from the procedure are shown instead of being left to escape the slot.
    connect(btnTahsilatGetir, &QPushButton::clicked, this, [this] {
        try {
            getir();
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
    connect(btnTahsilatKayit, &QPushButton::clicked, this, &TahsilatListesiSayfasi::tahsilatKaydet);
}

void TahsilatListesiSayfasi::getir()
{
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"));
    // Without a salesperson code, the parameter is bound as NULL rather than as an empty string.
    if (m_kullanici.CariPlasiyerKodu.isEmpty())
        q->bindNull(QStringLiteral("PLSKODU"));
    else
        q->bind(QStringLiteral("PLSKODU"), m_kullanici.CariPlasiyerKodu);
    q->bind(QStringLiteral("BAS"), dtBaslangic->date()).bind(QStringLiteral("BIT"), dtBitis->date());
    q->open();
    // The model takes the open query, and fetchAll reads every row so the footer count and sum
    // cover the whole range.
    grdUListesi->model()->setQuery(std::move(q));
    grdUListesi->model()->fetchAll();
    // This is set only after the read succeeded; an exception above leaves it as it was.
    m_getirildi = true;
}

void TahsilatListesiSayfasi::tahsilatKaydet()
{
    // Without a current customer there is nothing to record, and the button does nothing.
    if (m_kullanici.CariKodu.isEmpty())
        return;
    // Opens today's form for the current customer; the call returns only after the modal form is
    // closed.
    TfrmTahsilat::Ac(m_profil, m_kullanici, m_kullanici.CariKodu, m_kullanici.Cariisim, Clock::today(), this);
    // What was recorded shows in the list at once.
    if (m_getirildi) {
        try {
            getir();
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    }
}

void TahsilatListesiSayfasi::satirAc(int satir)
{
    const GridModel* m = grdUListesi->model();
    // A row number outside the model, as from an empty list, opens nothing.
    if (satir < 0 || satir >= m->rowCount())
        return;
    // The form opens for the row's customer and visit day; TARIH goes through toDateTime, and only
    // its date is kept.
    TfrmTahsilat::Ac(m_profil, m_kullanici, m->value(satir, QStringLiteral("CARI_KOD")).toString(),
                     m->value(satir, QStringLiteral("CARI_ISIM")).toString(),
                     GridColumn::toDateTime(m->value(satir, QStringLiteral("TARIH"))).date(), this);
    // A list row exists only after a fetch, so this refresh needs no m_getirildi check.
    try {
        getir();
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}
