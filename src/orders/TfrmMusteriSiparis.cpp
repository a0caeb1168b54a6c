/*
 * Two order-balance lists share one window base and differ only in their columns and the stored
 * procedure that fills them. One is for a product, given by the opener through fStokKodu. The
 * other is for the current user's customer account. Each Ac builds the dialog on the stack, runs
 * it modally only when FormShow succeeds, and frees it on return.
 */
#include "TfrmMusteriSiparis.h"

#include "base/Dialogs.h"
#include "base/Query.h"
#include "base/TProgramUser.h"
#include "support/grid/Grid.h"

#include <QDateTime>

namespace {

// Quantity columns share this display format.
const QString MiktarBicimi = QStringLiteral(",0.00;-,0.00");

// Each definition is {field, caption, kind code, width}. "T" makes a date column, "M" a number
// column with MiktarBicimi, and anything else text. A grid named "grdX" with field "FISNO" gets a
// column named "grdXViewFISNO".
void kolonlar(Grid* g, const QList<QStringList>& tanim)
{
    for (const QStringList& k : tanim) {
        const auto tur = k.at(2) == QLatin1String("T") ? GridColumn::Kind::Date
                         : k.at(2) == QLatin1String("M") ? GridColumn::Kind::Number : GridColumn::Kind::Text;
        // The width comes from the fourth string, and a non-numeric width becomes 0.
        GridColumn* c = g->addColumn(g->objectName() + QStringLiteral("View") + k.at(0), k.at(0), k.at(1), k.at(3).toInt(), tur);
        if (tur == GridColumn::Kind::Number)
            c->setFormat(MiktarBicimi);
    }
}

} // namespace

TfrmMusteriSiparis::TfrmMusteriSiparis(QWidget* parent)
    : SiparisBakiyePenceresi(QStringLiteral("frmMusteriSiparis"), QStringLiteral("Müşteri Sipariş Bakiyeleri"),
                             QStringLiteral("grdMusteriSiparis"), parent)
{
    kolonlar(grdBakiye, {{"STHAR_TARIH", "Tarih", "T", "80"}, {"FISNO", "Fiş No", "", "140"}, {"STOK_KODU", "Stok Kodu", "", "120"},
                         {"CARI_KOD", "Cari Kodu", "", "80"}, {"CARI_ISIM", "Cari İsim", "", "240"},
                         {"STHAR_GCMIK", "Sipariş Miktarı", "M", "90"}, {"TESLIMMIK", "Teslim Miktarı", "M", "90"},
                         {"KALANMIK", "Kalan Miktar", "M", "90"}});
}

std::unique_ptr<Query> TfrmMusteriSiparis::sorgu() const
{
    auto q = std::make_unique<Query>();
    // fStokKodu must be set before the query is built; Ac sets it right after construction.
    q->sql(QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"))
        .bind(QStringLiteral("STOKKODU"), fStokKodu)
        .bind(QStringLiteral("SUBEKODU"), 0);
    return q;
}

void TfrmMusteriSiparis::Ac(const QString& stokKodu, QWidget* parent)
{
    // Without a parent the dialog is placed on the main window for dialogs.
    TfrmMusteriSiparis d(parent ? parent : mainWindowForDialogs());
    d.fStokKodu = stokKodu;
    if (d.FormShow())
        ModalCalistir(d);
}

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(const TProgramUser& kullanici, QWidget* parent)
    : SiparisBakiyePenceresi(QStringLiteral("frmMusteriSiparisCari"), QStringLiteral("Müşteri bazında sipariş bakiyeleri"),
                             QStringLiteral("grdMusteriSiparisCari"), parent)
    , m_kullanici(kullanici)
{
    kolonlar(grdBakiye, {{"sthar_tarih", "Tarihi", "T", "80"}, {"stok_kodu", "Stok Kodu", "", "120"},
                         {"stok_Adi", "Stok Adı", "", "300"}, {"STHAR_GCMIK", "Sipariş Miktarı", "M", "90"},
                         {"TESLIMMIK", "Gönderilen Miktar", "M", "100"}, {"KALANMIK", "Kalan Miktar", "M", "90"}});
}

std::unique_ptr<Query> TfrmMusteriSiparisCari::sorgu() const
{
    auto q = std::make_unique<Query>();
    // The customer comes from the user given at construction. The date bounds are fixed, not
    // chosen by the user.
    q->sql(QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"))
        .bind(QStringLiteral("CARKODS"), m_kullanici.CariKodu)
        .bind(QStringLiteral("ILKTARIH"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)))
        .bind(QStringLiteral("SONTARIH"), QDateTime(QDate(2050, 12, 31), QTime(0, 0)));
    return q;
}

void TfrmMusteriSiparisCari::Ac(const TProgramUser& kullanici, QWidget* parent)
{
    TfrmMusteriSiparisCari d(kullanici, parent ? parent : mainWindowForDialogs());
    if (d.FormShow())
        ModalCalistir(d);
}
