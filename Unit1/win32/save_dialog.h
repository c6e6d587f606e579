#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "Unit1/form/save_and_paste.h"

namespace win32 {

struct SaveChoice {
    std::string path;   // UTF-8, with the format's extension
    int magnification;  // 0 for SVG
    const form::SaveFormat* format;
};

// Asks where and in which format (PNG x1, x2, x4, x8 or SVG) through the
// common save dialog; nothing when the user cancels.
std::optional<SaveChoice> ask_where_to_save(HWND owner);

}  // namespace win32
