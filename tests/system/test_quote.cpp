// What a message echoes: one line, read as it was typed, whatever it holds.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "system/quote.h"

namespace {

struct QuoteCase {
    const char* kind;
    std::string input;
    std::string output;  // quoted(input)
};

}  // namespace

// Each kind of escaped character at the ends of its range, next to a
// neighbour that stays, so that a range one off is seen.
TEST(Quoting, EveryKindOfCharacterIsEscapedOrKept) {
    const QuoteCase cases[] = {
        {"plain", "5", "'5'"},
        {"empty", "", "''"},
        {"quote and backslash", "it's a\\b", "'it\\'s a\\\\b'"},
        {"letters and emoji stay", "Výška 😀", "'Výška 😀'"},
        {"C0 with names", "5\n", "'5\\n'"},
        {"C0 with names", "a\tb\rc", "'a\\tb\\rc'"},
        {"C0 and DEL", std::string("\x1b[2J\x7f", 5), "'\\x1b[2J\\x7f'"},
        {"C0: NUL and US", std::string("a\0b\x1f ~", 6), "'a\\x00b\\x1f ~'"},
        // U+009B is the 8-bit CSI a terminal obeys, U+0085 a line end.
        {"C1", "\u0080x\u009b2J\u0085\u009f", "'\\u0080x\\u009b2J\\u0085\\u009f'"},
        {"after C1", "\u00a0\u00e9\u00ac\u00ae", "'\u00a0\u00e9\u00ac\u00ae'"},
        {"soft hyphen", "a\u00adb", "'a\\u00adb'"},
        {"separators", "a\u2028b\u2029c", "'a\\u2028b\\u2029c'"},
        {"around the separators", "\u2027\u202f", "'\u2027\u202f'"},
        // The bidirectional controls: the name that shows as "exe.png".
        {"override", "\u202egnp.exe", "'\\u202egnp.exe'"},
        {"embeddings and pop", "\u202a\u202b\u202c\u202d", "'\\u202a\\u202b\\u202c\\u202d'"},
        {"marks", "\u061c\u200e\u200f", "'\\u061c\\u200e\\u200f'"},
        {"isolates", "\u2066\u2067\u2068\u2069", "'\\u2066\\u2067\\u2068\\u2069'"},
        {"around the marks", "\u061b\u061d\u2010", "'\u061b\u061d\u2010'"},
        {"invisible", "\u200b\u2060\u2064\u206f\ufeff", "'\\u200b\\u2060\\u2064\\u206f\\ufeff'"},
        // Joiners spell words in Persian and Indic scripts and emoji.
        {"joiners stay", "\u200c\u200d👨‍👩‍👧", "'\u200c\u200d👨‍👩‍👧'"},
        {"around the invisible", "\u200a\u205f\u2070\ufefe\uff00", "'\u200a\u205f\u2070\ufefe\uff00'"},
        // Bytes that are not UTF-8, one by one: a lone C1 byte, a stray
        // continuation, a cut-off sequence, an overlong newline, a surrogate,
        // a value beyond U+10FFFF, bytes no sequence starts with.
        {"not UTF-8", std::string("\x9b") + "2J", "'\\x9b2J'"},
        {"not UTF-8", "a\x80", "'a\\x80'"},
        {"not UTF-8", "\xc3", "'\\xc3'"},
        {"not UTF-8", "\xe2\x80", "'\\xe2\\x80'"},
        {"cut after an override", std::string("\u202e") + "\xe2\x80", "'\\u202e\\xe2\\x80'"},
        {"not UTF-8", "\xc0\x8a", "'\\xc0\\x8a'"},
        {"not UTF-8", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        {"not UTF-8", "\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
        {"not UTF-8", "\xfe\xff", "'\\xfe\\xff'"},
    };
    for (const auto& [kind, input, output] : cases) EXPECT_EQ(platform::quoted(input), output) << kind;
}

// A whole message keeps its quotes and backslashes (its values are quoted
// already) and loses only what could break, turn or command the line.
TEST(Quoting, WholeMessagesKeepTheirQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"cannot write 'a\\'b': No space", "cannot write 'a\\'b': No space"},
        {"two\nlines\u2028and \u009b\x9b", "two\\nlines\\u2028and \\u009b\\x9b"},
        {"cannot write \u202egnp.exe: \u2066x", "cannot write \\u202egnp.exe: \\u2066x"},
        {"Obrázok sa nedá uložiť", "Obrázok sa nedá uložiť"},
    };
    for (const auto& [input, output] : cases) EXPECT_EQ(platform::escape_controls(input), output);
}

// A value that ought to be ASCII (a recipe) shows every other character as
// its code point and every byte that is not UTF-8 as the byte; cut at a
// length, it ends in "…" within the quotes, never in the middle of an escape.
TEST(Quoting, AsciiValuesShowCodePointsAndLongOnesAreCut) {
    using platform::QuoteStyle;
    const struct {
        const char* kind;
        std::string input;
        QuoteStyle style;
        std::string output;
        bool cut;
    } cases[] = {
        {"plain ASCII", "orv1.v10", {.ascii = true}, "'orv1.v10'", false},
        {"Cyrillic o", "\u043erv1", {.ascii = true}, "'<U+043E>rv1'", false},
        {"minus sign", "l\u22127", {.ascii = true}, "'l<U+2212>7'", false},
        {"a letter that would stay", "\u00e9", {.ascii = true}, "'<U+00E9>'", false},
        {"beyond the BMP", "\U0001F600", {.ascii = true}, "'<U+1F600>'", false},
        {"C1 and override as code points", "\u009b\u202e", {.ascii = true}, "'<U+009B><U+202E>'", false},
        {"controls keep their names", "f1\n\x1b", {.ascii = true}, "'f1\\n\\x1b'", false},
        {"bytes stay bytes", "\xff\xfe", {.ascii = true}, "'\\xff\\xfe'", false},
        {"quotes still escaped", "a'b", {.ascii = true}, "'a\\'b'", false},
        {"fits exactly", "abcde", {.longest = 5}, "'abcde'", false},
        {"one over", "abcdef", {.longest = 5}, "'abcd…'", true},
        {"an escape that just fits", "ab\n", {.longest = 4}, "'ab\\n'", false},
        {"cut before an escape", "abc\nd", {.longest = 5}, "'abc…'", true},
        {"letters counted as one", "ééééé", {.longest = 4}, "'ééé…'", true},
        {"code point cut whole", "ab\u043e", {.ascii = true, .longest = 9}, "'ab…'", true},
        {"empty", "", {.ascii = true, .longest = 1}, "''", false},
    };
    for (const auto& z : cases) {
        bool cut = !z.cut;
        EXPECT_EQ(platform::quoted(z.input, z.style, &cut), z.output) << z.kind;
        EXPECT_EQ(cut, z.cut) << z.kind;
    }
    // The default style is the rule itself.
    EXPECT_EQ(platform::quoted("a\u202e\xff", {}), platform::quoted("a\u202e\xff"));
}

// A Windows path reads as written: its separators stand as themselves, and
// every other kind of character is escaped as in any value.
TEST(Quoting, WindowsPathsKeepTheirBackslashes) {
    using platform::PathStyle;
    const std::pair<std::string, std::string> cases[] = {
        {"Z:\\tmp\\nu\\a.png", "'Z:\\tmp\\nu\\a.png'"},
        {"C:\\Users\\it's\\obrázok.png", "'C:\\Users\\it\\'s\\obrázok.png'"},
        {"C:\\a\nb\u202egnp.exe\x1b\xff", "'C:\\a\\nb\\u202egnp.exe\\x1b\\xff'"},
    };
    for (const auto& [path, shown] : cases) EXPECT_EQ(platform::quoted_path(path, PathStyle::windows), shown);
    // Elsewhere a backslash is part of a name, shown escaped as quoted() does.
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(platform::quoted_path(path, PathStyle::posix), platform::quoted(path));
}
