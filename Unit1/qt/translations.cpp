/*
 * Swaps the one translator kept in a static pointer: the old one is removed and deleted before the
 * new one loads, so a failed load leaves none installed.
 */
#include "Unit1/qt/translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

bool install_qt_translations(QCoreApplication& application, const char* language) {
    // The application owns the translator; QPointer turns null if that deletes it first.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (QLatin1String(language) == QLatin1String("en")) return true;
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QString::fromLatin1(language)), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installed = translator;
    return QCoreApplication::installTranslator(translator);
}
