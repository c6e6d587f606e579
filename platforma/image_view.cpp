/*
 * Paints the view's bitmap unsmoothed at the top-left corner, wrapping its pixels in a QImage for
 * the length of one paint; without a bitmap it draws nothing.
 */
#include "image_view.h"

#include <QImage>
#include <QPainter>

namespace platforma {

void ImageView::paintEvent(QPaintEvent*) {
    if (!bitmap_) return;
    const QImage image(reinterpret_cast<const uchar*>(bitmap_->data()), bitmap_->width(), bitmap_->height(),
                       bitmap_->bytes_per_line(), QImage::Format_RGB32);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, bitmap_->width(), bitmap_->height()), image);
}

}  // namespace platforma
