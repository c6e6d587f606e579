#include "tests/image_file.h"

#include <gif_lib.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

using platform::Bitmap;

Bitmap read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const auto fail = [&] {
        const std::string reason = image.message;
        png_image_free(&image);
        throw std::runtime_error(path.string() + ": " + reason);
    };
    // The libraries take narrow names; the tests' names are plain ASCII everywhere.
    const std::string name = path.string();
    if (!png_image_begin_read_from_file(&image, name.c_str())) fail();
    // 0xAARRGGBB words are B, G, R, A bytes in memory on every machine we build for.
    image.format = PNG_FORMAT_BGRA;
    Bitmap bitmap(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.row(0), bitmap.bytes_per_line(), nullptr)) fail();
    return bitmap;
}

GifFile read_gif(const std::filesystem::path& path) {
    int error = 0;
    const auto close = [](GifFileType* gif) { DGifCloseFile(gif, nullptr); };
    const std::string name = path.string();
    const std::unique_ptr<GifFileType, decltype(close)> gif(DGifOpenFileName(name.c_str(), &error), close);
    if (!gif) throw std::runtime_error(path.string() + ": " + GifErrorString(error));
    if (DGifSlurp(gif.get()) != GIF_OK) throw std::runtime_error(path.string() + ": " + GifErrorString(gif->Error));

    GifFile file;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        const GifImageDesc& d = frame.ImageDesc;
        if (d.Left != 0 || d.Top != 0 || d.Width != gif->SWidth || d.Height != gif->SHeight)
            throw std::runtime_error(path.string() + ": frame " + std::to_string(i) + " does not cover the screen");
        const ColorMapObject* palette = d.ColorMap ? d.ColorMap : gif->SColorMap;
        Bitmap bitmap(d.Width, d.Height);
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = palette->Colors[frame.RasterBits[y * d.Width + x]];
                bitmap.set_pixel(x, y, platform::rgb(c.Red, c.Green, c.Blue));
            }
        file.frames.push_back(std::move(bitmap));
        GraphicsControlBlock control{};
        file.delays_cs.push_back(DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK ? control.DelayTime : 0);
        // giflib hands the extensions before a frame to that frame.
        for (int k = 0; k + 1 < frame.ExtensionBlockCount; ++k) {
            const ExtensionBlock& b = frame.ExtensionBlocks[k];
            const ExtensionBlock& next = frame.ExtensionBlocks[k + 1];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1)
                file.loops_forever = next.Bytes[1] == 0 && next.Bytes[2] == 0;
        }
    }
    return file;
}

Bitmap crop(const Bitmap& bitmap, int x, int y, int w, int h) {
    Bitmap part(w, h);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) part.set_pixel(column, row, bitmap.pixel(x + column, y + row));
    return part;
}
