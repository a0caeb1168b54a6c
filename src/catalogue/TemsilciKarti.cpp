/*
 * A group box that shows the sales representative found in TB_PLSKAYIT for a salesperson code,
 * with a button that opens a chat link built from the displayed mobile number. It starts hidden,
 * and yukle shows or hides it depending on whether a row exists. Links go through webAdresiAc,
 * which accepts only web addresses and then uses tarayiciAcici when one is set, otherwise
 * WebAdresiAc.
 */
#include "catalogue/TemsilciKarti.h"

#include "base/Query.h"

#include "base/WebAdresi.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QUrlQuery>

namespace {

QIcon mesajIkonu()
{
    // Draws the button's icon at run time: a green speech bubble (a circle plus a tail triangle)
    // with a white arc inside.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 120, 50), 1));
    p.setBrush(QColor(40, 190, 90));
    p.drawEllipse(QRectF(2.5, 2.5, 18, 18));
    p.drawPolygon(QPolygonF({QPointF(4, 16), QPointF(2.5, 22), QPointF(9, 19.5)}));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(7.5, 7.5, 8, 8), 200 * 16, 140 * 16);
    return QIcon(pm);
}

} // namespace

TemsilciKarti::TemsilciKarti(QWidget* parent)
    : QGroupBox(QStringLiteral("Müşteri Temsilciniz"), parent)
{
    setObjectName(QStringLiteral("grpTemsilci"));
    lblTemsilciAdi = new QLabel(this);
    lblTemsilciAdi->setObjectName(QStringLiteral("lblTemsilciAdi"));
    lblTemsilciCep = new QLabel(this);
    lblTemsilciCep->setObjectName(QStringLiteral("lblTemsilciCep"));
    lblTemsilciMail = new QLabel(this);
    lblTemsilciMail->setObjectName(QStringLiteral("lblTemsilciMail"));
    cxImage2 = new QToolButton(this);
    cxImage2->setObjectName(QStringLiteral("cxImage2"));
    cxImage2->setIcon(mesajIkonu());
    cxImage2->setIconSize(QSize(24, 24));
    cxImage2->setAutoRaise(true);
    cxImage2->setCursor(Qt::PointingHandCursor);
    cxImage2->setToolTip(QStringLiteral("Temsilcinize mesaj gönderin"));
    connect(cxImage2, &QToolButton::clicked, this, &TemsilciKarti::cxImage2Click);

    auto* bilgi = new QVBoxLayout;
    bilgi->setSpacing(0);
    bilgi->addWidget(lblTemsilciAdi);
    bilgi->addWidget(lblTemsilciCep);
    bilgi->addWidget(lblTemsilciMail);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(6, 2, 6, 2);
    l->addLayout(bilgi, 1);
    l->addWidget(cxImage2);
    hide();
}

bool TemsilciKarti::yukle(const QString& cariPlasiyerKodu)
{
    Query q;
    q.sql(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD")).bind(QStringLiteral("KOD"), cariPlasiyerKodu);
    q.open();
    // With no row the card is hidden but the labels keep the previous representative's texts; when
    // several rows match, only the first is read.
    if (q.eof()) {
        hide();
        return false;
    }
    lblTemsilciAdi->setText(q.text(QStringLiteral("ACIKLAMA")));
    lblTemsilciCep->setText(q.text(QStringLiteral("CEPTEL")));
    lblTemsilciMail->setText(q.text(QStringLiteral("EMAIL")));
    show();
    return true;
}

QUrl TemsilciKarti::mesajAdresi(const QString& cepTel)
{
    QString numara = cepTel;
    // Only spaces are removed: "0532 111 22 33" gives phone=905321112233, while other characters
    // such as dashes or brackets stay in the number.
    numara.remove(QLatin1Char(' '));
    bool rakamVar = false;
    for (const QChar c : numara)
        rakamVar = rakamVar || c.isDigit();
    // A number with no digit at all, including an empty label, yields an empty, invalid QUrl.
    if (!rakamVar)
        return {};
    QUrl adres(QStringLiteral("https://api.whatsapp.com/send"));
    QUrlQuery sorgu;
    sorgu.addQueryItem(QStringLiteral("phone"), QStringLiteral("9") + numara);
    adres.setQuery(sorgu);
    return adres;
}

bool TemsilciKarti::webAdresiAc(const QUrl& adres)
{
    if (!WebAdresiMi(adres))
        return false;
    // A set tarayiciAcici fully replaces WebAdresiAc, and its result is returned as is.
    if (tarayiciAcici)
        return tarayiciAcici(adres);
    return WebAdresiAc(adres);
}

void TemsilciKarti::cxImage2Click()
{
    const QUrl adres = mesajAdresi(lblTemsilciCep->text());
    if (adres.isValid())
        webAdresiAc(adres);
}
