#pragma once
#include <QWidget>

#include "platform/bitmap.h"

namespace platform {

// Shows a bitmap at the control's top-left corner, magnified by the largest
// whole factor the control holds (at least 1), each pixel a square block:
// never resampled by a fraction, never blurred. The rest of the control shows
// what lies behind it.
class ImageView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void set_bitmap(const Bitmap* bitmap) {
        bitmap_ = bitmap;
        update();
    }
    const Bitmap* bitmap() const { return bitmap_; }
    int magnification() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Bitmap* bitmap_ = nullptr;
};

}  // namespace platform
