/*
 * Owner-drawn popup menu items: append stores each item's texts and gives the menu the item's
 * address as its data. Windows hands that address back when it asks for a size or a picture, and
 * measure and draw look it up in items_ before using it. Both take their margins from margins_for
 * with the same font, so the width measured is the width the drawing fills. The stored items must
 * therefore outlive the menus that point at them.
 */
#include "Unit1/win32/menu_items.h"

#include <algorithm>

#include "system/wide_text.h"

namespace win32 {

namespace {

SIZE text_size(HDC dc, const std::wstring& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    return size;
}

// Room for the check mark on the left and the submenu's arrow on the right,
// and between a text and its key.
struct Margins {
    int left, right, gap;
};
// Derived from the font so that the columns grow with it: for a text height of 16 and a system
// check mark of 15, left is 16 + 5 = 21, right 16 and gap 32.
Margins margins_for(int text_height) {
    const int check = std::max(int(::GetSystemMetrics(SM_CXMENUCHECK)), text_height);
    return {check + text_height / 3, check, 2 * text_height};
}

}  // namespace

void MenuItems::append(HMENU menu, UINT flags, UINT_PTR id, const std::string& text) {
    auto item = std::make_unique<Item>();
    const std::wstring wide = platform::utf16(text);
    const auto tab = wide.find(L'\t');
    // Without a tab, find gives npos and substr takes the whole text, leaving the key empty. Only
    // the first tab splits.
    item->text = wide.substr(0, tab);
    if (tab != std::wstring::npos) item->key = wide.substr(tab + 1);
    ::AppendMenuW(menu, flags | MF_OWNERDRAW, id, reinterpret_cast<const wchar_t*>(item.get()));
    // The vector may move its pointers when it grows, but the Item itself stays at the address the
    // menu holds.
    items_.push_back(std::move(item));
}

// Compares addresses without following data, so a value from a foreign item is harmless and gives
// null.
const MenuItems::Item* MenuItems::item_of(ULONG_PTR data) const {
    for (const auto& item : items_)
        if (reinterpret_cast<ULONG_PTR>(item.get()) == data) return item.get();
    return nullptr;
}

bool MenuItems::measure(MEASUREITEMSTRUCT& m, HWND window, HFONT font) const {
    const Item* item = m.CtlType == ODT_MENU ? item_of(m.itemData) : nullptr;
    if (!item) return false;
    // A measure request carries no device context, so the window's is borrowed; the font has to be
    // selected in it before any text is measured.
    const HDC dc = ::GetDC(window);
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const Margins room = margins_for(metrics.tmHeight);
    // The gap is counted only when there is a key, so an item without one stays narrower.
    const int key = item->key.empty() ? 0 : room.gap + int(text_size(dc, item->key).cx);
    m.itemWidth = UINT(room.left + text_size(dc, item->text).cx + key + room.right);
    m.itemHeight = UINT(metrics.tmHeight + metrics.tmHeight / 2);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return true;
}

bool MenuItems::draw(const DRAWITEMSTRUCT& d, HFONT font) const {
    const Item* item = d.CtlType == ODT_MENU ? item_of(d.itemData) : nullptr;
    if (!item) return false;
    const bool selected = d.itemState & ODS_SELECTED, grayed = d.itemState & (ODS_GRAYED | ODS_DISABLED);
    ::FillRect(d.hDC, &d.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    // Grayed is tested first: a disabled item keeps its gray text even on the highlight.
    const COLORREF ink = ::GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    const HGDIOBJ old_font = ::SelectObject(d.hDC, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(d.hDC, &metrics);
    const Margins room = margins_for(metrics.tmHeight);
    if (d.itemState & ODS_CHECKED) {
        // A check mark of two strokes, as wide as a third of the text height.
        const int unit = std::max(1, int(metrics.tmHeight) / 6), x = d.rcItem.left + room.left / 2 - 2 * unit;
        const int y = (d.rcItem.top + d.rcItem.bottom) / 2;
        const HPEN pen = ::CreatePen(PS_SOLID, std::max(1, unit), ink);
        const HGDIOBJ old_pen = ::SelectObject(d.hDC, pen);
        const POINT stroke[] = {{x, y}, {x + unit + unit / 2, y + 2 * unit}, {x + 4 * unit, y - 2 * unit}};
        ::Polyline(d.hDC, stroke, 3);
        ::SelectObject(d.hDC, old_pen);
        ::DeleteObject(pen);
    }
    ::SetBkMode(d.hDC, TRANSPARENT);
    ::SetTextColor(d.hDC, ink);
    // Text and key share this rectangle, one aligned to each side; the gap added in measure keeps
    // them apart.
    RECT text = d.rcItem;
    text.left += room.left;
    text.right -= room.right;
    constexpr UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    ::DrawTextW(d.hDC, item->text.c_str(), int(item->text.size()), &text, line | DT_LEFT);
    if (!item->key.empty()) ::DrawTextW(d.hDC, item->key.c_str(), int(item->key.size()), &text, line | DT_RIGHT);
    ::SelectObject(d.hDC, old_font);
    return true;
}

}  // namespace win32
