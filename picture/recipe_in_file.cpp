#include "picture/recipe_in_file.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "picture/parameters.h"
#include "raster/inflate.h"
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

// Reads name=from..to/step. In "vyska=0..10/2" the marks stand at 5, 7 and 11, which cuts out
// "vyska", "0", "10" and "2". The marks must come in this order, or the lengths computed below
// would wrap around.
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
    // Both ends must lie in the parameter's range, and the step must be at least 1 and no wider
    // than that range.
    if (!from || !to || !step || *from < p.min || *from > p.max || *to < p.min || *to > p.max || *step < 1 ||
        *step > p.max - p.min)
        return std::nullopt;
    return Sweep{std::size_t(named - parameters.begin()), *from, *to, *step};
}

// The CRC of PNG chunks (ISO 3309), over the type and the data.
std::uint32_t png_crc(Bytes bytes) {
    // Built once, on the first call: entry n is what eight single-bit steps make of the byte n, so
    // the loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end, as PNG requires; leaving
    // out either step would make every chunk look damaged.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t big_endian(const unsigned char* p) {
    // The bytes are widened before the shift, as a promoted int could overflow at 24 bits. The
    // bytes 0, 0, 0, 13 give 13. The caller makes sure that four bytes are there.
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

// A recipe's text chunk read whole (data and CRC) is at most this long: the
// line is under a hundred bytes, compressed or not.
constexpr std::uint32_t most_recipe_chunk = 64 * 1024;
// A compressed recipe is inflated to at most this many bytes.
constexpr std::size_t most_inflated = 4 * 1024;
// The most chunks walked, from the header to IEND: room for a picture of
// hundreds of megabytes in libpng's 8 KiB image data chunks.
constexpr std::size_t most_chunks = 100000;

// The text a recipe's chunk holds (data after its keyword and zero), or
// why it gives none. zTXt and a compressed iTXt are inflated, bounded.
struct RecipeText {
    std::optional<std::string> text;
    RecipeProblem problem = RecipeProblem::unreadable;
    std::string detail;
};

RecipeText failed(RecipeProblem problem, std::string detail) { return {std::nullopt, problem, std::move(detail)}; }

RecipeText inflated(std::string_view type, std::string_view stream) {
    const std::string what = "its compressed recipe (" + std::string(type) + ")";
    const platform::Inflated out = platform::inflate_bounded(
        {reinterpret_cast<const unsigned char*>(stream.data()), stream.size()}, most_inflated);
    switch (out.outcome) {
        case platform::Inflated::Outcome::done: return {out.bytes, RecipeProblem::unreadable, {}};
        case platform::Inflated::Outcome::too_long:
            return failed(RecipeProblem::bad_recipe, what + " is too long: it inflates to more than " +
                                                         std::to_string(most_inflated / 1024) +
                                                         " KiB, longer than any recipe");
        case platform::Inflated::Outcome::damaged: break;
    }
    return failed(RecipeProblem::unreadable, what + " is damaged (" + out.reason + ")");
}

RecipeText recipe_text(std::string_view type, std::string_view rest) {
    if (type == "tEXt") return {std::string(rest), RecipeProblem::unreadable, {}};
    const std::string cut = "its " + std::string(type) + " recipe is cut short";
    const auto method = [&](unsigned char m) {
        return "its recipe is compressed (" + std::string(type) + ") by an unknown method (" + std::to_string(m) +
               "), not zlib's";
    };
    if (type == "zTXt") {
        if (rest.empty()) return failed(RecipeProblem::unreadable, cut);
        if (rest[0] != 0) return failed(RecipeProblem::unreadable, method(static_cast<unsigned char>(rest[0])));
        return inflated(type, rest.substr(1));
    }
    // iTXt: the compression flag and method, a language tag and a translated
    // keyword, each ended by a zero, then the text.
    if (rest.size() < 2) return failed(RecipeProblem::unreadable, cut);
    const auto flag = static_cast<unsigned char>(rest[0]), how = static_cast<unsigned char>(rest[1]);
    if (flag > 1)
        return failed(RecipeProblem::unreadable,
                      "its iTXt recipe has an unknown compression flag (" + std::to_string(flag) + ")");
    if (flag == 1 && how != 0) return failed(RecipeProblem::unreadable, method(how));
    rest.remove_prefix(2);
    for (int field = 0; field < 2; ++field) {
        const auto end = rest.find('\0');
        if (end == std::string_view::npos) return failed(RecipeProblem::unreadable, cut);
        rest.remove_prefix(end + 1);
    }
    if (flag == 1) return inflated(type, rest);
    return {std::string(rest), RecipeProblem::unreadable, {}};
}

bool is_text_chunk(std::string_view type) { return type == "tEXt" || type == "zTXt" || type == "iTXt"; }

// Whether a text chunk's data starts with the recipe's keyword and its zero.
bool recipe_keyword_starts(std::string_view data) {
    return data.size() > recipe_keyword.size() && data.starts_with(recipe_keyword) &&
           data[recipe_keyword.size()] == '\0';
}

// A PNG's bytes: its head in memory, and beyond it either more bytes in
// memory (all the page was given) or the opened file, read where asked.
class PngBytes {
public:
    PngBytes(Bytes memory, bool whole, platform::OpenedFile* file) : memory_(memory), whole_(whole), file_(file) {}

    // Whether an end met beyond the head is the file's: in memory only when
    // it is the whole file.
    bool ends_are_the_files() const { return whole_ || file_; }
    // The file's size, when known: a chunk going beyond it is cut short.
    std::optional<std::uint64_t> size() const {
        if (file_) return file_->size();
        if (whole_) return memory_.size();
        return std::nullopt;
    }
    // n bytes at `at`; fewer where the bytes end (or a read fails: error()).
    std::vector<unsigned char> read(std::uint64_t at, std::size_t n) {
        std::vector<unsigned char> out;
        if (at < memory_.size()) {
            const Bytes held = memory_.subspan(std::size_t(at));
            out.assign(held.begin(), held.begin() + std::ptrdiff_t(std::min(n, held.size())));
        }
        if (out.size() < n && file_ && at + out.size() >= memory_.size()) {
            const std::size_t had = out.size();
            out.resize(n);
            out.resize(had + file_->read_at(at + had, out.data() + had, n - had));
        }
        return out;
    }
    std::string error() const { return file_ ? file_->error() : std::string(); }

private:
    Bytes memory_;
    bool whole_;
    platform::OpenedFile* file_;
};

// Every chunk from the header to IEND: a recipe may stand before the image
// data or after it (where other programs' re-saves move their texts).
// Before the image data, the head is read (at most recipe_head_limit bytes)
// and every chunk in it checked; from the first image data on only chunk
// headers and the recipe's chunk are read, and every other chunk seeked
// over, unread: the image data (its CRCs are the pixel reader's to check)
// and other programs' texts.
RecipeInFile read_png(PngBytes& bytes, Bytes head, bool whole) {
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
    // What a recipe's text chunk gives: false when reading stops there.
    const auto take_text = [&](std::string_view type, std::string_view data) {
        RecipeText text = recipe_text(type, data.substr(recipe_keyword.size() + 1));
        if (!text.text) {
            r.problem(text.problem, std::move(text.detail));
            return false;
        }
        return r.found(*text.text);
    };
    const auto too_long = [&](const std::string& chunk, std::uint32_t length) {
        return r.problem(RecipeProblem::bad_recipe, "its recipe's " + chunk + " is " + std::to_string(length) +
                                                        " bytes long, more than the " +
                                                        std::to_string(most_recipe_chunk / 1024) + " KiB read");
    };
    std::size_t at = png_signature.size();
    std::size_t chunks = 0;
    for (bool first = true;; first = false) {
        if (head.size() - at < 8) return cut_short("the chunks before its image data");
        const std::uint32_t length = big_endian(&head[at]);
        const std::string type(as_text(head.subspan(at + 4, 4)));
        const std::string chunk = "chunk " + platform::quoted(type);
        if (length > 0x7FFFFFFFu) return r.problem(RecipeProblem::unreadable, chunk + " has a length beyond PNG's");
        if (first && (type != "IHDR" || length != 13))
            return r.problem(RecipeProblem::unreadable, "it does not start with its header (IHDR)");
        if (!first && type == "IHDR") return r.problem(RecipeProblem::unreadable, "it has a second header (IHDR)");
        if (type == "IEND") return r.finish("it has no " + platform::quoted(recipe_keyword) + " text");
        if (type == "IDAT") break;
        ++chunks;
        if (const auto fixed = fixed_length(type); fixed && length != *fixed)
            return r.problem(RecipeProblem::unreadable,
                             chunk + " is " + std::to_string(length) + " bytes long, not " + std::to_string(*fixed));
        if (type == "PLTE" && (length > 768 || length % 3 != 0))
            return r.problem(RecipeProblem::unreadable, chunk + " is " + std::to_string(length) +
                                                            " bytes long, not a palette of 1 to 256 colours");
        // Before the image data every chunk is read and checked, the ones
        // skipped too: a damaged one is damage, whatever it holds.
        if (head.size() - at - 8 < std::uint64_t(length) + 4) return cut_short(chunk);
        const Bytes data = head.subspan(at + 8, length);
        if (png_crc(head.subspan(at + 4, length + 4)) != big_endian(&head[at + 8 + length]))
            return r.problem(RecipeProblem::unreadable, chunk + " is damaged (its CRC is wrong)");
        if (type == "IHDR") {
            r.result.width = big_endian(&data[0]);
            r.result.height = big_endian(&data[4]);
            if (data[12] != 0 && r.result.shown_otherwise.empty())
                r.result.shown_otherwise = "it is interlaced, which viewers show as it loads and Orvenit never writes";
        } else if (is_text_chunk(type)) {
            if (recipe_keyword_starts(as_text(data))) {
                if (length > most_recipe_chunk) return too_long(chunk, length);
                if (!take_text(type, as_text(data))) return r.result;
            }
        } else if (r.result.shown_otherwise.empty()) {
            r.result.shown_otherwise = shown_otherwise(type, data);
        }
        at += 12 + length;
    }

    // From the first image data on. A file cut after its recipe still gives
    // it: its pixels are the pixel reader's to refuse.
    const bool ends_whole = bytes.ends_are_the_files();
    const auto cut = [&](const std::string& where) { return r.line ? r.finish({}) : r.cut_short(ends_whole, where); };
    const auto failed_read = [&]() -> std::optional<RecipeInFile> {
        if (bytes.error().empty()) return std::nullopt;
        return r.problem(RecipeProblem::unreadable, bytes.error());
    };
    for (std::uint64_t next = at;; ++chunks) {
        if (chunks >= most_chunks) {
            if (r.line) return r.finish({});
            return r.problem(RecipeProblem::too_large,
                             "it has more than " + std::to_string(most_chunks) + " chunks, more than are walked");
        }
        const std::vector<unsigned char> header = bytes.read(next, 8);
        if (const auto failure = failed_read()) return *failure;
        if (header.size() < 8) return cut("the chunks of its texts");
        const std::uint32_t length = big_endian(&header[0]);
        const std::string type(as_text(Bytes(header).subspan(4, 4)));
        const std::string chunk = "chunk " + platform::quoted(type);
        if (length > 0x7FFFFFFFu) return r.problem(RecipeProblem::unreadable, chunk + " has a length beyond PNG's");
        if (type == "IHDR") return r.problem(RecipeProblem::unreadable, "it has a second header (IHDR)");
        if (type == "IEND") return r.finish("it has no " + platform::quoted(recipe_keyword) + " text");
        const std::uint64_t after = next + 12 + length;
        if (const auto size = bytes.size(); size && after > *size) return cut(chunk);
        if (is_text_chunk(type)) {
            // Its keyword first: only the recipe's chunk is read whole.
            const std::vector<unsigned char> keyword = bytes.read(
                next + 8, std::min<std::size_t>(length, recipe_keyword.size() + 1));
            if (const auto failure = failed_read()) return *failure;
            if (keyword.size() < std::min<std::size_t>(length, recipe_keyword.size() + 1)) return cut(chunk);
            if (recipe_keyword_starts(as_text(keyword))) {
                if (length > most_recipe_chunk) return too_long(chunk, length);
                const std::vector<unsigned char> whole_chunk = bytes.read(next + 4, std::size_t(length) + 8);
                if (const auto failure = failed_read()) return *failure;
                if (whole_chunk.size() < std::size_t(length) + 8) return cut(chunk);
                const Bytes read(whole_chunk);
                if (png_crc(read.first(length + 4)) != big_endian(&read[length + 4]))
                    return r.problem(RecipeProblem::unreadable, chunk + " is damaged (its CRC is wrong)");
                if (!take_text(type, as_text(read.subspan(4, length)))) return r.result;
            }
        }
        // Every other chunk is seeked over, unread, its CRC unchecked.
        next = after;
    }
}

// A byte order mark and white space may come first. Since XML or a comment can open other kinds of
// file too, "<svg" must also appear somewhere in the text read.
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
    // The leading space keeps "width" from matching inside "stroke-width". The value is returned
    // as written, with no entities decoded, and only double quotes are recognised.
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
    // The second pair uses the keyword that read_png looks for.
    return {{"Software", software_text()}, {std::string(recipe_keyword), write_carried_line(carried)}};
}

std::string gif_comment(const CarriedRecipe& carried) {
    // The keyword, colon and space must stay the same as the prefix in read_gif, or comments
    // written here would not be found.
    return std::string(recipe_keyword) + ": " + write_carried_line(carried);
}

namespace {

// The file's start in memory (whole: all of it), and the opened file when
// it is at hand: a PNG's chunks after its image data are read from it.
RecipeInFile read_any(Bytes start, bool whole, platform::OpenedFile* file) {
    const Bytes head = start.first(std::min(start.size(), recipe_head_limit));
    const bool head_whole = whole && start.size() <= recipe_head_limit;
    const std::string_view text = as_text(head);
    const Bytes signature(png_signature);
    if (head.size() >= signature.size() && std::equal(signature.begin(), signature.end(), head.begin())) {
        PngBytes bytes(start, whole, file);
        return read_png(bytes, head, head_whole);
    }
    if (text.starts_with("GIF87a") || text.starts_with("GIF89a")) return read_gif(head, head_whole);
    if (starts_svg(text)) return read_svg(text, head_whole);
    RecipeInFile result;
    result.problem = RecipeProblem::not_picture;
    const bool png_start = !head.empty() &&
                           std::equal(head.begin(), head.end(), signature.begin(),
                                      signature.begin() + std::ptrdiff_t(std::min(head.size(), signature.size())));
    if (head_whole && png_start) {
        result.problem = RecipeProblem::unreadable;
        result.detail = "it ends inside the PNG signature";
    } else {
        result.detail = head.empty() ? "it is empty" : "it is not a PNG, SVG or GIF";
    }
    return result;
}

}  // namespace

RecipeInFile read_recipe_in_file(std::span<const unsigned char> head, bool whole) {
    return read_any(head, whole, nullptr);
}

RecipeInFile read_recipe_from_file(const std::string& path) {
    platform::OpenedFile file(path);
    return read_recipe_from_file(file);
}

RecipeInFile read_recipe_from_file(platform::OpenedFile& file) {
    const platform::FileHead head = platform::read_file_head(file, recipe_head_limit);
    RecipeInFile result;
    if (!head.error.empty()) {
        result.problem = RecipeProblem::unreadable;
        result.detail = head.error;
        return result;
    }
    result = read_any(head.bytes, head.whole, &file);
    // What was read of a file that changed meanwhile is of no one file.
    if (file.changed()) {
        result.carried.reset();
        result.recipe_error.reset();
        result.problem = RecipeProblem::unreadable;
        result.detail = platform::changed_while_read;
    }
    return result;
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

}  // namespace orvenit
