// The text height the density rule reads, measured without FreeType (for the
// Windows window), against FreeType's own measure.
#include <gtest/gtest.h>

#include "raster/font_metrics.h"
#include "raster/fonts.h"
#include "platform_freetype/raster_font.h"

// Both measures must agree exactly as whole pixels, so a rounding difference at a single height
// fails the test.
TEST(FontMetrics, TextHeightIsFreeTypesAtEveryPixelHeight) {
    for (const auto& [name, file] : {std::pair{"regular", platform::liberation_sans_regular_data()},
                                     std::pair{"bold", platform::liberation_sans_bold_data()}}) {
        for (int height = 4; height <= 120; ++height) {
            // The height is fixed at construction, so each of the 117 heights needs its own font.
            const platform::RasterFont freetype("Liberation Sans", file, height);
            EXPECT_EQ(platform::text_height(file, height), freetype.cell_height()) << name << " at " << height;
        }
    }
}

TEST(FontMetrics, AFileWithoutTheTablesIsRefused) {
    const unsigned char not_a_font[] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_THROW(platform::text_height(not_a_font, 11), std::runtime_error);
    // No bytes at all must end in the same exception, not in a read past the end.
    EXPECT_THROW(platform::text_height({}, 11), std::runtime_error);
}
