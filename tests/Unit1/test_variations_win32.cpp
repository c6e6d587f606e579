// The Win32 window's grid of variations in process (a Windows program, run
// under Wine by cross-windows.sh): its cells are buttons a screen reader
// names "Variácia k", the keys pick as in the Qt window, and Escape picks
// nothing. What it looks like on the screen is tests/win32/wine_variations_test.sh.
#include <gtest/gtest.h>
#include <windows.h>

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

std::vector<Control> controls_of(HWND grid) {
    std::vector<Control> found;
    ::EnumChildWindows(
        grid,
        [](HWND child, LPARAM into) {
            wchar_t class_name[64] = {}, text[64] = {};
            ::GetClassNameW(child, class_name, 64);
            ::GetWindowTextW(child, text, 64);
            reinterpret_cast<std::vector<Control>*>(into)->push_back(
                {class_name, text, LONG(::GetWindowLongW(child, GWL_STYLE))});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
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
    ASSERT_EQ(first.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(first[i].class_name, L"Button");
        EXPECT_EQ(first[i].style & BS_TYPEMASK, BS_OWNERDRAW);
        EXPECT_TRUE(first[i].style & WS_TABSTOP);
        EXPECT_EQ(platform::utf8(first[i].text), form::variation_name(i + 1));
        EXPECT_EQ(platform::utf8(more[i].text), form::variation_name(i + 10));
    }
    EXPECT_EQ(first[9].text, L"Ďalšie");
}

// The keys as in the Qt window: a number picks its cell; the arrows move and
// Enter picks; the grid draws what F5 would, so the recipe is the grid's.
TEST(Win32Variations, KeysPickTheVariationsTheFormsGridHolds) {
    const form::VariationGrid grid(opened, picture_font(), platform::clBlack);
    EXPECT_EQ(pick_with([](HWND g) { post_key(g, WM_CHAR, L'7'); }), grid.recipe(6));
    EXPECT_EQ(pick_with([](HWND g) {
                  for (WPARAM key : {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP, VK_RETURN})
                      post_key(g, WM_KEYDOWN, key);
              }),
              grid.recipe(2));
}
