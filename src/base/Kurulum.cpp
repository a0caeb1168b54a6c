/*
 * Reads and writes Kurulum.ini, which has a Kimlik section for identity and a Veri section for
 * data. oku loads every field from the program folder, then returns tamam(), which checks the
 * identity. yaz writes every field into the given folder, making the file owner-only before the
 * write and again after sync. kimlik looks up one identity item by name.
 */
#include "Kurulum.h"
#include "IniAyarlari.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// QSettings reads a key such as "Kimlik/MP" as key MP under section [Kimlik].
const QString Kimlik = QStringLiteral("Kimlik/");
const QString Veri = QStringLiteral("Veri/");
}

bool Kurulum::oku()
{
    const QString path = QDir(ProgramKlasoru()).filePath(DosyaAdi);
    // A missing file returns false and leaves every field as it was.
    if (!QFileInfo::exists(path))
        return false;
    QSettings s(path, QSettings::IniFormat);
    // Parse errors are reported right after construction; all fields are left untouched in that
    // case.
    if (s.status() != QSettings::NoError)
        return false;
    MP = s.value(Kimlik + QStringLiteral("MP")).toString();
    TerminalNo = s.value(Kimlik + QStringLiteral("TerminalNo")).toString();
    Musteri = s.value(Kimlik + QStringLiteral("Musteri")).toString();
    // An absent key gives "sqlite"; the same holds for the other defaults given to value().
    Sunucu = s.value(Veri + QStringLiteral("Sunucu"), QStringLiteral("sqlite")).toString();
    OdbcSurucu = s.value(Veri + QStringLiteral("OdbcSurucu")).toString();
    OdbcSecenekleri = s.value(Veri + QStringLiteral("OdbcSecenekleri")).toString();
    SunucuAdresi = s.value(Veri + QStringLiteral("SunucuAdresi")).toString();
    Kullanici = s.value(Veri + QStringLiteral("Kullanici")).toString();
    Sifre = s.value(Veri + QStringLiteral("Sifre")).toString();
    Veritabani = s.value(Veri + QStringLiteral("Veritabani")).toString();
    ProgramAnahtari = s.value(Veri + QStringLiteral("ProgramAnahtari")).toString();
    SabitAnahtar = s.value(Veri + QStringLiteral("SabitAnahtar")).toString();
    VarsayilanPort = s.value(Veri + QStringLiteral("VarsayilanPort")).toString();
    ErpVeritabani = s.value(Veri + QStringLiteral("ErpVeritabani")).toString();
    EpostaSunucu = s.value(Veri + QStringLiteral("EpostaSunucu")).toString();
    // An absent key gives 587. Text that is not a number gives 0.
    EpostaPort = s.value(Veri + QStringLiteral("EpostaPort"), 587).toInt();
    EpostaKullanici = s.value(Veri + QStringLiteral("EpostaKullanici")).toString();
    EpostaSifre = s.value(Veri + QStringLiteral("EpostaSifre")).toString();
    EpostaAlici = s.value(Veri + QStringLiteral("EpostaAlici")).toString();
    // Only an exact "E" means true; "e", "-1" or "True" all read as false.
    EpostaYerel = s.value(Veri + QStringLiteral("EpostaYerel")).toString() == QLatin1String("E");
    ErpKullanici = s.value(Veri + QStringLiteral("ErpKullanici")).toString();
    ErpSifre = s.value(Veri + QStringLiteral("ErpSifre")).toString();
    GuncellemeAdresi = s.value(Veri + QStringLiteral("GuncellemeAdresi")).toString();
    IpServisi = s.value(Veri + QStringLiteral("IpServisi")).toString();
    EBelgeAdresi = s.value(Veri + QStringLiteral("EBelgeAdresi")).toString();
    // The current value is the default, so a missing key keeps what the object already held.
    DestekProgrami = s.value(Veri + QStringLiteral("DestekProgrami"), DestekProgrami).toString();
    // The fields stay filled even when the identity check fails.
    return tamam();
}

bool Kurulum::tamam() const
{
    bool ok = false;
    // "1 " trims to 1 and passes; "2", "" or "x" fails.
    const int mp = MP.trimmed().toInt(&ok);
    if (!ok || (mp != 0 && mp != 1))
        return false;
    // TerminalNo only has to parse as an integer; its value is not used here.
    TerminalNo.trimmed().toInt(&ok);
    return ok && !Musteri.trimmed().isEmpty();
}

QString Kurulum::kimlik(const QString& ad) const
{
    // Names are matched exactly and with case; "mp" gives empty text.
    if (ad == QLatin1String("MP")) return MP;
    if (ad == QLatin1String("TerminalNo")) return TerminalNo;
    if (ad == QLatin1String("Musteri")) return Musteri;
    return {};
}

bool Kurulum::yaz(const QString& klasor) const
{
    const QString yol = QDir(klasor).filePath(DosyaAdi);
    // The file exists owner-only before QSettings writes, so credentials never reach a file that
    // others can read.
    if (!DosyaSahibineOzel(yol))
        return false;
    QSettings s(yol, QSettings::IniFormat);
    s.setValue(Kimlik + QStringLiteral("MP"), MP);
    s.setValue(Kimlik + QStringLiteral("TerminalNo"), TerminalNo);
    s.setValue(Kimlik + QStringLiteral("Musteri"), Musteri);
    s.setValue(Veri + QStringLiteral("Sunucu"), Sunucu);
    s.setValue(Veri + QStringLiteral("OdbcSurucu"), OdbcSurucu);
    s.setValue(Veri + QStringLiteral("OdbcSecenekleri"), OdbcSecenekleri);
    s.setValue(Veri + QStringLiteral("SunucuAdresi"), SunucuAdresi);
    s.setValue(Veri + QStringLiteral("Kullanici"), Kullanici);
    s.setValue(Veri + QStringLiteral("Sifre"), Sifre);
    s.setValue(Veri + QStringLiteral("Veritabani"), Veritabani);
    s.setValue(Veri + QStringLiteral("ProgramAnahtari"), ProgramAnahtari);
    s.setValue(Veri + QStringLiteral("SabitAnahtar"), SabitAnahtar);
    s.setValue(Veri + QStringLiteral("VarsayilanPort"), VarsayilanPort);
    s.setValue(Veri + QStringLiteral("ErpVeritabani"), ErpVeritabani);
    s.setValue(Veri + QStringLiteral("EpostaSunucu"), EpostaSunucu);
    s.setValue(Veri + QStringLiteral("EpostaPort"), EpostaPort);
    s.setValue(Veri + QStringLiteral("EpostaKullanici"), EpostaKullanici);
    s.setValue(Veri + QStringLiteral("EpostaSifre"), EpostaSifre);
    s.setValue(Veri + QStringLiteral("EpostaAlici"), EpostaAlici);
    // E/H matches what oku expects; anything but "E" would read back as false.
    s.setValue(Veri + QStringLiteral("EpostaYerel"), EpostaYerel ? QStringLiteral("E") : QStringLiteral("H"));
    s.setValue(Veri + QStringLiteral("ErpKullanici"), ErpKullanici);
    s.setValue(Veri + QStringLiteral("ErpSifre"), ErpSifre);
    s.setValue(Veri + QStringLiteral("GuncellemeAdresi"), GuncellemeAdresi);
    s.setValue(Veri + QStringLiteral("IpServisi"), IpServisi);
    s.setValue(Veri + QStringLiteral("EBelgeAdresi"), EBelgeAdresi);
    s.setValue(Veri + QStringLiteral("DestekProgrami"), DestekProgrami);
    s.sync();
    // sync may replace the file, so the owner-only rights are applied again. A failure of either
    // step gives false.
    return s.status() == QSettings::NoError && DosyaSahibineOzel(yol);
}
