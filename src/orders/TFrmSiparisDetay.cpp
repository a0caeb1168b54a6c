/*
 * Shows one order from tb_siparis and tb_siparisdetay: its header, lines, totals, customer balance
 * and a margin letter. From here the user can delete or edit lines, delete the order, give
 * accounting approval, or transfer it to Netsis through SiparisAktarici. Nothing is read until the
 * first showEvent, which sets defaults and calls siparisYukle. siparisYukle loads the header into
 * m_baslik (lower-case keys) and the lines into GridSepet, then fills the finance and margin
 * fields. After any line change, kalemleriOku, toplamlariHesapla and puanHesapla run in that
 * order. Every write is limited to rows where onaylanmis='H'; when it touches no row, the user
 * sees the "no longer pending" message.
 */
#include "TFrmSiparisDetay.h"
#include "SiparisAktarici.h"
#include "TfrmSiparisBirlestirme.h"

#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Para.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "basket/TfrmSepetStokGuncel.h"
#include "support/grid/Grid.h"
#include "support/grid/GridModel.h"
#include "support/grid/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

using Kind = GridColumn::Kind;

namespace {

// Maximum length of the reply text. The editor enforces it while typing, and actTicariExecute cuts
// to it again before passing the text to the transfer.
constexpr int CevapUzunlugu = 280;

// Makes a read-only line edit that can be found by its object name; sayi right-aligns it for
// amounts.
QLineEdit* salt(QWidget* ebeveyn, const char* ad, bool sayi = false)
{
    auto* e = new QLineEdit(ebeveyn);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    if (sayi)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// Rounds to two decimals with halves away from zero, e.g. 0.125 → 12.5 → 13 → 0.13, and -0.125 →
// -0.13.
double yuvarla2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Turns the stored shipment-type code into its display text; any other code, including an empty
// one, is shown as stored.
QString sevkTipiMetni(const QString& t)
{
    if (t == QLatin1String("N"))
        return QStringLiteral("NORMAL SEVKİYAT");
    if (t == QLatin1String("A"))
        return QStringLiteral("ACİL SEVKİYAT");
    if (t == QLatin1String("BVAR"))
        return QStringLiteral("BAKİYE TAKİBİ VAR");
    if (t == QLatin1String("BYOK"))
        return QStringLiteral("BAKİYE TAKİBİ YAPILMASIN");
    return t;
}

const QString BeklemedeDegil = QStringLiteral("Sipariş artık beklemede değil (aktarılmış veya silinmiş), değişiklik yapılamaz..");

} // namespace

// Only builds widgets and connections here; the order is read on the first show, once the caller
// has set SiparisNo.
TFrmSiparisDetay::TFrmSiparisDetay(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : QDialog(parent)
    , m_profil(profil)
    , m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("TFrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowState(Qt::WindowMaximized);
    setStyleSheet(QStringLiteral("QDialog#TFrmSiparisDetay { background: %1; }").arg(profil.FP_FormColor.name()));

    auto* bilgi = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    bilgi->setObjectName(QStringLiteral("grpSiparisBilgileri"));
    edtSiparisNoGoster = salt(bilgi, "edtSiparisNoGoster");
    edtCariKodu = salt(bilgi, "edtCariKodu");
    edtCariIsim = salt(bilgi, "edtCariIsim");
    edtTarih = salt(bilgi, "edtTarih");
    edtPlasiyer = salt(bilgi, "edtPlasiyer");
    edtPlasiyerKodu = salt(bilgi, "edtPlasiyerKodu");
    edtNot = salt(bilgi, "edtNot");
    edtSevkTipi = salt(bilgi, "edtSevkTipi");
    edtSevk = salt(bilgi, "edtSevk");
    edtSubeDepo = salt(bilgi, "edtSubeDepo");
    edtFirma = salt(bilgi, "edtFirma");
    // Places the fields four to a grid row, each label in an even column and its editor in the
    // next. For example, i=5 goes to row 1 with label column 2 and editor column 3. The last field
    // ("Not:", i=10) sits in row 2, columns 4/5, and spans five columns.
    auto* bg = new QGridLayout(bilgi);
    const QList<QPair<const char*, QLineEdit*>> alanlar = {
        {"Sipariş No", edtSiparisNoGoster}, {"Cari Kodu", edtCariKodu}, {"Cari İsim", edtCariIsim}, {"Tarih", edtTarih},
        {"Plasiyer", edtPlasiyer}, {"Plasiyer Kodu", edtPlasiyerKodu}, {"Sevkiyat Tipi", edtSevkTipi}, {"Sevk", edtSevk},
        {"Şube / Depo ", edtSubeDepo}, {"Firma", edtFirma}, {"Not:", edtNot}};
    for (int i = 0; i < alanlar.size(); ++i) {
        bg->addWidget(new QLabel(QString::fromUtf8(alanlar.at(i).first), bilgi), i / 4, (i % 4) * 2);
        bg->addWidget(alanlar.at(i).second, i / 4, (i % 4) * 2 + 1, 1, i == alanlar.size() - 1 ? 5 : 1);
    }

    // Each column id is the view name plus the field. Model values are looked up by field name.
    // setRows keeps every column the query returns, so fields such as inckeyno and br1_payda can
    // be read even though they have no visible column.
    GridSepet = new Grid(QStringLiteral("GridSepet"), QStringLiteral("GridSepetView"), this);
    GridView* v = GridSepet->view();
    const QString n = v->objectName();
    auto kolon = [&](const char* alan, const char* baslik, int genislik, Kind tur = Kind::Text) {
        return v->addColumn(n + QString::fromLatin1(alan), QString::fromLatin1(alan), QString::fromUtf8(baslik), genislik, tur);
    };
    kolon("SIRA", "Sira", 40, Kind::Number);
    kolon("STOK_KODU", "Stok Kodu", 110);
    kolon("stok_adi", "Ürün Adı", 200);
    kolon("sp_not", "Not", 90);
    kolon("marka", "Marka", 80);
    kolon("URETICI_KODU", "Üretici Kodu", 100);
    kolon("RAF_KODU", "Raf Kodu", 70);
    kolon("brutfiyat", "Brüt Fiyatı", 85, Kind::Money);
    kolon("MIKTAR", "Miktar", 55, Kind::Number);
    // Three general discount percentages and six line discount percentages, each shown with two
    // decimals.
    for (int i = 1; i <= 3; ++i)
        v->addColumn(n + QStringLiteral("genel_isk%1").arg(i), QStringLiteral("genel_isk%1").arg(i), QStringLiteral("Genel %1 %").arg(i), 55,
                     Kind::Number)->setFormat(QStringLiteral(",0.00"));
    for (int i = 1; i <= 6; ++i)
        v->addColumn(n + QStringLiteral("isk%1").arg(i), QStringLiteral("isk%1").arg(i), QStringLiteral("İsk%1 %").arg(i), 50, Kind::Number)
            ->setFormat(QStringLiteral(",0.00"));
    kolon("netfiyat", "Net Fiyat", 85, Kind::Money);
    kolon("nettoplam", "Net Toplam", 95, Kind::Money);
    kolon("stok_bakiye", "Stok Bakiye", 70, Kind::Number);
    // The three money columns also show a column sum in the grid footer.
    for (const auto& [alan, baslik] : {std::pair{"tutar", "Tutar"}, std::pair{"iskonto_yapilmis_tutar", "İskontolu Tutar"},
                                        std::pair{"kdv_tutar", "KDV Tutarı"}}) {
        GridColumn* c = kolon(alan, baslik, 95, Kind::Money);
        c->setFormat(QStringLiteral("#,##0.00"));
        c->setSummary(GridColumn::Summary::Sum);
    }
    // The grid is only a view: line changes go through the double-click dialog, and rows stay in
    // query order.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSortingEnabled(false);
    // Lines with a fourth discount stand out.
    v->setRowStyle([this](int r) -> std::optional<QColor> {
        if (GridSepet->model()->value(r, QStringLiteral("isk4")).toDouble() > 0)
            return QColor(255, 138, 138);
        return std::nullopt;
    });
    // Puts "Satir Sil" into the grid's popup menu just before its Excel entry.
    SatirSil1 = new QAction(QStringLiteral("Satir Sil"), v);
    SatirSil1->setObjectName(QStringLiteral("SatirSil1"));
    v->popupMenu()->insertAction(v->excelAction(), SatirSil1);
    connect(SatirSil1, &QAction::triggered, this, &TFrmSiparisDetay::SatirSil1Click);
    connect(v, &QAbstractItemView::doubleClicked, this, &TFrmSiparisDetay::GridSepetDblClick);

    auto* toplamlar = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    toplamlar->setObjectName(QStringLiteral("grpAltToplamlar"));
    numBrutTutar = salt(toplamlar, "numBrutTutar", true);
    numIskonto = salt(toplamlar, "numIskonto", true);
    numAraToplam = salt(toplamlar, "numAraToplam", true);
    numKdv = salt(toplamlar, "numKdv", true);
    numGenelToplam = salt(toplamlar, "numGenelToplam", true);
    auto* tf = new QFormLayout(toplamlar);
    tf->addRow(QStringLiteral("Brüt Tutar"), numBrutTutar);
    tf->addRow(QStringLiteral("İskonto"), numIskonto);
    tf->addRow(QStringLiteral("Ara Toplam"), numAraToplam);
    tf->addRow(QStringLiteral("KDV"), numKdv);
    tf->addRow(QStringLiteral("Genel Toplam"), numGenelToplam);

    auto* netsis = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    netsis->setObjectName(QStringLiteral("grpNetsis"));
    // Optional ERP document number; actTicariExecute accepts it only when empty or exactly 15
    // characters long.
    edtSiparisNo = new QLineEdit(netsis);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    edtSiparisNo->setMaxLength(15);
    dtSipTarih = new QDateEdit(netsis);
    dtSipTarih->setObjectName(QStringLiteral("dtSipTarih"));
    dtSipTarih->setCalendarPopup(true);
    dtSipTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    chkBasim = new QCheckBox(QStringLiteral("Basım"), netsis);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    edtSeriNo = new QLineEdit(netsis);
    edtSeriNo->setObjectName(QStringLiteral("edtSeriNo"));
    // Series is one character; only its first character, or a null QChar when empty, reaches the
    // transfer.
    edtSeriNo->setMaxLength(1);
    cmbPlasiyerKodu = new QComboBox(netsis);
    cmbPlasiyerKodu->setObjectName(QStringLiteral("cmbPlasiyerKodu"));
    lblPlasiyerKodu = new QLabel(QStringLiteral("Plasiyer Kodu"), netsis);
    lblPlasiyerKodu->setObjectName(QStringLiteral("lblPlasiyerKodu"));
    // Stays hidden unless showEvent loads the plasiyer list, which happens only when the profile
    // allows IsPlasiyerChange.
    cmbPlasiyerKodu->hide();
    lblPlasiyerKodu->hide();
    auto* nf = new QFormLayout(netsis);
    nf->addRow(QStringLiteral("Sipariş No"), edtSiparisNo);
    nf->addRow(QStringLiteral("Tarih"), dtSipTarih);
    nf->addRow(QStringLiteral("Seri"), edtSeriNo);
    nf->addRow(QString(), chkBasim);
    nf->addRow(lblPlasiyerKodu, cmbPlasiyerKodu);

    auto* cevap = new QGroupBox(QStringLiteral("Cevap"), this);
    edtCevap = new QPlainTextEdit(cevap);
    edtCevap->setObjectName(QStringLiteral("edtCevap"));
    edtCevap->setTabChangesFocus(true);
    // Cuts pasted or typed text back to CevapUzunlugu characters. setPlainText fires textChanged
    // again, but the text is then short enough and nothing more happens. The cursor is moved to
    // the end because setPlainText resets it.
    connect(edtCevap, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = edtCevap->toPlainText();
        if (t.size() > CevapUzunlugu) {
            edtCevap->setPlainText(t.left(CevapUzunlugu));
            edtCevap->moveCursor(QTextCursor::End);
        }
    });
    auto* cl = new QVBoxLayout(cevap);
    cl->addWidget(edtCevap);

    auto* finans = new QGroupBox(QStringLiteral("Finans"), this);
    finans->setObjectName(QStringLiteral("grpFinans"));
    numBorc = salt(finans, "numBorc", true);
    numAlacak = salt(finans, "numAlacak", true);
    numBakiye = salt(finans, "numBakiye", true);
    edtPuan = salt(finans, "edtPuan");
    edtPuan->setAlignment(Qt::AlignCenter);
    // Asks the receiver for the aging list of the customer code currently shown; what happens next
    // is up to whoever is connected to yaslandirmaIstendi.
    btnYaslandirma = new QPushButton(QStringLiteral("..."), finans);
    btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    btnYaslandirma->setToolTip(QStringLiteral("Borç Yaşlandırma Listesi"));
    btnYaslandirma->hide();
    connect(btnYaslandirma, &QPushButton::clicked, this, [this] { Q_EMIT yaslandirmaIstendi(edtCariKodu->text()); });
    auto* ff = new QFormLayout(finans);
    ff->addRow(QStringLiteral("Borç"), numBorc);
    ff->addRow(QStringLiteral("Alacak"), numAlacak);
    ff->addRow(QStringLiteral("Bakiye"), numBakiye);
    auto* puan = new QHBoxLayout;
    puan->addWidget(edtPuan);
    puan->addWidget(btnYaslandirma);
    ff->addRow(QStringLiteral("PUAN"), puan);

    btnNetsisAktarim = new QPushButton(QStringLiteral("Netsis'e Aktar"), this);
    btnNetsisAktarim->setObjectName(QStringLiteral("btnNetsisAktarim"));
    btnSiparisSil = new QPushButton(QStringLiteral("Siparişi Sil"), this);
    btnSiparisSil->setObjectName(QStringLiteral("btnSiparisSil"));
    btnMuhasebeOnay = new QPushButton(QStringLiteral("Muhasebe Onay"), this);
    btnMuhasebeOnay->setObjectName(QStringLiteral("btnMuhasebeOnay"));
    // The same profile flag that shows this button also makes actTicariExecute refuse a transfer
    // until accounting approval is given.
    btnMuhasebeOnay->setVisible(profil.MuhasebeOnay);
    connect(btnNetsisAktarim, &QPushButton::clicked, this, &TFrmSiparisDetay::actTicariExecute);
    connect(btnSiparisSil, &QPushButton::clicked, this, &TFrmSiparisDetay::actSiparisSilExecute);
    connect(btnMuhasebeOnay, &QPushButton::clicked, this, &TFrmSiparisDetay::actMuhasebeOnayExecute);

    auto* alt = new QHBoxLayout;
    alt->addWidget(toplamlar, 2);
    alt->addWidget(netsis, 2);
    alt->addWidget(cevap, 2);
    alt->addWidget(finans, 2);
    auto* dugmeler = new QVBoxLayout;
    // With autoDefault off, pressing Enter in an edit field does not trigger transfer, delete or
    // approval.
    for (QPushButton* b : {btnNetsisAktarim, btnSiparisSil, btnMuhasebeOnay}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch(1);
    alt->addLayout(dugmeler);
    auto* l = new QVBoxLayout(this);
    l->addWidget(bilgi);
    l->addWidget(GridSepet, 1);
    l->addLayout(alt);
    resize(1200, 720);
}

// Keys are stored in lower case and the lookup lowers its argument, so "SUBE_KODU" and "sube_kodu"
// match. A missing field gives an invalid QVariant, which reads as an empty string or 0.
QVariant TFrmSiparisDetay::baslik(const QString& alan) const
{
    return m_baslik.value(alan.toLower());
}

// Runs only on the first show, so showing the dialog again does not reset the user's entries or
// reload the order.
void TFrmSiparisDetay::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    // Transfer defaults come from the profile: today's date, the print checkbox and the first
    // character of the profile series.
    dtSipTarih->setDate(Clock::today());
    chkBasim->setChecked(m_profil.IsPrintCheck);
    edtSeriNo->setText(m_profil.SeriNo.left(1));
    edtCevap->clear();
    siparisYukle();
    // The empty first item carries empty data, which is what the transfer gets if nobody picks a
    // plasiyer. If the query throws, the error is shown and the combo and its label stay hidden.
    if (m_profil.IsPlasiyerChange) {
        try {
            Query q;
            q.sql(QStringLiteral("EXEC ap_GetPlasiyer"));
            cmbPlasiyerKodu->clear();
            cmbPlasiyerKodu->addItem(QString(), QString());
            for (q.open(); !q.eof(); q.next())
                cmbPlasiyerKodu->addItem(q.text(QStringLiteral("PLASIYER_KODU")) + QStringLiteral(" - ")
                                             + q.text(QStringLiteral("PLASIYER_ACIKLAMA")),
                                         q.text(QStringLiteral("PLASIYER_KODU")));
            cmbPlasiyerKodu->show();
            lblPlasiyerKodu->show();
        } catch (const std::exception& ex) {
            HataGoster(QStringLiteral("Hata : "), ex);
        }
    }
}

// Only the first row of the header query is kept, each column under its lower-cased name. When
// there is no row, m_baslik stays empty and every shown field is cleared.
void TFrmSiparisDetay::baslikOku()
{
    Query q;
    q.sql(SiparisAktarici::baslikSql()).bind(QStringLiteral("siparis_no"), SiparisNo);
    q.open();
    m_baslik.clear();
    if (!q.eof()) {
        const QStringList alanlar = q.columns();
        for (int i = 0; i < alanlar.size(); ++i)
            m_baslik.insert(alanlar.at(i).toLower(), q.currentRow().value(i));
    }
    baslikGoster();
}

// Replaces the grid's contents with all rows of the line procedure, using the column names it
// returns.
void TFrmSiparisDetay::kalemleriOku()
{
    Query q;
    q.sql(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no ")).bind(QStringLiteral("siparis_no"), SiparisNo);
    q.open();
    QVector<QVariantList> satirlar;
    for (; !q.eof(); q.next())
        satirlar << q.currentRow();
    GridSepet->model()->setRows(q.columns(), std::move(satirlar));
}

// Shows the header values; amounts go through ParaMetni, and a missing amount shows as 0.
void TFrmSiparisDetay::baslikGoster()
{
    auto t = [this](const char* a) { return baslik(QString::fromLatin1(a)).toString(); };
    auto para = [this](const char* a) { return ParaMetni(baslik(QString::fromLatin1(a)).toDouble()); };
    edtSiparisNoGoster->setText(t("siparis_no"));
    edtCariKodu->setText(t("cari_kodu"));
    edtCariIsim->setText(t("cari_isim"));
    // The date and time come from the header's tarih value, formatted day first with hours and
    // minutes.
    edtTarih->setText(GridColumn::toDateTime(baslik(QStringLiteral("tarih"))).toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    edtPlasiyer->setText(t("plasiyermi"));
    edtPlasiyerKodu->setText(t("plasiyer_kodu"));
    edtNot->setText(t("siparis_not"));
    edtSevkTipi->setText(sevkTipiMetni(t("SEVKTIPI")));
    edtSevk->setText(t("SEVKFIRMA"));
    edtSubeDepo->setText(t("SUBE_KODU") + QStringLiteral(" / ") + t("DEPO_KODU"));
    // Joins address, district and province with spaces. Only the ends are trimmed, so an empty
    // middle part leaves a double space.
    edtFirma->setText(QStringList{t("ADRES1"), t("ILCE"), t("IL")}.join(QStringLiteral(" ")).trimmed());
    numBrutTutar->setText(para("brut_toplam"));
    numIskonto->setText(para("iskonto"));
    numAraToplam->setText(para("aratoplam"));
    numKdv->setText(para("kdv"));
    numGenelToplam->setText(para("genel_toplam"));
}

// Returns false after showing a message when reading fails, or quietly when the order has no
// lines. In both cases finance and margin are left unfilled.
bool TFrmSiparisDetay::siparisYukle()
{
    try {
        baslikOku();
        kalemleriOku();
    } catch (const std::exception& e) {
        MesajGoster(QStringLiteral("Sipariş Açılamadı : ") + HataMetni(e), mtDikkat);
        return false;
    }
    if (GridSepet->model()->rowCount() == 0)
        return false;
    // The branch code is read from the header here and read again just before a transfer.
    fSubeKodu = baslik(QStringLiteral("SUBE_KODU")).toInt();
    finansHesapla();
    puanHesapla();
    return true;
}

// Sums debit and credit in tblcahar for the header's kayit_carikodu, which is not the cari_kodu
// shown in the dialog. A sum that is not positive becomes 0.
void TFrmSiparisDetay::finansHesapla()
{
    try {
        Query q;
        q.add(QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC "));
        q.add(QStringLiteral(",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK "));
        q.add(QStringLiteral(" from tblcahar where cari_kod=:cari_kod"));
        q.bind(QStringLiteral("cari_kod"), baslik(QStringLiteral("kayit_carikodu")).toString());
        q.open();
        const double borc = q.eof() ? 0 : q.number(QStringLiteral("TBORC"));
        const double alacak = q.eof() ? 0 : q.number(QStringLiteral("TALACAK"));
        numBorc->setText(ParaMetni(borc));
        numAlacak->setText(ParaMetni(alacak));
        // The balance shows its side: (B) the customer owes, (A) the customer is owed.
        const double fark = yuvarla2(borc - alacak);
        numBakiye->setText(ParaMetni(std::abs(fark)) + (fark > 0 ? QStringLiteral(" (B)") : fark < 0 ? QStringLiteral(" (A)") : QString()));
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

// Margin percent m = (net − cost) × 100 / net, turned into a letter. m ≤ 0 gives H, then steps of
// 5 up to 30 give G, F, E, D, C, B, and anything above 30 gives A. Example: net 1000 and cost 880
// give m = 12, so E. A null, zero or non-finite net gives an empty letter. A null cost counts as
// 0, giving A.
QString TFrmSiparisDetay::puanHarfi(const QVariant& netToplam, const QVariant& alisToplam)
{
    const double net = netToplam.toDouble();
    if (netToplam.isNull() || !netToplam.isValid() || net == 0 || !std::isfinite(net))
        return QString();
    const double m = (net - alisToplam.toDouble()) * 100.0 / net;
    if (m <= 0)
        return QStringLiteral("H");
    static const struct { double ust; const char* harf; } basamaklar[] = {
        {5, "G"}, {10, "F"}, {15, "E"}, {20, "D"}, {25, "C"}, {30, "B"}};
    for (const auto& b : basamaklar)
        if (m <= b.ust)
            return QString::fromLatin1(b.harf);
    return QStringLiteral("A");
}

// Combined factor of the three cascaded general discounts, e.g. 10, 5 and 0 percent give 0.9 ×
// 0.95 × 1 = 0.855.
double TFrmSiparisDetay::genelIskontoCarpani(double o1, double o2, double o3)
{
    return (1 - o1 / 100.0) * (1 - o2 / 100.0) * (1 - o3 / 100.0);
}

// Net is netfiyat × miktar and cost is alis_fiat1 × miktar. The inner join with tb_stoksabit
// leaves out any line whose stock code has no row there.
void TFrmSiparisDetay::puanHesapla()
{
    try {
        Query q;
        q.add(QStringLiteral("select sum(d.netfiyat*d.miktar) nettoplam,sum(s.alis_fiat1*d.miktar) as alistoplam"));
        q.add(QStringLiteral("from tb_siparisdetay d,tb_stoksabit s where d.stok_kodu=s.stok_kodu and d.siparis_no=:siparis_no "));
        q.bind(QStringLiteral("siparis_no"), SiparisNo);
        q.open();
        edtPuan->setText(q.eof() ? QString() : puanHarfi(q.value(QStringLiteral("nettoplam")), q.value(QStringLiteral("alistoplam"))));
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

void TFrmSiparisDetay::beklemedeDegil()
{
    MesajGoster(BeklemedeDegil, mtDikkat);
}

// Recomputes the order totals from its lines in SQL and writes them to tb_siparis. g is the
// general discount factor from the header, and L is the SQL product of the six line discount
// factors, with a NULL discount counting as 0.
void TFrmSiparisDetay::toplamlariHesapla()
{
    const double g = genelIskontoCarpani(baslik(QStringLiteral("genel_isk1o")).toDouble(), baslik(QStringLiteral("genel_isk2o")).toDouble(),
                                         baslik(QStringLiteral("genel_isk3o")).toDouble());
    const QString L = QStringLiteral(
        "(1-isnull(isk1,0)/100.0)*(1-isnull(isk2,0)/100.0)*(1-isnull(isk3,0)/100.0)"
        "*(1-isnull(isk4,0)/100.0)*(1-isnull(isk5,0)/100.0)*(1-isnull(isk6,0)/100.0)");
    try {
        double brut, iskonto, kdv, satir;
        {
            Query q;
            // The general factor is a bound number, whatever the decimal separator of the desktop.
            q.add(QStringLiteral("select isnull(sum(brutfiyat*miktar),0) Bruttutar,"));
            q.add(QStringLiteral("isnull(sum(miktar*brutfiyat*(1-:G1*%1)),0) iskonto,").arg(L));
            q.add(QStringLiteral("isnull(sum(miktar*brutfiyat*:G2*%1*(kdv_orani/100.0)),0) kdv,").arg(L));
            q.add(QStringLiteral("isnull(sum(miktar*brutfiyat*(1-%1)),0) satiriskonto").arg(L));
            q.add(QStringLiteral("from tb_siparisdetay where cari_kodu=:cari_kodu and siparis_no=:siparis_no"));
            q.bind(QStringLiteral("G1"), g).bind(QStringLiteral("G2"), g)
                .bind(QStringLiteral("cari_kodu"), edtCariKodu->text())
                .bind(QStringLiteral("siparis_no"), SiparisNo);
            q.open();
            brut = q.number(QStringLiteral("Bruttutar"));
            iskonto = q.number(QStringLiteral("iskonto"));
            kdv = q.number(QStringLiteral("kdv"));
            satir = q.number(QStringLiteral("satiriskonto"));
        }
        // The general discount amounts are cascaded on the total left after line discounts. In the
        // example, b = 180 and g1 = 18, which with satiriskonto 20 gives the 38 from SQL. g2 then
        // applies to 162, and g3 to what is left after g2.
        const double b = brut - satir;
        const double o1 = baslik(QStringLiteral("genel_isk1o")).toDouble();
        const double o2 = baslik(QStringLiteral("genel_isk2o")).toDouble();
        const double o3 = baslik(QStringLiteral("genel_isk3o")).toDouble();
        const double g1 = o1 / 100.0 * b;
        const double g2 = o2 / 100.0 * (b - g1);
        const double g3 = o3 / 100.0 * (b - g1 - g2);
        // Each part is rounded before genel_toplam is derived, so the stored total equals the
        // stored parts: 200 − 38 + 32.40 = 194.40.
        const double brutY = yuvarla2(brut), iskY = yuvarla2(iskonto), kdvY = yuvarla2(kdv);
        Query u;
        u.add(QStringLiteral("update tb_siparis set brut_toplam=:brut_toplam, kdv=:kdv, genel_toplam=:genel_toplam, iskonto=:iskonto,"));
        u.add(QStringLiteral("genel_isk1t=:genel_isk1t, genel_isk2t=:genel_isk2t, genel_isk3t=:genel_isk3t"));
        u.add(QStringLiteral("where siparis_no=:siparis_no and onaylanmis='H'"));
        u.bind(QStringLiteral("brut_toplam"), brutY)
            .bind(QStringLiteral("kdv"), kdvY)
            .bind(QStringLiteral("genel_toplam"), yuvarla2(brutY - iskY + kdvY))
            .bind(QStringLiteral("iskonto"), iskY)
            .bind(QStringLiteral("genel_isk1t"), yuvarla2(g1))
            .bind(QStringLiteral("genel_isk2t"), yuvarla2(g2))
            .bind(QStringLiteral("genel_isk3t"), yuvarla2(g3))
            .bind(QStringLiteral("siparis_no"), SiparisNo);
        // Anything other than one updated row means the order has left the 'H' state. The header
        // is reread either way, so the fields show what the database holds.
        if (u.exec() != 1)
            beklemedeDegil();
        baslikOku();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
}

// Deletes the selected line after confirmation, but only while its order is still pending. Each
// step has its own try, so the grid is reread and the totals recomputed even when the delete fails
// or touches nothing.
void TFrmSiparisDetay::SatirSil1Click()
{
    GridModel* m = GridSepet->model();
    const int r = GridSepet->view()->currentRowIndex();
    if (r < 0 || m->rowCount() == 0)
        return;
    if (!OnayAl(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    try {
        Query q;
        q.add(QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno"));
        q.add(QStringLiteral("and siparis_no in (select siparis_no from tb_siparis where onaylanmis='H')"));
        // The line is found by its inckeyno value from the model row, not by its position in the
        // grid.
        q.bind(QStringLiteral("inckeyno"), m->value(r, QStringLiteral("inckeyno")).toLongLong());
        if (q.exec() != 1)
            beklemedeDegil();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
    try {
        kalemleriOku();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
    toplamlariHesapla();
    puanHesapla();
}

// Works only when the profile has SiparisDegisim set. It opens the line edit dialog filled from
// the selected row, then rereads the lines and recomputes the totals however the dialog was
// closed.
void TFrmSiparisDetay::GridSepetDblClick()
{
    if (!m_profil.SiparisDegisim)
        return;
    GridModel* m = GridSepet->model();
    const int r = GridSepet->view()->currentRowIndex();
    if (r < 0 || m->rowCount() == 0)
        return;
    {
        TfrmSepetStokGuncel f(this);
        f.setIncKeyNo(m->value(r, QStringLiteral("inckeyno")).toInt());
        f.edtStokKodu->setText(m->value(r, QStringLiteral("STOK_KODU")).toString());
        f.edtStokAdi->setText(m->value(r, QStringLiteral("stok_adi")).toString());
        f.numBrutFiat->setValue(m->value(r, QStringLiteral("brutfiyat")).toDouble());
        f.numStokBakiye->setValue(m->value(r, QStringLiteral("stok_bakiye")).toDouble());
        // The case quantity comes from the row's br1_payda field.
        f.numKoliAdedi->setValue(m->value(r, QStringLiteral("br1_payda")).toDouble());
        f.numMiktar->setValue(m->value(r, QStringLiteral("MIKTAR")).toDouble());
        QDoubleSpinBox* isk[] = {f.numISK1, f.numISK2, f.numISK3, f.numISK4, f.numISK5, f.numISK6};
        for (int i = 0; i < 6; ++i) {
            isk[i]->setValue(m->value(r, QStringLiteral("isk%1").arg(i + 1)).toDouble());
            // All six discount fields are locked when the profile has SiparisIskontoDegistiremesin
            // set.
            isk[i]->setEnabled(!m_profil.SiparisIskontoDegistiremesin);
        }
        ModalCalistir(f);
    }
    try {
        kalemleriOku();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
    }
    toplamlariHesapla();
    puanHesapla();
}

// Deleting marks the order onaylanmis='S' with the user and server time; the row itself is kept.
// The dialog closes as accepted even when no row changed, after the message. After an error it
// stays open.
void TFrmSiparisDetay::actSiparisSilExecute()
{
    if (!OnayAl(QStringLiteral("Sipariş Silinecek Eminmisiniz")))
        return;
    try {
        Query q;
        q.add(QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE()"));
        q.add(QStringLiteral("where siparis_no=:siparis_no and onaylanmis='H'"));
        q.bind(QStringLiteral("ONAYLAYAN"), m_kullanici.KullaniciKodu).bind(QStringLiteral("siparis_no"), SiparisNo);
        if (q.exec() != 1)
            beklemedeDegil();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    accept();
}

// Runs only while muhasebe_onay is 'H'; otherwise it returns without a message. If the profile has
// Yaslandirma set, the aging list is requested before the confirmation, so it can be checked
// first.
void TFrmSiparisDetay::actMuhasebeOnayExecute()
{
    if (baslik(QStringLiteral("muhasebe_onay")).toString() != QLatin1String("H"))
        return;
    if (m_profil.Yaslandirma)
        Q_EMIT yaslandirmaIstendi(edtCariKodu->text());
    if (!OnayAl(QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...")))
        return;
    try {
        Query q;
        q.add(QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan"));
        q.add(QStringLiteral("where siparis_no=:siparis_no and onaylanmis='H'"));
        q.bind(QStringLiteral("onaylayan"), m_kullanici.KullaniciKodu).bind(QStringLiteral("siparis_no"), SiparisNo);
        if (q.exec() != 1)
            beklemedeDegil();
    } catch (const std::exception& e) {
        HataGoster(QStringLiteral("Hata : "), e);
        return;
    }
    accept();
}

// Checks, in order: accounting approval when the profile needs it, at least one line, a document
// number that is empty or exactly 15 characters (a wrong one only gets focus, with no message),
// and a customer code. Declining the confirmation closes the dialog as rejected.
void TFrmSiparisDetay::actTicariExecute()
{
    if (m_profil.MuhasebeOnay && baslik(QStringLiteral("muhasebe_onay")).toString() == QLatin1String("H")) {
        MesajGoster(QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."), mtDikkat);
        return;
    }
    if (GridSepet->model()->rowCount() == 0) {
        MesajGoster(QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"), mtDikkat);
        return;
    }
    if (!edtSiparisNo->text().isEmpty() && edtSiparisNo->text().size() != 15) {
        edtSiparisNo->setFocus();
        return;
    }
    if (edtCariKodu->text().isEmpty()) {
        MesajGoster(QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"), mtDikkat);
        return;
    }
    if (!OnayAl(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"))) {
        reject();
        return;
    }
    fSubeKodu = baslik(QStringLiteral("SUBE_KODU")).toInt();
    SiparisAktarici::Girdi g;
    g.siparisNo = SiparisNo;
    g.belgeNo = edtSiparisNo->text();
    g.numaraAl = m_profil.SeriOtomatik;
    // The first character of the series, or a null QChar when the field is empty.
    g.seri = edtSeriNo->text().isEmpty() ? QChar() : edtSeriNo->text().at(0);
    g.tarih = dtSipTarih->date();
    g.cevap = edtCevap->toPlainText().left(CevapUzunlugu);
    // The chosen plasiyer code is passed only when the profile allows changing it; otherwise the
    // Girdi default stays.
    if (m_profil.IsPlasiyerChange)
        g.plasiyer = cmbPlasiyerKodu->currentData().toString();
    g.yazdir = chkBasim->isChecked();
    SiparisAktarici aktarici(m_profil, m_kullanici);
    // The callback writes the ERP document number it receives into the field and shows the success
    // message.
    const SiparisAktarici::Sonuc s = aktarici.aktar(g, [this](const QString& belgeNo) {
        edtSiparisNo->setText(belgeNo);
        MesajGoster(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."), mtOlumlu);
    });
    // Aktarildi may offer to turn the customer's orders into a waybill and then closes as
    // accepted. Atlandi and KayitSonrasiHata close as rejected, the second after showing the
    // returned number and message. SirketAcilamadi leaves the dialog open with no message from
    // here.
    switch (s.durum) {
    case SiparisAktarici::Durum::Aktarildi:
        if (m_profil.IsIrsaliye && OnayAl(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?"))) {
            TfrmSiparisBirlestirme d(m_profil, m_kullanici, this);
            d.musteriYukle(edtCariKodu->text(), false);
            ModalCalistir(d);
        }
        accept();
        return;
    case SiparisAktarici::Durum::Atlandi:
        MesajGoster(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."), mtDikkat);
        reject();
        return;
    case SiparisAktarici::Durum::KayitSonrasiHata:
        edtSiparisNo->setText(s.belgeNo);
        MesajGoster(s.mesaj, mtDikkat);
        reject();
        return;
    case SiparisAktarici::Durum::Hata:
        // Nothing was written: the dialog stays, with the number the ERP document held.
        edtSiparisNo->setText(s.belgeNo);
        MesajGoster(s.mesaj, mtDikkat);
        return;
    case SiparisAktarici::Durum::SirketAcilamadi:
        return;
    }
}
