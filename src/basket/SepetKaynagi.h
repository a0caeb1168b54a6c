#pragma once
#include <QString>

// What order submission and the other basket users need from the basket page: its state after
// the last load and the few controls they read. The basket page implements it; tests may stand
// in a small fake.
class SepetKaynagi {
public:
    virtual ~SepetKaynagi() = default;

    // Writes a pending "Onay" edit of the basket grid back to the database.
    virtual void bekleyenDuzenlemeyiKaydet() = 0;
    // Reloads the basket of the current customer (rows and totals).
    virtual void actSepetOpenExecute() = 0;
    // The last load succeeded; after a failed load the totals are zero and nothing may be sent.
    virtual bool sepetYuklendi() const = 0;
    // The basket is loaded and has rows.
    virtual bool sepetDolu() const = 0;
    // Scope "Tüm Sepet" (all rows of the customer) rather than "Kullanıcı Sepeti".
    virtual bool tumSepet() const = 0;
    // The grand total shown (numGenelToplam).
    virtual double genelToplam() const = 0;
    // The order note (edtNot) as plain text, and clearing it after an order was stored.
    virtual QString siparisNotu() const = 0;
    virtual void notuTemizle() = 0;
};
