/*
 * Edits the quantity and the six discounts of one line of a waiting order in tb_siparisdetay. The
 * constructor builds read-only product fields and editable number boxes. The opener fills them and
 * sets the line key with setIncKeyNo before showing the dialog. "Güncelle" runs guncelle in a
 * transaction: it updates the line only while its order still has onaylanmis='H', and turns a
 * zero-row update into either BeklemedeDegil or a DbError. btnSepeteEkleClick maps each outcome to
 * a message and decides whether the dialog closes.
 */
#include "basket/TfrmSepetStokGuncel.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/Transaction.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The line is gone or its order no longer waits: said plainly, not as a failed operation.
struct BeklemedeDegil {};

// Builds a right-aligned number box without step buttons. A read-only box also gets NoFocus, so
// Tab passes over it and reaches only the editable boxes.
QDoubleSpinBox* sayiKutusu(QWidget* parent, const QString& ad, int ondalik, double enAz, double enFazla, bool saltOkunur)
{
    auto* k = new QDoubleSpinBox(parent);
    k->setObjectName(ad);
    k->setDecimals(ondalik);
    k->setRange(enAz, enFazla);
    k->setAlignment(Qt::AlignRight);
    k->setButtonSymbols(QAbstractSpinBox::NoButtons);
    if (saltOkunur) {
        k->setReadOnly(true);
        k->setFocusPolicy(Qt::NoFocus);
    }
    return k;
}

} // namespace

TfrmSepetStokGuncel::TfrmSepetStokGuncel(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    edtStokKodu = new QLineEdit(this);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    edtStokKodu->setFocusPolicy(Qt::NoFocus);
    edtStokAdi = new QLineEdit(this);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setReadOnly(true);
    edtStokAdi->setFocusPolicy(Qt::NoFocus);
    // Display boxes allow negatives (±1e12) so a price or stock balance is shown as it is. The
    // quantity is limited to 0..1000000 and each discount to 0..100 per cent.
    numBrutFiat = sayiKutusu(this, QStringLiteral("numBrutFiat"), 2, -1e12, 1e12, true);
    numStokBakiye = sayiKutusu(this, QStringLiteral("numStokBakiye"), 0, -1e12, 1e12, true);
    numKoliAdedi = sayiKutusu(this, QStringLiteral("numKoliAdedi"), 0, 0, 1e9, true);
    numMiktar = sayiKutusu(this, QStringLiteral("numMiktar"), 0, 0, 1000000, false);
    // Holds the addresses of the six member pointers, so one loop can create, lay out and chain
    // the tab order of numISK1..numISK6 in index order.
    QDoubleSpinBox** iskontolar[] = {&numISK1, &numISK2, &numISK3, &numISK4, &numISK5, &numISK6};
    for (int i = 0; i < 6; ++i)
        *iskontolar[i] = sayiKutusu(this, QStringLiteral("numISK%1").arg(i + 1), 2, 0, 100, false);

    btnSepeteEkle = new QPushButton(QStringLiteral("Güncelle"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnSepeteEkle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    connect(btnSepeteEkle, &QPushButton::clicked, this, &TfrmSepetStokGuncel::btnSepeteEkleClick);
    connect(btnIptal, &QPushButton::clicked, this, &TfrmSepetStokGuncel::btnIptalClick);

    auto* g = new QGridLayout;
    int s = 0;
    g->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this), s, 0);
    g->addWidget(edtStokKodu, s++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Stok Adı"), this), s, 0);
    g->addWidget(edtStokAdi, s++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Brüt Fiyatı"), this), s, 0);
    g->addWidget(numBrutFiat, s, 1);
    g->addWidget(new QLabel(QStringLiteral("Stok Bakiye"), this), s, 2);
    g->addWidget(numStokBakiye, s++, 3);
    g->addWidget(new QLabel(QStringLiteral("Koli Adedi"), this), s, 0);
    g->addWidget(numKoliAdedi, s, 1);
    g->addWidget(new QLabel(QStringLiteral("Miktar"), this), s, 2);
    g->addWidget(numMiktar, s++, 3);
    for (int i = 0; i < 6; ++i) {
        // Places two discounts per row: i=0 goes to row s, columns 0/1; i=1 to row s, columns 2/3;
        // i=4 to row s+2, columns 0/1. The six boxes take three rows.
        const int satir = s + i / 2;
        const int kolon = (i % 2) * 2;
        g->addWidget(new QLabel(QStringLiteral("İsk %1").arg(i + 1), this), satir, kolon);
        g->addWidget(*iskontolar[i], satir, kolon + 1);
    }
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnIptal);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(g);
    ana->addLayout(dugmeler);

    // Tab runs through quantity, ISK1..ISK6, then the two buttons; the read-only fields are not in
    // the chain.
    setTabOrder(numMiktar, numISK1);
    for (int i = 0; i < 5; ++i)
        setTabOrder(*iskontolar[i], *iskontolar[i + 1]);
    setTabOrder(numISK6, btnSepeteEkle);
    setTabOrder(btnSepeteEkle, btnIptal);
    numMiktar->setFocus();
}

void TfrmSepetStokGuncel::guncelle()
{
    // Inside a caller's transaction this is a savepoint: only this change is committed or
    // undone here, the caller's own work stays the caller's.
    Transaction tx;
    Query q;
    q.add(QStringLiteral("update  tb_siparisdetay set"));
    q.add(QStringLiteral("miktar=:miktar,"));
    q.add(QStringLiteral("ISK1 =:ISK1,"));
    q.add(QStringLiteral("ISK2 =:ISK2,"));
    q.add(QStringLiteral("ISK3 =:ISK3,"));
    q.add(QStringLiteral("ISK4 =:ISK4,"));
    q.add(QStringLiteral("ISK5 =:ISK5,"));
    q.add(QStringLiteral("ISK6 =:ISK6"));
    q.add(QStringLiteral("where "));
    q.add(QStringLiteral("inckeyno =:inckeyno"));
    // Only while the order still waits for the ERP: a transferred or deleted order keeps its lines.
    q.add(QStringLiteral("and siparis_no in (select siparis_no from tb_siparis where onaylanmis='H')"));
    q.bind(QStringLiteral("miktar"), numMiktar->value());
    q.bind(QStringLiteral("ISK1"), numISK1->value());
    q.bind(QStringLiteral("ISK2"), numISK2->value());
    q.bind(QStringLiteral("ISK3"), numISK3->value());
    q.bind(QStringLiteral("ISK4"), numISK4->value());
    q.bind(QStringLiteral("ISK5"), numISK5->value());
    q.bind(QStringLiteral("ISK6"), numISK6->value());
    q.bind(QStringLiteral("inckeyno"), fIncKeyNo);
    // A line that is gone (order deleted or merged meanwhile) must not look like a success.
    if (q.exec() == 0) {
        // Tells the two zero-row cases apart. If the line still exists, the onaylanmis filter
        // excluded it, so its order no longer waits (BeklemedeDegil). If the line does not exist
        // at all, a DbError carrying the update text is thrown. Both throws happen before commit.
        Query d;
        d.sql(QStringLiteral("select siparis_no from tb_siparisdetay where inckeyno=:inckeyno")).bind(QStringLiteral("inckeyno"), fIncKeyNo);
        d.open();
        if (!d.eof())
            throw BeklemedeDegil();
        throw DbError(DbError::Kind::Statement, QStringLiteral("Sipariş satırı bulunamadı."), q.sqlText());
    }
    // Reached only when the update touched a row.
    tx.commit();
}

void TfrmSepetStokGuncel::btnSepeteEkleClick()
{
    // Disabled while the database work runs so a second click cannot start a second update; every
    // path below enables it again.
    btnSepeteEkle->setEnabled(false);
    try {
        guncelle();
    } catch (const BeklemedeDegil&) {
        btnSepeteEkle->setEnabled(true);
        MesajGoster(QStringLiteral("Sipariş artık beklemede değil (aktarılmış veya silinmiş), değişiklik yapılamaz.."), mtDikkat);
        reject();
        return;
    } catch (const std::exception&) {
        btnSepeteEkle->setEnabled(true);
        MesajGoster(QStringLiteral("İşlem Tamamlanamadı.."), mtDikkat);
        return;
    }
    btnSepeteEkle->setEnabled(true);
    // Accepted only after guncelle returned normally, which means after the commit.
    accept();
}

void TfrmSepetStokGuncel::btnIptalClick()
{
    reject();
}
