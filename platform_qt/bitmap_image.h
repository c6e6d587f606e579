#pragma once
// The bitmap seen as a QImage, without copying: their pixel layouts agree.
#include <QImage>

#include "raster/bitmap.h"

namespace platform {

inline QImage as_qimage(const Bitmap& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.data()), bitmap.width(), bitmap.height(),
                  bitmap.bytes_per_line(), QImage::Format_RGB32);
}

}  // namespace platform
