#pragma once
#include <QWidget>

#include "bitmap.h"

namespace platforma {

// Shows a bitmap one pixel per pixel at the control's top-left corner; on a
// denser screen it is magnified without blur.
class ImageView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void set_bitmap(const Bitmap* bitmap) {
        bitmap_ = bitmap;
        update();
    }
    const Bitmap* bitmap() const { return bitmap_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Bitmap* bitmap_ = nullptr;
};

}  // namespace platforma
