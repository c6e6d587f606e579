#include "platform_qt/scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <qdrawutil.h>

#include "platform_qt/square_thumb_style.h"

namespace platform {

namespace {
constexpr int first_repeat_ms = 500;
constexpr int repeat_ms = 50;
}  // namespace

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // The context menu offers "Scroll here", a jump the slider must not make.
    setContextMenuPolicy(Qt::NoContextMenu);
    setLayoutDirection(Qt::LeftToRight);
    use_square_thumb();
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(repeat_ms);
        step_toward_pointer();
    });
}

// Whatever style the slider is given, it keeps the square thumb: the style is
// wrapped in a fresh proxy of the same kind, owned by the slider.
void ScrollBar::use_square_thumb() {
    if (qobject_cast<SquareThumbStyle*>(style())) return;
    const QString kind = style()->name();
    auto* square = kind.isEmpty() ? new SquareThumbStyle() : new SquareThumbStyle(kind);
    square->setParent(this);
    setStyle(square);
    delete square_;  // the proxy of the style given before, no longer used
    square_ = square;
}

void ScrollBar::changeEvent(QEvent* event) {
    QScrollBar::changeEvent(event);
    if (event->type() == QEvent::StyleChange) use_square_thumb();
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    QStylePainter painter(this);
    // Every thumb has the raised edge of the form's scroll bars: some styles
    // draw an unfocused thumb as a light block with no edge, hard to find on
    // its light track.
    qDrawWinButton(&painter, thumb(), palette(), false);
    if (!hasFocus()) return;
    // The focus frame sits inside the thumb's edge, where the style draws none.
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Shown from the start, not only after keyboard navigation: the arrow keys
    // move the focused slider from the first press.
    focus.state |= QStyle::State_KeyboardFocusChange;
    focus.rect = thumb().adjusted(2, 2, -2, -2);
    focus.backgroundColor = palette().color(QPalette::Button);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
        case Qt::Key_Right:
        case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
        case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
        case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
        case Qt::Key_Home: triggerAction(SliderToMinimum); break;
        case Qt::Key_End: triggerAction(SliderToMaximum); break;
        default: event->ignore(); return;
    }
    event->accept();
}

QStyle::SubControl ScrollBar::hit(const QPoint& pos) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, pos, this);
}

QRect ScrollBar::thumb() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();  // other buttons would jump to the pointer
        return;
    }
    const QStyle::SubControl part = hit(event->position().toPoint());
    if (part == QStyle::SC_ScrollBarAddLine || part == QStyle::SC_ScrollBarSubLine ||
        part == QStyle::SC_ScrollBarSlider) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    if (part == QStyle::SC_ScrollBarAddPage || part == QStyle::SC_ScrollBarSubPage ||
        part == QStyle::SC_ScrollBarGroove) {
        pointer_ = event->position().toPoint();
        track_direction_ = pointer_.x() < thumb().center().x() ? -1 : 1;
        step_toward_pointer();
        repeat_.start(first_repeat_ms);
    }
    event->accept();
}

void ScrollBar::step_toward_pointer() {
    // Like a held track click on Windows, stop once the thumb is under the pointer.
    const QRect under = thumb();
    if (repeat_.isActive() && under.contains(pointer_.x(), under.center().y())) {
        repeat_.stop();
        return;
    }
    triggerAction(track_direction_ < 0 ? SliderPageStepSub : SliderPageStepAdd);
}

void ScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (track_direction_ != 0) {
        pointer_ = event->position().toPoint();
        event->accept();
        return;
    }
    QScrollBar::mouseMoveEvent(event);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (track_direction_ != 0) {
        repeat_.stop();
        track_direction_ = 0;
        event->accept();
        return;
    }
    QScrollBar::mouseReleaseEvent(event);
}

}  // namespace platform
