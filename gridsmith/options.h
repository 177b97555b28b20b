// GNU-style options: `--name`, `--name=value`, `--name value` for an option
// that takes one, a unique beginning of a long name, `-x`, `-xVALUE`,
// `-x VALUE`, bundled flags (`-sv`), and `--` to end the options. A lone `-`
// is an operand (standard input or output).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

struct KnownOption {
    const char* long_name;
    char short_name;  // '\0' for none
    bool takes_value;
};

struct ParsedOptions {
    std::vector<std::pair<std::string, std::string>> given;  // long name, value ("" for a flag), in order
    std::vector<std::string> operands;
    std::string error;  // what is wrong, in words; empty when nothing is

    bool has(const std::string& long_name) const;
    // The last value given for the option.
    std::optional<std::string> value(const std::string& long_name) const;
};

ParsedOptions parse_options(const std::vector<std::string>& arguments, std::span<const KnownOption> known_options);
