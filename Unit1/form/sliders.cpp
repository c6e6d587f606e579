#include "Unit1/form/sliders.h"

#include <algorithm>
#include <string_view>

#include "Unit1/form/language.h"
#include "picture/parameters.h"

namespace form {

using orvenit::parameters;

namespace {

// The captions beside the sliders are the window's, in its language, and
// so are the names the recipes' messages give (recipe_messages.h); the
// picture's own table keeps the original's Slovak prefixes.
const char* prefix(std::size_t parameter) {
    constexpr Text prefixes[] = {Text::caption_vyska, Text::caption_linearita, Text::caption_dlzka, Text::caption_sub};
    return text(prefixes[parameter]);
}

}  // namespace

std::string caption(std::size_t parameter, std::int32_t value) { return prefix(parameter) + std::to_string(value); }

std::string parameter_name(std::size_t parameter) {
    constexpr std::string_view spaces = " \t\n\v\f\r";
    std::string_view name = prefix(parameter);
    name.remove_prefix(std::min(name.size(), name.find_first_not_of(spaces)));
    name = name.substr(0, name.find_last_not_of(spaces) + 1);
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    return std::string(name);
}

std::int32_t slider_limit(std::size_t parameter, std::int64_t requested) {
    return std::int32_t(std::clamp<std::int64_t>(requested, parameters[parameter].min, parameters[parameter].max));
}

}  // namespace form
