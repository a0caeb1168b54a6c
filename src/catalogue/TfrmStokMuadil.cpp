/*
 * Builds the equivalent-stock dialog: a filter row (quick text, brand, group number) above a
 * multi-select grid whose context menu puts the selected products into a new group or takes them
 * out of theirs. ilkAcilis fills the brand list and runs the first search. btnSHBulClick hands a
 * freshly opened ap_HizliStok query to the grid model. Both menu actions read the selected codes
 * through seciliKodlar, ask for confirmation, call the static writer muadilYap or muadildenCikar,
 * and then rerun the search so the grid shows the new group numbers.
 */
#include "TfrmStokMuadil.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Query.h"
#include "base/Transaction.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

TfrmStokMuadil::TfrmStokMuadil(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    // Qt frees the dialog when it is closed, so an opener must not use its pointer after the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1200, 640);
    // Upper-cases what the user types with TurkceBuyukHarf and puts the cursor back where it was.
    // textEdited fires only for user edits, not for setText, so the rewrite does not trigger
    // itself again, and unchanged text is left alone.
    auto buyuk = [this](QLineEdit* e) {
        connect(e, &QLineEdit::textEdited, e, [e](const QString& metin) {
            const int imlec = e->cursorPosition();
            const QString b = TurkceBuyukHarf(metin);
            if (b != metin) {
                e->setText(b);
                e->setCursorPosition(imlec);
            }
        });
    };
    edtHizli2 = new QLineEdit(this);
    edtHizli2->setObjectName(QStringLiteral("edtHizli2"));
    buyuk(edtHizli2);
    cmbMarka = new QComboBox(this);
    cmbMarka->setObjectName(QStringLiteral("cmbMarka"));
    cmbMarka->setMinimumWidth(160);
    edtMuadil = new QLineEdit(this);
    edtMuadil->setObjectName(QStringLiteral("edtMuadil"));
    // A group number: digits only, so the server never receives text it cannot read as one.
    edtMuadil->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtMuadil));
    edtMuadil->setMaximumWidth(100);
    btnSHBul = new QPushButton(QStringLiteral("Bul"), this);
    btnSHBul->setObjectName(QStringLiteral("btnSHBul"));
    // As the default button, it is pressed by Enter in any filter field, so Enter runs the search.
    btnSHBul->setDefault(true);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Hızlı Arama"), this));
    ust->addWidget(edtHizli2, 2);
    ust->addWidget(new QLabel(QStringLiteral("Marka"), this));
    ust->addWidget(cmbMarka, 1);
    ust->addWidget(new QLabel(QStringLiteral("Muadil id"), this));
    ust->addWidget(edtMuadil);
    ust->addWidget(btnSHBul);

    grdStokMuadil = new Grid(QStringLiteral("grdStokMuadil"), QStringLiteral("grdStokMuadilView"), this);
    GridView* v = grdStokMuadil->view();
    // Multi-row selection is needed because a group needs at least two products.
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Each column's object name is the view name plus the field, e.g.
    // "grdStokMuadilViewSTOK_KODU", and its content is centred.
    auto kolon = [&](const QString& alan, const QString& baslik, int en, Kind tur = Kind::Text) {
        GridColumn* c = v->addColumn(v->objectName() + alan, alan, baslik, en, tur);
        c->setAlignment(Qt::AlignCenter);
        return c;
    };
    GridColumn* resim = kolon(QStringLiteral("IMG"), QStringLiteral("Resim"), 40, Kind::Icon);
    // Only rows whose IMG value converts to 1 get the small icon. A null or any other value
    // converts to something else and shows nothing.
    resim->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        return m.value(r, QStringLiteral("IMG")).toInt() == 1 ? QVariant(AramaIzgarasi::kucukIkon(0)) : QVariant();
    });
    kolon(QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 120);
    kolon(QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 400);
    kolon(QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 80);
    kolon(QStringLiteral("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), 80, Kind::Number);
    kolon(QStringLiteral("SATIS1"), QStringLiteral("Satış Fiyat1"), 100, Kind::Money)->setFormat(QStringLiteral(",0.00;-,0.00"));
    kolon(QStringLiteral("MUADIL_KOD"), QStringLiteral("Muadil ID"), 80);
    kolon(QStringLiteral("MARKA"), QStringLiteral("Marka"), 80);
    kolon(QStringLiteral("GRUP_KODU"), QStringLiteral("Grup Kodu"), 60);
    // Adds KOD_1 to KOD_5 and KULL1S to KULL8S, 13 columns in all.
    for (int i = 1; i <= 5; ++i)
        kolon(QStringLiteral("KOD_%1").arg(i), QStringLiteral("Kod %1").arg(i), 60);
    for (int i = 1; i <= 8; ++i)
        kolon(QStringLiteral("KULL%1S").arg(i), QStringLiteral("Kull%1s").arg(i), 60);

    mmMuadilYap = new QAction(QStringLiteral("Seçilenleri Muadil yap"), v);
    mmMuadilYap->setObjectName(QStringLiteral("mmMuadilYap"));
    mmMuadildenCikar = new QAction(QStringLiteral("Seçilenleri Muadilden Çıkar"), v);
    mmMuadildenCikar->setObjectName(QStringLiteral("mmMuadildenCikar"));
    // Both actions go in just before the Excel entry, so they appear above it in the popup menu.
    v->popupMenu()->insertAction(v->excelAction(), mmMuadilYap);
    v->popupMenu()->insertAction(v->excelAction(), mmMuadildenCikar);
    connect(mmMuadilYap, &QAction::triggered, this, &TfrmStokMuadil::SecilenleriMuadilYapClick);
    connect(mmMuadildenCikar, &QAction::triggered, this, &TfrmStokMuadil::SecilenleriMuadildenCikarClick);
    connect(btnSHBul, &QPushButton::clicked, this, &TfrmStokMuadil::btnSHBulClick);

    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdStokMuadil, 1);
}

void TfrmStokMuadil::ilkAcilis()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_Marka"));
    cmbMarka->clear();
    // The empty first entry means every brand: btnSHBulClick sends an empty brand while index 0 is
    // selected.
    cmbMarka->addItem(QString());
    for (q.open(); !q.eof(); q.next())
        cmbMarka->addItem(q.text(QStringLiteral("MARKA")));
    // The first search runs with whatever the filters hold, normally all empty.
    btnSHBulClick();
}

void TfrmStokMuadil::btnSHBulClick()
{
    // After opening, the query is moved into the grid model. An empty quick text and group id go
    // to the procedure as empty strings, and the group id is bound as text.
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"))
        .bind(QStringLiteral("METIN"), edtHizli2->text().trimmed())
        .bind(QStringLiteral("MARKA"), cmbMarka->currentIndex() > 0 ? cmbMarka->currentText() : QStringLiteral(""))
        .bind(QStringLiteral("MUADILID"), edtMuadil->text().trimmed());
    q->open();
    grdStokMuadil->model()->setQuery(std::move(q));
}

QStringList TfrmStokMuadil::seciliKodlar() const
{
    QStringList kodlar;
    // selectedRows gives rows in the order they were selected. Sorting returns the codes in grid
    // order: selecting row 5 and then row 2 yields row 2's code first.
    const QModelIndexList satirlar = grdStokMuadil->view()->selectionModel()->selectedRows();
    QList<int> sira;
    for (const QModelIndex& i : satirlar)
        sira << i.row();
    std::sort(sira.begin(), sira.end());
    for (int r : sira)
        kodlar << grdStokMuadil->model()->value(r, QStringLiteral("STOK_KODU")).toString();
    return kodlar;
}

int TfrmStokMuadil::muadilYap(const QStringList& stokKodlari)
{
    // The commit is reached only after every update succeeds; a DbError thrown below leaves this
    // transaction uncommitted.
    Transaction tx;
    {
        // Takes the write lock before the number is read: a second writer waits here until this
        // group is committed and then reads past it.
        Query kilit;
        kilit.sql(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID = MUADILID WHERE 1 = 0"));
        kilit.exec();
    }
    // Stays 1 if the query returns no row. qMax also keeps a non-positive result at 1: a maximum
    // of -5 gives -4, and that becomes 1. An empty table gives ISNULL(NULL, 0) + 1 = 1.
    int yeni = 1;
    {
        Query q;
        q.add(QStringLiteral("SELECT ISNULL(MAX(MUADILID), 0) + 1 AS YENIID FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)"),
              QStringLiteral("SELECT ISNULL(MAX(MUADILID), 0) + 1 AS YENIID FROM TB_STOKSABIT"));
        q.open();
        if (!q.eof())
            yeni = qMax(1, q.integer(QStringLiteral("YENIID")));
    }
    for (const QString& kod : stokKodlari) {
        Query q;
        q.sql(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD"))
            .bind(QStringLiteral("MUID"), yeni)
            .bind(QStringLiteral("KOD"), kod);
        // exec's result is the number of rows hit. Any count other than one stops the whole group
        // with an error naming the code.
        if (q.exec() != 1)
            throw DbError(DbError::Kind::Statement, QStringLiteral("%1 kodlu stok bulunamadı.").arg(kod));
    }
    tx.commit();
    return yeni;
}

// Group 0 marks a product as having none. Counts are not checked, so a code that matches no row is
// passed over without an error.
void TfrmStokMuadil::muadildenCikar(const QStringList& stokKodlari)
{
    Transaction tx;
    for (const QString& kod : stokKodlari) {
        Query q;
        q.sql(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD")).bind(QStringLiteral("KOD"), kod);
        q.exec();
    }
    tx.commit();
}

void TfrmStokMuadil::SecilenleriMuadilYapClick()
{
    const QStringList kodlar = seciliKodlar();
    // An empty selection does nothing and shows no message.
    if (kodlar.isEmpty())
        return;
    // A group of one product replaces nothing.
    if (kodlar.size() < 2) {
        MesajGoster(QStringLiteral("Muadil yapmak için en az iki stok seçmelisiniz.."), mtDikkat);
        return;
    }
    if (!OnayAl(QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz")))
        return;
    // If muadilYap throws, the success message and the refresh below are skipped.
    muadilYap(kodlar);
    MesajGoster(QStringLiteral("Seçilen stoklar muadil yapıldı.."), mtOlumlu);
    btnSHBulClick();
}

void TfrmStokMuadil::SecilenleriMuadildenCikarClick()
{
    const QStringList kodlar = seciliKodlar();
    if (kodlar.isEmpty())
        return;
    if (!OnayAl(QStringLiteral("Seçili stoklar muadillikten çıkarılacak eminmisiniz")))
        return;
    muadildenCikar(kodlar);
    MesajGoster(QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."), mtOlumlu);
    btnSHBulClick();
}
