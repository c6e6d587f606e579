/*
 * Decodes a GIF through giflib into one screen-sized bitmap that every frame is drawn onto. The
 * constructor opens the input and sizes that bitmap; each call of next_frame then walks the
 * records, taking in extensions, until it has drawn one image or met the trailer. Bytes come from
 * the caller's ByteSource through a callback, which reaches the shared Decoding state by giflib's
 * user pointer. An exception from the source waits in that state while giflib's C code unwinds,
 * and is thrown again once giflib has returned.
 */
#include "raster/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

struct Rectangle {
    int left = 0, top = 0, width = 0, height = 0;
};

[[noreturn]] void fail(int error) {
    const char* reason = GifErrorString(error);
    throw std::runtime_error(reason ? reason : "giflib failed");
}

}  // namespace

struct GifReader::Decoding {
    ByteSource* source = nullptr;
    std::exception_ptr thrown;  // by the source
    GifFileType* gif = nullptr;
    int frames = 0;
    std::string shown_otherwise;
    std::optional<Bitmap> shown;
    std::optional<Rectangle> to_clear;  // the frame before, disposed of to the background
    std::vector<GifPixelType> line;

    Decoding() = default;
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;
    // gif is still null when opening failed, so there may be nothing to close. The source belongs
    // to the caller and is left alone.
    ~Decoding() {
        if (gif) DGifCloseFile(gif, nullptr);
    }
    // Every giflib call after opening goes through here. The kept exception is looked at first:
    // giflib saw only a read of no bytes, and its own error would hide the real cause.
    void check(int result) {
        if (thrown) std::rethrow_exception(thrown);
        if (result != GIF_OK) fail(gif->Error);
    }
};

namespace {

// No exception may pass through giflib: it is kept, and giflib told of no bytes.
int read_source(GifFileType* gif, GifByteType* bytes, int length) {
    auto& d = *static_cast<GifReader::Decoding*>(gif->UserData);
    // After a throw the source is not asked again, however often giflib retries. A negative length
    // would turn into a huge std::size_t below.
    if (d.thrown || length <= 0) return 0;
    try {
        return int(d.source->read({bytes, std::size_t(length)}));
    } catch (...) {
        d.thrown = std::current_exception();
        return 0;
    }
}

}  // namespace

GifReader::GifReader(ByteSource& source, int most_width, int most_height) : decoding_(std::make_unique<Decoding>()) {
    Decoding& d = *decoding_;
    d.source = &source;
    int error = 0;
    // Opening already reads the header through read_source, so the source must be set before this
    // call, and may have thrown by the time it returns.
    d.gif = DGifOpen(&d, read_source, &error);
    if (d.thrown) std::rethrow_exception(d.thrown);
    if (!d.gif) fail(error);
    if (d.gif->SWidth < 1 || d.gif->SHeight < 1) throw std::runtime_error("a GIF of no pixels");
    if (d.gif->SWidth > most_width || d.gif->SHeight > most_height)
        throw std::runtime_error("a GIF screen of " + std::to_string(d.gif->SWidth) + "x" +
                                 std::to_string(d.gif->SHeight) + " pixels, larger than expected");
    d.shown.emplace(d.gif->SWidth, d.gif->SHeight);
    // One fill covers all rows, as they lie next to each other. Drawn black is 0xFF000000, so it
    // stays distinct from this 0.
    std::fill_n(d.shown->row(0), std::size_t(d.gif->SWidth) * std::size_t(d.gif->SHeight), Color(0));
}

GifReader::~GifReader() = default;

const std::string& GifReader::shown_otherwise() const { return decoding_->shown_otherwise; }

int GifReader::width() const { return decoding_->gif->SWidth; }
int GifReader::height() const { return decoding_->gif->SHeight; }

const Bitmap* GifReader::next_frame() {
    Decoding& d = *decoding_;
    GifFileType* gif = d.gif;
    Bitmap& shown = *d.shown;
    // Both hold for one image only: a call ends with the image it draws, so the next starts again
    // from these defaults.
    int transparent = NO_TRANSPARENT_COLOR, disposal = DISPOSAL_UNSPECIFIED;
    while (true) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        d.check(DGifGetRecordType(gif, &type));
        // Only the trailer counts as the end; input that stops before it fails in the check above.
        if (type == TERMINATE_RECORD_TYPE) return nullptr;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            d.check(DGifGetExtension(gif, &code, &block));
            // block[0] is the length of the data after it, and a graphics control block needs four
            // bytes.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control{};
                d.check(DGifExtensionToGCB(block[0], block + 1, &control));
                transparent = control.TransparentColor;
                disposal = control.DisposalMode;
            }
            while (block) d.check(DGifGetExtensionNext(gif, &block));
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) throw std::runtime_error("a GIF record of unknown type");
        d.check(DGifGetImageDesc(gif));
        const GifImageDesc& image = gif->Image;
        // A frame's own color table goes before the global one.
        const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
        if (!map) throw std::runtime_error("a GIF frame without colours");
        if (image.Width < 1 || image.Height < 1) throw std::runtime_error("a GIF frame of no pixels");
        ++d.frames;
        if (image.Left < 0 || image.Top < 0 || image.Left + image.Width > gif->SWidth ||
            image.Top + image.Height > gif->SHeight)
            throw std::runtime_error("frame " + std::to_string(d.frames) + " reaches beyond the GIF's screen");
        if (d.shown_otherwise.empty() && (disposal == DISPOSE_BACKGROUND || disposal == DISPOSE_PREVIOUS))
            d.shown_otherwise = "frame " + std::to_string(d.frames) + " is disposed of to " +
                                (disposal == DISPOSE_BACKGROUND ? "the background" : "the frame before it") +
                                ", which viewers show differently";
        // The clearing waits until now because the caller was still looking at the frame before.
        if (d.to_clear)
            for (int y = d.to_clear->top; y < d.to_clear->top + d.to_clear->height; ++y)
                for (int x = d.to_clear->left; x < d.to_clear->left + d.to_clear->width; ++x)
                    if (shown.contains(x, y)) shown.set_pixel(x, y, 0);
        d.to_clear.reset();
        d.line.resize(std::size_t(image.Width));
        // Interlaced rows come in four passes.
        std::vector<int> rows;
        if (image.Interlace) {
            // Rows are listed in the order the file stores them: for a height of 10 that is 0, 8,
            // then 4, then 2, 6, then 1, 3, 5, 7, 9.
            for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = first; y < image.Height; y += step) rows.push_back(y);
        } else {
            for (int y = 0; y < image.Height; ++y) rows.push_back(y);
        }
        for (const int row : rows) {
            d.check(DGifGetLine(gif, d.line.data(), image.Width));
            const int y = image.Top + row;
            for (int i = 0; i < image.Width; ++i) {
                const int x = image.Left + i, index = d.line[std::size_t(i)];
                // Without a transparent color, transparent is -1, which no index equals.
                if (index == transparent || !shown.contains(x, y)) continue;
                // An index past the end of the table must not be looked up; its pixel becomes 0,
                // as if never drawn.
                const GifColorType c = index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
                shown.set_pixel(x, y, index < map->ColorCount ? rgb(c.Red, c.Green, c.Blue) : Color(0));
            }
        }
        if (disposal == DISPOSE_BACKGROUND) d.to_clear = Rectangle{image.Left, image.Top, image.Width, image.Height};
        return &shown;
    }
}

}  // namespace platform
