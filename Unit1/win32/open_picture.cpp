// Opening a picture in the Win32 window: "Otvoriť obrázok…" (Ctrl+O and the
// picture's menu) with the common open dialog, and a file dropped onto the
// window (WM_DROPFILES). What a file gives is the form's
// (Unit1/form/open_picture.h).
#include <windows.h>
// After windows.h, which they need.
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Unit1/form/language.h"
#include "Unit1/form/open_picture.h"
#include "Unit1/win32/Unit1.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;
using platform::utf8;

namespace {

// The file the user chooses in the common open dialog; nothing when cancelled.
std::optional<std::string> ask_which_picture(HWND owner) {
    // "name\0pattern;pattern\0" for each filter, and one more terminator.
    std::wstring filters;
    for (const form::OpenFilter& f : form::open_filters) {
        std::string patterns = f.patterns;
        std::replace(patterns.begin(), patterns.end(), ' ', ';');
        filters += utf16(form::text(f.filter)) + L'\0';
        filters += utf16(patterns) + L'\0';
    }
    filters += L'\0';
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring title = utf16(form::text(form::Text::open_title));

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_HIDEREADONLY;
    if (!::GetOpenFileNameW(&dialog)) {
        if (const DWORD error = ::CommDlgExtendedError(); error != 0)
            throw std::runtime_error(form::filled(form::Text::open_dialog_failed, {{"code", std::to_string(error)}}));
        return std::nullopt;
    }
    return utf8(file.data());
}

}  // namespace

void TForm1::open_picture() {
    if (const std::optional<std::string> path = ask_which_picture(window_)) open_picture(*path);
}

void TForm1::open_picture(const std::string& path) {
    const form::OpenedPicture opened = form::picture_to_open(path);
    show_recipe(*opened.recipe);
    // A sheet of variations: the grid it shows, to pick from again.
    if (opened.variations) open_variations();
}

void TForm1::take_drop(HDROP drop) {
    // One file is opened; a drop of several opens none, as a box says.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::wstring name;
    if (count == 1) {
        name.resize(::DragQueryFileW(drop, 0, nullptr, 0));
        ::DragQueryFileW(drop, 0, name.data(), UINT(name.size() + 1));
    }
    // Done with before any box: the program that dragged waits for it.
    ::DragFinish(drop);
    run_handler([&] {
        if (count != 1)
            throw std::runtime_error(
                form::filled(form::Text::one_picture_at_a_time, {{"count", std::to_string(count)}}));
        open_picture(utf8(name));
    });
}

}  // namespace win32
