// Animated GIFs, checked by decoding them again with giflib.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "raster/gif_encoder.h"

using platform::Bitmap;
using platform::Color;
using platform::encode_gif;
using platform::rgb;

namespace {

// A GIF read whole by giflib's decoder.
class DecodedGif {
public:
    // The bytes must be in place before DGifOpen, which calls read for the file's header at once.
    // Passing this makes it the UserData that read casts back. If either step throws, the members
    // already built are destroyed, so an opened decoder is still closed.
    explicit DecodedGif(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {
        int error = 0;
        gif_.reset(DGifOpen(this, read, &error));
        if (!gif_) throw std::runtime_error(std::string("DGifOpen: ") + GifErrorString(error));
        // Slurping decodes every frame into SavedImages, which the other methods index; they need
        // no further reading.
        if (DGifSlurp(gif_.get()) != GIF_OK)
            throw std::runtime_error(std::string("DGifSlurp: ") + GifErrorString(gif_->Error));
    }
    // giflib keeps the address of this object, so it must not be copied or moved; declaring the
    // copy constructor deleted leaves no implicit move either.
    DecodedGif(const DecodedGif&) = delete;
    DecodedGif& operator=(const DecodedGif&) = delete;

    const GifFileType* operator->() const { return gif_.get(); }
    const std::vector<unsigned char>& bytes() const { return bytes_; }
    GraphicsControlBlock control(int i) const {
        GraphicsControlBlock gcb{};
        // A frame without the block is an error here, so a test never compares the zeros gcb
        // starts with.
        if (DGifSavedExtensionToGCB(gif_.get(), i, &gcb) != GIF_OK)
            throw std::runtime_error("frame " + std::to_string(i) + " has no graphics control block");
        return gcb;
    }

    // The first difference between frame i and the source magnified, or "".
    std::string mismatch(int i, const Bitmap& source, int scale) const {
        const SavedImage& frame = gif_->SavedImages[i];
        // A frame's own palette takes precedence over the one shared by the whole file.
        const ColorMapObject* palette = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif_->SColorMap;
        const int w = frame.ImageDesc.Width;
        for (int y = 0; y < frame.ImageDesc.Height; ++y)
            for (int x = 0; x < w; ++x) {
                // RasterBits holds one palette index per pixel, row after row, without padding.
                const GifColorType c = palette->Colors[frame.RasterBits[y * w + x]];
                const Color actual = rgb(c.Red, c.Green, c.Blue);
                // Integer division maps each scale x scale block to one source pixel: at scale 3,
                // columns 6 to 8 all read source column 2. The loops run over the frame's decoded
                // size, so a frame that is too small must be caught by a separate size check.
                const Color expected = source.pixel(x / scale, y / scale);
                if (actual != expected)
                    return "frame " + std::to_string(i) + " pixel (" + std::to_string(x) + "," + std::to_string(y) +
                           ") is " + std::to_string(actual) + ", not " + std::to_string(expected);
            }
        return "";
    }

private:
    static int read(GifFileType* gif, GifByteType* target, int n) {
        auto* d = static_cast<DecodedGif*>(gif->UserData);
        // Near the end fewer bytes than asked are handed over, and 0 once all are read; giflib
        // takes a short count as a failed read.
        const std::size_t k = std::min(std::size_t(n), d->bytes_.size() - d->position_);
        std::memcpy(target, d->bytes_.data() + d->position_, k);
        d->position_ += k;
        return int(k);
    }
    struct CloseGif {
        void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
    };

    std::vector<unsigned char> bytes_;
    std::size_t position_ = 0;
    // Declared last so that it is destroyed first, closing the decoder while the bytes it reads
    // from still exist.
    std::unique_ptr<GifFileType, CloseGif> gif_;
};

// A w×h picture whose pixel (x, y) has color color(x, y).
template <class F>
Bitmap painted(int w, int h, F color) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set_pixel(x, y, color(x, y));
    return b;
}

}  // namespace

TEST(GifEncoder, FramesComeBackPixelForPixelAtEveryScale) {
    // Colors shared and not shared between frames, so the palette must be their union.
    const Bitmap first = painted(5, 3,
                                 [](int x, int y) { return (x + y) % 2 ? platform::clBlack : platform::clWhite; });
    // Fifteen different colors, none of them in the other frames since their green is 7.
    const Bitmap second_frame = painted(
        5, 3, [](int x, int y) { return rgb(std::uint8_t(40 * x), 7, std::uint8_t(90 * y)); });
    const Bitmap third = painted(5, 3, [](int x, int) { return x == 4 ? platform::clBlue : platform::clWhite; });
    const std::vector<const Bitmap*> frames{&first, &second_frame, &third};
    for (int scale : {1, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const DecodedGif gif(encode_gif(frames, scale, 10));
        ASSERT_EQ(gif->ImageCount, 3);
        EXPECT_EQ(gif->SWidth, 5 * scale);
        EXPECT_EQ(gif->SHeight, 3 * scale);
        for (int i = 0; i < 3; ++i) {
            const GifImageDesc& caption = gif->SavedImages[i].ImageDesc;
            // Every frame must cover the whole screen, at offset 0,0; mismatch looks only at the
            // pixels a frame has.
            EXPECT_EQ(std::vector<int>({caption.Left, caption.Top, caption.Width, caption.Height}),
                      std::vector<int>({0, 0, 5 * scale, 3 * scale}));
            EXPECT_EQ(gif.mismatch(i, *frames[std::size_t(i)], scale), "");
        }
    }
}

// The palette pads to a power of two from 2 up; 256 colors is the whole of it.
TEST(GifEncoder, KeepsUpTo256ColorsExactlyAndRefusesMore) {
    // One color pads to 2 entries, 3 pad to 4, and 256 need no padding.
    for (int count : {1, 3, 256}) {
        SCOPED_TRACE(std::to_string(count) + " colors");
        const Bitmap b = painted(16, 16, [count](int x, int y) {
            // Red equals i, which stays below 256, so exactly count different colors appear.
            const int i = (y * 16 + x) % count;
            return rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7));
        });
        const DecodedGif gif(encode_gif({&b}, 1, 0));
        EXPECT_EQ(gif.mismatch(0, b, 1), "");
    }
    // Red and green run from 0 to 15 each, giving 256 colors with blue 0; the next bitmap's blue
    // of 3 adds the 257th. Either frame alone would fit, so the limit must be counted over all
    // frames.
    const Bitmap all = painted(16, 16, [](int x, int y) { return rgb(std::uint8_t(x), std::uint8_t(y), 0); });
    const Bitmap one_more = painted(16, 16, [](int, int) { return rgb(1, 2, 3); });
    try {
        encode_gif({&all, &one_more}, 1, 0);
        // Reached only when nothing was thrown; an exception of another type leaves the test body
        // and fails it as well.
        FAIL() << "257 colors were accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("257 colors"), std::string::npos) << e.what();
    }
}

TEST(GifEncoder, RefusesBadInputNamingTheProblem) {
    const Bitmap a(5, 3), b(5, 3), narrower(4, 3);
    // Messages count frames from 1, so the null at index 1 is frame 2. In the last case 13108 is
    // the first scale too wide for 5 columns: 13107 gives exactly 65535, 13108 gives 65540.
    const struct {
        const char* test_case;
        std::vector<const Bitmap*> frames;
        int scale;
        int delay;
        const char* message;  // part of the message
    } cases[] = {
        {"no frames", {}, 1, 10, "no frames to animate"},
        {"missing frame", {&a, nullptr}, 1, 10, "frame 2 of 2 is missing"},
        {"differing sizes", {&a, &b, &narrower}, 1, 10, "frame 3 of 3 is 4x3, unlike the first, 5x3"},
        {"zero scale", {&a}, 0, 10, "scale must be at least 1, not 0"},
        {"negative scale", {&a}, -2, 10, "scale must be at least 1, not -2"},
        {"negative delay", {&a}, 1, -1, "delay must be 0 to 65535 hundredths of a second, not -1"},
        {"delay past 16 bits", {&a}, 1, 65536, "not 65536"},
        {"wider than 16 bits", {&a}, 13108, 10, "65540x39324, larger than GIF's 65535"},
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(p.test_case);
        try {
            encode_gif(p.frames, p.scale, p.delay);
            // Does not return, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(p.message), std::string::npos) << e.what();
        }
    }
}

// Every frame stays delay_cs and is left in place; the whole loops forever,
// which only a GIF89a reader honours.
TEST(GifEncoder, EveryFrameHasTheDelayAndTheAnimationLoopsForever) {
    const Bitmap a(2, 2);
    const Bitmap b = painted(2, 2, [](int, int) { return platform::clBlack; });
    // 258 is 1 * 256 + 2, which reads as 513 if its bytes are swapped; 65535 is the largest delay
    // two bytes hold.
    for (int delay : {0, 258, 65535}) {  // 258 tells the two bytes apart
        SCOPED_TRACE("delay " + std::to_string(delay));
        // The first bitmap is given again at the end, and the count of 3 below shows that a
        // repeated frame is kept.
        const DecodedGif gif(encode_gif({&a, &b, &a}, 2, delay));
        EXPECT_EQ(std::string(gif.bytes().begin(), gif.bytes().begin() + 6), "GIF89a");
        ASSERT_EQ(gif->ImageCount, 3);
        for (int i = 0; i < 3; ++i) {
            const GraphicsControlBlock gcb = gif.control(i);
            EXPECT_EQ(gcb.DelayTime, delay) << "frame " << i;
            EXPECT_EQ(gcb.DisposalMode, DISPOSE_DO_NOT) << "frame " << i;
            EXPECT_EQ(gcb.TransparentColor, NO_TRANSPARENT_COLOR) << "frame " << i;
        }
        // giflib hands extensions before a frame to that frame: the loop
        // block must precede the first.
        const SavedImage& first = gif->SavedImages[0];
        std::vector<std::pair<int, std::string>> blocks;
        for (int k = 0; k < first.ExtensionBlockCount; ++k) {
            const ExtensionBlock& e = first.ExtensionBlocks[k];
            // Built from a pointer range because the data may contain zero bytes.
            blocks.emplace_back(e.Function, std::string(e.Bytes, e.Bytes + e.ByteCount));
        }
        // The length 3 is spelled out because a string made from the literal alone would stop at
        // its first zero byte.
        const std::vector<std::pair<int, std::string>> loop{{APPLICATION_EXT_FUNC_CODE, "NETSCAPE2.0"},
                                                            {CONTINUE_EXT_FUNC_CODE, std::string("\1\0\0", 3)}};
        // The two blocks must stand next to each other in this order, while other extensions, such
        // as the frame's graphics control, may come before or after them.
        EXPECT_NE(std::search(blocks.begin(), blocks.end(), loop.begin(), loop.end()), blocks.end());
    }
}
