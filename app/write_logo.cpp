// Writes the logo as a desktop icon of the given size at build time.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "picture/logo.h"
#include "raster/png_encoder.h"
#include "system/quote.h"
#include "system/safe_file.h"

// Checks both arguments before drawing anything, encodes the icon in memory and then writes it
// out; exits with 2 for bad usage and 1 for a failed write.
int main(int argc, char** argv) {
    int size = 0;
    const std::string_view size_text = argc == 3 ? argv[1] : "";
    const auto [end, ec] = std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
    // Parsing stops at the first character that is no digit, so end must also reach the end of the
    // text: "64px" yields 64 but is refused.
    if (argc != 3 || ec != std::errc() || end != size_text.data() + size_text.size() || size < 1 || size > 1024) {
        std::fprintf(stderr, "usage: orvenit-logo SIZE FILE.png (SIZE in pixels, 1 to 1024)\n");
        return 2;
    }
    const platform::WriteError error = platform::write_file_safely(argv[2],
                                                                   platform::encode_png(orvenit::draw_logo_icon(size)));
    // An empty error means the write succeeded.
    if (!error.empty()) {
        std::fprintf(stderr, "orvenit-logo: cannot write %s: %s\n", platform::quoted_path(argv[2]).c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}
