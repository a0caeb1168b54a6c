#pragma once
#include <QString>
#include <QUrl>
#include <functional>

class QComboBox;
class QWidget;
class SepetKaynagi;
class TProgramUser;
class TProperties;

// "Sipariş Gönder": turns the approved lines of the current customer's basket into an order
// through the order procedure, after the right, limit, lock and debt checks and the order
// information; or, when the database asks for payment first, records a payment request and
// opens the virtual-POS page for it.
class SiparisGonderimi {
public:
    // Messages of the submission (the company's own texts come from its settings).
    static const QString YetkiYok;
    static const QString OnayliSatirYok;
    static const QString BasariylaKaydedildi;   // followed directly by @MESAJ
    static const QString Kaydedilemedi;         // followed by the error text
    static const QString PosaYonlendiriliyor;
    static const QString SepetYuklenemedi;
    static const QString OdemeIstegiKaydedilemedi;
    static const QString PosAdresiYok;

    // The chosen shipping site: caption, branch code (first character of the item's value) and
    // warehouse code (the item's tag).
    struct SevkiyatYeri {
        QString ad;
        QString subeKodu;
        int depoKodu = 0;
    };

    // rdoSevkiyatYeri: item text SUBE_ADI, Qt::UserRole SUBE_KODU+DEPO_KODU, Qt::UserRole + 1
    // DEPO_KODU as an integer. The parent is the one of the order-information dialog.
    SiparisGonderimi(TProperties& profil, TProgramUser& kullanici, SepetKaynagi& sepet, QComboBox* rdoSevkiyatYeri,
                     QWidget* ebeveyn);

    // The overdue-debt notice; informs only.
    std::function<void()> vadeKontrol;
    // Switches the work area to the virtual-POS section before a payment request is recorded.
    std::function<void()> posSayfasinaGec;
    // Opens the payment page (the main window: embedded, or the system browser when the company
    // says so; without a main window the system browser); only http and https addresses.
    std::function<void(const QUrl&)> odemeSayfasiAc;

    // The whole submission. A call while one runs (from inside one of its dialogs) is ignored.
    // Errors of the redirect check and the payment request reach the caller.
    void actHemenSiparisExecute();
    bool calisiyor() const { return m_calisiyor; }

    // The payment-redirect check: true when the order must be paid first; tutar is the amount
    // to pay then, else 0.
    bool OdemeKontrol(const QString& cariKodu, bool nakliye, double& tutar) const;

    SevkiyatYeri secilenSevkiyatYeri() const;

private:
    void odemeyeYonlendir(bool nakliye, double tutar, const SevkiyatYeri& yer);
    void siparisKaydet(bool nakliye, const SevkiyatYeri& yer);
    QString gonderenId() const;

    TProperties& m_profil;
    TProgramUser& m_kullanici;
    SepetKaynagi& m_sepet;
    QComboBox* m_sevkiyatYeri;
    QWidget* m_ebeveyn;
    bool m_calisiyor = false;
};
