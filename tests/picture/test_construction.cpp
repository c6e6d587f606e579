// How a picture grows: its construction against the redraw it records, a
// replay from the steps alone, and the values that place each line.
#include "picture/construction.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "picture/growth_text.h"
#include "picture/picture_font.h"
#include "tests/line_log.h"

using namespace orvenit;

namespace {

// The pictures the scene's edges call for, and a random sample.
std::vector<Recipe> recipes() {
    // Each entry is the four values, the count of random numbers drawn before it and whether it is
    // the first picture. Heights 1 and 28 are the ends of their range, and a D of 0 takes nothing
    // from the sequence.
    std::vector<Recipe> r = {
        {{10, 5, 2, 0}, 0, true},       {{10, 5, 2, 0}, 40, false},       {{1, 5, 2, 0}, 0, false},
        {{28, 20, 100, 180}, 7, false}, {{28, -20, -50, -140}, 3, false}, {{12, 7, 0, 30}, 0, false},
        {{1, 5, 90, 0}, 0, false},      {{28, 5, 2, 90}, 0, false},       {{5, 5, 2, -90}, 1000, false},
    };
    // The seed is fixed, so each run tests the same twelve recipes and a failure can be repeated.
    std::mt19937_64 random(38);
    for (int k = 0; k < 12; ++k) {
        // The remainder is added to the minimum, so both ends can come up: a range from 1 to 28
        // gives 0 to 27, plus 1.
        const auto in = [&](std::size_t p) {
            return std::int32_t(parameters[p].min +
                                std::int32_t(random() % std::uint64_t(parameters[p].max - parameters[p].min + 1)));
        };
        // Braces evaluate their parts from left to right, which keeps the order of the draws the
        // same with every compiler.
        r.push_back({{in(0), in(1), in(2), in(3)}, random(), random() % 2 == 0});
    }
    return r;
}

std::string name(const Recipe& r) { return write_recipe(r); }

// The picture as the redraw draws it, with its plant lines.
struct Drawn {
    RandomSource source;
    Picture picture{picture_font(), source, platform::clBlack};
    LineLog log{picture};
    // Members are made in their order, so the log is already attached to the picture when this
    // body draws.
    explicit Drawn(const Recipe& r) { picture.draw(r); }
};

// A step drawn from what the step says alone, on a canvas of its own.
void replay(platform::Canvas& canvas, const DrawingStep& s) {
    canvas.pen.color = s.color;
    switch (s.part) {
        case StepPart::clearing: canvas.rectangle(s.x1, s.y1, s.x2, s.y2); return;
        case StepPart::ground:
        case StepPart::guide:
            canvas.move_to(s.x1, s.y1);
            canvas.line_to(s.x2, s.y2);
            return;
        case StepPart::caption: canvas.text_out(s.x1, s.y1, picture_captions[s.item].text); return;
        // Plant lines are given from the plants' own origin with y upwards, so y is subtracted
        // from the ground here; the other parts are already in canvas coordinates.
        case StepPart::stem:
        case StepPart::first_branch:
        case StepPart::second_branch:
            canvas.move_to(stred_x + s.x1, zem_y - s.y1);
            canvas.line_to(stred_x + s.x2, zem_y - s.y2);
            return;
    }
}

// Indexed by a step's item, so the order here has to match the plant numbers of Construction.
const char* const generators[] = {"rastlina1", "rastlina2", "rastlina3", "rastlina4", "strom1"};

}  // namespace

TEST(Construction, StepsAreTheRedrawsLinesAndEachCanvasTheReplays) {
    for (const Recipe& r : recipes()) {
        SCOPED_TRACE(name(r));
        Drawn drawn(r);
        Construction c(r, picture_font(), platform::clBlack);
        const std::int32_t H = r.values[0];
        // One clearing, one ground line, five guides and five captions make 12; five plants of
        // three lines a segment make 15 for each of the H segments.
        ASSERT_EQ(c.steps().size(), std::size_t(12 + 15 * H));

        std::vector<PlantLine> lines;
        for (const DrawingStep& s : c.steps())
            if (is_plant_line(s.part)) lines.push_back({generators[s.item], s.x1, s.y1, s.x2, s.y2});
        EXPECT_EQ(lines, drawn.log.lines);

        platform::Bitmap replayed(Picture::side, Picture::side);
        platform::Canvas canvas(replayed, picture_font(), platform::clBlack);
        EXPECT_EQ(c.after(0), replayed) << "before the first step the canvas is white";
        // The replay canvas gathers one step at a time while after(k) is asked for each k. The
        // test ends at the first difference, since a wrong pixel could stay in the canvases that
        // follow.
        for (std::size_t k = 1; k <= c.steps().size(); ++k) {
            replay(canvas, c.steps()[k - 1]);
            ASSERT_EQ(c.after(k), replayed) << "after step " << k << ": " << step_line(c.steps()[k - 1]);
        }
        EXPECT_EQ(c.after(c.steps().size()), drawn.picture.bitmap());
        EXPECT_EQ(c.after(5), c.after(5)) << "asking again draws the same";
    }
}

TEST(Construction, LeavesTheCallersSequenceAsItWas) {
    RandomSource& program = program_random_source();
    const std::uint64_t before = program.count();
    Construction c({{10, 5, 2, 0}, 17, false}, picture_font(), platform::clBlack);
    c.after(40);
    EXPECT_EQ(program.count(), before);
}

TEST(Construction, FramesEndAfterEachStepSegmentOrPlant) {
    Construction c({{4, 5, 2, 0}, 0, false}, picture_font(), platform::clBlack);
    const std::size_t n = c.steps().size();
    ASSERT_EQ(n, 72u);
    EXPECT_EQ(c.frame_ends(GrowthFrames::steps).size(), n);
    const std::vector<std::size_t> plants = c.frame_ends(GrowthFrames::plants);
    // Seven steps come before the plants, each plant of 4 segments adds 12, and the five captions
    // end at 72.
    EXPECT_EQ(plants, (std::vector<std::size_t>{7, 19, 31, 43, 55, 67, 72}));
    const std::vector<std::size_t> segments = c.frame_ends(GrowthFrames::segments);
    // One end for each of the 20 segments, one for the opening seven steps and one for the
    // captions.
    ASSERT_EQ(segments.size(), 5u * 4u + 2u);
    EXPECT_EQ(segments[0], 7u);
    EXPECT_EQ(segments[1], 10u);
    EXPECT_EQ(segments.back(), n);
}

// The values printed for a line give its end points under the number rules.
TEST(Construction, ValuesPlaceEachLineOfRastlina1AndTheRandomPlants) {
    for (const Recipe& r : recipes()) {
        SCOPED_TRACE(name(r));
        Construction c(r, picture_font(), platform::clBlack);
        const auto [H, L, D, S] = r.values;
        // This second sequence starts where the recipe does and is drawn from in step with the
        // picture, so the loop has to visit the steps in their order.
        RandomSource sequence = RandomSource::after(r.drawn_before);
        DegreeSines sin_k;
        for (const DrawingStep& s : c.steps()) {
            if (!is_plant_line(s.part)) continue;
            SCOPED_TRACE(step_line(s));
            const RuleValues& v = s.values;
            const std::int32_t i = s.segment, y_i = 7 * i;
            EXPECT_EQ(s.height, H);
            EXPECT_EQ(trunc32(v.foot), s.x1);
            EXPECT_EQ(s.y1, y_i);
            if (s.part == StepPart::stem) {
                EXPECT_EQ(trunc32(v.top), s.x2);
                EXPECT_EQ(s.y2, y_i + 7);
                continue;
            }
            EXPECT_EQ(trunc32(v.tip_x), s.x2);
            EXPECT_EQ(trunc32(v.tip_y), s.y2);
            const Extended sign = s.part == StepPart::first_branch ? 1 : -1;
            const Extended ten = 10;
            if (s.item == 0) {
                // The base is rounded to double before the tip is computed from it, so the
                // expected value has to be rounded at the same point to be exactly equal.
                EXPECT_EQ(v.base, as_double(v.top + sign * ten));
                EXPECT_EQ(v.tip_x, v.base + sign * (ten * sin_k(i * S)));
                EXPECT_EQ(v.tip_y, Extended(y_i + 7) + ten * sin_k(S));
            }
            if (s.item == 2 || s.item == 4) {
                ASSERT_TRUE(v.draws);
                EXPECT_EQ(v.bound, (i + 1) * D);
                EXPECT_EQ(v.drawn, nahodne(sequence, v.bound)) << "the values drawn, in their order";
                const Extended x0 = s.item == 2 ? 0 : 100;
                // With L = 5, H = 10 and a drawn 4 the angle is 40 degrees and the base of Rastl.3
                // is 5 sin 40 = 3.21, which truncates to 3.
                EXPECT_EQ(v.base, as_double(x0 + Extended(L) * sin_k(v.drawn * H)));
                const Extended shift = s.item == 2 ? ten * sin_k(i * S) : Extended(i) * sin_k(i * S);
                EXPECT_EQ(v.tip_x, v.base + sign * shift);
            } else {
                EXPECT_FALSE(v.draws);
            }
        }
        // Two plants with two branches in each segment draw 4 values a segment; a bound of 0,
        // which D = 0 gives, takes none.
        EXPECT_EQ(sequence.count(), r.drawn_before + (D ? 4u * std::uint64_t(H) : 0u));
    }
}

// The printed digits before the separator are the coordinate drawn.
TEST(Construction, PrintedValuesTruncateToTheCoordinates) {
    for (const Recipe& r : recipes()) {
        SCOPED_TRACE(name(r));
        Construction c(r, picture_font(), platform::clBlack);
        for (const DrawingStep& s : c.steps()) {
            if (!is_plant_line(s.part)) continue;
            const std::string x = exact_decimal(s.part == StepPart::stem ? s.values.top : s.values.tip_x);
            const std::string whole = x.substr(0, x.find('.'));
            // A value between -1 and 0 has "-0" before its point, and its coordinate is 0.
            EXPECT_EQ(whole == "-0" ? 0 : std::stol(whole), s.x2) << x;
        }
    }
}

TEST(Construction, TextNamesThePlantSegmentPartAndNumbers) {
    Construction c({{10, 5, 2, 0}, 0, true}, picture_font(), platform::clBlack);
    const auto& steps = c.steps();
    EXPECT_EQ(step_line(steps[0]), "Čistiaci obdĺžnik: (0, 0) – (256, 460), obrys čierny");
    EXPECT_EQ(step_line(steps[1]), "Čiara zeme: (−172, 230) → (428, 230), strieborná");
    EXPECT_EQ(step_line(steps[2]), "Vodiaca čiara 1 z 5: (28, −70) → (28, 230)");
    // P(0) = -100 + 5 sin(2 degrees), P(1) = -100 + 5 sin(cos(1) * 2 degrees)
    EXPECT_EQ(step_line(steps[7]),
              "Rastl.1 · článok 1 z 10 · stonka: (−99, 0) → (−99, 7) · "
              "P(0) = −99,8255025178386675918 → −99; P(1) = −99,9057050492041943887 → −99");
    // Rastl.3, segment 3 (i = 2): the draws 4 and 0.
    const std::size_t third = 7 + 2 * 30 + 2 * 3;
    // Two plants of 30 steps and two segments of 3 lie between the seven opening steps and the
    // stem at this index, so the step after it is the first branch of segment 3.
    EXPECT_EQ(step_text(steps[third + 1]).what, "Rastl.3 · článok 3 z 10 · prvá vetva: (0, 14) → (3, 21)");
    EXPECT_TRUE(step_text(steps[third + 1]).numbers.starts_with("r1 = nahodne(6) = 4; T1 = 3,"));
    EXPECT_EQ(step_line(steps.back()), "Popis „Strom 1“: (213, 235)");
}

TEST(Construction, ExactDecimalCutsTowardZero) {
    EXPECT_EQ(exact_decimal(0), "0");
    EXPECT_EQ(exact_decimal(Extended(-0.0)), "0");
    EXPECT_EQ(exact_decimal(Extended(0.5)), "0.5");
    EXPECT_EQ(exact_decimal(Extended(-1.25), ',', "−"), "−1,25");
    EXPECT_EQ(exact_decimal(Extended(100)), "100");
    // The literal is a double, so what prints is the double nearest to 0.1 and not 0.1 itself.
    EXPECT_EQ(exact_decimal(Extended(0.1)), "0.100000000000000005551");
    // The largest extended value below 17, and the double just below -3.
    const Extended below17 = Extended(17) - Extended(17) * Extended(std::ldexp(1.0, -64));
    // Printed as 17, the value would contradict its coordinate, which truncates to 16.
    EXPECT_EQ(exact_decimal(below17).substr(0, 4), "16.9");
    EXPECT_EQ(exact_decimal(Extended(std::nextafter(-3.0, 0.0))), "-2.99999999999999955591");
}
