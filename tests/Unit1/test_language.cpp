// Which language the windows speak, and the catalogue's texts in it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Unit1/form/actions.h"
#include "Unit1/form/language.h"
#include "Unit1/form/sliders.h"
#include "Unit1/form/variations.h"

namespace {

// Places of the languages in the catalogue. The other tests index by them, so the first test
// checks them against the codes.
constexpr std::size_t sk = 0, en = 1, cs = 2;

TEST(Language, CodesAreSlovakEnglishCzech) {
    ASSERT_EQ(form::language_count, 3u);
    EXPECT_STREQ(form::language_codes[sk], "sk");
    EXPECT_STREQ(form::language_codes[en], "en");
    EXPECT_STREQ(form::language_codes[cs], "cs");
}

// The list is searched in order for the first language Orvenit has, by the part before "_", "-",
// "." or "@" and without regard to case. Empty entries, C and POSIX name no language. If nothing
// is named the result is Slovak; if languages are named but none is had, English. So {"pl", "C"}
// gives English for the sake of "pl", while {"C"} alone gives Slovak.
TEST(Language, PreferredLanguagesChooseTheFirstOrvenitHas) {
    struct Case {
        std::vector<std::string> preferred;
        std::size_t shown;
    };
    const Case cases[] = {
        {{}, sk},  // nothing set: as the program was made
        {{"C"}, sk},
        {{"POSIX"}, sk},
        {{"C.UTF-8"}, sk},
        {{""}, sk},
        {{"sk_SK.UTF-8"}, sk},
        {{"cs"}, cs},
        {{"cs_CZ.UTF-8"}, cs},
        {{"cs-CZ"}, cs},  // Windows and browsers write a hyphen
        {{"CS_cz"}, cs},
        {{"en_GB.UTF-8"}, en},
        {{"en@quot"}, en},
        {{"de_AT.UTF-8"}, en},              // a language Orvenit lacks: English
        {{"de-DE", "cs-CZ", "en-US"}, cs},  // the first it has, not the first named
        {{"fr", "de"}, en},
        {{"C", "cs"}, cs},
        {{"pl", "C"}, en},  // a language was named
        {{"sk", "cs"}, sk},
        {{"cz"}, en},  // a country's code is no language's
    };
    for (const Case& c : cases) {
        // The list joined into one line, to tell in a failure which case it was.
        std::string named;
        for (const std::string& p : c.preferred) named += p + ' ';
        EXPECT_EQ(form::choose_language(c.preferred), c.shown) << named;
    }
}

// LANGUAGE, a list parted by colons, comes first; after it one locale, from the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty. With LANGUAGE=de:cs:en and LANG=de_DE.UTF-8 the
// list is de, cs, en, de_DE.UTF-8; German is lacking, so Czech is shown.
TEST(Language, LinuxEnvironmentInGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<std::string> preferred;
        std::size_t shown;
    };
    const Case cases[] = {
        {{}, {}, sk},
        {{{"LANG", "C"}}, {"C"}, sk},
        {{{"LANG", "cs_CZ.UTF-8"}}, {"cs_CZ.UTF-8"}, cs},
        {{{"LANG", "en_GB.UTF-8"}}, {"en_GB.UTF-8"}, en},
        {{{"LANGUAGE", "cs"}}, {"cs"}, cs},
        {{{"LANGUAGE", "cs"}, {"LANG", "C"}}, {"cs", "C"}, cs},
        {{{"LANGUAGE", "de:cs:en"}, {"LANG", "de_DE.UTF-8"}}, {"de", "cs", "en", "de_DE.UTF-8"}, cs},
        {{{"LANGUAGE", "::"}, {"LANG", "en_US.UTF-8"}}, {"en_US.UTF-8"}, en},
        {{{"LC_ALL", "cs_CZ.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "sk_SK.UTF-8"}}, {"cs_CZ.UTF-8"}, cs},
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, {"en_GB.UTF-8"}, en},
        {{{"LC_ALL", ""}, {"LANG", "cs_CZ.UTF-8"}}, {"cs_CZ.UTF-8"}, cs},
    };
    for (const Case& c : cases) {
        // Stands in for getenv: null for a variable that is not set, but an empty string for one
        // set to nothing, as LC_ALL is in the last case. The pointer leads into the case's own
        // map, which outlives the call.
        const auto environment = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        const std::vector<std::string> preferred = form::posix_preferences(environment);
        EXPECT_EQ(preferred, c.preferred);
        EXPECT_EQ(form::choose_language(preferred), c.shown);
    }
}

// A remembered choice must be one of the codes to the letter. "CS" and "cs_CZ", which
// choose_language takes for Czech, are refused here, as is a code with a line break after it;
// nullopt then leaves the choice to the system's languages.
TEST(Language, RememberedChoiceIsACodeOrTheSystems) {
    EXPECT_EQ(form::remembered_language("cs"), cs);
    EXPECT_EQ(form::remembered_language("en"), en);
    EXPECT_EQ(form::remembered_language("sk"), sk);
    for (const char* other : {"", "CS", "cs_CZ", "de", "sk\n", "x"})
        EXPECT_EQ(form::remembered_language(other), std::nullopt) << other;
}

// The language shown is state of the whole program. Slovak is put back after each test, a failed
// one too, because other tests expect Slovak texts without setting the language.
class ShownLanguage : public testing::Test {
protected:
    void TearDown() override { form::set_language(form::slovak); }
};

TEST_F(ShownLanguage, TextsAndCaptionsFollowIt) {
    // No language has been set yet in this test: these first three lines rely on Slovak being the
    // one in force.
    EXPECT_EQ(form::caption(0, 10), "Výška: 10");
    EXPECT_EQ(form::parameter_name(2), "Dĺžka linearity");
    EXPECT_EQ(form::variation_name(3), "Variácia 3");
    form::set_language(en);
    EXPECT_EQ(form::caption(0, 10), "Height: 10");
    EXPECT_EQ(form::parameter_name(2), "Linearity length");
    EXPECT_EQ(form::variation_name(3), "Variation 3");
    EXPECT_STREQ(form::text(form::entry(form::Action::save).text), "Save picture…");
    form::set_language(cs);
    EXPECT_EQ(form::caption(2, -50), "Délka linearity: -50");
    EXPECT_STREQ(form::text(form::Text::title), "Tvorba rostlin pomocí L-systémů");
    form::set_language(99);  // none such: the source
    EXPECT_EQ(form::language(), form::slovak);
}

// The values are given here in another order than the text uses them, reason before path, so
// filling in by position would swap them.
TEST(Catalogue, PlaceholdersAreFilledByName) {
    EXPECT_EQ(form::filled_in(en, form::Text::cannot_save, {{"reason", "disk full"}, {"path", "“a.png”"}}),
              "The picture cannot be saved to “a.png”: disk full");
    // A value is never read as a placeholder itself.
    EXPECT_EQ(form::filled_in(sk, form::Text::variation_name, {{"number", "{number}"}}), "Variácia {number}");
    // A placeholder without a value stays in the text as it is written.
    EXPECT_EQ(form::filled_in(sk, form::Text::variation_name, {}), "Variácia {number}");
}

TEST(Catalogue, EveryLanguageHasEveryTextWithTheSamePlaceholders) {
    // Collects the placeholders with their braces. A multiset leaves translators free to change
    // the order of the words, yet a placeholder dropped, misspelt or used twice still makes a
    // difference.
    const auto placeholders = [](std::string_view s) {
        std::multiset<std::string> found;
        for (std::size_t at = s.find('{'); at != std::string_view::npos; at = s.find('{', at + 1))
            found.insert(std::string(s.substr(at, s.find('}', at) - at + 1)));
        return found;
    };
    // The ids run from 0 to text_count - 1, so a text added to the catalogue is checked without a
    // change here.
    for (std::size_t t = 0; t < form::text_count; ++t) {
        const auto id = form::Text(t);
        const std::string_view source = form::text_in(sk, id);
        for (std::size_t l = 0; l < form::language_count; ++l) {
            const std::string_view translated = form::text_in(l, id);
            EXPECT_FALSE(translated.empty()) << form::text_id(id) << " in " << form::language_codes[l];
            EXPECT_EQ(placeholders(translated), placeholders(source)) << form::text_id(id);
        }
    }
    // Each language names itself in the language menu.
    std::set<std::string> names;
    // Three different names are expected, so a language name copied from another language would
    // leave the set too small.
    for (std::size_t l = 0; l < form::language_count; ++l) names.insert(form::text_in(l, form::Text::language_name));
    EXPECT_EQ(names, (std::set<std::string>{"Slovenčina", "English", "Čeština"}));
}

// Modifiers come before the key, joined by "+", so Ctrl with the plus key reads "Ctrl++". An
// action without a key gives an empty text for its first place.
TEST(ActionTable, KeysAreWrittenAsMenusShowThem) {
    EXPECT_EQ(form::key_text(form::entry(form::Action::new_variation).keys[0]), "F5");
    EXPECT_EQ(form::key_text(form::entry(form::Action::redo).keys[0]), "Ctrl+Shift+Z");
    EXPECT_EQ(form::key_text(form::entry(form::Action::redo).keys[1]), "Ctrl+Y");
    EXPECT_EQ(form::key_text(form::entry(form::Action::magnify_larger).keys[0]), "Ctrl++");
    EXPECT_EQ(form::key_text(form::entry(form::Action::fit_to_frame).keys[0]), "");
    // keys_of hands back the places in use: two for redo, none for fit_to_frame.
    EXPECT_EQ(form::keys_of(form::entry(form::Action::redo)).size(), 2u);
    EXPECT_TRUE(form::keys_of(form::entry(form::Action::fit_to_frame)).empty());
    // No key gives two commands.
    std::set<std::pair<int, int>> seen;
    // insert reports false for a pair already seen. The modifiers are part of the pair, so one key
    // may serve two commands under different modifiers; going through keys_of keeps the empty
    // places from counting as the same key.
    for (const form::ActionEntry& a : form::actions)
        for (const form::KeyPress& k : form::keys_of(a))
            EXPECT_TRUE(seen.insert({k.modifiers, int(k.key)}).second) << form::key_text(k);
}

}  // namespace
