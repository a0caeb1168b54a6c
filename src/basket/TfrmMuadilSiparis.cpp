/*
 * Fills and runs the equivalents dialog. goster reads ap_MuadilStok for the customer, the group
 * and the staff flag into a QTableWidget. Each product gets one row of read-only cells with status
 * icons and coloured balances, plus its own quantity spin box and add button. goster also keeps
 * each row's net price in m_net under the same index. ekle checks the quantity against the row's
 * minimum and the price, writes the basket row through SepetSatiri::yaz and closes with accept. Ac
 * builds the dialog on the stack, runs it modally and returns m_yazildi.
 */
#include "TfrmMuadilSiparis.h"
#include "SepetSatiri.h"

#include "base/Dialogs.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "catalogue/TfrmResim.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

QTableWidgetItem* hucre(const QString& metin, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* i = new QTableWidgetItem(metin);
    // Selectable and enabled but not editable, so the cells only display the server's values.
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    i->setTextAlignment(hiza);
    return i;
}

QString sayi(double d, int ondalik)
{
    // Fixed decimals in Turkish form; ekle later reads the minimum back from such text with the
    // same locale.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, 'f', ondalik);
}

} // namespace

TfrmMuadilSiparis::TfrmMuadilSiparis(TProgramUser& kullanici, const AramaIzgarasi::MuadilIstegi& istek, QWidget* parent)
    : QDialog(parent)
    , m_kullanici(kullanici)
    , m_istek(istek)
{
    setObjectName(QStringLiteral("frmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));
    resize(1300, 420);
    // The column count comes from the Kolon enum. The header labels and the width table below must
    // follow the same order with KolonSayisi entries each, as the enum values index them.
    grdMuadilView = new QTableWidget(0, KolonSayisi, this);
    grdMuadilView->setObjectName(QStringLiteral("grdMuadilView"));
    grdMuadilView->setHorizontalHeaderLabels({QStringLiteral("Resim"), QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                              QStringLiteral("Marka"), QStringLiteral("ORJİNAL KODU"), QStringLiteral("Min Sip"),
                                              QStringLiteral("Koli Adet"), QStringLiteral("Alım /Sepet"), QStringLiteral("Stok Durum"),
                                              QStringLiteral("Durum 1"), QStringLiteral("Durum 2"), QStringLiteral("Bakiye"),
                                              QStringLiteral("Bakiye 1"), QStringLiteral("Bakiye 2"), QStringLiteral("Net Maliyet"),
                                              QStringLiteral("KDV'li Net Maliyet"), QStringLiteral("Miktar"), QString()});
    grdMuadilView->verticalHeader()->hide();
    grdMuadilView->verticalHeader()->setDefaultSectionSize(26);
    grdMuadilView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMuadilView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMuadilView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int en[KolonSayisi] = {42, 110, 210, 80, 110, 55, 60, 60, 60, 55, 55, 60, 60, 60, 85, 100, 70, 60};
    for (int i = 0; i < KolonSayisi; ++i)
        grdMuadilView->setColumnWidth(i, en[i]);
    connect(grdMuadilView, &QTableWidget::cellDoubleClicked, this, &TfrmMuadilSiparis::resimHucresi);
    // With ActionsContextMenu, the actions added to the table become its right-click menu.
    grdMuadilView->setContextMenuPolicy(Qt::ActionsContextMenu);
    mmStokHareket = new QAction(QStringLiteral("Stok Hareket"), grdMuadilView);
    mmStokHareket->setObjectName(QStringLiteral("mmStokHareket"));
    // The all-movements item is visible only when the opener allows it; stokHareket checks this
    // visibility again before acting.
    mmStokHareket->setVisible(m_istek.fStokHareketVisible);
    mmCariStokHareket = new QAction(QStringLiteral("Cari Bazda Stok Hareket"), grdMuadilView);
    mmCariStokHareket->setObjectName(QStringLiteral("mmCariStokHareket"));
    grdMuadilView->addAction(mmStokHareket);
    grdMuadilView->addAction(mmCariStokHareket);
    connect(mmStokHareket, &QAction::triggered, this, [this] { stokHareket(true); });
    connect(mmCariStokHareket, &QAction::triggered, this, [this] { stokHareket(false); });

    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnKapat);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdMuadilView, 1);
    l->addLayout(alt);
}

QSpinBox* TfrmMuadilSiparis::miktarKutusu(int satir) const
{
    return qobject_cast<QSpinBox*>(grdMuadilView->cellWidget(satir, kMiktar));
}

void TfrmMuadilSiparis::goster()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"))
        .bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu)
        .bind(QStringLiteral("MUADILID"), m_istek.fMuadilID.toInt())
        .bind(QStringLiteral("ISPLASIYER"), m_kullanici.personel());
    q.open();
    // Painting is suspended while the rows are rebuilt and turned back on after the loop.
    grdMuadilView->setUpdatesEnabled(false);
    grdMuadilView->setRowCount(0);
    // m_net is cleared together with the rows so that its index keeps matching the row number.
    m_net.clear();
    const auto sag = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; !q.eof(); q.next(), ++r) {
        grdMuadilView->insertRow(r);
        auto* resim = hucre(QString(), Qt::AlignCenter);
        // The IMG flag is stored on the picture cell so that a double-click can test it later
        // without the query.
        resim->setData(Qt::UserRole, q.integer(QStringLiteral("IMG")));
        if (q.integer(QStringLiteral("IMG")) == 1)
            resim->setIcon(AramaIzgarasi::kucukIkon(0));
        grdMuadilView->setItem(r, kResim, resim);
        grdMuadilView->setItem(r, kStokKodu, hucre(q.text(QStringLiteral("STOK_KODU"))));
        grdMuadilView->setItem(r, kStokAdi, hucre(q.text(QStringLiteral("STOK_ADI"))));
        grdMuadilView->setItem(r, kMarka, hucre(q.text(QStringLiteral("MARKA"))));
        grdMuadilView->setItem(r, kOrjinal, hucre(q.text(QStringLiteral("URETICI_KODU"))));
        // Minimum and box counts are shown without decimals; ekle parses the minimum back from
        // this text.
        grdMuadilView->setItem(r, kMinSip, hucre(sayi(q.number(QStringLiteral("br1_payda")), 0), sag));
        grdMuadilView->setItem(r, kKoliAdet, hucre(sayi(q.number(QStringLiteral("br2_payda")), 0), sag));
        auto* alim = hucre(QString(), Qt::AlignCenter);
        const QString ikon = q.text(QStringLiteral("STOKICON")).trimmed();
        if (const int no = AramaIzgarasi::stokIkonNo(ikon); no >= 0)
            alim->setIcon(AramaIzgarasi::stokIkonIkonu(no));
        grdMuadilView->setItem(r, kAlimSepet, alim);
        // Each of the three state columns gets an icon when the code has one, plus a tooltip; only
        // the first column passes true to the tooltip function.
        const char* durumlar[] = {"STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2"};
        for (int d = 0; d < 3; ++d) {
            const QString kod = q.text(QString::fromLatin1(durumlar[d])).trimmed();
            auto* i = hucre(QString(), Qt::AlignCenter);
            if (const int no = AramaIzgarasi::stokDurumIkonNo(kod); no >= 0)
                i->setIcon(AramaIzgarasi::kucukIkon(no));
            i->setToolTip(AramaIzgarasi::stokDurumIpucu(kod, d == 0));
            grdMuadilView->setItem(r, kDurum + d, i);
        }
        const char* bakiyeler[] = {"STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2"};
        for (int b = 0; b < 3; ++b) {
            const QVariant v = q.value(QString::fromLatin1(bakiyeler[b]));
            auto* i = hucre(sayi(v.toDouble(), 0), sag);
            // Cell colours come from the search grid's balance rule, with b == 0 marking the first
            // balance; an invalid brush leaves the default colour.
            const GridColumn::CellStyle renk = AramaIzgarasi::bakiyeRengi(v, b == 0, QVariant());
            if (renk.background.isValid())
                i->setBackground(renk.background);
            if (renk.foreground.isValid())
                i->setForeground(renk.foreground);
            grdMuadilView->setItem(r, kBakiye + b, i);
        }
        m_net << q.number(QStringLiteral("NETMALIYET"));
        grdMuadilView->setItem(r, kNetMaliyet, hucre(ParaMetni(q.number(QStringLiteral("NETMALIYET"))), sag));
        grdMuadilView->setItem(r, kKdvliNetMaliyet, hucre(ParaMetni(q.number(QStringLiteral("KDVNETMALIYET"))), sag));
        auto* miktar = new QSpinBox(grdMuadilView);
        miktar->setObjectName(QStringLiteral("numMiktar%1").arg(r));
        miktar->setRange(0, 999999);
        miktar->setValue(0);
        grdMuadilView->setCellWidget(r, kMiktar, miktar);
        auto* ekleDugmesi = new QPushButton(QStringLiteral("Ekle"), grdMuadilView);
        ekleDugmesi->setObjectName(QStringLiteral("btnEkle%1").arg(r));
        // At click time the button finds its row by matching the spin box it captured, then runs
        // ekle for that row.
        connect(ekleDugmesi, &QPushButton::clicked, this, [this, miktar] {
            for (int s = 0; s < grdMuadilView->rowCount(); ++s)
                if (miktarKutusu(s) == miktar)
                    ekle(s);
        });
        grdMuadilView->setCellWidget(r, kEkle, ekleDugmesi);
    }
    grdMuadilView->setUpdatesEnabled(true);
    // Column visibility and the balance captions follow the opener's choices; an empty caption
    // keeps the default header text.
    grdMuadilView->setColumnHidden(kDurum, !m_istek.fStokDurumVisible);
    grdMuadilView->setColumnHidden(kDurum1, !m_istek.fStokDurum1Visible);
    grdMuadilView->setColumnHidden(kDurum2, !m_istek.fStokDurum2Visible);
    grdMuadilView->setColumnHidden(kBakiye, !m_istek.fStokBakiyeVisible);
    grdMuadilView->setColumnHidden(kBakiye1, !m_istek.fStokBakiye1Visible);
    grdMuadilView->setColumnHidden(kBakiye2, !m_istek.fStokBakiye2Visible);
    const QString basliklar[3] = {m_istek.fStokBakiyeCaption, m_istek.fStokBakiye1Caption, m_istek.fStokBakiye2Caption};
    for (int b = 0; b < 3; ++b)
        if (!basliklar[b].isEmpty())
            grdMuadilView->horizontalHeaderItem(kBakiye + b)->setText(basliklar[b]);
}

bool TfrmMuadilSiparis::ekle(int satir)
{
    QSpinBox* kutu = miktarKutusu(satir);
    if (!kutu)
        return false;
    // ceil leaves the spin box's whole number unchanged. The minimum is read back from its cell
    // text, and zero or less is treated as 1.
    const double miktar = std::ceil(kutu->value());
    double enAz = std::ceil(QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(grdMuadilView->item(satir, kMinSip)->text()));
    if (enAz <= 0)
        enAz = 1;
    // The quantity must be a multiple of the minimum: with a minimum of 6, 12 passes and 10 is
    // refused with a message. Zero passes this test and is stopped by the next check, without a
    // message and with the focus on the quantity.
    if (std::fmod(miktar, enAz) != 0) {
        grdMuadilView->setCurrentCell(satir, kMiktar);
        kutu->setFocus();
        MesajGoster(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"), mtDikkat);
        return false;
    }
    if (miktar < 1) {
        grdMuadilView->setCurrentCell(satir, kMiktar);
        kutu->setFocus();
        return false;
    }
    // The add-to-basket dialog refuses a product without a price; so does this screen.
    if (satir < m_net.size() && m_net.at(satir) <= 0) {
        MesajGoster(QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."), mtDikkat);
        return false;
    }
    // Mevcut::Degistir replaces the quantity of a basket row already there instead of adding to
    // it.
    SepetSatiri::yaz(m_kullanici, grdMuadilView->item(satir, kStokKodu)->text(), miktar, SepetSatiri::Mevcut::Degistir);
    m_yazildi = true;
    // accept ends the modal run, so Ac returns m_yazildi as true.
    accept();
    return true;
}

void TfrmMuadilSiparis::stokHareket(bool tumu)
{
    const int satir = grdMuadilView->currentRow();
    // Needs a current row and the opener's callback; the all-movements item must also be visible.
    if (satir < 0 || !m_istek.stokHareketAc || (tumu && !mmStokHareket->isVisible()))
        return;
    // tumu is true for "Stok Hareket" and false for the customer-based item; the stock code and
    // name come from the current row.
    m_istek.stokHareketAc(tumu, grdMuadilView->item(satir, kStokKodu)->text(), grdMuadilView->item(satir, kStokAdi)->text(), this);
}

void TfrmMuadilSiparis::resimHucresi(int satir, int kolon)
{
    // Only a double-click on the picture cell of a row whose stored IMG flag is 1 opens the
    // picture viewer.
    if (kolon != kResim || grdMuadilView->item(satir, kResim)->data(Qt::UserRole).toInt() != 1)
        return;
    TfrmResim::Goster(grdMuadilView->item(satir, kStokKodu)->text(), grdMuadilView->item(satir, kStokAdi)->text(), nullptr, this);
}

bool TfrmMuadilSiparis::Ac(TProgramUser& kullanici, const AramaIzgarasi::MuadilIstegi& istek, QWidget* parent)
{
    // The dialog lives on the stack for the modal run; goster fills it before it is shown.
    TfrmMuadilSiparis d(kullanici, istek, parent);
    d.goster();
    ModalCalistir(d);
    return d.m_yazildi;
}
