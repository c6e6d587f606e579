/*
 * Converts the bitmap to a QImage, magnifies it if asked and encodes it through a QSaveFile, which
 * collects the bytes apart from path until commit puts them there.
 */
#include "png_file.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "platforma/qimage.h"

bool write_png(const platforma::Bitmap& bitmap, int scale, const std::string& path, std::string& error) {
    const QImage image = platforma::as_qimage(bitmap);
    const QImage out = scale == 1 ? image
                                  : image.scaled(bitmap.width() * scale, bitmap.height() * scale,
                                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(out)) {
        error = writer.errorString().toStdString();
        // Drops the partial data, so a file already at path keeps its contents.
        file.cancelWriting();
        return false;
    }
    // Errors held back while writing, such as a full disk, can surface only here.
    if (!file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}
