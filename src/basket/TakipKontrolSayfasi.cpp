/*
 * Builds the salesperson's tracking-check sheet: a refresh button above a grid. The grid's columns
 * are added through TakipListesiSayfasi::kolonEkle. The refresh fills the grid through
 * TakipListesiSayfasi::doldur from ap_TakipListesiTum. Nothing is loaded when the sheet is created
 * or shown, only when the button is pressed.
 */
#include "TakipKontrolSayfasi.h"
#include "TakipListesiSayfasi.h"

#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

TakipKontrolSayfasi::TakipKontrolSayfasi(TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabTakipKontrol"));
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnTakipYenile"));
    // The two names are the grid's and its view's object names; kolonEkle prefixes each column's
    // object name with the view's, e.g. "grdTakipKontrolViewcari_kod".
    grdTakipKontrol = new Grid(QStringLiteral("grdTakipKontrol"), QStringLiteral("grdTakipKontrolView"), this);
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80);
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220);
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 120);
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 240);
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 110);
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("marka"), QStringLiteral("Marka"), 90);
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu"), 80);
    // The fourth argument is the width; the fifth, when given, is the column kind passed as an int
    // and cast back to GridColumn::Kind by kolonEkle.
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("Kayıt Zamanı"), 90, int(Kind::Date));
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), 80, int(Kind::Number))->setFormat(QStringLiteral(",0.;-,0."));
    TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı"), 90, int(Kind::Money));
    GridColumn* miktar = TakipListesiSayfasi::kolonEkle(grdTakipKontrol, QStringLiteral("miktar"), QStringLiteral("Miktar"), 70, int(Kind::Number));
    miktar->setFormat(QStringLiteral(",0.;-,0."));
    // Only the quantity column carries a sum in the grid's summary.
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
    // Before a successful login nothing is queried and the grid keeps what it already shows.
    if (!Oturum::GirisBasarili)
        return;
    Query q;
    q.sql(QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"));
    // A blank or whitespace-only salesperson code is sent as NULL, which the header describes as
    // all customers; otherwise the code is bound untrimmed.
    if (m_kullanici.CariPlasiyerKodu.trimmed().isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"));
    else
        q.bind(QStringLiteral("PLASIYERKODU"), m_kullanici.CariPlasiyerKodu);
    TakipListesiSayfasi::doldur(grdTakipKontrol, q);
}
