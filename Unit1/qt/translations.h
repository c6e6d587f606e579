#pragma once
#include <QCoreApplication>

// Qt's own dialogs (the save dialog, the buttons of the message boxes) in
// the window's language, from the translations Qt ships (Debian's
// qt6-translations-l10n): language is a code of the catalogue ("sk", "cs");
// English is Qt's own. A later call replaces what an earlier one installed.
// Where a translation is missing the dialogs stay in Qt's English and nothing
// else changes; the answer tells which.
bool install_qt_translations(QCoreApplication& application, const char* language);
