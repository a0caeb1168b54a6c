#include "IadeSayfasi.h"

#include "base/Query.h"
#include "base/TProgramUser.h"
#include "base/TProperties.h"
#include "base/WebAdresi.h"

#include <QLabel>
#include <QUrlQuery>
#include <QVBoxLayout>

IadeSayfasi::IadeSayfasi(QWidget* parent)
    : CalismaSayfasi(QStringLiteral("TabIade"), QStringLiteral("İade"), {}, parent)
{
    // The page's own text in place of the empty note.
    auto* l = static_cast<QVBoxLayout*>(layout());
    if (QLayoutItem* bos = l->takeAt(0)) {
        delete bos->widget();
        delete bos;
    }
    auto* yazi = new QLabel(QStringLiteral("İade işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."), this);
    yazi->setObjectName(QStringLiteral("lblIade"));
    yazi->setAlignment(Qt::AlignCenter);
    l->addWidget(yazi);
}

QUrl IadeSayfasi::iadeBaslat(const TProperties& profil, const TProgramUser& kullanici)
{
    const bool personel = kullanici.personel();
    Query q;
    q.procedure(QStringLiteral("ap_IadeIstekKaydet"))
        .bind(QStringLiteral("@CARIKOD"), kullanici.CariKodu)
        .bind(QStringLiteral("@ROLE"), kullanici.IadeYetki)
        .bind(QStringLiteral("@KULLID"), personel ? kullanici.PlasiyerKodu : QString::number(kullanici.TerninalNo))
        .bind(QStringLiteral("@KULLISIM"), personel ? QString() : kullanici.Cariisim)
        .bind(QStringLiteral("@PLASIYERMI"), personel)
        .bindOut(QStringLiteral("@IADENO"), QMetaType::Int);
    q.exec();
    const QVariant deger = q.output(QStringLiteral("@IADENO"));
    bool sayi = false;
    const qint64 iadeNo = deger.isNull() ? 0 : deger.toLongLong(&sayi);
    if (!sayi || iadeNo == 0)
        return {};
    // The address comes from the settings: only a web address, its query value encoded.
    // The configured address is used as it is (its path unchanged), with the number as a query value.
    QUrl adres(profil.IadeUrl.trimmed(), QUrl::StrictMode);
    if (!WebAdresiMi(adres))
        return {};
    QUrlQuery sorgu(adres);
    sorgu.addQueryItem(QStringLiteral("iadegirisid"), QString::number(iadeNo));
    adres.setQuery(sorgu);
    if (!WebAdresiAc(adres))
        return {};
    return adres;
}
