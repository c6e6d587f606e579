#pragma once
// The character type the toolkit needs, chosen before it starts.

// With no locale set, or the C or POSIX one (a minimal system, a container,
// `env -i`), the character type is ASCII. Qt switches it to C.UTF-8 itself,
// and Qt 6.8 warns about it on every start; this makes the same choice
// first, silently. Any other locale that is not UTF-8 is left to the toolkit
// and its warning: it is a setting a person made.
void choose_utf8_character_type();
