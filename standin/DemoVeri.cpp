/*
 * Builds a whole company database and its ERP database with generated data at one of three sizes,
 * then calls the other loaders in a fixed order. demoVeriYukle seeds a fixed random sequence,
 * writes settings, discount conditions, brands, groups, staff and customers, and draws a compact
 * draft for each product. The drafts are ordered by brand code and number and merged with the
 * hand-made products, so every product reaches the writer lambda in code order within one
 * transaction. Yazici prepares each INSERT once and is then called once per row. After the commit,
 * the ERP users are added and the account, collection, report, stock, history, basket, message,
 * banner, web, approval and merge loaders run according to size.
 */
#include "DemoVeri.h"
#include "MesajVeri.h"
#include "DemoResimleri.h"
#include "DemoWebSitesi.h"
#include "FinansVeri.h"
#include "TahsilatVeri.h"
#include "GecmisVeri.h"
#include "OnayVeri.h"
#include "BirlestirmeVeri.h"
#include "RaporVeri.h"
#include "SiparisVeri.h"
#include "StokHareketVeri.h"
#include "erp/ErpSchema.h"

#include "base/Clock.h"
#include "base/Database.h"
#include "base/DbError.h"
#include "base/Metin.h"
#include "base/Transaction.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace Standin {

// Login code, password, role. Each password is the one hashed into the customer or staff row of
// the same code further down, so a change here must be made there too.
const DemoKullanici DemoKullanicilari[] = {
    {"B1001", "bayi1001", "bayi"},
    {"B1002", "xjq", "bayi"},          // default password: the login forces its change
    {"P001", "plasiyer1", "plasiyer"},
    {"D001", "destek1", "destek"},
};
const int DemoKullaniciSayisi = int(sizeof(DemoKullanicilari) / sizeof(DemoKullanicilari[0]));

namespace {

// Prepares its statement once in the constructor, which throws DbError with the SQL when
// preparation fails. Each call then binds the list by position and executes, so the list must
// match the placeholders in count and order.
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

// Code and name of each brand. A row's index is the brand number stored in Taslak::marka and the
// index into MarkaParcalari. Its code becomes the prefix of generated product codes, and the sort
// further down orders by it.
const char* const Markalar[][2] = {
    {"BSC", "BOSCH"}, {"VLO", "VALEO"}, {"MNN", "MANN FILTER"}, {"SCH", "SACHS"}, {"TRW", "TRW"},
    {"LMF", "LEMFÖRDER"}, {"FEB", "FEBI BILSTEIN"}, {"MHL", "MAHLE"}, {"GTS", "GATES"}, {"NGK", "NGK"},
    {"DYC", "DAYCO"}, {"SKF", "SKF"}, {"ELR", "ELRING"}, {"HLL", "HELLA"}, {"DLP", "DELPHI"},
    {"CTT", "CONTITECH"}, {"MOG", "MOOG"}, {"BRM", "BREMBO"}, {"FRD", "FERODO"}, {"KYB", "KAYABA"},
    {"OZK", "ÖZKAN OTO"}, {"ISK", "İŞBİR KAUÇUK"}, {"CGR", "ÇAĞRI DÖKÜM"}, {"YSN", "YEŞİLIRMAK"},
};

// A kind of part: its name as the trade writes it, a typical list price in TL, and the engines it
// belongs to.
enum class Yakit : quint8 { Hepsi, Benzin, Dizel };
struct Parca { QString ad; double fiyat; Yakit yakit = Yakit::Hepsi; };
// kod is the two-digit main group. A subgroup code is kod followed by the part's one-based
// position in two digits, for example "01" and FREN DİSKİ giving "0103".
struct Grup { const char* kod; const char* ad; QList<Parca> parcalar; };

// Built once on first use as a function-local static; part and group positions in it are stored as
// quint8 elsewhere.
const QList<Grup>& gruplar()
{
    static const QList<Grup> g = {
        {"01", "FREN SİSTEMİ", {{"FREN BALATASI ÖN", 900}, {"FREN BALATASI ARKA", 700}, {"FREN DİSKİ", 1500},
                                {"FREN KALİPERİ", 3500}, {"FREN HORTUMU", 250}, {"FREN MERKEZİ", 2200}}},
        {"02", "FİLTRE", {{"YAĞ FİLTRESİ", 250}, {"HAVA FİLTRESİ", 350}, {"POLEN FİLTRESİ", 300}, {"YAKIT FİLTRESİ", 500}}},
        {"03", "SÜSPANSİYON", {{"AMORTİSÖR ÖN", 2200}, {"AMORTİSÖR ARKA", 1600}, {"SALINCAK", 1800}, {"ROTİL", 450},
                               {"ROT BAŞI", 500}, {"Z ROT", 300}, {"HELEZON YAY", 900}}},
        {"04", "MOTOR", {{"TRİGER SETİ", 3500}, {"SU POMPASI", 1800}, {"TERMOSTAT", 700}, {"SİLİNDİR KAPAK CONTASI", 1200},
                         {"KRANK KEÇESİ", 250}, {"MOTOR KULAĞI", 900}, {"GERGİ RULMANI", 800}, {"V KAYIŞI", 400}}},
        {"05", "ELEKTRİK", {{"BUJİ", 200, Yakit::Benzin}, {"ATEŞLEME BOBİNİ", 1500, Yakit::Benzin}, {"MARŞ MOTORU", 6500},
                            {"ALTERNATÖR", 8500}, {"FAR", 5500}, {"STOP LAMBASI", 2200}, {"SİS FARI", 1100}}},
        {"06", "ŞANZIMAN VE DEBRİYAJ", {{"DEBRİYAJ SETİ", 6500}, {"DEBRİYAJ BASKI", 3500}, {"VOLAN", 9500},
                                        {"AKS KÖRÜĞÜ", 350}, {"AKS MİLİ", 4500}}},
        {"07", "SOĞUTMA VE KLİMA", {{"RADYATÖR", 3800}, {"KLİMA KOMPRESÖRÜ", 12000}, {"FAN MOTORU", 3500},
                                    {"KALORİFER MOTORU", 2500}, {"GENLEŞME KABI", 650}}},
        {"08", "YAKIT VE EGZOZ", {{"YAKIT POMPASI", 4200}, {"ENJEKTÖR", 7500}, {"EGZOZ SUSTURUCU", 2800},
                                  {"TURBO", 18000, Yakit::Dizel}, {"EGR VALFİ", 5200}}},
        {"09", "KAPORTA VE AYNA", {{"AYNA CAMI", 450}, {"SİLECEK SÜPÜRGESİ", 400}, {"KAPI KOLU", 350}, {"TAMPON BRAKETİ", 250}}},
        {"10", "RULMAN VE DİREKSİYON", {{"TEKER RULMANI", 1400}, {"DİREKSİYON KUTUSU", 14000}, {"DİREKSİYON POMPASI", 6500},
                                        {"ROT MİLİ", 650}}},
    };
    return g;
}

// Vehicle names as the makers write them (Latin capitals: CIVIC, TDCI), not upper-cased the Turkish way.
const char* const Araclar[] = {
    "DOBLO 1.3 MJT", "FOCUS 1.6 TDCI", "MEGANE III 1.5 DCI", "CLIO IV 1.2", "CORSA D 1.3 CDTI",
    "ASTRA J 1.6", "GOLF VII 1.6 TDI", "PASSAT B8 2.0 TDI", "POLO 1.4", "CONNECT 1.8 TDCI",
    "LINEA 1.3 MJT", "EGEA 1.4", "TRANSIT 2.2 TDCI", "FLUENCE 1.5 DCI", "COROLLA 1.6",
    "ACCENT ERA 1.5 CRDI", "I20 1.4", "CIVIC 1.6", "FIESTA 1.4", "PARTNER 1.6 HDI",
};

// arac indexes Araclar. The leading space keeps a suffix whole: "FOCUS 1.6 TDCI" matches " TDCI",
// while "CLIO IV 1.2" matches nothing and counts as petrol.
bool dizel(int arac)
{
    const QString ad = QString::fromLatin1(Araclar[arac]);
    for (const char* motor : {" MJT", " TDCI", " DCI", " CDTI", " TDI", " HDI", " CRDI"})
        if (ad.endsWith(QLatin1String(motor)))
            return true;
    return false;
}

// The kinds of parts each brand makes, in the order of Markalar: MANN sells filters, NGK plugs
// and coils, BREMBO brakes.
const char* const MarkaParcalari[] = {
    /* BOSCH */ "FREN BALATASI ÖN|FREN BALATASI ARKA|FREN DİSKİ|YAĞ FİLTRESİ|HAVA FİLTRESİ|POLEN FİLTRESİ|YAKIT FİLTRESİ|BUJİ|"
                "ATEŞLEME BOBİNİ|MARŞ MOTORU|ALTERNATÖR|YAKIT POMPASI|ENJEKTÖR|SİLECEK SÜPÜRGESİ",
    /* VALEO */ "DEBRİYAJ SETİ|DEBRİYAJ BASKI|VOLAN|ALTERNATÖR|MARŞ MOTORU|FAR|SİS FARI|STOP LAMBASI|RADYATÖR|KLİMA KOMPRESÖRÜ|"
                "FAN MOTORU|KALORİFER MOTORU|SİLECEK SÜPÜRGESİ|EGR VALFİ",
    /* MANN FILTER */ "YAĞ FİLTRESİ|HAVA FİLTRESİ|POLEN FİLTRESİ|YAKIT FİLTRESİ",
    /* SACHS */ "AMORTİSÖR ÖN|AMORTİSÖR ARKA|DEBRİYAJ SETİ|DEBRİYAJ BASKI|VOLAN",
    /* TRW */ "FREN BALATASI ÖN|FREN BALATASI ARKA|FREN DİSKİ|FREN KALİPERİ|FREN HORTUMU|FREN MERKEZİ|SALINCAK|ROTİL|ROT BAŞI|"
              "ROT MİLİ|DİREKSİYON KUTUSU|DİREKSİYON POMPASI",
    /* LEMFÖRDER */ "SALINCAK|ROTİL|ROT BAŞI|Z ROT|ROT MİLİ|MOTOR KULAĞI",
    /* FEBI BILSTEIN */ "SALINCAK|ROTİL|Z ROT|TERMOSTAT|MOTOR KULAĞI|GERGİ RULMANI|GENLEŞME KABI|AKS KÖRÜĞÜ|AKS MİLİ|"
                        "TEKER RULMANI|KAPI KOLU|FREN HORTUMU",
    /* MAHLE */ "YAĞ FİLTRESİ|HAVA FİLTRESİ|POLEN FİLTRESİ|YAKIT FİLTRESİ|TERMOSTAT|RADYATÖR|KLİMA KOMPRESÖRÜ|TURBO",
    /* GATES */ "TRİGER SETİ|V KAYIŞI|GERGİ RULMANI|SU POMPASI",
    /* NGK */ "BUJİ|ATEŞLEME BOBİNİ",
    /* DAYCO */ "TRİGER SETİ|V KAYIŞI|GERGİ RULMANI|SU POMPASI",
    /* SKF */ "TEKER RULMANI|TRİGER SETİ|SU POMPASI|GERGİ RULMANI|AKS KÖRÜĞÜ",
    /* ELRING */ "SİLİNDİR KAPAK CONTASI|KRANK KEÇESİ",
    /* HELLA */ "FAR|STOP LAMBASI|SİS FARI|FAN MOTORU|KALORİFER MOTORU",
    /* DELPHI */ "ENJEKTÖR|YAKIT POMPASI|ATEŞLEME BOBİNİ|FREN BALATASI ÖN|FREN DİSKİ|ROT BAŞI|ROTİL",
    /* CONTITECH */ "TRİGER SETİ|V KAYIŞI|GERGİ RULMANI",
    /* MOOG */ "SALINCAK|ROTİL|ROT BAŞI|Z ROT|ROT MİLİ",
    /* BREMBO */ "FREN BALATASI ÖN|FREN BALATASI ARKA|FREN DİSKİ|FREN KALİPERİ|FREN MERKEZİ",
    /* FERODO */ "FREN BALATASI ÖN|FREN BALATASI ARKA|FREN DİSKİ|FREN HORTUMU|FREN MERKEZİ",
    /* KAYABA */ "AMORTİSÖR ÖN|AMORTİSÖR ARKA|HELEZON YAY",
    /* ÖZKAN OTO */ "AYNA CAMI|KAPI KOLU|TAMPON BRAKETİ|GENLEŞME KABI",
    /* İŞBİR KAUÇUK */ "MOTOR KULAĞI|AKS KÖRÜĞÜ",
    /* ÇAĞRI DÖKÜM */ "FREN DİSKİ|VOLAN",
    /* YEŞİLIRMAK */ "RADYATÖR|EGZOZ SUSTURUCU",
};

// Keeps the two brand tables the same length; the rows must also stay in the same order, because
// markaParcalari looks each list up by brand index.
static_assert(sizeof(MarkaParcalari) / sizeof(MarkaParcalari[0]) == sizeof(Markalar) / sizeof(Markalar[0]));

// A part of the list above: main group and position in it.
struct ParcaYeri { quint8 grup, parca; };

// Per brand, the parts it makes; each resolved once against the groups.
const std::vector<std::vector<ParcaYeri>>& markaParcalari()
{
    // Resolved once on first call. Each name is looked up by a linear scan of every group, and the
    // first match wins. An unlisted name throws DbError, so a typo in MarkaParcalari stops the
    // first load.
    static const std::vector<std::vector<ParcaYeri>> m = [] {
        std::vector<std::vector<ParcaYeri>> out;
        for (const char* liste : MarkaParcalari) {
            std::vector<ParcaYeri> yerler;
            for (const QString& ad : QString::fromUtf8(liste).split(QLatin1Char('|'))) {
                bool bulundu = false;
                for (int g = 0; g < gruplar().size() && !bulundu; ++g)
                    for (int p = 0; p < gruplar().at(g).parcalar.size() && !bulundu; ++p)
                        if (gruplar().at(g).parcalar.at(p).ad == ad) {
                            yerler.push_back({quint8(g), quint8(p)});
                            bulundu = true;
                        }
                if (!bulundu)
                    throw DbError(DbError::Kind::Statement, QStringLiteral("Tanımsız parça: %1").arg(ad));
            }
            out.push_back(std::move(yerler));
        }
        return out;
    }();
    return m;
}

// City and district; the row index is the sehir argument of cariEkle.
const char* const Sehirler[][2] = {
    {"İSTANBUL", "İKİTELLİ"}, {"İSTANBUL", "ÜMRANİYE"}, {"ANKARA", "OSTİM"}, {"ANKARA", "SİTELER"},
    {"İZMİR", "BORNOVA"}, {"BURSA", "NİLÜFER"}, {"KONYA", "KARATAY"}, {"ADANA", "SEYHAN"},
    {"GAZİANTEP", "ŞEHİTKAMİL"}, {"KAYSERİ", "MELİKGAZİ"}, {"ESKİŞEHİR", "ODUNPAZARI"}, {"ŞANLIURFA", "HALİLİYE"},
};

const char* const Isimler[] = {
    "YILDIZ", "ÖZDEMİR", "ÇELİK", "ŞAHİN", "AYDIN", "KILIÇ", "DOĞAN", "GÜNEŞ", "ERDOĞAN", "KOÇ",
    "ARSLAN", "TÜRKMEN", "IŞIK", "ÖZTÜRK", "KARAKAYA", "BİLGİN", "ÇAKIR", "AKGÜL", "OĞUZ", "UÇAR",
};

// Every password column written in this file goes through this one function, so the stored forms
// match the logins in DemoKullanicilari.
QString md5(const QString& sifre) { return Md5Hex1254(sifre); }

// Writes the single settings row. The value list follows the 57 columns one for one, so adding a
// column means adding a placeholder and a value at the same position.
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
        " MUSTERIISIM, FIYATSEKMESI, SIPARIS_UYARISI, SANALPOS_WEB_ADRESYENI,"
        " SEPET_HIZLICARI)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"))({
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
        1, 1, QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("E"),
        QStringLiteral("https://b2b.veltra-otomotiv.com.tr/sanalpos/"), 1});
}

// The vehicle of each name above: make, model, and a model that shares the same parts.
struct AracTanim { const char* marka; const char* model; int kardes; };
// Kept in the order of Araclar, so a vehicle index is valid in both. kardes is the index of
// another vehicle, for example FOCUS (1) pointing to CONNECT (9); the link is not always mutual
// (DOBLO points to LINEA, LINEA back to DOBLO, EGEA to LINEA).
const AracTanim AracModelleri[] = {
    {"FIAT", "DOBLO", 10}, {"FORD", "FOCUS", 9}, {"RENAULT", "MEGANE", 13}, {"RENAULT", "CLIO", 2},
    {"OPEL", "CORSA", 5}, {"OPEL", "ASTRA", 4}, {"VOLKSWAGEN", "GOLF", 7}, {"VOLKSWAGEN", "PASSAT", 6},
    {"VOLKSWAGEN", "POLO", 6}, {"FORD", "CONNECT", 12}, {"FIAT", "LINEA", 0}, {"FIAT", "EGEA", 10},
    {"FORD", "TRANSIT", 9}, {"RENAULT", "FLUENCE", 2}, {"TOYOTA", "COROLLA", 14}, {"HYUNDAI", "ACCENT ERA", 16},
    {"HYUNDAI", "I20", 15}, {"HONDA", "CIVIC", 17}, {"FORD", "FIESTA", 1}, {"PEUGEOT", "PARTNER", 19},
};
// Written with a one-based sira in this order.
const char* const AracMarkalari[] = {"FIAT", "FORD", "RENAULT", "OPEL", "VOLKSWAGEN", "TOYOTA", "HYUNDAI", "HONDA", "PEUGEOT"};

// Linear search by make and model; throws DbError for a pair not listed, so a hand-made product
// naming an unknown vehicle stops the load.
int aracNo(const char* marka, const char* model)
{
    for (int i = 0; i < int(sizeof(AracModelleri) / sizeof(AracModelleri[0])); ++i)
        if (qstrcmp(AracModelleri[i].marka, marka) == 0 && qstrcmp(AracModelleri[i].model, model) == 0)
            return i;
    throw DbError(DbError::Kind::Statement, QStringLiteral("Tanımsız araç: %1 %2").arg(QString::fromUtf8(marka), QString::fromUtf8(model)));
}

// A fixed, well-spread number per product and attribute: the catalogue extras of a product do not
// depend on the order the products are written in.
quint64 karistir(quint64 x)
{
    // Adds a constant, then alternates xor-shifts and multiplications, so consecutive inputs such
    // as product numbers give unrelated 64-bit values.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A product as it is written: the catalogue tables it touches and its balances per depot.
struct UrunSatiri {
    // kod is the unique product code, uretici the manufacturer's code with its spaces, marka the
    // brand code, and grup the four-digit subgroup code.
    QString kod, ad, uretici, marka, grup;
    double fiyat = 0;
    int doviz = 0;
    double kutu = 1;
    // Written to min_siparis, falling back to kutu when zero.
    double minSiparis = 0;   // 0: the box size
    int iskontoKisit = 0;    // highest extra discount in percent; 0: none allowed
    QString uyari;           // asked before the product goes into a basket
    bool kampanya = false, yeni = false;
    QString not_;
    // Products sharing a nonzero number are equivalents. Generated groups stay at most 1880, which
    // keeps the hand-made 9001 apart from them.
    int muadil = 0;
    QString raf, aciklama1, aciklama2, altGrup2;
    double kritik = 5;
    QString tedarik;
    double fabrika = 0;
    bool bayi = true;
    int renk = 0;
    // Index d stands for depot code d + 1. Only depots marked here get a balance row, and depot 3
    // is off unless set.
    bool depo[3] = {true, true, false};
    double miktar[3] = {0, 0, 0};
    double yolda[3] = {0, 0, 0};
    double malkabul[3] = {0, 0, 0};
    // Issued quantity; the written receipt total is miktar + cikis, so a stock of 120 with 35
    // issued records 155 received.
    double cikis[3] = {0, 0, 0};
    QStringList oem;
    // Indices into AracModelleri.
    QList<int> araclar;
    QString kmpKodu;
    double kmpOran = 0, kmpNet = 0;
    // Complementary set id, 1 to 4 as written to tb_tamamlayici_urun; 0 means none.
    int tamamlayici = 0;
    QList<QPair<QString, QByteArray>> resimler;   // file name, picture
};

// Pictures of the parts: a plain drawing per main group, so that every picture decodes and the
// catalogue view has something to show.
QImage parcaResmi(int grup, int kare = 0, QSize boyut = QSize(160, 120))
{
    // Hue is grup * 37 mod 360 (group 5 gives 185); kare rotates the drawing by 30 degrees per
    // frame, and grup % 5 picks one of five shapes.
    QImage img(boyut, QImage::Format_RGB32);
    const QColor renk = QColor::fromHsv((grup * 37) % 360, 110, 225);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, 0, boyut.height());
    zemin.setColorAt(0, renk.lighter(150));
    zemin.setColorAt(1, renk);
    p.fillRect(img.rect(), zemin);
    const qreal w = boyut.width(), h = boyut.height();
    p.translate(w / 2, h / 2);
    p.rotate(kare * 30.0);
    // Line width scales with the width but never drops below 1.5: a 160-pixel picture gets about
    // 2.67, a 64-pixel one 1.5.
    p.setPen(QPen(QColor(45, 45, 50), qMax<qreal>(1.5, w / 60)));
    p.setBrush(QColor(196, 198, 204));
    switch (grup % 5) {
    case 0:   // disc
        p.drawEllipse(QPointF(0, 0), h * 0.38, h * 0.38);
        p.setBrush(renk.darker(130));
        p.drawEllipse(QPointF(0, 0), h * 0.12, h * 0.12);
        break;
    case 1:   // cartridge
        p.drawRoundedRect(QRectF(-w * 0.18, -h * 0.36, w * 0.36, h * 0.72), 6, 6);
        for (int i = -2; i <= 2; ++i)
            p.drawLine(QPointF(-w * 0.18, i * h * 0.12), QPointF(w * 0.18, i * h * 0.12));
        break;
    case 2:   // spring
        for (int i = -3; i <= 3; ++i)
            p.drawEllipse(QPointF(0, i * h * 0.09), w * 0.16, h * 0.05);
        break;
    case 3:   // belt over two wheels
        p.drawEllipse(QPointF(-w * 0.2, 0), h * 0.18, h * 0.18);
        p.drawEllipse(QPointF(w * 0.2, 0), h * 0.12, h * 0.12);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(-w * 0.36, -h * 0.22, w * 0.7, h * 0.44), h * 0.2, h * 0.2);
        break;
    default:  // lamp
        p.drawPie(QRectF(-w * 0.3, -h * 0.3, w * 0.6, h * 0.6), 90 * 16, 180 * 16);
        p.drawRect(QRectF(0, -h * 0.1, w * 0.22, h * 0.2));
        break;
    }
    p.end();
    return img;
}

// Quality 85 matters only for lossy formats. A failed save returns an empty array, and the writer
// skips empty pictures.
QByteArray resimBaytlari(const QImage& img, const char* bicim)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, bicim, 85))
        return {};
    return b;
}

// An animated GIF of a few frames in a 16-colour palette. Qt reads GIF but does not write it;
// the pixels go out uncompressed (a clear code before the code table grows), which every
// decoder accepts.
QByteArray gifYaz(const QList<QImage>& kareler, int gecikme)
{
    // Four greys (0, 80, 160, 240) and twelve hues 30 degrees apart, so every palette index fits
    // in four bits.
    QList<QRgb> palet;
    for (int i = 0; i < 16; ++i)
        palet << (i < 4 ? qRgb(i * 80, i * 80, i * 80) : QColor::fromHsv((i - 4) * 30, 160, 220).rgb());
    // Expects at least one frame; every frame is written at the first frame's width and height.
    const int w = kareler.first().width();
    const int h = kareler.first().height();
    QByteArray out("GIF89a");
    auto u16 = [&out](int v) { out.append(char(v & 0xFF)); out.append(char((v >> 8) & 0xFF)); };
    u16(w);
    u16(h);
    out.append(char(0xB3));   // global palette of 16 colours
    out.append(char(0));
    out.append(char(0));
    for (const QRgb c : palet) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // The 19 bytes are passed as an explicit length because the block contains zero bytes.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);   // loop for ever
    for (const QImage& kare : kareler) {
        // Threshold dithering maps each pixel to the nearest palette entry, and the index is
        // masked to four bits below.
        const QImage ix = kare.convertToFormat(QImage::Format_Indexed8, palet, Qt::ThresholdDither);
        out.append("\x21\xF9\x04\x04", 4);
        // GIF delays are in hundredths of a second, so the 40 used by the products gives 0.4 s per
        // frame.
        u16(gecikme);
        out.append(char(0));
        out.append(char(0));
        // Each frame covers the whole canvas from 0,0 and uses the global palette.
        out.append(char(0x2C));
        u16(0);
        u16(0);
        u16(w);
        u16(h);
        out.append(char(0));
        // A minimum code size of 4 makes every code 5 bits wide, with 16 as the clear code and 17
        // as the end code.
        out.append(char(4));  // minimum code size: 16 colours
        QByteArray veri;
        quint32 birikim = 0;
        int bit = 0;
        // Packs codes least significant bit first and pushes out each full byte, so at most 7 bits
        // wait in birikim.
        auto kod = [&](int k) {
            birikim |= quint32(k) << bit;
            bit += 5;
            while (bit >= 8) {
                veri.append(char(birikim & 0xFF));
                birikim >>= 8;
                bit -= 8;
            }
        };
        kod(16);
        int sayac = 0;
        for (int y = 0; y < h; ++y) {
            const uchar* satir = ix.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                // After a clear the decoder's next free code is 18; the 11 codes after the first
                // raise it to 29, still below 32, where codes would widen to 6 bits.
                if (sayac == 12) {
                    kod(16);
                    sayac = 0;
                }
                kod(satir[x] & 0x0F);
                ++sayac;
            }
        }
        // The end code goes out before the last partial byte is flushed, so it is not lost.
        kod(17);
        if (bit > 0)
            veri.append(char(birikim & 0xFF));
        // Image data goes out in sub-blocks of at most 255 bytes, each led by its length, and a
        // zero-length block ends the frame.
        for (int i = 0; i < veri.size(); i += 255) {
            const QByteArray blok = veri.mid(i, 255);
            out.append(char(blok.size()));
            out.append(blok);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

// Products with known attributes, present in every data set: together they show every stock
// state, campaign kind, equivalents, complementary groups, pictures and a staff-only product.
QList<UrunSatiri> sabitUrunler()
{
    // urun returns a reference into l, which is only valid until the next append. Each block
    // therefore finishes with its product before the next urun call. raf numbers the hand-made
    // products S-01, S-02 and so on in order of creation.
    QList<UrunSatiri> l;
    auto urun = [&l](const char* kod, const char* ad, const char* uretici, const char* marka, const char* grup, double fiyat) -> UrunSatiri& {
        UrunSatiri u;
        u.kod = QString::fromUtf8(kod);
        u.ad = QString::fromUtf8(ad);
        u.uretici = QString::fromUtf8(uretici);
        u.marka = QString::fromUtf8(marka);
        u.grup = QString::fromUtf8(grup);
        u.fiyat = fiyat;
        u.raf = QStringLiteral("S-%1").arg(l.size() + 1, 2, 10, QLatin1Char('0'));
        l << u;
        return l.last();
    };
    {
        // Shares equivalent group 9001 with TRW-GDB1550 below. Its numbers show stock in both main
        // depots: 120 plus 14, with 35 issued from depot 1.
        UrunSatiri& u = urun("BSC-0986494104", "FREN BALATASI ÖN DOBLO 1.3 MJT", "0 986 494 104", "BSC", "0101", 640.0);
        u.muadil = 9001;
        u.miktar[0] = 120; u.miktar[1] = 14; u.cikis[0] = 35;
        u.oem = {QStringLiteral("77 36 2 155"), QStringLiteral("9 948 101")};
        u.araclar = {aracNo("FIAT", "DOBLO"), aracNo("FIAT", "LINEA")};
        u.kmpKodu = QStringLiteral("KMP-KIS"); u.kmpOran = 10;
        u.tamamlayici = 1;
        u.not_ = QStringLiteral("Aşınma uyarı kablosu kutunun içindedir. Montajdan sonra balata alıştırması yapınız.");
        u.iskontoKisit = 15;
        u.aciklama1 = QStringLiteral("ÖN AKS");
        u.altGrup2 = QStringLiteral("OES");
        // One picture in each of the three formats; the GIF has three 64x48 frames rotated 0, 30
        // and 60 degrees.
        u.resimler = {{QStringLiteral("BSC-0986494104.png"), resimBaytlari(parcaResmi(0), "PNG")},
                      {QStringLiteral("BSC-0986494104-2.jpg"), resimBaytlari(parcaResmi(0, 1), "JPG")},
                      {QStringLiteral("BSC-0986494104-3.gif"),
                       gifYaz({parcaResmi(0, 0, QSize(64, 48)), parcaResmi(0, 1, QSize(64, 48)), parcaResmi(0, 2, QSize(64, 48))}, 40)}};
    }
    {
        UrunSatiri& u = urun("TRW-GDB1550", "FREN BALATASI ÖN DOBLO 1.3 MJT", "GDB1550", "TRW", "0101", 585.5);
        u.muadil = 9001;
        u.oem = {QStringLiteral("77362155")};
        u.araclar = {aracNo("FIAT", "DOBLO")};
        u.altGrup2 = QStringLiteral("AM");
    }
    {
        UrunSatiri& u = urun("MNN-W7128", "YAĞ FİLTRESİ FOCUS 1.6 TDCI", "W 712/8", "MNN", "0201", 185.0);
        u.yeni = true; u.renk = 1;
        // The order minimum of 1 overrides the box size, which would otherwise be written as the
        // minimum.
        u.kutu = 12; u.minSiparis = 1;   // sold by the piece, packed by twelve
        u.yolda[0] = 40; u.miktar[1] = 25;
        u.oem = {QStringLiteral("1 109 AJ")};
        u.araclar = {aracNo("FORD", "FOCUS"), aracNo("FORD", "CONNECT")};
        u.tamamlayici = 3;
        u.resimler = {{QStringLiteral("MNN-W7128.png"), resimBaytlari(parcaResmi(1), "PNG")}};
    }
    {
        UrunSatiri& u = urun("SCH-3000951", "DEBRİYAJ SETİ MEGANE III 1.5 DCI", "3000 951 094", "SCH", "0601", 4250.0);
        // The only hand-made product with a depot-3 row; doviz 2 is written as its currency type.
        u.miktar[0] = 3; u.depo[2] = true; u.miktar[2] = 6;
        u.oem = {QStringLiteral("30 21 000 15R")};
        u.araclar = {aracNo("RENAULT", "MEGANE"), aracNo("RENAULT", "FLUENCE")};
        u.kmpKodu = QStringLiteral("KMP-NET"); u.kmpNet = 3490.0;
        u.tamamlayici = 4;
        u.doviz = 2;
        u.resimler = {{QStringLiteral("SCH-3000951.png"), resimBaytlari(parcaResmi(5), "PNG")},
                      {QStringLiteral("SCH-3000951.jpg"), resimBaytlari(parcaResmi(5, 2), "JPG")}};
    }
    {
        // No quantities are set, so it has zero balances in depots 1 and 2, with an order minimum
        // of 5.
        UrunSatiri& u = urun("OZK-1045", "SİLECEK SUYU ŞİŞESİ DOBLO", "1045-D", "OZK", "0902", 395.0);
        u.tedarik = QStringLiteral("S"); u.renk = 2;
        u.minSiparis = 5;
        u.araclar = {aracNo("FIAT", "DOBLO")};
    }
    {
        UrunSatiri& u = urun("FRD-DDF1550", "FREN DİSKİ ÖN DOBLO 1.3 MJT", "DDF1550", "FRD", "0103", 1120.0);
        u.tedarik = QStringLiteral("A");
        u.miktar[0] = 50;
        u.iskontoKisit = 10;
        u.uyari = QStringLiteral("Fren diskleri aks başına çift olarak değiştirilmelidir. Devam etmek istiyor musunuz?");
        u.araclar = {aracNo("FIAT", "DOBLO")};
        u.tamamlayici = 1;
    }
    {
        UrunSatiri& u = urun("GTS-K015603XS", "TRİGER SETİ FOCUS 1.6 TDCI", "K015603XS", "GTS", "0401", 2890.0);
        u.yeni = true; u.renk = 3;
        u.malkabul[0] = 20;
        u.araclar = {aracNo("FORD", "FOCUS")};
        u.tamamlayici = 2;
    }
    {
        UrunSatiri& u = urun("VLO-826704", "DEBRİYAJ SETİ FOCUS 1.6 TDCI", "KIT826704", "VLO", "0601", 3975.0);
        // No depot stock, only factory stock of 150.
        u.fabrika = 150;
        u.araclar = {aracNo("FORD", "FOCUS")};
    }
    {
        UrunSatiri& u = urun("HLL-1N0009295", "SİS FARI FIESTA 1.4", "1N0 009 295-021", "HLL", "0507", 1150.0);
        u.miktar[0] = 8;
        u.aciklama1 = QStringLiteral("SOL");
        u.araclar = {aracNo("FORD", "FIESTA")};
    }
    {
        UrunSatiri& u = urun("BSC-0242236", "BUJİ CLIO IV 1.2", "0 242 236 566", "BSC", "0501", 210.0);
        // Written with bayi_gorsun "H".
        u.bayi = false;
        u.miktar[0] = 300;
        u.araclar = {aracNo("RENAULT", "CLIO")};
    }
    return l;
}

// A product drawn by the generator's random sequence, kept small until it is written in code
// order (a million of them stay in memory).
struct Taslak {
    // Fields are narrowed to quint8 and quint16 to keep a million drafts small. durum from 0 to 9
    // picks the stock state: below 6 depot-1 stock (which may still draw 0), below 4 also depot-2
    // stock, 7 only goods in transit, and 8 possibly goods awaiting receipt later. kurus from 0 to
    // 499999 scales the price.
    int no = 0;
    quint8 marka = 0, grup = 0, parca = 0, arac = 0, kutu = 1, durum = 0;
    bool kampanya = false, yeni = false, notVar = false;
    quint16 uretici[3] = {0, 0, 0};
    char oemRakam = '0', oemHarf = 'A';
    quint16 oem[2] = {0, 0};
    int kurus = 0;
    quint16 miktar1 = 0, yolda1 = 0, miktar2 = 0;
};

// Orders the first customers placed before, in the ERP and delivered in full (so they leave no
// open balance), an open supplier order, and the baskets of a few customers.
void gecmisVeSepetYukle(const QString& sirket, const QString& erp, const QStringList& kodlar)
{
    // Without sample codes there is nothing to pick from, and the modulo by n below would divide
    // by zero.
    if (kodlar.isEmpty())
        return;
    const QDate bugun = Clock::today();
    const int n = int(kodlar.size());
    // List prices are read from the company database written by demoVeriYukle. A code that is not
    // there throws DbError. finish() frees the result so the same query can run again for the next
    // code.
    QSqlQuery fiyatSorgu(Database::connection(sirket));
    fiyatSorgu.prepare(QStringLiteral("SELECT liste_fiyati FROM tb_stoksabit WHERE stok_kodu = ?"));
    auto fiyat = [&fiyatSorgu](const QString& kod) {
        fiyatSorgu.addBindValue(kod);
        if (!fiyatSorgu.exec() || !fiyatSorgu.next())
            throw DbError(DbError::Kind::Statement, QStringLiteral("Ürün bulunamadı: %1").arg(kod));
        const double f = fiyatSorgu.value(0).toDouble();
        fiyatSorgu.finish();
        return f;
    };
    {
        // The ERP rows go in their own transaction, committed before the basket rows are written
        // to the company database.
        QSqlDatabase e = Database::connection(erp);
        Transaction tx(erp);
        Yazici baslik(e, QStringLiteral(
            "INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, SUBE_KODU, CARI_KODU, TARIH, KAYITTARIHI, PLA_KODU, ACIKLAMA,"
            " BRUTTUTAR, KDV, GENELTOPLAM, FATKALEM_ADEDI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
        Yazici kalem(e, QStringLiteral(
            "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_ACIKLAMA,"
            " STHAR_CARIKOD, SUBE_KODU, DEPO_KODU, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV, STRA_SIPKONT, FIRMA_DOVTUT)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        int belge = 0;
        auto siparis = [&](const QString& ftirsip, const QString& gcKod, const QString& cari, const QDate& tarih,
                           const QStringList& urunler, bool teslimEdildi) {
            // A counter shared by every order written here, padded to 14 digits: the first is
            // H00000000000001.
            const QString no = QStringLiteral("H%1").arg(++belge, 14, 10, QLatin1Char('0'));
            const QString zaman = QDateTime(tarih, QTime(10, 30)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            QList<double> fiyatlar;
            double toplam = 0;
            for (int i = 0; i < urunler.size(); ++i) {
                fiyatlar << fiyat(urunler.at(i));
                // Line i has quantity 1 + i % 3, giving 1, 2, 3, 1, 2, 3; the header total is the
                // sum of price times that quantity.
                toplam += fiyatlar.last() * (1 + i % 3);
            }
            // VAT is taken as 20 percent: a total of 1000 gives 200 tax and 1200 overall.
            baslik({no, ftirsip, 0, cari, zaman, zaman, QStringLiteral("01"), QStringLiteral("B2B sipariş"), toplam,
                    toplam * 0.2, toplam * 1.2, double(urunler.size())});
            for (int i = 0; i < urunler.size(); ++i) {
                const double miktar = 1 + i % 3;
                // The last value is the full line quantity when delivered and 0 otherwise; SIRA
                // and STRA_SIPKONT both get the one-based line number.
                kalem({urunler.at(i), no, ftirsip, gcKod, QStringLiteral("H"), zaman, cari, cari, 0, 1, i + 1, miktar,
                       fiyatlar.at(i), fiyatlar.at(i), 20.0, i + 1, teslimEdildi ? miktar : 0.0});
            }
        };
        // Customers B1001 to B1005, each with three orders in each of two years, six drawn lines
        // per order.
        for (int c = 0; c < 5; ++c) {
            const QString cari = QStringLiteral("B%1").arg(1001 + c);
            for (int yil = 0; yil < 2; ++yil) {
                for (int o = 0; o < 3; ++o) {
                    QStringList urunler;
                    for (int l = 0; l < 6; ++l)
                        urunler << kodlar.at((c * 41 + o * 13 + l * 7 + yil * 101) % n);
                    if (c == 0 && o == 0) {
                        urunler << QStringLiteral("BSC-0986494104") << QStringLiteral("SCH-3000951");
                        if (yil == 1)
                            urunler << QStringLiteral("MNN-W7128");
                    }
                    // A small sample can wrap onto the same code, and with n = 1 every line does;
                    // duplicates are dropped so an order never lists a product twice.
                    urunler.removeDuplicates();
                    // This year's orders are 3, 28 and 53 days back, but never before 1 January,
                    // so on 10 January the later two fall on 1 January. Last year's fall on the
                    // 10th to 14th of February, June and October.
                    const QDate tarih = yil == 0 ? bugun.addDays(-qMin(bugun.dayOfYear() - 1, 3 + 25 * o))
                                                 : QDate(bugun.year() - 1, 2 + 4 * o, 10 + c);
                    siparis(QStringLiteral("6"), QStringLiteral("C"), cari, tarih, urunler, true);
                }
            }
        }
        // Ordered from the supplier, not yet arrived.
        siparis(QStringLiteral("7"), QStringLiteral("G"), QStringLiteral("T0001"), bugun.addDays(-5),
                {QStringLiteral("MNN-W7128"), kodlar.at(1 % n)}, false);
        tx.commit();
    }
    // Baskets filled by the customers themselves and, for two customers, by their salesperson.
    Yazici sepet(Database::connection(sirket), QStringLiteral(
        "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, terminal_no, plasiyermi, plasiyer_kodu, kayit_id)"
        " VALUES (?,?,?,?,?,?,?)"));
    // kayit_id is the customer code, and plasiyermi is "H" for a customer's own basket.
    auto musteriden = [&](const char* cari, const QString& stok, double miktar, int terminal) {
        sepet({QString::fromLatin1(cari), stok, miktar, terminal, QStringLiteral("H"), QStringLiteral(""), QString::fromLatin1(cari)});
    };
    // Every basket row written by a salesperson goes in as salesperson P001, with plasiyermi "E"
    // and terminal 1.
    auto plasiyerden = [&](const char* cari, const QString& stok, double miktar) {
        sepet({QString::fromLatin1(cari), stok, miktar, 1, QStringLiteral("E"), QStringLiteral("P001"), QStringLiteral("P001")});
    };
    musteriden("B1001", QStringLiteral("BSC-0986494104"), 2.0, 1);
    musteriden("B1001", QStringLiteral("FRD-DDF1550"), 1.0, 1);
    musteriden("B1002", QStringLiteral("BSC-0986494104"), 4.0, 1);
    musteriden("B1002", kodlar.at(3 % n), 1.0, 1);
    plasiyerden("B1003", QStringLiteral("VLO-826704"), 1.0);
    plasiyerden("B1003", kodlar.at(5 % n), 2.0);
    musteriden("B1004", kodlar.at(7 % n), 6.0, 1);
}

} // namespace

void demoVeriYukle(VeriBoyutu boyut, const QString& sirket, const QString& erp)
{
    // A fixed seed gives the same data on every run. Each later value depends on how many rnd
    // calls came before, so adding or moving a call changes everything drawn after it.
    std::mt19937 rng(20261212u);
    auto rnd = [&rng](int n) { return int(rng() % unsigned(n)); };

    // Any size other than Demo and Milyon keeps 60 products and 8 customers.
    int urunSayisi = 60, musteriSayisi = 8;
    if (boyut == VeriBoyutu::Demo) { urunSayisi = 3000; musteriSayisi = 120; }
    if (boyut == VeriBoyutu::Milyon) { urunSayisi = 1000000; musteriSayisi = 2000; }

    QSqlDatabase db = Database::connection(sirket);
    {
        // A freshly generated file: durability during the bulk load buys nothing.
        QSqlQuery p(db);
        // SQLite settings; the results are not checked. A negative cache_size is read as KiB, so
        // this asks for 256 MiB.
        p.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        p.exec(QStringLiteral("PRAGMA cache_size=-262144"));
    }
    // Catalogue, staff and customers go in as one transaction, committed only after the last
    // product is written.
    Transaction tx(sirket);

    ayarlar(db);

    Yazici kosul(db, QStringLiteral("INSERT INTO tb_kosul (kosul_kodu, aciklama, isk1, isk2, isk3) VALUES (?,?,?,?,?)"));
    kosul({QStringLiteral("K10"), QStringLiteral("Standart bayi"), 10.0, 0.0, 0.0});
    kosul({QStringLiteral("K20"), QStringLiteral("Altın bayi"), 20.0, 5.0, 0.0});
    kosul({QStringLiteral("K30"), QStringLiteral("Platin bayi"), 25.0, 10.0, 2.0});
    const QStringList kosullar = {QStringLiteral("K10"), QStringLiteral("K20"), QStringLiteral("K30")};

    // Brand codes go in the order of Markalar, not sorted.
    Yazici marka(db, QStringLiteral("INSERT INTO tb_marka (marka_kodu, marka_adi) VALUES (?,?)"));
    for (const auto& m : Markalar)
        marka({QString::fromUtf8(m[0]), QString::fromUtf8(m[1])});

    // Each main group is written with no parent, followed by its parts as subgroups under it.
    Yazici grup(db, QStringLiteral("INSERT INTO tb_stokgrup (grup_kodu, grup_adi, ust_grup) VALUES (?,?,?)"));
    for (const Grup& g : gruplar()) {
        grup({QString::fromUtf8(g.kod), QString::fromUtf8(g.ad), QVariant()});
        for (int i = 0; i < g.parcalar.size(); ++i)
            grup({QString::fromUtf8(g.kod) + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), g.parcalar.at(i).ad,
                  QString::fromUtf8(g.kod)});
    }

    // Staff: one salesperson, one sales-support user, and further salespeople for bigger sets.
    Yazici plasiyer(db, QStringLiteral(
        "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, plasiyer_adi, sifre, PLSKODU, KULLANICITIPI, aktif, ISK_ISACTIVE,"
        " ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT, IADEYETKI, NETSISADI, NETSISFIFRE, email, tel)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // P001 and D001 are the logins of DemoKullanicilari; their ERP user names PLS01 and DESTEK01
    // are added to the ERP database after the commit.
    plasiyer({QStringLiteral("P001"), QStringLiteral("Murat Yılmaz"), md5(QStringLiteral("plasiyer1")), QStringLiteral("01"), 1,
              QStringLiteral("E"), 1, 1, 0, 0, 0, QStringLiteral("PLASIYER"), QStringLiteral("PLS01"),
              MetinKodla(QStringLiteral("pls01-erp")), QStringLiteral("murat.yilmaz@veltra-otomotiv.com.tr"), QStringLiteral("0532 000 00 01")});
    plasiyer({QStringLiteral("D001"), QStringLiteral("Ayşe Kaya"), md5(QStringLiteral("destek1")), QStringLiteral("00"), 2,
              QStringLiteral("E"), 1, 0, 1, 1, 1, QStringLiteral("DESTEK"), QStringLiteral("DESTEK01"),
              MetinKodla(QStringLiteral("destek01-erp")), QStringLiteral("ayse.kaya@veltra-otomotiv.com.tr"), QStringLiteral("0532 000 00 02")});
    // The fixture has only P001 and D001, so the loop does not run. Other sets add P002 to P006
    // with salesperson codes 02 to 06.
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
    // Draws address, phone and tax number from rnd in a fixed order, and writes the same password
    // hash into all twelve password columns.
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
    // B1001 and B1003 carry the same AYNICARI value, G1001; B1004 and B1005 get the status values
    // B and C, the other fixed customers an empty one.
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
    // Generated customers continue from B1006. The salesperson code is drawn from 01 up to the
    // number of salespeople, so the fixture uses only 01 and 02.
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
    // They are drawn first and written in code order, as a catalogue export arrives, so that a
    // search reads neighbouring rows together.
    const int markaSayisi = int(sizeof(Markalar) / sizeof(Markalar[0]));
    const int aracSayisi = int(sizeof(Araclar) / sizeof(Araclar[0]));
    const auto& gs = gruplar();
    const auto& mp = markaParcalari();
    // Each vehicle goes into Hepsi and into exactly one of Benzin or Dizel, by its engine suffix.
    std::vector<int> uyanAraclar[3];   // by Yakit: every vehicle, petrol ones, diesel ones
    for (int a = 0; a < aracSayisi; ++a) {
        uyanAraclar[size_t(Yakit::Hepsi)].push_back(a);
        uyanAraclar[size_t(dizel(a) ? Yakit::Dizel : Yakit::Benzin)].push_back(a);
    }
    std::vector<Taslak> taslaklar;
    taslaklar.reserve(size_t(urunSayisi));
    for (int i = 1; i <= urunSayisi; ++i) {
        Taslak t;
        t.no = i;
        t.marka = quint8(rnd(markaSayisi));
        const std::vector<ParcaYeri>& yapar = mp[t.marka];
        // A part is drawn evenly from the kinds its brand makes, so a brand never gets a part
        // outside its list.
        const ParcaYeri yer = yapar[size_t(rnd(int(yapar.size())))];
        t.grup = yer.grup;
        t.parca = yer.parca;
        t.uretici[0] = quint16(rnd(10));
        t.uretici[1] = quint16(100 + rnd(900));
        t.uretici[2] = quint16(100 + rnd(900));
        // A spark plug goes into a petrol engine, a turbo here into a diesel one.
        const std::vector<int>& uyan = uyanAraclar[size_t(gs.at(t.grup).parcalar.at(t.parca).yakit)];
        t.arac = quint8(uyan[size_t(rnd(int(uyan.size())))]);
        t.kurus = rnd(500000);
        // One product in four comes in a box of 4, 6 or 8; the rest come singly.
        t.kutu = quint8((rnd(4) == 0) ? 4 + rnd(3) * 2 : 1);
        t.kampanya = rnd(15) == 0;
        t.yeni = rnd(25) == 0;
        t.notVar = rnd(10) == 0;
        t.oemRakam = char('0' + rnd(10));
        t.oemHarf = char('A' + rnd(26));
        t.oem[0] = quint16(100 + rnd(900));
        t.oem[1] = quint16(100 + rnd(900));
        t.durum = quint8(rnd(10));
        t.miktar1 = quint16(t.durum < 6 ? rnd(200) : 0);
        t.yolda1 = quint16(t.durum == 7 ? 5 + rnd(50) : 0);
        t.miktar2 = quint16(t.durum < 4 ? rnd(60) : 0);
        taslaklar.push_back(t);
    }
    // Gives each brand its rank in code order, because Markalar is not sorted by code; BRM, the
    // smallest code, gets rank 0.
    std::vector<int> markaSirasi(static_cast<size_t>(markaSayisi), 0);
    {
        std::vector<int> m(static_cast<size_t>(markaSayisi), 0);
        std::iota(m.begin(), m.end(), 0);
        std::sort(m.begin(), m.end(), [](int a, int b) { return qstrcmp(Markalar[a][0], Markalar[b][0]) < 0; });
        for (int i = 0; i < markaSayisi; ++i)
            markaSirasi[size_t(m[size_t(i)])] = i;
    }
    std::vector<int> sira(taslaklar.size());
    std::iota(sira.begin(), sira.end(), 0);
    // A stable sort keeps product numbers ascending within a brand. The number is zero-padded to
    // seven digits, so this order matches the order of the product codes, which the merge with the
    // hand-made products relies on.
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        return markaSirasi[taslaklar[size_t(a)].marka] < markaSirasi[taslaklar[size_t(b)].marka];
    });

    // The catalogue's own lists.
    Yazici aracMarka(db, QStringLiteral("INSERT INTO tb_aracmarka (arac_marka, sira) VALUES (?,?)"));
    for (int i = 0; i < int(sizeof(AracMarkalari) / sizeof(AracMarkalari[0])); ++i)
        aracMarka({QString::fromUtf8(AracMarkalari[i]), i + 1});
    Yazici aracModel(db, QStringLiteral("INSERT INTO tb_aracmodel (arac_marka, arac_model) VALUES (?,?)"));
    for (const AracTanim& a : AracModelleri)
        aracModel({QString::fromUtf8(a.marka), QString::fromUtf8(a.model)});
    Yazici altGrup(db, QStringLiteral("INSERT INTO tb_stokaltgrup2 (kod, aciklama) VALUES (?,?)"));
    altGrup({QStringLiteral("AM"), QStringLiteral("YAN SANAYİ")});
    altGrup({QStringLiteral("OE"), QStringLiteral("ORİJİNAL")});
    altGrup({QStringLiteral("OES"), QStringLiteral("OEM EŞDEĞERİ")});
    Yazici kampanyaTanim(db, QStringLiteral("INSERT INTO tb_kampanya (kampanya_kodu, aciklama, tip) VALUES (?,?,?)"));
    kampanyaTanim({QStringLiteral("KMP-KIS"), QStringLiteral("Kış Bakım Kampanyası"), 2});
    kampanyaTanim({QStringLiteral("KMP-NET"), QStringLiteral("Net Fiyat Fırsatları"), 1});
    kampanyaTanim({QStringLiteral("KMP-FREN"), QStringLiteral("Fren Güvenliği Haftası"), 2});
    // OR IGNORE lets these rows be written again without failing on a duplicate.
    Yazici tamamlayiciGrup(db, QStringLiteral("INSERT OR IGNORE INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (?,?)"));
    tamamlayiciGrup({1, QStringLiteral("FREN BAKIM SETİ")});
    tamamlayiciGrup({2, QStringLiteral("TRİGER DEĞİŞİM SETİ")});
    tamamlayiciGrup({3, QStringLiteral("PERİYODİK BAKIM FİLTRELERİ")});
    tamamlayiciGrup({4, QStringLiteral("ŞANZIMAN VE DEBRİYAJ")});
    Yazici katalog(db, QStringLiteral("INSERT INTO tb_katalog (katalogisim, katalogadres, sira) VALUES (?,?,?)"));
    katalog({QStringLiteral("Veltra Genel Ürün Kataloğu 2026"), QStringLiteral("https://katalog.veltra-otomotiv.com.tr/genel"), 1});
    katalog({QStringLiteral("Fren Sistemleri Kataloğu"), QStringLiteral("https://katalog.veltra-otomotiv.com.tr/fren"), 2});
    katalog({QStringLiteral("Filtre Uygulama Listesi"), QStringLiteral("https://katalog.veltra-otomotiv.com.tr/filtre"), 3});
    katalog({QStringLiteral("Debriyaj ve Şanzıman Kataloğu"), QStringLiteral("https://katalog.veltra-otomotiv.com.tr/debriyaj"), 4});

    Yazici stok(db, QStringLiteral(
        "INSERT INTO tb_stoksabit (stok_kodu, stok_adi, uretici_kodu, kod_norm, uretici_norm, marka_kodu, grup_kodu, birim,"
        " liste_fiyati, alis_fiat1, doviz_tipi, kdv_orani, kutu_miktari, min_siparis, kampanya, yeni, muadil_grup, stok_not,"
        " MUADILID, raf_kodu, aciklama1, aciklama2, alt_grup2, kritik_miktar, tedarik_durumu, fabrika_stok, bayi_gorsun, renk,"
        " iskonto_kisit, uyari)"
        " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // OR IGNORE drops a repeated OEM number, so a product listing the same number twice still
    // loads.
    Yazici oem(db, QStringLiteral("INSERT OR IGNORE INTO tb_stokoem (stok_kodu, oem_no, oem_norm) VALUES (?,?,?)"));
    Yazici bakiye(db, QStringLiteral(
        "INSERT INTO tb_stokbakiye (stok_kodu, depo_kodu, miktar, yolda, malkabul, giris, cikis) VALUES (?,?,?,?,?,?,?)"));
    Yazici stokArac(db, QStringLiteral("INSERT OR IGNORE INTO tb_stokarac (arac_marka, arac_model, stok_kodu) VALUES (?,?,?)"));
    Yazici kampanyaUrun(db, QStringLiteral(
        "INSERT INTO tb_kampanyaurun (stok_kodu, kampanya_kodu, oran, net_fiyat) VALUES (?,?,?,?)"));
    Yazici stokBilgi(db, QStringLiteral("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES (?,?)"));
    Yazici evrak(db, QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES (?,?,?)"));
    Yazici tamamlayici(db, QStringLiteral("INSERT OR IGNORE INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (?,?)"));

    // Writes one product and its side rows. min_siparis falls back to the box size, and empty
    // note, subgroup and warning fields go in as NULL.
    auto yaz = [&](const UrunSatiri& u) {
        // A product with a campaign code is flagged as a campaign product even when the campaign
        // flag itself is off.
        const bool kampanyali = u.kampanya || !u.kmpKodu.isEmpty();
        stok({u.kod, u.ad, u.uretici, kodNormal(u.kod), kodNormal(u.uretici), u.marka, u.grup, QStringLiteral("ADET"),
              u.fiyat, u.fiyat * 0.55, u.doviz, 20.0, u.kutu, u.minSiparis > 0 ? u.minSiparis : u.kutu, kampanyali ? QStringLiteral("E") : QStringLiteral("H"),
              u.yeni ? QStringLiteral("E") : QStringLiteral("H"),
              QString::number(u.muadil),   // the lookups' text form of the group ("0": none)
              u.not_.isEmpty() ? QVariant() : QVariant(u.not_),
              u.muadil, u.raf, u.aciklama1, u.aciklama2, u.altGrup2.isEmpty() ? QVariant() : QVariant(u.altGrup2), u.kritik,
              u.tedarik.isEmpty() ? QStringLiteral("") : u.tedarik, u.fabrika, u.bayi ? QStringLiteral("E") : QStringLiteral("H"), u.renk,
              u.iskontoKisit, u.uyari.isEmpty() ? QVariant() : QVariant(u.uyari)});
        for (const QString& o : u.oem)
            oem({u.kod, o, kodNormal(o)});
        // Depot codes are 1 to 3. The receipt total is derived as stock plus issued, so the
        // balance always equals receipts minus issues.
        for (int d = 0; d < 3; ++d)
            if (u.depo[d])
                bakiye({u.kod, d + 1, u.miktar[d], u.yolda[d], u.malkabul[d], u.miktar[d] + u.cikis[d], u.cikis[d]});
        for (const int a : u.araclar)
            stokArac({QString::fromUtf8(AracModelleri[a].marka), QString::fromUtf8(AracModelleri[a].model), u.kod});
        if (!u.kmpKodu.isEmpty())
            kampanyaUrun({u.kod, u.kmpKodu, u.kmpOran, u.kmpNet});
        if (!u.not_.isEmpty())
            stokBilgi({u.kod, u.not_});
        // Pictures whose encoding failed are empty and are skipped.
        for (const auto& r : u.resimler)
            if (!r.second.isEmpty())
                evrak({u.kod, r.first, r.second});
        if (u.tamamlayici > 0)
            tamamlayici({u.tamamlayici, u.kod});
    };

    // Extras of the generated products, fixed per product number. Pictures and complementary
    // members are sparse in the big set.
    const int resimSeyrek = boyut == VeriBoyutu::Milyon ? 200 : 40;
    const int tamamlayiciSeyrek = boyut == VeriBoyutu::Milyon ? 400 : 12;
    // One PNG and one JPEG are drawn per main group and reused by every product of that group that
    // gets a picture.
    QHash<int, QByteArray> pngler, jpgler;
    auto taslaktan = [&](const Taslak& t) {
        // Keying by t.no * 32 + field, with field numbers 1 to 21, keeps the values of different
        // products and fields from sharing an input.
        auto ek = [&t](int alan) { return karistir(quint64(t.no) * 32 + quint64(alan)); };
        const Grup& g = gs.at(t.grup);
        UrunSatiri u;
        // The brand code and the zero-padded product number, for example brand BSC with number 42
        // giving BSC-0000042.
        u.kod = QStringLiteral("%1-%2").arg(QString::fromUtf8(Markalar[t.marka][0])).arg(t.no, 7, 10, QLatin1Char('0'));
        const Parca& parca = g.parcalar.at(t.parca);
        u.ad = parca.ad + QLatin1Char(' ') + QString::fromUtf8(Araclar[t.arac]);
        if (boyut == VeriBoyutu::Milyon) {
            // A catalogue of a million names says more than part and vehicle: body, gearbox,
            // emission class, model years, kit contents.
            static const char* const ekler[] = {
                "KOMPLE", "SETİ", "SENSÖRLÜ", "ABS'Lİ", "KLİMALI", "TAKIM", "ORİJİNAL TİP", "GÜÇLENDİRİLMİŞ", "UZUN ŞASE",
                "OTOMATİK VİTES", "MANUEL VİTES", "EURO 5", "EURO 6", "STATION WAGON", "SEDAN", "HATCHBACK", "PANELVAN",
                "COMBI", "SPORT", "CONFORT", "HAVALI", "MEKANİK", "ELEKTRONİK", "SOĞUK İKLİM"};
            // Three names in five get a descriptive word, and, independently, three in five get a
            // model-year range starting between 2004 and 2020 and lasting 3 to 8 years, such as
            // 2010-2014.
            const quint64 e = ek(21);
            if (e % 5 < 3)
                u.ad += QLatin1Char(' ') + QString::fromUtf8(ekler[e / 5 % (sizeof(ekler) / sizeof(ekler[0]))]);
            if (e / 200 % 5 < 3) {
                const int bas = 2004 + int(e / 1000 % 17);
                u.ad += QStringLiteral(" %1-%2").arg(bas).arg(bas + 3 + int(e / 20000 % 6));
            }
        }
        u.uretici = QStringLiteral("%1 %2 %3").arg(t.uretici[0]).arg(t.uretici[1]).arg(t.uretici[2]);
        u.marka = QString::fromUtf8(Markalar[t.marka][0]);
        u.grup = QString::fromUtf8(g.kod) + QStringLiteral("%1").arg(t.parca + 1, 2, 10, QLatin1Char('0'));
        // Around the typical price of the kind of part: from a little over half to half as much again.
        u.fiyat = std::round(parca.fiyat * (55.0 + 90.0 * t.kurus / 500000.0)) / 100.0;
        u.kutu = t.kutu;
        u.kampanya = t.kampanya;
        u.yeni = t.yeni;
        if (t.notVar)
            u.not_ = QStringLiteral("Montaj talimatına uyunuz.");
        // Parts for the same position of the same vehicle replace each other.
        if (ek(1) % 3 != 0)
            u.muadil = 1 + (t.grup * 10 + t.parca) * aracSayisi + t.arac;
        // Shelf letter A to H, aisle 01 to 30, level 1 to 5, all from one value.
        u.raf = QStringLiteral("%1-%2-%3").arg(QChar('A' + int(ek(2) % 8))).arg(int(ek(2) / 8 % 30) + 1, 2, 10, QLatin1Char('0'))
                    .arg(int(ek(2) / 240 % 5) + 1);
        // The fitting position only where a part has one: the axle of brakes and suspension (unless
        // the name says it), the side of lamps, mirrors, handles and wheel bearings.
        static const char* const akslar[] = {"ÖN", "ARKA"};
        static const char* const yanlar[] = {"SAĞ", "SOL"};
        static const QStringList yanli = {QStringLiteral("FAR"), QStringLiteral("STOP LAMBASI"), QStringLiteral("SİS FARI"),
                                          QStringLiteral("AYNA CAMI"), QStringLiteral("KAPI KOLU"), QStringLiteral("TEKER RULMANI")};
        // Only brake and suspension parts (groups 0 and 2) whose name does not already say ÖN or
        // ARKA get an axle.
        const bool aksli = (t.grup == 0 || t.grup == 2) && !parca.ad.contains(QStringLiteral(" ÖN"))
                           && !parca.ad.contains(QLatin1String(" ARKA"));
        // Four products in six get a position; those that are neither axle nor side parts get
        // none.
        if (ek(3) % 6 < 4) {
            if (aksli)
                u.aciklama1 = QString::fromUtf8(akslar[ek(3) % 2]);
            else if (yanli.contains(parca.ad))
                u.aciklama1 = QString::fromUtf8(yanlar[ek(3) % 2]);
        }
        // Sold in pairs: discs and springs per axle.
        static const QStringList ciftli = {QStringLiteral("FREN DİSKİ"), QStringLiteral("HELEZON YAY")};
        if (ek(4) % 5 == 0 && ciftli.contains(parca.ad))
            u.aciklama2 = QStringLiteral("2 ADET / TAKIM");
        static const char* const siniflar[] = {"OE", "OES", "AM"};
        // Dividing by 5 first makes the class independent of the pair test above, which uses the
        // same value modulo 5.
        u.altGrup2 = QString::fromUtf8(siniflar[ek(4) / 5 % 3]);
        u.kritik = ek(5) % 2 ? 10 : 5;
        // About one in 60 gets "A" and about one in 20 gets "S"; the rest get an empty status.
        u.tedarik = ek(6) % 60 == 0 ? QStringLiteral("A") : ek(6) % 20 == 1 ? QStringLiteral("S") : QString();
        u.fabrika = ek(7) % 8 == 0 ? double(50 + ek(7) / 8 % 450) : 0.0;
        u.bayi = ek(8) % 150 != 0;
        // New products always get colour 1; others get 2 or 3 now and then, or 0.
        u.renk = t.yeni ? 1 : ek(9) % 40 == 0 ? 2 : ek(9) % 60 == 1 ? 3 : 0;
        u.doviz = ek(10) % 10 == 0 ? 2 : ek(10) % 20 == 1 ? 1 : 0;
        u.miktar[0] = t.miktar1;
        u.yolda[0] = t.yolda1;
        u.miktar[1] = t.miktar2;
        // Only durum 8 can have goods awaiting receipt, and only half of those get 5 to 34.
        if (t.durum == 8 && ek(11) % 2 == 0)
            u.malkabul[0] = double(5 + ek(11) / 2 % 30);
        // About one product in three gets a depot-3 balance of 0 to 79.
        u.depo[2] = ek(12) % 3 == 0;
        if (u.depo[2])
            u.miktar[2] = double(ek(12) / 3 % 80);
        for (int d = 0; d < 3; ++d)
            u.cikis[d] = double(ek(13 + d) % 40);
        // The first OEM number comes from the draft, so it follows the random sequence; the
        // optional second comes from the product number.
        u.oem << QStringLiteral("%1%2 %3 %4").arg(QLatin1Char(t.oemRakam)).arg(QLatin1Char(t.oemHarf)).arg(t.oem[0]).arg(t.oem[1]);
        if (ek(16) % 4 == 0)
            u.oem << QStringLiteral("%1 %2 %3").arg(int(ek(16) / 4 % 90) + 10).arg(int(ek(16) / 400 % 900) + 100)
                         .arg(int(ek(16) / 400000 % 900) + 100);
        u.araclar << t.arac;
        const int kardes = AracModelleri[t.arac].kardes;
        // The sibling vehicle is added to one product in three, but only when the part fits every
        // engine or both vehicles burn the same fuel, so a diesel-only part never lands on a
        // petrol sibling.
        if (ek(17) % 3 == 0 && kardes != t.arac && (parca.yakit == Yakit::Hepsi || dizel(kardes) == dizel(t.arac)))
            u.araclar << kardes;
        if (t.kampanya) {
            switch (ek(18) % 3) {
            // The net campaign price is 60 percent of the list price, rounded to kuruş.
            case 0: u.kmpKodu = QStringLiteral("KMP-NET"); u.kmpNet = std::round(u.fiyat * 60.0) / 100.0; break;
            case 1: u.kmpKodu = QStringLiteral("KMP-KIS"); u.kmpOran = 10; break;
            default:
                u.kmpKodu = t.grup == 0 ? QStringLiteral("KMP-FREN") : QStringLiteral("KMP-KIS");
                u.kmpOran = t.grup == 0 ? 15 : 12;
                break;
            }
        }
        // Indexed by main group: brakes belong to set 1, filters to 3, engine parts to 2, gearbox
        // and clutch to 4, and the others to none.
        static const int tamamlayiciGruplari[] = {1, 3, 0, 2, 0, 4, 0, 0, 0, 0};   // by main group
        if (tamamlayiciGruplari[t.grup] > 0 && ek(19) % quint64(tamamlayiciSeyrek) == 0)
            u.tamamlayici = tamamlayiciGruplari[t.grup];
        if (ek(20) % quint64(resimSeyrek) == 0) {
            if (!pngler.contains(t.grup)) {
                pngler.insert(t.grup, resimBaytlari(parcaResmi(t.grup), "PNG"));
                jpgler.insert(t.grup, resimBaytlari(parcaResmi(t.grup, 1), "JPG"));
            }
            // The second picture goes to a quarter of the products that have a first one.
            u.resimler << qMakePair(u.kod + QStringLiteral(".png"), pngler.value(t.grup));
            if (ek(20) / quint64(resimSeyrek) % 4 == 0)
                u.resimler << qMakePair(u.kod + QStringLiteral("-2.jpg"), jpgler.value(t.grup));
        }
        return u;
    };

    QList<UrunSatiri> sabitler = sabitUrunler();
    // Sorted with the same string order as the generated codes, so the merge below writes each
    // hand-made product just before the first generated code above it.
    std::sort(sabitler.begin(), sabitler.end(), [](const UrunSatiri& a, const UrunSatiri& b) { return a.kod < b.kod; });
    int sabitSira = 0;
    QStringList ornekKodlar;   // a spread of codes for the order history
    // Gives about 300 sample codes: every product of the 60 in the fixture, every 10th of 3000 and
    // every 3333rd of a million.
    const int ornekAdim = qMax(1, urunSayisi / 300);
    for (size_t k = 0; k < sira.size(); ++k) {
        // Each product is expanded from its draft only when written, so the full rows never sit in
        // memory together.
        const UrunSatiri u = taslaktan(taslaklar[size_t(sira[k])]);
        while (sabitSira < sabitler.size() && sabitler.at(sabitSira).kod < u.kod)
            yaz(sabitler.at(sabitSira++));
        yaz(u);
        if (int(k) % ornekAdim == 0)
            ornekKodlar << u.kod;
    }
    // Hand-made products whose codes sort after every generated one are written here.
    while (sabitSira < sabitler.size())
        yaz(sabitler.at(sabitSira++));
    // Swapping with an empty vector releases the drafts' memory before the other loaders run.
    std::vector<Taslak>().swap(taslaklar);
    tx.commit();

    // ERP side: the company users of the staff.
    addErpUser(erp, QStringLiteral("PLS01"), QStringLiteral("pls01-erp"));
    addErpUser(erp, QStringLiteral("DESTEK01"), QStringLiteral("destek01-erp"));
    // The ERP company name matches the database name written into the settings row.
    addErpCompany(erp, QStringLiteral("VELTRA2026"), {0, 1, 2});

    // Every set carries the account movements and the invoices behind them.
    cariHareketleriYukle(boyut, sirket, erp, ornekKodlar);
    tahsilatVerisiYukle(boyut, sirket, erp);

    // The last argument is true only for the Demo set.
    raporVerisiYukle(sirket, erp, ornekKodlar, boyut == VeriBoyutu::Demo);
    stokHareketVerisiYukle(sirket, erp, ornekKodlar, boyut == VeriBoyutu::Demo);

    // The demo and the benchmark set also carry what the customers bought before and what lies
    // in their baskets (the test fixture starts with neither).
    if (boyut != VeriBoyutu::Fixture) {
        // Reads list prices written above, so it must run after the catalogue commit.
        gecmisVeSepetYukle(sirket, erp, ornekKodlar);
        siparisleriYukle(sirket, erp, ornekKodlar);
        robotKelimeleriYukle(sirket);
        mesajVerisiYukle(sirket);
        bannerDemoVerisiYukle(sirket);
    }
    if (boyut == VeriBoyutu::Demo)
        webDemoVerisiYukle(sirket);
    if (boyut == VeriBoyutu::Milyon)
        ticaretGecmisiYukle(sirket, erp, musteriSayisi);
    // Passes whether the set is not the million set and whether it is not the fixture.
    onayVerisiYukle(sirket, erp, boyut != VeriBoyutu::Milyon, ornekKodlar, boyut != VeriBoyutu::Fixture);
    if (boyut == VeriBoyutu::Demo)
        birlestirmeVerisiYukle(sirket, erp);
}

} // namespace Standin
