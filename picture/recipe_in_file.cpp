#include "picture/recipe_in_file.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "picture/parameters.h"
#include "system/file_head.h"
#include "system/opened_file.h"
#include "system/quote.h"

#ifndef ORVENIT_VERSION
#error "ORVENIT_VERSION names the version the files carry"
#endif

namespace orvenit {

namespace {

using Bytes = std::span<const unsigned char>;

std::string_view as_text(Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Decimal, an optional minus sign, nothing else.
std::optional<std::int32_t> integer(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Sweep> parse_sweep(std::string_view text) {
    const auto eq = text.find('='), dots = text.find(".."), slash = text.find('/');
    if (eq == std::string_view::npos || dots == std::string_view::npos || slash == std::string_view::npos ||
        !(eq < dots && dots < slash))
        return std::nullopt;
    const auto named = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const Parameter& p) { return p.name == text.substr(0, eq); });
    if (named == parameters.end()) return std::nullopt;
    const auto from = integer(text.substr(eq + 1, dots - eq - 1)),
               to = integer(text.substr(dots + 2, slash - dots - 2)), step = integer(text.substr(slash + 1));
    const Parameter& p = *named;
    if (!from || !to || !step || *from < p.min || *from > p.max || *to < p.min || *to > p.max || *step < 1 ||
        *step > p.max - p.min)
        return std::nullopt;
    return Sweep{std::size_t(named - parameters.begin()), *from, *to, *step};
}

// The CRC of PNG chunks (ISO 3309), over the type and the data.
std::uint32_t png_crc(Bytes bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t big_endian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// A result under way: the kind found, then a recipe or a problem.
struct Reading {
    RecipeInFile result;
    std::optional<std::string> line;  // the carried line found

    RecipeInFile problem(RecipeProblem p, std::string detail) {
        result.carried.reset();
        result.problem = p;
        result.detail = std::move(detail);
        return result;
    }
    // The end of what may be read, inside the head: the file ends there, or
    // it goes on beyond the limit.
    // A recipe found before the limit counts: whether a second one follows
    // is not looked for beyond it.
    RecipeInFile cut_short(bool whole, const std::string& where) {
        if (whole) return problem(RecipeProblem::unreadable, "it ends inside " + where);
        if (line) return finish({});
        return problem(RecipeProblem::too_large, "its head is larger than " + std::to_string(recipe_head_limit / 1024) +
                                                     " KiB (read up to the limit in " + where + ")");
    }
    // A carried line found: the first one counts, a second is refused.
    bool found(std::string_view text) {
        if (line) {
            problem(RecipeProblem::bad_recipe, "it carries two recipes");
            return false;
        }
        line = std::string(text);
        return true;
    }
    RecipeInFile finish(std::string_view no_recipe_detail) {
        if (!line) return problem(RecipeProblem::no_recipe, std::string(no_recipe_detail));
        if (line->size() > longest_carried_line)
            return problem(RecipeProblem::bad_recipe,
                           "its recipe is " + std::to_string(line->size()) + " bytes long, longer than any recipe");
        if (auto carried = parse_carried_line(*line)) {
            result.carried = carried;
            result.problem.reset();
            return result;
        }
        const std::string said = "it carries " + platform::quoted(*line) + ", which is not a recipe";
        if (line->empty() || line->front() == ' ')
            return problem(RecipeProblem::bad_recipe, said + (line->empty() ? "" : " (it starts with a space)"));
        const std::string_view recipe = std::string_view(*line).substr(0, line->find(' '));
        if (ParsedRecipe parsed = parse_recipe(recipe); !parsed.recipe) result.recipe_error = parsed.error;
        return problem(RecipeProblem::bad_recipe, said);
    }
};

constexpr std::array<unsigned char, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// sRGB's white point and primaries as cHRM gives them, in 1/100000: what
// ImageMagick writes when it saves an sRGB picture again.
constexpr std::array<std::uint32_t, 8> srgb_chromaticities{31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
// sRGB's gamma as gAMA gives it: 1/2.2 in 1/100000.
constexpr std::uint32_t srgb_gamma = 45455;

// A fixed decimal of a value in 1/100000: "0.1", "0.45455".
std::string hundred_thousandths(std::uint32_t value) {
    std::string fraction = std::to_string(value % 100000);
    fraction.insert(0, 5 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return std::to_string(value / 100000) + (fraction.empty() ? "" : "." + fraction);
}

// What a chunk before the image data says of how viewers show the picture,
// beside its pixels: why they may show it otherwise, or nothing.
std::string shown_otherwise(std::string_view type, Bytes data) {
    if (type == "acTL" || type == "fcTL")
        return "it is an animation (APNG chunk " + platform::quoted(type) +
               "), which viewers show in place of its image";
    if (type == "iCCP") return "it carries a colour profile (iCCP), which changes how viewers show its colours";
    if (type == "gAMA" && big_endian(data.data()) != srgb_gamma)
        return "its gamma (gAMA) of " + hundred_thousandths(big_endian(data.data())) +
               " is not sRGB's, which changes how viewers show its colours";
    if (type == "cHRM")
        for (std::size_t i = 0; i < srgb_chromaticities.size(); ++i)
            if (big_endian(&data[4 * i]) != srgb_chromaticities[i])
                return "its primaries (cHRM) are not sRGB's, which changes how viewers show its colours";
    return {};
}

// The length a chunk must have, if its type fixes one.
std::optional<std::uint32_t> fixed_length(std::string_view type) {
    if (type == "IHDR") return 13;
    if (type == "gAMA") return 4;
    if (type == "cHRM") return 32;
    if (type == "sRGB") return 1;
    if (type == "acTL") return 8;
    if (type == "fcTL") return 26;
    return std::nullopt;
}

// The text of a tEXt chunk, or of an iTXt chunk that is not compressed, when
// its keyword is the recipe's; none for any other; a compressed recipe is
// told as a problem.
struct PngText {
    std::optional<std::string_view> recipe;
    const char* problem = nullptr;
};

PngText png_text(std::string_view type, std::string_view data) {
    const auto nul = data.find('\0');
    if (nul == std::string_view::npos || data.substr(0, nul) != recipe_keyword) return {};
    std::string_view rest = data.substr(nul + 1);
    if (type == "tEXt") return {rest, nullptr};
    if (type == "zTXt") return {std::nullopt, "its recipe is compressed (zTXt), which Orvenit does not read"};
    // iTXt: the compression flag and method, a language tag and a translated
    // keyword, each ended by a zero, then the text.
    if (rest.size() < 2) return {std::nullopt, "its iTXt recipe is cut short"};
    if (rest[0] != 0) return {std::nullopt, "its recipe is compressed (iTXt), which Orvenit does not read"};
    rest.remove_prefix(2);
    for (int field = 0; field < 2; ++field) {
        const auto end = rest.find('\0');
        if (end == std::string_view::npos) return {std::nullopt, "its iTXt recipe is cut short"};
        rest.remove_prefix(end + 1);
    }
    return {rest, nullptr};
}

// Every chunk from the header to IEND: a recipe may stand before the image
// data or after it (where other programs' re-saves move their texts); the
// image data is stepped over, not read.
RecipeInFile read_png(Bytes head, bool whole) {
    Reading r;
    r.result.kind = FileKind::png;
    // A recipe found, but chunks going on beyond the limit: what they would
    // make viewers show is not known.
    const auto cut_short = [&](const std::string& where) {
        if (!whole && r.line && r.result.shown_otherwise.empty())
            r.result.shown_otherwise = "its chunks before its image data go on beyond the " +
                                       std::to_string(recipe_head_limit / 1024) + " KiB that are read";
        return r.cut_short(whole, where);
    };
    std::size_t at = png_signature.size();
    // A file cut after its recipe still gives it: its pixels are the pixel
    // reader's to refuse.
    const auto cut = [&](const std::string& where) { return r.line ? r.finish({}) : r.cut_short(whole, where); };
    bool image_data = false;  // the first IDAT is behind
    for (bool first = true;; first = false) {
        if (head.size() - at < 8)
            return image_data ? cut("the chunks of its texts") : cut_short("the chunks before its image data");
        const std::uint32_t length = big_endian(&head[at]);
        const std::string type(as_text(head.subspan(at + 4, 4)));
        const std::string chunk = "chunk " + platform::quoted(type);
        if (length > 0x7FFFFFFFu) return r.problem(RecipeProblem::unreadable, chunk + " has a length beyond PNG's");
        if (first && (type != "IHDR" || length != 13))
            return r.problem(RecipeProblem::unreadable, "it does not start with its header (IHDR)");
        if (!first && type == "IHDR") return r.problem(RecipeProblem::unreadable, "it has a second header (IHDR)");
        if (type == "IEND") return r.finish("it has no " + platform::quoted(recipe_keyword) + " text");
        if (type == "IDAT") image_data = true;
        const bool text_chunk = type == "tEXt" || type == "zTXt" || type == "iTXt";
        if (!image_data) {
            if (const auto fixed = fixed_length(type); fixed && length != *fixed)
                return r.problem(RecipeProblem::unreadable, chunk + " is " + std::to_string(length) +
                                                                " bytes long, not " + std::to_string(*fixed));
            if (type == "PLTE" && (length > 768 || length % 3 != 0))
                return r.problem(RecipeProblem::unreadable, chunk + " is " + std::to_string(length) +
                                                                " bytes long, not a palette of 1 to 256 colours");
        }
        // Before the image data every chunk is read and checked, the ones
        // skipped too: a damaged one is damage, whatever it holds. After it
        // only the texts are; the image data is stepped over.
        if (!image_data || text_chunk) {
            if (head.size() - at - 8 < std::uint64_t(length) + 4) return image_data ? cut(chunk) : cut_short(chunk);
            const Bytes data = head.subspan(at + 8, length);
            if (png_crc(head.subspan(at + 4, length + 4)) != big_endian(&head[at + 8 + length]))
                return r.problem(RecipeProblem::unreadable, chunk + " is damaged (its CRC is wrong)");
            if (type == "IHDR") {
                r.result.width = big_endian(&data[0]);
                r.result.height = big_endian(&data[4]);
                if (data[12] != 0 && r.result.shown_otherwise.empty())
                    r.result.shown_otherwise =
                        "it is interlaced, which viewers show as it loads and Orvenit never writes";
            } else if (text_chunk) {
                if (const PngText text = png_text(type, as_text(data)); text.problem)
                    return r.problem(RecipeProblem::no_recipe, text.problem);
                else if (text.recipe && !r.found(*text.recipe)) return r.result;
            } else if (r.result.shown_otherwise.empty()) {
                r.result.shown_otherwise = shown_otherwise(type, data);
            }
        }
        const std::uint64_t next = std::uint64_t(at) + 12 + length;
        if (next > head.size()) return image_data ? cut(chunk) : cut_short(chunk);
        at = std::size_t(next);
    }
}

bool starts_svg(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    if (!(text.starts_with("<?xml") || text.starts_with("<svg") || text.starts_with("<!DOCTYPE svg") ||
          text.starts_with("<!--")))
        return false;
    return text.find("<svg") != std::string_view::npos;
}

// The value of attribute name in the tag (between '<' and '>'), or none.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    std::string key = " ";  // appended, not added to a literal: GCC 12 warns wrongly of the latter
    key += name;
    key += "=\"";
    const auto at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const auto end = tag.find('"', at + key.size());
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(tag.substr(at + key.size(), end - at - key.size()));
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The end of the tag that starts at `at` (its '>'), quoted values passed
// over, or npos.
std::size_t tag_end(std::string_view text, std::size_t at) {
    for (char quote = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        }
    }
    return std::string_view::npos;
}

// The SVG's head, up to its first drawing, in one pass: every search starts
// where the last one ended, so that no input makes it slower than linear.
// Comments, CDATA, processing instructions and the DOCTYPE are passed over,
// so that nothing inside them counts as an element or a recipe.
RecipeInFile read_svg(std::string_view text, bool whole) {
    Reading r;
    r.result.kind = FileKind::svg;
    bool svg_seen = false, title_seen = false;
    std::optional<std::string> title_recipe;
    const auto ends = [&](const char* where) -> RecipeInFile {
        if (!whole) return r.cut_short(false, "the SVG's head");
        return r.problem(RecipeProblem::unreadable, std::string("it ends inside ") + where);
    };
    // Passes over a construct that ends with `close`; false when it does not end.
    std::size_t at = 0;
    const auto pass = [&](std::string_view close) {
        const auto end = text.find(close, at);
        if (end == std::string_view::npos) return false;
        at = end + close.size();
        return true;
    };
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos) {
            if (!whole) return r.cut_short(false, "the SVG's head");
            if (!svg_seen) return r.problem(RecipeProblem::unreadable, "it has no <svg> element");
            break;  // an SVG without a drawing: its head is all of it
        }
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            if (!pass("-->")) return ends("a comment");
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            if (!pass("]]>")) return ends("a CDATA section");
            continue;
        }
        if (rest.starts_with("<?")) {
            if (!pass("?>")) return ends("a processing instruction");
            continue;
        }
        if (rest.starts_with("<!")) {
            // A DOCTYPE, with or without its internal subset.
            const auto bracket = text.find_first_of("[>", at);
            if (bracket != std::string_view::npos && text[bracket] == '[') {
                at = bracket;
                if (!pass("]")) return ends("the DOCTYPE");
            }
            if (!pass(">")) return ends("the DOCTYPE");
            continue;
        }
        const std::size_t name_end = std::min(text.find_first_of(" \t\r\n/>", at + 1), text.size());
        const std::string_view name = text.substr(at + 1, name_end - at - 1);
        const bool drawing = name == "g" || name == "line" || name == "polyline" || name == "path" || name == "rect" ||
                             name == "text" || name == "/svg";
        if (drawing) {
            if (!svg_seen) return r.problem(RecipeProblem::unreadable, "it draws before its <svg> element");
            break;
        }
        const std::size_t end = tag_end(text, name_end);
        if (end == std::string_view::npos) {
            if (name == "svg" && whole) return r.problem(RecipeProblem::unreadable, "its <svg> element is cut short");
            return ends("an element");
        }
        const std::string_view tag = text.substr(at, end - at);
        at = end + 1;
        if (name == "svg" && !svg_seen) {
            svg_seen = true;
            r.result.svg_width = attribute(tag, "width").value_or("");
            r.result.svg_height = attribute(tag, "height").value_or("");
        } else if (name == "metadata" || name == "title") {
            if (tag.ends_with("/")) continue;
            const std::string close = "</" + std::string(name) + ">";
            const std::size_t inside = at;
            if (!pass(close)) return ends(name == "title" ? "its <title>" : "its <metadata>");
            const std::string_view content = trimmed(text.substr(inside, at - close.size() - inside));
            if (name == "metadata") {
                if (attribute(tag, "id") == std::string(recipe_keyword) && !r.found(content)) return r.result;
            } else if (!title_seen) {
                title_seen = true;
                if (content.starts_with(recipe_prefix)) title_recipe = std::string(content);
            }
        }
    }
    // Without the metadata, a title that is a recipe is one.
    if (!r.line && title_recipe) r.found(*title_recipe);
    return r.finish("it has no <metadata id=" + platform::quoted(recipe_keyword) + "> and no recipe as its title");
}

RecipeInFile read_gif(Bytes head, bool whole) {
    Reading r;
    r.result.kind = FileKind::gif;
    if (head.size() < 13) return r.cut_short(whole, "its screen descriptor");
    r.result.width = std::uint32_t(head[6] | head[7] << 8);
    r.result.height = std::uint32_t(head[8] | head[9] << 8);
    std::size_t at = 13;
    if (head[10] & 0x80) at += 3 * (std::size_t(2) << (head[10] & 7));
    const std::string prefix = std::string(recipe_keyword) + ": ";
    while (true) {
        if (at >= head.size()) return r.cut_short(whole, "the blocks before its first image");
        const unsigned char block = head[at];
        if (block == 0x2C || block == 0x3B)
            return r.finish("it has no " + platform::quoted(recipe_keyword) + " comment before its first image");
        if (block != 0x21) return r.problem(RecipeProblem::unreadable, "it holds a block it should not");
        if (at + 1 >= head.size()) return r.cut_short(whole, "an extension");
        const unsigned char label = head[at + 1];
        at += 2;
        std::string data;        // of a comment, no longer than a recipe's can be
        std::size_t length = 0;  // of the whole comment
        while (true) {
            if (at >= head.size()) return r.cut_short(whole, "an extension");
            const std::size_t size = head[at];
            if (size == 0) break;
            if (head.size() - at - 1 < size) return r.cut_short(whole, "an extension");
            if (label == 0xFE) {
                length += size;
                if (data.size() <= longest_carried_line + prefix.size()) data += as_text(head.subspan(at + 1, size));
            }
            at += 1 + size;
        }
        ++at;
        if (label != 0xFE || !data.starts_with(prefix)) continue;
        if (length - prefix.size() > longest_carried_line)
            return r.problem(RecipeProblem::bad_recipe, "its recipe is " + std::to_string(length - prefix.size()) +
                                                            " bytes long, longer than any recipe");
        if (!r.found(std::string_view(data).substr(prefix.size()))) return r.result;
    }
}

}  // namespace

std::string write_sweep(const Sweep& s) {
    return std::string(parameters[s.parameter].name) + "=" + std::to_string(s.from) + ".." + std::to_string(s.to) +
           "/" + std::to_string(s.step);
}

std::string write_carried_line(const CarriedRecipe& c) {
    std::string line = write_recipe(c.recipe);
    if (c.sweep) line += " sweep " + write_sweep(*c.sweep);
    if (c.variations) line += " variations " + std::to_string(*c.variations);
    if (c.growth) line += " growth " + std::string(growth_frames_names[std::size_t(*c.growth)]);
    return line;
}

std::optional<CarriedRecipe> parse_carried_line(std::string_view line) {
    const auto space = line.find(' ');
    const ParsedRecipe parsed = parse_recipe(line.substr(0, space));
    if (!parsed.recipe) return std::nullopt;
    CarriedRecipe c{*parsed.recipe, std::nullopt, std::nullopt};
    if (space == std::string_view::npos) return c;
    const std::string_view rest = line.substr(space + 1);
    if (rest.starts_with("sweep ")) {
        c.sweep = parse_sweep(rest.substr(6));
        // The recipe is the first frame's: the slider stands at the sweep's start.
        if (!c.sweep || c.recipe.values[c.sweep->parameter] != c.sweep->from) return std::nullopt;
    } else if (rest.starts_with("variations ")) {
        const auto count = integer(rest.substr(11));
        if (!count || *count < 1 || *count > most_variations || rest.substr(11) != std::to_string(*count))
            return std::nullopt;
        c.variations = count;
    } else if (rest.starts_with("growth ")) {
        for (std::size_t k = 0; k < std::size(growth_frames_names); ++k)
            if (rest.substr(7) == growth_frames_names[k]) c.growth = GrowthFrames(k);
        if (!c.growth) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (write_carried_line(c) != line) return std::nullopt;  // one spelling only
    return c;
}

std::string software_text() { return std::string("Orvenit ") + ORVENIT_VERSION; }

std::vector<platform::PngText> png_texts(const CarriedRecipe& carried) {
    return {{"Software", software_text()}, {std::string(recipe_keyword), write_carried_line(carried)}};
}

std::string gif_comment(const CarriedRecipe& carried) {
    return std::string(recipe_keyword) + ": " + write_carried_line(carried);
}

RecipeInFile read_recipe_in_file(std::span<const unsigned char> head, bool whole) {
    if (head.size() > recipe_head_limit) {
        head = head.first(recipe_head_limit);
        whole = false;
    }
    const std::string_view text = as_text(head);
    const Bytes signature(png_signature);
    if (head.size() >= signature.size() && std::equal(signature.begin(), signature.end(), head.begin()))
        return read_png(head, whole);
    if (text.starts_with("GIF87a") || text.starts_with("GIF89a")) return read_gif(head, whole);
    if (starts_svg(text)) return read_svg(text, whole);
    RecipeInFile result;
    result.problem = RecipeProblem::not_picture;
    const bool png_start = !head.empty() &&
                           std::equal(head.begin(), head.end(), signature.begin(),
                                      signature.begin() + std::ptrdiff_t(std::min(head.size(), signature.size())));
    if (whole && png_start) {
        result.problem = RecipeProblem::unreadable;
        result.detail = "it ends inside the PNG signature";
    } else {
        result.detail = head.empty() ? "it is empty" : "it is not a PNG, SVG or GIF";
    }
    return result;
}

RecipeInFile read_recipe_from_file(const std::string& path) {
    platform::OpenedFile file(path);
    return read_recipe_from_file(file);
}

RecipeInFile read_recipe_from_file(platform::OpenedFile& file) {
    const platform::FileHead head = platform::read_file_head(file, recipe_head_limit);
    if (!head.error.empty()) {
        RecipeInFile result;
        result.problem = RecipeProblem::unreadable;
        result.detail = head.error;
        return result;
    }
    return read_recipe_in_file(head.bytes, head.whole);
}

std::string english_message(const RecipeInFile& r, std::string_view file_name) {
    const std::string file = platform::quoted_path(file_name);
    if (!r.problem) return file + " carries " + write_carried_line(*r.carried);
    switch (*r.problem) {
        case RecipeProblem::not_picture: return file + " is not a picture Orvenit wrote: " + r.detail;
        case RecipeProblem::no_recipe: return file + " carries no recipe: " + r.detail;
        case RecipeProblem::bad_recipe:
            return file + " carries a bad recipe: " + (r.recipe_error ? english_message(*r.recipe_error) : r.detail);
        case RecipeProblem::too_large: return file + " is too large to find a recipe in: " + r.detail;
        case RecipeProblem::unreadable: break;
    }
    return "cannot read a recipe from " + file + ": " + r.detail;
}

std::string slovak_message(const RecipeInFile& r, std::string_view file_name) {
    const std::string file = platform::quoted_path(file_name);
    if (!r.problem) return "Obrázok " + file + " nesie recept " + write_carried_line(*r.carried) + ".";
    switch (*r.problem) {
        case RecipeProblem::not_picture:
            return "Súbor " + file + " nie je obrázok z programu Orvenit: nie je to PNG, SVG ani GIF.";
        case RecipeProblem::no_recipe: return "Obrázok " + file + " nenesie recept programu Orvenit.";
        case RecipeProblem::bad_recipe:
            return "Obrázok " + file + " nesie chybný recept" +
                   (r.recipe_error ? ": " + slovak_message(*r.recipe_error) : std::string("."));
        case RecipeProblem::too_large:
            return "Súbor " + file + " je príliš veľký: recept nie je v jeho prvých " +
                   std::to_string(recipe_head_limit / 1024) + " KiB.";
        case RecipeProblem::unreadable: break;
    }
    return "Súbor " + file + " sa nedá prečítať.";
}

}  // namespace orvenit
