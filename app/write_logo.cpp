// Writes the logo as the desktop icon at build time.
#include <cstdio>
#include <string>

#include "picture/logo.h"
#include "platform/png_encoder.h"
#include "platform/quote.h"
#include "platform/safe_file.h"

using namespace orvenit;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvenit-logo FILE.png\n");
        return 2;
    }
    const platform::WriteError error =
        platform::write_file_safely(argv[1], platform::encode_png(draw_logo()));
    if (!error.empty()) {
        std::fprintf(stderr, "orvenit-logo: cannot write %s: %s\n", platform::quoted(argv[1]).c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}
