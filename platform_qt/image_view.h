#pragma once
#include <QWidget>

#include "raster/bitmap.h"

namespace platform {

// Shows a bitmap at the control's top-left corner, magnified by a whole
// factor, each pixel a square block: never resampled by a fraction, never
// blurred. The factor is the one set, or else the largest the control holds
// (at least 1). The rest of the control shows what lies behind it.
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
    // 0: the largest the control holds.
    void set_magnification(int magnification) {
        magnification_ = magnification;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Bitmap* bitmap_ = nullptr;
    int magnification_ = 0;
};

}  // namespace platform
