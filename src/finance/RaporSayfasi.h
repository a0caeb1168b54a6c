#pragma once
#include <QDate>
#include <QHash>
#include <QWidget>
#include <functional>

class Grid;
class GridColumn;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class Query;

// One report page of the stock, salesperson and sales-support sections: a few filters, a button
// that runs one procedure of the company database, a grid over the result with its footer and
// "Excel'e Aktar", and optionally a detail grid ("Stok Bilgileri") that follows the focused
// master row. Product lists add the picture, equivalents and add-to-basket actions.
class RaporSayfasi : public QWidget {
    Q_OBJECT
public:
    RaporSayfasi(const QString& ad, const QString& gridAdi, const QString& dugmeMetni = QStringLiteral("Getir"),
                 QWidget* parent = nullptr);

    // ---- filters ----
    // "Başlangıç"/"Bitiş" dates (today); a positive limit refuses longer ranges with a message.
    void tarihCifti(int enFazlaGun = 0);
    // "Başlangıç"/"Bitiş" months "Ocak" … "Aralık" (January to this month).
    void ayCifti(const QString& ilkAdi, const QString& sonAdi);
    QSpinBox* gunSayaci(const QString& ad, const QString& etiket, int varsayilan);
    // "Plasiyer Kodu": filled after login with the salespeople of the customers.
    QComboBox* plasiyerSecici(const QString& ad);
    void plasiyerleriDoldur();

    QDate ilkTarih() const;
    QDate sonTarih() const;
    int ilkAy() const;
    int sonAy() const;
    QString secilenPlasiyer() const;

    // ---- what the button runs ----
    using Cagri = std::function<void(Query& q)>;   // sets the text and binds the parameters
    void setCagri(Cagri c) { m_cagri = std::move(c); }
    // Checked first; false: the button does nothing.
    void setKosul(std::function<bool()> k) { m_kosul = std::move(k); }
    // Shows the please-wait window around the calls.
    void setBekleme(bool b) { m_bekleme = b; }
    // A detail level read after the master when the master has rows, linked on a field.
    Grid* detayEkle(Cagri c, const QString& baglantiAlani);

    // The button; false when a rule stopped it (nothing was read).
    bool getir();

    // ---- product lists ----
    // The product columns; with `muadil` the equivalents column too.
    void urunKolonlari(bool muadil);
    using SiparisEkleFn = std::function<void(const QString& stokKodu, const QString& kaynak)>;
    using MuadilFn = std::function<void(const QString& muadilKod)>;
    // Double-click on the picture, equivalents or any other column, and Enter, act on the row of
    // this list.
    void urunEylemleri(SiparisEkleFn siparisEkle, MuadilFn muadil);
    // Any other double-click handler (bonus lists): the row acted on.
    void setCiftTik(std::function<void(int satir)> fn) { m_ciftTik = std::move(fn); }
    // Enter on the focused row (product lists); false when not consumed.
    bool enterBasildi();

    // A field shown by value: the server's code becomes the text the user reads.
    void setDegerMetinleri(const QString& alan, const QHash<QString, QString>& metinler) { m_degerMetinleri.insert(alan, metinler); }

    GridColumn* kolon(const QString& alan, const QString& baslik, int en, int tur = 0, const QString& bicim = {});

    Grid* grid() const { return m_grid; }
    Grid* detay() const { return m_detay; }
    QPushButton* dugme() const { return m_dugme; }
    QDateEdit* dtIlk = nullptr;
    QDateEdit* dtSon = nullptr;
    QComboBox* cmbIlk = nullptr;
    QComboBox* cmbSon = nullptr;
    QComboBox* cmbPlasiyer = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ciftTik(const QModelIndex& i);
    void detayiSuz();

    Grid* m_grid;
    Grid* m_detay = nullptr;
    QHBoxLayout* m_filtre;
    QPushButton* m_dugme;
    Cagri m_cagri;
    Cagri m_detayCagri;
    QString m_baglanti;
    QStringList m_detayAlanlari;
    QVector<QVariantList> m_detaySatirlari;
    std::function<bool()> m_kosul;
    bool m_bekleme = false;
    int m_enFazlaGun = 0;
    SiparisEkleFn m_siparisEkle;
    MuadilFn m_muadil;
    std::function<void(int)> m_ciftTik;
    QHash<QString, QHash<QString, QString>> m_degerMetinleri;
};
