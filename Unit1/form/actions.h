#pragma once
// The window's commands, whatever toolkit offers them: what each is called in
// its menu and the key that gives it. What they do is the window's, through
// save_and_paste.h; the magnification's keys are in magnification.h.
namespace form {

// In Action's order.
enum class Action { new_variation, copy, paste, save };
struct ActionText {
    Action action;
    const char* text;
    const char* key;
};
inline constexpr ActionText actions[] = {
    {Action::new_variation, "Nová variácia", "F5"},
    {Action::copy, "Kopírovať obrázok a recept", "Ctrl+C"},
    {Action::paste, "Vložiť recept", "Ctrl+V"},
    {Action::save, "Uložiť obrázok…", "Ctrl+S"},
};

}  // namespace form
