/*
 * Encodes bitmaps of one size as an animated GIF in memory. The arguments are checked and one
 * palette is numbered over all frames before giflib is opened, so bad input fails before any
 * output is made. giflib hands its bytes to append, which finds the Sink through the handle's user
 * data. Failures come back as result codes, which check and fail turn into exceptions. The last
 * steps must keep their order: close the handle, which writes the trailer, then look at the sink,
 * then take its bytes.
 */
#include "platform/gif_encoder.h"

#include <gif_lib.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace platform {

namespace {

// GIF stores sizes and delays in 16-bit words.
constexpr long long max_word = 65535;
// A pixel is stored as a one-byte index, which can tell no more than 256 entries apart.
constexpr std::size_t max_colours = 256;

struct Sink {
    std::vector<unsigned char> bytes;
    // giflib ignores the result of many of its own writes (extensions, the
    // trailer), so a lost write is remembered here instead.
    bool failed = false;
};

// giflib compares the returned count with the length it asked for, so 0 reads as a failed write
// wherever it does look.
int append(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<Sink*>(gif->UserData);
    try {
        sink->bytes.insert(sink->bytes.end(), data, data + length);
        return length;
    } catch (...) {  // no exception may cross giflib's C frames
        sink->failed = true;
        return 0;
    }
}

// Runs only when an exception leaves encode_gif with the handle open. The result is dropped
// because another error is already on its way; the normal path releases the handle and closes it
// itself.
struct CloseGif {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

// giflib copies the palette into its own handle, so this one remains ours to free.
struct FreeColorMap {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

[[noreturn]] void fail(int code) {
    // giflib returns null for a code it has no text for, and the number is then reported instead.
    const char* reason = GifErrorString(code);
    throw std::runtime_error("cannot encode the GIF: " +
                             (reason ? std::string(reason) : "giflib error " + std::to_string(code)));
}

// The reason is read from the handle, so this works only while the handle is open.
void check(int result, const GifFileType* gif) {
    if (result != GIF_OK) fail(gif->Error);
}

std::string size_text(const Bitmap& b) { return std::to_string(b.width()) + "x" + std::to_string(b.height()); }

void validate(const std::vector<const Bitmap*>& frames, int scale, int delay_cs) {
    if (frames.empty()) throw std::invalid_argument("no frames to animate");
    const std::string of_count = " of " + std::to_string(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!frames[i]) throw std::invalid_argument("GIF frame " + std::to_string(i + 1) + of_count + " is missing");
    // The order of the checks matters: front() needs a list that is not empty, and reading sizes
    // needs every null ruled out first.
    const Bitmap& first = *frames.front();
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i]->width() != first.width() || frames[i]->height() != first.height())
            throw std::invalid_argument("GIF frame " + std::to_string(i + 1) + of_count + " is " +
                                        size_text(*frames[i]) + ", unlike the first, " + size_text(first));
    if (scale < 1) throw std::invalid_argument("GIF scale must be at least 1, not " + std::to_string(scale));
    if (delay_cs < 0 || delay_cs > max_word)
        throw std::invalid_argument("GIF frame delay must be 0 to 65535 hundredths of a second, not " +
                                    std::to_string(delay_cs));
    // Multiplied in long long because the int product could overflow before it is compared. A
    // width of 256 passes at scale 255 (65280) and is refused at 256 (65536). Once this has
    // passed, the int products in encode_gif fit.
    const long long width = (long long)first.width() * scale;
    const long long height = (long long)first.height() * scale;
    if (width > max_word || height > max_word)
        throw std::invalid_argument("GIF frames magnified " + std::to_string(scale) + " times would be " +
                                    std::to_string(width) + "x" + std::to_string(height) +
                                    ", larger than GIF's 65535 pixels a side");
}

// Numbered in order of first appearance, so the same frames give the same bytes.
std::unordered_map<Color, int> number_colours(const std::vector<const Bitmap*>& frames) {
    std::unordered_map<Color, int> index;
    for (const Bitmap* frame : frames)
        for (int y = 0; y < frame->height(); ++y) {
            const Color* row = frame->row(y);
            // The size is read before the insertion, so a new colour gets the next free number and
            // a known one keeps its own: red, blue, red gives red 0 and blue 1.
            for (int x = 0; x < frame->width(); ++x) index.try_emplace(row[x], int(index.size()));
        }
    // Checked after all the pixels, so that the message can give the full count.
    if (index.size() > max_colours)
        throw std::invalid_argument("the frames use " + std::to_string(index.size()) +
                                    " colours, more than the 256 a GIF palette holds");
    return index;
}

// giflib takes only palettes of 2, 4, ... 256 entries; the rest stay black.
std::unique_ptr<ColorMapObject, FreeColorMap> make_palette(const std::unordered_map<Color, int>& index) {
    // One colour gives a palette of 2, five give 8. With at most 256 colours the doubling stops at
    // 256.
    int size = 2;
    while (size < int(index.size())) size *= 2;
    std::vector<GifColorType> colours(std::size_t(size), GifColorType{0, 0, 0});
    for (const auto& [c, i] : index)
        colours[std::size_t(i)] = GifColorType{GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    std::unique_ptr<ColorMapObject, FreeColorMap> map(GifMakeMapObject(size, colours.data()));
    // The size is always a power of two here, so a null can only mean that memory ran out.
    if (!map) fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    return map;
}

// The NETSCAPE2.0 block is what browsers read as "repeat"; count 0 is forever.
void put_loop_forever(GifFileType* gif) {
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop_forever[] = {1, 0, 0};  // sub-block id 1, count 0 as a little-endian word
    // The leader opens the extension, each block is written with its own length, and the trailer
    // ends it. The whole has to stand after the screen descriptor and before the first frame.
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif);
    check(EGifPutExtensionBlock(gif, int(sizeof application), application), gif);
    check(EGifPutExtensionBlock(gif, int(sizeof loop_forever), loop_forever), gif);
    check(EGifPutExtensionTrailer(gif), gif);
}

}  // namespace

std::vector<unsigned char> encode_gif(const std::vector<const Bitmap*>& frames, int scale, int delay_cs) {
    validate(frames, scale, delay_cs);
    const std::unordered_map<Color, int> index = number_colours(frames);
    const auto palette = make_palette(index);
    const int width = frames.front()->width() * scale;
    const int height = frames.front()->height() * scale;

    // Declared before the handle: closing it still writes the trailer here.
    Sink sink;
    // A failed open leaves no handle to ask for the reason, so giflib puts the code here.
    int error = 0;
    std::unique_ptr<GifFileType, CloseGif> gif(EGifOpen(&sink, append, &error));
    if (!gif) fail(error);
    // Left alone, giflib's sequential API stamps GIF87a, which has no extensions.
    EGifSetGifVersion(gif.get(), true);
    // This is the only palette in the file; the frames below pass null for theirs and depend on
    // it.
    check(EGifPutScreenDesc(gif.get(), width, height, 8, 0, palette.get()), gif.get());
    put_loop_forever(gif.get());

    GraphicsControlBlock control{};
    // Every frame covers the whole screen, so the previous one can stay until it is painted over.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType control_bytes[4];
    const int control_size = int(EGifGCBToExtension(&control, control_bytes));

    std::vector<GifPixelType> line(std::size_t(width), 0);
    for (const Bitmap* frame : frames) {
        // A control block applies to the image that follows it, so it is repeated before each
        // frame.
        check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, control_size, control_bytes), gif.get());
        check(EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr), gif.get());
        for (int y = 0; y < frame->height(); ++y) {
            const Color* row = frame->row(y);
            for (int x = 0; x < frame->width(); ++x) {
                // The index was built from these same frames, so at() finds every colour.
                const auto i = GifPixelType(index.at(row[x]));
                // At scale 3, source pixel 2 fills places 6, 7 and 8. Every place is overwritten
                // for each row, so one buffer serves all frames.
                for (int k = 0; k < scale; ++k) line[std::size_t(x * scale + k)] = i;
            }
            for (int k = 0; k < scale; ++k) check(EGifPutLine(gif.get(), line.data(), width), gif.get());
        }
    }

    // release() gives up ownership first, because closing frees the handle and the deleter must
    // not close it again. For the same reason the code goes to error and not through check.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK) fail(error);
    if (sink.failed) fail(E_GIF_ERR_WRITE_FAILED);
    // The bytes are a member of a local, which a plain return would copy.
    return std::move(sink.bytes);
}

}  // namespace platform
