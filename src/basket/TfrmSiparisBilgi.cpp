/*
 * Asks for an order's shipping type and, when enabled, its balance tracking. SiparisBilgiAl
 * creates the form for one call. FormShow fills m_sevkTipleri from the stored procedure
 * ap_CariSepetSevkTipiGetir; the combo shows the type column and its table drop-down shows all
 * three columns. Changing the combo text makes cmbSevkSekliPropertiesChange copy the matching
 * row's detail and description into the read-only fields. btnTamamClick accepts only a real
 * choice, and SiparisBilgiAl then copies sevkSekli and bakiyeTakibi into the caller's strings.
 */
#include "TfrmSiparisBilgi.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// SevkSekliSeciniz is the message shown when Tamam is pressed without a valid choice. The two
// codes are the item data of cmbBakiyeTakibi, returned by bakiyeTakibi.
const QString TfrmSiparisBilgi::SevkSekliSeciniz = QStringLiteral("Lüften Sevk Şeklini seçiniz...");
const QString TfrmSiparisBilgi::BakiyeTakibiVar = QStringLiteral("BVAR");
const QString TfrmSiparisBilgi::BakiyeTakibiYok = QStringLiteral("BYOK");

namespace {
enum Kolon { KolonTip = 0, KolonAciklama = 1, KolonDetay = 2 };
}

// The flags keep the title and the close button but leave out the context help button.
TfrmSiparisBilgi::TfrmSiparisBilgi(const QString& cariKodu, bool personel, bool bakiyeTakibi, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_cariKodu(cariKodu)
    , m_personel(personel)
{
    setObjectName(QStringLiteral("TfrmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    setMinimumWidth(420);

    auto* root = new QVBoxLayout(this);

    grbSevkiyatSekli = new QGroupBox(QStringLiteral("Sevkiyat Şekli"), this);
    grbSevkiyatSekli->setObjectName(QStringLiteral("grbSevkiyatSekli"));
    auto* grid = new QGridLayout(grbSevkiyatSekli);

    // One model serves both the combo and its drop-down table; rows are added only in FormShow.
    m_sevkTipleri = new QStandardItemModel(0, 3, this);
    m_sevkTipleri->setHorizontalHeaderLabels({QStringLiteral("Sevk Tipi"), QStringLiteral("Açıklama"), QStringLiteral("Detay")});

    cmbSevkSekli = new QComboBox(grbSevkiyatSekli);
    cmbSevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    cmbSevkSekli->setModel(m_sevkTipleri);
    // currentText comes from the type column. sevkSekli returns it, and
    // cmbSevkSekliPropertiesChange matches rows against it.
    cmbSevkSekli->setModelColumn(KolonTip);
    // A typed shipping type is a value, not a new row of the list.
    cmbSevkSekli->setInsertPolicy(QComboBox::NoInsert);
    // The drop-down lists all three columns, as the choice depends on the description.
    auto* liste = new QTableView(cmbSevkSekli);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setMinimumWidth(400);
    cmbSevkSekli->setView(liste);
    auto* lblSevkTipi = new QLabel(QStringLiteral("Sevk Tipi"), grbSevkiyatSekli);
    lblSevkTipi->setBuddy(cmbSevkSekli);

    txtAciklama = new QLineEdit(grbSevkiyatSekli);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setReadOnly(true);
    auto* lblSonSiparis = new QLabel(QStringLiteral("Son sipariş"), grbSevkiyatSekli);

    txtDetay = new QLineEdit(grbSevkiyatSekli);
    txtDetay->setObjectName(QStringLiteral("txtDetay"));
    txtDetay->setReadOnly(true);
    auto* lblAciklama = new QLabel(QStringLiteral("Açıklama"), grbSevkiyatSekli);

    grid->addWidget(lblSevkTipi, 0, 0);
    grid->addWidget(cmbSevkSekli, 0, 1);
    grid->addWidget(lblSonSiparis, 1, 0);
    grid->addWidget(txtAciklama, 1, 1);
    grid->addWidget(lblAciklama, 2, 0);
    grid->addWidget(txtDetay, 2, 1);
    grid->setColumnStretch(1, 1);
    root->addWidget(grbSevkiyatSekli);

    grbBakiyeTakibi = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    grbBakiyeTakibi->setObjectName(QStringLiteral("grbBakiyeTakibi"));
    auto* bakiye = new QHBoxLayout(grbBakiyeTakibi);
    cmbBakiyeTakibi = new QComboBox(grbBakiyeTakibi);
    cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ VAR"), BakiyeTakibiVar);
    cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"), BakiyeTakibiYok);
    // Index 0 makes "BVAR" the default. When the group is hidden (bakiyeTakibi false) the box is
    // never changed, so bakiyeTakibi still returns "BVAR".
    cmbBakiyeTakibi->setCurrentIndex(0);
    bakiye->addWidget(cmbBakiyeTakibi);
    grbBakiyeTakibi->setVisible(bakiyeTakibi);
    root->addWidget(grbBakiyeTakibi);

    auto* alt = new QHBoxLayout;
    alt->addStretch();
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    alt->addWidget(btnTamam);
    root->addLayout(alt);

    // currentTextChanged also fires for typed text while the box is editable, so the read-only
    // fields follow typing too.
    connect(cmbSevkSekli, &QComboBox::currentTextChanged, this, &TfrmSiparisBilgi::cmbSevkSekliPropertiesChange);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::btnTamamClick);
}

void TfrmSiparisBilgi::FormShow()
{
    Query qrySevkSekli;
    // TIP receives the personel flag given to the constructor.
    qrySevkSekli.sql(QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"))
        .bind(QStringLiteral("CARIKOD"), m_cariKodu)
        .bind(QStringLiteral("TIP"), m_personel);
    qrySevkSekli.open();

    // Blocks currentTextChanged while the model is emptied and refilled, so the fields are not
    // recomputed for each intermediate row. The direct call at the end updates them once.
    const QSignalBlocker sessiz(cmbSevkSekli);
    // Removes earlier rows, so a second FormShow does not duplicate the list.
    m_sevkTipleri->removeRows(0, m_sevkTipleri->rowCount());
    for (; !qrySevkSekli.eof(); qrySevkSekli.next()) {
        QList<QStandardItem*> satir;
        for (const char* kolon : {"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY"}) {
            auto* item = new QStandardItem(qrySevkSekli.text(QLatin1String(kolon)));
            item->setEditable(false);
            satir << item;
        }
        m_sevkTipleri->appendRow(satir);
    }
    // Without a list the user types the shipping type.
    const bool bos = m_sevkTipleri->rowCount() == 0;
    cmbSevkSekli->setEditable(bos);
    if (bos)
        cmbSevkSekli->setEditText(QString());
    else
        cmbSevkSekli->setCurrentIndex(0);
    // The view is the QTableView set in the constructor; the columns are sized after the data is
    // in.
    if (auto* liste = qobject_cast<QTableView*>(cmbSevkSekli->view()))
        liste->resizeColumnsToContents();
    cmbSevkSekliPropertiesChange();
}

void TfrmSiparisBilgi::cmbSevkSekliPropertiesChange()
{
    // Linear search; with duplicate types the first row wins. A typed type or an empty text
    // matches no row, and both fields are cleared.
    const QString tip = cmbSevkSekli->currentText();
    for (int r = 0; r < m_sevkTipleri->rowCount(); ++r) {
        if (m_sevkTipleri->item(r, KolonTip)->text() == tip) {
            // Crossed on purpose of the labels: txtAciklama ("Son sipariş") takes the detail
            // column, and txtDetay ("Açıklama") takes the description column.
            txtAciklama->setText(m_sevkTipleri->item(r, KolonDetay)->text());
            txtDetay->setText(m_sevkTipleri->item(r, KolonAciklama)->text());
            return;
        }
    }
    txtAciklama->clear();
    txtDetay->clear();
}

void TfrmSiparisBilgi::btnTamamClick()
{
    // The first row of the list stands for "no choice".
    const bool secildi = m_sevkTipleri->rowCount() == 0 ? !sevkSekli().isEmpty() : cmbSevkSekli->currentIndex() > 0;
    if (!secildi) {
        MesajGoster(SevkSekliSeciniz, mtDikkat);
        cmbSevkSekli->setFocus();
        return;
    }
    accept();
}

QString TfrmSiparisBilgi::sevkSekli() const
{
    // Trimmed, so spaces typed around the text in the editable box are not returned.
    return cmbSevkSekli->currentText().trimmed();
}

QString TfrmSiparisBilgi::bakiyeTakibi() const
{
    return cmbBakiyeTakibi->currentData().toString();
}

bool TfrmSiparisBilgi::SiparisBilgiAl(const QString& cariKodu, bool personel, bool bakiyeTakibi, QString& sevkSekli,
                                      QString& bakiyeTakibiDegeri, QWidget* parent)
{
    // A guarded pointer: the form dies with its parent should that go first.
    QPointer<TfrmSiparisBilgi> form = new TfrmSiparisBilgi(cariKodu, personel, bakiyeTakibi, parent);
    // Deletes the form on every return path, including the error path. If the parent already
    // destroyed it, form.data() is null and the delete does nothing.
    const auto birak = qScopeGuard([&form] { delete form.data(); });
    try {
        form->FormShow();
    } catch (const DbError& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return false;
    }
    // !form means the form was destroyed while the modal loop ran, so nothing can be read. On
    // every false return the caller's output strings stay untouched.
    if (ModalCalistir(*form) != QDialog::Accepted || !form)
        return false;
    sevkSekli = form->sevkSekli();
    bakiyeTakibiDegeri = form->bakiyeTakibi();
    return true;
}
