/*
 * Turns each lookup kind into a configuration of the shared lookup window and shows it. tanim maps
 * a kind to a Tur: caption, source with an always-true where clause, returned key, fields, sort
 * order, focused box and window width. Ayarla copies that onto a TBaseRehberForm, creating one
 * search box and grid column per Alan. RehberCreate builds a window, configures it, runs it
 * modally and hands back the chosen key. SqlMetni and AyniCariKisit build restriction lines that
 * callers pass in as sListKisit, which Ayarla appends to the form's fKisit.
 */
#include "support/rehber/TRehber.h"

#include "base/Dialogs.h"
#include "support/grid/GridColumn.h"
#include "support/rehber/TBaseRehberForm.h"

#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <stdexcept>

namespace {

using Kind = GridColumn::Kind;

// One field of a lookup: the column name, the caption over its search box, the column width, and
// the grid column kind, which is text unless given.
struct Alan {
    QString ad;
    QString baslik;
    int genislik;
    Kind tur = Kind::Text;
};

// Everything one lookup kind needs, filled by tanim's brace initialisers in this order: caption,
// source, returned column, fields, sort order (empty for none), name of the box focused first, and
// window width.
struct Tur {
    QString baslik;
    QString kaynak;
    QString donen;
    QList<Alan> alanlar;
    QString sira;
    QString odak;
    int genislik;
};

// The stock fields shared by rbStok and rbMuadil; rbMuadil appends one more column after them.
QList<Alan> stokAlanlari()
{
    return {{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 80},
            {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 200},
            {QStringLiteral("grup_kodu"), QStringLiteral("Grup Kodu"), 80},
            {QStringLiteral("kod_1"), QStringLiteral("Kod 1"), 80},
            {QStringLiteral("kod_2"), QStringLiteral("Kod 2"), 80}};
}

// The seven widths in w go to the seven fields in order, so the two open-basket kinds share
// columns and differ only in widths, for example 400 for the customer name in rbPlsAcikSepet
// against 300 in rbTumAcikSepet.
QList<Alan> plsSepetAlanlari(const int (&w)[7])
{
    return {{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), w[0]},
            {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), w[1]},
            {QStringLiteral("ilce"), QStringLiteral("ilçe"), w[2]},
            {QStringLiteral("il"), QStringLiteral("İl"), w[3]},
            {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), w[4]},
            {QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), w[5], Kind::Number},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutarı"), w[6], Kind::Money}};
}

// Every enumerator returns from the switch; only a value outside the enumeration, such as a cast
// integer, falls through to the exception at the end.
Tur tanim(TRehberListType tur)
{
    switch (tur) {
    case rbCari:
        return {QStringLiteral("Cari Rehber"), QStringLiteral("VW_CARIBAKIYE where 1=1"), QStringLiteral("cari_kod"),
                {{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 120},
                 {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
                 {QStringLiteral("tel1"), QStringLiteral("Telefon"), 80},
                 {QStringLiteral("il"), QStringLiteral("İl"), 80},
                 {QStringLiteral("ilce"), QStringLiteral("İlçe"), 80},
                 {QStringLiteral("BAKIYE_R"), QStringLiteral("Bakiye"), 100, Kind::Money},
                 {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 60},
                 {QStringLiteral("Kosul_Kodu"), QStringLiteral("Koşul Kodu"), 60},
                 {QStringLiteral("GRUBU"), QStringLiteral("Grup Kodu"), 60}},
                QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), 1080};
    case rbStok:
        return {QStringLiteral("Stok Rehber"), QStringLiteral("vw_liste where 1=1"), QStringLiteral("stok_kodu"),
                stokAlanlari(), QStringLiteral("stok_kodu"), QString(), 800};
    case rbPlsAcikSepet:
        return {QStringLiteral("Plasiyer Açık Sepet Rehberi"), QStringLiteral("vw_pls_aciksepet where 1=1"),
                QStringLiteral("cari_kodu"), plsSepetAlanlari({100, 400, 100, 100, 40, 40, 60}),
                QStringLiteral("cari_kodu"), QString(), 1100};
    case rbTumAcikSepet:
        return {QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi"), QStringLiteral("vw_pls_aciksepet where 1=1"),
                QStringLiteral("cari_kodu"), plsSepetAlanlari({80, 300, 100, 100, 40, 40, 60}),
                QStringLiteral("cari_kodu"), QString(), 950};
    case rbMusteriAcikSepet:
        return {QStringLiteral("Tüm Açık Sepet Rehberi"), QStringLiteral("vw_musteri_aciksepet where 1=1"),
                QStringLiteral("cari_kodu"),
                {{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), 80},
                 {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 300},
                 {QStringLiteral("ilce"), QStringLiteral("ilçe"), 100},
                 {QStringLiteral("il"), QStringLiteral("İl"), 100},
                 {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 60},
                 {QStringLiteral("GRUBU"), QStringLiteral("Grup Kodu"), 60},
                 {QStringLiteral("KAYITTARIH"), QStringLiteral("Son Ekleme"), 80, Kind::Date},
                 {QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), 40, Kind::Number},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutarı"), 70, Kind::Money}},
                QStringLiteral("cari_kodu"), QString(), 1120};
    // The sort value is a full order clause, "TARIH DESC", not a bare column, so pending orders
    // come newest first; the date box gets the focus.
    case rbBekleyenSip:
        return {QStringLiteral("Bekleyen Sipariş Rehberi"), QStringLiteral("VW_SIPARIS_TESLIM where 1=1"),
                QStringLiteral("sipno"),
                {{QStringLiteral("sipno"), QStringLiteral("Sipariş No"), 120},
                 {QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 100},
                 {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220},
                 {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 100, Kind::Date}},
                QStringLiteral("TARIH DESC"), QStringLiteral("Tarih"), 700};
    case rbMusteriSiparis:
        return {QStringLiteral("Müşteri Sipariş Rehberi"), QStringLiteral("VW_MUSTERI_SIPARIS where 1=1"),
                QStringLiteral("FATIRS_NO"),
                {{QStringLiteral("FATIRS_NO"), QStringLiteral("Sipariş No"), 120},
                 {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 100},
                 {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220},
                 {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 100, Kind::Date}},
                QStringLiteral("TARIH DESC"), QStringLiteral("TARIH"), 700};
    // Same source and stock fields as rbStok, plus the equivalent-group column, which is also the
    // returned key, so choosing any product yields its group rather than its stock code.
    case rbMuadil: {
        QList<Alan> alanlar = stokAlanlari();
        alanlar.append({QStringLiteral("MUADIL_GRUP"), QStringLiteral("Muadil Grup"), 80});
        return {QStringLiteral("Muadil Rehberi"), QStringLiteral("vw_liste where 1=1"), QStringLiteral("MUADIL_GRUP"),
                alanlar, QStringLiteral("MUADIL_GRUP"), QStringLiteral("stok_adi"), 800};
    }
    case rbTamamlayici:
        return {QStringLiteral("Tamamlayıcı Rehberi"), QStringLiteral("TB_TAMAMLAYICI_URUN WHERE 1=1"),
                QStringLiteral("TAMAMLAYICI_ID"),
                {{QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("Tamamlayıcı ID"), 100},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Tamamlayıcı Grubu"), 300}},
                QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("ACIKLAMA"), 500};
    case rbMusteri:
        return {QStringLiteral("Cari Rehber"), QStringLiteral("VW_CARI where 1=1"), QStringLiteral("cari_kod"),
                {{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80},
                 {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
                 {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu"), 80}},
                QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), 580};
    // SortField is left empty, so this lookup applies no ordering of its own.
    case rbMarka:
        return {QStringLiteral("Marka Rehberi"), QStringLiteral("VW_MARKA where 1=1"), QStringLiteral("MARKA"),
                {{QStringLiteral("MARKA"), QStringLiteral("MARKA"), 300}},
                QString(), QStringLiteral("MARKA"), 700};
    }
    throw std::invalid_argument("TRehber: unknown lookup kind");
}

} // namespace

// Example: O'Neil becomes 'O''Neil'; doubling each apostrophe keeps the whole value inside one
// literal.
QString SqlMetni(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The leading space and "and" let the line follow the source's "where 1=1" directly;
// AyniCariKisit("120") gives " and AYNICARI='120'".
QString TRehber::AyniCariKisit(const QString& aynicari)
{
    return QStringLiteral(" and AYNICARI=") + SqlMetni(aynicari);
}

void TRehber::Ayarla(TBaseRehberForm& form, TRehberListType xRehber, const QStringList& sListKisit)
{
    const Tur t = tanim(xRehber);
    // The lines are joined with nothing between them and added to whatever fKisit already holds,
    // so each line must carry its own leading space and connector.
    for (const QString& satir : sListKisit)
        form.fKisit += satir;
    form.setWindowTitle(t.baslik);
    form.TableName = t.kaynak;
    form.ReturnField = t.donen;
    // Fields come only from tanim, so TextEditCreate's plain-identifier check is met; creation
    // order becomes the order of the search boxes and grid columns.
    for (const Alan& a : t.alanlar)
        form.TextEditCreate(a.ad, a.baslik, a.genislik, a.tur);
    form.SortField = t.sira;
    form.FocusControlName = t.odak;
    // The width depends on the kind; the height is always the form's initial height.
    form.resize(t.genislik, TBaseRehberForm::IlkYukseklik);
}

QString TRehber::RehberCreate(TRehberListType xRehber, bool bZorunlu, const QStringList& sListKisit, QWidget* parent)
{
    Q_UNUSED(bZorunlu);   // what an empty answer means is the caller's decision
    // A QPointer: the window dies with its parent should that go first.
    QPointer<TBaseRehberForm> form = new TBaseRehberForm(parent ? parent : mainWindowForDialogs());
    // The guard deletes the window on every exit, including an exception from Ayarla or from the
    // modal run; if the parent already destroyed it, the QPointer is null and the delete does
    // nothing.
    const auto release = qScopeGuard([&form] { delete form.data(); });
    Ayarla(*form, xRehber, sListKisit);
    ModalCalistir(*form);
    // ReturnValue stays empty unless a row was chosen, and a window destroyed during the modal run
    // also yields an empty key.
    return form ? form->ReturnValue : QString();
}
