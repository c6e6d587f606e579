#pragma once
#include <QWidget>

namespace platform {

// A lowered box: shadow along the top and left edges, highlight along the
// bottom and right edges, one pixel each.
class Bevel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace platform
