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

#include "gif_encoder.h"

using platforma::Bitmap;
using platforma::Color;
using platforma::encode_gif;
using platforma::rgb;

namespace {

// A GIF read whole by giflib's decoder.
class Dekodovany {
public:
    // The address of this object goes to giflib as UserData, and citaj gets the object back from
    // there. bajty_ is filled before the body runs, because DGifOpen already reads the header. If
    // DGifSlurp fails, the throw leaves gif_ to close the handle.
    explicit Dekodovany(std::vector<unsigned char> bajty) : bajty_(std::move(bajty)) {
        int chyba = 0;
        gif_.reset(DGifOpen(this, citaj, &chyba));
        if (!gif_) throw std::runtime_error(std::string("DGifOpen: ") + GifErrorString(chyba));
        if (DGifSlurp(gif_.get()) != GIF_OK)
            throw std::runtime_error(std::string("DGifSlurp: ") + GifErrorString(gif_->Error));
    }
    // giflib holds this object's address, so it must stay where it was built. Declaring these two
    // also suppresses the implicit moves.
    Dekodovany(const Dekodovany&) = delete;
    Dekodovany& operator=(const Dekodovany&) = delete;

    const GifFileType* operator->() const { return gif_.get(); }
    const std::vector<unsigned char>& bajty() const { return bajty_; }
    // i counts from 0. Throws instead of returning the zeroed block, which would otherwise pass
    // for a real block with delay 0.
    GraphicsControlBlock riadenie(int i) const {
        GraphicsControlBlock gcb{};
        if (DGifSavedExtensionToGCB(gif_.get(), i, &gcb) != GIF_OK)
            throw std::runtime_error("frame " + std::to_string(i) + " has no graphics control block");
        return gcb;
    }

    // The first difference between frame i and the source magnified, or "".
    std::string odlisnost(int i, const Bitmap& zdroj, int mierka) const {
        const SavedImage& obraz = gif_->SavedImages[i];
        // A frame's own colour map takes precedence over the one shared by the whole GIF.
        const ColorMapObject* paleta = obraz.ImageDesc.ColorMap ? obraz.ImageDesc.ColorMap : gif_->SColorMap;
        const int w = obraz.ImageDesc.Width;
        for (int y = 0; y < obraz.ImageDesc.Height; ++y)
            for (int x = 0; x < w; ++x) {
                // RasterBits holds one palette index per pixel, row after row without padding, so
                // the row stride is the frame width.
                const GifColorType c = paleta->Colors[obraz.RasterBits[y * w + x]];
                const Color je = rgb(c.Red, c.Green, c.Blue);
                // Integer division sends each mierka x mierka block to one source pixel: at scale
                // 3, decoded columns 3 to 5 all compare with source column 1.
                const Color ma_byt = zdroj.pixel(x / mierka, y / mierka);
                if (je != ma_byt)
                    return "frame " + std::to_string(i) + " pixel (" + std::to_string(x) + "," + std::to_string(y) +
                           ") is " + std::to_string(je) + ", not " + std::to_string(ma_byt);
            }
        return "";
    }

private:
    // Read callback for giflib. It copies what is left when fewer than n bytes remain, and 0 at
    // the end. giflib takes a short count as a read error, so a truncated stream fails in the
    // constructor instead of reading past the buffer.
    static int citaj(GifFileType* gif, GifByteType* ciel, int n) {
        auto* d = static_cast<Dekodovany*>(gif->UserData);
        const std::size_t k = std::min(std::size_t(n), d->bajty_.size() - d->poloha_);
        std::memcpy(ciel, d->bajty_.data() + d->poloha_, k);
        d->poloha_ += k;
        return int(k);
    }
    // DGifCloseFile also frees the saved images, so references into them live no longer than the
    // Dekodovany. The null argument declines the error code.
    struct Zavri {
        void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
    };

    std::vector<unsigned char> bajty_;
    // Offset of the next byte for citaj. It grows by at most what is left, so size() - poloha_
    // cannot wrap around.
    std::size_t poloha_ = 0;
    // Declared last and so destroyed first, while the buffer and offset behind the callback still
    // exist.
    std::unique_ptr<GifFileType, Zavri> gif_;
};

// A w×h picture whose pixel (x, y) has colour farba(x, y).
template <class F>
Bitmap obraz(int w, int h, F farba) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set_pixel(x, y, farba(x, y));
    return b;
}

}  // namespace

TEST(GifEncoder, FramesComeBackPixelForPixelAtEveryScale) {
    // Colours shared and not shared between frames, so the palette must be their union.
    const Bitmap prvy = obraz(5, 3, [](int x, int y) { return (x + y) % 2 ? platforma::clBlack : platforma::clWhite; });
    // Five reds (0 to 160) by three blues (0, 90, 180) with green 7 give 15 different colours in
    // this frame alone.
    const Bitmap druhy = obraz(5, 3, [](int x, int y) { return rgb(std::uint8_t(40 * x), 7, std::uint8_t(90 * y)); });
    const Bitmap treti = obraz(5, 3, [](int x, int) { return x == 4 ? platforma::clBlue : platforma::clWhite; });
    const std::vector<const Bitmap*> snimky{&prvy, &druhy, &treti};
    for (int mierka : {1, 3}) {
        SCOPED_TRACE("scale " + std::to_string(mierka));
        const Dekodovany gif(encode_gif(snimky, mierka, 10));
        // An ASSERT, because the loop below indexes SavedImages up to 2.
        ASSERT_EQ(gif->ImageCount, 3);
        EXPECT_EQ(gif->SWidth, 5 * mierka);
        EXPECT_EQ(gif->SHeight, 3 * mierka);
        for (int i = 0; i < 3; ++i) {
            const GifImageDesc& popis = gif->SavedImages[i].ImageDesc;
            // Each frame must cover the whole canvas, not just the changed rectangle. That is why
            // odlisnost can check a frame by itself, without composing it over the earlier ones.
            EXPECT_EQ(std::vector<int>({popis.Left, popis.Top, popis.Width, popis.Height}),
                      std::vector<int>({0, 0, 5 * mierka, 3 * mierka}));
            EXPECT_EQ(gif.odlisnost(i, *snimky[std::size_t(i)], mierka), "");
        }
    }
}

// The palette pads to a power of two from 2 up; 256 colours is the whole of it.
TEST(GifEncoder, KeepsUpTo256ColoursExactlyAndRefusesMore) {
    for (int pocet : {1, 3, 256}) {
        SCOPED_TRACE(std::to_string(pocet) + " colours");
        const Bitmap b = obraz(16, 16, [pocet](int x, int y) {
            // The picture has 256 pixels, so for pocet 256 each index occurs exactly once. Red
            // equals i, which keeps the colours distinct although i * 7 wraps in eight bits.
            const int i = (y * 16 + x) % pocet;
            return rgb(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7));
        });
        const Dekodovany gif(encode_gif({&b}, 1, 0));
        EXPECT_EQ(gif.odlisnost(0, b, 1), "");
    }
    // Each (x, y) gives its own colour, 256 in all with blue 0. The second frame's single colour
    // has blue 3 and is therefore the 257th: the limit holds for all frames together.
    const Bitmap vsetky = obraz(16, 16, [](int x, int y) { return rgb(std::uint8_t(x), std::uint8_t(y), 0); });
    const Bitmap este_jedna = obraz(16, 16, [](int, int) { return rgb(1, 2, 3); });
    try {
        encode_gif({&vsetky, &este_jedna}, 1, 0);
        FAIL() << "257 colours were accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("257 colours"), std::string::npos) << e.what();
    }
}

TEST(GifEncoder, RefusesBadInputNamingTheProblem) {
    const Bitmap a(5, 3), b(5, 3), uzsi(4, 3);
    // The last row is just over the limit: 5 x 13108 = 65540, while 13107 would give exactly
    // 65535. Messages count frames from 1.
    const struct {
        const char* pripad;
        std::vector<const Bitmap*> snimky;
        int mierka;
        int oneskorenie;
        const char* sprava;  // part of the message
    } pripady[] = {
        {"no frames", {}, 1, 10, "no frames to animate"},
        {"missing frame", {&a, nullptr}, 1, 10, "frame 2 of 2 is missing"},
        {"differing sizes", {&a, &b, &uzsi}, 1, 10, "frame 3 of 3 is 4x3, unlike the first, 5x3"},
        {"zero scale", {&a}, 0, 10, "scale must be at least 1, not 0"},
        {"negative scale", {&a}, -2, 10, "scale must be at least 1, not -2"},
        {"negative delay", {&a}, 1, -1, "delay must be 0 to 65535 hundredths of a second, not -1"},
        {"delay past 16 bits", {&a}, 1, 65536, "not 65536"},
        {"wider than 16 bits", {&a}, 13108, 10, "65540x39324, larger than GIF's 65535"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        try {
            encode_gif(p.snimky, p.mierka, p.oneskorenie);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(p.sprava), std::string::npos) << e.what();
        }
    }
}

// Every frame stays delay_cs and is left in place; the whole loops forever,
// which only a GIF89a reader honours.
TEST(GifEncoder, EveryFrameHasTheDelayAndTheAnimationLoopsForever) {
    const Bitmap a(2, 2);
    const Bitmap b = obraz(2, 2, [](int, int) { return platforma::clBlack; });
    for (int oneskorenie : {0, 258, 65535}) {  // 258 tells the two bytes apart
        SCOPED_TRACE("delay " + std::to_string(oneskorenie));
        // The first frame is passed again as the third; the count of 3 below shows that a repeated
        // picture is still written as its own frame.
        const Dekodovany gif(encode_gif({&a, &b, &a}, 2, oneskorenie));
        EXPECT_EQ(std::string(gif.bajty().begin(), gif.bajty().begin() + 6), "GIF89a");
        ASSERT_EQ(gif->ImageCount, 3);
        for (int i = 0; i < 3; ++i) {
            const GraphicsControlBlock gcb = gif.riadenie(i);
            EXPECT_EQ(gcb.DelayTime, oneskorenie) << "frame " << i;
            EXPECT_EQ(gcb.DisposalMode, DISPOSE_DO_NOT) << "frame " << i;
            EXPECT_EQ(gcb.TransparentColor, NO_TRANSPARENT_COLOR) << "frame " << i;
        }
        // giflib hands extensions before a frame to that frame: the loop
        // block must precede the first.
        const SavedImage& prvy = gif->SavedImages[0];
        // giflib stores an extension's further sub-blocks as separate entries with the CONTINUE
        // code, so the loop block shows up as two neighbouring pairs.
        std::vector<std::pair<int, std::string>> bloky;
        for (int k = 0; k < prvy.ExtensionBlockCount; ++k) {
            const ExtensionBlock& e = prvy.ExtensionBlocks[k];
            bloky.emplace_back(e.Function, std::string(e.Bytes, e.Bytes + e.ByteCount));
        }
        // The explicit length 3 is needed because the data contains zero bytes, at which a plain
        // literal would end. The last two bytes are the loop count, and 0 means forever.
        const std::vector<std::pair<int, std::string>> slucka{{APPLICATION_EXT_FUNC_CODE, "NETSCAPE2.0"},
                                                              {CONTINUE_EXT_FUNC_CODE, std::string("\1\0\0", 3)}};
        // std::search wants the two pairs adjacent and in this order, but lets other extensions
        // stand before or after them.
        EXPECT_NE(std::search(bloky.begin(), bloky.end(), slucka.begin(), slucka.end()), bloky.end());
    }
}
