/*
 * Makes Turkish the default locale, then installs the first Qt Turkish catalogue it finds, trying
 * each catalogue name in every folder before moving on to the next name.
 */
#include "base/TurkceArayuz.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool TurkceArayuzKur(QCoreApplication& app)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(tr);
    const QStringList klasorler = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
    };
    // "qt" gathers the catalogues of every Qt module; "qtbase" alone covers the widgets.
    for (const char* katalog : {"qt", "qtbase"}) {
        for (const QString& klasor : klasorler) {
            // Parented to the application, so an installed translator lives as long as the
            // application does; one that failed to load is deleted at once.
            auto* ceviri = new QTranslator(&app);
            if (ceviri->load(tr, QString::fromLatin1(katalog), QStringLiteral("_"), klasor)) {
                QCoreApplication::installTranslator(ceviri);
                return true;
            }
            delete ceviri;
        }
    }
    return false;
}
