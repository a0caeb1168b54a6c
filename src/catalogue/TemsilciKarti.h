#pragma once
#include <QGroupBox>
#include <QUrl>
#include <functional>

class QLabel;
class QToolButton;

// The card of the customer's sales representative (`grpTemsilci`): name, mobile number and
// mail address, and a picture that opens a chat with the representative's mobile number.
// Hidden until a representative is found.
class TemsilciKarti : public QGroupBox {
    Q_OBJECT
public:
    explicit TemsilciKarti(QWidget* parent = nullptr);

    // Reads the representative of the given salesperson code; shows the card when one exists.
    // True when a row was found.
    bool yukle(const QString& cariPlasiyerKodu);

    // The messaging service's send-message address for a mobile number: the query key "phone"
    // carries 9 followed by the number without spaces. Invalid when the number has no digit.
    static QUrl mesajAdresi(const QString& cepTel);

    // Opens an address in the system browser; only http and https are handed over. Tests
    // replace the opener.
    static bool webAdresiAc(const QUrl& adres);
    using TarayiciAcici = std::function<bool(const QUrl&)>;
    static inline TarayiciAcici tarayiciAcici;

    void cxImage2Click();

    QLabel* lblTemsilciAdi;
    QLabel* lblTemsilciCep;
    QLabel* lblTemsilciMail;
    QToolButton* cxImage2;
};
