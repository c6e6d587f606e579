/*
 * Loads Qt's own Slovak texts and installs them in the application, which is the translator's
 * parent.
 */
#include "Unit1/qt/translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool install_slovak_qt_translations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the unused translator would live as long as the application.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
