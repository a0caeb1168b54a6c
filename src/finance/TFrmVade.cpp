/*
 * Keeps a list of amounts with due dates in memory and shows it in a grid with running results.
 * Leaving the amount field, by focus or by Enter, turns a positive amount into a row.
 * yenidenHesapla then walks every row from the base date through VadeOrtalamasi, and goster pushes
 * the rows to the grid and copies the last row into the result fields. The base date is locked
 * after the first entry and unlocked by "Baz Tarih Değiştir"; leaving it then recomputes every
 * row. Deleting and clearing rows go through the same order: recompute, then show.
 */
#include "TFrmVade.h"
#include "VadeOrtalamasi.h"

#include "base/AracPenceresi.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Para.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

namespace {

// Date editor for the entry and result dates: it starts on today's date, shows day.month.year and
// opens a calendar.
QDateEdit* tarihAlani(const char* ad, QWidget* parent)
{
    auto* d = new QDateEdit(Clock::today(), parent);
    d->setObjectName(QString::fromLatin1(ad));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Read-only, right-aligned result field. NoFocus keeps it out of the Enter/Tab chain, so moving on
// from the amount lands on an input again rather than on a result.
QLineEdit* sonucAlani(const char* ad, const QString& metin, QWidget* parent)
{
    auto* e = new QLineEdit(metin, parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TFrmVade::TFrmVade(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    QWidget* alan = AracPenceresiKur(this, QSize(560, 420));

    dtBAZ = tarihAlani("dtBAZ", alan);
    dtVade = tarihAlani("dtVade", alan);
    numTutar = new QDoubleSpinBox(alan);
    numTutar->setObjectName(QStringLiteral("numTutar"));
    // The Turkish locale makes the spin box read and show a decimal comma with dot grouping, e.g.
    // 1.234,50. The range allows negatives, which tutarTamam then does not record.
    numTutar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    numTutar->setRange(-999999999.99, 999999999.99);
    numTutar->setDecimals(2);
    numTutar->setGroupSeparatorShown(true);
    numTutar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numTutar->setAlignment(Qt::AlignRight);
    // FocusOut of these two fields is caught in eventFilter: leaving the amount records it, and
    // leaving the base date while it is being changed recomputes the rows.
    numTutar->installEventFilter(this);
    dtBAZ->installEventFilter(this);

    numOrtGun = sonucAlani("numOrtGun", QStringLiteral("0"), alan);
    dtOrtVade = tarihAlani("dtOrtVade", alan);
    // The average date is a result only: read-only, without buttons and out of the focus chain.
    dtOrtVade->setReadOnly(true);
    dtOrtVade->setFocusPolicy(Qt::NoFocus);
    dtOrtVade->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numToplam = sonucAlani("numToplam", ParaMetni(0), alan);

    btnBazTarih = new QPushButton(QStringLiteral("Baz Tarih Değiştir"), alan);
    btnBazTarih->setObjectName(QStringLiteral("btnBazTarih"));
    btnTemizle = new QPushButton(QStringLiteral("Temizle"), alan);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), alan);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // With auto-default off, Enter is not turned into a click on a focused button, so it stays
    // free for keyPressEvent's move to the next field.
    for (QPushButton* b : {btnBazTarih, btnTemizle, btnKapat})
        b->setAutoDefault(false);

    auto* giris = new QFormLayout;
    giris->addRow(QStringLiteral("Baz Tarihi"), dtBAZ);
    giris->addRow(QStringLiteral("Vade Tarihi"), dtVade);
    giris->addRow(QStringLiteral("Tutar"), numTutar);
    auto* sonuc = new QFormLayout;
    sonuc->addRow(QStringLiteral("Ort. Gün"), numOrtGun);
    sonuc->addRow(QStringLiteral("Ort Vade"), dtOrtVade);
    sonuc->addRow(QStringLiteral("Toplam"), numToplam);
    auto* dugmeler = new QVBoxLayout;
    dugmeler->addWidget(btnBazTarih);
    dugmeler->addWidget(btnTemizle);
    dugmeler->addWidget(btnKapat);
    dugmeler->addStretch(1);
    auto* ust = new QHBoxLayout;
    ust->addLayout(giris, 1);
    ust->addLayout(sonuc, 1);
    ust->addLayout(dugmeler);

    grdVade = new Grid(QStringLiteral("grdVade"), QStringLiteral("grdVadeView"), alan);
    GridView* v = grdVade->view();
    v->addColumn(QStringLiteral("grdVadeViewVD_VADE"), QStringLiteral("VD_VADE"), QStringLiteral("Vade Tarihi"), 90, Kind::Date);
    v->addColumn(QStringLiteral("grdVadeViewVD_TUTAR"), QStringLiteral("VD_TUTAR"), QStringLiteral("Tutar"), 110, Kind::Money);
    v->addColumn(QStringLiteral("grdVadeViewVD_TOPLAM"), QStringLiteral("VD_TOPLAM"), QStringLiteral("Toplam"), 110, Kind::Money);
    v->addColumn(QStringLiteral("grdVadeViewVD_GUN"), QStringLiteral("VD_GUN"), QStringLiteral("Gün"), 60, Kind::Number);
    v->addColumn(QStringLiteral("grdVadeViewVD_ORTVADE"), QStringLiteral("VD_ORTVADE"), QStringLiteral("Adat Tarihi"), 90, Kind::Date);
    // Sorting stays off so that the grid's row number is the same index into m_satirlar that
    // satirSil removes.
    v->setSortingEnabled(false);
    QAction* sil = v->popupMenu()->addAction(QStringLiteral("Satır Sil"));
    sil->setObjectName(QStringLiteral("mnSatirSil"));
    // Deletes the grid's current row; when there is no valid current row, satirSil does nothing.
    connect(sil, &QAction::triggered, this, [this] { satirSil(grdVade->view()->currentRowIndex()); });

    auto* l = new QVBoxLayout(alan);
    l->addLayout(ust);
    l->addWidget(grdVade, 1);

    connect(btnBazTarih, &QPushButton::clicked, this, &TFrmVade::bazTarihDegistir);
    connect(btnTemizle, &QPushButton::clicked, this, &TFrmVade::temizle);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);

    // On showing: base date and due date today, nothing entered yet.
    sonuclariSifirla();
    goster();
    // The base date is open for editing until the first amount is entered, and focus starts on the
    // due date.
    dtBAZ->setEnabled(true);
    dtVade->setFocus();
}

void TFrmVade::Ac(QWidget* parent)
{
    // The dialog lives on the stack for one modal run, so its rows are gone when this returns.
    TFrmVade d(parent);
    ModalCalistir(d);
}

void TFrmVade::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on like Tab: the amount is left, and so entered.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter is consumed here, before QDialog could use it to press a default button or accept
        // the dialog.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFrmVade::eventFilter(QObject* o, QEvent* e)
{
    // Only FocusOut is acted on, and every event still goes on to the base filter, so nothing is
    // swallowed.
    if (e->type() == QEvent::FocusOut) {
        if (o == numTutar)
            tutarTamam();
        else if (o == dtBAZ && m_bazDegisiyor)
            bazTarihTamam();
    }
    return QDialog::eventFilter(o, e);
}

void TFrmVade::tutarTamam()
{
    // Moving the focus away below leaves the amount field once more.
    if (m_tutarIsleniyor)
        return;
    m_tutarIsleniyor = true;
    // The guard clears the flag on every exit, including an exception from the steps below.
    const auto bitti = qScopeGuard([this] { m_tutarIsleniyor = false; });
    // Commits text still being typed, so value() sees e.g. "150,5" rather than the previous value.
    numTutar->interpretText();
    // The amount is rounded by KurusaYuvarla before the test, so only a rounded amount above zero
    // becomes a row.
    const double tutar = KurusaYuvarla(numTutar->value());
    if (tutar > 0) {
        // Pre-increment gives the first row key 1. The counter is never reset, so keys stay unique
        // across Temizle. Totals stay at zero until yenidenHesapla fills them.
        m_satirlar << Satir{++m_sayac, dtVade->date(), tutar, 0, 0, QDate()};
        yenidenHesapla();
        goster();
    }
    // After every leave, even with a zero or negative amount, the base date is locked and the
    // entry returns to today and 0, with focus on the due date.
    dtBAZ->setEnabled(false);
    dtVade->setDate(Clock::today());
    numTutar->setValue(0);
    dtVade->setFocus();
}

void TFrmVade::bazTarihDegistir()
{
    // Enabling comes first because a disabled widget cannot take focus. The flag makes the next
    // FocusOut of dtBAZ run bazTarihTamam.
    dtBAZ->setEnabled(true);
    dtBAZ->setFocus();
    m_bazDegisiyor = true;
}

void TFrmVade::bazTarihTamam()
{
    // The flag is cleared first, so the focus loss caused by disabling dtBAZ just below does not
    // enter here again through eventFilter.
    m_bazDegisiyor = false;
    dtBAZ->setEnabled(false);
    dtVade->setFocus();
    yenidenHesapla();
    goster();
}

void TFrmVade::satirSil(int satir)
{
    // A negative index (no current row) or one past the end leaves the list untouched.
    if (satir < 0 || satir >= m_satirlar.size())
        return;
    m_satirlar.removeAt(satir);
    yenidenHesapla();
    goster();
}

void TFrmVade::temizle()
{
    m_satirlar.clear();   // the entry counter goes on
    dtVade->setDate(Clock::today());
    numTutar->setValue(0);
    goster();
    dtOrtVade->setDate(Clock::today());
    // A cleared list unlocks the base date, as on first showing.
    dtBAZ->setEnabled(true);
    dtBAZ->setFocus();
}

void TFrmVade::yenidenHesapla()
{
    // A fresh average starts at the current base date on each call, so a changed base or a removed
    // row reworks every row from the first.
    VadeOrtalamasi o(dtBAZ->date());
    for (Satir& s : m_satirlar) {
        o.ekle(s.VD_VADE, s.VD_TUTAR);
        // Values are read after each row is added, so row n holds the figures of rows 1..n; e.g.
        // rows of 100 and 300 get totals of 100 and 400.
        s.VD_TOPLAM = KurusaYuvarla(o.toplam());
        s.VD_GUN = o.ortalamaGun();
        // The average date is the base date plus the average days: a base date of the 1st with an
        // average of 25 days gives the 26th of that month.
        s.VD_ORTVADE = o.baz().addDays(s.VD_GUN);
    }
}

void TFrmVade::sonuclariSifirla()
{
    numToplam->setText(ParaMetni(0));
    numOrtGun->setText(QStringLiteral("0"));
    // With nothing entered, the average date equals the base date, which is zero days.
    dtOrtVade->setDate(dtBAZ->date());
}

void TFrmVade::goster()
{
    QVector<QVariantList> satirlar;
    for (const Satir& s : m_satirlar)
        satirlar << QVariantList{s.INC_KEYNO, s.VD_VADE, s.VD_TUTAR, s.VD_TOPLAM, s.VD_GUN, s.VD_ORTVADE};
    // The field names must stay in the same order as each QVariantList above. INC_KEYNO travels
    // with the rows although the grid has no column for it.
    grdVade->model()->setRows({QStringLiteral("INC_KEYNO"), QStringLiteral("VD_VADE"), QStringLiteral("VD_TUTAR"),
                               QStringLiteral("VD_TOPLAM"), QStringLiteral("VD_GUN"), QStringLiteral("VD_ORTVADE")},
                              std::move(satirlar));
    // The result fields show the last row; with no row left they start again, never stale.
    if (m_satirlar.isEmpty()) {
        sonuclariSifirla();
        return;
    }
    const Satir& son = m_satirlar.last();
    numToplam->setText(ParaMetni(son.VD_TOPLAM));
    // Average days are shown with Turkish grouping, e.g. 1.200 for twelve hundred days.
    numOrtGun->setText(QLocale(QLocale::Turkish, QLocale::Turkey).toString(son.VD_GUN));
    dtOrtVade->setDate(son.VD_ORTVADE);
}
