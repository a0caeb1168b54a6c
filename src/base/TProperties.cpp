/*
 * Builds the installation profile from three sources: enciphered installation data, connection
 * keys of Ayarlar.ini deciphered on each call, and the company settings row of tb_ayarlar. Column
 * loading is table-driven: each entry pairs a column name with a pointer to the member it fills,
 * and one loop per value kind copies them. The connection builders then assemble
 * ConnectionSettings for either ODBC or SQLite files. erpBaglantisi reads vtHostName, vtUserName,
 * vtPassword and AktarimSirketi, which in this file only SirketAyarlariYukle fills, so it expects
 * that load to have run.
 */
#include "TProperties.h"
#include "IniAyarlari.h"
#include "Metin.h"
#include "Platform.h"
#include "Query.h"
#include "Sifre.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

const QString AyarDosyasi = QStringLiteral("Ayarlar.ini");

// Company settings columns by kind, in the order they are copied (YASLANDIRMACIKSIN comes
// after YASLANDIRMA and overwrites it).
struct MetinAlani { const char* kolon; QString TProperties::*alan; };
struct BoolAlani { const char* kolon; bool TProperties::*alan; };
struct SayiAlani { const char* kolon; int TProperties::*alan; };
struct TutarAlani { const char* kolon; double TProperties::*alan; };

// SirketAyarlariYukle writes this->*alan without naming any field. A new setting needs only a row
// here and its member in the header.
const MetinAlani metinAlanlari[] = {
    {"teccat_adres", &TProperties::katalogAdresi},
    {"KATALOG_NAME", &TProperties::KatalogAdi},
    {"VTSUNUCU_ADRES", &TProperties::vtHostName},
    {"VTSUNUCU_USER", &TProperties::vtUserName},
    {"vtsunucu_dbase", &TProperties::AktarimSirketi},
    {"WEBADRESI", &TProperties::websiteadresi},
    {"SERINO", &TProperties::SeriNo},
    {"VERSIYON", &TProperties::Versiyon},
    {"ISK1NAME", &TProperties::IskKolon1},
    {"ISK2NAME", &TProperties::IskKolon2},
    {"ISK3NAME", &TProperties::IskKolon3},
    {"ISK4NAME", &TProperties::IskKolon4},
    {"ISK5NAME", &TProperties::IskKolon5},
    {"ISK6NAME", &TProperties::IskKolon6},
    {"ISK7NAME", &TProperties::IskKolon7},
    {"KMPISKONTOSU", &TProperties::KmpIskontosu},
    {"CEPISKNAME", &TProperties::CepIsk},
    {"FATURA_MESAJ", &TProperties::FaturaMesaj},
    {"TUM_MESAJ", &TProperties::TumMesaj},
    {"PRG_BASLIK", &TProperties::Company},
    {"SIPARIS_LIMITMESAJ", &TProperties::SiparisLimitMesaj},
    {"KARGO_LIMITMESAJ", &TProperties::KargoLimitMesaj},
    {"VADE_MESAJ", &TProperties::Vade_Mesaj},
    {"PROJE_KODU", &TProperties::ProjeKodu},
    {"AKTARIM_TIPI", &TProperties::AktarimTipi},
    {"DEK_SERINO", &TProperties::DekSeriNo},
    {"PRG_BILGI", &TProperties::PrgBilgi},
    {"IADEURL", &TProperties::IadeUrl},
    {"STOKBAKIYECAPTION1", &TProperties::StokDurumCaption},
    {"STOKBAKIYECAPTION2", &TProperties::StokDurumCaption1},
    {"STOKBAKIYECAPTION3", &TProperties::StokDurumCaption2},
    {"STOKBAKIYECAPTION4", &TProperties::StokDurumCaption3},
    {"KAMPANYA_ADRES", &TProperties::KampanyaWeAdres},
    {"DUYURU_ADRES", &TProperties::DuyuruWebAdres},
    {"SANALPOS_WEB_ADRESYENI", &TProperties::SanalPosUrl},
};

// These columns are read through q.boolean, so their truth comes from the query's own conversion
// rather than a letter test.
const BoolAlani boolAlanlari[] = {
    {"ISKATALOG", &TProperties::KatalogButonu},
    {"DOVIZ_ISVISIBLE", &TProperties::DovizVisible},
    {"HDOKUM_ISPASSWORD", &TProperties::IsHesapPassword},
    {"ISIRSALIYE", &TProperties::IsIrsaliye},
    {"FATURA_KILIT", &TProperties::FaturaKilit},
    {"TUM_KILIT", &TProperties::TumKilit},
    {"ISSEPETSORGU", &TProperties::IsSepetSorgu},
    {"ISPRINTCHECK", &TProperties::IsPrintCheck},
    {"ISMINSIPARIS", &TProperties::MinSiparisGelsin},
    {"ISPLSCHANGE", &TProperties::IsPlasiyerChange},
    {"IS_SIPARISLIMIT", &TProperties::SiparisLimitAktif},
    {"IS_KARGOLIMIT", &TProperties::KargoLimitAktif},
    {"YASLANDIRMA", &TProperties::Yaslandirma},
    {"IRSALIYE_OZELDIZAYN", &TProperties::IrsaliyeOzelBasim},
    {"KDVDAHIL", &TProperties::KdvDahil},
    {"ISSIPARISBAKIYE", &TProperties::SiparisBakiyeGorunsun},
    {"WEBOEM", &TProperties::WebOem},
    {"VADE_UYARI", &TProperties::Vade_UyariSistemi},
    {"ISBAKIYETAKIBI", &TProperties::BakiyeTakibi},
    {"ISKALEMNOT", &TProperties::KalemNot},
    {"COKLUCARI", &TProperties::CokluCari},
    {"IS_PROJE", &TProperties::ProjeAktif},
    {"IS_AKTARIM", &TProperties::AktarimAktif},
    {"MUADILVARYOK", &TProperties::MuadilVarYok},
    {"EKRAN_KARARTMA", &TProperties::EkrarKarartma},
    {"MUADIL_AYRIEKRAN", &TProperties::MuadilUygulama},
    {"IS_COKLUSUBE", &TProperties::IsCokluSube},
    {"PUAN_AKTIF", &TProperties::PuanUygulamasi},
    {"PUAN_URUN", &TProperties::PuanDeger},
    {"MUADILCOKLUEKLEME", &TProperties::MuadilCokluEkleme},
    {"SIPARIS_DEGISIM", &TProperties::SiparisDegisim},
    {"SIPARIS_ISKONTODEGISTIREMESIN", &TProperties::SiparisIskontoDegistiremesin},
    {"SANALPOS_EXTERNAL", &TProperties::PosExternal},
    {"IADE_AKTIF", &TProperties::IadeAktif},
    {"CEKSENET_BUGUN_UYARI", &TProperties::CekSenetBugunUyari},
    {"SEPET_HIZLICARI", &TProperties::SepetRehber_HizliCari},
    {"AYLIKBORC_GOSTER", &TProperties::AylikBorcGoster},
    {"ISKAMPANYA", &TProperties::KampanyaSekmesi},
    {"SEPET_KARSILANABILIR", &TProperties::SepetKarsilanabilir},
    {"IS_YOLDASIPMIKTARI", &TProperties::YoldaSiparisMiktari},
    {"KATALOG_GORUNUM", &TProperties::KatalogGorunum},
    {"SANALPOS_ISACTIVE", &TProperties::SanalPos},
};

// Text columns that mean yes exactly when they hold the letter "E".
const BoolAlani eAlanlari[] = {
    {"SERIOTOGELSIN", &TProperties::SeriOtomatik},
    {"MUHASEBEONAY", &TProperties::MuhasebeOnay},
    {"YASLANDIRMACIKSIN", &TProperties::Yaslandirma},
    {"MUSTERIISIM", &TProperties::MusteriIsim},
    {"YURUYENYAZI", &TProperties::YuruyenYazi},
    {"ALTBANNER", &TProperties::FooterIsActive},
    {"FIYATSEKMESI", &TProperties::FiyatSekmesi},
    {"MUADILGELSIN", &TProperties::MuadilGelsin},
    {"SIPARIS_UYARISI", &TProperties::SiparisUyarisi},
    {"USTBANNER", &TProperties::UstBanner},
};

const SayiAlani sayiAlanlari[] = {
    {"YAZIHIZI", &TProperties::YaziHizi},
    {"BANNER_SURE", &TProperties::BannerSure},
    {"YAZI_TEKRAR", &TProperties::YYaziTekrar},
    {"VADE_GECMISGUN", &TProperties::Vade_GecmisGun},
    {"STOKBAKIYECOLON", &TProperties::StokDurum},
};

const TutarAlani tutarAlanlari[] = {
    {"SIPARIS_LIMITTUTAR", &TProperties::SiparisLimitTutar},
    {"KARGO_LIMITTUTAR", &TProperties::KargoLimitTutar},
    {"VADE_ALTLIMIT", &TProperties::Vade_AltLimit},
};

} // namespace

TProperties::TProperties(const Kurulum& kurulum)
    : m_kurulum(kurulum)
{
    // SQL Server client alias for this installation's server (TCP/IP library); ignored on failure.
    if (!kurulum.SunucuAdresi.isEmpty())
        RegistryYaz(QStringLiteral("\\Microsoft\\MSSQLServer\\Client\\ConnectTo"), kurulum.SunucuAdresi,
                    QStringLiteral("DBMSSOCN,") + kurulum.SunucuAdresi);
    // Credentials stay enciphered in the profile. VeritabaniKullanicisi, VeritabaniSifresi and
    // VeritabaniAdi decipher them on each request.
    FUserName = kurulum.Kullanici;
    FPassword = kurulum.Sifre;
    FDatabase = kurulum.Veritabani;
    FProgramKey = kurulum.ProgramAnahtari;
    // The POS key is the same program key.
    FPOSKey = kurulum.ProgramAnahtari;
    FEmailPass = kurulum.EpostaSifre;
}

QString TProperties::AnahtarMetni() const
{
    // SabitAnahtar is hex text turned into raw bytes, so 0AFF becomes the two bytes 0x0A and 0xFF.
    // Nothing is cached, so every decipher call rebuilds the key text.
    return ::AnahtarMetni(FProgramKey, QByteArray::fromHex(m_kurulum.SabitAnahtar.toLatin1()));
}

QString TProperties::ayarDegeri(const QString& anahtar, const QString& varsayilan) const
{
    // All connection keys come from section Connect of Ayarlar.ini, with the caller's fallback
    // passed through to IniOku.
    return IniOku(AyarDosyasi, QStringLiteral("Connect"), anahtar, varsayilan);
}

QString TProperties::GetHostName() const
{
    // SetLocalConnection picks between two stored hosts: Host_Local when set, otherwise Host. The
    // stored text is AES-deciphered here with the key text.
    const QString anahtar = FLocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
    return SifreCozAes(ayarDegeri(anahtar, QString()), AnahtarMetni());
}

int TProperties::GetPort() const
{
    // The fallback VarsayilanPort goes through the same decipher as a stored value, so it is
    // expected in enciphered form too.
    const QString metin = SifreCozAes(ayarDegeri(QStringLiteral("Port"), m_kurulum.VarsayilanPort), AnahtarMetni());
    bool ok = false;
    // Spaces around the number are dropped before parsing: a deciphered " 5000 " gives 5000, while
    // "50a0" or an empty text fails and throws.
    const int port = metin.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("'%1' geçerli bir port numarası değil").arg(metin).toStdString());
    return port;
}

QString TProperties::GetServisHost() const
{
    const QString host = GetHostName();
    // Keeps what lies before the first backslash, so srv\INST gives srv. A host without a
    // backslash is returned whole.
    const int slash = host.indexOf(QLatin1Char('\\'));
    return slash < 0 ? host : host.left(slash);
}

void TProperties::SetLocalConnection(bool local)
{
    FLocalConnection = local;
}

QString TProperties::VeritabaniKullanicisi() const
{
    // Deciphers the stored user with a freshly built key text. The two methods below work the same
    // way.
    return SifreCozDes(FUserName, AnahtarMetni());
}

QString TProperties::VeritabaniSifresi() const
{
    return SifreCozDes(FPassword, AnahtarMetni());
}

QString TProperties::VeritabaniAdi() const
{
    return SifreCozDes(FDatabase, AnahtarMetni());
}

void TProperties::SirketAyarlariYukle()
{
    Query q;
    q.sql(QStringLiteral("select * from tb_ayarlar"));
    q.open();
    // An empty table returns before any member is touched, so every setting keeps its default.
    if (q.eof())
        return;
    // A server one version behind may lack a newer column; that setting keeps its default.
    for (const auto& a : metinAlanlari)
        if (q.hasColumn(QLatin1String(a.kolon)))
            this->*a.alan = q.text(QLatin1String(a.kolon));
    // This column alone is passed through MetinCoz before it lands in vtPassword.
    if (q.hasColumn(QStringLiteral("VTSUNUCU_PASSWORD")))
        vtPassword = MetinCoz(q.text(QStringLiteral("VTSUNUCU_PASSWORD")));
    for (const auto& a : boolAlanlari)
        if (q.hasColumn(QLatin1String(a.kolon)))
            this->*a.alan = q.boolean(QLatin1String(a.kolon));
    // The trimmed text must equal E exactly, so e, EVET or an empty value count as no, while E
    // followed by spaces counts as yes.
    for (const auto& a : eAlanlari)
        if (q.hasColumn(QLatin1String(a.kolon)))
            this->*a.alan = q.text(QLatin1String(a.kolon)).trimmed() == QLatin1String("E");
    for (const auto& a : sayiAlanlari)
        if (q.hasColumn(QLatin1String(a.kolon)))
            this->*a.alan = q.integer(QLatin1String(a.kolon));
    for (const auto& a : tutarAlanlari)
        if (q.hasColumn(QLatin1String(a.kolon)))
            this->*a.alan = q.number(QLatin1String(a.kolon));
    if (q.hasColumn(QStringLiteral("BANNER_TEKRAR"))) {
        // Values under 100 are raised to 100 and then copied to all three repeat counts: 40 gives
        // 100 each, 250 gives 250 each.
        BannerLeftTekrar = qMax(100, q.integer(QStringLiteral("BANNER_TEKRAR")));
        BannerRightTekrar = BannerLeftTekrar;
        FootherTekrar = BannerLeftTekrar;
    }
    // A null column stores an invalid QVariant, which stands for the default colour; any other
    // value is stored as its integer.
    for (auto [kolon, alan] : {std::pair{"RENK1", &Renk1}, std::pair{"RENK2", &Renk2}, std::pair{"RENK3", &Renk3}}) {
        if (q.hasColumn(QLatin1String(kolon)))
            *alan = q.isNull(QLatin1String(kolon)) ? QVariant() : QVariant(q.integer(QLatin1String(kolon)));
    }
    if (q.hasColumn(QStringLiteral("POS_IMAGE")))
        PosImage = q.value(QStringLiteral("POS_IMAGE")).toByteArray();
}

namespace {
QString programDosyasi(const QString& ad)
{
    // Absolute paths pass through; a relative one is joined to the program folder, so db/sirket.db
    // becomes <program folder>/db/sirket.db.
    return QFileInfo(ad).isAbsolute() ? ad : QDir(ProgramKlasoru()).filePath(ad);
}
} // namespace

ConnectionSettings TProperties::sirketBaglantisi(const QString& uygulamaAdi) const
{
    ConnectionSettings s;
    s.applicationName = uygulamaAdi;
    // Both backends get a five-second connect timeout.
    s.timeoutSeconds = 5;
    // The match is exact and case-sensitive: only the value odbc selects ODBC, and anything else,
    // an empty value included, falls to SQLite.
    if (m_kurulum.Sunucu == QLatin1String("odbc")) {
        s.backend = ConnectionSettings::Backend::Odbc;
        s.odbcDriver = m_kurulum.OdbcSurucu;
        s.extraOptions = m_kurulum.OdbcSecenekleri;
        s.host = GetHostName();
        s.port = GetPort();
        s.user = VeritabaniKullanicisi();
        s.password = VeritabaniSifresi();
        s.database = VeritabaniAdi();
        return s;
    }
    s.backend = ConnectionSettings::Backend::Sqlite;
    // For SQLite, the deciphered host text names the company database file.
    s.sqlitePath = programDosyasi(GetHostName());
    // The ERP file goes into the attach list under the name netsis; with no ERP file set, nothing
    // is attached.
    if (!m_kurulum.ErpVeritabani.isEmpty())
        s.attach.insert(QStringLiteral("netsis"), programDosyasi(m_kurulum.ErpVeritabani));
    return s;
}

ConnectionSettings TProperties::erpBaglantisi() const
{
    ConnectionSettings s;
    s.timeoutSeconds = 5;
    // Unlike the company connection, host, user, password and database come from the tb_ayarlar
    // values, no port is set, and the application name is fixed.
    if (m_kurulum.Sunucu == QLatin1String("odbc")) {
        s.backend = ConnectionSettings::Backend::Odbc;
        s.odbcDriver = m_kurulum.OdbcSurucu;
        s.extraOptions = m_kurulum.OdbcSecenekleri;
        s.host = vtHostName;
        s.user = vtUserName;
        s.password = vtPassword;
        s.database = AktarimSirketi;
        s.applicationName = QStringLiteral("B2B");
        return s;
    }
    s.backend = ConnectionSettings::Backend::Sqlite;
    // SQLite mode opens the ERP file by itself, resolved against the program folder like the
    // company file.
    s.sqlitePath = programDosyasi(m_kurulum.ErpVeritabani);
    return s;
}
