#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RenderOptions {
    struct Move {
        std::size_t parameter;  // index into parametre
        std::int32_t value;
    };

    std::int32_t start[4];  // the first picture's parameters, in parametre's order
    std::vector<Move> moves;
    std::uint64_t skip = 0;
    std::optional<std::string> output;
    int scale = 1;
    bool lines = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<RenderOptions> options;
    std::string error;  // one line naming the option and what it accepts
};

ParsedOptions parse_render_options(const std::vector<std::string>& args);

extern const char* const render_usage;
