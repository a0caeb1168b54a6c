/*
 * Shows one customer's visit and collections for one day and records them. Ac builds the form,
 * runs hazirla to load the day's TB_ZIYARET row and TB_TAHSILATLISTESI rows, and then runs the
 * form modally. Collections are written as soon as Kaydet is pressed, and the grid and status bar
 * are then reloaded from the server. The visit itself is written only when the dialog closes,
 * through done and ziyaretiKaydet. Only a form for today accepts new collections or starts a new
 * visit, and a past day without a visit stays read-only.
 */
#include "TfrmTahsilat.h"
#include "VadeOrtalamasi.h"
#include "YaslandirmaRaporu.h"

#include "base/AracPenceresi.h"
#include "base/Clock.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

// Order matters here: sekilDegisti treats indexes 1 and 2 (Çek, Senet) as carrying their own due
// date, and the chosen text is what gets stored as TL_TAHSILATSEKLI.
const QStringList TfrmTahsilat::TahsilatSekilleri = {
    QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Havale"),
    QStringLiteral("K.Kartı"), QStringLiteral("Taksitli K.Kartı"), QStringLiteral("Virman")};

namespace {

// Read-only line for the customer code and name passed in.
QLineEdit* saltOkunur(const char* ad, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

QDateTimeEdit* zamanAlani(const char* ad, QWidget* parent)
{
    // Entry and exit times are shown to the minute, with no calendar popup.
    auto* d = new QDateTimeEdit(parent);
    d->setObjectName(QString::fromLatin1(ad));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    return d;
}

} // namespace

TfrmTahsilat::TfrmTahsilat(const TProperties& profil, const TProgramUser& kullanici, const QString& cariKod,
                           const QString& cariIsim, const QDate& tarih, QWidget* parent)
    : QDialog(parent)
    , fCariKod(cariKod)
    , fCariIsim(cariIsim)
    , fdate(tarih)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("TfrmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    QWidget* alan = AracPenceresiKur(this, QSize(720, 560));

    edtCariKod = saltOkunur("edtCariKod", alan);
    edtCariIsim = saltOkunur("edtCariIsim", alan);
    btnYaslandirma = new QPushButton(QStringLiteral("Yaşlandirma"), alan);
    btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    btnYaslandirma->setAutoDefault(false);
    auto* cari = new QGridLayout;
    cari->addWidget(new QLabel(QStringLiteral("Cari Kodu"), alan), 0, 0);
    cari->addWidget(edtCariKod, 0, 1);
    cari->addWidget(btnYaslandirma, 0, 2);
    cari->addWidget(new QLabel(QStringLiteral("Cari Adı"), alan), 1, 0);
    cari->addWidget(edtCariIsim, 1, 1, 1, 2);

    auto* ziyaret = new QGroupBox(QStringLiteral("Ziyaret"), alan);
    ziyaret->setObjectName(QStringLiteral("grpZiyaret"));
    dtGTarih = zamanAlani("dtGTarih", ziyaret);
    // hazirla sets the entry time, either to now or to the stored time, and it is not edited; only
    // the exit time and the notes count as visit changes.
    dtGTarih->setReadOnly(true);
    dtCTarih = zamanAlani("dtCTarih", ziyaret);
    memNotlar = new QPlainTextEdit(ziyaret);
    memNotlar->setObjectName(QStringLiteral("memNotlar"));
    memNotlar->setFixedHeight(56);
    auto* zl = new QGridLayout(ziyaret);
    zl->addWidget(new QLabel(QStringLiteral("Giriş Tarih"), ziyaret), 0, 0);
    zl->addWidget(dtGTarih, 0, 1);
    zl->addWidget(new QLabel(QStringLiteral("Çıkış Tarih"), ziyaret), 0, 2);
    zl->addWidget(dtCTarih, 0, 3);
    zl->addWidget(new QLabel(QStringLiteral("Notlar"), ziyaret), 1, 0);
    zl->addWidget(memNotlar, 1, 1, 1, 3);

    auto* tahsilat = new QGroupBox(QStringLiteral("Tahsilat"), alan);
    tahsilat->setObjectName(QStringLiteral("grpTahsilat"));
    cmbYapilanTahsilatSekli = new QComboBox(tahsilat);
    cmbYapilanTahsilatSekli->setObjectName(QStringLiteral("cmbYapilanTahsilatSekli"));
    cmbYapilanTahsilatSekli->addItems(TahsilatSekilleri);
    dtYapilanVade = new QDateEdit(tahsilat);
    dtYapilanVade->setObjectName(QStringLiteral("dtYapilanVade"));
    dtYapilanVade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtYapilanVade->setCalendarPopup(true);
    numYapilanTahsilatMiktari = new QDoubleSpinBox(tahsilat);
    numYapilanTahsilatMiktari->setObjectName(QStringLiteral("numYapilanTahsilatMiktari"));
    // The Turkish locale gives a decimal comma with dot grouping. Negative amounts reach the
    // insert, because only zero is refused there.
    numYapilanTahsilatMiktari->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    numYapilanTahsilatMiktari->setRange(-999999999.99, 999999999.99);
    numYapilanTahsilatMiktari->setDecimals(2);
    numYapilanTahsilatMiktari->setGroupSeparatorShown(true);
    numYapilanTahsilatMiktari->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numYapilanTahsilatMiktari->setAlignment(Qt::AlignRight);
    edtYapilanNot = new QLineEdit(tahsilat);
    edtYapilanNot->setObjectName(QStringLiteral("edtYapilanNot"));
    // The length is capped at NotUzunlugu while typing, and the insert cuts the note to the same
    // length again.
    edtYapilanNot->setMaxLength(NotUzunlugu);
    btnKaydet = new QPushButton(tahsilat);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnKaydet->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnKaydet->setToolTip(QStringLiteral("Kaydet"));
    btnKaydet->setAutoDefault(false);
    // hazirla shows this only on forms for another day, where the entry row is disabled.
    lblGecmisGun = new QLabel(QStringLiteral("Bu form geçmiş bir güne ait: tahsilat yalnız bugünün formundan girilir."), tahsilat);
    lblGecmisGun->setObjectName(QStringLiteral("lblGecmisGun"));
    lblGecmisGun->setStyleSheet(QStringLiteral("color:#a03020;"));
    lblGecmisGun->hide();
    auto* tl = new QGridLayout(tahsilat);
    tl->addWidget(new QLabel(QStringLiteral("Tahsilat Şekli"), tahsilat), 0, 0);
    tl->addWidget(new QLabel(QStringLiteral("Vade"), tahsilat), 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Tahsilat Miktarı"), tahsilat), 0, 2);
    tl->addWidget(new QLabel(QStringLiteral("Notlar"), tahsilat), 0, 3);
    tl->addWidget(cmbYapilanTahsilatSekli, 1, 0);
    tl->addWidget(dtYapilanVade, 1, 1);
    tl->addWidget(numYapilanTahsilatMiktari, 1, 2);
    tl->addWidget(edtYapilanNot, 1, 3);
    tl->addWidget(btnKaydet, 1, 4);
    tl->addWidget(lblGecmisGun, 2, 0, 1, 5);
    tl->setColumnStretch(3, 1);

    grdOdeme = new Grid(QStringLiteral("grdOdeme"), QStringLiteral("grdOdemeView"), alan);
    GridView* v = grdOdeme->view();
    v->addColumn(QStringLiteral("grdOdemeViewTL_TAHSILATSEKLI"), QStringLiteral("TL_TAHSILATSEKLI"), QStringLiteral("Tahsilat Şekli"), 120);
    v->addColumn(QStringLiteral("grdOdemeViewTL_VADE"), QStringLiteral("TL_VADE"), QStringLiteral("Vadesi"), 90, Kind::Date);
    v->addColumn(QStringLiteral("grdOdemeViewTL_MIKTAR"), QStringLiteral("TL_MIKTAR"), QStringLiteral("Tahsilat Miktari"), 120, Kind::Money)
        ->setFormat(QStringLiteral(",0.00;-,0.00"));
    v->addColumn(QStringLiteral("grdOdemeViewTL_NOT"), QStringLiteral("TL_NOT"), QStringLiteral("Notlar"), 300);
    // No sorting, so the currentRowIndex that kayitSil uses is also a model row.
    v->setSortingEnabled(false);
    QAction* sil = v->popupMenu()->addAction(QStringLiteral("Kayıt Sil"));
    sil->setObjectName(QStringLiteral("mnKayitSil"));
    connect(sil, &QAction::triggered, this, [this] { kayitSil(grdOdeme->view()->currentRowIndex()); });

    stALt = new QStatusBar(alan);
    stALt->setObjectName(QStringLiteral("stALt"));
    stALt->setSizeGripEnabled(false);
    // Seven panels: 0, 2 and 4 hold captions, 1, 3 and 5 hold the values durumCubugu writes, and 6
    // stretches over the rest. Odd panels are 90 wide, even ones 70.
    for (int i = 0; i < 7; ++i) {
        auto* p = new QLabel(stALt);
        p->setObjectName(QStringLiteral("stALtPanel%1").arg(i));
        p->setMinimumWidth(i % 2 ? 90 : 70);
        m_paneller << p;
        stALt->addWidget(p, i == 6 ? 1 : 0);
    }
    m_paneller[0]->setText(QStringLiteral("Ortalama Vade"));
    m_paneller[2]->setText(QStringLiteral("Toplam"));
    m_paneller[4]->setText(QStringLiteral("Belge Adedi"));

    btnTamam = new QPushButton(QStringLiteral("Tamam"), alan);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setAutoDefault(false);

    auto* l = new QVBoxLayout(alan);
    l->addLayout(cari);
    l->addWidget(ziyaret);
    l->addWidget(tahsilat);
    l->addWidget(grdOdeme, 1);
    l->addWidget(btnTamam, 0, Qt::AlignRight);
    l->addWidget(stALt);

    // Changing the collection kind decides whether its due date is typed in or fixed to today.
    connect(cmbYapilanTahsilatSekli, &QComboBox::currentIndexChanged, this, &TfrmTahsilat::sekilDegisti);
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmTahsilat::btnKaydetClick);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnYaslandirma, &QPushButton::clicked, this, [this] {
        try {
            // Errors from the ageing report are shown here instead of escaping the click.
            YaslandirmaYazdir(m_profil, m_kullanici, fCariKod, this);
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
    });
    connect(dtCTarih, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // While hazirla fills the fields, their change signals must not mark the visit as edited.
        if (!m_yukleniyor)
            m_ziyaretDegisti = true;
    });
    connect(memNotlar, &QPlainTextEdit::textChanged, this, [this] {
        if (m_yukleniyor)
            return;
        // The server's column is the limit: what goes beyond it is not taken.
        const QString t = memNotlar->toPlainText();
        if (t.size() > ZiyaretNotUzunlugu) {
            // The cursor is saved before the text is replaced and then put back at the limit, so
            // typing goes on at the end of the kept text. setPlainText fires this handler once
            // more, and that call finds the text within the limit.
            QTextCursor c = memNotlar->textCursor();
            memNotlar->setPlainText(t.left(ZiyaretNotUzunlugu));
            c.setPosition(ZiyaretNotUzunlugu);
            memNotlar->setTextCursor(c);
        }
        m_ziyaretDegisti = true;
    });
}

void TfrmTahsilat::Ac(const TProperties& profil, const TProgramUser& kullanici, const QString& cariKod,
                      const QString& cariIsim, const QDate& tarih, QWidget* parent)
{
    // Any failure while loading, including from hazirla's queries, is shown, and the form then
    // never opens.
    try {
        TfrmTahsilat f(profil, kullanici, cariKod, cariIsim, tarih, parent);
        f.hazirla();
        ModalCalistir(f);
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}

void TfrmTahsilat::hazirla()
{
    // The flag is set before any field is filled and cleared only afterwards, so the change
    // handlers ignore this load.
    m_yukleniyor = true;
    edtCariKod->setText(fCariKod);
    edtCariIsim->setText(fCariIsim);
    const QDate bugun = Clock::today();
    // Only a form whose date is today can take collections or start a visit; a form opened from an
    // older list row gets false.
    m_bugun = fdate == bugun;

    Query q;
    q.sql(QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"))
        .bind(QStringLiteral("cari_kod"), fCariKod)
        .bind(QStringLiteral("tarih"), fdate);
    q.open();
    if (!q.eof()) {
        m_ziyaret = Ziyaret::Kayitli;
        // The row number kept here is the one ziyaretiYaz updates on close.
        m_ziyaretNo = q.bigint(QStringLiteral("inckeyno"));
        dtGTarih->setDateTime(q.dateTime(QStringLiteral("giristarih")));
        dtCTarih->setDateTime(q.dateTime(QStringLiteral("cikistarih")));
        memNotlar->setPlainText(q.text(QStringLiteral("notlar")));
    } else if (m_bugun) {
        // Today's visit starts now; it is stored when the form closes.
        m_ziyaret = Ziyaret::Yeni;
        const QDateTime simdi = Clock::now();
        dtGTarih->setDateTime(simdi);
        dtCTarih->setDateTime(simdi);
    } else {
        // No visit was recorded that day, and none is made up afterwards.
        m_ziyaret = Ziyaret::Yok;
        // Cleared editors show no time, and both visit fields are disabled below.
        dtGTarih->clear();
        dtCTarih->clear();
    }
    const bool ziyaretVar = m_ziyaret != Ziyaret::Yok;
    dtCTarih->setEnabled(ziyaretVar);
    memNotlar->setEnabled(ziyaretVar);

    // Collection entry depends only on the date, so on a past day even a recorded visit gets no
    // new collections.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbYapilanTahsilatSekli, dtYapilanVade, numYapilanTahsilatMiktari, edtYapilanNot, btnKaydet})
        w->setEnabled(m_bugun);
    lblGecmisGun->setVisible(!m_bugun);
    // Reset after loading, so the visit counts as changed only through the user's later edits.
    m_ziyaretDegisti = false;
    m_yukleniyor = false;

    girisiSifirla();
    tahsilatlariYukle();
    // Only from here on does closing save the visit; a form whose preparation threw saves nothing
    // in done.
    m_hazir = true;
}

void TfrmTahsilat::sekilDegisti(int i)
{
    const bool kullaniciGirer = i == 1 || i == 2;   // cheque and note carry their own due date
    // For every other kind the due date is today; e.g. Havale (index 3) sets today and disables
    // the field.
    if (!kullaniciGirer)
        dtYapilanVade->setDate(Clock::today());
    // Even for a cheque or a note, the field stays disabled on a past day's form.
    dtYapilanVade->setEnabled(kullaniciGirer && m_bugun);
}

void TfrmTahsilat::girisiSifirla()
{
    cmbYapilanTahsilatSekli->setCurrentIndex(0);
    // sekilDegisti is called directly because setCurrentIndex(0) emits nothing when 0 was already
    // current, and the due date must still be reset.
    sekilDegisti(0);
    numYapilanTahsilatMiktari->setValue(0);
    edtYapilanNot->clear();
    cmbYapilanTahsilatSekli->setFocus();
}

void TfrmTahsilat::btnKaydetClick()
{
    // The disabled widgets already block this path; the guard also holds when the method is called
    // directly.
    if (!m_bugun)
        return;
    // Commits a half-typed amount before it is read.
    numYapilanTahsilatMiktari->interpretText();
    const double miktar = KurusaYuvarla(numYapilanTahsilatMiktari->value());
    // An amount that is zero after rounding is refused and focus returns to the amount; a negative
    // amount is recorded.
    if (miktar == 0) {
        numYapilanTahsilatMiktari->setFocus();
        return;
    }
    Query q;
    // TL_TARIH is today, the same day as fdate since m_bugun holds. The note is cut to NotUzunlugu
    // and the salesperson code to 12 characters.
    q.sql(QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN)"))
        .add(QStringLiteral("VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)"))
        .bind(QStringLiteral("CARIKOD"), edtCariKod->text())
        .bind(QStringLiteral("TARIH"), Clock::today())
        .bind(QStringLiteral("TAHSILATSEKLI"), cmbYapilanTahsilatSekli->currentText())
        .bind(QStringLiteral("VADE"), dtYapilanVade->date())
        .bind(QStringLiteral("MIKTAR"), miktar)
        .bind(QStringLiteral("NOT"), edtYapilanNot->text().left(NotUzunlugu))
        .bind(QStringLiteral("KAYDEDEN"), m_kullanici.PlasiyerKodu.left(12));
    q.exec();
    // The entry is reset only after a successful insert; an exception from exec leaves the typed
    // values for another try.
    girisiSifirla();
    // The list is read back from the server, so the status bar shows what is stored.
    tahsilatlariYukle();
}

void TfrmTahsilat::kayitSil(int satir)
{
    GridModel* m = grdOdeme->model();
    // An empty grid, or no current row, deletes nothing.
    if (m->rowCount() == 0 || satir < 0 || satir >= m->rowCount())
        return;
    if (!OnayAl(QStringLiteral("Kayıt silinecek eminmisiniz..")))
        return;
    // The key is taken before the query; the row's TL_INCKEYNO comes from the SELECT * in
    // tahsilatlariYukle.
    const QVariant no = m->value(satir, QStringLiteral("TL_INCKEYNO"));
    try {
        Query q;
        q.sql(QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno")).bind(QStringLiteral("inckeyno"), no);
        q.exec();
    } catch (const std::exception& e) {
        // The list shows what is stored, whether the delete went through or not.
        if (!HataGoster(QString(), e))
            return;
    }
    tahsilatlariYukle();
}

void TfrmTahsilat::tahsilatlariYukle()
{
    // The grid gets a fresh query for this customer and the form's date, which is not necessarily
    // today.
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH"))
        .bind(QStringLiteral("CARIKOD"), fCariKod)
        .bind(QStringLiteral("TARIH"), fdate);
    q->open();
    grdOdeme->model()->setQuery(std::move(q));
    // All rows are fetched before durumCubugu counts and averages them.
    grdOdeme->model()->fetchAll();
    durumCubugu();
}

void TfrmTahsilat::durumCubugu()
{
    GridModel* m = grdOdeme->model();
    // The average is measured from today, whatever day the form is for.
    VadeOrtalamasi o(Clock::today());
    for (int r = 0; r < m->rowCount(); ++r)
        o.ekle(GridColumn::toDateTime(m->value(r, QStringLiteral("TL_VADE"))).date(), m->value(r, QStringLiteral("TL_MIKTAR")).toDouble());
    // An empty list shows nothing collected; a total of zero or less has no average.
    m_paneller[1]->setText(o.ortalamasiVar() ? o.ortalamaVade().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    m_paneller[3]->setText(ParaMetni(o.toplam()));
    // Belge Adedi is the number of rows in the grid.
    m_paneller[5]->setText(QString::number(m->rowCount()));
}

QString TfrmTahsilat::panel(int i) const
{
    // For an index out of range, value() gives a null pointer, and an empty text comes back.
    return m_paneller.value(i) ? m_paneller.value(i)->text() : QString();
}

void TfrmTahsilat::done(int r)
{
    // The flag is cleared before saving, so any further call to done does not save the visit
    // again.
    if (m_hazir) {
        m_hazir = false;
        try {
            ziyaretiKaydet();
        } catch (const std::exception& e) {
            // A failed save is reported with this prefix, and the dialog still closes with r.
            HataGoster(QStringLiteral("Ziyaret kaydedilemedi: "), e);
        }
    }
    QDialog::done(r);
}

void TfrmTahsilat::ziyaretiKaydet()
{
    if (m_ziyaret == Ziyaret::Yeni) {
        // A new visit with collections is saved without asking. With none, the user decides, and a
        // refusal stores nothing.
        if (grdOdeme->model()->rowCount() > 0 || OnayAl(QStringLiteral("Ziyaret kaydı oluşturulsun mu?")))
            ziyaretiYaz(true);
        return;
    }
    // A recorded visit is written only if its exit time or notes were edited; a day without a
    // visit is never written.
    if (m_ziyaret == Ziyaret::Kayitli && m_ziyaretDegisti)
        ziyaretiYaz(false);
}

void TfrmTahsilat::ziyaretiYaz(bool yeni)
{
    auto mevcut = [this]() -> qint64 {
        Query r;
        r.sql(QStringLiteral("SELECT inckeyno FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"))
            .bind(QStringLiteral("cari_kod"), fCariKod)
            .bind(QStringLiteral("tarih"), fdate);
        r.open();
        // 0 stands for no row for this customer and day.
        return r.eof() ? 0 : r.bigint(QStringLiteral("inckeyno"));
    };
    // The notes are cut to the column limit, the same limit the editor keeps.
    const QString notlar = memNotlar->toPlainText().left(ZiyaretNotUzunlugu);
    bool baskasininKaydi = false;
    if (yeni) {
        // Another workstation may have recorded this customer's visit of the day meanwhile:
        // there is one visit per customer and day, so ours goes into that row.
        if (const qint64 no = mevcut()) {
            // The other row is updated instead of inserting a second visit for the day.
            m_ziyaretNo = no;
            yeni = false;
            baskasininKaydi = true;
        }
    }
    if (yeni) {
        try {
            Query q;
            q.sql(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar)"))
                .add(QStringLiteral("VALUES (:cari_kod, :tarih, :giristarih, :cikistarih, :notlar)"))
                .bind(QStringLiteral("cari_kod"), fCariKod)
                .bind(QStringLiteral("tarih"), fdate)
                .bind(QStringLiteral("giristarih"), dtGTarih->dateTime())
                .bind(QStringLiteral("cikistarih"), dtCTarih->dateTime())
                .bind(QStringLiteral("notlar"), notlar);
            q.exec();
            m_ziyaret = Ziyaret::Kayitli;
            // The new row's number is read back by customer and day, because the insert does not
            // return it.
            m_ziyaretNo = mevcut();
            return;
        } catch (const DbError& e) {
            // Recorded by the other workstation between our look and our insert.
            if (e.kind() == DbError::Kind::Connection)
                throw;
            m_ziyaretNo = mevcut();
            // Any other error, when there is still no row for the day, goes up to the handler in
            // done.
            if (!m_ziyaretNo)
                throw;
            baskasininKaydi = true;
        }
    }
    Query q;
    // When writing into another workstation's row, our blank notes do not overwrite theirs, and
    // only the exit time changes.
    if (baskasininKaydi && notlar.trimmed().isEmpty()) {
        q.sql(QStringLiteral("UPDATE TB_ZIYARET SET cikistarih=:cikistarih WHERE inckeyno=:inckeyno"));
    } else {
        q.sql(QStringLiteral("UPDATE TB_ZIYARET SET cikistarih=:cikistarih, notlar=:notlar WHERE inckeyno=:inckeyno"))
            .bind(QStringLiteral("notlar"), notlar);
    }
    // The entry time is never updated here: only the exit time and, as chosen above, the notes.
    q.bind(QStringLiteral("cikistarih"), dtCTarih->dateTime()).bind(QStringLiteral("inckeyno"), m_ziyaretNo);
    q.exec();
    // Marked as recorded, so later saves from this form update the row rather than insert a new
    // one.
    m_ziyaret = Ziyaret::Kayitli;
}
