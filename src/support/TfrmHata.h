#pragma once
#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TProperties;
class TProgramUser;

// The error window: what went wrong, where and in which version, with the choices to mail the
// report to the program's maker, save it as a file, go on, or end the program.
class TfrmHata : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHata(QWidget* parent = nullptr);

    // Filled by the error handler before the window is shown.
    QString fSenderClassName;   // class of the object that raised the error
    QString fClassName;         // class of the error
    QString fCaption;           // main window caption
    QString fVersion;           // program version
    QString fHata;              // memo text
    QString fTeknik;            // the driver's own text of a database error (report only)
    QDateTime fZaman;           // when the error happened; invalid: now

    // The profile (company name, mail account) and the session user (customer); either may be
    // missing when the error comes before the login.
    const TProperties* ayarlar = nullptr;
    const TProgramUser* kullanici = nullptr;

    // Puts the fields into the controls; done when the window is shown, callable before.
    void alanlariDoldur();

    // The HTML error report as lines; the charset goes into the page's meta tag and must match the
    // encoding the lines are written in.
    QStringList raporOlustur(const QString& charset) const;

    // The user chose "Çıkış": the caller ends the program once the window is gone.
    bool cikisSecildi() const { return m_cikis; }

    // Chooses the file "Kaydet" writes; empty = cancelled. Replaceable (tests); an empty function
    // restores the save dialog.
    static std::function<QString(QWidget* parent)> kayitYoluSecici;

    QLineEdit* edtZAMAN;
    QLineEdit* edtBASLIK;
    QLineEdit* edtSINIF;
    QLineEdit* edtGONDEREN;
    QLineEdit* edtVersiyon;
    QPlainTextEdit* memHATA;
    QPushButton* btnPOSTA;
    QPushButton* btnKAYDET;
    QPushButton* btnExit;
    QPushButton* btnDEVAM;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnPOSTAClick();
    void btnKAYDETClick();
    void btnExitClick();
    void btnDEVAMClick();
    QString kayitYolu();

    bool m_dolduruldu = false;
    bool m_cikis = false;
};
