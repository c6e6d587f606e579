// The window's settings file's text: its magnification and values read, a
// value kept in it.
#include "Unit1/form/settings_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int magnification = form::parse_magnification(text);
    fuzzing::require(magnification >= 0, "a magnification or none");
    (void)form::setting_in(text, "save_folder");
    const std::string kept = form::with_setting(text, "save_format", "png");
    (void)form::parse_magnification(kept);
    return 0;
}
