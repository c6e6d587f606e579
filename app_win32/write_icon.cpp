// Writes the logo as the Windows program's icon at build time: one 64 x 64
// PNG image in an .ico file, which Windows scales for smaller sizes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "picture/logo.h"
#include "raster/png_encoder.h"
#include "system/quote.h"
#include "system/safe_file.h"

namespace {

void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvenit-icon FILE.ico\n");
        return 2;
    }
    const platform::Bitmap logo = orvenit::draw_logo();
    // RGB, as the icon's entry says (no palette): Windows' icon loader is
    // only known to take true-colour PNGs.
    const std::vector<unsigned char> png = platform::encode_png(logo, 1, {});
    std::vector<unsigned char> ico;
    put16(ico, 0);  // reserved
    put16(ico, 1);  // an icon
    put16(ico, 1);  // one image
    ico.push_back(static_cast<unsigned char>(logo.width()));
    ico.push_back(static_cast<unsigned char>(logo.height()));
    ico.push_back(0);  // no palette
    ico.push_back(0);  // reserved
    put16(ico, 1);     // color planes
    put16(ico, 32);    // bits per pixel
    put32(ico, static_cast<std::uint32_t>(png.size()));
    put32(ico, 6 + 16);  // the image follows the directory
    ico.insert(ico.end(), png.begin(), png.end());
    const platform::WriteError error = platform::write_file_safely(argv[1], ico);
    if (!error.empty()) {
        std::fprintf(stderr, "orvenit-icon: cannot write %s: %s\n", platform::quoted_path(argv[1]).c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}
