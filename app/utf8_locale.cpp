#include "app/utf8_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace {

const char* nonempty(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool is_utf8(const char* codeset) { return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0; }

}  // namespace

void choose_utf8_character_type() {
    const char* chosen = std::setlocale(LC_CTYPE, "");
    const bool plain = chosen && (std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0);
    const bool utf8 = chosen && is_utf8(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, "C");
    if (utf8 || !plain) return;  // a locale that does not exist is the toolkit's to tell
    // The toolkit reads the environment again when it starts; the variable
    // that decides the character type is the one to set. C.UTF-8 differs from
    // C in nothing but the characters, so LC_ALL may take it whole.
    setenv(nonempty("LC_ALL") ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
}
