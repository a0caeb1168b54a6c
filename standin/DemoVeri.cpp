#include "DemoVeri.h"
#include "erp/ErpSchema.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/Metin.h"
#include "base/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <random>

namespace Standin {

const DemoKullanici DemoKullanicilari[] = {
    {"B1001", "bayi1001", "bayi"},
    {"B1002", "xjq", "bayi"},          // default password: the login forces its change
    {"P001", "plasiyer1", "plasiyer"},
    {"D001", "destek1", "destek"},
};
const int DemoKullaniciSayisi = int(sizeof(DemoKullanicilari) / sizeof(DemoKullanicilari[0]));

QString kodNormal(const QString& kod)
{
    QString out;
    out.reserve(kod.size());
    for (const QChar c : TurkceBuyukHarf(kod)) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/'))
            continue;
        out += c;
    }
    return out;
}

namespace {

class Yazici {
public:
    Yazici(QSqlDatabase db, const QString& sql) : m_q(db)
    {
        if (!m_q.prepare(sql))
            throw DbError(DbError::Kind::Statement, m_q.lastError().text(), sql);
    }
    void operator()(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_q.bindValue(i, values.at(i));
        if (!m_q.exec())
            throw DbError(DbError::Kind::Statement, m_q.lastError().text(), m_q.lastQuery());
    }

private:
    QSqlQuery m_q;
};

const char* const Markalar[][2] = {
    {"BSC", "BOSCH"}, {"VLO", "VALEO"}, {"MNN", "MANN FILTER"}, {"SCH", "SACHS"}, {"TRW", "TRW"},
    {"LMF", "LEMFÖRDER"}, {"FEB", "FEBI BILSTEIN"}, {"MHL", "MAHLE"}, {"GTS", "GATES"}, {"NGK", "NGK"},
    {"DYC", "DAYCO"}, {"SKF", "SKF"}, {"ELR", "ELRING"}, {"HLL", "HELLA"}, {"DLP", "DELPHI"},
    {"CTT", "CONTITECH"}, {"MOG", "MOOG"}, {"BRM", "BREMBO"}, {"FRD", "FERODO"}, {"KYB", "KAYABA"},
    {"OZK", "ÖZKAN OTO"}, {"ISK", "İŞBİR KAUÇUK"}, {"CGR", "ÇAĞRI DÖKÜM"}, {"YSN", "YEŞİLIRMAK"},
};

struct Grup { const char* kod; const char* ad; QStringList parcalar; };

const QList<Grup>& gruplar()
{
    static const QList<Grup> g = {
        {"01", "FREN SİSTEMİ", {"FREN BALATASI ÖN", "FREN BALATASI ARKA", "FREN DİSKİ", "FREN KALİPERİ", "FREN HORTUMU", "FREN MERKEZİ"}},
        {"02", "FİLTRE", {"YAĞ FİLTRESİ", "HAVA FİLTRESİ", "POLEN FİLTRESİ", "YAKIT FİLTRESİ"}},
        {"03", "SÜSPANSİYON", {"AMORTİSÖR ÖN", "AMORTİSÖR ARKA", "SALINCAK", "ROTİL", "ROT BAŞI", "Z ROT", "HELEZON YAY"}},
        {"04", "MOTOR", {"TRİGER SETİ", "SU POMPASI", "TERMOSTAT", "SİLİNDİR KAPAK CONTASI", "KRANK KEÇESİ", "MOTOR KULAĞI", "GERGİ RULMANI", "V KAYIŞI"}},
        {"05", "ELEKTRİK", {"BUJİ", "ATEŞLEME BOBİNİ", "MARŞ MOTORU", "ALTERNATÖR", "FAR", "STOP LAMBASI", "SİS FARI"}},
        {"06", "ŞANZIMAN VE DEBRİYAJ", {"DEBRİYAJ SETİ", "DEBRİYAJ BASKI", "VOLAN", "AKS KÖRÜĞÜ", "AKS MİLİ"}},
        {"07", "SOĞUTMA VE KLİMA", {"RADYATÖR", "KLİMA KOMPRESÖRÜ", "FAN MOTORU", "KALORİFER MOTORU", "GENLEŞME KABI"}},
        {"08", "YAKIT VE EGZOZ", {"YAKIT POMPASI", "ENJEKTÖR", "EGZOZ SUSTURUCU", "TURBO", "EGR VALFİ"}},
        {"09", "KAPORTA VE AYNA", {"AYNA CAMI", "SİLECEK SÜPÜRGESİ", "KAPI KOLU", "TAMPON BRAKETİ"}},
        {"10", "RULMAN VE DİREKSİYON", {"TEKER RULMANI", "DİREKSİYON KUTUSU", "DİREKSİYON POMPASI", "ROT MİLİ"}},
    };
    return g;
}

const char* const Araclar[] = {
    "DOBLO 1.3 MJT", "FOCUS 1.6 TDCİ", "MEGANE III 1.5 DCİ", "CLİO IV 1.2", "CORSA D 1.3 CDTİ",
    "ASTRA J 1.6", "GOLF VII 1.6 TDİ", "PASSAT B8 2.0 TDİ", "POLO 1.4", "CONNECT 1.8 TDCİ",
    "LİNEA 1.3 MJT", "EGEA 1.4", "TRANSİT 2.2 TDCİ", "FLUENCE 1.5 DCİ", "COROLLA 1.6",
    "ACCENT ERA 1.5 CRDİ", "İ20 1.4", "CİVİC 1.6", "FİESTA 1.4", "PARTNER 1.6 HDİ",
};

const char* const Sehirler[][2] = {
    {"İSTANBUL", "İKİTELLİ"}, {"İSTANBUL", "ÜMRANİYE"}, {"ANKARA", "OSTİM"}, {"ANKARA", "SİTELER"},
    {"İZMİR", "BORNOVA"}, {"BURSA", "NİLÜFER"}, {"KONYA", "KARATAY"}, {"ADANA", "SEYHAN"},
    {"GAZİANTEP", "ŞEHİTKAMİL"}, {"KAYSERİ", "MELİKGAZİ"}, {"ESKİŞEHİR", "ODUNPAZARI"}, {"ŞANLIURFA", "HALİLİYE"},
};

const char* const Isimler[] = {
    "YILDIZ", "ÖZDEMİR", "ÇELİK", "ŞAHİN", "AYDIN", "KILIÇ", "DOĞAN", "GÜNEŞ", "ERDOĞAN", "KOÇ",
    "ARSLAN", "TÜRKMEN", "IŞIK", "ÖZTÜRK", "KARAKAYA", "BİLGİN", "ÇAKIR", "AKGÜL", "OĞUZ", "UÇAR",
};

QString md5(const QString& sifre) { return Md5Hex1254(sifre); }

void ayarlar(QSqlDatabase db)
{
    Yazici(db, QStringLiteral(
        "INSERT INTO tb_ayarlar (teccat_adres, ISKATALOG, KATALOG_NAME, VTSUNUCU_ADRES, VTSUNUCU_USER, VTSUNUCU_PASSWORD,"
        " vtsunucu_dbase, WEBADRESI, SERINO, VERSIYON, YAZIHIZI, ISK1NAME, ISK2NAME, ISK3NAME, ISK4NAME, ISK5NAME,"
        " ISK6NAME, ISK7NAME, KMPISKONTOSU, CEPISKNAME, DOVIZ_ISVISIBLE, FATURA_KILIT, FATURA_MESAJ, TUM_KILIT, TUM_MESAJ,"
        " ISSEPETSORGU, PRG_BASLIK, IS_SIPARISLIMIT, SIPARIS_LIMITTUTAR, SIPARIS_LIMITMESAJ, IS_KARGOLIMIT,"
        " KARGO_LIMITTUTAR, KARGO_LIMITMESAJ, KDVDAHIL, BANNER_SURE, BANNER_TEKRAR, YAZI_TEKRAR, VADE_UYARI,"
        " VADE_ALTLIMIT, VADE_GECMISGUN, VADE_MESAJ, ISKALEMNOT, COKLUCARI, EKRAN_KARARTMA, PRG_BILGI, STOKBAKIYECOLON,"
        " STOKBAKIYECAPTION1, STOKBAKIYECAPTION2, STOKBAKIYECAPTION3, STOKBAKIYECAPTION4, ISKAMPANYA, SEPET_KARSILANABILIR,"
        " MUSTERIISIM, FIYATSEKMESI, SIPARIS_UYARISI)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))({
        QStringLiteral("https://katalog.veltra-otomotiv.com.tr"), 1, QStringLiteral("E-Katalog"),
        QStringLiteral("127.0.0.1"), QStringLiteral("netsis"), MetinKodla(QStringLiteral("erp-demo")),
        QStringLiteral("VELTRA2026"), QStringLiteral("https://www.veltra-otomotiv.com.tr"), QStringLiteral("A"),
        QStringLiteral(VELTRA_VERSION), 5,
        QStringLiteral("İsk.1"), QStringLiteral("İsk.2"), QStringLiteral("İsk.3"), QStringLiteral("İsk.4"),
        QStringLiteral("İsk.5"), QStringLiteral("İsk.6"), QStringLiteral("Kmp.İsk"), QStringLiteral("Kampanya İskontosu"),
        QStringLiteral("Cep İsk."), 1,
        0, QStringLiteral("Fatura işlemleriniz kilitlidir. Muhasebe ile görüşünüz."),
        0, QStringLiteral("Hesabınız kilitlidir. Muhasebe ile görüşünüz."),
        1, QStringLiteral("Veltra Otomotiv B2B Sipariş Sistemi"),
        1, 250.0, QStringLiteral("Minimum sipariş tutarı 250,00 TL'dir."),
        1, 1500.0, QStringLiteral("1.500,00 TL altı siparişlerde kargo ücreti alıcıya aittir."),
        1, 8, 20, 3, 1, 1000.0, 30,
        QStringLiteral("Vadesi geçmiş borcunuz bulunmaktadır. Lütfen ödemenizi yapınız."),
        1, 1, 1, QStringLiteral("Veltra Otomotiv © 2026 - Destek: 0212 555 00 00"), 1,
        QStringLiteral("Merkez"), QStringLiteral("Ankara"), QStringLiteral("İzmir"), QStringLiteral("Yolda"),
        1, 1, QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("E")});
}

} // namespace

void demoVeriYukle(VeriBoyutu boyut, const QString& sirket, const QString& erp)
{
    std::mt19937 rng(20261212u);
    auto rnd = [&rng](int n) { return int(rng() % unsigned(n)); };

    int urunSayisi = 60, musteriSayisi = 8;
    if (boyut == VeriBoyutu::Demo) { urunSayisi = 3000; musteriSayisi = 120; }
    if (boyut == VeriBoyutu::Milyon) { urunSayisi = 1000000; musteriSayisi = 2000; }

    QSqlDatabase db = Database::connection(sirket);
    {
        // A freshly generated file: durability during the bulk load buys nothing.
        QSqlQuery p(db);
        p.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        p.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    }
    Transaction tx(sirket);

    ayarlar(db);

    Yazici kosul(db, QStringLiteral("INSERT INTO tb_kosul (kosul_kodu, aciklama, isk1, isk2, isk3) VALUES (?,?,?,?,?)"));
    kosul({QStringLiteral("K10"), QStringLiteral("Standart bayi"), 10.0, 0.0, 0.0});
    kosul({QStringLiteral("K20"), QStringLiteral("Altın bayi"), 20.0, 5.0, 0.0});
    kosul({QStringLiteral("K30"), QStringLiteral("Platin bayi"), 25.0, 10.0, 2.0});
    const QStringList kosullar = {QStringLiteral("K10"), QStringLiteral("K20"), QStringLiteral("K30")};

    Yazici marka(db, QStringLiteral("INSERT INTO tb_marka (marka_kodu, marka_adi) VALUES (?,?)"));
    for (const auto& m : Markalar)
        marka({QString::fromUtf8(m[0]), QString::fromUtf8(m[1])});

    Yazici grup(db, QStringLiteral("INSERT INTO tb_stokgrup (grup_kodu, grup_adi, ust_grup) VALUES (?,?,?)"));
    for (const Grup& g : gruplar()) {
        grup({QString::fromUtf8(g.kod), QString::fromUtf8(g.ad), QVariant()});
        for (int i = 0; i < g.parcalar.size(); ++i)
            grup({QString::fromUtf8(g.kod) + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), g.parcalar.at(i),
                  QString::fromUtf8(g.kod)});
    }

    // Staff: one salesperson, one sales-support user, and further salespeople for bigger sets.
    Yazici plasiyer(db, QStringLiteral(
        "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, plasiyer_adi, sifre, PLSKODU, KULLANICITIPI, aktif, ISK_ISACTIVE,"
        " ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT, IADEYETKI, NETSISADI, NETSISFIFRE, email, tel)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    plasiyer({QStringLiteral("P001"), QStringLiteral("Murat Yılmaz"), md5(QStringLiteral("plasiyer1")), QStringLiteral("01"), 1,
              QStringLiteral("E"), 1, 1, 0, 0, 0, QStringLiteral("PLASIYER"), QStringLiteral("PLS01"),
              MetinKodla(QStringLiteral("pls01-erp")), QStringLiteral("murat.yilmaz@veltra-otomotiv.com.tr"), QStringLiteral("0532 000 00 01")});
    plasiyer({QStringLiteral("D001"), QStringLiteral("Ayşe Kaya"), md5(QStringLiteral("destek1")), QStringLiteral("00"), 2,
              QStringLiteral("E"), 1, 0, 1, 1, 1, QStringLiteral("DESTEK"), QStringLiteral("DESTEK01"),
              MetinKodla(QStringLiteral("destek01-erp")), QStringLiteral("ayse.kaya@veltra-otomotiv.com.tr"), QStringLiteral("0532 000 00 02")});
    const int plasiyerSayisi = boyut == VeriBoyutu::Fixture ? 2 : 6;
    for (int i = 2; i <= plasiyerSayisi; ++i)
        plasiyer({QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                  QStringLiteral("%1 %2").arg(QStringLiteral("Saha Temsilcisi")).arg(i),
                  md5(QStringLiteral("plasiyer%1").arg(i)), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 1,
                  QStringLiteral("E"), 0, 0, 0, 0, 0, QStringLiteral("PLASIYER"), QString(), QString(), QString(), QString()});

    Yazici cari(db, QStringLiteral(
        "INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, email, vergi_no, cari_durumu, AYNICARI,"
        " IS_KARGOLIMIT, KOSUL_KODU, plasiyer_kodu, aktif, risk_limiti, sifre1, sifre2, sifre3, sifre4, sifre5, sifre6,"
        " sifre7, sifre8, sifre9, sifre10, sifre11, sifre12) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    auto cariEkle = [&](const QString& kod, const QString& isim, int sehir, const QString& durum, const QString& ayni,
                        const QString& kosulKodu, const QString& pls, const QString& sifre) {
        QVariantList v = {kod, isim,
                          QStringLiteral("Sanayi Sitesi %1. Blok No:%2").arg(1 + rnd(20)).arg(1 + rnd(80)),
                          QString::fromUtf8(Sehirler[sehir][0]), QString::fromUtf8(Sehirler[sehir][1]),
                          QStringLiteral("0%1 %2 %3 %4").arg(212 + rnd(300)).arg(100 + rnd(900)).arg(10 + rnd(89)).arg(10 + rnd(89)),
                          QStringLiteral("%1@bayi.example").arg(kod.toLower()), QStringLiteral("%1").arg(1000000000 + rnd(900000000)),
                          durum, ayni, 1, kosulKodu, pls, QStringLiteral("E"), 50000.0};
        const QString d = md5(sifre);
        for (int t = 0; t < 12; ++t)
            v << d;
        cari(v);
    };
    cariEkle(QStringLiteral("B1001"), QStringLiteral("YILDIZ OTO YEDEK PARÇA LTD. ŞTİ."), 0, QString(), QStringLiteral("G1001"),
             QStringLiteral("K20"), QStringLiteral("01"), QStringLiteral("bayi1001"));
    cariEkle(QStringLiteral("B1002"), QStringLiteral("ÖZDEMİR OTOMOTİV SAN. TİC. A.Ş."), 2, QString(), QString(),
             QStringLiteral("K10"), QStringLiteral("01"), QStringLiteral("xjq"));
    cariEkle(QStringLiteral("B1003"), QStringLiteral("YILDIZ OTO YEDEK PARÇA - ANKARA ŞUBE"), 3, QString(), QStringLiteral("G1001"),
             QStringLiteral("K20"), QStringLiteral("01"), QStringLiteral("bayi1003"));
    cariEkle(QStringLiteral("B1004"), QStringLiteral("O'NEIL OTO İTHALAT"), 4, QStringLiteral("B"), QString(),
             QStringLiteral("K30"), QStringLiteral("01"), QStringLiteral("bayi1004"));
    cariEkle(QStringLiteral("B1005"), QStringLiteral("ŞİŞLİ KARDEŞLER OTO"), 1, QStringLiteral("C"), QString(),
             QStringLiteral("K10"), QStringLiteral("02"), QStringLiteral("bayi1005"));
    for (int i = 6; i <= musteriSayisi; ++i) {
        const int sehir = rnd(int(sizeof(Sehirler) / sizeof(Sehirler[0])));
        const QString isim = QStringLiteral("%1 %2 OTO YEDEK PARÇA")
                                 .arg(QString::fromUtf8(Isimler[rnd(int(sizeof(Isimler) / sizeof(Isimler[0])))]),
                                      QString::fromUtf8(Sehirler[sehir][1]));
        cariEkle(QStringLiteral("B%1").arg(1000 + i), isim, sehir, QString(), QString(), kosullar.at(rnd(3)),
                 QStringLiteral("%1").arg(1 + rnd(plasiyerSayisi), 2, 10, QLatin1Char('0')),
                 QStringLiteral("bayi%1").arg(1000 + i));
    }

    // Products: a code of our own, the manufacturer's code with its punctuation, OEM numbers.
    Yazici stok(db, QStringLiteral(
        "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, uretici_kodu, kod_norm, uretici_norm, marka_kodu, grup_kodu, birim,"
        " liste_fiyati, alis_fiat1, doviz_tipi, kdv_orani, kutu_miktari, min_siparis, kampanya, yeni, muadil_grup, stok_not)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Yazici oem(db, QStringLiteral("INSERT OR IGNORE INTO tb_stokoem (stok_kodu, oem_no, oem_norm) VALUES (?,?,?)"));
    Yazici bakiye(db, QStringLiteral("INSERT INTO tb_stokbakiye (stok_kodu, depo_kodu, miktar, yolda) VALUES (?,?,?,?)"));
    const int markaSayisi = int(sizeof(Markalar) / sizeof(Markalar[0]));
    const int aracSayisi = int(sizeof(Araclar) / sizeof(Araclar[0]));
    const auto& gs = gruplar();
    for (int i = 1; i <= urunSayisi; ++i) {
        const int m = rnd(markaSayisi);
        const Grup& g = gs.at(rnd(gs.size()));
        const int p = rnd(g.parcalar.size());
        const QString kod = QStringLiteral("%1-%2").arg(QString::fromUtf8(Markalar[m][0])).arg(i, 7, 10, QLatin1Char('0'));
        const QString uretici = QStringLiteral("%1 %2 %3").arg(rnd(10)).arg(100 + rnd(900)).arg(100 + rnd(900));
        const QString ad = g.parcalar.at(p) + QLatin1Char(' ') + QString::fromUtf8(Araclar[rnd(aracSayisi)]);
        const double fiyat = 20.0 + rnd(500000) / 100.0;
        const int kutu = (rnd(4) == 0) ? 4 + rnd(3) * 2 : 1;
        stok({kod, ad, uretici, kodNormal(kod), kodNormal(uretici), QString::fromUtf8(Markalar[m][0]),
              QString::fromUtf8(g.kod) + QStringLiteral("%1").arg(p + 1, 2, 10, QLatin1Char('0')), QStringLiteral("ADET"),
              fiyat, fiyat * 0.55, 0, 20.0, double(kutu), double(kutu), rnd(15) == 0 ? QStringLiteral("E") : QStringLiteral("H"),
              rnd(25) == 0 ? QStringLiteral("E") : QStringLiteral("H"),
              QStringLiteral("MG%1").arg(i / 4), rnd(10) == 0 ? QStringLiteral("Montaj talimatına uyunuz.") : QString()});
        const QString oemNo = QStringLiteral("%1%2 %3 %4").arg(QChar('0' + rnd(10))).arg(QChar('A' + rnd(26)))
                                  .arg(100 + rnd(900)).arg(100 + rnd(900));
        oem({kod, oemNo, kodNormal(oemNo)});
        const int s = rnd(10);
        bakiye({kod, 1, s < 6 ? double(rnd(200)) : 0.0, s == 7 ? double(5 + rnd(50)) : 0.0});
        bakiye({kod, 2, s < 4 ? double(rnd(60)) : 0.0, 0.0});
    }
    tx.commit();

    // ERP side: the company users of the staff.
    addErpUser(erp, QStringLiteral("PLS01"), QStringLiteral("pls01-erp"));
    addErpUser(erp, QStringLiteral("DESTEK01"), QStringLiteral("destek01-erp"));
    addErpCompany(erp, QStringLiteral("VELTRA2026"), {0, 1, 2});
}

} // namespace Standin
