/*
 * Paints the view's bitmap unsmoothed from the top-left corner, through as_qimage, or nothing
 * while no bitmap is set.
 */
#include "image_view.h"

#include <QImage>
#include <QPainter>

#include "qimage.h"

namespace platforma {

void ImageView::paintEvent(QPaintEvent*) {
    if (!bitmap_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, bitmap_->width(), bitmap_->height()), as_qimage(*bitmap_));
}

}  // namespace platforma
