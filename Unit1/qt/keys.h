#pragma once
// The one translation of the commands' typed keys (Unit1/form/actions.h)
// into Qt's: every key sequence Qt knows under a key.
#include <QKeySequence>
#include <QList>

#include "Unit1/form/actions.h"

QList<QKeySequence> qt_keys(form::KeyPress key);
// All of a command's keys, its first first: the menu shows that one.
QList<QKeySequence> qt_keys(const form::ActionEntry& command);
