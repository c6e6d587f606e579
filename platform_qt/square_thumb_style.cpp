/*
 * Replaces the base style's geometry for the thumb and the two page areas of a horizontal scroll
 * bar, and passes everything else on. The groove still comes from the base style, so the arrows
 * keep their places.
 */
#include "platform_qt/square_thumb_style.h"

#include <QStyleOptionSlider>
#include <algorithm>

namespace platform {

QRect SquareThumbStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                       const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const bool ours = control == CC_ScrollBar && bar && bar->orientation == Qt::Horizontal &&
                      (part == SC_ScrollBarSlider || part == SC_ScrollBarAddPage || part == SC_ScrollBarSubPage);
    if (!ours) return QProxyStyle::subControlRect(control, option, part, widget);

    const QRect groove = QProxyStyle::subControlRect(control, option, SC_ScrollBarGroove, widget);
    // Never longer than the groove, so the travel below cannot be negative.
    const int length = std::min(bar->rect.height(), groove.width());
    // With a groove 100 wide from x = 16, a height of 16 and a range of 0 to 4, the travel is 84
    // and position 1 puts the thumb at 16 + 21 = 37.
    const int left = groove.left() + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                             groove.width() - length, bar->upsideDown);
    const QRect thumb(left, bar->rect.top(), length, bar->rect.height());
    switch (part) {
        case SC_ScrollBarSlider: return thumb;
        case SC_ScrollBarSubPage:
            // QRect's corners are inclusive, so the page areas meet the thumb without overlap; at
            // the groove's left end this one has width 0.
            return QRect(QPoint(groove.left(), groove.top()), QPoint(thumb.left() - 1, groove.bottom()));
        default: return QRect(QPoint(thumb.right() + 1, groove.top()), QPoint(groove.right(), groove.bottom()));
    }
}

}  // namespace platform
