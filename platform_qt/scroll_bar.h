#pragma once
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace platform {

// A horizontal slider that moves exactly one step per request whatever the
// desktop style says: Left/Up and Page Up one step left, Right/Down and Page
// Down one step right, Home and End to the ends; a click on an arrow or in the
// track one step (never a page, never a jump to the click point), held down
// it repeats. Dragging the thumb reports every position. valueChanged is
// raised only when the position really changes. The thumb is the standard
// square one in every style, and it shows a focus frame while the slider has
// the keyboard focus.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStyle::SubControl hit(const QPoint& pos) const;
    QRect thumb() const;
    void step_toward_pointer();
    void use_square_thumb();

    QStyle* square_ = nullptr;
    QTimer repeat_;
    QPoint pointer_;
    int track_direction_ = 0;  // -1 or +1 while a track click is held
};

}  // namespace platform
