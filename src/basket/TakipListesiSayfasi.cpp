#include "TakipListesiSayfasi.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

namespace {

void doldur(Grid* g, Query& q)
{
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    g->model()->setRows(alanlar, std::move(satirlar));
}

GridColumn* kolon(Grid* g, const QString& alan, const QString& baslik, int en, Kind tur = Kind::Text)
{
    return g->view()->addColumn(g->view()->objectName() + alan, alan, baslik, en, tur);
}

} // namespace

TakipListesiSayfasi::TakipListesiSayfasi(TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tab_stoktakibi"));
    grdTakip = new Grid(QStringLiteral("grdTakip"), QStringLiteral("grdTakipView"), this);
    kolon(grdTakip, QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 130);
    kolon(grdTakip, QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı"), 300);
    kolon(grdTakip, QStringLiteral("MARKA"), QStringLiteral("Marka"), 100);
    kolon(grdTakip, QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 120);
    kolon(grdTakip, QStringLiteral("miktar"), QStringLiteral("Miktar"), 80, Kind::Number)->setFormat(QStringLiteral(",0.;-,0."));
    GridColumn* durum = kolon(grdTakip, QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), 90, Kind::Icon);
    durum->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        const int no = AramaIzgarasi::stokDurumIkonNo(m.value(r, QStringLiteral("stok_durum")).toString().trimmed());
        return no < 0 ? QVariant() : QVariant(AramaIzgarasi::kucukIkon(no));
    });
    durum->setHintProvider([](const GridModel& m, int r) {
        return AramaIzgarasi::stokDurumIpucu(m.value(r, QStringLiteral("stok_durum")).toString().trimmed(), true);
    });
    GridView* v = grdTakip->view();
    mmSatirSil = new QAction(QStringLiteral("Satır Sil"), v);
    mmSatirSil->setObjectName(QStringLiteral("mmSatirSil"));
    v->popupMenu()->insertAction(v->excelAction(), mmSatirSil);
    connect(mmSatirSil, &QAction::triggered, this, &TakipListesiSayfasi::SatirSilClick);
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_siparisEkle)
            m_siparisEkle(grdTakip->model()->value(i.row(), QStringLiteral("stok_kodu")).toString(), QStringLiteral("liste"));
    });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grdTakip);
}

void TakipListesiSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yukle();
}

void TakipListesiSayfasi::yukle()
{
    if (!Oturum::GirisBasarili)
        return;
    Query q;
    q.sql(QStringLiteral("EXEC ap_TakipListesi :CARIKOD")).bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu);
    doldur(grdTakip, q);
    grdTakip->ilkSatiraOdaklan();
}

void TakipListesiSayfasi::temizle()
{
    grdTakip->model()->clear();
}

void TakipListesiSayfasi::SatirSilClick()
{
    const int satir = grdTakip->view()->currentRowIndex();
    if (grdTakip->model()->rowCount() == 0 || satir < 0)
        return;
    if (!OnayAl(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    Query q;
    q.sql(QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"))
        .bind(QStringLiteral("KEY"), grdTakip->model()->value(satir, QStringLiteral("INCKEYNO")).toLongLong());
    q.exec();
    yukle();
}

TakipKontrolSayfasi::TakipKontrolSayfasi(TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabTakipKontrol"));
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnTakipYenile"));
    grdTakipKontrol = new Grid(QStringLiteral("grdTakipKontrol"), QStringLiteral("grdTakipKontrolView"), this);
    kolon(grdTakipKontrol, QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80);
    kolon(grdTakipKontrol, QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220);
    kolon(grdTakipKontrol, QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 120);
    kolon(grdTakipKontrol, QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 240);
    kolon(grdTakipKontrol, QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 110);
    kolon(grdTakipKontrol, QStringLiteral("marka"), QStringLiteral("Marka"), 90);
    kolon(grdTakipKontrol, QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu"), 80);
    kolon(grdTakipKontrol, QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("Kayıt Zamanı"), 90, Kind::Date);
    kolon(grdTakipKontrol, QStringLiteral("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), 80, Kind::Number)->setFormat(QStringLiteral(",0.;-,0."));
    kolon(grdTakipKontrol, QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı"), 90, Kind::Money);
    GridColumn* miktar = kolon(grdTakipKontrol, QStringLiteral("miktar"), QStringLiteral("Miktar"), 70, Kind::Number);
    miktar->setFormat(QStringLiteral(",0.;-,0."));
    miktar->setSummary(GridColumn::Summary::Sum);
    connect(btnYenile, &QPushButton::clicked, this, &TakipKontrolSayfasi::btnYenileClick);
    auto* ust = new QHBoxLayout;
    ust->addWidget(btnYenile);
    ust->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ust);
    l->addWidget(grdTakipKontrol, 1);
}

void TakipKontrolSayfasi::btnYenileClick()
{
    if (!Oturum::GirisBasarili)
        return;
    Query q;
    q.sql(QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"));
    if (m_kullanici.CariPlasiyerKodu.trimmed().isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"));
    else
        q.bind(QStringLiteral("PLASIYERKODU"), m_kullanici.CariPlasiyerKodu);
    doldur(grdTakipKontrol, q);
}
