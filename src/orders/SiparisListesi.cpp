/*
 * Shows the customer's orders above the stock lines of the current order, in the approved or the
 * waiting variant depending on the flag passed in. yukle reads the orders from ap_Siparis and all
 * of their lines in one call to ap_SiparisDetay, keeping the lines in m_detaylar. Each change of
 * the current order row calls satirSecildi. That method filters the kept lines by siparis_no,
 * sorts them by stock name in Turkish order and shows them below with the order's note. The
 * context-menu action copies the current order's items into the basket through ap_SiparisToSepet.
 */
#include "SiparisListesi.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QCollator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using Kind = GridColumn::Kind;

SiparisListesi::SiparisListesi(const QString& ad, const QString& onay, TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_onay(onay)
    , m_kullanici(kullanici)
{
    setObjectName(ad);
    // Only exactly "E" gives the approved layout with its extra columns; any other value gives the
    // waiting layout, and the grid, detail and note widgets get object names with a different
    // prefix.
    const bool onayli = onay == QLatin1String("E");
    const QString on = onayli ? QStringLiteral("grdOnayli") : QStringLiteral("grdBekleyen");
    grdSiparis = new Grid(on + QStringLiteral("Siparis"), on + QStringLiteral("SiparisView"), this);
    GridView* v = grdSiparis->view();
    const QString vn = v->objectName();
    v->addColumn(vn + QStringLiteral("siparis_no"), QStringLiteral("siparis_no"), QStringLiteral("Siparis No"), 80, Kind::Number);
    v->addColumn(vn + QStringLiteral("tarih"), QStringLiteral("tarih"), QStringLiteral("Tarih"), 120, Kind::Date)
        ->setFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    v->addColumn(vn + QStringLiteral("genel_toplam"), QStringLiteral("genel_toplam"), QStringLiteral("Genel Toplam"), 110, Kind::Money)
        ->setFormat(QStringLiteral(",0.00;-,0.00"));
    if (onayli) {
        v->addColumn(vn + QStringLiteral("entegre_no"), QStringLiteral("entegre_no"), QStringLiteral("Entegre No"), 120);
        v->addColumn(vn + QStringLiteral("onaylayan"), QStringLiteral("onaylayan"), QStringLiteral("Onaylayan"), 90);
        v->addColumn(vn + QStringLiteral("AKTARAN"), QStringLiteral("AKTARAN"), QStringLiteral("Aktaran"), 90);
        v->addColumn(vn + QStringLiteral("onay_tarih"), QStringLiteral("onay_tarih"), QStringLiteral("Aktarım Tarihi"), 120, Kind::Date)
            ->setFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
        v->addColumn(vn + QStringLiteral("siparis_yanit"), QStringLiteral("siparis_yanit"), QStringLiteral("Yanıt"), 200);
    }
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mmOncekiSiparis = new QAction(QStringLiteral("Sipariş içeriğini sepete ekle"), v);
    mmOncekiSiparis->setObjectName(QStringLiteral("mmOncekiSiparis"));
    v->popupMenu()->insertAction(v->excelAction(), mmOncekiSiparis);
    connect(mmOncekiSiparis, &QAction::triggered, this, &SiparisListesi::mmOncekiSiparisClick);

    grdSiparisDetay = new Grid(on + QStringLiteral("Detay"), on + QStringLiteral("DetayView"), this);
    GridView* d = grdSiparisDetay->view();
    const QString dn = d->objectName();
    d->addColumn(dn + QStringLiteral("stok_kodu"), QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 120);
    d->addColumn(dn + QStringLiteral("stok_adi"), QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 220);
    d->addColumn(dn + QStringLiteral("URETICI_KODU"), QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 110);
    if (onayli) {
        d->addColumn(dn + QStringLiteral("KAYIT_ID"), QStringLiteral("KAYIT_ID"), QStringLiteral("Kaydeden"), 80);
        d->addColumn(dn + QStringLiteral("GONDEREN_ID"), QStringLiteral("GONDEREN_ID"), QStringLiteral("Gönderen"), 80);
    }
    d->addColumn(dn + QStringLiteral("miktar"), QStringLiteral("miktar"), QStringLiteral("Miktar"), 70, Kind::Number);
    // The three money columns share one width and format, and their headers are read as UTF-8.
    for (const auto& [alan, baslik] : {std::pair{"net_fiat", "Net Fiyat"}, std::pair{"nettutar", "Net Tutar"},
                                        std::pair{"kdvnettutar", "Kdv Dahil Net Tutar "}})
        d->addColumn(dn + QString::fromLatin1(alan), QString::fromLatin1(alan), QString::fromUtf8(baslik), 140, Kind::Money)
            ->setFormat(QStringLiteral(",0.00;-,0.00"));
    d->setEditTriggers(QAbstractItemView::NoEditTriggers);

    memMesaj = new QPlainTextEdit(this);
    memMesaj->setObjectName(on + QStringLiteral("Mesaj"));
    memMesaj->setReadOnly(true);
    memMesaj->setMaximumHeight(60);
    memMesaj->setPlaceholderText(QStringLiteral("Mesaj"));

    auto* alt = new QWidget(this);
    auto* al = new QVBoxLayout(alt);
    al->setContentsMargins(0, 0, 0, 0);
    auto* baslik = new QLabel(QStringLiteral("<b>Stok Bilgileri</b>"), alt);
    al->addWidget(baslik);
    al->addWidget(grdSiparisDetay, 1);
    auto* ust = new QWidget(this);
    auto* ul = new QVBoxLayout(ust);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(grdSiparis, 1);
    ul->addWidget(memMesaj);
    auto* bol = new QSplitter(Qt::Vertical, this);
    bol->addWidget(ust);
    bol->addWidget(alt);
    bol->setStretchFactor(0, 3);
    bol->setStretchFactor(1, 2);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(bol);

    // Every current-row change refreshes the details, including the change yukle makes by
    // selecting the first row; an invalid index becomes -1, which clears them.
    connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { satirSecildi(i.isValid() ? i.row() : -1); });
}

void SiparisListesi::yukle()
{
    // Without a successful login nothing is read and both grids keep their contents.
    if (!Oturum::GirisBasarili)
        return;
    QStringList alanlar;
    QVector<QVariantList> siparisler;
    {
        Query q;
        q.sql(QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"))
            .bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu)
            .bind(QStringLiteral("ONAY"), m_onay);
        q.open();
        alanlar = q.columns();
        for (; !q.eof(); q.next())
            siparisler << q.currentRow();
    }
    // Without orders the lines read before stay, but no order shows them.
    if (!siparisler.isEmpty()) {
        Query q;
        q.sql(QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"))
            .bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu)
            .bind(QStringLiteral("ONAY"), m_onay);
        q.open();
        // The detail columns and lines are replaced only when this procedure runs, so they always
        // come from the same call.
        m_detayAlanlari = q.columns();
        m_detaylar.clear();
        for (; !q.eof(); q.next())
            m_detaylar << q.currentRow();
    }
    // Selecting row 0 reaches satirSecildi through the connection made in the constructor; with no
    // orders, satirSecildi is called directly with -1 so the details and note are emptied.
    grdSiparis->model()->setRows(alanlar, std::move(siparisler));
    if (grdSiparis->model()->rowCount() > 0)
        grdSiparis->view()->setCurrentIndex(grdSiparis->model()->index(0, 0));
    else
        satirSecildi(-1);
}

void SiparisListesi::temizle()
{
    // The orders and kept lines are cleared, and satirSecildi(-1) empties the detail grid and
    // note; the detail column names are kept.
    grdSiparis->model()->clear();
    m_detaylar.clear();
    satirSecildi(-1);
}

void SiparisListesi::satirSecildi(int satir)
{
    GridModel* m = grdSiparis->model();
    // Both -1 and an index past the last row clear the details instead of reading the model.
    if (satir < 0 || satir >= m->rowCount()) {
        grdSiparisDetay->model()->clear();
        memMesaj->clear();
        return;
    }
    memMesaj->setPlainText(m->value(satir, QStringLiteral("siparis_not")).toString());
    const qint64 no = m->value(satir, QStringLiteral("siparis_no")).toLongLong();
    // If the detail result lacks siparis_no, indexOf gives -1 and QList::value(-1) returns a null
    // QVariant that reads as 0, so only an order numbered 0 would match.
    const int noAlani = int(m_detayAlanlari.indexOf(QStringLiteral("siparis_no")));
    const int adAlani = int(m_detayAlanlari.indexOf(QStringLiteral("stok_adi")));
    QVector<QVariantList> satirlar;
    for (const QVariantList& d : m_detaylar)
        if (d.value(noAlani).toLongLong() == no)
            satirlar << d;
    // Turkish collation puts "Ç" right after "C" instead of after "Z", and stable_sort keeps the
    // procedure's order for lines with equal names.
    QCollator tr{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::stable_sort(satirlar.begin(), satirlar.end(), [&](const QVariantList& a, const QVariantList& b) {
        return tr.compare(a.value(adAlani).toString(), b.value(adAlani).toString()) < 0;
    });
    grdSiparisDetay->model()->setRows(m_detayAlanlari, std::move(satirlar));
}

void SiparisListesi::mmOncekiSiparisClick()
{
    // The question is asked before the row check, so it appears even when the list is empty.
    if (!OnayAl(QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?")))
        return;
    GridModel* m = grdSiparis->model();
    const int satir = grdSiparis->view()->currentRowIndex();
    if (m->rowCount() == 0 || satir < 0)
        return;
    const bool personel = m_kullanici.Plasiyermi == QLatin1String("E");
    Query q;
    q.sql(QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"))
        .bind(QStringLiteral("SIPNO"), m->value(satir, QStringLiteral("siparis_no")).toInt())
        .bind(QStringLiteral("PLASIYERMI"), m_kullanici.Plasiyermi)
        .bind(QStringLiteral("PLASIYERKODU"), m_kullanici.PlasiyerKodu)
        .bind(QStringLiteral("TERMINALNO"), m_kullanici.TerninalNo)
        .bind(QStringLiteral("KAYITID"), personel ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu);
    q.exec();
    // The message follows exec directly; an exception thrown by exec isn't caught here and leaves
    // the handler before the message is shown.
    MesajGoster(QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), mtOlumlu);
}
