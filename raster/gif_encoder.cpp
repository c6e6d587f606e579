/*
 * Writes animated GIFs through giflib in two passes: GifPalette first collects the colors of the
 * frames, then GifWriter emits the header, the loop block and an optional comment, and an image
 * for each write_frame, until finish closes the stream. The palette must be complete before the
 * writer is built, since the constructor writes the color table. Bytes leave through
 * Output::append, which passes them to the sink and keeps what it throws for check or finish to
 * rethrow. encode_gif runs the whole sequence into memory.
 */
#include "raster/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace platform {

namespace {

// GIF stores sizes and delays in 16-bit words.
constexpr long long max_word = 65535;
constexpr std::size_t max_colors = 256;

// Closes a file that finish has not taken over. The result is dropped, as a deleter has nobody to
// report it to.
struct CloseGif {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

struct FreeColorMap {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Lack of memory becomes bad_alloc; other codes become a runtime_error with giflib's text, or the
// bare number where it has none.
[[noreturn]] void fail(int code) {
    if (code == E_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    const char* reason = GifErrorString(code);
    throw std::runtime_error("cannot encode the GIF: " +
                             (reason ? std::string(reason) : "giflib error " + std::to_string(code)));
}

std::string size_text(const Bitmap& b) { return std::to_string(b.width()) + "x" + std::to_string(b.height()); }

void validate(const std::vector<const Bitmap*>& frames) {
    if (frames.empty()) throw std::invalid_argument("no frames to animate");
    const std::string of_count = " of " + std::to_string(frames.size());
    // Null frames are ruled out over the whole list before the loop below dereferences them to
    // compare sizes.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!frames[i]) throw std::invalid_argument("GIF frame " + std::to_string(i + 1) + of_count + " is missing");
    const Bitmap& first = *frames.front();
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i]->width() != first.width() || frames[i]->height() != first.height())
            throw std::invalid_argument("GIF frame " + std::to_string(i + 1) + of_count + " is " +
                                        size_text(*frames[i]) + ", unlike the first, " + size_text(first));
}

void validate(int width, int height, int scale, const GifPalette& palette, int delay_cs) {
    if (scale < 1) throw std::invalid_argument("GIF scale must be at least 1, not " + std::to_string(scale));
    if (delay_cs < 0 || delay_cs > max_word)
        throw std::invalid_argument("GIF frame delay must be 0 to 65535 hundredths of a second, not " +
                                    std::to_string(delay_cs));
    // Multiplied as long long because the product may exceed int: 70000 columns at scale 40000
    // make 2800000000, which is refused instead of wrapping.
    const long long w = (long long)width * scale, h = (long long)height * scale;
    if (width < 1 || height < 1 || w > max_word || h > max_word)
        throw std::invalid_argument("GIF frames magnified " + std::to_string(scale) + " times would be " +
                                    std::to_string(w) + "x" + std::to_string(h) +
                                    ", larger than GIF's 65535 pixels a side");
    if (palette.size() > max_colors)
        throw std::invalid_argument("the frames use " + std::to_string(palette.size()) +
                                    " colors, more than the 256 a GIF palette holds");
}

// giflib takes only palettes of 2, 4, ... 256 entries; the rest stay black.
std::unique_ptr<ColorMapObject, FreeColorMap> make_palette(const GifPalette& palette) {
    // Doubled until the colors fit: 5 colors take 8 entries, 0 or 1 take 2. validate has capped
    // the count at 256.
    int size = 2;
    while (size < int(palette.size())) size *= 2;
    std::vector<GifColorType> colors(std::size_t(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Color c = palette.colors()[i];
        // Each cast keeps the low byte, so the alpha falls away: 0xFF102030 gives 0x10, 0x20,
        // 0x30.
        colors[i] = GifColorType{GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    std::unique_ptr<ColorMapObject, FreeColorMap> map(GifMakeMapObject(size, colors.data()));
    // The size is a power of two, so null can only mean lack of memory.
    if (!map) fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    return map;
}

}  // namespace

// What giflib writes through: the sink, and what the sink threw.
struct GifWriter::Output {
    ByteSink& sink;
    std::exception_ptr failure;
    bool abandoned = false;  // closed without finishing: nothing more is wanted
    // Declared last and so destroyed first: closing calls append, which still uses the members
    // above.
    std::unique_ptr<GifFileType, CloseGif> gif;

    explicit Output(ByteSink& s) : sink(s) {}

    // Returning less than length tells giflib the write failed. Abandoned output reports full
    // success, so that closing runs through without reaching the sink.
    static int append(GifFileType* gif, const GifByteType* data, int length) {
        auto* output = static_cast<Output*>(gif->UserData);
        if (output->abandoned) return length;
        try {
            output->sink.write({data, std::size_t(length)});
            return length;
        } catch (...) {  // no exception may cross giflib's C frames
            output->failure = std::current_exception();
            return 0;
        }
    }

    // giflib ignores the result of many of its own writes (extensions, the
    // trailer), so a lost write is looked for after every call.
    void check(int result) {
        // The sink's own exception goes first, or the caller would see only giflib's general write
        // error.
        if (failure) std::rethrow_exception(failure);
        if (result != GIF_OK) fail(gif->Error);
    }
};

void GifPalette::add(const Bitmap& frame) {
    // Neighbouring pixels mostly share a color: only a change is looked up.
    Color last = frame.pixel(0, 0);
    // A new color gets the next free position as its index, so index_ and colors_ stay in step:
    // the third distinct color gets 2.
    if (index_.try_emplace(last, int(colors_.size())).second) colors_.push_back(last);
    for (int y = 0; y < frame.height(); ++y) {
        const Color* row = frame.row(y);
        for (int x = 0; x < frame.width(); ++x)
            if (row[x] != last) {
                last = row[x];
                if (index_.try_emplace(last, int(colors_.size())).second) colors_.push_back(last);
            }
    }
}

GifWriter::GifWriter(ByteSink& sink, int width, int height, int scale, const GifPalette& palette, int delay_cs,
                     const std::string& comment)
    : palette_(palette), width_(width), height_(height), scale_(scale) {
    // Checked before giflib is opened, so refused settings write nothing to the sink.
    validate(width, height, scale, palette, delay_cs);
    const auto map = make_palette(palette);
    // giflib keeps this object's address as UserData, so it must stay in place while the file is
    // open.
    output_ = std::make_unique<Output>(sink);
    int error = 0;
    output_->gif.reset(EGifOpen(output_.get(), Output::append, &error));
    if (!output_->gif) fail(error);
    GifFileType* gif = output_->gif.get();
    // Left alone, giflib's sequential API stamps GIF87a, which has no extensions.
    EGifSetGifVersion(gif, true);
    // This becomes the color table for the frames, which bring none of their own. giflib copies
    // the map, so ours may go when the constructor ends.
    output_->check(EGifPutScreenDesc(gif, width * scale, height * scale, 8, 0, map.get()));

    // The NETSCAPE2.0 block is what browsers read as "repeat"; count 0 is forever.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop_forever[] = {1, 0, 0};  // sub-block id 1, count 0 as a little-endian word
    output_->check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    output_->check(EGifPutExtensionBlock(gif, int(sizeof application), application));
    output_->check(EGifPutExtensionBlock(gif, int(sizeof loop_forever), loop_forever));
    output_->check(EGifPutExtensionTrailer(gif));
    if (!comment.empty()) {
        // Sub-blocks of at most 255 bytes each.
        output_->check(EGifPutExtensionLeader(gif, COMMENT_EXT_FUNC_CODE));
        // A comment of 600 bytes goes out as blocks of 255, 255 and 90.
        for (std::size_t at = 0; at < comment.size(); at += 255)
            output_->check(
                EGifPutExtensionBlock(gif, int(std::min<std::size_t>(255, comment.size() - at)), comment.data() + at));
        output_->check(EGifPutExtensionTrailer(gif));
    }

    GraphicsControlBlock control{};
    // A frame may stay in place because the next covers the full area without transparent pixels.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    // EGifGCBToExtension fills a buffer of four bytes that must already exist. The block is made
    // once and repeated by write_frame.
    control_.resize(4);
    control_.resize(EGifGCBToExtension(&control, control_.data()));
    line_.resize(std::size_t(width) * std::size_t(scale));
}

GifWriter::~GifWriter() {
    // Without finish the file must still be closed to free it. Setting abandoned first keeps the
    // trailer from the sink, so a broken-off file does not end like a complete one.
    if (output_ && output_->gif) output_->abandoned = true;
}

void GifWriter::write_frame(const Bitmap& frame) {
    if (frame.width() != width_ || frame.height() != height_)
        throw std::invalid_argument("GIF frame is " + size_text(frame) + ", not " + std::to_string(width_) + "x" +
                                    std::to_string(height_));
    GifFileType* gif = output_->gif.get();
    // A graphics control block applies to the image that follows, so it comes first, for every
    // frame.
    output_->check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(control_.size()), control_.data()));
    output_->check(EGifPutImageDesc(gif, 0, 0, width_ * scale_, height_ * scale_, false, nullptr));
    // Neighbouring pixels mostly share a color; the last one found is asked first.
    Color last = frame.pixel(0, 0);
    // The constructor refused more than 256 colors, so an index fits in a byte.
    auto last_index = GifPixelType(palette_.index(last));
    for (int y = 0; y < height_; ++y) {
        const Color* row = frame.row(y);
        for (int x = 0; x < width_; ++x) {
            if (row[x] != last) {
                last = row[x];
                last_index = GifPixelType(palette_.index(last));
            }
            // Magnifies across: at scale 3, column 2 fills entries 6 to 8.
            std::fill_n(line_.begin() + std::ptrdiff_t(x) * scale_, scale_, last_index);
        }
        // Magnifies down by repeating the row, which also yields the number of lines the image
        // descriptor announced.
        for (int k = 0; k < scale_; ++k) output_->check(EGifPutLine(gif, line_.data(), int(line_.size())));
    }
}

void GifWriter::finish() {
    int error = 0;
    // Released so that the deleter cannot close it again. The writer is spent afterwards: no file
    // is left for another frame or a second finish.
    const int closed = EGifCloseFile(output_->gif.release(), &error);
    // check cannot serve here, as it reads the error from the file just closed.
    if (output_->failure) std::rethrow_exception(output_->failure);
    if (closed != GIF_OK) fail(error);
}

std::vector<unsigned char> encode_gif(const std::vector<const Bitmap*>& frames, int scale, int delay_cs) {
    validate(frames);
    GifPalette palette;
    for (const Bitmap* frame : frames) palette.add(*frame);
    MemorySink sink;
    GifWriter writer(sink, frames.front()->width(), frames.front()->height(), scale, palette, delay_cs);
    for (const Bitmap* frame : frames) writer.write_frame(*frame);
    writer.finish();
    // bytes is a member of a local, so without the move the whole file would be copied.
    return std::move(sink.bytes);
}

}  // namespace platform
