#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TProgramUser;

// "Sepette seçili ürünleri Farklı Cariye Aktarma": moves the approved basket lines of the
// current customer to another customer of the same salesperson. The opener fills fCariKod,
// fCariIsim and fTumSepet, shows the form modally and reloads the basket afterwards.
class TfrmSepetCariDegistirme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSepetCariDegistirme(const TProgramUser& kullanici, QWidget* parent = nullptr);
    ~TfrmSepetCariDegistirme() override;

    // Creates the form for one use, shows it through the modal helper and frees it; returns the
    // dialog result (Accepted after a transfer). Database failures go on to the caller.
    static int Ac(const TProgramUser& kullanici, const QString& cariKod, const QString& cariIsim, bool tumSepet,
                  QWidget* parent = nullptr);

    // ---- set by the opener ----
    QString fCariKod;      // current customer
    QString fCariIsim;
    bool fTumSepet = false;   // basket scope "Tüm Sepet"

    // Copies fCariKod and fCariIsim into the read-only fields (also done when the form shows).
    void FormShow();

    // Leaving the new code: an empty code keeps the focus; a known customer of this salesperson
    // puts its name into txtyeniCariisim; otherwise the name is cleared and the focus goes back.
    // Returns true when the customer was found.
    bool txtyeniCariKodExit();

    // "...": the customer lookup, restricted to this salesperson's customers.
    void btnRehberClick();
    // "Değiştir": checks the new code again and, after the question, moves the lines and closes.
    void btnEvetClick();

    // ---- controls ----
    QLineEdit* txtCariKod;
    QLineEdit* txtCariIsim;
    QLineEdit* txtyeniCariKod;
    QPushButton* btnRehber;
    QLineEdit* txtyeniCariisim;
    QPushButton* btnEvet;
    QPushButton* btnHayir;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Finds the new customer among this salesperson's customers (also passing the restriction
    // lines of the login); gives its code as stored and its name.
    bool yeniCariBul(const QString& kod, QString* bulunanKod, QString* isim) const;
    void odagiGeriVer();

    const TProgramUser& m_kullanici;
};
