#include "support/Modul.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QFunctionPointer ModulGirisi(const QString& ad, const char* giris, const QString& derlemeYolu)
{
    QStringList yollar = {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lib") + ad)};
    if (!derlemeYolu.isEmpty())
        yollar << derlemeYolu;
    for (const QString& y : yollar) {
        // A module stays loaded once found: QLibrary does not unload on destruction.
        QLibrary lib(y);
        if (QFunctionPointer f = lib.resolve(giris))
            return f;
    }
    return nullptr;
}
