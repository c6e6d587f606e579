/*
 * Draws a small plant with canvas lines on a fresh bitmap and derives square icons of other sizes
 * from it. The icon routine redraws the logo on each call and works only on its pixels, so a
 * change to the drawing reaches every icon size.
 */
#include "picture/logo.h"

#include <numeric>
#include <stdexcept>
#include <string>

#include "picture/picture_font.h"
#include "raster/canvas.h"

namespace orvenit {

platform::Bitmap draw_logo() {
    using platform::rgb;
    platform::Bitmap logo(64, 64);
    platform::Canvas c(logo, picture_font(), platform::clBlack);
    c.pen.color = rgb(46, 110, 52);
    c.brush.color = rgb(236, 246, 228);
    c.rectangle(0, 0, 64, 64);

    c.pen.color = rgb(130, 90, 50);  // soil
    for (int y = 55; y < 58; ++y) {
        c.move_to(6, y);
        c.line_to(58, y);
    }
    // A sprout: a gently swaying stem with a pair of leaves at every node.
    c.pen.color = rgb(40, 140, 50);
    const int nodes[][2] = {{32, 55}, {31, 47}, {32, 39}, {34, 31}, {33, 23}, {31, 15}, {32, 9}};
    // Seven nodes bound six segments, so the last node only ends the stem and bears no leaves. The
    // reach falls from 14 at the foot to 4 at the sixth node.
    for (int i = 0; i + 1 < 7; ++i) {
        const int x = nodes[i][0], y = nodes[i][1];
        const int reach = 14 - 2 * i;
        c.move_to(x, y);
        c.line_to(nodes[i + 1][0], nodes[i + 1][1]);
        c.move_to(x, y);
        c.line_to(x + reach, y - 6);
        c.move_to(x, y);
        c.line_to(x - reach, y - 6);
    }
    c.pen.color = rgb(0, 0, 255);  // the blue of the plants in the picture
    c.move_to(32, 9);
    c.line_to(32, 4);
    return logo;
}

platform::Bitmap draw_logo_icon(int size) {
    if (size < 1 || size > 1024) throw std::invalid_argument("logo icon size " + std::to_string(size));
    const platform::Bitmap logo = draw_logo();
    // Dividing by the common factor keeps both scales whole, with size * shrink == 64 * magnify.
    // Size 24 shares 8 with 64, giving magnify 3 and shrink 8.
    const int common = std::gcd(size, logo.width());
    const int magnify = size / common, shrink = logo.width() / common;
    const unsigned count = unsigned(shrink * shrink);
    platform::Bitmap icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < shrink; ++dy)
                for (int dx = 0; dx < shrink; ++dx) {
                    // The largest index is (64 * magnify - 1) / magnify = 63, so reads stay inside
                    // the logo.
                    const platform::Color c = logo.pixel((x * shrink + dx) / magnify, (y * shrink + dy) / magnify);
                    red += (c >> 16) & 0xFF;
                    green += (c >> 8) & 0xFF;
                    blue += c & 0xFF;
                }
            // Adding half the count rounds to nearest; four samples of 255 give 1022 / 4 = 255, so
            // white cannot overflow the byte.
            const auto mean = [count](unsigned sum) { return std::uint8_t((sum + count / 2) / count); };
            icon.set_pixel(x, y, platform::rgb(mean(red), mean(green), mean(blue)));
        }
    return icon;
}

}  // namespace orvenit
