/*
 * Moves one waiting portal order into the ERP as a customer order. aktar runs in stages. First,
 * inside a company transaction, it claims the order, then reads the header (baslikSql) and the
 * lines (ap_SiparisDetayKalem) into a lower-cased map and a list of Satir. Next it opens the ERP
 * company for the order's branch, takes a document number if one is needed, and has belgeyiKur
 * build and save the document. Last it marks the order as transferred, commits, runs the callback
 * and prints. Each stage maps its failure to its own Durum, and failures after the ERP save never
 * undo that save.
 */
#include "SiparisAktarici.h"

#include "erp/ErpKernel.h"
#include "erp/ErpKernelFactory.h"
#include "erp/ErpSirketOturumu.h"

#include "base/AnaPencereYardimcilari.h"
#include "base/Database.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/Transaction.h"

#include <QVariantMap>

namespace {

// One order line as read from ap_SiparisDetayKalem; isk holds discount rates 1 to 6 in order.
struct Satir {
    QString stok, spNot;
    double miktar = 0, kdv = 0, brut = 0;
    double isk[6] = {};
    int depo = 0;
};

// Builds the ERP customer order from the header and its lines and saves it.
void belgeyiKur(ErpDocument& belge, const QVariantMap& h, const QList<Satir>& satirlar, const SiparisAktarici::Girdi& g,
                bool kosullu, const TProperties& profil)
{
    // Lower-cases the requested field because aktar stores the header keys in lower case, so
    // t("SEVKTIPI") finds "sevktipi".
    auto t = [&h](const char* alan) { return h.value(QString::fromLatin1(alan).toLower()).toString(); };
    auto n = [&h](const char* alan) { return h.value(QString::fromLatin1(alan).toLower()).toDouble(); };
    belge.setPricesFromStockCard(false);
    ErpHeader& b = belge.header();
    b.setDocumentNumber(g.belgeNo);
    b.setCustomerCode(t("kayit_carikodu"));
    const QDateTime gun(g.tarih, QTime(0, 0));
    // Every date field of a customer order gets the given day at midnight.
    for (int i = 0; i < erpDateFieldCount(ErpDocumentKind::CustomerOrder); ++i)
        b.setDate(static_cast<ErpDateField>(i), gun);
    b.setVatIncluded(profil.KdvDahil);
    const QString kartPlasiyer = t("kart_plasiyer_kodu");
    // Under a condition, the ERP's condition is prepared and applied before the lines are added,
    // and line prices come from the condition view.
    if (kosullu) {
        belge.prepareCondition();
        belge.applyCondition();
    } else {
        belge.setWithoutCondition(true);
        b.setSalespersonCode(kartPlasiyer);
    }
    b.setSalespersonCode(kartPlasiyer);
    // A salesperson chosen in the detail prevails over the card's.
    if (!g.plasiyer.isEmpty())
        b.setSalespersonCode(g.plasiyer);
    b.setOrderReference(QString::number(g.siparisNo));
    b.setExplanation(3, t("SEVKTIPI"));
    b.setExplanation(4, t("SEVKFIRMA"));
    const QString not_ = t("siparis_not");
    // The note is split into 100-character pieces: a 250-character note puts characters 0–99 in
    // explanation 8, 100–199 in 9 and 200–249 in 10; anything past 300 characters is not carried
    // over.
    b.setExplanation(8, not_.mid(0, 100));
    b.setExplanation(9, not_.mid(100, 100));
    b.setExplanation(10, not_.mid(200, 100));
    // Explanation 11 holds the salesperson code when the order was placed by a salesperson ("E"),
    // otherwise the customer code the order was registered under.
    b.setExplanation(11, t("plasiyermi") == QLatin1String("E") ? t("plasiyer_kodu") : t("kayit_carikodu"));
    if (Query::toBoolean(h.value(QStringLiteral("isnakliye")))) {
        b.setExplanation(14, QStringLiteral("NAKLİYE YAZILACAK"));
        b.setFreightAmount(n("NAKLIYE_TUTAR"));
    }
    if (profil.ProjeAktif)
        b.setProjectCode(profil.ProjeKodu);
    const QVariant carpanDegeri = h.value(QStringLiteral("caricarpan"));
    // A missing customer multiplier counts as 1; for example, a price of 10 with a multiplier of
    // 1.2 is written as 12.
    const double carpan = carpanDegeri.isNull() ? 1.0 : carpanDegeri.toDouble();
    for (int i = 0; i < satirlar.size(); ++i) {
        const Satir& s = satirlar.at(i);
        std::unique_ptr<ErpFatKalem> k = belge.newLine(ReelCode(s.stok));
        k->setQuantity(s.miktar);
        // Line i of the document view is read by the same index, so the lines must be added in the
        // order of satirlar.
        const ErpLineView v = kosullu ? belge.conditionLineView(i) : belge.lineView(i);
        k->setWarehouse(s.depo);
        k->setCurrencyType(v.currencyType);
        k->setListCurrencyType(v.currencyType);
        k->setCurrencyPrice(v.price * carpan);
        k->setVatRate(s.kdv);
        for (int d = 0; d < 6; ++d)
            k->setDiscountRate(d + 1, s.isk[d]);
        k->setGrossPrice(s.brut);
        if (kosullu) {
            k->setDueDays(v.dueDays);
            k->setDueDate(v.dueDate);
        }
        k->setExtraField1(s.spNot);
        if (profil.ProjeAktif)
            k->setProjectCode(profil.ProjeKodu);
    }
    // After this call the document exists in the ERP; every failure after it is handled as a
    // post-save failure.
    belge.save();
}

} // namespace

SiparisAktarici::SiparisAktarici(const TProperties& profil, const TProgramUser& kullanici)
    : m_profil(profil)
    , m_kullanici(kullanici)
{
}

QString SiparisAktarici::baslikSql()
{
    // Returns a fixed SQL text with one :siparis_no parameter. It joins the order to its customer
    // card, ISKOSUL is 1 when the card has a condition code, and satir_isk and aratoplam are
    // derived from the header totals.
    return QStringLiteral(
        "select s.siparis_no, s.cari_kodu, c.cari_isim, s.tarih, s.plasiyermi, s.plasiyer_kodu, s.muhasebe_onay,"
        " s.kosul_kodu, s.ISNAKLIYE, s.siparis_not, s.brut_toplam, s.iskonto, isnull(c.CARICARPAN,1) as CARICARPAN,"
        " s.SUBE_KODU, s.DEPO_KODU, s.NAKLIYE_TUTAR, c.ADRES1, c.IL, c.ILCE, s.kdv, s.genel_toplam, s.vade,"
        " s.genel_isk1t, s.genel_isk2t, s.genel_isk3t, s.genel_isk1o, s.genel_isk2o, s.genel_isk3o, s.kayit_carikodu,"
        " s.SEVKTIPI, s.SEVKFIRMA, s.onaylanmis, s.kilitli,"
        " case when isnull(c.KOSUL_KODU,'')<>'' then 1 else 0 end as ISKOSUL, c.plasiyer_kodu as kart_plasiyer_kodu,"
        " s.iskonto-s.genel_isk1t-s.genel_isk2t-s.genel_isk3t as satir_isk, s.brut_toplam-s.iskonto as aratoplam"
        " from tb_siparis s, tb_carisabit c where s.cari_kodu=c.cari_kod and s.siparis_no=:siparis_no");
}

SiparisAktarici::Sonuc SiparisAktarici::aktar(const Girdi& g, const std::function<void(const QString&)>& aktarildi)
{
    Sonuc sonuc;
    // Sets the result to Hata with the message and returns a copy of it, so each failure can
    // return in a single statement.
    auto hata = [&sonuc](const QString& mesaj) {
        sonuc.durum = Durum::Hata;
        sonuc.mesaj = mesaj;
        return sonuc;
    };
    QVariantMap h;
    QList<Satir> satirlar;
    std::unique_ptr<Transaction> tx;
    try {
        tx = std::make_unique<Transaction>();
        // The claim comes first, before anything is read: whoever gets it holds the order until
        // commit or rollback, and everyone after finds it no longer waiting.
        Query claim;
        // Writes back the value the where clause already requires; the only effect that matters is
        // the number of rows matched.
        claim.add(QStringLiteral("update tb_siparis set onaylanmis='H'"));
        claim.add(QStringLiteral("where siparis_no=:siparis_no and onaylanmis='H' and isnull(kilitli,'H')='H'"));
        if (m_profil.MuhasebeOnay)
            claim.add(QStringLiteral("and muhasebe_onay='E'"));
        claim.bind(QStringLiteral("siparis_no"), g.siparisNo);
        // Anything other than exactly one matched row (already transferred, locked, not approved
        // by accounting, or missing) skips the order without an error.
        if (claim.exec() != 1) {
            sonuc.durum = Durum::Atlandi;
            return sonuc;
        }
        Query q;
        q.sql(baslikSql()).bind(QStringLiteral("siparis_no"), g.siparisNo);
        q.open();
        if (q.eof()) {
            sonuc.durum = Durum::Atlandi;
            return sonuc;
        }
        const QStringList alanlar = q.columns();
        for (int i = 0; i < alanlar.size(); ++i)
            h.insert(alanlar.at(i).toLower(), q.currentRow().value(i));
        Query d;
        d.sql(QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no ")).bind(QStringLiteral("siparis_no"), g.siparisNo);
        for (d.open(); !d.eof(); d.next()) {
            Satir s;
            s.stok = d.text(QStringLiteral("STOK_KODU"));
            s.miktar = d.number(QStringLiteral("MIKTAR"));
            s.depo = d.integer(QStringLiteral("DEPO_KODU"));
            s.kdv = d.number(QStringLiteral("KDV_ORANI"));
            for (int i = 0; i < 6; ++i)
                s.isk[i] = d.number(QStringLiteral("isk%1").arg(i + 1));
            s.brut = d.number(QStringLiteral("brutfiyat"));
            s.spNot = d.text(QStringLiteral("sp_not"));
            satirlar << s;
        }
    } catch (const std::exception& e) {
        // Returning here leaves the transaction uncommitted, and nothing has reached the ERP yet.
        return hata(QStringLiteral("Netsis Uyari Mesajı: ") + ErpHataMetni(e));
    }

    const int sube = h.value(QStringLiteral("sube_kodu")).toInt();
    ErpOturumu erp;
    QString ayarHatasi;
    // A filled ayarHatasi becomes a Hata carrying that text; an empty one means the company did
    // not open, and that is reported as SirketAcilamadi without a message.
    if (!erp.ac(m_profil, m_kullanici, sube, &ayarHatasi)) {
        if (!ayarHatasi.isEmpty())
            return hata(ayarHatasi);
        sonuc.durum = Durum::SirketAcilamadi;
        return sonuc;
    }
    ErpKernel* kernel = &erp.kernel();
    ErpCompany* sirket = &erp.sirket();

    Girdi girdi = g;
    std::unique_ptr<ErpDocument> belge;
    try {
        // A number is taken from the ERP only when none was given and numaraAl is set; with
        // numaraAl false an empty number goes into the document as it is.
        if (girdi.belgeNo.isEmpty() && girdi.numaraAl) {
            try {
                girdi.belgeNo = kernel->newDocument(*sirket, ErpDocumentKind::CustomerOrder)->nextNumber(girdi.seri);
            } catch (const ErpError& e) {
                return hata(QStringLiteral("Numara Alınamadı. Hata mesaji: %1").arg(e.message()));
            }
        }
        sonuc.belgeNo = girdi.belgeNo;
        // A condition is used only when the branch allows conditions and the customer card has a
        // condition code (ISKOSUL = 1).
        const bool kosullu = KosulKontrol(*kernel, *sirket, sube) && h.value(QStringLiteral("iskosul")).toInt() == 1;
        belge = kernel->newDocument(*sirket, ErpDocumentKind::CustomerOrder);
        belgeyiKur(*belge, h, satirlar, girdi, kosullu, m_profil);
    } catch (const std::exception& e) {
        // When the failure comes after the document was created, the result reports whatever
        // number that document holds.
        if (belge)
            sonuc.belgeNo = belge->header().documentNumber();
        return hata(QStringLiteral("Netsis Uyari Mesajı: ") + ErpHataMetni(e));
    }

    // Saved in the ERP: from here on nothing is undone.
    try {
        // The number is read back from the saved document, so the result and the order record show
        // what the ERP actually holds.
        sonuc.belgeNo = belge->header().documentNumber();
        Query u;
        u.add(QStringLiteral("update tb_siparis set siparis_yanit=:siparis_yanit, onaylanmis='E', onay_tarih=GETDATE(),"));
        u.add(QStringLiteral("aktaran=:aktaran, entegre='E', entegre_no=:entegre_no"));
        // Rechecks that the order is still waiting; if the update matches no row, the throw below
        // turns it into KayitSonrasiHata.
        u.add(QStringLiteral("where siparis_no=:siparis_no and onaylanmis='H'"));
        u.bind(QStringLiteral("siparis_yanit"), girdi.cevap)
            .bind(QStringLiteral("aktaran"), m_kullanici.KullaniciKodu)
            .bind(QStringLiteral("entegre_no"), sonuc.belgeNo)
            .bind(QStringLiteral("siparis_no"), g.siparisNo);
        if (u.exec() != 1)
            throw ErpError(QStringLiteral("sipariş bulunamadı"));
        tx->commit();
        tx.reset();
    } catch (const std::exception& e) {
        // Releases the transaction without committing it; the message names the ERP number so the
        // order is not transferred twice.
        tx.reset();
        sonuc.durum = Durum::KayitSonrasiHata;
        sonuc.mesaj = QStringLiteral("Netsis Uyari Mesajı: Sipariş Netsis'e %1 numarasıyla kaydedildi, ancak sipariş "
                                     "aktarıldı olarak işaretlenemedi (%2). Siparişi tekrar aktarmayınız.")
                          .arg(sonuc.belgeNo, ErpHataMetni(e));
        return sonuc;
    }
    sonuc.durum = Durum::Aktarildi;
    // Called only after a successful commit, and before any printing.
    if (aktarildi)
        aktarildi(sonuc.belgeNo);

    // Print failures are only shown to the user; the result stays Aktarildi.
    if (girdi.yazdir) {
        try {
            std::unique_ptr<ErpPrinter> yazici = kernel->newPrinter(*sirket);
            // The document is printed for the account it was written to.
            if (!yazici->print(ErpDocumentKind::CustomerOrder, h.value(QStringLiteral("kayit_carikodu")).toString(), sonuc.belgeNo))
                MesajGoster(QStringLiteral("Hata: %1 numaralı belge Netsis'te bulunamadı, basılamadı.").arg(sonuc.belgeNo), mtDikkat);
        } catch (const ErpError& e) {
            MesajGoster(QStringLiteral("Hata: ") + e.message(), mtDikkat);
        } catch (const std::exception& e) {
            MesajGoster(QStringLiteral("Sipariş Basılamadı. Hata mesaji: %1").arg(HataMetni(e)), mtDikkat);
        }
    }
    return sonuc;
}
