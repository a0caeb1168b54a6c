/*
 * Writes one product into the current customer's basket table. It first looks up an existing row
 * for the same customer and stock code. If it finds one, it updates that row's quantity and writer
 * columns. Otherwise, or when the update touches no row, it inserts a fresh row with zero extra
 * discount, an empty note and a zero special price.
 */
#include "SepetSatiri.h"

#include "base/Query.h"
#include "base/TProgramUser.h"

namespace SepetSatiri {

void yaz(const TProgramUser& u, const QString& stokKodu, double miktar, Mevcut mevcut)
{
    // A key of 0 means no row was found, so the update branch is skipped.
    int kayit = 0;
    double eski = 0;
    {
        Query q;
        q.add(QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu"));
        q.add(QStringLiteral("and cari_kodu=:cari_kodu"));
        q.bind(QStringLiteral("stok_kodu"), stokKodu).bind(QStringLiteral("cari_kodu"), u.CariKodu);
        q.open();
        if (!q.eof()) {
            kayit = q.integer(QStringLiteral("inckeyno"));
            eski = q.number(QStringLiteral("miktar"));
        }
    }
    // For staff the writer id is the salesperson code; for everyone else it is the customer code.
    const QString kayitId = u.personel() ? u.PlasiyerKodu : u.CariKodu;
    // The writer columns are bound the same way by both the update and the insert.
    auto yazan = [&](Query& q) {
        q.bind(QStringLiteral("plasiyermi"), u.Plasiyermi)
            .bind(QStringLiteral("plasiyer_kodu"), u.PlasiyerKodu)
            .bind(QStringLiteral("terminal_no"), u.TerninalNo)
            .bind(QStringLiteral("kayit_id"), kayitId);
    };
    if (kayit > 0) {
        Query q;
        q.sql(QStringLiteral("update tb_sepet set miktar=:miktar,plasiyermi=:plasiyermi,plasiyer_kodu=:plasiyer_kodu,"
                             "terminal_no=:terminal_no,kayit_id=:kayit_id where inckeyno=:inckeyno"));
        // For example, if the old quantity is 3 and the new one is 2, Ekle stores 5 and Degistir
        // stores 2.
        q.bind(QStringLiteral("miktar"), mevcut == Mevcut::Ekle ? eski + miktar : miktar);
        yazan(q);
        q.bind(QStringLiteral("inckeyno"), kayit);
        // Exactly one updated row means the existing row took the change; any other count falls
        // through to the insert.
        if (q.exec() == 1)
            return;
        // The row left the basket meanwhile (sent as an order): the product still goes in.
    }
    Query q;
    q.sql(QStringLiteral("insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,"
                         "sp_not,OZELFIYAT) values (:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,"
                         ":cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"));
    // The insert stores the given quantity as it stands, even for Ekle, because no old quantity
    // survives.
    q.bind(QStringLiteral("cari_kodu"), u.CariKodu).bind(QStringLiteral("stok_kodu"), stokKodu).bind(QStringLiteral("miktar"), miktar);
    yazan(q);
    q.bind(QStringLiteral("cep_isk"), 0).bind(QStringLiteral("sp_not"), QStringLiteral("")).bind(QStringLiteral("OZELFIYAT"), 0);
    q.exec();
}

} // namespace SepetSatiri
