/*
 * Adapts StokHareketTemeli (built with false) to the movements of one account. It adds an account
 * combo and a read-only name field to the base's top grid. listeleriDoldur fills the combo with
 * the accounts that share the user's AyniCari group. hareketSorgusu builds the stored-procedure
 * call for the account selected in the combo, and changing the combo reloads the movements.
 */
#include "TfrmStokHareket.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TfrmStokHareket::TfrmStokHareket(TProgramUser& kullanici, QWidget* parent)
    : StokHareketTemeli(kullanici, false, parent)
{
    setObjectName(QStringLiteral("frmStokHareket"));
    setWindowTitle(QStringLiteral("Cari Bazda Stok Hareket"));
    cmbCariKod = new QComboBox(this);
    cmbCariKod->setObjectName(QStringLiteral("cmbCariKod"));
    cmbCariKod->setMinimumWidth(110);
    edtCariAdi = new QLineEdit(this);
    edtCariAdi->setObjectName(QStringLiteral("edtCariAdi"));
    edtCariAdi->setReadOnly(true);
    m_ust->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this), 1, 0);
    m_ust->addWidget(cmbCariKod, 1, 1);
    m_ust->addWidget(new QLabel(QStringLiteral("Cari Adı"), this), 1, 2);
    m_ust->addWidget(edtCariAdi, 1, 3);
    // Every selection change reloads the movements for the newly chosen account.
    connect(cmbCariKod, &QComboBox::currentIndexChanged, this, [this] { hareketleriYukle(); });
}

void TfrmStokHareket::listeleriDoldur()
{
    // The blocker stops clear, addItem and setCurrentIndex from emitting currentIndexChanged, so
    // no reload runs while the list is being rebuilt.
    const QSignalBlocker b(cmbCariKod);
    cmbCariKod->clear();
    Query q;
    // Rows with an empty group are excluded. A user whose AyniCari is empty therefore gets no rows
    // and falls back to their own code.
    q.sql(QStringLiteral("SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI =:AYNICARI"))
        .bind(QStringLiteral("AYNICARI"), m_kullanici.AyniCari);
    for (q.open(); !q.eof(); q.next())
        cmbCariKod->addItem(q.text(QStringLiteral("CARI_KOD")));
    if (cmbCariKod->count() == 0)
        cmbCariKod->addItem(m_kullanici.CariKodu);
    // The list shows the current customer's own account, the account the movements are read for.
    const int kendi = cmbCariKod->findText(m_kullanici.CariKodu);
    // If the user's own code is not in the list, the first entry is selected. For example, with
    // the list "120.01", "120.02" and own code "120.03", index 0 ("120.01") is chosen.
    cmbCariKod->setCurrentIndex(kendi >= 0 ? kendi : 0);
    edtCariAdi->setText(m_kullanici.Cariisim);
}

std::unique_ptr<Query> TfrmStokHareket::hareketSorgusu(const QString& kod, const QString& yil)
{
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU"))
        .bind(QStringLiteral("STOKKODU"), kod)
        .bind(QStringLiteral("CARIKOD"), cmbCariKod->currentText())
        .bind(QStringLiteral("YIL"), yil);
    // :PLASIYERKODU is the only placeholder not bound here; it is left to plasiyerBagla.
    plasiyerBagla(*q);
    return q;
}

void TfrmStokHareket::Ac(TProgramUser& kullanici, const QString& stokKodu, const QString& stokAdi, QWidget* parent)
{
    // The dialog lives on the stack and is freed when goster returns. Without a parent,
    // mainWindowForDialogs is used.
    TfrmStokHareket d(kullanici, parent ? parent : mainWindowForDialogs());
    goster(d, stokKodu, stokAdi);
}
