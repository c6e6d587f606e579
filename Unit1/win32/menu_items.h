#pragma once
// The window's popup menus drawn by the window itself, in the form's font,
// each item's key in a column of its own that keeps clear of the texts (the
// system's menus take the desktop's font and under Wine set a long text
// against its key).
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace win32 {

class MenuItems {
public:
    // Appends an owner-drawn item with flags (MF_POPUP, MF_CHECKED,
    // MF_GRAYED...): text, and after a tab its key, both UTF-8.
    void append(HMENU menu, UINT flags, UINT_PTR id, const std::string& text);
    // WM_MEASUREITEM and WM_DRAWITEM for the items, in font; false for
    // anything that is not one of them.
    bool measure(MEASUREITEMSTRUCT& item, HWND window, HFONT font) const;
    bool draw(const DRAWITEMSTRUCT& item, HFONT font) const;
    // Once the menus are closed and destroyed.
    void clear() { items_.clear(); }

private:
    struct Item {
        std::wstring text, key;
    };
    const Item* item_of(ULONG_PTR data) const;
    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace win32
