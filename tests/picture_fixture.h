#pragma once
#include <gtest/gtest.h>

#include "picture/picture.h"
#include "picture/picture_font.h"
#include "tests/line_log.h"

// A picture with its own fresh random sequence, recording its plant lines.
class PictureTest : public testing::Test {
protected:
    orvenit::RandomSource source;
    orvenit::Picture picture{orvenit::picture_font(), source, platform::clBlack};
    LineLog log{picture};

    void set(std::int32_t H, std::int32_t L, std::int32_t D, std::int32_t S) { picture.set_values({H, L, D, S}); }
    std::vector<PlantLine> kresli() {
        log.lines.clear();
        picture.kresli();
        return log.lines;
    }
};
