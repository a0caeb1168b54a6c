#include "KurulumYazici.h"
#include "Standin.h"

#include "base/Database.h"
#include "base/DbError.h"
#include "base/IniAyarlari.h"
#include "base/Kurulum.h"
#include "base/Metin.h"
#include "base/Sifre.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <stdexcept>

namespace Standin {

namespace {

[[noreturn]] void hata(const QString& metin)
{
    throw std::runtime_error(metin.toStdString());
}

// A random key of the given length, each character drawn independently from the fixed alphabet by
// the system generator.
QString rastgeleAnahtar(int uzunluk)
{
    static const char harfler[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < uzunluk; ++i)
        s += QLatin1Char(harfler[QRandomGenerator::system()->bounded(int(sizeof(harfler) - 1))]);
    return s;
}

} // namespace

void kurulumYaz(const KurulumSecenekleri& s)
{
    const QString dir = QDir(s.klasor).absolutePath();
    if (!QDir().mkpath(dir))
        hata(QStringLiteral("Klasör oluşturulamadı: %1").arg(dir));
    if (s.terminal < 1 || s.terminal > 12)
        hata(QStringLiteral("Terminal numarası 1 ile 12 arasında olmalı."));
    if (s.kullanici.trimmed().isEmpty())
        hata(QStringLiteral("Kullanıcı kodu gerekli."));
    if (s.port <= 0 || s.port > 65535)
        hata(QStringLiteral("Geçerli bir port numarası gerekli."));
    // The previous folder is remembered so it can be set back after the files are written.
    const QString eskiKlasor = ProgramKlasoru();
    ProgramKlasoruAyarla(dir);

    // Re-provisioning keeps the keys of an existing installation.
    Kurulum k;
    k.oku();
    // A valid fixed key is 32 hex characters, the 16 bytes generated below; anything else,
    // including a first installation, gets both keys new.
    if (k.ProgramAnahtari.isEmpty() || k.SabitAnahtar.size() != 32) {
        k.ProgramAnahtari = MetinKodla(rastgeleAnahtar(19));
        QByteArray sabit(16, '\0');
        for (char& c : sabit)
            c = char(QRandomGenerator::system()->bounded(256));
        k.SabitAnahtar = QString::fromLatin1(sabit.toHex());
    }
    k.MP = s.bayi ? QStringLiteral("1") : QStringLiteral("0");
    k.TerminalNo = QString::number(s.terminal);
    k.Musteri = s.kullanici.trimmed();
    // This key encodes the user, password, database, port and the ini host entries, so it must be
    // derived after the keys are settled.
    const QString anahtar = AnahtarMetni(k.ProgramAnahtari, QByteArray::fromHex(k.SabitAnahtar.toLatin1()));

    QString host, hostLocal;
    if (s.standin) {
        k.Sunucu = QStringLiteral("sqlite");
        k.ErpVeritabani = QStringLiteral("netsis.db");
        k.SunucuAdresi.clear();
        host = hostLocal = QStringLiteral("sirket.db");
        k.Kullanici = SifreKodlaDes(QStringLiteral("standin"), anahtar);
        k.Sifre = SifreKodlaDes(QString(), anahtar);
        k.Veritabani = SifreKodlaDes(QStringLiteral("sirket"), anahtar);
    } else {
        if (s.sunucu.isEmpty() || s.veritabani.isEmpty() || s.dbKullanici.isEmpty())
            hata(QStringLiteral("SQL Server için sunucu, veritabanı ve kullanıcı gerekli."));
        k.Sunucu = QStringLiteral("odbc");
        k.OdbcSurucu = s.odbcSurucu;
        k.OdbcSecenekleri = s.odbcSecenek;
        k.ErpVeritabani.clear();
        host = s.sunucu;
        // With no separate local address, the local host is the server itself.
        hostLocal = s.sunucuLocal.isEmpty() ? s.sunucu : s.sunucuLocal;
        // Only the part before a backslash is kept and the port is appended, e.g. "srv\SQLEXPRESS"
        // with port 1433 gives "srv,1433".
        k.SunucuAdresi = host.section(QLatin1Char('\\'), 0, 0) + QLatin1Char(',') + QString::number(s.port);
        k.Kullanici = SifreKodlaDes(s.dbKullanici, anahtar);
        k.Sifre = SifreKodlaDes(s.dbSifre, anahtar);
        k.Veritabani = SifreKodlaDes(s.veritabani, anahtar);
    }
    k.VarsayilanPort = SifreKodlaAes(QStringLiteral("1433"), anahtar);
    k.GuncellemeAdresi = s.guncellemeAdresi;
    k.EBelgeAdresi = s.eBelgeAdresi;
    k.EpostaSunucu = s.epostaSunucu;
    k.EpostaPort = s.epostaPort;
    k.EpostaKullanici = s.epostaKullanici;
    // An empty mail password is stored empty rather than encoded.
    k.EpostaSifre = s.epostaSifre.isEmpty() ? QString() : MetinKodla(s.epostaSifre);
    k.EpostaAlici = s.epostaAlici;
    k.EpostaYerel = s.epostaYerel;

    const QString ini = QStringLiteral("Ayarlar.ini");
    const QString connect = QStringLiteral("Connect");
    // The writes stop at the first failure; the folder is restored before the error is raised.
    const bool yazildi = k.yaz(dir)
        && IniYaz(ini, connect, QStringLiteral("Host"), SifreKodlaAes(host, anahtar))
        && IniYaz(ini, connect, QStringLiteral("Host_Local"), SifreKodlaAes(hostLocal, anahtar))
        && IniYaz(ini, connect, QStringLiteral("Port"), SifreKodlaAes(QString::number(s.port), anahtar));
    ProgramKlasoruAyarla(eskiKlasor);
    if (!yazildi)
        hata(QStringLiteral("Kurulum dosyaları yazılamadı: %1").arg(dir));

    if (s.standin && s.veritabaniOlustur) {
        const QString sirketDb = QDir(dir).filePath(QStringLiteral("sirket.db"));
        const QString erpDb = QDir(dir).filePath(QStringLiteral("netsis.db"));
        // Each database goes with its -wal and -shm files, so a new database never meets an old
        // journal.
        for (const QString& f : {sirketDb, erpDb})
            for (const QString& ek : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(f + ek);
        const QString sirket = QStringLiteral("kurulum-sirket");
        const QString erp = QStringLiteral("kurulum-erp");
        try {
            veritabaniOlustur(sirketDb, erpDb);
            Database::configure(sirket, sirketBaglantisi(sirketDb, erpDb));
            Database::configure(erp, erpBaglantisi(erpDb));
            demoVeriYukle(s.veri, sirket, erp);
            Database::close(sirket);
            Database::close(erp);
        } catch (const DbError& e) {
            Database::close(sirket);
            Database::close(erp);
            hata(QStringLiteral("Veritabanı hazırlanamadı: %1").arg(e.message()));
        }
    }
}

} // namespace Standin
