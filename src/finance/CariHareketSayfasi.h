#pragma once
#include <QDateTime>
#include <QVariantList>
#include <QVector>
#include <QWidget>
#include <functional>

class Grid;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Rapor;
class TProgramUser;
class TProperties;

// "Cari Hareket": the account movements of the current customer with the running balance, the
// debit and credit totals and the balance, the open debt by age (when the company shows it),
// and the printed statement of this year and of the year before. A double click opens the
// invoice behind a movement, its electronic copy or the cargo page.
class CariHareketSayfasi : public QWidget {
    Q_OBJECT
public:
    CariHareketSayfasi(TProperties& profil, TProgramUser& kullanici, QWidget* parent = nullptr);

    QPushButton* btnCariHesap;
    QPushButton* btnCariPrint;
    QPushButton* btnYaslandirma;
    QPushButton* btnOncekiSene;
    Grid* grdCarihareket;
    QLineEdit* numBorcToplami;
    QLineEdit* numAlacakToplami;
    QGroupBox* grpBakiye;
    QLineEdit* numBakiye;
    QWidget* pnlAylikCari;
    Grid* grdAylikBorc;

    // After the company settings are loaded: the month-range panel.
    void girisSonrasiKur();

    void btnCariHesapClick();
    // The printed statement of a customer; nothing happens when it has no movements.
    void cariHesapYazdir(const QString& cariKodu);
    void btnOncekiSeneClick();
    // A double click on a cell of the statement (row and column of the grid's model).
    void hucreCiftTiklandi(int satir, int kolon);
    // Empties the statement, its totals and the month-range grid (another customer now).
    void temizle();

    // The password gate of a dealer; true when the page may show. unlock mark is kept until
    // kilitle() (the finance page was left, or its button pressed).
    bool sifreKapisi();
    void kilitle() { m_acik = false; }

    // The balance caption and amount for a debit and credit total, decided on kuruş.
    struct Bakiye { QString baslik; double tutar; };
    static Bakiye bakiyeHesapla(double borc, double alacak);

    // The printed statement's head and rows.
    struct EkstreBasligi {
        QString firmaUnvan, cariKod, isim, adres, il, ilce, tel;
        double borc = 0, alacak = 0;
    };
    static Rapor ekstreRaporu(const EkstreBasligi& b, const QVector<QVariantList>& satirlar, const QStringList& alanlar);

    // Opens the invoice detail of a movement (document number, customer, date, name).
    using FaturaAcici = std::function<void(const QString& no, const QString& cari, const QDateTime& tarih, const QString& isim)>;
    void setFaturaAcici(FaturaAcici f) { m_faturaAc = std::move(f); }

private:
    void ayliklariYukle();
    void toplamlariGoster(double borc, double alacak);

    TProperties& m_profil;
    TProgramUser& m_kullanici;
    FaturaAcici m_faturaAc;
    bool m_acik = false;
};
