/*
 * Puts one product on the current customer's tracking list with a wanted quantity. Ac builds the
 * dialog on the stack and runs it modally. showEvent fills the read-only fields from fStokKodu and
 * fStokAdi and focuses the quantity box. btnTakibeEkleClick first looks for an existing row for
 * the same customer and product, then checks the quantity and inserts the new row.
 */
#include "TfrmTakipListesiEkle.h"

#include "base/AracPenceresi.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmTakipListesiEkle::TfrmTakipListesiEkle(TProgramUser& kullanici, const QString& stokKodu, const QString& stokAdi, QWidget* parent)
    : QDialog(parent)
    , fStokKodu(stokKodu)
    , fStokAdi(stokAdi)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(QStringLiteral("Takip Listesine Ekle"));
    QWidget* istemci = AracPenceresiKur(this, QSize(440, 210));
    auto* urun = new QGroupBox(QStringLiteral("Ürün Bilgileri"), istemci);
    edtStokKodu = new QLineEdit(urun);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    edtStokAdi = new QLineEdit(urun);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setReadOnly(true);
    auto* uf = new QFormLayout(urun);
    uf->addRow(QStringLiteral("Stok Kodu"), edtStokKodu);
    uf->addRow(QStringLiteral("Ürün Adı"), edtStokAdi);
    auto* siparis = new QGroupBox(QStringLiteral("Sipariş Miktarı"), istemci);
    numMiktar = new QSpinBox(siparis);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    // The box allows 0, but the save rejects it, so 1 is the smallest quantity that gets stored.
    numMiktar->setRange(0, 999999);
    numMiktar->setGroupSeparatorShown(true);
    auto* sf = new QFormLayout(siparis);
    sf->addRow(QStringLiteral("Miktar"), numMiktar);
    btnTakibeEkle = new QPushButton(QStringLiteral("Takibe Ekle"), istemci);
    btnTakibeEkle->setObjectName(QStringLiteral("btnTakibeEkle"));
    btnTakibeEkle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), istemci);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    connect(btnTakibeEkle, &QPushButton::clicked, this, &TfrmTakipListesiEkle::btnTakibeEkleClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnTakibeEkle);
    alt->addWidget(btnIptal);
    auto* l = new QVBoxLayout(istemci);
    l->addWidget(urun);
    l->addWidget(siparis);
    l->addLayout(alt);
}

void TfrmTakipListesiEkle::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The texts are refilled from the members each time the dialog is shown, so this holds even
    // when the caller sets no text.
    edtStokKodu->setText(fStokKodu);
    edtStokAdi->setText(fStokAdi);
    numMiktar->setFocus();
    // Selecting the whole value lets typing replace it at once.
    numMiktar->selectAll();
}

bool TfrmTakipListesiEkle::btnTakibeEkleClick()
{
    {
        Query q;
        q.sql(QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU"))
            .bind(QStringLiteral("CARIKODU"), m_kullanici.CariKodu)
            .bind(QStringLiteral("STOKKODU"), fStokKodu);
        q.open();
        // An existing row closes the dialog with a notice and inserts nothing; this runs before
        // the quantity check, so it happens even when the quantity is 0.
        if (!q.eof()) {
            MesajGoster(QStringLiteral("Daha önce Takip listesine eklemişsiniz."), mtDikkat);
            accept();
            return true;
        }
    }
    // A quantity of 0 keeps the dialog open and returns focus to the box.
    if (numMiktar->value() <= 0) {
        numMiktar->setFocus();
        return false;
    }
    Query q;
    q.add(QStringLiteral("INSERT INTO tb_stoktakiplistesi"));
    q.add(QStringLiteral("(CARI_KODU,STOK_KODU,MIKTAR)"));
    q.add(QStringLiteral("VALUES"));
    q.add(QStringLiteral("(:CARI_KODU,:STOK_KODU,:MIKTAR)"));
    q.bind(QStringLiteral("CARI_KODU"), m_kullanici.CariKodu)
        .bind(QStringLiteral("STOK_KODU"), fStokKodu)
        .bind(QStringLiteral("MIKTAR"), double(numMiktar->value()));
    q.exec();
    accept();
    return true;
}

void TfrmTakipListesiEkle::Ac(TProgramUser& kullanici, const QString& stokKodu, const QString& stokAdi, QWidget* parent)
{
    TfrmTakipListesiEkle d(kullanici, stokKodu, stokAdi, parent);
    // These texts are set again by showEvent from the same values.
    d.edtStokKodu->setText(stokKodu);
    d.edtStokAdi->setText(stokAdi);
    ModalCalistir(d);
}
