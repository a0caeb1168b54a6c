/*
 * Points a company database at the demo web server and adds demo card payments to it.
 * demoWebAdresi yields a base address that always ends in a slash, and webDemoVerisiYukle appends
 * fixed page paths to it. Inside one transaction, webDemoVerisiYukle updates the settings row(s),
 * rewrites every catalogue address, registers one extra payment system, inserts four receipts and
 * fills the bank fields of payment rows that have none.
 */
#include "DemoWebSitesi.h"
#include "Deyim.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace Standin {

using Deyim::calistir;

QString demoWebAdresi()
{
    // The trimming keeps stray whitespace from the environment value out of every URL built from
    // it.
    QString a = qEnvironmentVariable("VELTRA_DEMO_WEB", QStringLiteral("http://127.0.0.1:18093/")).trimmed();
    if (!a.endsWith(QLatin1Char('/')))
        a += QLatin1Char('/');
    return a;
}

void webDemoVerisiYukle(const QString& sirket)
{
    const QString w = demoWebAdresi();
    // All the statements below run in this transaction and are committed together at the end.
    Transaction tx(sirket);
    calistir(sirket, QStringLiteral("UPDATE tb_ayarlar SET ISKAMPANYA = 1, KAMPANYA_ADRES = ?, DUYURU_ADRES = ?, teccat_adres = ?,"
                                    " SANALPOS_ISACTIVE = 1, SANALPOS_EXTERNAL = 0, SANALPOS_WEB_ADRESYENI = ?, IADE_AKTIF = 1, IADEURL = ?"),
        {w + QStringLiteral("kampanya"), w + QStringLiteral("duyuru"), w + QStringLiteral("katalog/portal"),
         w + QStringLiteral("sanalpos/"), w + QStringLiteral("iade")});
    // The address is built in SQL for each row, so catalogue 7 gets "<base>katalog/7". The
    // statement has no WHERE, so every catalogue row is overwritten.
    calistir(sirket, QStringLiteral("UPDATE tb_katalog SET katalogadres = ? || 'katalog/' || katalog_id"), {w});
    calistir(sirket, QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, ISAKTIF) VALUES ('DELMARTEK', ?, 1)"),
        {w + QStringLiteral("pos2/")});

    // Payments already received (and announced): the receipts of the demo customer.
    struct Odeme {
        const char* cari; const char* isim; double tutar; const char* tarih; const char* banka; int taksit;
        const char* sahip; const char* cep; const char* onay; const char* islem; double komisyonlu; const char* kart;
        const char* ip;
    };
    const Odeme odemeler[] = {
        {"B1001", "YILDIZ OTO YEDEK PARÇA LTD. ŞTİ.", 12500.0, "2026-11-18 10:42:11", "Garanti BBVA", 3, "MEHMET YILDIZ",
         "0532 411 20 20", "482913", "SP2026111800042", 12875.0, "5400********1234", "85.105.17.44"},
        {"B1001", "YILDIZ OTO YEDEK PARÇA LTD. ŞTİ.", 4200.0, "2026-12-02 15:07:52", "Yapı Kredi", 1, "MEHMET YILDIZ",
         "0532 411 20 20", "117350", "SP2026120200311", 4200.0, "4543********9876", "85.105.17.44"},
        {"B1001", "YILDIZ OTO YEDEK PARÇA LTD. ŞTİ.", 26750.5, "2026-12-09 09:15:30", "İş Bankası", 6, "AYŞE YILDIZ",
         "0533 518 44 10", "903377", "SP2026120900128", 28355.53, "4022********5511", "78.186.230.9"},
        {"B1003", "YILDIZ OTO YEDEK PARÇA - ANKARA ŞUBE", 3150.0, "2026-12-05 11:20:00", "Akbank", 2, "ALİ KAYA",
         "0541 220 31 31", "661204", "SP2026120500090", 3213.0, "5528********4410", "88.230.12.101"},
    };
    // Names containing Turkish letters are decoded as UTF-8, and the ASCII-only fields as Latin-1.
    // The UPDATE that follows only touches rows whose BANKAADI is NULL, so these receipts keep
    // their values. For a row with INCKEYNO 42 it sets ONAYKODU to "500042" and ends KARTNO in
    // "0042".
    for (const Odeme& o : odemeler)
        calistir(sirket, QStringLiteral("INSERT INTO tb_snlps_odeme (CARI_KOD, CARI_ISIM, TUTAR, ISLEMTARIHI, BILDIRILDI, BANKAADI,"
                                        " TAKSITSAYISI, KARTUZERINDEKIISIM, CepTelefonu, ONAYKODU, ISLEMNO, KOMISYONLUTUTAR, KARTNO,"
                                        " IPADRES) VALUES (?,?,?,?,1,?,?,?,?,?,?,?,?,?)"),
            {QString::fromUtf8(o.cari), QString::fromUtf8(o.isim), o.tutar, QString::fromLatin1(o.tarih),
             QString::fromUtf8(o.banka), o.taksit, QString::fromUtf8(o.sahip), QString::fromLatin1(o.cep),
             QString::fromLatin1(o.onay), QString::fromLatin1(o.islem), o.komisyonlu, QString::fromLatin1(o.kart),
             QString::fromLatin1(o.ip)});
    // The payments waiting to be announced carry the bank's answer too.
    calistir(sirket, QStringLiteral("UPDATE tb_snlps_odeme SET BANKAADI = 'Garanti BBVA', TAKSITSAYISI = 1, KARTUZERINDEKIISIM = CARI_ISIM,"
                                    " ONAYKODU = '5' || substr('00000' || INCKEYNO, -5), ISLEMNO = 'SP20261213' || substr('00000' || INCKEYNO, -5),"
                                    " KOMISYONLUTUTAR = TUTAR, KARTNO = '5400********' || substr('0000' || INCKEYNO, -4),"
                                    " IPADRES = '85.105.17.44' WHERE BANKAADI IS NULL"));
    // Nothing above is committed unless execution reaches this call.
    tx.commit();
}

} // namespace Standin
