/*
 * Loads the demo's message data into one company's database inside a single transaction that is
 * committed only after the last insert. It switches the ticker on in tb_ayarlar, adds four ticker
 * texts for everyone and one addressed to customer B1001, two pop-up notices (the second addressed
 * through a tb_reklamdetay row), two salesperson notices and two card payments for ap_PosMessage
 * to announce. Every statement goes through Deyim::calistir against the same company.
 */
#include "MesajVeri.h"
#include "Deyim.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace Standin {

using Deyim::calistir;

void mesajVerisiYukle(const QString& sirket)
{
    Transaction tx(sirket);
    calistir(sirket, QStringLiteral("UPDATE tb_ayarlar SET YURUYENYAZI = 'E', YAZIHIZI = 30, YAZI_TEKRAR = 3"));

    // Each entry pairs a text with its display time, kept as a string and turned into an integer
    // with toInt when inserted; SIRA numbers them 1 to 4 in array order.
    const char* yazilar[][2] = {
        {"Kış bakım kampanyası: akü ve silecek ürünlerinde %15 ek indirim!", "12"},
        {"Saat 16:00'ya kadar verilen siparişler aynı gün kargoda.", "10"},
        {"Yeni fren balatası serisi stoklarımızda.", "9"},
        {"Sanal pos ile kredi kartına 3 taksit imkânı.", "10"},
    };
    int sira = 0;
    for (const auto& y : yazilar)
        calistir(sirket, QStringLiteral("INSERT INTO tb_yuruyenyazi (YAZI, SURE, SIRA) VALUES (?,?,?)"),
            {QString::fromUtf8(y[0]), QString::fromLatin1(y[1]).toInt(), ++sira});
    // SIRA 0 sorts this customer-addressed text ahead of the general ones, and ap_GetYuruyenYazi
    // shows it only to B1001 logging in as a customer.
    calistir(sirket, QStringLiteral("INSERT INTO tb_yuruyenyazi (YAZI, SURE, SIRA, CARI_KOD) VALUES (?,?,?,?)"),
        {QStringLiteral("Sayın YILDIZ OTO, cari hesap ekstreniz hazır."), 10, 0, QStringLiteral("B1001")});

    // A pop-up notice of the first kind for the demo customer and one of the second kind
    // (addressed by a detail row) for it on terminal 1.
    calistir(sirket, QStringLiteral("INSERT INTO tb_reklam (TIP, ACIKLAMA, YERI, CARI_KOD) VALUES ('M', ?, 'P', 'B1001')"),
        {QStringLiteral("Ocak fiyat listesi yayında. Yeni fiyatlar 1 Ocak'tan itibaren geçerlidir.")});
    calistir(sirket, QStringLiteral("INSERT INTO tb_reklam (TIP, ACIKLAMA, YERI) VALUES ('M', ?, 'X')"),
        {QStringLiteral("Depomuz yıl sonu sayımı nedeniyle 31 Aralık'ta kapalıdır.")});
    // MAX(INCKEYNO) picks the notice inserted just before, so the detail row addresses the second
    // notice to B1001 on terminal 1; a NULL GOSTERIM_ZAMANI means it has not been displayed yet.
    calistir(sirket, QStringLiteral("INSERT INTO tb_reklamdetay (reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI)"
                                    " SELECT MAX(INCKEYNO), 1, 'B1001', NULL FROM tb_reklam"));

    calistir(sirket, QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA) VALUES (?,?)"),
        {QStringLiteral("Bölge toplantısı"), QStringLiteral("Cuma 10:00'da merkez ofiste.")});
    calistir(sirket, QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA) VALUES (?,?)"),
        {QStringLiteral("Tahsilat hedefi"), QStringLiteral("Ay sonuna kadar açık bakiyelerin takibi.")});

    // ap_PosMessage hands payments out lowest INCKEYNO first, so with keys assigned in insert
    // order B1002's payment is announced before B1001's.
    calistir(sirket, QStringLiteral("INSERT INTO tb_snlps_odeme (CARI_KOD, CARI_ISIM, TUTAR) VALUES (?,?,?)"),
        {QStringLiteral("B1002"), QStringLiteral("ÖZDEMİR OTOMOTİV SAN. TİC. A.Ş."), 1234.5});
    calistir(sirket, QStringLiteral("INSERT INTO tb_snlps_odeme (CARI_KOD, CARI_ISIM, TUTAR) VALUES (?,?,?)"),
        {QStringLiteral("B1001"), QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."), 8750.0});
    tx.commit();
}

} // namespace Standin
