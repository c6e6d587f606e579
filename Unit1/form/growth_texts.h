#pragma once
// The view of how the picture grows ("Ako rastie…"): its words are the
// catalogue's (growth_title, growth_play, …; Unit1/form/language.h). What it
// says of each step is the core's (picture/growth_texts.h), as the
// renderer's --explain says it.
namespace form::growth_texts {

// The Slovak word between a step and the count: "Krok 12 zo 162", "Krok 3 z
// 42", "zo" before a number said with s or z.
const char* step_of(unsigned long long count);

}  // namespace form::growth_texts
