/*
 * Lists the open balance operations (IPTAL/SEVK) that ap_SiparisBakiyeIslemleri returns and lets
 * the user close all of them or open the matching tool for one row. btnBakiyeIslemClick loads the
 * list and sets m_acik. btnIslemKapatClick closes exactly the loaded rows in one transaction, and
 * only after a load has happened. A double click sends an IPTAL row to the closing dialog and a
 * SEVK row to the merging dialog, then reloads the list.
 */
#include "SiparisBakiyeIslemListesi.h"
#include "TfrmSiparisBirlestirme.h"
#include "TfrmSiparisKapatma.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/Transaction.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SiparisBakiyeIslemListesi::SiparisBakiyeIslemListesi(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabSiparisBakiyeIslem"));
    btnBakiyeIslem = new QPushButton(QStringLiteral("Yenile"), this);
    btnBakiyeIslem->setObjectName(QStringLiteral("btnBakiyeIslem"));
    btnIslemKapat = new QPushButton(QStringLiteral("İşlemleri Kapat"), this);
    btnIslemKapat->setObjectName(QStringLiteral("btnIslemKapat"));
    grdSipBakiye = new Grid(QStringLiteral("grdSipBakiye"), QStringLiteral("grdSipBakiyeView"), this);
    GridView* v = grdSipBakiye->view();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto kolon = [v](const char* alan, const QString& baslik, int en, GridColumn::Kind tur = GridColumn::Kind::Text) {
        return v->addColumn(v->objectName() + QString::fromLatin1(alan), QString::fromLatin1(alan), baslik, en, tur);
    };
    kolon("cari_kod", QStringLiteral("Cari Kod"), 80);
    kolon("cari_isim", QStringLiteral("Cari İsim"), 220);
    kolon("islem_tarih", QStringLiteral("Tarih"), 80, GridColumn::Kind::Date);
    kolon("stok_kodu", QStringLiteral("Stok Kodu"), 120);
    kolon("stok_adi", QStringLiteral("Stok Adı"), 220);
    kolon("siparis_no", QStringLiteral("Sipariş No"), 120);
    kolon("kalan_miktar", QStringLiteral("Kalan Miktar"), 85, GridColumn::Kind::Number);
    kolon("islem", QStringLiteral("İşlem"), 60);
    kolon("ACIKLAMA", QStringLiteral("Not"), 250);
    auto* ust = new QHBoxLayout;
    ust->addWidget(btnBakiyeIslem);
    ust->addWidget(btnIslemKapat);
    ust->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ust);
    l->addWidget(grdSipBakiye, 1);
    // Load errors are shown here; the button handler itself lets them propagate to its caller.
    connect(btnBakiyeIslem, &QPushButton::clicked, this, [this] {
        try {
            btnBakiyeIslemClick();
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
    connect(btnIslemKapat, &QPushButton::clicked, this, &SiparisBakiyeIslemListesi::btnIslemKapatClick);
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { grdSipBakiyeViewDblClick(i.row()); });
}

void SiparisBakiyeIslemListesi::btnBakiyeIslemClick()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_SiparisBakiyeIslemleri"));
    q.open();
    const QStringList alanlar = q.columns();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    grdSipBakiye->model()->setRows(alanlar, std::move(satirlar));
    // Set only after a load succeeds; until then the close button does nothing.
    m_acik = true;
}

void SiparisBakiyeIslemListesi::btnIslemKapatClick()
{
    GridModel* m = grdSipBakiye->model();
    // No close without a loaded, non-empty list.
    if (!m_acik || m->rowCount() == 0)
        return;
    if (!OnayAl(QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..")))
        return;
    try {
        // Exactly what the list shows: a request made after it was read stays open.
        Transaction tx;
        // son_key_no has no column in the grid but is still in the model, because the model keeps
        // every field of the result. Commit is reached only when every row has been closed.
        for (int r = 0; r < m->rowCount(); ++r)
            AcikSiparisSatirlari::islemleriKapat(m->value(r, QStringLiteral("cari_kod")).toString(),
                                                 m->value(r, QStringLiteral("stok_kodu")).toString(),
                                                 m->value(r, QStringLiteral("siparis_no")).toString(),
                                                 m->value(r, QStringLiteral("islem")).toString(),
                                                 m->value(r, QStringLiteral("son_key_no")).toLongLong(), m_kullanici.PlasiyerKodu);
        tx.commit();
        MesajGoster(QStringLiteral("İşlemler tamamlandı.."), mtOlumlu);
        // Reloads so that the closed operations disappear from the list.
        btnBakiyeIslemClick();
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}

void SiparisBakiyeIslemListesi::grdSipBakiyeViewDblClick(int satir)
{
    GridModel* m = grdSipBakiye->model();
    if (m->rowCount() == 0 || satir < 0)
        return;
    const QString islem = m->value(satir, QStringLiteral("islem")).toString();
    const QString cari = m->value(satir, QStringLiteral("cari_kod")).toString();
    try {
        // An IPTAL row opens the closing dialog with balance operations ticked and the customer
        // filled in, and getir loads that customer's lines before the dialog is shown.
        if (islem == QLatin1String("IPTAL")) {
            TfrmSiparisKapatma d(m_profil, m_kullanici, window());
            d.chkSiparisBakiyeIslem->setChecked(true);
            d.edtCariKodu->setText(cari);
            d.getir();
            ModalCalistir(d);
        } else if (islem == QLatin1String("SEVK")) {
            TfrmSiparisBirlestirme d(m_profil, m_kullanici, window());
            d.musteriYukle(cari, true);
            ModalCalistir(d);
        }
        // The list is reloaded after either dialog, and also for rows of any other kind.
        btnBakiyeIslemClick();
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}
