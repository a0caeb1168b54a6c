/*
 * Adapts StokHareketTemeli (built with true) to the movements of a product across all accounts. It
 * adds no widgets and supplies only the ap_GetStokHareket call.
 */
#include "TfrmTumStokHareket.h"

#include "base/Dialogs.h"
#include "base/Query.h"

TfrmTumStokHareket::TfrmTumStokHareket(TProgramUser& kullanici, QWidget* parent)
    : StokHareketTemeli(kullanici, true, parent)
{
    setObjectName(QStringLiteral("frmTumStokHareket"));
    setWindowTitle(QStringLiteral("Stok Hareket"));
}

std::unique_ptr<Query> TfrmTumStokHareket::hareketSorgusu(const QString& kod, const QString& yil)
{
    auto q = std::make_unique<Query>();
    q->sql(QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"))
        .bind(QStringLiteral("STOKKODU"), kod)
        .bind(QStringLiteral("SUBEKODU"), 0)
        .bind(QStringLiteral("YIL"), yil);
    plasiyerBagla(*q);
    return q;
}

void TfrmTumStokHareket::Ac(TProgramUser& kullanici, const QString& stokKodu, const QString& stokAdi, QWidget* parent)
{
    // The dialog is stack-owned and is freed once goster returns.
    TfrmTumStokHareket d(kullanici, parent ? parent : mainWindowForDialogs());
    goster(d, stokKodu, stokAdi);
}
