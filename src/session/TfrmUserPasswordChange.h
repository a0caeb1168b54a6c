#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Query;
class TProgramUser;

// Replaces the login password of the session user. Customers (and staff kinds 3 and 4, who log
// in for a customer) keep one password per terminal in the customer record; other staff keep
// theirs in the staff record. In forced mode (after a login with the default password) the
// dialog cannot be closed until a change has succeeded.
class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    TfrmUserPasswordChange(TProgramUser& kullanici, bool zorunlu, QWidget* parent = nullptr);

    // Forced mode: every attempt to close is refused while set; a successful change clears it.
    bool Zorunlu = false;

    QLabel* lblOldPassword;
    QLineEdit* edtOldPassword;
    QLabel* lblNewPassword;
    QLineEdit* edtNewPassword;
    QLabel* lblConfirmPassword;
    QLineEdit* edtConfirmPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // Texts the user sees.
    static const QString BosSifre;
    static const QString SifrelerUyusmuyor;
    static const QString AyniSifre;
    static const QString EskiSifreYanlis;
    static const QString Basarili;
    static const QString ZorunluDegisim;
    static const QString GecersizTerminal;
    static const QString Degistirilemedi;

    // The password column of a customer's terminal ("sifre1" … "sifre12"); empty for any other
    // number, so a column name never comes from anything but this fixed list.
    static QString sifreKolonu(int terminalNo);

public slots:
    void reject() override;

private slots:
    void btnOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Sonuc { Degisti, EskiYanlis, TerminalGecersiz, KayitDegismedi };

    bool musteriKaydiKullanilir() const;
    Sonuc degistir(const QString& eskiOzet, const QString& yeniOzet);
    Sonuc musteriSifresiniDegistir(const QString& eskiOzet, const QString& yeniOzet);
    Sonuc personelSifresiniDegistir(const QString& eskiOzet, const QString& yeniOzet);
    Sonuc birSatirGuncelle(Query& guncelle);
    void uyar(const QString& text, QWidget* odak);

    TProgramUser& m_kullanici;
};
