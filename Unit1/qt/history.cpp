// Undo and redo in the Qt window (their actions are the command table's,
// Unit1/qt/actions.cpp): greyed when there is nothing to go to, and a press
// on a slider as one step. The rules are the
// form's (Unit1/form/history.h).
#include <QAction>
#include <QList>
#include <QEvent>
#include <QMouseEvent>

#include "Unit1/form/history.h"
#include "Unit1/qt/Unit1.h"

namespace {

// Tells the history when a mouse button goes down on a slider and up again:
// whatever the slider draws in between (a held arrow or track, a dragged
// thumb) is one step.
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
        return QObject::eventFilter(watched, event);
    }

private:
    form::History& history_;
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

void TForm1::undo() {
    // Drawn as a pasted recipe is; the history knows the picture as its current one.
    if (const std::optional<orvenit::Recipe> before = history_.undo()) show_recipe(*before);
    record_picture();
}

void TForm1::redo() {
    if (const std::optional<orvenit::Recipe> after = history_.redo()) show_recipe(*after);
    record_picture();
}
