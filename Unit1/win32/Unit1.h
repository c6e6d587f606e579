#pragma once
// The program's one window on Windows: the picture, four native scroll bars
// that reshape the plants, their captions and the maker's mark. What the form
// does lives in Unit1/form/; this is the Win32 layer under it.
//
// Implemented features. The same list opens Unit1/qt/Unit1.h and
// Unit1/win32/Unit1.h; what one window lacks is marked [ ] there.
//  [x] The picture (obraz), drawn by kresli, in Bevel1's lowered frame; Image1 the logo, Label1 the maker's
//      mark, Label2 the title (Unit1/form/layout.h, texts.h).
//  [x] Four sliders (vyska_p, linearita_p, dlzka_p, sub_p) with their captions (Label3..Label6), moved by a
//      click, a drag or a key one value at a time through Picture::move_slider (Unit1/form/sliders.h).
//  [x] The density rule: every place and size scaled by the form font's text height (form::Scale).
//  [x] Whole magnifications of the picture: Ctrl++, Ctrl+- and Ctrl+0, a menu on the picture with
//      "Na veľkosť rámu", the choice remembered for the next start, the frame's size at the first; the
//      menu ticks and enables what is true, a step that cannot act does nothing (Unit1/form/magnification.h).
//  [x] The commands with their keys: F5 a new variation, Ctrl+C the picture and its recipe to the
//      clipboard, Ctrl+V a recipe or a page's link from it, Ctrl+S saving as PNG ×1..×8 or SVG (a typed
//      extension choosing), asking before a file is replaced, opening in the Pictures folder, then in the
//      last save's folder with its format (the one table in Unit1/form/actions.h, save_and_paste.h).
//  [x] The picture's menu in the form's font, each key clear of its text.
//  [x] Undo and redo: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, "Späť" and "Znova" in the picture's menu, greyed
//      when there is nothing to go to; every picture drawn recorded by its recipe, a press on a slider
//      (mouse or held key) one step, the history starting at the picture the window started with
//      (Unit1/form/history.h).
//  [x] The grid of variations: Ctrl+G and "Variácie…", the next nine pictures that presses of F5 would
//      give, one picked by a click, its number key or the arrows and Enter as one step, "Ďalšie" for the
//      nine after them, "Zavrieť"; laid out to fit the screen and centred on the window
//      (Unit1/form/variations.h, grid_layout.h); a sheet of variations opened shows its grid.
//  [x] "Ako rastie…" (Ctrl+R): the picture as it stands after each drawing of its redraw, at the
//      window's magnification, the current line's end point ringed, its plant, segment, part and numbers
//      said; Space plays, Left and Right step a line (Ctrl a segment, Shift a plant), Home and End, a
//      scrubber and a speed; closing changes nothing (Unit1/form/growth_view.h).
//  [x] Every failure in a handler shown in an error box, its text escaped (form::error_text).
//  [x] Names for screen readers: each slider by its caption's word, the picture by form::Text::picture_name.
//  [x] --recipe R on the command line, and a bad one refused with status 2 (Unit1/form/start_up.h).
//  [x] Opening a picture file Orvenit wrote by the recipe it carries: Ctrl+O's file dialog, a file
//      dropped onto the window, FILE on the command line; a file that gives none refused in one box
//      (status 2 on the command line) (Unit1/form/open_picture.h).
//  [ ] Qt's own dialog texts in the window's language: the system's dialogs speak the system's language.
//  [x] Every text around the picture in the language of the system (LANGUAGE, LC_ALL, LC_MESSAGES, LANG;
//      Windows' preferred UI languages) or of the picture menu's "Jazyk", Slovak, English or Czech from the
//      catalogue in po/, switched at once and remembered; the picture the same in every language
//      (Unit1/form/language.h).

#include <windows.h>
// After windows.h: HDROP.
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Unit1/form/actions.h"
#include "Unit1/form/history.h"
#include "Unit1/form/layout.h"
#include "Unit1/win32/menu_items.h"
#include "Unit1/win32/smooth_text.h"
#include "picture/picture.h"

namespace win32 {

class TForm1 : public orvenit::Picture {
public:
    // Builds the window and its controls, hidden, for the density of the
    // screen it will open on, and draws the first picture.
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return window_; }
    // Shows the window with the focus on the first slider.
    void show(int how);
    // Keys that work whichever control has the focus (F5, Ctrl+G, Ctrl+R, Ctrl+C,
    // Ctrl+V, Ctrl+S, the magnification's Ctrl++, Ctrl+- and Ctrl+0, undo's
    // Ctrl+Z, redo's Ctrl+Shift+Z and Ctrl+Y) and moving between the sliders
    // with Tab; true when the message was taken.
    bool take_key(MSG& message);
    // A message from the queue as the message loop hands it on.
    void dispatch(MSG& message);

    HWND obraz = nullptr;
    HWND Image1 = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND vyska_p = nullptr;
    HWND Label4 = nullptr;
    HWND linearita_p = nullptr;
    HWND Label5 = nullptr;
    HWND dlzka_p = nullptr;
    HWND sub_p = nullptr;
    HWND Label6 = nullptr;

    void vyska_pChange(HWND Sender);
    void linearita_pChange(HWND Sender);
    void dlzka_pChange(HWND Sender);
    void sub_pChange(HWND Sender);

    // The picture a recipe describes, with the sliders and captions at its
    // values; no slider handler runs, so it is drawn once.
    void show_recipe(const orvenit::Recipe& recipe);
    // The picture shown is where the person starts: nothing to undo.
    void start_history_here();
    void new_variation();
    void copy();
    void paste_recipe();
    void save_picture();
    // Opening a picture file Orvenit wrote (Unit1/form/open_picture.h):
    // Ctrl+O and the picture's menu ask for one in the common dialog, a file
    // dropped onto the window is one. The picture its recipe describes is
    // shown as a pasted recipe is; a file that gives none gets an error box
    // and nothing changes.
    void open_picture();
    // path in UTF-8; throws the error box's text when the file gives no picture.
    void open_picture(const std::string& path);
    // "Variácie…" (Ctrl+G): the grid of the next nine variations
    // (variations_dialog.h); the one picked is shown as a pasted recipe is.
    void open_variations();
    // The grid opened once the window is shown and its messages run: a
    // sheet of variations given at the start.
    void open_variations_when_shown();
    // "Ako rastie…" (Ctrl+R): the picture drawing by drawing at the window's
    // magnification (growth_dialog.h); the window's picture, history and
    // random sequence stay as they are.
    void open_growth();
    // The picture shown magnified (a choice that fits the picture's frame),
    // remembered for the next start.
    void choose_magnification(int magnification);
    int magnification() const;

    // The language of every text around the picture (Unit1/form/language.h):
    // a submenu of the picture's menu, the system's choice and each language
    // in its own name, ticked; remembered in the registry for the next start.
    // A choice shows at once and leaves the picture, its history and its
    // random state as they are. none: the system's languages.
    void choose_language(std::optional<std::size_t> language);

    // Runs an event handler; what it throws is shown in an error box and the
    // program goes on.
    void run_handler(const std::function<void()>& handler);

    // Undo and redo (Unit1/form/history.h): every picture drawn is recorded
    // when it is complete, so a paste, a chosen variation or an opened
    // picture is a step with no more ado; record_picture is there for
    // whatever shows a picture another way. A mouse press on a slider is
    // one step.
    void undo();
    void redo();
    void record_picture();
    const form::History& history() const { return history_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle_message(UINT message, WPARAM w, LPARAM l);
    // The picture control at the chosen magnification, or the largest that fits.
    void place_picture();
    // Places every control and sizes the window for a density.
    void lay_out(int dots_per_inch);
    void set_label(HWND label, const std::string& text);
    // A label's text, smooth and bold, in its colour (WM_DRAWITEM).
    void draw_label(const DRAWITEMSTRUCT& item) const;
    // A scroll bar's request (line, page, end, thumb) as the slider carries it out.
    void scroll_request(HWND bar, int request);
    void show_context_menu(LPARAM where);
    // Keys and clicks already queued, handled now, before a box could take them.
    void handle_waiting_input();
    // A command of the form's table (Unit1/form/actions.h), and how its menu
    // item shows: greyed where it cannot act, ticked where it is true.
    void run_command(form::Action command);
    UINT menu_state(form::Action command) const;
    // A file dropped onto the window (WM_DROPFILES).
    void take_drop(HDROP drop);
    // The magnification's submenu: its choices, the frame's size, its steps.
    HMENU magnification_menu();
    HMENU language_menu();
    // Every text of the window again, in the language shown.
    void retranslate();
    HWND slider(std::size_t parameter) const;
    // The parameter whose slider a control is; parameters.size() for none.
    std::size_t slider_of(HWND control) const;
    // The four handlers' one body: the field, the caption, the picture.
    void slider_changed(std::size_t parameter);
    HWND caption_label(std::size_t parameter) const;

    HWND window_ = nullptr;
    HWND last_focus_ = nullptr;
    HACCEL keys_ = nullptr;
    HFONT form_font_ = nullptr;
    std::unique_ptr<SmoothText> label_text_;  // the captions', the mark's and the title's
    MenuItems menu_items_;                    // of the menu while it is open
    form::Scale scale_;
    int chosen_magnification_ = 0;  // 0: none chosen nor remembered
    platform::Bitmap logo_;
    form::History history_;
};

// The one window of the program; null until it is built.
extern TForm1* Form1;

}  // namespace win32
