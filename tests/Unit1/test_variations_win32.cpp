// The Win32 window's grid of variations in process (a Windows program, run
// under Wine by cross-windows.sh): its cells are buttons a screen reader
// names "Variácia k", the keys pick as in the Qt window, and Escape picks
// nothing. What it looks like on the screen is tests/win32/wine_variations_test.sh.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Unit1/form/variations.h"
#include "Unit1/win32/variations_dialog.h"
#include "picture/picture_font.h"
#include "picture/recipe.h"
#include "system/wide_text.h"

using namespace orvenit;

namespace {

const Recipe opened = *parse_recipe("orv1.v20.l-7.d40.s90.r12345.f0").recipe;

// What the grid's window holds, control by control.
struct Control {
    std::wstring class_name, text;
    LONG style;
};

// Its buttons, the cells on their panel among them, in the tab order.
std::vector<Control> controls_of(HWND grid) {
    std::vector<Control> found;
    ::EnumChildWindows(
        grid,
        [](HWND child, LPARAM into) {
            wchar_t class_name[64] = {}, text[64] = {};
            ::GetClassNameW(child, class_name, 64);
            ::GetWindowTextW(child, text, 64);
            if (std::wstring(class_name) == L"Button")
                reinterpret_cast<std::vector<Control>*>(into)->push_back(
                    {class_name, text, LONG(::GetWindowLongW(child, GWL_STYLE))});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The cells across the grid's first row.
int columns_of(HWND grid) {
    struct Tops {
        int first = -1, columns = 0;
    } tops;
    ::EnumChildWindows(
        grid,
        [](HWND child, LPARAM into) {
            auto& t = *reinterpret_cast<Tops*>(into);
            if ((::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW) return TRUE;
            RECT box{};
            ::GetWindowRect(child, &box);
            if (t.first < 0) t.first = box.top;
            if (box.top == t.first) ++t.columns;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tops));
    return tops.columns;
}

// Runs the grid over a window of the test's own; once the grid is up,
// act(grid) runs from its message loop, as a user's keys would. A grid that
// never shows ends the loop after 5 s, with no pick, rather than hang.
std::function<void(HWND)> acting;
int waits = 0;
std::optional<Recipe> pick_with(const std::function<void(HWND)>& act) {
    const HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr);
    acting = act;
    waits = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        const HWND grid = ::FindWindowW(L"OrvenitVariations", nullptr);
        if (!grid || !::IsWindowVisible(grid)) {
            if (++waits > 250) {
                ::KillTimer(nullptr, id);
                ::PostQuitMessage(1);
            }
            return;
        }
        ::KillTimer(nullptr, id);
        acting(grid);
    });
    const std::optional<Recipe> picked = win32::pick_variation(owner, opened, platform::clBlack);
    ::KillTimer(nullptr, timer);
    ::DestroyWindow(owner);
    return picked;
}

void post_key(HWND grid, UINT message, WPARAM key) {
    ::PostMessageW(::GetFocus() ? ::GetFocus() : grid, message, key, 0);
}

}  // namespace

TEST(Win32Variations, CellsAreButtonsNamedByTheirVariationThenDalsie) {
    std::vector<Control> first, more;
    const std::optional<Recipe> picked = pick_with([&](HWND grid) {
        first = controls_of(grid);
        ::SendMessageW(::FindWindowExW(grid, nullptr, L"BUTTON", L"Ďalšie"), BM_CLICK, 0, 0);
        more = controls_of(grid);
        post_key(grid, WM_KEYDOWN, VK_ESCAPE);
    });
    EXPECT_EQ(picked, std::nullopt);
    ASSERT_EQ(first.size(), 11u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(first[i].class_name, L"Button");
        EXPECT_EQ(first[i].style & BS_TYPEMASK, BS_OWNERDRAW);
        EXPECT_TRUE(first[i].style & WS_TABSTOP);
        EXPECT_EQ(platform::utf8(first[i].text), form::variation_name(i + 1));
        EXPECT_EQ(platform::utf8(more[i].text), form::variation_name(i + 10));
    }
    EXPECT_EQ(first[9].text, L"Ďalšie");
    EXPECT_EQ(first[10].text, L"Zavrieť");
}

// "Zavrieť" closes the grid, picking none; the grid stands within the
// screen's room.
TEST(Win32Variations, ZavrietClosesTheGridWithinTheScreen) {
    bool inside = false;
    const std::optional<Recipe> picked = pick_with([&](HWND grid) {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        ::GetMonitorInfoW(::MonitorFromWindow(grid, MONITOR_DEFAULTTONEAREST), &info);
        RECT box{};
        ::GetWindowRect(grid, &box);
        inside = box.left >= info.rcWork.left && box.top >= info.rcWork.top && box.right <= info.rcWork.right &&
                 box.bottom <= info.rcWork.bottom;
        ::SendMessageW(::FindWindowExW(grid, nullptr, L"BUTTON", L"Zavrieť"), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(picked, std::nullopt);
    EXPECT_TRUE(inside);
}

// The keys as in the Qt window: a number picks its cell; the arrows move and
// Enter picks; the grid draws what F5 would, so the recipe is the grid's.
TEST(Win32Variations, KeysPickTheVariationsTheFormsGridHolds) {
    const form::VariationGrid grid(opened, picture_font(), platform::clBlack);
    EXPECT_EQ(pick_with([](HWND g) { post_key(g, WM_CHAR, L'7'); }), grid.recipe(6));
    int columns = 0;
    const std::optional<Recipe> by_arrows = pick_with([&](HWND g) {
        columns = columns_of(g);
        for (WPARAM key : {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP, VK_RETURN}) post_key(g, WM_KEYDOWN, key);
    });
    ASSERT_GE(columns, 1);
    // Three right, or to the last column, in the first row.
    EXPECT_EQ(by_arrows, grid.recipe(std::min(3, columns - 1)));
}
