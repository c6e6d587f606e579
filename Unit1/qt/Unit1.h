#pragma once
// The program's one window: the picture, four sliders that reshape the
// plants, their captions and the maker's mark, as Qt widgets. What the form
// does lives in Unit1/form/; this is the Qt layer under it.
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
//  [x] Every text around the picture in the language of the system (LANGUAGE, LC_ALL, LC_MESSAGES, LANG;
//      Windows' preferred UI languages) or of the picture menu's "Jazyk", Slovak, English or Czech from the
//      catalogue in po/, switched at once and remembered; the picture the same in every language
//      (Unit1/form/language.h).
//  [x] Qt's own dialog texts in the window's language (translations.h).

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "picture/picture.h"
#include "Unit1/form/actions.h"
#include "Unit1/form/magnification.h"
#include "Unit1/form/history.h"
#include "Unit1/form/settings_file.h"
#include "Unit1/qt/screen_scale.h"
#include "platform_qt/bevel.h"
#include "platform_qt/image_view.h"
#include "platform_qt/scroll_bar.h"

class GrowthDialog;

class TForm1 : public QWidget, public orvenit::Picture {
    Q_OBJECT
public:
    // density: the screen's density in pixels per inch, which scales the
    // window's inside (see form::Scale).
    explicit TForm1(QWidget* owner = nullptr, int density = screen_density());

    const form::Scale& scale() const { return scale_; }

    platform::Bevel* Bevel1;
    platform::ImageView* obraz;
    platform::ImageView* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    platform::ScrollBar* vyska_p;
    QLabel* Label4;
    platform::ScrollBar* linearita_p;
    QLabel* Label5;
    platform::ScrollBar* dlzka_p;
    platform::ScrollBar* sub_p;
    QLabel* Label6;

    void vyska_pChange(QObject* Sender);
    void linearita_pChange(QObject* Sender);
    void dlzka_pChange(QObject* Sender);
    void sub_pChange(QObject* Sender);

    // Runs an event handler; what it throws is shown in an error box and the
    // program goes on.
    void run_handler(const std::function<void()>& handler);

    // The picture a recipe describes, with the sliders and captions at its
    // values; no slider handler runs, so it is drawn once.
    void show_recipe(const orvenit::Recipe& recipe);
    // The picture shown is where the person starts: nothing to undo.
    void start_history_here();

    // The window's commands: keys that work whichever slider has the focus,
    // and the picture's context menu.
    QAction* action_new_variation;
    QAction* action_copy;
    QAction* action_paste;
    QAction* action_save;
    QAction* action_variations;
    QAction* action_growth = nullptr;

    // The same values drawn again, with new random branches.
    void new_variation();
    // The picture and its recipe to the clipboard.
    void copy();
    // The recipe on the clipboard, if it is one; otherwise an error box and
    // nothing changes.
    void paste_recipe();
    // Asks where and in which format, then saves.
    void save_picture();
    // The folder the save dialog opens in.
    QString save_folder();
    // "Variácie…": the grid of the next nine variations (Unit1/qt/variations_dialog.h),
    // opened without waiting for it; a variation picked there becomes the picture.
    void open_variations();
    // The grid opened once the window is shown and its messages run: a
    // sheet of variations given at the start.
    void open_variations_when_shown();
    // The picture a variation's recipe describes, as one step, drawn once.
    void choose_variation(const orvenit::Recipe& variation);
    // "Ako rastie…": how the picture grows (Unit1/qt/growth_dialog.h), opened
    // without waiting for it; it changes nothing of the window's.
    GrowthDialog* open_growth();
    // The picture's context menu at the picture, as the keyboard opens it
    // (the Menu key, Shift+F10); nothing when a menu is open already.
    // At a point on the screen, or else at the picture's centre.
    void open_picture_menu(std::optional<QPoint> at = std::nullopt);
    // The picture as a PNG magnified magnification times, or for 0 as an SVG,
    // written whole to path or not at all; throws with the path and the
    // system's reason.
    void save_picture(const QString& path, int magnification);

    // Opening a picture file Orvenit wrote (Unit1/form/open_picture.h): Ctrl+O
    // and the picture's menu ask for one, a file dropped onto the window is
    // one. The picture its recipe describes is shown as a pasted recipe is;
    // a file that gives none gets an error box and nothing changes.
    QAction* action_open = nullptr;
    void open_picture();
    // Throws the error box's text when the file gives no picture.
    void open_picture(const QString& path);

    // The picture shown magnified: the choices that fit the picture's frame
    // (a submenu of the picture's menu) and the keys Ctrl++, Ctrl+- and
    // Ctrl+0. A choice is remembered for the next start.
    QMenu* magnification_menu;
    int magnification() const { return obraz->magnification(); }
    void choose_magnification(int magnification);

    // The language of every text around the picture (Unit1/form/language.h):
    // a submenu of the picture's menu, "Podľa systému" and each language in
    // its own name, the choice ticked and remembered for the next start. A
    // choice shows at once; the picture, its history and its random state
    // stay as they are. none: the system's languages.
    QMenu* language_menu = nullptr;
    void choose_language(std::optional<std::size_t> language);

    // Undo and redo (Unit1/form/history.h): every picture drawn is recorded
    // when it is complete, so a paste, a chosen variation or an opened
    // picture is a step with no more ado; record_picture is there for
    // whatever shows a picture another way. A press on a slider is one step.
    QAction* action_undo = nullptr;
    QAction* action_redo = nullptr;
    void undo();
    void redo();
    void record_picture();
    const form::History& history() const { return history_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Keyboard requests for a context menu (the Menu key, as the desktop
    // reports it to the focused slider) open the picture's menu.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // One local file dragged onto the window is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Every command of the form's table as an action with its keys, the
    // picture's menu in the table's order (Unit1/qt/actions.cpp).
    void create_actions();
    QAction* command_action(form::Action command) const { return command_actions_[std::size_t(command)]; }
    // Whichever slider has the focus, the action's keys reach the window.
    void take_keys(QAction* action);
    void run_command(form::Action command);
    void accept_drops();
    void create_magnification_menu();
    void watch_slider_presses();
    void create_language_menu();
    // Every text of the window again, in the language shown.
    void retranslate();
    std::vector<QAction*> language_actions_;  // the system's choice, then language_codes' order
    // Shows the picture at a magnification, without remembering it.
    void show_magnification(int magnification);
    // "Na veľkosť rámu", and "Zväčšiť" and "Zmenšiť" with their steps: ticked
    // and enabled as the magnification shown makes them true.
    QAction* fit_action = nullptr;
    std::vector<std::pair<QAction*, form::MagnificationStep>> step_actions;
    // The body of the four handlers.
    void slider_changed(std::size_t p, const platform::ScrollBar* slider, QLabel* caption);

    platform::Bitmap logo_;
    form::Scale scale_;
    form::MagnificationSetting magnification_setting_;
    bool first_time_ = true;
    form::History history_;
    std::array<QAction*, form::action_count> command_actions_{};
};

// The one window of the program; null until it is built.
extern TForm1* Form1;

// The text an error box shows for a message: a full stop is added when the
// last character sorts after '.'.
QString error_text(const QString& message);
// Shown as plain text: a message may echo what a user pasted or typed.
void show_error(QWidget* parent, const QString& message);
