#pragma once
#include <QCoreApplication>

// Qt's own dialogs (the save dialog, the buttons of the message boxes) in
// Slovak, like the rest of the window, from the translations Qt ships
// (Debian's qt6-translations-l10n). Where they are missing the dialogs stay
// in Qt's English and nothing else changes; the answer tells which.
bool install_slovak_qt_translations(QCoreApplication& application);
