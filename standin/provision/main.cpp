// veltra-kurulum: writes an installation of the ordering client into a folder: the enciphered
// connection values of Ayarlar.ini, the installation identity and data of Kurulum.ini and, for
// a stand-in installation, the stand-in databases with demo data.
#include "standin/KurulumYazici.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <stdexcept>

namespace {
// Reports the message on stderr with the program prefix and returns 1, so each check can simply
// return hata(...) as the exit code.
int hata(const QString& metin)
{
    std::fprintf(stderr, "veltra-kurulum: %s\n", metin.toLocal8Bit().constData());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before QCommandLineParser::process, which reads its
    // arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veltra-kurulum"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Sipariş istemcisi için kurulum yazar. Parolalar komut satırından değil, VELTRA_DB_SIFRE ve "
        "VELTRA_EPOSTA_SIFRE ortam değişkenlerinden okunur."));
    p.addHelpOption();
    const QCommandLineOption klasor(QStringLiteral("klasor"), QStringLiteral("Kurulum klasörü."), QStringLiteral("klasör"));
    const QCommandLineOption mod(QStringLiteral("mod"), QStringLiteral("Giriş şekli: bayi veya personel."), QStringLiteral("mod"));
    // Defaults to 1 when not given. Only numeric parsing is checked, at the toInt step.
    const QCommandLineOption terminal(QStringLiteral("terminal"), QStringLiteral("Terminal numarası (1-12)."), QStringLiteral("no"), QStringLiteral("1"));
    const QCommandLineOption kullanici(QStringLiteral("kullanici"), QStringLiteral("Bu kurulumun kullanıcı kodu."), QStringLiteral("kod"));
    const QCommandLineOption standin(QStringLiteral("standin"), QStringLiteral("Yerel sunucu veritabanlarını oluştur."));
    // Defaults to demo, so the size check below fails only for a value that was actually given.
    const QCommandLineOption veri(QStringLiteral("veri"), QStringLiteral("Demo verisi: fixture, demo veya milyon."), QStringLiteral("boyut"), QStringLiteral("demo"));
    const QCommandLineOption sunucu(QStringLiteral("sunucu"), QStringLiteral("SQL Server adresi (host veya host\\instance)."), QStringLiteral("host"));
    const QCommandLineOption sunucuLocal(QStringLiteral("sunucu-local"), QStringLiteral("Yerel ağ bağlantısı için SQL Server adresi."), QStringLiteral("host"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("SQL Server portu."), QStringLiteral("port"), QStringLiteral("1433"));
    const QCommandLineOption veritabani(QStringLiteral("veritabani"), QStringLiteral("Şirket veritabanı adı."), QStringLiteral("ad"));
    const QCommandLineOption dbKullanici(QStringLiteral("db-kullanici"), QStringLiteral("Veritabanı kullanıcısı."), QStringLiteral("ad"));
    // Defaults to FreeTDS when no driver is named.
    const QCommandLineOption surucu(QStringLiteral("odbc-surucu"), QStringLiteral("ODBC sürücüsü (FreeTDS, 'ODBC Driver 18 for SQL Server')."), QStringLiteral("ad"), QStringLiteral("FreeTDS"));
    const QCommandLineOption secenek(QStringLiteral("odbc-secenek"), QStringLiteral("Sürücüye ek bağlantı seçenekleri (ör. TDS_Version=7.4)."), QStringLiteral("metin"));
    const QCommandLineOption guncelleme(QStringLiteral("guncelleme-adresi"), QStringLiteral("Güncelleme tanım dosyasının adresi (https)."), QStringLiteral("url"));
    const QCommandLineOption eposta(QStringLiteral("eposta-sunucu"), QStringLiteral("Hata bildirimi için SMTP sunucusu."), QStringLiteral("host"));
    const QCommandLineOption epostaPort(QStringLiteral("eposta-port"), QStringLiteral("SMTP portu."), QStringLiteral("port"), QStringLiteral("587"));
    const QCommandLineOption epostaKullanici(QStringLiteral("eposta-kullanici"), QStringLiteral("SMTP hesabı."), QStringLiteral("ad"));
    const QCommandLineOption epostaAlici(QStringLiteral("eposta-alici"), QStringLiteral("Hata bildirimlerinin adresi."), QStringLiteral("adres"));
    const QCommandLineOption epostaYerel(QStringLiteral("eposta-yerel"), QStringLiteral("SMTP sunucusu yerel ağda (STARTTLS zorunlu değil)."));
    p.addOptions({klasor, mod, terminal, kullanici, standin, veri, sunucu, sunucuLocal, port, veritabani, dbKullanici,
                  surucu, secenek, guncelleme, eposta, epostaPort, epostaKullanici, epostaAlici, epostaYerel});
    // process prints help, or an error for an unknown option, and ends the program without
    // returning.
    p.process(app);

    // The three required options are checked before any value is parsed or anything is written.
    if (!p.isSet(klasor) || !p.isSet(mod) || !p.isSet(kullanici))
        return hata(QStringLiteral("--klasor, --mod ve --kullanici gerekli (--help)."));
    // The mode is compared exactly and case-sensitively. "Bayi" is rejected.
    if (p.value(mod) != QLatin1String("bayi") && p.value(mod) != QLatin1String("personel"))
        return hata(QStringLiteral("--mod bayi veya personel olmalı."));

    Standin::KurulumSecenekleri s;
    s.klasor = p.value(klasor);
    // bayi is true only for "bayi"; "personel" leaves it false.
    s.bayi = p.value(mod) == QLatin1String("bayi");
    bool ok = false;
    // Example: "3" gives 3 with ok true, and "x" gives ok false and exit code 1.
    s.terminal = p.value(terminal).toInt(&ok);
    if (!ok)
        return hata(QStringLiteral("--terminal bir sayı olmalı."));
    s.kullanici = p.value(kullanici);
    s.standin = p.isSet(standin);
    const QString boyut = p.value(veri);
    // Each accepted name maps to one data size; any other text ends with exit code 1.
    if (boyut == QLatin1String("fixture")) s.veri = Standin::VeriBoyutu::Fixture;
    else if (boyut == QLatin1String("milyon")) s.veri = Standin::VeriBoyutu::Milyon;
    else if (boyut == QLatin1String("demo")) s.veri = Standin::VeriBoyutu::Demo;
    else return hata(QStringLiteral("--veri fixture, demo veya milyon olmalı."));
    s.sunucu = p.value(sunucu);
    s.sunucuLocal = p.value(sunucuLocal);
    // ok is reused here. The default "1433" always parses, so only a given non-number fails.
    s.port = p.value(port).toInt(&ok);
    if (!ok)
        return hata(QStringLiteral("--port bir sayı olmalı."));
    s.veritabani = p.value(veritabani);
    s.dbKullanici = p.value(dbKullanici);
    // Passwords never appear on the command line, where process lists show them.
    s.dbSifre = qEnvironmentVariable("VELTRA_DB_SIFRE");
    s.odbcSurucu = p.value(surucu);
    s.odbcSecenek = p.value(secenek);
    s.guncellemeAdresi = p.value(guncelleme);
    s.epostaSunucu = p.value(eposta);
    // Parsed without an ok check, so a non-numeric value becomes 0.
    s.epostaPort = p.value(epostaPort).toInt();
    s.epostaKullanici = p.value(epostaKullanici);
    s.epostaSifre = qEnvironmentVariable("VELTRA_EPOSTA_SIFRE");
    s.epostaAlici = p.value(epostaAlici);
    // A flag without a value, so it is true whenever it appears.
    s.epostaYerel = p.isSet(epostaYerel);

    // Any std::exception from writing the installation is reported through hata and gives exit
    // code 1.
    try {
        QElapsedTimer t;
        t.start();
        Standin::kurulumYaz(s);
        // The elapsed time covers only kurulumYaz, in milliseconds.
        std::printf("Kurulum yazıldı: %s (%lld ms)\n", s.klasor.toLocal8Bit().constData(),
                    static_cast<long long>(t.elapsed()));
    } catch (const std::exception& e) {
        return hata(QString::fromUtf8(e.what()));
    }
    // Zero only when every check passed and the installation was written.
    return 0;
}
