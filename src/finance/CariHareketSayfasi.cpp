/*
 * Shows the logged-in user's customer account movements, plus debit, credit and balance totals
 * below them, and an optional side grid of monthly debt. The Cari Hesap Getir button loads the
 * movements from ap_CariHareket. That procedure also fills output totals, and these are read only
 * after all rows have been drained by satirlariOku. The print button and the previous-year button
 * each fill an EkstreBasligi and pass it to ekstreRaporu for a preview. The print button takes its
 * header fields from procedure outputs; the previous-year button takes them from the user record.
 * Double-clicking a movement opens its e-document page, its cargo page or, through m_faturaAc, its
 * invoice, depending on the column and the row. sifreKapisi asks for a password only once, while
 * m_acik stays set.
 */
#include "CariHareketSayfasi.h"
#include "TfrmNetsisSifre.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/TfrmPreloader.h"
#include "base/WebAdresi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/report/Rapor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

namespace {

const QString ParaBicimi = QStringLiteral(",0.00;-,0.00");

QLineEdit* tutarAlani(const QString& ad, QWidget* parent)
{
    // Each total field starts showing ParaMetni(0), is read-only and is right-aligned like the
    // money columns.
    auto* e = new QLineEdit(ParaMetni(0), parent);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QGroupBox* kutu(const QString& ad, const QString& baslik, QWidget* icerik, QWidget* parent)
{
    auto* g = new QGroupBox(baslik, parent);
    g->setObjectName(ad);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(icerik);
    return g;
}

// Every row of an opened query, before anything else runs on the connection.
QVector<QVariantList> satirlariOku(Query& q)
{
    QVector<QVariantList> satirlar;
    // Reads until eof; a query with no rows gives an empty vector, which callers use as the
    // "nothing found" test.
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    return satirlar;
}

// The printer picture of the "E-Belge" cells that have an electronic copy.
QIcon yaziciIkonu()
{
    // The static is painted on the first call only, and every later call returns that same icon.
    static const QIcon ikon = [] {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter r(&p);
        r.setPen(QColor(60, 60, 60));
        r.setBrush(Qt::white);
        r.drawRect(4, 1, 8, 5);                    // paper going in
        r.setBrush(QColor(90, 100, 115));
        r.drawRoundedRect(1, 5, 14, 7, 2, 2);      // body
        r.setBrush(Qt::white);
        r.drawRect(4, 10, 8, 5);                   // printed sheet
        r.setPen(QColor(120, 120, 120));
        r.drawLine(5, 12, 10, 12);
        return QIcon(p);
    }();
    return ikon;
}

QString gun(const QVariant& v)
{
    // A null or unparsable value gives an empty string. A valid one keeps only the date part, in
    // the form dd.MM.yyyy.
    const QDateTime t = GridColumn::toDateTime(v);
    return t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

CariHareketSayfasi::CariHareketSayfasi(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : QWidget(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("tabCariHareket"));
    auto* dugmeler = new QHBoxLayout;
    auto dugme = [&](const char* ad, const QString& metin) {
        auto* b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        dugmeler->addWidget(b);
        return b;
    };
    btnCariHesap = dugme("btnCariHesap", QStringLiteral("Cari Hesap Getir"));
    btnCariPrint = dugme("btnCariPrint", QStringLiteral("Cari Hesap Yazdır"));
    btnYaslandirma = dugme("btnYaslandirma", QStringLiteral("Yaşlandırma Hesapla"));
    btnOncekiSene = dugme("btnOncekiSene", QStringLiteral("Önceki Sene "));
    dugmeler->addStretch(1);

    grdCarihareket = new Grid(QStringLiteral("grdCarihareket"), QStringLiteral("grdCarihareketView"), this);
    GridView* v = grdCarihareket->view();
    v->addColumn(QStringLiteral("grdCarihareketViewTARIH"), QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, Kind::Date);
    v->addColumn(QStringLiteral("grdCarihareketViewBELGE_NO"), QStringLiteral("BELGE_NO"), QStringLiteral("Belge No"), 130);
    v->addColumn(QStringLiteral("grdCarihareketViewACIKLAMA"), QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 200);
    v->addColumn(QStringLiteral("grdCarihareketViewPLASIYER_KODU"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu"), 95);
    v->addColumn(QStringLiteral("grdCarihareketViewVADE_TARIHI"), QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarihi"), 80, Kind::Date);
    for (const char* alan : {"BORC", "ALACAK", "BAKIYE"}) {
        const QString a = QString::fromLatin1(alan);
        // The caption is picked by field name: BORC gives "Borç", ALACAK gives "Alacak", and
        // anything else gives "Bakiye".
        const QString baslik = a == QLatin1String("BORC") ? QStringLiteral("Borç") : a == QLatin1String("ALACAK") ? QStringLiteral("Alacak") : QStringLiteral("Bakiye");
        GridColumn* c = v->addColumn(QStringLiteral("grdCarihareketView") + a, a, baslik, 100, Kind::Money);
        c->setFormat(ParaBicimi);
    }
    GridColumn* ebelge = v->addColumn(QStringLiteral("grdCarihareketViewEBELGE"), QStringLiteral("EBELGE"), QStringLiteral("E-Belge"), 70);
    ebelge->setAlignment(Qt::AlignCenter);
    // The icon and the "Yazdır" tooltip appear only when EBELGE is exactly "Getir". Any other
    // value is shown as plain text.
    ebelge->setDecorationProvider([](const GridModel& m, int r) -> QVariant {
        return m.value(r, QStringLiteral("EBELGE")).toString() == QLatin1String("Getir") ? QVariant(yaziciIkonu()) : QVariant();
    });
    ebelge->setHintProvider([](const GridModel& m, int r) {
        return m.value(r, QStringLiteral("EBELGE")).toString() == QLatin1String("Getir") ? QStringLiteral("Yazdır") : QString();
    });
    GridColumn* kargo = v->addColumn(QStringLiteral("grdCarihareketViewKARGO"), QStringLiteral("KARGO"), QStringLiteral("Kargo Nerede"), 80);
    kargo->setAlignment(Qt::AlignCenter);
    kargo->setVisible(false);   // shown under other firms' profiles only
    v->setSortingEnabled(false);
    v->horizontalHeader()->setSectionsMovable(false);
    v->horizontalHeader()->setFixedHeight(40);
    // The view's row and column go to hucreCiftTiklandi, which maps the column back to its field.
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { hucreCiftTiklandi(i.row(), i.column()); });

    pnlAylikCari = new QWidget(this);
    pnlAylikCari->setObjectName(QStringLiteral("pnlAylikCari"));
    pnlAylikCari->setFixedWidth(260);
    grdAylikBorc = new Grid(QStringLiteral("grdAylikBorc"), QStringLiteral("grdAylikBorcView"), pnlAylikCari);
    grdAylikBorc->view()->addColumn(QStringLiteral("grdAylikBorcViewSURE"), QStringLiteral("SURE"), QStringLiteral("Tarih Aralığı"), 120);
    grdAylikBorc->view()->addColumn(QStringLiteral("grdAylikBorcViewBORCT"), QStringLiteral("BORCT"), QStringLiteral("Borç"), 100, Kind::Money)
        ->setFormat(ParaBicimi);
    auto* al = new QVBoxLayout(pnlAylikCari);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(grdAylikBorc);
    // Stays hidden until girisSonrasiKur finds the profile's monthly-debt flag set.
    pnlAylikCari->hide();

    auto* orta = new QHBoxLayout;
    orta->addWidget(grdCarihareket, 1);
    orta->addWidget(pnlAylikCari);

    numBorcToplami = tutarAlani(QStringLiteral("numBorcToplami"), this);
    numAlacakToplami = tutarAlani(QStringLiteral("numAlacakToplami"), this);
    numBakiye = tutarAlani(QStringLiteral("numBakiye"), this);
    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("pnlCariToplam"));
    auto* altl = new QHBoxLayout(alt);
    altl->setContentsMargins(0, 0, 0, 0);
    altl->addStretch(1);
    altl->addWidget(kutu(QStringLiteral("grpBorcToplami"), QStringLiteral("Borç Toplamı"), numBorcToplami, alt));
    altl->addWidget(kutu(QStringLiteral("grpAlacakToplami"), QStringLiteral("Alacak Toplamı"), numAlacakToplami, alt));
    grpBakiye = kutu(QStringLiteral("grpBakiye"), QStringLiteral("Bakiye"), numBakiye, alt);
    altl->addWidget(grpBakiye);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addLayout(dugmeler);
    l->addLayout(orta, 1);
    l->addWidget(alt);

    connect(btnCariHesap, &QPushButton::clicked, this, &CariHareketSayfasi::btnCariHesapClick);
    // Always prints the logged-in user's own customer, not a code taken from the grid.
    connect(btnCariPrint, &QPushButton::clicked, this, [this] { cariHesapYazdir(m_kullanici.CariKodu); });
    connect(btnOncekiSene, &QPushButton::clicked, this, &CariHareketSayfasi::btnOncekiSeneClick);
}

void CariHareketSayfasi::girisSonrasiKur()
{
    // Reads the flag at call time, so it has to run after the profile has been loaded at login.
    pnlAylikCari->setVisible(m_profil.AylikBorcGoster);
}

// Example: borc 100 and alacak 250,50 give fark -150,50, so the result is "Alacak Bakiye" with
// 150,50. A difference of exactly zero also takes the credit branch, with an amount of 0.
CariHareketSayfasi::Bakiye CariHareketSayfasi::bakiyeHesapla(double borc, double alacak)
{
    // Decided on kuruş: 0,10 + 0,20 against 0,30 is no debt at all.
    const double fark = KurusaYuvarla(borc - alacak);
    if (fark > 0)
        return {QStringLiteral("Borç Bakiye"), fark};
    return {QStringLiteral("Alacak Bakiye"), KurusaYuvarla(-fark)};
}

void CariHareketSayfasi::toplamlariGoster(double borc, double alacak)
{
    numBorcToplami->setText(ParaMetni(borc));
    numAlacakToplami->setText(ParaMetni(alacak));
    // The shown amount is never negative; the group title carries the side of the balance.
    const Bakiye b = bakiyeHesapla(borc, alacak);
    grpBakiye->setTitle(b.baslik);
    numBakiye->setText(ParaMetni(b.tutar));
}

void CariHareketSayfasi::temizle()
{
    // Brings the grid, the monthly grid, the totals and the balance title back to their starting
    // state.
    grdCarihareket->model()->clear();
    grdAylikBorc->model()->clear();
    numBorcToplami->setText(ParaMetni(0));
    numAlacakToplami->setText(ParaMetni(0));
    numBakiye->setText(ParaMetni(0));
    grpBakiye->setTitle(QStringLiteral("Bakiye"));
}

void CariHareketSayfasi::btnCariHesapClick()
{
    // The preloader may be absent. The scope guard hides it on every way out, including an
    // exception thrown by open.
    TfrmPreloader* bekle = TfrmPreloader::instance();
    if (bekle)
        bekle->goster();
    const auto gizle = qScopeGuard([bekle] {
        if (bekle)
            bekle->gizle();
    });
    Query q;
    q.procedure(QStringLiteral("ap_CariHareket"))
        .bind(QStringLiteral("@CARIKOD"), m_kullanici.CariKodu)
        .bindOut(QStringLiteral("@TBORC"), QMetaType::Double)
        .bindOut(QStringLiteral("@TALACAK"), QMetaType::Double);
    q.open();
    const QStringList alanlar = q.columns();
    // The rows are drained before any output parameter is read, as satirlariOku requires.
    QVector<QVariantList> satirlar = satirlariOku(q);
    // An empty result clears the page, so the previous customer's movements and totals are not
    // left on screen.
    if (satirlar.isEmpty()) {
        temizle();
    } else {
        grdCarihareket->model()->setRows(alanlar, std::move(satirlar));
        // Only DbError is caught here. An exception from open reaches the caller, after the guard
        // has hidden the preloader.
        try {
            toplamlariGoster(q.output(QStringLiteral("@TBORC")).toDouble(), q.output(QStringLiteral("@TALACAK")).toDouble());
        } catch (const DbError& e) {
            HataGoster(QStringLiteral("Hata : "), e);
        }
    }
    // The monthly grid is reloaded even when the movement list came back empty.
    if (m_profil.AylikBorcGoster)
        ayliklariYukle();
}

void CariHareketSayfasi::ayliklariYukle()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD")).bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu);
    q.open();
    const QStringList alanlar = q.columns();
    grdAylikBorc->model()->setRows(alanlar, satirlariOku(q));
}

Rapor CariHareketSayfasi::ekstreRaporu(const EkstreBasligi& b, const QVector<QVariantList>& satirlar, const QStringList& alanlar)
{
    Rapor r;
    r.belgeAdi = QStringLiteral("Cari Hesap Ekstresi - ") + b.cariKod;
    r.baslik = {{b.firmaUnvan, {}, true, true, 3},
                {QStringLiteral("Kod        : ") + b.cariKod, QStringLiteral("Tel  : ") + b.tel, true},
                {QStringLiteral("Sayın     : ") + b.isim, {}, true},
                {QStringLiteral("Adres    : ") + b.adres, {}, true},
                {b.ilce + QStringLiteral(" / ") + b.il, {}, true}};
    // The seven printed columns, with their relative widths, follow the same order as the cells
    // each row adds below.
    r.kolonlar = {{QStringLiteral("Tarih"), 20}, {QStringLiteral("Fiş No"), 32}, {QStringLiteral("Açıklama"), 58},
                  {QStringLiteral("Vade Tarihi"), 20}, {QStringLiteral("Borç"), 20, Qt::AlignRight},
                  {QStringLiteral("Alacak"), 20, Qt::AlignRight}, {QStringLiteral("Bakiye"), 20, Qt::AlignRight}};
    // Field names are matched without regard to case. A missing field gives -1, and
    // QList::value(-1) returns an empty QVariant, so that cell prints blank, or 0,00 for money.
    auto alan = [&alanlar](const char* ad) {
        for (int i = 0; i < alanlar.size(); ++i)
            if (alanlar.at(i).compare(QLatin1String(ad), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int tarih = alan("TARIH"), belge = alan("BELGE_NO"), aciklama = alan("ACIKLAMA"), vade = alan("VADE_TARIHI"),
              borc = alan("BORC"), alacak = alan("ALACAK"), bakiye = alan("BAKIYE");
    for (const QVariantList& s : satirlar)
        r.satirlar << QStringList{gun(s.value(tarih)), s.value(belge).toString(), s.value(aciklama).toString(),
                                  gun(s.value(vade)), ParaMetni(s.value(borc).toDouble()),
                                  ParaMetni(s.value(alacak).toDouble()), ParaMetni(s.value(bakiye).toDouble())};
    // The printed balance keeps its sign: below zero is a credit.
    r.altBilgi << QStringList{QString(), QString(), QStringLiteral("TOPLAM"), QString(), ParaMetni(b.borc),
                              ParaMetni(b.alacak), ParaMetni(b.borc - b.alacak)};
    return r;
}

void CariHareketSayfasi::cariHesapYazdir(const QString& cariKodu)
{
    Query q;
    q.procedure(QStringLiteral("ap_CariHareketDokumu"))
        .bind(QStringLiteral("@CARIKOD"), cariKodu)
        .bindOut(QStringLiteral("@TBORC"), QMetaType::Double)
        .bindOut(QStringLiteral("@TALACAK"), QMetaType::Double)
        .bindOut(QStringLiteral("@CARIISIM"))
        .bindOut(QStringLiteral("@CARIADRES"))
        .bindOut(QStringLiteral("@CARIL"))
        .bindOut(QStringLiteral("@CARIILCE"))
        .bindOut(QStringLiteral("@CARITEL"));
    q.open();
    const QStringList alanlar = q.columns();
    const QVector<QVariantList> satirlar = satirlariOku(q);
    // With no rows nothing is printed and no message is shown; the previous-year button shows a
    // message in this case.
    if (satirlar.isEmpty())
        return;
    EkstreBasligi b;
    // Apart from the company title and the code, the header and the totals come from the
    // procedure's output parameters. These are read only after the rows are drained.
    b.firmaUnvan = m_profil.FirmaUnvan;
    b.cariKod = cariKodu;
    b.isim = q.output(QStringLiteral("@CARIISIM")).toString();
    b.adres = q.output(QStringLiteral("@CARIADRES")).toString();
    b.il = q.output(QStringLiteral("@CARIL")).toString();
    b.ilce = q.output(QStringLiteral("@CARIILCE")).toString();
    b.tel = q.output(QStringLiteral("@CARITEL")).toString();
    b.borc = q.output(QStringLiteral("@TBORC")).toDouble();
    b.alacak = q.output(QStringLiteral("@TALACAK")).toDouble();
    ekstreRaporu(b, satirlar, alanlar).onizle(this);
}

void CariHareketSayfasi::btnOncekiSeneClick()
{
    QStringList alanlar;
    QVector<QVariantList> satirlar;
    {
        Query q;
        q.sql(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD")).bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu);
        q.open();
        alanlar = q.columns();
        satirlar = satirlariOku(q);
    }
    if (satirlar.isEmpty()) {
        MesajGoster(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), mtOlumlu);
        return;
    }
    EkstreBasligi b;
    {
        Query t;
        t.sql(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD")).bind(QStringLiteral("CARIKOD"), m_kullanici.CariKodu);
        t.open();
        // Debit and credit are the first two columns; no row counts as nothing.
        if (!t.eof()) {
            // The first two columns are read by position, whatever the server names them.
            b.borc = t.currentRow().value(0).toDouble();
            b.alacak = t.currentRow().value(1).toDouble();
        }
        // Drains the rest of the totals result and discards it.
        satirlariOku(t);
    }
    b.firmaUnvan = m_profil.FirmaUnvan;
    b.cariKod = m_kullanici.CariKodu;
    // The previous-year header uses the customer details stored on the user record, not procedure
    // outputs.
    b.isim = m_kullanici.Cariisim;
    b.adres = m_kullanici.CariAdres;
    b.il = m_kullanici.CariIl;
    b.ilce = m_kullanici.CariIlce;
    b.tel = m_kullanici.CariTel;
    ekstreRaporu(b, satirlar, alanlar).onizle(this);
}

void CariHareketSayfasi::hucreCiftTiklandi(int satir, int kolon)
{
    GridModel* m = grdCarihareket->model();
    const GridColumn* c = m->column(kolon);
    // A double click on an unknown column or outside the rows is ignored.
    if (!c || satir < 0 || satir >= m->rowCount())
        return;
    // The field name is upper-cased, so a field configured as "ebelge" is still matched.
    const QString alan = c->field().toUpper();
    if (alan == QLatin1String("EBELGE")) {
        if (m->value(satir, QStringLiteral("EBELGE")).toString() != QLatin1String("Getir"))
            return;
        // The URL is the installation's e-document address plus home/index, with query items
        // MusteriId, uuid and Tip. uuid and Tip are taken from the row's UUID and TIP fields.
        const QUrl adres = WebAdresiOlustur(m_profil.kurulum().EBelgeAdresi, QStringLiteral("home/index"),
                                            {{QStringLiteral("MusteriId"), m_profil.MusteriID},
                                             {QStringLiteral("uuid"), m->value(satir, QStringLiteral("UUID")).toString()},
                                             {QStringLiteral("Tip"), m->value(satir, QStringLiteral("TIP")).toString()}});
        if (!WebAdresiAc(adres))
            MesajGoster(QStringLiteral("E-Belge sayfası açılamadı: e-belge adresi tanımlı değil."), mtDikkat);
        return;
    }
    if (alan == QLatin1String("KARGO")) {
        // The cargo link is followed only when KARGO is "Getir". If the page fails to open, no
        // message is shown.
        if (m->value(satir, QStringLiteral("KARGO")).toString() == QLatin1String("Getir"))
            WebAdresiAc(QUrl(m->value(satir, QStringLiteral("KARGOHTML")).toString()));
        return;
    }
    // For any other column, movement types B and C open the invoice through m_faturaAc, if it is
    // set. Other types do nothing.
    const QString tur = m->value(satir, QStringLiteral("HAREKET_TURU")).toString();
    if ((tur == QLatin1String("B") || tur == QLatin1String("C")) && m_faturaAc)
        m_faturaAc(m->value(satir, QStringLiteral("BELGE_NO")).toString(), m_kullanici.CariKodu,
                   GridColumn::toDateTime(m->value(satir, QStringLiteral("TARIH"))), m_kullanici.Cariisim);
}

bool CariHareketSayfasi::sifreKapisi()
{
    // The dialog runs only when Plasiyermi is exactly "H", the profile asks for a password and
    // m_acik is not yet set. In every other case the gate passes at once.
    if (m_kullanici.Plasiyermi != QLatin1String("H") || !m_profil.IsHesapPassword || m_acik)
        return true;
    TfrmNetsisSifre d(m_kullanici, this);
    // Accepting sets m_acik, so later calls skip the dialog. Cancelling returns false and leaves
    // m_acik unset, so the next call asks again.
    if (ModalCalistir(d) == QDialog::Accepted) {
        m_acik = true;
        return true;
    }
    return false;
}
