// PNGs written a row at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/png_encoder.h"

using platform::Bitmap;
using platform::PngWriter;

namespace {

std::uint32_t word_at(const std::vector<unsigned char>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}

// Takes bytes until it has a given number, then fails as a full disk does.
class FillingSink : public platform::ByteSink {
public:
    explicit FillingSink(std::size_t room) : room_(room) {}
    std::size_t taken = 0;
    void write(std::span<const unsigned char> bytes) override {
        if (taken + bytes.size() > room_) throw std::length_error("no room left");
        taken += bytes.size();
    }

private:
    std::size_t room_;
};

}  // namespace

// libpng refuses more than a million rows unless told otherwise; a tall
// contact sheet (one column of 321 frames, magnified 11 times) has more.
TEST(PngWriter, WritesMoreRowsThanLibpngsDefaultLimit) {
    constexpr std::uint32_t rows = 1'000'001;
    const Bitmap row(1, 1);
    platform::MemorySink sink;
    PngWriter png(sink, 1, rows, 1);
    for (std::uint32_t y = 0; y < rows; ++y) png.write_row(row.row(0));
    png.finish();
    ASSERT_GT(sink.bytes.size(), 33u);
    EXPECT_EQ(std::string(sink.bytes.begin() + 12, sink.bytes.begin() + 16), "IHDR");
    EXPECT_EQ(word_at(sink.bytes, 16), 1u);
    EXPECT_EQ(word_at(sink.bytes, 20), rows);
    EXPECT_EQ(std::string(sink.bytes.end() - 8, sink.bytes.end() - 4), "IEND");
}

// Beyond the format's own limit nothing is started.
TEST(PngWriter, RefusesSizesBeyondWhatAPngHolds) {
    platform::MemorySink sink;
    try {
        PngWriter png(sink, 65536, 2, 32768);
        FAIL() << "a PNG 2^31 pixels wide was started";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("2147483648x65536"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(sink.bytes.empty());
}

// What the sink throws (a full disk, say) comes out of the writer as it was
// thrown, through libpng.
TEST(PngWriter, ASinkFailureComesOutAsItWasThrown) {
    const Bitmap noise = [] {
        Bitmap b(256, 256);
        std::uint32_t state = 1;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                b.set_pixel(x, y, 0xFF000000u | ((state = state * 1664525u + 1013904223u) >> 8));
        return b;
    }();
    FillingSink sink(50'000);
    EXPECT_THROW(
        {
            PngWriter png(sink, 256, 256, 2);
            for (int y = 0; y < 256; ++y) png.write_row(noise.row(y));
            png.finish();
        },
        std::length_error);
    EXPECT_LE(sink.taken, 50'000u);
}
