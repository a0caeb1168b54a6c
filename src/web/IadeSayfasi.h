#pragma once
#include "support/pages/CalismaSayfasi.h"

#include <QUrl>

class TProgramUser;
class TProperties;

// The returns page: a return is recorded on the server and continues on the distributor's
// returns web site in the system browser.
class IadeSayfasi : public CalismaSayfasi {
    Q_OBJECT
public:
    explicit IadeSayfasi(QWidget* parent = nullptr);

    // Records one return request (one per press of "İade", never per showing of the page) and
    // opens the returns site on it. Returns the address opened; empty when the server gave no
    // number or the configured address is not a web address. Database errors reach the caller.
    QUrl iadeBaslat(const TProperties& profil, const TProgramUser& kullanici);
};
