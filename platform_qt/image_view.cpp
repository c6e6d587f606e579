#include "platform_qt/image_view.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform_qt/accessible_role.h"
#include "platform_qt/bitmap_image.h"

namespace platform {

namespace {
// A screen reader hears a picture as an image.
[[maybe_unused]] const bool image_role = set_accessible_role(ImageView::staticMetaObject, QAccessible::Graphic);
}  // namespace

int ImageView::magnification() const {
    if (magnification_ > 0) return magnification_;
    if (!bitmap_) return 1;
    return std::max(1, std::min(width() / bitmap_->width(), height() / bitmap_->height()));
}

void ImageView::paintEvent(QPaintEvent*) {
    if (!bitmap_) return;
    QPainter p(this);
    const QImage image = as_qimage(*bitmap_);
    const int m = magnification();
    if (m == 1 && devicePixelRatioF() == 1) {
        p.drawImage(QPoint(0, 0), image);
        return;
    }
    // Blocks of m x m device pixels, made here rather than left to the
    // painter's transform, so that no edge can fall between pixels.
    const qreal dpr = devicePixelRatioF();
    const int block = std::max(1, int(m * dpr + 0.5));
    const QImage blocks = image.scaled(image.width() * block, image.height() * block, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation);
    QImage shown = blocks;
    shown.setDevicePixelRatio(dpr);
    p.drawImage(QPoint(0, 0), shown);
}

}  // namespace platform
