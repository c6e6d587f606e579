#pragma once
#include <QProxyStyle>

namespace platform {

// Any widget style, but a horizontal scroll bar's thumb is the standard
// square one (as long as the bar is high) whatever the range: the thumb a
// scroll bar with a page size of 0 has, instead of a length proportional to
// the page. Every value from minimum to maximum keeps its own position.
class SquareThumbStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};

}  // namespace platform
