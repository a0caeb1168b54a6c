/*
 * Shows a read-only grid of the basket rows returned by the stored procedure ap_StokSepetListesi
 * for one stock code. Ac creates the dialog on the stack, sets fStokKodu, calls FormShow to run
 * the query and then runs the dialog modally. FormShow reads fStokKodu, so the stock code must be
 * set before it is called. Both the Tamam button and the grid's Kapat menu item close the dialog
 * with accept.
 */
#include "basket/TfrmUrunSepetListesi.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUrunSepetListesi::TfrmUrunSepetListesi(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUrunSepetListesi"));
    setWindowTitle(QStringLiteral("Stok SepetListesi"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(900, 400);

    using Kind = GridColumn::Kind;
    grdStok = new Grid(QStringLiteral("grdStok"), QStringLiteral("grdStokView"), this);
    // Each column's field name must match a column returned by the procedure, because the model
    // fills cells from the query by name.
    grdStok->addColumn(QStringLiteral("grdStokViewKAYIT_ZAMANI"), QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("Tarih"), 110, Kind::Date)
        ->setFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    grdStok->addColumn(QStringLiteral("grdStokViewSTOK_KODU"), QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 110);
    grdStok->addColumn(QStringLiteral("grdStokViewSTOK_ADI"), QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 180);
    grdStok->addColumn(QStringLiteral("grdStokViewCARI_ISIM"), QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220);
    grdStok->addColumn(QStringLiteral("grdStokViewMIKTAR"), QStringLiteral("MIKTAR"), QStringLiteral("Miktarı"), 60, Kind::Number)
        ->setFormat(QStringLiteral(",0.;-,0."));
    grdStok->addColumn(QStringLiteral("grdStokViewTERMINAL_NO"), QStringLiteral("TERMINAL_NO"), QStringLiteral("Terminal No"), 70, Kind::Number);
    grdStok->addColumn(QStringLiteral("grdStokViewKAYIT_ID"), QStringLiteral("KAYIT_ID"), QStringLiteral("Kaydeden"), 80);
    grdStok->addColumn(QStringLiteral("grdStokViewPLASIYERMI"), QStringLiteral("PLASIYERMI"), QStringLiteral("Plasiyermi"), 70);
    grdStok->addColumn(QStringLiteral("grdStokViewSP_NOT"), QStringLiteral("SP_NOT"), QStringLiteral("Not"), 150);

    QMenu* menu = grdStok->view()->popupMenu();
    mnKapat = new QAction(QStringLiteral("Kapat"), this);
    mnKapat->setObjectName(QStringLiteral("mnKapat"));
    menu->addAction(mnKapat);
    // The Kapat menu item closes the dialog the same way the Tamam button does.
    connect(mnKapat, &QAction::triggered, this, &QDialog::accept);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnTamam);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdStok, 1);
    l->addLayout(alt);
}

TfrmUrunSepetListesi::~TfrmUrunSepetListesi() = default;

void TfrmUrunSepetListesi::Ac(const QString& stokKodu, QWidget* parent)
{
    // Freed when it closes and also when reading fails.
    TfrmUrunSepetListesi frm(parent ? parent : mainWindowForDialogs());
    frm.fStokKodu = stokKodu;
    // The query runs before the dialog is shown, so the grid is already filled when it first
    // appears.
    frm.FormShow();
    ModalCalistir(frm);
}

void TfrmUrunSepetListesi::FormShow()
{
    auto qryStok = std::make_unique<Query>();
    qryStok->sql(QStringLiteral("EXEC ap_StokSepetListesi :STOKKODU"));
    qryStok->bind(QStringLiteral("STOKKODU"), fStokKodu);
    qryStok->open();
    // The open query is moved into the model, which takes it over along with its rows.
    grdStok->model()->setQuery(std::move(qryStok));
}
