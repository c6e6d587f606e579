/*
 * Turns one step of a picture's redraw into readable text: what was drawn, and for plant lines the
 * values behind it. Control runs from step_line to step_text, which picks the wording by the
 * step's part and takes its fixed words from growth_texts. Each extended value goes through
 * exact_decimal, which works on the number's bits with integers alone in the range of plant
 * coordinates, so no rounding creeps into the digits. Nothing is kept between calls.
 */
#include "picture/growth_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "picture/extended_bits.h"
#include "picture/growth_texts.h"
#include "picture/picture.h"

namespace orvenit {

namespace {

// The reverse of from_ext80. Ten bytes carry the value in an x87 long double, the rest being
// padding: first the significand, then a word with the sign in its top bit and the exponent below.
Ext80 bits_of(Extended value) {
#if ORVENIT_EXTENDED_HARDWARE
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, 10);
    Ext80 b;
    std::memcpy(&b.mantissa, bytes, 8);
    std::uint16_t se;
    std::memcpy(&se, bytes + 8, 2);
    b.negative = (se & 0x8000u) != 0;
    b.exponent = std::uint16_t(se & 0x7FFFu);
    return b;
#else
    return value.bits();
#endif
}

constexpr int significant_digits = 21;

}  // namespace

// Splits the significand into whole part and fraction, then gets each decimal place by multiplying
// the fraction by ten and taking off what rises above it. For 3.25 the shift is 62 and the whole
// part 3; the fraction 0.25 becomes 2.5, giving 2, then 5.0, giving 5, and nothing is left.
std::string exact_decimal(Extended value, char separator, std::string_view minus) {
    const Ext80 b = bits_of(value);
    // Minus zero loses its sign and prints as plain 0.
    std::string sign = b.negative && b.mantissa ? std::string(minus) : std::string();
    if (b.mantissa == 0) return "0";
    // value = mantissa * 2^e
    const int e = int(b.exponent) - 16383 - 63;
    if (b.exponent == 0x7FFF || e >= 0) {
        // Beyond every coordinate (2^63 and more), or not a number: as a double would show it.
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", double(value));
        return text;
    }
    const int shift = -e;  // fraction bits
    // Any value below 1 has a shift of 64 or more, which C++ leaves undefined for a 64-bit
    // operand, so its whole part is set to 0 directly.
    const std::uint64_t whole = shift >= 64 ? 0 : b.mantissa >> shift;
    // The fraction, mantissa's low `shift` bits over 2^shift, in 32-bit limbs.
    std::vector<std::uint32_t> fraction(std::size_t(shift / 32 + 2), 0);
    for (int bit = 0; bit < 64 && bit < shift; ++bit)
        if ((b.mantissa >> bit) & 1) fraction[std::size_t(bit / 32)] |= std::uint32_t(1) << (bit % 32);
    std::string digits = std::to_string(whole);
    // A whole part of 0 is not significant, nor are the zeros right after the separator: 0.05 has
    // one counted digit.
    int counted = whole ? int(digits.size()) : 0;
    std::string fraction_digits;
    const auto is_zero = [&] {
        for (std::uint32_t limb : fraction)
            if (limb) return false;
        return true;
    };
    // Ends early when the fraction is used up; otherwise the remainder is dropped, which is the
    // cut toward zero.
    while (counted < significant_digits && !is_zero()) {
        std::uint64_t carry = 0;
        // Lowest limb first, so the carry moves upwards. The fraction stays below 2^shift, so ten
        // times it needs at most four more bits, and the spare top limb holds them.
        for (std::uint32_t& limb : fraction) {
            const std::uint64_t v = std::uint64_t(limb) * 10 + carry;
            limb = std::uint32_t(v);
            carry = v >> 32;
        }
        // The digit is what rose to bit `shift` and above.
        const std::size_t at = std::size_t(shift / 32);
        const int offset = shift % 32;
        std::uint64_t high = (std::uint64_t(fraction[at + 1]) << 32) | fraction[at];
        const int digit = int(high >> offset);
        high &= (std::uint64_t(1) << offset) - 1;
        fraction[at] = std::uint32_t(high);
        fraction[at + 1] = 0;
        fraction_digits += char('0' + digit);
        if (counted || digit) ++counted;
    }
    while (!fraction_digits.empty() && fraction_digits.back() == '0') fraction_digits.pop_back();
    // A whole number gets no separator.
    if (!fraction_digits.empty()) digits += separator + fraction_digits;
    return sign + digits;
}

namespace {

namespace t = growth_texts;

std::string number(Extended v) { return exact_decimal(v, t::decimal_separator, t::minus); }
// Negating in 64 bits lets even the lowest 32-bit coordinate print properly.
std::string integer(std::int64_t v) { return v < 0 ? std::string(t::minus) + std::to_string(-v) : std::to_string(v); }
std::string point(std::int32_t x, std::int32_t y) {
    // Appended piece by piece: "(" + a string sets off GCC 12's -Wrestrict.
    std::string text = "(";
    text += integer(x);
    text += ", ";
    text += integer(y);
    text += ")";
    return text;
}
// "x = 3,48… → 3": a value and the coordinate its truncation gives.
std::string truncated(std::string_view name, Extended v) {
    // Both sides cut toward zero, so 16,9999 leads to 16; they agree while the value fits in 32
    // bits.
    return std::string(name) + " = " + number(v) + std::string(t::arrow) + integer(trunc32(v));
}

std::string pen(platform::Color c) {
    return c == platform::clBlack ? std::string(t::outline_black) : std::string(t::outline_blue);
}

}  // namespace

// The item counts from 0 and must be a valid index: into guide_lines for a guide, into
// picture_captions for a caption or a plant, whose drawing order the captions share. Scene steps
// return early with numbers left empty.
StepText step_text(const DrawingStep& s) {
    StepText text;
    const std::string line = point(s.x1, s.y1) + std::string(t::arrow) + point(s.x2, s.y2);
    switch (s.part) {
        case StepPart::clearing:
            text.what = std::string(t::clearing) + ": " + point(s.x1, s.y1) + " \u2013 " + point(s.x2, s.y2) + ", " +
                        pen(s.color);
            return text;
        case StepPart::ground:
            text.what = std::string(t::ground) + ": " + line + ", " + std::string(t::silver);
            return text;
        case StepPart::guide:
            text.what = std::string(t::guide) + " " + std::to_string(s.item + 1) + " " + std::string(t::of) + " " +
                        std::to_string(std::size(guide_lines)) + ": " + line;
            return text;
        case StepPart::caption:
            text.what = std::string(t::caption) + " " + std::string(t::open_quote) + picture_captions[s.item].text +
                        std::string(t::close_quote) + ": " + point(s.x1, s.y1);
            return text;
        case StepPart::stem:
        case StepPart::first_branch:
        case StepPart::second_branch: break;
    }
    const std::string_view part = s.part == StepPart::stem           ? t::stem
                                  : s.part == StepPart::first_branch ? t::first_branch
                                                                     : t::second_branch;
    text.what = std::string(picture_captions[s.item].text) + std::string(t::between) + std::string(t::segment) + " " +
                std::to_string(s.segment + 1) + " " + std::string(t::of) + " " + std::to_string(s.height) +
                std::string(t::between) + std::string(part) + ": " + line;
    const RuleValues& v = s.values;
    // Segment 3 runs from P(3) to P(4), though its text counts from 1 and calls it 4.
    const std::string i = std::to_string(s.segment), n = std::to_string(s.segment + 1);
    if (s.part == StepPart::stem) {
        text.numbers = truncated("P(" + i + ")", v.foot) + "; " + truncated("P(" + n + ")", v.top);
        return text;
    }
    const std::string which = s.part == StepPart::first_branch ? "1" : "2";
    const std::string base = (s.item == 3 ? "U" : "T") + which;
    std::string numbers;
    // A branch shows either the random draw its rule made or the stem value at the segment's top.
    if (v.draws) {
        numbers = "r" + which + " = " + std::string(t::random_function) + "(" + integer(v.bound) +
                  ") = " + integer(v.drawn);
        if (v.bound == 0) numbers += " (" + std::string(t::no_value_drawn) + ")";
        numbers += "; ";
    } else {
        numbers = "P(" + n + ") = " + number(v.top) + "; ";
    }
    numbers += base + " = " + number(v.base) + "; " + truncated("x", v.tip_x) + "; " + truncated("y", v.tip_y);
    text.numbers = numbers;
    return text;
}

std::string step_line(const DrawingStep& step) {
    const StepText text = step_text(step);
    // Scene steps have no numbers, so they get no trailing separator.
    return text.numbers.empty() ? text.what : text.what + std::string(t::between) + text.numbers;
}

}  // namespace orvenit
