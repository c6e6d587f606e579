// Writes the page's logo and app icons at build time, drawn by the logo code
// and magnified by whole pixels only, so that every icon is the logo's own
// pixels and nothing is resampled by a fraction.
//   orvenit-web-icons FOLDER
#include <cstdio>
#include <string>

#include "picture/logo.h"
#include "raster/bitmap.h"
#include "raster/png_encoder.h"
#include "system/quote.h"
#include "system/safe_file.h"

using namespace orvenit;

namespace {

// The logo for a launcher that cuts the icon to a circle or a rounded
// square: only the middle circle, 80 % of the width across, is sure to be
// seen. The logo's inside, without its frame, five times magnified (310
// pixels, its drawing within 180 pixels of the middle) on its own
// background filling the whole square.
platform::Bitmap maskable_icon(const platform::Bitmap& logo) {
    constexpr int size = 512, magnify = 5;
    const int inside = logo.width() - 2;
    const int offset = (size - inside * magnify) / 2;
    const platform::Color background = logo.pixel(1, 1);
    platform::Bitmap icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int lx = (x - offset) / magnify + 1, ly = (y - offset) / magnify + 1;
            const bool within = x >= offset && y >= offset && lx <= inside && ly <= inside;
            icon.set_pixel(x, y, within ? logo.pixel(lx, ly) : background);
        }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvenit-web-icons FOLDER\n");
        return 2;
    }
    const platform::Bitmap logo = draw_logo();
    struct Icon {
        const char* name;
        const platform::Bitmap& bitmap;
        int magnify;
    };
    const platform::Bitmap maskable = maskable_icon(logo);
    // 64 CSS pixels in the heading at 1, 2 and 3 device pixels each; 192 and
    // 512 for the web app manifest.
    const Icon icons[] = {
        {"logo.png", logo, 1},
        {"logo-128.png", logo, 2},
        {"icon-192.png", logo, 3},
        {"icon-512.png", logo, 8},
        {"icon-maskable-512.png", maskable, 1},
    };
    for (const Icon& icon : icons) {
        const std::string path = std::string(argv[1]) + "/" + icon.name;
        const platform::WriteError error = platform::write_file_safely(path,
                                                                       platform::encode_png(icon.bitmap, icon.magnify));
        if (!error.empty()) {
            std::fprintf(stderr, "orvenit-web-icons: cannot write %s: %s\n", platform::quoted(path).c_str(),
                         error.c_str());
            return 1;
        }
    }
    return 0;
}
