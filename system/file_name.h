#pragma once
#include <filesystem>
#include <string_view>

namespace platform {

// A file name given in UTF-8 as a path. A path made from a plain string reads
// it in the ANSI code page on Windows; from UTF-8 it means the same file
// everywhere.
inline std::filesystem::path path_from_utf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

}  // namespace platform
