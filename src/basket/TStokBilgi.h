#pragma once
#include <QString>

// What the add-to-basket dialog knows about one product for the current customer: prices and
// stock states from the server, and the basket row it would change. One object for the run;
// each call of the add-to-basket entry point sets the code and source and reloads the rest.
class TStokBilgi {
public:
    QString StokKodu;          // set by the caller
    QString StokAdi;
    double ListeFiat = 0;
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;
    QString StokDurum1;
    QString StokDurum2;
    int FabrikaDurum = 0;      // factory stock 1/0
    int MinSiparis = 0;        // orders must be multiples of it
    bool Yeni = true;          // no basket row yet for this customer and product
    int Image = 0;             // 1: the product has pictures
    int KoliAdedi = 0;         // pieces per box
    QString Birim;
    double SiparisMiktar = 0;  // quantity of the existing basket row
    double CepIsk = 0;         // extra discount of the existing basket row
    int IskontoKisit = 0;      // highest extra discount for the product (%); 0: none allowed
    int KayitNumarasi = 0;     // inckeyno of the existing basket row
    QString GonderimYeri;      // "liste" or "sepet", set by the caller
    QString SatirNot;
    QString Uyari;             // warning text asked before the dialog; empty for none
    double OzelFiyat = 0;

    static inline const QString KaynakListe = QStringLiteral("liste");
    static inline const QString KaynakSepet = QStringLiteral("sepet");

    // Prices and stock states of StokKodu for the customer. False when the server knows no such
    // product; the fields then stay as they were and must not be used.
    bool BilgiGetir(const QString& cariKodu);

    // Looks for the customer's basket row of StokKodu and copies it (or clears the row fields).
    // Coming from a list ("liste"), an existing row is announced first.
    void SepetKotrol(const QString& cariKodu);

    // Open quantity of the customer's earlier orders of StokKodu; 0 when none.
    double SiparisKontrol(const QString& cariKodu) const;

    // A quantity as the messages show it: the shortest decimal form, no grouping ("12", "2,5").
    static QString sayiMetni(double d);
};
