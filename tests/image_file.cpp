/*
 * Turns PNG and GIF files into bitmaps and reads a PNG's storage format from its raw chunks. The
 * PNG functions that take a path load the whole file and pass its bytes to their in-memory
 * counterparts, while a GIF is opened by giflib itself. Failures to read leave as
 * std::runtime_error. The last two functions build new bitmaps from decoded ones, for comparing a
 * part or an enlargement.
 */
#include "tests/image_file.h"

#include <gif_lib.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/file_contents.h"

using platform::Bitmap;

Bitmap decode_png(std::span<const unsigned char> bytes, const std::string& name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Always throws, so the code after a call to it can rely on success. The message is copied
    // first because it lives inside the image being released.
    const auto fail = [&] {
        const std::string reason = image.message;
        png_image_free(&image);
        throw std::runtime_error(name + ": " + reason);
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) fail();
    // 0xAARRGGBB words are B, G, R, A bytes in memory on every machine we build for.
    image.format = PNG_FORMAT_BGRA;
    Bitmap bitmap(int(image.width), int(image.height));
    // The stride is counted in components, which for this format are single bytes, so the bitmap's
    // bytes per line fit as they are.
    if (!png_image_finish_read(&image, nullptr, bitmap.row(0), bitmap.bytes_per_line(), nullptr)) fail();
    return bitmap;
}

Bitmap read_png(const std::filesystem::path& path) {
    const std::string bytes = read_back(path);
    return decode_png({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, path.string());
}

PngLayout png_layout(std::span<const unsigned char> bytes) {
    // PNG numbers are big-endian: the bytes 00 00 00 0D give 13.
    const auto word = [&](std::size_t at) {
        if (at + 4 > bytes.size()) throw std::runtime_error("a PNG cut short");
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
               bytes[at + 3];
    };
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) throw std::runtime_error("not a PNG");
    PngLayout layout;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = word(at);
        const std::string type(bytes.begin() + std::ptrdiff_t(at) + 4, bytes.begin() + std::ptrdiff_t(at) + 8);
        const std::size_t data = at + 8;
        // The length comes from the file, so it is checked before the chunk's data is read.
        if (data + length > bytes.size()) throw std::runtime_error("a PNG cut short in " + type);
        if (type == "IHDR") {
            // IHDR begins with width and height, four bytes each, which puts the bit depth at byte
            // 8 and the colour type at byte 9.
            layout.bit_depth = bytes[data + 8];
            layout.color_type = bytes[data + 9];
        } else if (type == "PLTE") {
            for (std::size_t i = 0; i + 3 <= length; i += 3)
                layout.palette.push_back(platform::rgb(bytes[data + i], bytes[data + i + 1], bytes[data + i + 2]));
        } else if (type == "IDAT") {
            break;  // what describes the pixels comes before them
        }
        // The 4 skips the chunk's checksum, which is not verified. IHDR at 8 has its data at 16
        // and a length of 13, so the next chunk starts at 33.
        at = data + length + 4;
    }
    return layout;
}

PngLayout png_layout(const std::filesystem::path& path) {
    const std::string bytes = read_back(path);
    return png_layout({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

GifFile read_gif(const std::filesystem::path& path) {
    int error = 0;
    const auto close = [](GifFileType* gif) { DGifCloseFile(gif, nullptr); };
    const std::string name = path.string();
    // Until the file is open giflib reports through error; afterwards the code is in the handle's
    // own Error field.
    const std::unique_ptr<GifFileType, decltype(close)> gif(DGifOpenFileName(name.c_str(), &error), close);
    if (!gif) throw std::runtime_error(path.string() + ": " + GifErrorString(error));
    if (DGifSlurp(gif.get()) != GIF_OK) throw std::runtime_error(path.string() + ": " + GifErrorString(gif->Error));

    GifFile file;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        const GifImageDesc& d = frame.ImageDesc;
        // Frames are not composed onto one another, so one covering only part of the screen is
        // refused.
        if (d.Left != 0 || d.Top != 0 || d.Width != gif->SWidth || d.Height != gif->SHeight)
            throw std::runtime_error(path.string() + ": frame " + std::to_string(i) + " does not cover the screen");
        // A frame's own palette takes precedence over the one shared by the file.
        const ColorMapObject* palette = d.ColorMap ? d.ColorMap : gif->SColorMap;
        Bitmap bitmap(d.Width, d.Height);
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = palette->Colors[frame.RasterBits[y * d.Width + x]];
                bitmap.set_pixel(x, y, platform::rgb(c.Red, c.Green, c.Blue));
            }
        file.frames.push_back(std::move(bitmap));
        GraphicsControlBlock control{};
        // A frame without a control block gets delay 0, which keeps both vectors the same length.
        file.delays_cs.push_back(DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK ? control.DelayTime : 0);
        // giflib hands the extensions before a frame to that frame.
        for (int k = 0; k + 1 < frame.ExtensionBlockCount; ++k) {
            const ExtensionBlock& b = frame.ExtensionBlocks[k];
            const ExtensionBlock& next = frame.ExtensionBlocks[k + 1];
            // The name block is followed by three bytes: a 1, then the count with its low byte
            // first. 1 0 0 loops forever; 1 3 0 does not.
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1)
                file.loops_forever = next.Bytes[1] == 0 && next.Bytes[2] == 0;
        }
    }
    return file;
}

// The part must lie wholly inside the bitmap; nothing is clipped here.
Bitmap crop(const Bitmap& bitmap, int x, int y, int w, int h) {
    Bitmap part(w, h);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) part.set_pixel(column, row, bitmap.pixel(x + column, y + row));
    return part;
}

Bitmap magnify(const Bitmap& bitmap, int scale) {
    Bitmap m(bitmap.width() * scale, bitmap.height() * scale);
    // Integer division picks the source pixel: at scale 3, columns 0 to 2 come from column 0 and 3
    // to 5 from column 1.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) m.set_pixel(x, y, bitmap.pixel(x / scale, y / scale));
    return m;
}
