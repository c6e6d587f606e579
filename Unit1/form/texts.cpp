/*
 * Builds the window's caption and prepares messages for error boxes.
 */
#include "Unit1/form/texts.h"

#include "picture/logo.h"
#include "system/quote.h"

namespace form {

std::string window_title() { return std::string("Orvenit / ") + orvenit::makers_mark; }

std::string error_text(const std::string& message) {
    std::string text = platform::escape_controls(message);
    // Unsigned, so that the bytes of a UTF-8 letter sort after '.'.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace form
