#include "support/update/ProgramDegisimi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString sistemHatasi()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void diskeYaz(const QByteArray& yol)
{
    const int fd = ::open(yol.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString ProgramiDegistir(const QString& paketDosyasi, const QString& programYolu)
{
    const QByteArray program = QFile::encodeName(programYolu);
    const QByteArray paket = QFile::encodeName(paketDosyasi);
    const QByteArray yeni = program + ".yeni";
    const QByteArray eski = program + ".eski";
    const QByteArray klasor = QFile::encodeName(QFileInfo(programYolu).absolutePath());

    struct stat bilgi {};
    if (::stat(program.constData(), &bilgi) != 0 || !S_ISREG(bilgi.st_mode))
        return QStringLiteral("program dosyası bulunamadı");

    ::unlink(yeni.constData()); // left over from an interrupted attempt
    if (::rename(paket.constData(), yeni.constData()) != 0)
        return QStringLiteral("yeni dosya hazırlanamadı: ") + sistemHatasi();
    const auto vazgec = [&](const QString& neden) {
        ::unlink(yeni.constData());
        return neden;
    };
    // The program's permission bits only: set-id bits are not carried over to downloaded code.
    const mode_t kip = (bilgi.st_mode & 0777) | S_IRUSR | S_IXUSR;
    if (::chmod(yeni.constData(), kip) != 0)
        return vazgec(QStringLiteral("yeni dosyanın izinleri ayarlanamadı: ") + sistemHatasi());
    diskeYaz(yeni);

    // The backup is a second name of the current file where the file system allows it, so that
    // it is exactly the file that runs now.
    ::unlink(eski.constData());
    if (::link(program.constData(), eski.constData()) != 0
        && !QFile::copy(programYolu, QFile::decodeName(eski)))
        return vazgec(QStringLiteral("eski program yedeklenemedi: ") + sistemHatasi());

    if (::rename(yeni.constData(), program.constData()) != 0)
        return vazgec(QStringLiteral("program dosyası değiştirilemedi: ") + sistemHatasi());
    diskeYaz(klasor);
    return {};
}

bool ProgramiYenidenBaslat(const QString& program, const QStringList& argumanlar, const QString& klasor)
{
    // Waits (at most a minute) for this process to end, then replaces itself with the program.
    // Everything after the script is passed as positional parameters, never as script text.
    static const QString bekle = QStringLiteral(
        "i=0; while kill -0 \"$1\" 2>/dev/null && [ \"$i\" -lt 600 ]; do sleep 0.1; i=$((i+1)); done; "
        "shift; exec \"$@\"");
    QStringList a{QStringLiteral("-c"), bekle, QStringLiteral("veltra-yeniden-baslat"),
                  QString::number(QCoreApplication::applicationPid()), program};
    a += argumanlar;
    return QProcess::startDetached(QStringLiteral("/bin/sh"), a, klasor);
}
