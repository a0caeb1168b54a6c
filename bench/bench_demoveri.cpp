// Generates the one-million-product stand-in database and reports the time and the file sizes.
// Usage: bench_demoveri [folder] [fixture|demo|milyon]   (the folder is kept for later benchmarks)
#include "standin/KurulumYazici.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir gecici;
    const QString klasor = args.size() > 1 ? args.at(1) : gecici.path();
    const QString boyut = args.size() > 2 ? args.at(2) : QStringLiteral("milyon");

    Standin::KurulumSecenekleri s;
    s.klasor = klasor;
    s.kullanici = QStringLiteral("B1001");
    s.veri = boyut == QLatin1String("fixture") ? Standin::VeriBoyutu::Fixture
        : boyut == QLatin1String("demo")       ? Standin::VeriBoyutu::Demo
                                               : Standin::VeriBoyutu::Milyon;
    QElapsedTimer t;
    t.start();
    Standin::kurulumYaz(s);
    const qint64 ms = t.elapsed();
    const auto boy = [&](const char* ad) { return QFileInfo(QDir(klasor).filePath(QString::fromLatin1(ad))).size(); };
    std::printf("veri=%s sure_ms=%lld sirket_db_bayt=%lld netsis_db_bayt=%lld\n", boyut.toUtf8().constData(),
                static_cast<long long>(ms), static_cast<long long>(boy("sirket.db")), static_cast<long long>(boy("netsis.db")));
    return 0;
}
