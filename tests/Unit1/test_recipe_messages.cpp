// What the windows and the page say about a recipe or a picture file that
// gives none (Unit1/form/recipe_messages.h), in each language, every value
// echoed by the one rule the core's English messages follow.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Unit1/form/language.h"
#include "Unit1/form/recipe_messages.h"
#include "picture/recipe.h"
#include "picture/recipe_in_file.h"
#include "system/quote.h"

using namespace orvenit;

namespace {

// The values go straight to form::set_language, so they must stay the indices the form itself uses
// for these languages. If the form's order changes and this line doesn't, each message is compared
// with another language's text.
constexpr std::size_t sk = 0, en = 1, cs = 2;

// The message functions take no language argument and read the one last set, which outlives a
// test. The fixture therefore keeps every change of language inside said() and undoes it at the
// end.
class RecipeMessages : public testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early. Without it, a test that ended in Czech
    // would leave Czech on for the next one in the same program, and a test that expects Slovak
    // without setting it would fail.
    void TearDown() override { form::set_language(sk); }

    // Sets the language before asking for the message, as the message is worded at the time of the
    // call. The same error can thus be said in three languages, one after another, without parsing
    // again.
    static std::string said(std::size_t language, const RecipeError& error) {
        form::set_language(language);
        return form::recipe_message(error);
    }
    // The same for what came of reading a file. The file's name is passed separately, as the tests
    // build the result by hand and no file of that name has to exist.
    static std::string said(std::size_t language, const RecipeInFile& result, const std::string& file) {
        form::set_language(language);
        return form::recipe_in_file_message(result, file);
    }
};

// The text must be a bad recipe. One that parses is recorded as a failure, and value_or then gives
// an empty error, since reading the missing one would be undefined. EXPECT is used because ASSERT
// can't stand in a function that returns a value.
RecipeError error_of(const std::string& text) {
    const ParsedRecipe parsed = parse_recipe(text);
    EXPECT_TRUE(parsed.error) << text;
    return parsed.error.value_or(RecipeError{});
}

// Makes the result of a failed read without touching the disk. The detail is the same English
// sentence for every kind, even where it doesn't fit: a Slovak or Czech message that let it
// through would hold "it" and "recipe", and has_english_words would find them.
RecipeInFile problem(RecipeProblem p, std::optional<RecipeError> recipe_error = std::nullopt) {
    RecipeInFile r;
    r.problem = p;
    r.detail = "it has no 'orvenit-recipe' text";
    r.recipe_error = std::move(recipe_error);
    return r;
}

// English words a Slovak or Czech message must not hold: the core's detail
// and its sentences are English.
bool has_english_words(const std::string& message) {
    // Built once, as making a regex is slow. The \b on both sides keeps whole words only: the "it"
    // in "Orvenit" doesn't count, nor does "recept" for "recipe". The quoted text and path are
    // searched too, so the samples given to this check must hold none of these words themselves.
    static const std::regex english(
        R"(\b(recipe|field|fields|must|got|with|carries|cannot|wrote|expected|the|it|is|not|too|large|read|from|supported|start)\b)",
        std::regex::icase);
    return std::regex_search(message, english);
}

// The bytes are taken as unsigned. Where char is signed, every byte of an accented letter would be
// negative, so below 0x20, and nearly any Slovak or Czech message would be refused.
bool one_line(const std::string& message) {
    for (unsigned char c : message)
        if (c < 0x20 || c == 0x7F) return false;
    // In UTF-8 these two line breaks are E2 80 A8 and C2 85. All their bytes lie above 0x7F, so
    // the loop lets them pass and they are looked for as whole sequences.
    return message.find("\u2028") == std::string::npos && message.find("\u0085") == std::string::npos;
}

}  // namespace

// Each kind of problem with a recipe, as the three languages say it.
TEST_F(RecipeMessages, EachProblemWithARecipeIsSaidInEachLanguage) {
    // The tail has no dot, so it adds no field: after the 23 characters ending in f1 it only makes
    // field 7 longer, and the length told is 100023. After "orv9" it becomes part of the format's
    // name, giving 100004.
    const std::string long_tail(100000, 'x');
    // Fields are counted from 1 with orv1 as the first, so s181 is in field 5. The cases also fix
    // which problem is told first: "orv2.v10" has too few fields, but its format is what is said,
    // and r007 in field 6 is told before the bad field 7 that follows it.
    const struct {
        std::string text;
        const char* slovak;
        const char* english;
        const char* czech;
    } cases[] = {
        {"hello", "recept 'hello' sa nezačína na orv1.", "recipe 'hello': does not start with orv1.",
         "recept 'hello' nezačíná na orv1."},
        {"orv2.v10", "recept 'orv2.v10' je vo formáte 'orv2', tento program číta orv1.",
         "recipe 'orv2.v10': format 'orv2' is not supported (this program reads orv1)",
         "recept 'orv2.v10' je ve formátu 'orv2', tento program čte orv1."},
        {"orv1.v10.l5",
         "recept 'orv1.v10.l5' má nesprávny počet polí oddelených bodkou: 3, má ich byť 7 (orv1.vN.lN.dN.sN.rN.fN).",
         "recipe 'orv1.v10.l5': the number of dot-separated fields is 3, expected 7 (orv1.vN.lN.dN.sN.rN.fN)",
         "recept 'orv1.v10.l5' má nesprávný počet polí oddělených tečkou: 3, má jich být 7 "
         "(orv1.vN.lN.dN.sN.rN.fN)."},
        {"orv1.v010.l5.d2.s0.r0.f1",
         "recept 'orv1.v010.l5.d2.s0.r0.f1' má v poli 2 číslo s nulou na začiatku, 'v010'; čísla sa píšu bez nej.",
         "recipe 'orv1.v010.l5.d2.s0.r0.f1': field 2 must be written without a leading zero, got 'v010'",
         "recept 'orv1.v010.l5.d2.s0.r0.f1' má v poli 2 číslo s nulou na začátku, 'v010'; čísla se píší bez ní."},
        {"orv1.v10.l5.d2.s181.r0.f1",
         "recept 'orv1.v10.l5.d2.s181.r0.f1' má v poli 5 s a hodnotu Sub-linearita od -140 do 180, nie 's181'.",
         "recipe 'orv1.v10.l5.d2.s181.r0.f1': field 5 must be s with Sub-linearity from -140 to 180, got 's181'",
         "recept 'orv1.v10.l5.d2.s181.r0.f1' má mít v poli 5 s a hodnotu Sub-linearita od -140 do 180, ne "
         "'s181'."},
        {"orv1.v10.l5.d2.s0.r.f1",
         "recept 'orv1.v10.l5.d2.s0.r.f1' má v poli 6 r a počet náhodných čísel pred obrázkom, 0 až "
         "18446744073709551615, nie 'r'.",
         "recipe 'orv1.v10.l5.d2.s0.r.f1': field 6 must be r with the random values drawn before, 0 to "
         "18446744073709551615, got 'r'",
         "recept 'orv1.v10.l5.d2.s0.r.f1' má mít v poli 6 r a počet náhodných čísel před obrázkem, 0 až "
         "18446744073709551615, ne 'r'."},
        {"orv1.v10.l5.d2.s0.r0.f1\n",
         "recept 'orv1.v10.l5.d2.s0.r0.f1\\n' má v poli 7 f0 (ďalší obrázok) alebo f1 (prvý obrázok), nie 'f1\\n'.",
         "recipe 'orv1.v10.l5.d2.s0.r0.f1\\n': field 7 must be f0 (a later picture) or f1 (the first), got 'f1\\n'",
         "recept 'orv1.v10.l5.d2.s0.r0.f1\\n' má mít v poli 7 f0 (další obrázek) nebo f1 (první obrázek), ne "
         "'f1\\n'."},
        // What is quoted reads true: a look-alike as its code point, a byte
        // that is not UTF-8 as the byte.
        {"\u043erv1.v10.l5.d2.s0.r0.f1", "recept '<U+043E>rv1.v10.l5.d2.s0.r0.f1' sa nezačína na orv1.",
         "recipe '<U+043E>rv1.v10.l5.d2.s0.r0.f1': does not start with orv1.",
         "recept '<U+043E>rv1.v10.l5.d2.s0.r0.f1' nezačíná na orv1."},
        {"orv1.v10.l\u22127.d2.s0.r0.f1",
         "recept 'orv1.v10.l<U+2212>7.d2.s0.r0.f1' má v poli 3 l a hodnotu Linearita od -20 do 20, nie "
         "'l<U+2212>7'.",
         "recipe 'orv1.v10.l<U+2212>7.d2.s0.r0.f1': field 3 must be l with Linearity from -20 to 20, got "
         "'l<U+2212>7'",
         "recept 'orv1.v10.l<U+2212>7.d2.s0.r0.f1' má mít v poli 3 l a hodnotu Linearita od -20 do 20, ne "
         "'l<U+2212>7'."},
        {"orv1.v10.l5.d2.s0.r0.f\xff\xfe",
         "recept 'orv1.v10.l5.d2.s0.r0.f\\xff\\xfe' má v poli 7 f0 (ďalší obrázok) alebo f1 (prvý obrázok), nie "
         "'f\\xff\\xfe'.",
         "recipe 'orv1.v10.l5.d2.s0.r0.f\\xff\\xfe': field 7 must be f0 (a later picture) or f1 (the first), got "
         "'f\\xff\\xfe'",
         "recept 'orv1.v10.l5.d2.s0.r0.f\\xff\\xfe' má mít v poli 7 f0 (další obrázek) nebo f1 (první obrázek), ne "
         "'f\\xff\\xfe'."},
        // A text too long to be a recipe is echoed once, cut, with its length.
        {"orv1.v10.l5.d2.s0.r0.f1" + long_tail,
         "recept 'orv1.v10.l5.d2.s0.r0.f1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100023 znakov) má v poli 7 f0 "
         "(ďalší obrázok) alebo f1 (prvý obrázok).",
         "recipe 'orv1.v10.l5.d2.s0.r0.f1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100023 characters): field 7 "
         "must be f0 (a later picture) or f1 (the first)",
         "recept 'orv1.v10.l5.d2.s0.r0.f1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100023 znaků) má mít v poli 7 "
         "f0 (další obrázek) nebo f1 (první obrázek)."},
        {"orv9" + long_tail,
         "recept 'orv9xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100004 znakov) je v inom "
         "formáte, tento program číta orv1.",
         "recipe 'orv9xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100004 characters): its format "
         "is not supported (this program reads orv1)",
         "recept 'orv9xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100004 znaků) je v jiném "
         "formátu, tento program čte orv1."},
        {"orv1.v10.l5.d2.s0.r007.f1" + long_tail,
         "recept 'orv1.v10.l5.d2.s0.r007.f1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100025 znakov) má v poli 6 "
         "číslo s nulou na začiatku; čísla sa píšu bez nej.",
         "recipe 'orv1.v10.l5.d2.s0.r007.f1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100025 characters): field 6 "
         "must be written without a leading zero",
         "recept 'orv1.v10.l5.d2.s0.r007.f1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100025 znaků) má v poli 6 "
         "číslo s nulou na začátku; čísla se píší bez ní."},
        // A brace in the text is the text's, never a placeholder.
        {"{recipe}{count}", "recept '{recipe}{count}' sa nezačína na orv1.",
         "recipe '{recipe}{count}': does not start with orv1.", "recept '{recipe}{count}' nezačíná na orv1."},
    };
    for (const auto& z : cases) {
        // Parsed once for all three languages: the error holds what was wrong, not a sentence, and
        // the wording is chosen only in said().
        const RecipeError error = error_of(z.text);
        EXPECT_EQ(said(sk, error), z.slovak);
        EXPECT_EQ(said(en, error), z.english);
        EXPECT_EQ(said(cs, error), z.czech);
    }
}

// The English the windows say is the core's, but with the slider's name as
// the window shows it.
TEST_F(RecipeMessages, EnglishIsTheCoresWording) {
    // None of these texts has a slider's value out of range, since that is where the window's
    // wording may differ from the core's. The last one fails at field 7, where f2 is neither f0
    // nor f1.
    for (const char* text : {"hello", "orv2.v10", "orv1.v010.l5.d2.s0.r0.f1", "orv1.v10.l5.d2.s0.r0.f2"}) {
        const RecipeError error = error_of(text);
        EXPECT_EQ(said(en, error), english_message(error)) << text;
    }
}

// Each kind of problem with a picture file, naming the file escaped.
TEST_F(RecipeMessages, EachProblemWithAFileIsSaidInEachLanguage) {
    // An escape sequence that would set a terminal's title: ESC, "]0;x", then BEL. The hex escape
    // ends at "]", which is no hex digit. Each expected message must show the two control bytes as
    // \x1b and \x07.
    const std::string file = "a\x1b]0;x\a.png";
    // A bad recipe comes twice. With an error from error_of, the recipe's own message follows
    // after a colon, here for v29, one above the highest height of 28; without one, the sentence
    // ends there. The unreadable case likewise ends without a reason, as problem() sets none.
    const struct {
        RecipeInFile result;
        const char* slovak;
        const char* english;
        const char* czech;
    } cases[] = {
        {problem(RecipeProblem::not_picture),
         "Súbor 'a\\x1b]0;x\\x07.png' nie je obrázok z programu Orvenit: nie je to PNG, SVG ani GIF.",
         "'a\\x1b]0;x\\x07.png' is not a picture Orvenit wrote: it is not a PNG, SVG or GIF",
         "Soubor 'a\\x1b]0;x\\x07.png' není obrázek z programu Orvenit: není to PNG, SVG ani GIF."},
        {problem(RecipeProblem::no_recipe), "Obrázok 'a\\x1b]0;x\\x07.png' nenesie recept programu Orvenit.",
         "'a\\x1b]0;x\\x07.png' carries no Orvenit recipe",
         "Obrázek 'a\\x1b]0;x\\x07.png' neobsahuje recept programu Orvenit."},
        {problem(RecipeProblem::bad_recipe, error_of("orv1.v29.l5.d2.s0.r0.f1")),
         "Obrázok 'a\\x1b]0;x\\x07.png' nesie chybný recept: recept 'orv1.v29.l5.d2.s0.r0.f1' má v poli 2 v a "
         "hodnotu Výška od 1 do 28, nie 'v29'.",
         "'a\\x1b]0;x\\x07.png' carries a bad recipe: recipe 'orv1.v29.l5.d2.s0.r0.f1': field 2 must be v with "
         "Height from 1 to 28, got 'v29'",
         "Obrázek 'a\\x1b]0;x\\x07.png' obsahuje chybný recept: recept 'orv1.v29.l5.d2.s0.r0.f1' má mít v poli 2 v "
         "a hodnotu Výška od 1 do 28, ne 'v29'."},
        // A line that holds a recipe and something wrong after it: the
        // detail is the core's English, left out.
        {problem(RecipeProblem::bad_recipe), "Obrázok 'a\\x1b]0;x\\x07.png' nesie chybný recept.",
         "'a\\x1b]0;x\\x07.png' carries a bad recipe", "Obrázek 'a\\x1b]0;x\\x07.png' obsahuje chybný recept."},
        {problem(RecipeProblem::too_large),
         "Súbor 'a\\x1b]0;x\\x07.png' je príliš veľký: recept nie je v jeho prvých 256 KiB.",
         "'a\\x1b]0;x\\x07.png' is too large to find a recipe in: it is not in its first 256 KiB",
         "Soubor 'a\\x1b]0;x\\x07.png' je příliš velký: recept není v jeho prvních 256 KiB."},
        {problem(RecipeProblem::unreadable), "Súbor 'a\\x1b]0;x\\x07.png' sa nedá prečítať.",
         "Cannot read a recipe from 'a\\x1b]0;x\\x07.png'", "Soubor 'a\\x1b]0;x\\x07.png' nelze přečíst."},
    };
    for (const auto& z : cases) {
        EXPECT_EQ(said(sk, z.result, file), z.slovak);
        EXPECT_EQ(said(en, z.result, file), z.english);
        EXPECT_EQ(said(cs, z.result, file), z.czech);
    }
    // A file that gives a recipe has nothing to say.
    RecipeInFile good;
    // Only the presence of a carried recipe matters here, not its values.
    good.carried = CarriedRecipe{};
    EXPECT_EQ(said(cs, good, file), "");
}

// Whatever the text or the file held: one line, the file named as the
// system writes its path, and in Slovak and Czech no English word.
TEST_F(RecipeMessages, AreOneLineAndInOneLanguage) {
    // Splits at its two dots into three fields, the last one nothing but line breaks, so any break
    // echoed as it is would show at once.
    const std::string long_text = "orv1.v10." + std::string(300, '\n');
    std::vector<RecipeError> errors;
    // Every element is a std::string because a loop over a braced list needs one common type, and
    // long_text already is one. Each text must fail to parse, as error_of demands.
    for (const std::string& text :
         {std::string("\u202e\u2028x"), std::string("orv7\r\n"), std::string("orv1.v1.l0\x85"), long_text,
          std::string("orv1.v10.l05.d2.s0.r0.f1"), std::string("orv1.v10.l5.d2.s0.r-1.f1"),
          std::string("orv1.v10.l5.d101.s0.r0.f1"), std::string("orv1.v10.l5.d2.s0.r0.f1\u2029")})
        errors.push_back(error_of(text));
    std::vector<RecipeInFile> results;
    // First each kind without a recipe error, then below a bad recipe with each of the eight
    // errors: 13 results, which with the errors alone makes 21 messages in each language.
    for (RecipeProblem p : {RecipeProblem::not_picture, RecipeProblem::no_recipe, RecipeProblem::bad_recipe,
                            RecipeProblem::too_large, RecipeProblem::unreadable})
        results.push_back(problem(p));
    for (const RecipeError& e : errors) results.push_back(problem(RecipeProblem::bad_recipe, e));
    const std::string path = "Z:\\tmp\\p\u2028.png";
    // Taken from the quoting function itself, so the test asks for the same form of the path
    // without spelling it out. That the form holds no line break is left to one_line.
    const std::string named = platform::quoted_path(path);
    // Guards the checks below: if the pattern matched nothing, the Slovak and Czech messages would
    // pass whatever they said. ASSERT stops the test here, since the loop would then prove
    // nothing.
    ASSERT_TRUE(has_english_words(said(en, errors[0])));  // the check finds English
    for (std::size_t language : {sk, en, cs}) {
        for (const RecipeError& e : errors) {
            const std::string m = said(language, e);
            EXPECT_TRUE(one_line(m)) << m;
            // English is excused from this check only; it still has to be one line.
            EXPECT_TRUE(language == en || !has_english_words(m)) << m;
        }
        for (const RecipeInFile& r : results) {
            const std::string m = said(language, r, path);
            EXPECT_TRUE(one_line(m)) << m;
            EXPECT_NE(m.find(named), std::string::npos) << m;
            // This is where the English detail from problem() would show if a Slovak or Czech
            // message repeated it.
            EXPECT_TRUE(language == en || !has_english_words(m)) << m;
        }
    }
}
