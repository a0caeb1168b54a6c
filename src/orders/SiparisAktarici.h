#pragma once
#include <QChar>
#include <QDate>
#include <QString>
#include <functional>

class TProgramUser;
class TProperties;

// The transfer of one waiting order into the ERP as a customer order, used by the approval
// list's batch and by the order detail. Exactly one ERP order per portal order, whoever
// transfers it: inside one company transaction the order is first claimed by a conditional
// update (still waiting, not locked and, when the company asks for it, approved by accounting),
// then the ERP document is built and saved, the result written and the transaction committed.
// A claim that hits no row skips the order. After the ERP has saved the document nothing is
// rolled back: printing failures are reported as such, and a failure to record the result names
// the ERP document so that nobody transfers the order again.
class SiparisAktarici {
public:
    struct Girdi {
        qint64 siparisNo = 0;
        QString belgeNo;            // ERP document number; empty: see numaraAl
        bool numaraAl = true;       // an empty number is taken from the ERP for `seri`
        QChar seri;
        QDate tarih;                // all five document dates
        QString cevap;              // reply stored with the order
        QString plasiyer;           // chosen salesperson; empty: the customer card's
        bool yazdir = true;
    };

    enum class Durum {
        Aktarildi,          // saved in the ERP and recorded as transferred
        Atlandi,            // no longer waiting, locked or not approved: left alone
        Hata,               // nothing saved in the ERP; the company database unchanged
        SirketAcilamadi,    // the ERP company did not open (the user was told already)
        KayitSonrasiHata,   // saved in the ERP, but the order could not be marked transferred
    };

    struct Sonuc {
        Durum durum = Durum::Hata;
        QString belgeNo;    // the number the ERP document holds (also after a failure)
        QString mesaj;      // for the user: Hata and KayitSonrasiHata
    };

    SiparisAktarici(const TProperties& profil, const TProgramUser& kullanici);

    // `aktarildi` runs after the commit and before the print (the detail's success message).
    Sonuc aktar(const Girdi& girdi, const std::function<void(const QString& belgeNo)>& aktarildi = {});

    // The order header both callers read: the order with its customer card.
    static QString baslikSql();

private:
    const TProperties& m_profil;
    const TProgramUser& m_kullanici;
};
