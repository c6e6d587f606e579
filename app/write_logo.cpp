// Writes the logo as the desktop icon at build time.
#include <cstdio>
#include <string>

#include "logo.h"
#include "png_encoder.h"
#include "quote.h"
#include "safe_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvenit-logo FILE.png\n");
        return 2;
    }
    const platforma::WriteError error =
        platforma::write_file_safely(argv[1], platforma::encode_png(nakresli_logo()));
    if (!error.empty()) {
        std::fprintf(stderr, "orvenit-logo: cannot write %s: %s\n", platforma::quoted(argv[1]).c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}
