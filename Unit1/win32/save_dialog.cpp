#include "Unit1/win32/save_dialog.h"

#include <commdlg.h>
#include <shlobj.h>

#include <stdexcept>
#include <vector>

#include "Unit1/form/language.h"
#include "Unit1/form/save_and_paste.h"
#include "Unit1/win32/magnification_setting.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;
using platform::utf8;

namespace {

bool is_folder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Where the dialog opens: the folder of the last save while it is there,
// else the user's Pictures folder (not the program's working folder, the
// install folder when started from the Start menu).
std::wstring start_folder() {
    const std::wstring last = utf16(remembered_text(form::save_folder_setting));
    if (!last.empty() && is_folder(last)) return last;
    wchar_t* pictures = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, &pictures)) && pictures)
        folder = pictures;
    ::CoTaskMemFree(pictures);
    return folder;  // empty: the dialog's own choice
}

}  // namespace

std::optional<SaveChoice> ask_where_to_save(HWND owner) {
    // "name\0pattern\0" for each format, and one more terminator.
    std::wstring filters;
    for (const form::SaveFormat& f : form::save_formats) {
        filters += utf16(f.filter) + L'\0';
        filters += utf16(f.pattern) + L'\0';
    }
    filters += L'\0';
    std::vector<wchar_t> file(32768, L'\0');
    // The format of the last save first, and a name with its extension.
    const form::SaveFormat* last = form::save_format_named(remembered_text(form::save_format_setting));
    const DWORD first = last ? DWORD(last - form::save_formats) + 1 : 1;
    const std::string name = form::text(form::Text::suggested_file_name);
    const std::wstring suggested = utf16(name.substr(0, name.rfind('.') + 1) + form::save_formats[first - 1].extension);
    const std::wstring folder = start_folder();
    std::copy(suggested.begin(), suggested.end(), file.begin());
    const std::wstring title = utf16(form::text(form::Text::save_title));

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = first;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    dialog.lpstrTitle = title.c_str();
    // The dialog adds the chosen filter's extension to a name typed without one.
    dialog.lpstrDefExt = L"png";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_HIDEREADONLY;
    if (!::GetSaveFileNameW(&dialog)) {
        if (const DWORD error = ::CommDlgExtendedError(); error != 0)
            throw std::runtime_error(form::filled(form::Text::save_dialog_failed, {{"code", std::to_string(error)}}));
        return std::nullopt;
    }
    const std::size_t count = std::size(form::save_formats);
    const form::SaveFormat& chosen =
        form::save_formats[dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= count ? dialog.nFilterIndex - 1 : 0];
    // A typed extension chooses the format whatever the filter.
    const std::string typed = utf8(file.data());
    const form::SaveFormat& format = form::format_for_name(typed, chosen);
    return SaveChoice{form::with_extension(typed, format), format.magnification, &format};
}

}  // namespace win32
