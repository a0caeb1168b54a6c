/*
 * Shows one invoice or waybill read-only on two sheets, found by its number, customer code and
 * day, and prints it. Ac builds the dialog on the stack and runs it modally. The first show calls
 * yukle, which reads the header row into a map keyed by upper-case column names and writes the
 * fixed, total and summary fields from it. It then reads the movement lines for the document kind
 * into the grid and the extra fields from TBLFATUEK. Fields are found by the object name "edt"
 * plus the column name, so a column reaches the screen only through a field added by alanEkle. The
 * print and e-document buttons work from the same header map.
 */
#include "TFrmFaturaDetay.h"

#include "base/Dialogs.h"
#include "base/Metin.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProperties.h"
#include "base/WebAdresi.h"
#include "catalogue/AramaIzgarasi.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"
#include "support/report/Rapor.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Kind = GridColumn::Kind;

namespace {

// The ERP keeps a line's first discount rate divided by this.
constexpr double ErpIlkIskontoCarpani = 100000.0;

// Maps a header FTIRSIP value to the STHAR_GCKOD and STHAR_BGTIP values its movement lines are
// filtered by.
struct BelgeTuru { const char* ftirsip; const char* gc; const char* bg; };
const BelgeTuru BelgeTurleri[] = {{"1", "C", "F"}, {"2", "G", "F"}, {"3", "C", "I"}, {"4", "G", "I"}};

// Label of the header's TIPI code; any code outside 1 to 5 shows as empty.
QString tipAdi(int tip)
{
    switch (tip) {
    case 1: return QStringLiteral("Kapalı");
    case 2: return QStringLiteral("Açık");
    case 3: return QStringLiteral("Muhtelif");
    case 4: return QStringLiteral("İade");
    case 5: return QStringLiteral("Zayi İade");
    default: return QString();
    }
}

// A day as dd.MM.yyyy; a value that gives no valid date shows as empty.
QString gun(const QVariant& v)
{
    const QDateTime t = GridColumn::toDateTime(v);
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

TFrmFaturaDetay::TFrmFaturaDetay(TProperties& profil, QWidget* parent)
    : QDialog(parent)
    , m_profil(profil)
{
    setObjectName(QStringLiteral("TFrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    // Deleting on close stays off because Ac keeps the dialog on its stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1100, 680);

    pgcFatura = new QTabWidget(this);
    pgcFatura->setObjectName(QStringLiteral("pgcFatura"));

    // Sheet 1: the fixed fields, the extra fields, the lines and their summary.
    auto* ust = new QWidget(pgcFatura);
    auto* sabit = new QGroupBox(QStringLiteral("Sabit Bilgiler"), ust);
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    alanEkle(QStringLiteral("FATIRS_NO"), QStringLiteral("Numara"), f1);
    alanEkle(QStringLiteral("TARIH"), QStringLiteral("Tarih"), f1);
    alanEkle(QStringLiteral("CARI_KODU"), QStringLiteral("Cari Kod"), f1);
    // The customer name is the only field yukle never writes; Ac fills it from its caller.
    edtCariIsim = alanEkle(QStringLiteral("CariIsim"), QStringLiteral("Cari İsim"), f1);
    alanEkle(QStringLiteral("TIPI"), QStringLiteral("Tipi"), f1);
    alanEkle(QStringLiteral("KDV_DAHILMI"), QStringLiteral("KDV Dahil"), f1);
    alanEkle(QStringLiteral("KOD1"), QStringLiteral("Özel Kod1"), f2);
    alanEkle(QStringLiteral("KOD2"), QStringLiteral("Özel Kod2"), f2);
    alanEkle(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), f2);
    alanEkle(QStringLiteral("EXPORTREFNO"), QStringLiteral("Exp.Ref.No"), f2);
    alanEkle(QStringLiteral("KAYITTARIHI"), QStringLiteral("K Tarihi"), f2);
    alanEkle(QStringLiteral("KOSULKODU"), QStringLiteral("Koşul Kodu"), f2);
    auto* sl = new QHBoxLayout(sabit);
    sl->addLayout(f1);
    sl->addLayout(f2);
    auto* ek = new QGroupBox(QStringLiteral("Ek Bilgiler"), ust);
    auto* f3 = new QFormLayout(ek);
    alanEkle(QStringLiteral("ACIK1"), QStringLiteral("Koli Adedi"), f3);
    alanEkle(QStringLiteral("ACIK2"), QStringLiteral("Kargo"), f3);
    alanEkle(QStringLiteral("ACIK3"), QStringLiteral("Bakiye Takip"), f3);
    alanEkle(QStringLiteral("ACIK4"), QStringLiteral("İstenen Sevk"), f3);
    auto* bilgi = new QHBoxLayout;
    // The fixed fields take two form columns side by side, and the extra group takes a quarter of
    // the width next to them.
    bilgi->addWidget(sabit, 3);
    bilgi->addWidget(ek, 1);

    grdFaturaSatir = new Grid(QStringLiteral("grdFaturaSatir"), QStringLiteral("grdFaturaSatirView"), ust);
    GridView* v = grdFaturaSatir->view();
    const QString vn = v->objectName();
    // Column object names are the view's name followed by the field name.
    auto kolon = [&](const char* alan, const QString& baslik, int en, Kind tur = Kind::Text) {
        return v->addColumn(vn + QString::fromLatin1(alan), QString::fromLatin1(alan), baslik, en, tur);
    };
    kolon("STOK_KODU", QStringLiteral("Stok Kodu"), 120);
    kolon("STOK_ADI", QStringLiteral("Stok Adı"), 200);
    kolon("URETICI_KODU", QStringLiteral("Üretici Kodu"), 100);
    kolon("STHAR_GCMIK", QStringLiteral("Miktar"), 60, Kind::Number);
    kolon("STHAR_BF", QStringLiteral("Brüt Fiyat"), 85, Kind::Money);
    kolon("STHAR_NF", QStringLiteral("Net Fiyat"), 85, Kind::Money);
    // ISK1 is not a database column: yukle appends it to each line as the first discount rate
    // scaled back up.
    kolon("ISK1", QStringLiteral("1.İsk."), 50, Kind::Money);
    kolon("STHAR_SATISK2", QStringLiteral("2.İsk."), 50, Kind::Money);
    kolon("STRA_SATISK3", QStringLiteral("3.İsk."), 50, Kind::Money);
    kolon("STRA_SATISK4", QStringLiteral("İsk 4"), 50, Kind::Money);
    kolon("STRA_SATISK5", QStringLiteral("İsk 5"), 50, Kind::Money);
    kolon("STRA_SATISK6", QStringLiteral("İsk 6"), 50, Kind::Money);
    kolon("NETTUTAR", QStringLiteral("Net Tutar"), 95, Kind::Money);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mmKopyala = new QAction(QStringLiteral("Kopyala"), v);
    mmKopyala->setObjectName(QStringLiteral("mmKopyala"));
    // Kopyala goes into the view's popup menu ahead of its Excel action.
    v->popupMenu()->insertAction(v->excelAction(), mmKopyala);
    connect(mmKopyala, &QAction::triggered, this, [this] { AramaIzgarasi::hucreKopyala(grdFaturaSatir->view()); });

    // Each summary gets a caption label and a sunken, right-aligned value label on the same row,
    // right of a stretch.
    auto ozet = [this](const char* ad, const QString& baslik, QHBoxLayout* l) {
        auto* lb = new QLabel(this);
        lb->setObjectName(QString::fromLatin1(ad));
        lb->setFrameShape(QFrame::Panel);
        lb->setFrameShadow(QFrame::Sunken);
        lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lb->setMinimumWidth(110);
        l->addWidget(new QLabel(baslik, this));
        l->addWidget(lb);
        return lb;
    };
    auto* ozetler = new QHBoxLayout;
    ozetler->addStretch(1);
    lblTopMik = ozet("lblTopMik", QStringLiteral("Top.Mik."), ozetler);
    lblToplamTutar = ozet("lblToplamTutar", QStringLiteral("Toplam Tutar"), ozetler);
    lblGenelToplam = ozet("lblGenelToplam", QStringLiteral("Genel Toplam"), ozetler);
    auto* ul = new QVBoxLayout(ust);
    ul->addLayout(bilgi);
    ul->addWidget(grdFaturaSatir, 1);
    ul->addLayout(ozetler);
    pgcFatura->addTab(ust, QStringLiteral("Üst Bilgiler / Kalem Bilgileri"));

    // Sheet 2: the totals.
    auto* toplam = new QWidget(pgcFatura);
    auto* ft = new QFormLayout(toplam);
    alanEkle(QStringLiteral("BRUTTUTAR"), QStringLiteral("Brüt Toplam"), ft);
    alanEkle(QStringLiteral("SAT_ISKT"), QStringLiteral("Satır İskonto"), ft);
    // Each of the three general discounts gets an amount field, GEN_ISK1T, and a rate field,
    // GEN_ISK1O, and so on.
    for (int i = 1; i <= 3; ++i) {
        alanEkle(QStringLiteral("GEN_ISK%1T").arg(i), QStringLiteral("Genel İsk %1").arg(i), ft);
        alanEkle(QStringLiteral("GEN_ISK%1O").arg(i), QStringLiteral("Genel İsk %1 Oranı").arg(i), ft);
    }
    alanEkle(QStringLiteral("FAT_ALTM1"), QStringLiteral("Alt Maliyet 1"), ft);
    alanEkle(QStringLiteral("FAT_ALTM2"), QStringLiteral("Alt Maliyet 2"), ft);
    alanEkle(QStringLiteral("ODEMEGUNU"), QStringLiteral("Vade Gün"), ft);
    alanEkle(QStringLiteral("ODEMETARIHI"), QStringLiteral("Vade Tarih"), ft);
    alanEkle(QStringLiteral("ARATOPLAM"), QStringLiteral("Ara Toplam"), ft);
    alanEkle(QStringLiteral("KDV"), QStringLiteral("Toplam KDV"), ft);
    alanEkle(QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam"), ft);
    pgcFatura->addTab(toplam, QStringLiteral("Toplam Bilgileri"));

    auto dugme = [this](const char* ad, const QString& metin) {
        auto* b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        return b;
    };
    btnKargomNerede = dugme("btnKargomNerede", QStringLiteral("Kargom Nerede"));
    btnKargomNerede->hide();   // another firm's carrier page; not under this profile
    btnEBelgeGetir = dugme("btnEBelgeGetir", QStringLiteral("E-Belge Getir"));
    // Hidden until yukle finds an EBELGEMI value above zero.
    btnEBelgeGetir->hide();
    btnBasimYap = dugme("btnBasimYap", QStringLiteral("Basım Yap"));
    btnTamam = dugme("btnTamam", QStringLiteral("Tamam"));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(btnKargomNerede);
    dugmeler->addWidget(btnEBelgeGetir);
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnBasimYap);
    dugmeler->addWidget(btnTamam);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnBasimYap, &QPushButton::clicked, this, &TFrmFaturaDetay::btnBasimYapClick);
    connect(btnEBelgeGetir, &QPushButton::clicked, this, &TFrmFaturaDetay::btnEBelgeGetirClick);

    auto* l = new QVBoxLayout(this);
    l->addWidget(pgcFatura, 1);
    l->addLayout(dugmeler);
}

// Every field is a read-only line edit named edt plus the column name, the name alan() later finds
// it by.
QLineEdit* TFrmFaturaDetay::alanEkle(const QString& ad, const QString& etiket, QFormLayout* form)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("edt") + ad);
    e->setReadOnly(true);
    form->addRow(etiket, e);
    return e;
}

QLineEdit* TFrmFaturaDetay::alan(const QString& ad) const
{
    // Null when no field of that name was added.
    return findChild<QLineEdit*>(QStringLiteral("edt") + ad);
}

QVariant TFrmFaturaDetay::baslik(const QString& alan) const
{
    // Header columns are keyed upper-case, so callers may pass a name in any case.
    return m_baslik.value(alan.toUpper());
}

void TFrmFaturaDetay::Ac(TProperties& profil, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih,
                         const QString& cariIsim, QWidget* parent)
{
    // The dialog lives only for this call; its fields are set before ModalCalistir so the first
    // show loads with them.
    TFrmFaturaDetay f(profil, parent);
    f.FaturaNo = faturaNo;
    f.CariKodu = cariKodu;
    f.fTarih = tarih;
    f.edtCariIsim->setText(cariIsim);
    ModalCalistir(f);
}

void TFrmFaturaDetay::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The load runs once per dialog, on the first show.
    if (!m_yuklendi)
        yukle();
}

bool TFrmFaturaDetay::yukle()
{
    // Set before reading, so a failed or empty read is not repeated on a later show.
    m_yuklendi = true;
    m_baslik.clear();
    // Found by its day: either side may carry a time of day.
    const QDateTime gunBasi(fTarih.date(), QTime(0, 0));
    {
        Query q;
        q.sql(QStringLiteral("SELECT TB_CARISABIT.CARI_KOD, TB_CARISABIT.CARI_ISIM, TB_CARISABIT.ADRES1, TB_CARISABIT.IL,"
                             " TB_CARISABIT.ILCE, dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) AS EBELGEMI,"
                             " GENELTOPLAM - KDV AS ARATOPLAM, TBLFATUIRS.*"
                             " FROM TBLFATUIRS INNER JOIN TB_CARISABIT ON TB_CARISABIT.CARI_KOD = TBLFATUIRS.CARI_KODU"
                             " WHERE 1=1"));
        q.add(QStringLiteral("AND FATIRS_NO=:NO AND CARI_KODU=:KOD"));
        q.add(QStringLiteral("AND TARIH >= :TARIH AND TARIH < :ERTESI"));
        q.add(QStringLiteral("ORDER BY FTIRSIP"));   // an invoice before a waybill of the same number
        q.bind(QStringLiteral("NO"), FaturaNo)
            .bind(QStringLiteral("KOD"), CariKodu)
            .bind(QStringLiteral("TARIH"), gunBasi)
            .bind(QStringLiteral("ERTESI"), gunBasi.addDays(1));
        q.open();
        // Only the first row counts, and when a column name occurs twice the first one is kept, so
        // columns listed before TBLFATUIRS.*, such as ARATOPLAM, win over any like-named column it
        // brings.
        if (!q.eof()) {
            const QStringList kolonlar = q.columns();
            for (int i = 0; i < kolonlar.size(); ++i)
                if (!m_baslik.contains(kolonlar.at(i).toUpper()))
                    m_baslik.insert(kolonlar.at(i).toUpper(), q.currentRow().value(i));
        }
        while (!q.eof())
            q.next();
    }
    // No matching header leaves every field empty and yukle returns false; the Basım Yap button
    // then does nothing.
    if (m_baslik.isEmpty())
        return false;

    // Names without a field of their own are skipped.
    auto yaz = [this](const QString& ad, const QString& metin) {
        if (QLineEdit* e = alan(ad))
            e->setText(metin);
    };
    for (const char* a : {"FATIRS_NO", "CARI_KODU", "KDV_DAHILMI", "KOD1", "KOD2", "ACIKLAMA", "EXPORTREFNO", "KOSULKODU", "ODEMEGUNU"})
        yaz(QString::fromLatin1(a), baslik(QString::fromLatin1(a)).toString());
    // The three date fields show the day only.
    yaz(QStringLiteral("TARIH"), gun(baslik(QStringLiteral("TARIH"))));
    yaz(QStringLiteral("KAYITTARIHI"), gun(baslik(QStringLiteral("KAYITTARIHI"))));
    yaz(QStringLiteral("ODEMETARIHI"), gun(baslik(QStringLiteral("ODEMETARIHI"))));
    yaz(QStringLiteral("TIPI"), tipAdi(baslik(QStringLiteral("TIPI")).toInt()));
    for (const char* a : {"BRUTTUTAR", "SAT_ISKT", "GEN_ISK1T", "GEN_ISK2T", "GEN_ISK3T", "GEN_ISK1O", "GEN_ISK2O", "GEN_ISK3O",
                          "FAT_ALTM1", "FAT_ALTM2", "ARATOPLAM", "KDV", "GENELTOPLAM"})
        yaz(QString::fromLatin1(a), ParaMetni(baslik(QString::fromLatin1(a)).toDouble()));
    // The quantity label shows FATKALEM_ADEDI with up to 15 significant digits in the current
    // locale.
    lblTopMik->setText(QLocale().toString(baslik(QStringLiteral("FATKALEM_ADEDI")).toDouble(), 'g', 15));
    lblToplamTutar->setText(ParaMetni(baslik(QStringLiteral("BRUTTUTAR")).toDouble()));
    lblGenelToplam->setText(ParaMetni(baslik(QStringLiteral("GENELTOPLAM")).toDouble()));

    // The document kind decides which movement lines belong to it.
    const QString tur = baslik(QStringLiteral("FTIRSIP")).toString();
    // A kind not in the table leaves GCKOD bound to an empty string and BGTIP to an invalid
    // QVariant.
    QVariant gc = QString(), bg;
    for (const BelgeTuru& b : BelgeTurleri)
        if (tur == QLatin1String(b.ftirsip)) {
            gc = QString::fromLatin1(b.gc);
            bg = QString::fromLatin1(b.bg);
        }
    {
        Query q;
        // A line belongs to the document when its kind, movement codes, number, the header's
        // branch and the customer code in STHAR_ACIKLAMA all match; lines come in SIRA order.
        q.sql(QStringLiteral("SELECT TBLSTHAR.STOK_KODU, TB_STOKSABIT.STOK_ADI, TB_STOKSABIT.URETICI_KODU, STHAR_GCMIK, STHAR_BF,"
                             " STHAR_NF, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6,"
                             " STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR, STHAR_GCMIK*STHAR_NF AS NETTUTAR"
                             " FROM TBLSTHAR LEFT JOIN TB_STOKSABIT ON TB_STOKSABIT.STOK_KODU = TBLSTHAR.STOK_KODU"
                             " WHERE STHAR_FTIRSIP=:FTIRSIP AND STHAR_GCKOD=:GCKOD AND STHAR_BGTIP=:BGTIP AND FISNO=:FISNO"
                             " AND TBLSTHAR.SUBE_KODU=:SUBE_KODU AND STHAR_ACIKLAMA=:CARI ORDER BY TBLSTHAR.SIRA"))
            .bind(QStringLiteral("FTIRSIP"), tur)
            .bind(QStringLiteral("GCKOD"), gc)
            .bind(QStringLiteral("BGTIP"), bg)
            .bind(QStringLiteral("FISNO"), FaturaNo)
            .bind(QStringLiteral("SUBE_KODU"), baslik(QStringLiteral("SUBE_KODU")))
            .bind(QStringLiteral("CARI"), CariKodu);
        q.open();
        QStringList alanlar = q.columns();
        // Position of STHAR_SATISK in each row, needed because the lines are copied as plain value
        // lists.
        const int isk = int(alanlar.indexOf(QStringLiteral("STHAR_SATISK")));
        alanlar << QStringLiteral("ISK1");
        QVector<QVariantList> satirlar;
        for (; !q.eof(); q.next()) {
            QVariantList s = q.currentRow();
            // E.g. a stored 0.0001 becomes an ISK1 of 10; the extra value lines up with the ISK1
            // name appended to the field list.
            s << s.value(isk).toDouble() * ErpIlkIskontoCarpani;
            satirlar << s;
        }
        // The grid gets the query's column names plus ISK1, together with the copied rows.
        grdFaturaSatir->model()->setRows(alanlar, std::move(satirlar));
    }
    // The e-document button appears only when the header's EBELGEMI value, from dbo.af_EBelge, is
    // above zero.
    btnEBelgeGetir->setVisible(baslik(QStringLiteral("EBELGEMI")).toInt() > 0);
    {
        Query q;
        q.sql(QStringLiteral("SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK"));
        q.add(QStringLiteral("WHERE SUBE_KODU=:SUBE_KODU AND FKOD=:FKOD AND FATIRSNO=:FATIRSNO AND CKOD=:CKOD"));
        q.bind(QStringLiteral("SUBE_KODU"), baslik(QStringLiteral("SUBE_KODU")))
            .bind(QStringLiteral("FKOD"), tur)
            .bind(QStringLiteral("FATIRSNO"), FaturaNo)
            .bind(QStringLiteral("CKOD"), CariKodu);
        q.open();
        // Without a TBLFATUEK row the four extra fields stay empty.
        if (!q.eof())
            for (const char* a : {"ACIK1", "ACIK2", "ACIK3", "ACIK4"})
                yaz(QString::fromLatin1(a), q.text(QString::fromLatin1(a)));
        while (!q.eof())
            q.next();
    }
    grdFaturaSatir->view()->setFocus();
    return true;
}

Rapor TFrmFaturaDetay::faturaRaporu() const
{
    // Header money values, formatted as on screen.
    auto para = [this](const char* a) { return ParaMetni(baslik(QString::fromLatin1(a)).toDouble()); };
    Rapor r;
    // The document name uses the number given to the dialog, not the header's.
    r.belgeAdi = QStringLiteral("Fatura - ") + FaturaNo;
    r.baslikHerSayfada = true;
    // Four header lines, repeated on every page: the customer's name, then the address, district
    // and city, and the customer code, shown beside the document number and date.
    r.baslik = {{baslik(QStringLiteral("CARI_ISIM")).toString(), {}, true, false, 2},
                {baslik(QStringLiteral("ADRES1")).toString(), QStringLiteral("Belge No : ") + FaturaNo},
                {baslik(QStringLiteral("ILCE")).toString() + QStringLiteral(" / ") + baslik(QStringLiteral("IL")).toString(),
                 QStringLiteral("Tarih : ") + gun(baslik(QStringLiteral("TARIH")))},
                {QStringLiteral("Cari Kod : ") + baslik(QStringLiteral("CARI_KOD")).toString(), {}}};
    // Nine columns; each line row and each footer row has exactly nine cells in this order.
    r.kolonlar = {{QStringLiteral("Stok Kodu"), 28}, {QStringLiteral("Stok Adı"), 55},
                  {QStringLiteral("Miktar"), 14, Qt::AlignRight}, {QStringLiteral("İsk 1"), 11, Qt::AlignRight},
                  {QStringLiteral("İsk 2"), 11, Qt::AlignRight}, {QStringLiteral("İsk 3"), 11, Qt::AlignRight},
                  {QStringLiteral("İsk 4"), 11, Qt::AlignRight}, {QStringLiteral("Brüt Fiyat"), 24, Qt::AlignRight},
                  {QStringLiteral("Brüt Tutar"), 25, Qt::AlignRight}};
    const GridModel* m = grdFaturaSatir->model();
    const QLocale tr;
    // Lines come from the grid model, so the report prints what yukle put on screen, including the
    // scaled ISK1.
    for (int i = 0; i < m->rowCount(); ++i) {
        auto d = [&](const char* a) { return m->value(i, QString::fromLatin1(a)).toDouble(); };
        r.satirlar << QStringList{m->value(i, QStringLiteral("STOK_KODU")).toString(), m->value(i, QStringLiteral("STOK_ADI")).toString(),
                                  tr.toString(d("STHAR_GCMIK"), 'g', 15), ParaMetni(d("ISK1")), ParaMetni(d("STHAR_SATISK2")),
                                  ParaMetni(d("STRA_SATISK3")), ParaMetni(d("STRA_SATISK4")), ParaMetni(d("STHAR_BF")),
                                  ParaMetni(d("BRUT_TUTAR"))};
    }
    // A footer row leaves the first seven cells empty and puts the label under Brüt Fiyat and the
    // value under Brüt Tutar.
    auto satir = [](const QString& etiket, const QString& deger) {
        return QStringList{QString(), QString(), QString(), QString(), QString(), QString(), QString(), etiket, deger};
    };
    r.altBilgi << satir(QStringLiteral("BRÜT TOPLAM"), para("BRUTTUTAR")) << satir(QStringLiteral("SATIR İSKONTO"), para("SAT_ISKT"));
    // The discount label carries its rate, e.g. a GEN_ISK2O of 5 gives İSKONTO % followed by
    // ParaMetni of 5.
    for (int i = 1; i <= 3; ++i)
        r.altBilgi << satir(QStringLiteral("İSKONTO %") + ParaMetni(baslik(QStringLiteral("GEN_ISK%1O").arg(i)).toDouble()),
                            ParaMetni(baslik(QStringLiteral("GEN_ISK%1T").arg(i)).toDouble()));
    r.altBilgi << satir(QStringLiteral("ARA TOPLAM"), para("ARATOPLAM")) << satir(QStringLiteral("K.D.V.   "), para("KDV"))
               << satir(QStringLiteral("GENEL TOPLAM"), para("GENELTOPLAM"));
    // The report ends with the grand total in words after YALNIZ.
    r.sonMetin << QStringLiteral("YALNIZ : ") + TutarYaziyla(baslik(QStringLiteral("GENELTOPLAM")).toDouble(), 0);
    r.formKodu = QStringLiteral("P09-FROI");
    return r;
}

void TFrmFaturaDetay::btnBasimYapClick()
{
    // Nothing is printed when yukle found no header.
    if (m_baslik.isEmpty())
        return;
    faturaRaporu().onizle(this);
}

void TFrmFaturaDetay::btnEBelgeGetirClick()
{
    // Only sales invoices exist as electronic documents.
    if (baslik(QStringLiteral("FTIRSIP")).toString() != QLatin1String("1"))
        return;
    QString tip, uuid;
    {
        Query q;
        q.sql(QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO")).bind(QStringLiteral("BELGENO"), FaturaNo);
        q.open();
        // Without a row from ap_eBelgeBilgi nothing opens and the user is not told.
        if (q.eof())
            return;
        // Only the first row's TIP and UUID are used.
        tip = q.text(QStringLiteral("TIP"));
        uuid = q.text(QStringLiteral("UUID"));
        while (!q.eof())
            q.next();
    }
    // The page address joins the setup's e-document address, the path home/index and the customer
    // id, uuid and type as parameters.
    const QUrl adres = WebAdresiOlustur(m_profil.kurulum().EBelgeAdresi, QStringLiteral("home/index"),
                                        {{QStringLiteral("MusteriId"), m_profil.MusteriID}, {QStringLiteral("uuid"), uuid},
                                         {QStringLiteral("Tip"), tip}});
    // Any failure to open is reported with the message about the missing address.
    if (!WebAdresiAc(adres))
        MesajGoster(QStringLiteral("E-Belge sayfası açılamadı: e-belge adresi tanımlı değil."), mtDikkat);
}
