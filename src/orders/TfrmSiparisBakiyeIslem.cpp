/*
 * Lets the user mark open order lines for cancelling or shipping, with a description. The table is
 * filled once from the rows of a GridModel. Each row has a combo box whose data is the operation
 * code, and the label sums the net totals of the lines marked for shipping. Saving writes one open
 * record per marked line into tb_siparisbakiyeislem inside one transaction, skips lines that
 * already have an open record of the same kind, and closes the dialog as accepted only when
 * everything was written.
 */
#include "TfrmSiparisBakiyeIslem.h"

#include "base/Clock.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/Transaction.h"
#include "support/grid/GridModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Descriptions are cut to this length both while typing and when they are saved.
constexpr int AciklamaUzunlugu = 200;

} // namespace

TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(const GridModel& m, bool bakiyeGorunur, TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmSiparisBakiyeIslem"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    // One table row per model row; the column indices come from the class's own constants.
    grdIslem = new QTableWidget(m.rowCount(), 12, this);
    grdIslem->setObjectName(QStringLiteral("grdIslem"));
    grdIslem->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Sipariş No"), QStringLiteral("Stok Kodu"),
                                         QStringLiteral("Stok Adı"), QStringLiteral("Üretici Kodu"), QStringLiteral("Marka"),
                                         QStringLiteral("Durumu"), QStringLiteral("Bakiye"), QStringLiteral("Kalan Miktar"),
                                         QStringLiteral("İşlem"), QStringLiteral("Net Tutar"), QStringLiteral("Açıklama")});
    grdIslem->verticalHeader()->setDefaultSectionSize(22);
    // Net Tutar stays hidden, but its items hold the amounts tutariGoster adds up.
    grdIslem->setColumnHidden(NetTutar, true);
    grdIslem->setColumnHidden(Bakiye, !bakiyeGorunur);
    const QLocale yerel;
    for (int r = 0; r < m.rowCount(); ++r) {
        auto hucre = [&](int kolon, const QString& metin, bool sayi = false) {
            auto* i = new QTableWidgetItem(metin);
            // Every filled cell is read-only. The Açıklama items are made without this call, so
            // only they can be edited.
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            if (sayi)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdIslem->setItem(r, kolon, i);
            return i;
        };
        auto sayi = [&](const char* alan) { return m.value(r, QString::fromLatin1(alan)).toDouble(); };
        hucre(Tarih, yerel.toString(m.value(r, QStringLiteral("sthar_tarih")).toDateTime().date(), QStringLiteral("dd.MM.yyyy")));
        hucre(SiparisNo, m.value(r, QStringLiteral("FISNO")).toString());
        hucre(StokKodu, m.value(r, QStringLiteral("stok_kodu")).toString());
        hucre(StokAdi, m.value(r, QStringLiteral("stok_Adi")).toString());
        hucre(UreticiKodu, m.value(r, QStringLiteral("URETICI_KODU")).toString());
        hucre(Marka, m.value(r, QStringLiteral("MARKA")).toString());
        hucre(Durumu, m.value(r, QStringLiteral("STOK_DURUM")).toString());
        // Balances and quantities are shown with the locale's separators and up to 15 significant
        // digits.
        hucre(Bakiye, yerel.toString(sayi("STOK_BAKIYE"), 'g', 15), true);
        // The raw quantity is kept in UserRole, because the shown text is locale-formatted. The
        // insert reads this value, not the text.
        hucre(KalanMiktar, yerel.toString(sayi("KALANMIK"), 'g', 15), true)->setData(Qt::UserRole, sayi("KALANMIK"));
        hucre(NetTutar, QString::number(sayi("NETTUTAR"), 'f', 2), true)->setData(Qt::UserRole, sayi("NETTUTAR"));
        auto* c = new QComboBox(grdIslem);
        // The first, empty item means "no operation"; islem() returns its empty data.
        c->addItem(QString(), QString());
        c->addItem(QStringLiteral("İptal Et"), QStringLiteral("IPTAL"));
        c->addItem(QStringLiteral("Sevk Et"), QStringLiteral("SEVK"));
        // Each change of operation recomputes the shipping total.
        connect(c, &QComboBox::currentIndexChanged, this, &TfrmSiparisBakiyeIslem::tutariGoster);
        grdIslem->setCellWidget(r, Islem, c);
        grdIslem->setItem(r, Aciklama, new QTableWidgetItem(QString()));
    }
    connect(grdIslem, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // setText fires itemChanged again, but the text is then short enough, so the handler
        // stops.
        if (i->column() == Aciklama && i->text().size() > AciklamaUzunlugu)
            i->setText(i->text().left(AciklamaUzunlugu));
    });
    grdIslem->resizeColumnsToContents();
    grdIslem->setColumnWidth(Aciklama, 260);
    lblTutar = new QLabel(this);
    lblTutar->setObjectName(QStringLiteral("lblTutar"));
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmSiparisBakiyeIslem::btnKaydetClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addWidget(lblTutar, 1);
    alt->addWidget(btnKaydet);
    alt->addWidget(btnIptal);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdIslem, 1);
    l->addLayout(alt);
    resize(1100, 520);
    // The label shows 0.00 from the start, since no row is marked yet.
    tutariGoster();
}

void TfrmSiparisBakiyeIslem::islemSec(int satir, const QString& islem)
{
    auto* c = qobject_cast<QComboBox*>(grdIslem->cellWidget(satir, Islem));
    // An unknown code gives -1 from findData, which becomes the empty item.
    c->setCurrentIndex(qMax(0, c->findData(islem)));
}

QString TfrmSiparisBakiyeIslem::islem(int satir) const
{
    auto* c = qobject_cast<QComboBox*>(grdIslem->cellWidget(satir, Islem));
    // Rows without a combo box count as having no operation.
    return c ? c->currentData().toString() : QString();
}

void TfrmSiparisBakiyeIslem::tutariGoster()
{
    double toplam = 0;
    for (int r = 0; r < grdIslem->rowCount(); ++r)
        if (islem(r) == QLatin1String("SEVK"))
            toplam += grdIslem->item(r, NetTutar)->data(Qt::UserRole).toDouble();
    lblTutar->setText(QStringLiteral("Seçilenlerin Tutarı : ") + QString::number(toplam, 'f', 2));
}

void TfrmSiparisBakiyeIslem::btnKaydetClick()
{
    int ilk = -1;
    // The loop stops at the first row with an operation.
    for (int r = 0; r < grdIslem->rowCount() && ilk < 0; ++r)
        if (!islem(r).isEmpty())
            ilk = r;
    if (ilk < 0) {
        MesajGoster(QStringLiteral("En az bir sipariş için işlem seçmelisiniz..."), mtDikkat);
        return;
    }
    // The description check looks only at that first marked row.
    if (grdIslem->item(ilk, Aciklama)->text().trimmed().isEmpty()) {
        MesajGoster(QStringLiteral("Açıklama kısmını doldurmalısınız..."), mtDikkat);
        return;
    }
    if (!OnayAl(QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.")))
        return;
    const bool personel = m_kullanici.Plasiyermi == QLatin1String("E");
    // The record is credited to the sales rep code when the user is marked "E" as sales staff,
    // otherwise to the customer code.
    const QString kayitId = personel ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu;
    try {
        // All marks or none: a retry after a failure cannot leave doubles.
        Transaction tx;
        for (int r = 0; r < grdIslem->rowCount(); ++r) {
            const QString is = islem(r);
            if (is.isEmpty())
                continue;
            const QString stok = grdIslem->item(r, StokKodu)->text();
            const QString siparis = grdIslem->item(r, SiparisNo)->text();
            // One open operation per line and kind: a line already marked keeps its mark.
            Query var;
            // The duplicate check matches customer, product, order number and kind among records
            // with durum 'A', which is the same state written below.
            var.sql(QStringLiteral("SELECT COUNT(*) AS ADET FROM tb_siparisbakiyeislem WHERE cari_kod=:cari_kod AND stok_kodu=:stok_kodu"
                                   " AND siparis_no=:siparis_no AND islem=:islem AND durum='A'"))
                .bind(QStringLiteral("cari_kod"), m_kullanici.CariKodu)
                .bind(QStringLiteral("stok_kodu"), stok)
                .bind(QStringLiteral("siparis_no"), siparis)
                .bind(QStringLiteral("islem"), is);
            var.open();
            // The skip keeps both the earlier record and its description.
            if (var.integer(QStringLiteral("ADET")) > 0)
                continue;
            Query ekle;
            ekle.sql(QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod,islem_tarih,stok_kodu,siparis_no,kalan_miktar,islem,durum,"
                                    "ACIKLAMA,KAYITID,TERMINALNO) VALUES (:cari_kod,:islem_tarih,:stok_kodu,:siparis_no,:kalan_miktar,"
                                    ":islem,:durum,:ACIKLAMA,:KAYITID,:TERMINALNO)"))
                .bind(QStringLiteral("cari_kod"), m_kullanici.CariKodu)
                .bind(QStringLiteral("islem_tarih"), QDateTime(Clock::today(), QTime(0, 0)))
                .bind(QStringLiteral("stok_kodu"), stok)
                .bind(QStringLiteral("siparis_no"), siparis)
                .bind(QStringLiteral("kalan_miktar"), grdIslem->item(r, KalanMiktar)->data(Qt::UserRole).toDouble())
                .bind(QStringLiteral("islem"), is)
                .bind(QStringLiteral("durum"), QStringLiteral("A"))
                .bind(QStringLiteral("ACIKLAMA"), grdIslem->item(r, Aciklama)->text().left(AciklamaUzunlugu))
                .bind(QStringLiteral("KAYITID"), kayitId)
                .bind(QStringLiteral("TERMINALNO"), m_kullanici.TerninalNo);
            ekle.exec();
        }
        // Nothing is kept unless every marked line has been handled. An error leaves the dialog
        // open for another try.
        tx.commit();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    accept();
}
