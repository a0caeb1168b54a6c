/*
 * Sends the current basket as an order. The entry point checks, in a fixed order, for re-entry,
 * pending edits, a fresh customer load, the send permission, a loaded basket, the order minimum
 * for non-staff users, the shipping-limit question, the branch question, the lock states and a
 * non-zero total. It then asks the server whether the order must be paid first. If so, it records
 * a payment request and opens the virtual-pos page with the request number. Otherwise it collects
 * shipping details in a dialog, calls the order procedure, clears the note and reloads the basket,
 * all through the SepetKaynagi interface.
 */
#include "SiparisGonderimi.h"

#include "SepetKaynagi.h"
#include "TfrmSiparisBilgi.h"

#include "base/DbError.h"
#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"

#include <QComboBox>
#include "base/WebAdresi.h"
#include <QScopeGuard>

const QString SiparisGonderimi::YetkiYok =
    QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
const QString SiparisGonderimi::OnayliSatirYok = QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
const QString SiparisGonderimi::BasariylaKaydedildi = QStringLiteral("Sipariş Başarıyla Kaydedildi .");
const QString SiparisGonderimi::Kaydedilemedi = QStringLiteral("Sipariş Kaydedilemedi ");
const QString SiparisGonderimi::PosaYonlendiriliyor = QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.");
const QString SiparisGonderimi::SepetYuklenemedi =
    QStringLiteral("Sepet yüklenemediği için sipariş gönderilemedi. Lütfen sepeti yenileyip tekrar deneyiniz.");
const QString SiparisGonderimi::OdemeIstegiKaydedilemedi =
    QStringLiteral("Ödeme isteği kaydedilemedi, ödeme sayfası açılmadı. Lütfen tekrar deneyiniz.");
const QString SiparisGonderimi::PosAdresiYok =
    QStringLiteral("Sanal pos adresi tanımlı değil, ödeme sayfası açılamadı. Lütfen firmanızla iletişime geçiniz.");

namespace {

// Amounts are compared in whole kuruş, as the user reads them: a basket that shows 246,24 is not
// below a limit of 246,24 because its sum of rounded figures came out a binary fraction lower.
qint64 kurus(double tutar)
{
    // For example, a total stored as 246.23999999 becomes 24623.999999 and rounds to 24624, equal
    // to a limit of 246,24.
    return qRound64(tutar * 100.0);
}

} // namespace

SiparisGonderimi::SiparisGonderimi(TProperties& profil, TProgramUser& kullanici, SepetKaynagi& sepet,
                                   QComboBox* rdoSevkiyatYeri, QWidget* ebeveyn)
    : odemeSayfasiAc([](const QUrl& adres) { WebAdresiAc(adres); })
    , m_profil(profil)
    , m_kullanici(kullanici)
    , m_sepet(sepet)
    , m_sevkiyatYeri(rdoSevkiyatYeri)
    , m_ebeveyn(ebeveyn)
{
}

SiparisGonderimi::SevkiyatYeri SiparisGonderimi::secilenSevkiyatYeri() const
{
    SevkiyatYeri yer;
    // With no combo box or no selection the caller gets a default-constructed place, so the name
    // and codes stay empty.
    if (!m_sevkiyatYeri || m_sevkiyatYeri->currentIndex() < 0)
        return yer;
    const int i = m_sevkiyatYeri->currentIndex();
    yer.ad = m_sevkiyatYeri->itemText(i);
    // Branch codes are single characters: the value is the branch code followed by the warehouse code.
    yer.subeKodu = m_sevkiyatYeri->itemData(i, Qt::UserRole).toString().left(1);
    // The warehouse code comes from a second role, UserRole + 1, and is read as an integer.
    yer.depoKodu = m_sevkiyatYeri->itemData(i, Qt::UserRole + 1).toInt();
    return yer;
}

QString SiparisGonderimi::gonderenId() const
{
    // Staff send under their PlasiyerKodu and customers under their CariKodu. The same value goes
    // to both procedures.
    return m_kullanici.personel() ? m_kullanici.PlasiyerKodu : m_kullanici.CariKodu;
}

void SiparisGonderimi::actHemenSiparisExecute()
{
    // The dialogs below run the event loop; a second press must not send the same basket again.
    if (m_calisiyor)
        return;
    m_calisiyor = true;
    // The guard clears the flag on every return path below.
    const auto bitti = qScopeGuard([this] { m_calisiyor = false; });

    // Pending edits are written first so that the reloaded totals include them.
    m_sepet.bekleyenDuzenlemeyiKaydet();
    // Lock state, shipping-limit flag and basket totals as the server has them now: the customer
    // load also reloads the basket page the order is sent from (through the main window).
    m_kullanici.MusteriYukle(m_kullanici.CariKodu);
    // This flag is set only by the shipping-limit branch. It is passed to the payment check and to
    // both procedures.
    bool nakliye = false;

    if (!m_kullanici.SiparisGecebilme) {
        MesajGoster(YetkiYok, mtDikkat);
        return;
    }
    // After a failed load the totals are zero and say nothing about the basket.
    if (!m_sepet.sepetYuklendi()) {
        MesajGoster(SepetYuklenemedi, mtDikkat);
        return;
    }
    // This check applies only to non-staff users, and only a total strictly below the limit stops.
    // For example, 99,99 against 100,00 gives 9999 < 10000 and the order stops, while 100,00
    // passes.
    if (m_kullanici.Plasiyermi == QLatin1String("H") && m_profil.SiparisLimitAktif
        && kurus(m_sepet.genelToplam()) < kurus(m_profil.SiparisLimitTutar)) {
        MesajGoster(m_profil.SiparisLimitMesaj, mtDikkat);
        return;
    }
    if (m_kullanici.KargoLimitAktif && kurus(m_sepet.genelToplam()) < kurus(m_profil.KargoLimitTutar)) {
        // The flag is set before the question, but declining returns, so the flag only travels on
        // when the user accepts.
        nakliye = true;
        if (!OnayAl(m_profil.KargoLimitMesaj))
            return;
    }
    const SevkiyatYeri yer = secilenSevkiyatYeri();
    // The branch name may be empty when nothing is selected in the combo box.
    if (m_profil.IsCokluSube && !OnayAl(QStringLiteral("Sipariş ") + yer.ad + QStringLiteral(" geçilecek eminmisiniz?")))
        return;

    // Edits made while the questions above ran the event loop are written here.
    m_sepet.bekleyenDuzenlemeyiKaydet();
    // The term check is optional, and nothing here depends on its outcome.
    if (vadeKontrol)
        vadeKontrol();

    // The lock checks run after the customer reload, so Durumu reflects the server.
    if (m_profil.FaturaKilit && m_kullanici.Durumu == QLatin1String("B")) {
        MesajGoster(m_profil.FaturaMesaj, mtDikkat);
        return;
    }
    if (m_profil.TumKilit && m_kullanici.Durumu == QLatin1String("C")) {
        MesajGoster(m_profil.TumMesaj, mtDikkat);
        return;
    }
    // The pending edit written just now reloads the basket; that load may have failed too.
    if (!m_sepet.sepetYuklendi()) {
        MesajGoster(SepetYuklenemedi, mtDikkat);
        return;
    }
    // The comparison is exact: a total of exactly zero is taken to mean that no rows are approved.
    if (m_sepet.genelToplam() == 0) {
        MesajGoster(OnayliSatirYok, mtDikkat);
        return;
    }

    double odenecek = 0;
    // When the server asks for payment, the order is not saved here; the payment page takes over.
    if (OdemeKontrol(m_kullanici.CariKodu, nakliye, odenecek)) {
        odemeyeYonlendir(nakliye, odenecek, yer);
        return;
    }
    // An empty basket ends the call without a message.
    if (m_sepet.sepetDolu())
        siparisKaydet(nakliye, yer);
}

bool SiparisGonderimi::OdemeKontrol(const QString& cariKodu, bool nakliye, double& tutar) const
{
    // The amount is reset first, so every false return leaves it at 0.
    tutar = 0;
    Query q;
    q.sql(QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI"))
        .bind(QStringLiteral("CARIKOD"), cariKodu)
        .bind(QStringLiteral("TUTAR"), m_sepet.genelToplam())
        .bind(QStringLiteral("NAKLIYE"), nakliye)
        .bind(QStringLiteral("PLASIYERMI"), m_kullanici.personel());
    q.open();
    if (q.eof())
        return false;
    const QVariantList& satir = q.currentRow();
    // A false or missing first column means no redirect. The amount comes from the second column
    // when present, else 0.
    if (satir.isEmpty() || !Query::toBoolean(satir.at(0)))
        return false;
    tutar = satir.size() > 1 ? satir.at(1).toDouble() : 0;
    return true;
}

void SiparisGonderimi::odemeyeYonlendir(bool nakliye, double tutar, const SevkiyatYeri& yer)
{
    // No request is recorded that the user could not reach.
    const QString taban = m_profil.SanalPosUrl.trimmed();
    // The address is checked before the callback and before any request is recorded.
    if (!WebAdresiMi(QUrl(taban))) {
        MesajGoster(PosAdresiYok, mtUyari);
        return;
    }
    if (posSayfasinaGec)
        posSayfasinaGec();

    Query qryOdemeIstekKayit;
    qryOdemeIstekKayit.procedure(QStringLiteral("ap_OdemeIstekKaydet"))
        .bind(QStringLiteral("@CARIKOD"), m_kullanici.CariKodu)
        .bind(QStringLiteral("@PLASIYERMI"), m_kullanici.Plasiyermi)
        .bind(QStringLiteral("@PLASIYERKODU"), m_kullanici.PlasiyerKodu)
        .bind(QStringLiteral("@TERMINALNO"), m_kullanici.TerninalNo)
        .bind(QStringLiteral("@TUMU"), m_sepet.tumSepet())
        .bind(QStringLiteral("@SIPARISNOT"), m_sepet.siparisNotu())
        .bind(QStringLiteral("@SEVKTIPI"), QStringLiteral(""))
        .bind(QStringLiteral("@SEVKFIRMA"), QStringLiteral(""))
        .bind(QStringLiteral("@GONDERENID"), gonderenId())
        .bind(QStringLiteral("@NAKLIYE"), nakliye ? 1.0 : 0.0)
        .bind(QStringLiteral("@SUBEKODU"), yer.subeKodu)
        .bind(QStringLiteral("@DEPOKODU"), QString::number(yer.depoKodu))
        .bind(QStringLiteral("@TUTAR"), tutar)
        .bindOut(QStringLiteral("@ODEMENO"), QMetaType::Int);
    qryOdemeIstekKayit.exec();
    const QVariant deger = qryOdemeIstekKayit.output(QStringLiteral("@ODEMENO"));
    bool sayi = false;
    // A null or non-numeric output leaves the conversion flag false, which counts as a failure
    // below.
    const qint64 odemeNo = deger.isNull() ? 0 : deger.toLongLong(&sayi);
    // Without a request number the page would open on nothing to pay.
    if (!sayi || odemeNo <= 0) {
        MesajGoster(OdemeIstegiKaydedilemedi, mtUyari);
        return;
    }

    MesajGoster(PosaYonlendiriliyor, mtOlumlu);
    // For example, request number 57 gives the path Home/IndexNewLite under the base address with
    // the query SiparisOnNo=57.
    const QUrl adres = WebAdresiOlustur(taban, QStringLiteral("Home/IndexNewLite"),
                                        {{QStringLiteral("SiparisOnNo"), QString::number(odemeNo)}});
    if (odemeSayfasiAc)
        odemeSayfasiAc(adres);
}

void SiparisGonderimi::siparisKaydet(bool nakliye, const SevkiyatYeri& yer)
{
    QString sevkFirma;
    QString bakiyeTakibi;
    // Cancelling the shipping-details dialog ends the call without saving.
    if (!TfrmSiparisBilgi::SiparisBilgiAl(m_kullanici.CariKodu, m_kullanici.personel(), m_profil.BakiyeTakibi, sevkFirma,
                                          bakiyeTakibi, m_ebeveyn))
        return;

    QString mesaj;
    try {
        Query spSiparisKayit;
        spSiparisKayit.procedure(QStringLiteral("ap_SiparisKaydetDepo"))
            .bind(QStringLiteral("@CARIKOD"), m_kullanici.CariKodu)
            .bind(QStringLiteral("@PLASIYERMI"), m_kullanici.Plasiyermi)
            .bind(QStringLiteral("@PLASIYERKODU"), m_kullanici.PlasiyerKodu)
            .bind(QStringLiteral("@TERMINALNO"), m_kullanici.TerninalNo)
            .bind(QStringLiteral("@TUMU"), m_sepet.tumSepet())
            .bind(QStringLiteral("@SIPARISNOT"), m_sepet.siparisNotu())
            .bind(QStringLiteral("@SEVKTIPI"), m_profil.BakiyeTakibi ? bakiyeTakibi : QStringLiteral(""))
            .bind(QStringLiteral("@SEVKFIRMA"), sevkFirma)
            .bind(QStringLiteral("@NAKLIYE"), nakliye)
            .bind(QStringLiteral("@SUBEKODU"), yer.subeKodu)
            .bind(QStringLiteral("@DEPOKODU"), yer.depoKodu)
            .bind(QStringLiteral("@MESAJ"), QStringLiteral(""))
            .bindOut(QStringLiteral("@MESAJ"), QMetaType::QString)
            .bind(QStringLiteral("@GONDERENID"), gonderenId());
        spSiparisKayit.exec();
        mesaj = spSiparisKayit.output(QStringLiteral("@MESAJ")).toString();
    } catch (const std::exception& e) {
        HataGoster(Kaydedilemedi, e);
        return;
    }

    MesajGoster(BasariylaKaydedildi + mesaj, mtOlumlu);
    m_sepet.notuTemizle();
    // The basket is reloaded after the note is cleared, so the page shows the basket as the server
    // left it after saving.
    m_sepet.actSepetOpenExecute();
}
