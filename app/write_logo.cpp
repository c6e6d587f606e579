// Writes the logo as the desktop icon at build time.
#include <cstdio>
#include <string>

#include "logo.h"
#include "png_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvenit-logo FILE.png\n");
        return 2;
    }
    std::string error;
    if (!write_png(nakresli_logo(), 1, argv[1], error)) {
        std::fprintf(stderr, "orvenit-logo: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
