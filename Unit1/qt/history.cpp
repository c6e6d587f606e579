// Undo and redo in the Qt window (their actions are the command table's,
// Unit1/qt/actions.cpp): greyed when there is nothing to go to, and a press
// on a slider as one step. The rules are the
// form's (Unit1/form/history.h).
#include <QAction>
#include <QList>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "Unit1/form/history.h"
#include "Unit1/qt/Unit1.h"

namespace {

// A key that moves a slider: an arrow, Page Up or Down, Home or End (with no
// modifier that would make it a command's key, when it goes down).
bool moves_slider(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}

// Tells the history when a mouse button goes down on a slider and up again,
// and when a key that moves it goes down and up (its auto-repeat comes as
// presses and releases of its own, which are left out): whatever the slider
// draws in between (a held arrow or track, a dragged thumb, a held key) is
// one step.
class PressWatcher : public QObject {
public:
    PressWatcher(QObject* owner, form::History& history) : QObject(owner), history_(history) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            history_.press();
        else if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            history_.release();
        else if (type == QEvent::KeyPress || type == QEvent::KeyRelease) key(*static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    void key(const QKeyEvent& key) {
        if (key.isAutoRepeat() || !moves_slider(key)) return;
        if (key.type() == QEvent::KeyRelease) {
            history_.release();
            released_key_ = key.key();
            released_at_ = key.timestamp();
            return;
        }
        // On X11 a repeat comes as a release and a press at the same server
        // time, and the toolkit tells it from a new press only when it sees
        // both at once; the time tells it always.
        if (key.key() == released_key_ && key.timestamp() == released_at_) history_.resume();
        else if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) history_.press();
        released_key_ = 0;
    }

    form::History& history_;
    int released_key_ = 0;
    quint64 released_at_ = 0;
};

}  // namespace

void TForm1::watch_slider_presses() {
    auto* watcher = new PressWatcher(this, history_);
    for (QWidget* slider : std::initializer_list<QWidget*>{vyska_p, linearita_p, dlzka_p, sub_p})
        slider->installEventFilter(watcher);
}

void TForm1::record_picture() {
    history_.record(recipe());
    // The actions come after the first picture's handler is bound.
    if (!action_undo) return;
    action_undo->setEnabled(history_.can_undo());
    action_redo->setEnabled(history_.can_redo());
}

void TForm1::start_history_here() {
    history_.start_here();
    record_picture();
}

void TForm1::undo() {
    // Drawn as a pasted recipe is; the history knows the picture as its current one.
    if (const std::optional<orvenit::Recipe> before = history_.undo()) show_recipe(*before);
    record_picture();
}

void TForm1::redo() {
    if (const std::optional<orvenit::Recipe> after = history_.redo()) show_recipe(*after);
    record_picture();
}
