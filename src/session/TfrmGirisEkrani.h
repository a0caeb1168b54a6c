#pragma once
#include <QDialog>
#include <QImage>

#include <future>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataListeModul;

// The login screen: code, password, remember-me and (staff) local connection; its close check
// runs the login and interprets the result code.
class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGirisEkrani(TDataListeModul& modul, QWidget* parent = nullptr);

    // False when the installation identity could not be read (the program must end).
    bool kimlikTamam() const { return m_kimlikTamam; }
    int fGirisSekli = 1;
    bool GirisAktif = true;

    QLabel* ImageLogo;
    QLabel* lblVersiyon;
    QLabel* Label1;
    QLabel* lblTerminal;
    QLineEdit* edtKullaniciKodu;
    QLineEdit* edtKullaniciSifre;
    QCheckBox* chkSifre;
    QCheckBox* chkLocal;
    QPushButton* btnEvet;
    QPushButton* btnHayir;
    QLabel* lblPortKontrol;
    QLabel* LinkLabel;

    // The message the program shows when the installation identity is missing.
    static inline const QString KimlikYokMesaji = QStringLiteral(
        "Programın çalışması için gereken kurulum bilgileri (Kurulum.ini) bulunamadı veya eksik. "
        "Lütfen satıcı firma ile görüşünüz.");

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void resimGoster();
    void kasaCevabi(bool var);
    void kapanirken();
    void portKontrol();
    void destekProgrami();

    TDataListeModul& m_modul;
    std::future<QImage> m_yerelResim;   // the built-in picture, decoded meanwhile
    bool m_kimlikTamam = false;
    bool m_gosterildi = false;
    bool m_kasaCevapladi = false;   // the keyring said whether it is there
};
