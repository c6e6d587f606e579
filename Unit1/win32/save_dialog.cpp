#include "Unit1/win32/save_dialog.h"

#include <commdlg.h>

#include <stdexcept>
#include <vector>

#include "Unit1/form/save_and_paste.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;
using platform::utf8;

std::optional<SaveChoice> ask_where_to_save(HWND owner) {
    // "name\0pattern\0" for each format, and one more terminator.
    std::wstring filters;
    for (const form::SaveFormat& f : form::save_formats) {
        filters += utf16(f.filter) + L'\0';
        filters += utf16(f.pattern) + L'\0';
    }
    filters += L'\0';
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring suggested = utf16(form::suggested_file_name);
    std::copy(suggested.begin(), suggested.end(), file.begin());
    const std::wstring title = utf16(form::save_title);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    dialog.lpstrTitle = title.c_str();
    // The dialog adds the chosen filter's extension to a name typed without one.
    dialog.lpstrDefExt = L"png";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_HIDEREADONLY;
    if (!::GetSaveFileNameW(&dialog)) {
        if (const DWORD error = ::CommDlgExtendedError(); error != 0)
            throw std::runtime_error("Dialóg ukladania sa nedá otvoriť (chyba " + std::to_string(error) + ")");
        return std::nullopt;
    }
    const std::size_t count = std::size(form::save_formats);
    const form::SaveFormat& format =
        form::save_formats[dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= count ? dialog.nFilterIndex - 1 : 0];
    return SaveChoice{form::with_extension(utf8(file.data()), format), format.magnification};
}

}  // namespace win32
