/*
 * Turns picked open order lines of one customer into a single ERP sales waybill. The constructor
 * builds the search row, the grid columns and the waybill bar. getir lists lines by order number
 * or by customer and keeps the header extras of row 0's document in m_faturaEk, while secimDegisti
 * totals the picked net amounts. btnIrsaliyeOlusturClick checks the inputs and shares stock out
 * with dagit, then rereads the open quantities from the ERP and shares again. It then builds and
 * saves the document inside a local Transaction, commits, optionally prints through yazdir and
 * resets with sifirla; cariKontrol supplies the condition flag and salesperson used for the
 * header.
 */
#include "TfrmSiparisBirlestirme.h"
#include "SiparisKontrolFisi.h"

#include "erp/ErpKernel.h"
#include "erp/ErpKernelFactory.h"
#include "erp/ErpSirketOturumu.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/Transaction.h"
#include "support/grid/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shown when the share-out gives nothing, both with the listed quantities and again with the
// quantities reread from the ERP.
const QString StokYok = QStringLiteral("Teslim edilecek stok bulunamadı......");

} // namespace

TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(TProperties& profil, TProgramUser& kullanici, QWidget* parent)
    : SiparisSatirPenceresi(profil, kullanici, QStringLiteral("frmSiparisBirlestirme"), parent)
{
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    // The two lambdas are the exit checks for the order-number and customer fields; the last
    // argument is true here and false in the closing dialog.
    QHBoxLayout* ust = siparisCariSatiri([this] { return edtBelgeNoExit(); }, [this] { return edtCariKoduExit(); }, true);
    edtIrsaliyeNo = metinAlani("edtIrsaliyeNo");
    // Fifteen characters is also the only non-empty length btnIrsaliyeOlusturClick accepts, so a
    // typed number must fill the field completely.
    edtIrsaliyeNo->setMaxLength(15);
    dtIrsTarih = new QDateEdit(Clock::today(), this);
    dtIrsTarih->setObjectName(QStringLiteral("dtIrsTarih"));
    dtIrsTarih->setCalendarPopup(true);
    dtIrsTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    chkBasim = new QCheckBox(QStringLiteral("Basım"), this);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    chkBasim->setChecked(m_profil.IsPrintCheck);
    edtSeriNo = metinAlani("edtSeriNo");
    // A one-character series taken from the profile; when numbering is automatic its first
    // character goes to nextNumber, or a null QChar if the field is empty.
    edtSeriNo->setMaxLength(1);
    edtSeriNo->setMaximumWidth(30);
    edtSeriNo->setText(m_profil.SeriNo.left(1));
    lblSonuc = new QLabel(this);
    lblSonuc->setObjectName(QStringLiteral("lblSonuc"));
    btnIrsaliyeOlustur = dugmeEkle(QStringLiteral("İrsaliye Oluştur"), "btnIrsaliyeOlustur");

    // The waybill step reads the lines by field; this is the order users know.
    kolon("STHAR_TARIH", QStringLiteral("Belge Tarihi"), 85);
    kolon("FISNO", QStringLiteral("Belge No"), 130);
    kolon("STRA_SIPKONT", QStringLiteral("KN"), 35, true);
    kolon("STHAR_TESTAR", QStringLiteral("Teslim Tarihi"), 85);
    kolon("STOK_KODU", QStringLiteral("Stok Kodu"), 120);
    kolon("STOK_ADI", QStringLiteral("Stok Adı"), 200);
    kolon("STHAR_GCMIK", QStringLiteral("Miktar"), 55, true);
    kolon("TESLIMMIK", QStringLiteral("Teslim Miktar"), 85, true);
    // KALANMIK and BAKIYE become the kalan and bakiye of each Kalem in the share-out, and NETTUTAR
    // feeds the selection total.
    kolon("KALANMIK", QStringLiteral("Kalan Miktar"), 80, true);
    kolon("BAKIYE", QStringLiteral("Stok Bakiye"), 75, true);
    kolon("KESILECEKMIK", QStringLiteral("Kesilecek Miktar"), 100, true);
    kolon("STHAR_BF", QStringLiteral("Brüt Fiyat"), 75, true);
    kolon("INCKEYNO", QStringLiteral("Sıra"), 45, true);
    kolon("STHAR_CARIKOD", QStringLiteral("Tes.Cari Kodu"), 85);
    kolon("KOSULKODU", QStringLiteral("Koşul Kodu"), 70);
    kolon("ACIKLAMA", QStringLiteral("Açıklama"), 90);
    kolon("STHAR_SATISK1", QStringLiteral("İsk 1"), 45, true);
    kolon("STHAR_SATISK2", QStringLiteral("İsk 2"), 45, true);
    kolon("STRA_SATISK3", QStringLiteral("İsk 3"), 45, true);
    kolon("STRA_SATISK4", QStringLiteral("İsk 4"), 45, true);
    kolon("STRA_SATISK5", QStringLiteral("İsk 5"), 45, true);
    kolon("STRA_SATISK6", QStringLiteral("İsk 6"), 45, true);
    kolon("STHAR_NF", QStringLiteral("Net Fiyat"), 75, true, true);
    kolon("DEPO_KODU", QStringLiteral("Depo Kodu"), 60, true, true);
    kolon("INC_KEY_NO", QStringLiteral("INC_KEY_NO"), 60, true, true);
    kolon("NETTUTAR", QStringLiteral("NETTUTAR"), 80, true, true);
    kolon("EKALAN1", QStringLiteral("Ek Alan1"), 80);
    kolon("VADE_TARIHI", QStringLiteral("Vade Tarih"), 85);
    kolon("STHAR_ODEGUN", QStringLiteral("Vade Gün"), 60, true);

    auto* alt = new QHBoxLayout;
    alt->addWidget(new QLabel(QStringLiteral("İrsaliye No"), this));
    alt->addWidget(edtIrsaliyeNo);
    alt->addWidget(edtSeriNo);
    alt->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    alt->addWidget(dtIrsTarih);
    alt->addWidget(chkBasim);
    alt->addWidget(lblSonuc, 1);
    alt->addWidget(btnIrsaliyeOlustur);
    yerlestir(ust, alt, 1200, 600);
    // Called once so the total label reads 0.00 before anything is listed or picked.
    secimDegisti();
    connect(btnIrsaliyeOlustur, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::btnIrsaliyeOlusturClick);
}

void TfrmSiparisBirlestirme::musteriYukle(const QString& cariKodu, bool islemli)
{
    try {
        // The customer field is filled first because cariKontrol and getir both read it from the
        // widget; lines are listed only when the card exists, and exceptions are shown here rather
        // than passed to the caller.
        edtCariKodu->setText(cariKodu);
        chkSiparisBakiyeIslem->setChecked(islemli);
        if (cariKontrol())
            getir();
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
    }
}

bool TfrmSiparisBirlestirme::edtBelgeNoExit()
{
    const QString no = edtBelgeNo->text().trimmed();
    if (no.isEmpty())
        return true;
    // An unknown order number returns false, failing the field's exit. A known one overwrites the
    // customer field with the order's customer and refreshes the card data, and cariKontrol's
    // result is ignored.
    const QString cari = AcikSiparisSatirlari::siparisCarisi(no);
    if (cari.isEmpty())
        return false;
    edtCariKodu->setText(cari);
    cariKontrol();
    edtCariKodu->setFocus();
    return true;
}

bool TfrmSiparisBirlestirme::edtCariKoduExit()
{
    return edtCariKodu->text().trimmed().isEmpty() || cariKontrol();
}

bool TfrmSiparisBirlestirme::cariKontrol()
{
    Query q;
    q.sql(QStringLiteral("SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,"
                         "CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"))
        .bind(QStringLiteral("CARI_KOD"), edtCariKodu->text().trimmed());
    q.open();
    // With no card row, m_isKosul stays false and the salesperson stays empty. ISKOSUL is 1 only
    // when KOSUL_KODU is neither NULL nor empty.
    m_isKosul = !q.eof() && q.boolean(QStringLiteral("ISKOSUL"));
    m_kartPlasiyer = q.eof() ? QString() : q.text(QStringLiteral("PLASIYER_KODU"));
    return !q.eof();
}

void TfrmSiparisBirlestirme::getir()
{
    // Clearing the list and m_faturaEk first means a search that finds nothing leaves no extras
    // from an earlier customer for the next waybill.
    listeyiKapat();
    m_faturaEk.clear();
    using AcikSiparisSatirlari::Secim;
    const QString no = edtBelgeNo->text().trimmed();
    const QString cari = edtCariKodu->text().trimmed();
    Query q;
    // An order number takes precedence over a customer code when both are filled; with the
    // checkbox ticked, the customer query also receives SEVK.
    if (!no.isEmpty()) {
        AcikSiparisSatirlari::kur(q, Secim::Siparis, AcikSiparisSatirlari::Ekran::Birlestirme);
        q.bind(QStringLiteral("FISNO"), no).bind(QStringLiteral("SUBE_KODU"), subeKodu());
    } else if (!cari.isEmpty()) {
        AcikSiparisSatirlari::kur(q, chkSiparisBakiyeIslem->isChecked() ? Secim::CariIslem : Secim::Cari,
                                  AcikSiparisSatirlari::Ekran::Birlestirme, QStringLiteral("SEVK"));
        q.bind(QStringLiteral("CKOD1"), cari).bind(QStringLiteral("CKOD2"), cari).bind(QStringLiteral("SUBE_KODU"), subeKodu());
    } else {
        edtCariKodu->setFocus();
        return;
    }
    listeyiDoldur(q);
    if (satirSayisi() == 0)
        return;
    // The waybill carries the extra fields of the newest listed order.
    Query ek;
    // Reads the FKOD '6' extras of the document named in row 0. m_faturaEk then holds all fourteen
    // ACIKn keys, or stays empty when no row matches.
    ek.sql(QStringLiteral("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 FROM TBLFATUEK"
                          " WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'"))
        .bind(QStringLiteral("FATIRSNO"), deger(0, QStringLiteral("FATIRS_NO")))
        .bind(QStringLiteral("CKOD"), deger(0, QStringLiteral("CARI_KODU")));
    ek.open();
    if (!ek.eof())
        for (int i = 1; i <= 14; ++i)
            m_faturaEk.insert(QStringLiteral("ACIK%1").arg(i), ek.text(QStringLiteral("ACIK%1").arg(i)));
}

void TfrmSiparisBirlestirme::secimDegisti()
{
    double toplam = 0;
    // Example: picked rows with NETTUTAR 120.5 and 79.5 show 200.00.
    for (int r : secilenSatirlar())
        toplam += deger(r, QStringLiteral("NETTUTAR")).toDouble();
    lblSonuc->setText(QStringLiteral("Seçilenlerin Tutarı : ") + QString::number(toplam, 'f', 2));
}

// Each product gets one pool, set from the bakiye of its first line and clamped at zero; later
// lines of the same product ignore their own bakiye. Example: A (kalan 5, bakiye 7), A (kalan 4),
// B (kalan 3, bakiye -2) give 5, 2 and 0. A negative kalan also gives 0 and leaves the pool
// unchanged. The output has one entry per input, in the same order, so callers match shares by
// index.
QList<double> TfrmSiparisBirlestirme::dagit(const QList<Kalem>& kalemler)
{
    QHash<QString, double> kalanStok;
    QList<double> out;
    for (const Kalem& k : kalemler) {
        if (!kalanStok.contains(k.stok))
            kalanStok.insert(k.stok, qMax(0.0, k.bakiye));
        double& stok = kalanStok[k.stok];
        const double pay = qMax(0.0, qMin(k.kalan, stok));
        stok -= pay;
        out << pay;
    }
    return out;
}

void TfrmSiparisBirlestirme::sifirla()
{
    // Leaves the checkbox and series field as they are; the waybill date goes back to today.
    edtBelgeNo->clear();
    edtCariKodu->clear();
    edtIrsaliyeNo->clear();
    dtIrsTarih->setDate(Clock::today());
    listeyiKapat();
    edtCariKodu->setFocus();
}

void TfrmSiparisBirlestirme::btnIrsaliyeOlusturClick()
{
    // A list that is open but empty sends the user back to the order number.
    if (listeAcik() && satirSayisi() == 0) {
        edtBelgeNo->setFocus();
        return;
    }
    const QString cari = edtCariKodu->text().trimmed();
    if (cari.isEmpty()) {
        edtCariKodu->setFocus();
        return;
    }
    // Accepts an empty number or exactly fifteen characters.
    if (!edtIrsaliyeNo->text().isEmpty() && edtIrsaliyeNo->text().size() != 15) {
        edtIrsaliyeNo->setFocus();
        return;
    }
    const QList<int> secim = secilenSatirlar();
    if (secim.isEmpty()) {
        MesajGoster(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), mtDikkat);
        return;
    }
    // Snapshot of the grid values the waybill needs; index i in satirlar matches index i in
    // kalemler and paylar.
    struct Satir {
        int satir;
        QString fisNo, stok, ekAlan, siparisNot;
        int kn = 0, depo = 0, odeGun = 0;
        double brut = 0, net = 0, isk[6] = {};
        QDate vade;
        qint64 islemAnahtari = 0;
    };
    QList<Satir> satirlar;
    QList<Kalem> kalemler;
    for (int r : secim) {
        Satir s;
        s.satir = r;
        s.fisNo = deger(r, QStringLiteral("FISNO")).toString();
        s.stok = deger(r, QStringLiteral("STOK_KODU")).toString();
        s.kn = deger(r, QStringLiteral("STRA_SIPKONT")).toInt();
        s.depo = deger(r, QStringLiteral("DEPO_KODU")).toInt();
        s.odeGun = deger(r, QStringLiteral("STHAR_ODEGUN")).toInt();
        s.brut = deger(r, QStringLiteral("STHAR_BF")).toDouble();
        s.net = deger(r, QStringLiteral("STHAR_NF")).toDouble();
        // The first two discount fields are STHAR_ columns and the other four are STRA_ columns,
        // matching the grid fields set up in the constructor.
        const char* isk[6] = {"STHAR_SATISK1", "STHAR_SATISK2", "STRA_SATISK3", "STRA_SATISK4", "STRA_SATISK5", "STRA_SATISK6"};
        for (int i = 0; i < 6; ++i)
            s.isk[i] = deger(r, QString::fromLatin1(isk[i])).toDouble();
        s.ekAlan = deger(r, QStringLiteral("EKALAN1")).toString();
        s.siparisNot = deger(r, QStringLiteral("ACIKLAMA")).toString();
        s.vade = deger(r, QStringLiteral("VADE_TARIHI")).toDate();
        s.islemAnahtari = deger(r, QStringLiteral("INC_KEY_NO")).toLongLong();
        satirlar << s;
        kalemler << Kalem{s.stok, deger(r, QStringLiteral("KALANMIK")).toDouble(), deger(r, QStringLiteral("BAKIYE")).toDouble()};
    }
    QList<double> paylar = dagit(kalemler);
    // Captures paylar by reference, so it also sums the second share-out after paylar is
    // reassigned.
    auto toplam = [&paylar] {
        double t = 0;
        for (double p : std::as_const(paylar))
            t += p;
        return t;
    };
    // This first share-out uses the listed figures only to stop early, before any confirmation or
    // ERP session, when nothing can be delivered.
    if (!(toplam() > 0)) {
        MesajGoster(StokYok, mtDikkat);
        return;
    }
    try {
        // The card's condition flag and salesperson, whoever filled the field.
        if (!cariKontrol()) {
            edtCariKodu->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        HataGoster(QString(), e);
        return;
    }
    if (!OnayAl(QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz")))
        return;

    const int sube = subeKodu();
    ErpOturumu erp;
    if (!erpAc(erp, sube))
        return;
    ErpKernel* kernel = &erp.kernel();
    ErpCompany* sirket = &erp.sirket();

    // What is still open now, from the ERP itself: someone may have delivered or closed these
    // lines since they were listed.
    try {
        // One query object is rebound and reopened for each line. A line the ERP no longer returns
        // for this order, sequence, stock and customer gets open quantity 0. Only kalan is
        // refreshed; stock balances stay as listed.
        std::unique_ptr<ErpQuery> q = kernel->newQuery(*sirket);
        for (int i = 0; i < satirlar.size(); ++i) {
            q->bind(QStringLiteral("FISNO"), satirlar.at(i).fisNo)
                .bind(QStringLiteral("STRA_SIPKONT"), satirlar.at(i).kn)
                .bind(QStringLiteral("STOK_KODU"), satirlar.at(i).stok)
                .bind(QStringLiteral("CARI"), cari);
            q->open(QStringLiteral("SELECT STHAR_GCMIK - FIRMA_DOVTUT AS KALAN FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6'"
                                   " AND FISNO = :FISNO AND STRA_SIPKONT = :STRA_SIPKONT AND STOK_KODU = :STOK_KODU"
                                   " AND STHAR_ACIKLAMA = :CARI AND STHAR_HTUR = 'H'"));
            kalemler[i].kalan = q->eof() ? 0.0 : q->fieldText(QStringLiteral("KALAN")).toDouble();
        }
    } catch (const std::exception& e) {
        MesajGoster(QStringLiteral("Netsis Uyari Mesajı: ") + ErpHataMetni(e), mtDikkat);
        return;
    }
    // Second share-out with the fresh open quantities; if it still yields nothing, the list is
    // reloaded so the user sees the current state.
    paylar = dagit(kalemler);
    if (!(toplam() > 0)) {
        MesajGoster(StokYok, mtDikkat);
        try {
            getir();
        } catch (const std::exception& e) {
            HataGoster(QString(), e);
        }
        return;
    }

    std::unique_ptr<Transaction> tx;
    std::unique_ptr<ErpDocument> belge;
    QString irsaliyeNo = edtIrsaliyeNo->text();
    try {
        // Covers the tb_siparis_temp deletes and islemleriKapat calls below. It is committed only
        // after the ERP save succeeds and is dropped without a commit on any earlier failure.
        tx = std::make_unique<Transaction>();
        // A number is generated only when the field is empty and the profile enables automatic
        // series; it is written back to the field.
        if (irsaliyeNo.isEmpty() && m_profil.SeriOtomatik) {
            try {
                const QString seri = edtSeriNo->text();
                irsaliyeNo = kernel->newDocument(*sirket, ErpDocumentKind::SalesWaybill)->nextNumber(seri.isEmpty() ? QChar() : seri.at(0));
            } catch (const std::exception& e) {
                tx.reset();
                MesajGoster(QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1").arg(ErpHataMetni(e)), mtDikkat);
                return;
            }
            edtIrsaliyeNo->setText(irsaliyeNo);
        }
        const bool kosullu = KosulKontrol(*kernel, *sirket, sube);
        belge = kernel->newDocument(*sirket, ErpDocumentKind::SalesWaybill);
        belge->setPricesFromStockCard(false);
        ErpHeader& h = belge->header();
        h.setDocumentNumber(irsaliyeNo);
        h.setCustomerCode(cari);
        const QDateTime gun(dtIrsTarih->date(), QTime(0, 0));
        const QDateTime simdi = Clock::now();
        // The first three header date fields get the chosen waybill date at midnight, and the rest
        // get the current time.
        for (int i = 0; i < erpDateFieldCount(ErpDocumentKind::SalesWaybill); ++i)
            h.setDate(static_cast<ErpDateField>(i), i < 3 ? gun : simdi);
        h.setVatIncluded(false);
        for (auto it = m_faturaEk.cbegin(); it != m_faturaEk.cend(); ++it)
            h.setExplanation(it.key().mid(4).toInt(), it.value().toString());
        // Conditions are applied only when KosulKontrol agrees and the card has a condition code.
        // Otherwise the document is marked unconditioned and carries the card's salesperson.
        if (kosullu && m_isKosul) {
            belge->prepareCondition();
            belge->applyCondition();
        } else {
            belge->setWithoutCondition(true);
            h.setSalespersonCode(m_kartPlasiyer);
        }
        if (m_profil.ProjeAktif)
            h.setProjectCode(m_profil.ProjeKodu);
        for (int i = 0; i < satirlar.size(); ++i) {
            // Lines with a zero share are left out, so the waybill can have fewer lines than were
            // picked.
            if (!(paylar.at(i) > 0))
                continue;
            const Satir& s = satirlar.at(i);
            std::unique_ptr<ErpFatKalem> k = belge->newLine(s.stok);
            k->setQuantity(paylar.at(i));
            k->setGrossPrice(s.brut);
            k->setSourceOrder(s.fisNo, s.kn);
            try {
                Query sil;
                // Rows are matched on the line's ACIKLAMA value and its stock code.
                sil.sql(QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu"))
                    .bind(QStringLiteral("siparis_no"), s.siparisNot)
                    .bind(QStringLiteral("stok_kodu"), s.stok);
                sil.exec();
            } catch (const DbError&) {
                // The waiting-line list is a convenience; the waybill does not depend on it.
            }
            for (int d = 0; d < 6; ++d)
                k->setDiscountRate(d + 1, s.isk[d]);
            k->setNetPrice(s.net);
            k->setWarehouse(s.depo);
            k->setExtraField1(s.ekAlan);
            if (s.vade.isValid())
                k->setDueDate(s.vade);
            k->setDueDays(s.odeGun);
            if (m_profil.ProjeAktif)
                k->setProjectCode(m_profil.ProjeKodu);
            // With the checkbox ticked, closes the SEVK mark for this customer, product and order
            // under the user's salesperson code.
            if (chkSiparisBakiyeIslem->isChecked())
                AcikSiparisSatirlari::islemleriKapat(cari, s.stok, s.fisNo, QStringLiteral("SEVK"), 0, m_kullanici.PlasiyerKodu);
        }
        belge->save();
    } catch (const std::exception& e) {
        tx.reset();
        // If the document object exists, its header number is put back into the field.
        if (belge)
            edtIrsaliyeNo->setText(belge->header().documentNumber());
        MesajGoster(QStringLiteral("Netsis Uyari Mesajı: ") + ErpHataMetni(e), mtDikkat);
        return;
    }

    // Saved in the ERP: from here on nothing is undone, and the dialog starts afresh whatever
    // happens, so that a second press cannot write the waybill again.
    irsaliyeNo = belge->header().documentNumber();
    try {
        // If the commit fails after the ERP save, the dialog is still reset and the user is given
        // the saved number and told not to create the waybill again.
        tx->commit();
        tx.reset();
    } catch (const std::exception& e) {
        tx.reset();
        sifirla();
        MesajGoster(QStringLiteral("Netsis Uyari Mesajı: İrsaliye Netsis'e %1 numarasıyla kaydedildi, ancak sipariş bakiye "
                                   "işlemleri güncellenemedi (%2). İrsaliyeyi tekrar oluşturmayınız.")
                        .arg(irsaliyeNo, ErpHataMetni(e)),
                    mtDikkat);
        return;
    }
    MesajGoster(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."), mtOlumlu);
    // Printing happens only after a successful commit, and yazdir reports its own errors without
    // undoing anything.
    if (chkBasim->isChecked())
        yazdir(*kernel, *sirket, irsaliyeNo, cari);
    sifirla();
}

void TfrmSiparisBirlestirme::yazdir(ErpKernel& kernel, ErpCompany& sirket, const QString& irsaliyeNo, const QString& cari)
{
    try {
        // With the profile's special printing, the control slip is printed instead of the ERP
        // form. Otherwise a false result from print is reported as the waybill not being found in
        // the ERP.
        if (m_profil.IrsaliyeOzelBasim) {
            SiparisKontrolFisi::yazdir(irsaliyeNo, cari, m_kullanici.KullaniciKodu, this);
            return;
        }
        if (!kernel.newPrinter(sirket)->print(ErpDocumentKind::SalesWaybill, cari, irsaliyeNo))
            MesajGoster(QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1 numaralı irsaliye Netsis'te bulunamadı").arg(irsaliyeNo),
                        mtDikkat);
    } catch (const std::exception& e) {
        MesajGoster(QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(ErpHataMetni(e)), mtDikkat);
    }
}
