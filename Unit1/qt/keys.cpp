/*
 * Turns a typed key press into Qt key sequences: the modifiers are translated once and put on each
 * sequence the switch returns. The overload for a command joins the lists of its keys in order, so
 * its first key's sequences stay in front.
 */
#include "Unit1/qt/keys.h"

namespace {

Qt::KeyboardModifiers modifiers_of(std::uint8_t modifiers) {
    Qt::KeyboardModifiers m;
    if (modifiers & form::ctrl) m |= Qt::ControlModifier;
    if (modifiers & form::shift) m |= Qt::ShiftModifier;
    return m;
}

}  // namespace

QList<QKeySequence> qt_keys(form::KeyPress key) {
    // Captured by the lambda below, so both sequences of plus carry the same modifiers: ctrl with
    // plus gives Ctrl++ and Ctrl+=.
    const Qt::KeyboardModifiers m = modifiers_of(key.modifiers);
    const auto sequence = [m](Qt::Key k) { return QKeySequence(QKeyCombination(m, k)); };
    switch (key.key) {
        case form::Key::none: break;
        case form::Key::f5: return {sequence(Qt::Key_F5)};
        case form::Key::c: return {sequence(Qt::Key_C)};
        case form::Key::v: return {sequence(Qt::Key_V)};
        case form::Key::s: return {sequence(Qt::Key_S)};
        case form::Key::o: return {sequence(Qt::Key_O)};
        case form::Key::z: return {sequence(Qt::Key_Z)};
        case form::Key::y: return {sequence(Qt::Key_Y)};
        case form::Key::g: return {sequence(Qt::Key_G)};
        case form::Key::r: return {sequence(Qt::Key_R)};
        // Where "+" needs Shift, the key under it is taken too.
        case form::Key::plus: return {sequence(Qt::Key_Plus), sequence(Qt::Key_Equal)};
        case form::Key::minus: return {sequence(Qt::Key_Minus)};
        case form::Key::digit0: return {sequence(Qt::Key_0)};
    }
    // Key::none ends here: an empty list, which adds nothing when a command's keys are joined.
    return {};
}

QList<QKeySequence> qt_keys(const form::ActionEntry& command) {
    QList<QKeySequence> all;
    for (const form::KeyPress& key : form::keys_of(command)) all += qt_keys(key);
    return all;
}
