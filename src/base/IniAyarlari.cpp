#include "base/IniAyarlari.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QThread>

namespace {

QMutex gMutex;
QString gProgramKlasoru;
std::function<void(const QString&, const QString&)> gBildirici;

void varsayilanBildirici(const QString& title, const QString& text)
{
    // A message box only makes sense on the GUI thread of a widget application.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread()) {
        QMessageBox::critical(nullptr, title, text);
        return;
    }
    qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(text));
}

void hataBildir(const QString& title, const QString& text)
{
    std::function<void(const QString&, const QString&)> bildirici;
    {
        QMutexLocker lock(&gMutex);
        bildirici = gBildirici;
    }
    if (bildirici)
        bildirici(title, text);
    else
        varsayilanBildirici(title, text);
}

QString dosyaYolu(const QString& fileName)
{
    return QDir(ProgramKlasoru()).filePath(fileName);
}

QString bul(const QStringList& names, const QString& wanted)
{
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

// The key as stored in the file when a case variant of section/key already exists there
// (Windows profile files ignore case), otherwise the key as given.
QString anahtar(QSettings& s, const QString& section, const QString& key)
{
    QString group = section;
    QString name = key;
    if (!section.isEmpty()) {
        const QString g = bul(s.childGroups(), section);
        if (!g.isEmpty()) {
            group = g;
            s.beginGroup(g);
            const QString k = bul(s.childKeys(), key);
            if (!k.isEmpty())
                name = k;
            s.endGroup();
        }
    } else {
        const QString k = bul(s.childKeys(), key);
        if (!k.isEmpty())
            name = k;
    }
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// QSettings reports a broken file only to the first object that parses it (later ones get the
// cached result), and it overwrites such a file on a write. So the file is checked here, each
// time: binary content or a section header without its closing bracket is not a settings file.
bool bicimGecerli(const QByteArray& data)
{
    if (data.contains('\0'))
        return false;
    for (const QByteArray& line : data.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[') && !t.contains(']'))
            return false;
    }
    return true;
}

// Reads the whole file; false when it cannot be opened or is not a settings file.
bool dosyaOkunur(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && bicimGecerli(f.readAll());
}

QString metin(const QVariant& v)
{
    // An unquoted value with commas comes back as a list; the file held one text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

} // namespace

QString IniOku(const QString& fileName, const QString& section, const QString& key,
               const QString& defaultValue)
{
    const QString path = dosyaYolu(fileName);
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return defaultValue;

    // QSettings treats a file it cannot open like an empty one; find that out first.
    if (fi.isFile() && dosyaOkunur(path)) {
        QSettings s(path, QSettings::IniFormat);
        const QVariant v = s.value(anahtar(s, section, key));
        if (s.status() == QSettings::NoError)
            return v.isValid() ? metin(v) : defaultValue;
    }
    hataBildir(QStringLiteral("Hata"), QStringLiteral("Ini dosyadan okunamadı"));
    return {};
}

bool IniYaz(const QString& fileName, const QString& section, const QString& key,
            const QString& value)
{
    const QString path = dosyaYolu(fileName);
    const QFileInfo fi(path);
    if ((fi.exists() || fi.isSymLink()) && !fi.isFile())
        return false;
    if (fi.exists() && !dosyaOkunur(path))
        return false;
    if (!DosyaSahibineOzel(path))
        return false;
    QSettings s(path, QSettings::IniFormat);
    const QString fullKey = anahtar(s, section, key); // reads the file
    // A file that does not parse is not rewritten: that would drop whatever it held.
    if (s.status() != QSettings::NoError)
        return false;
    s.setValue(fullKey, value);
    s.sync();
    // The rewrite replaces the file; the new one must be owner-only as well.
    return s.status() == QSettings::NoError && DosyaSahibineOzel(path);
}

bool DosyaSahibineOzel(const QString& path)
{
    constexpr QFileDevice::Permissions sahip = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(path);
    if (!f.exists()) {
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, sahip))
            return false;
        f.close();
    }
    return f.setPermissions(sahip);
}

void IniHataBildiriciAyarla(std::function<void(const QString&, const QString&)> reporter)
{
    QMutexLocker lock(&gMutex);
    gBildirici = std::move(reporter);
}

bool IniBoolOku(const QString& value)
{
    const QString v = value.trimmed();
    return v == QLatin1String("-1") || v == QLatin1String("1") || v == QLatin1String("E")
        || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString IniBoolMetni(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString ProgramKlasoru()
{
    {
        QMutexLocker lock(&gMutex);
        if (!gProgramKlasoru.isEmpty())
            return gProgramKlasoru;
    }
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (early start-up code): ask the kernel.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

void ProgramKlasoruAyarla(const QString& folder)
{
    QMutexLocker lock(&gMutex);
    gProgramKlasoru = folder;
}
