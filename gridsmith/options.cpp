/*
 * Turns an argument list into options, operands and at most one error. A Parser walks the list
 * with one shared index, so an option that takes its value from the next argument also steps the
 * main loop past it. Options are stored under their full long name however they were typed, which
 * lets the lookups ignore short and shortened forms. The first error stops the parse, and what was
 * gathered before it stays in the result.
 */
#include "gridsmith/options.h"

namespace {

// Holds references to the caller's arguments and options, so it must not outlive them.
struct Parser {
    const std::vector<std::string>& arguments;
    std::span<const KnownOption> known_options;
    ParsedOptions result;
    // Index of the first argument not yet consumed; run, long_option and short_options all advance
    // it.
    std::size_t next = 0;

    // An exact name wins at once, even when it also begins a longer one. Otherwise the beginning
    // must fit a single option: with format and force known, "fo" is ambiguous and "for" gives
    // force.
    const KnownOption* find_long(const std::string& name) {
        const KnownOption* prefix_match = nullptr;
        int prefix_matches = 0;
        for (const KnownOption& option : known_options) {
            const std::string long_name = option.long_name;
            if (long_name == name) return &option;
            if (long_name.compare(0, name.size(), name) == 0) {
                prefix_match = &option;
                ++prefix_matches;
            }
        }
        if (prefix_matches == 1) return prefix_match;
        result.error = prefix_matches > 1 ? "option '--" + name + "' is ambiguous"
                                          : "unrecognized option '--" + name + "'";
        return nullptr;
    }

    const KnownOption* find_short(char name) {
        for (const KnownOption& option : known_options)
            if (option.short_name == name) return &option;
        result.error = std::string("invalid option -- '") + name + "'";
        return nullptr;
    }

    void long_option(const std::string& text) {
        const auto equals = text.find('=');
        // Without '=', equals is npos and substr takes the whole text.
        const std::string name = text.substr(0, equals);
        const KnownOption* option = find_long(name);
        if (option == nullptr) return;
        if (equals != std::string::npos) {
            if (!option->takes_value) {
                result.error = std::string("option '--") + option->long_name + "' doesn't allow an argument";
                return;
            }
            result.given.emplace_back(option->long_name, text.substr(equals + 1));
        } else if (option->takes_value) {
            if (next >= arguments.size()) {
                result.error = std::string("option '--") + option->long_name + "' requires an argument";
                return;
            }
            // The next argument is taken as the value whatever it looks like, even when it begins
            // with '-'.
            result.given.emplace_back(option->long_name, arguments[next++]);
        } else {
            result.given.emplace_back(option->long_name, "");
        }
    }

    // Reads a bundle from left to right. Flags are recorded until a letter takes a value; the rest
    // of the text, or else the next argument, is that value. "jrbritish" gives json, then
    // rules=british.
    void short_options(const std::string& text) {
        for (std::size_t i = 0; i < text.size() && result.error.empty(); ++i) {
            const KnownOption* option = find_short(text[i]);
            if (option == nullptr) return;
            if (!option->takes_value) {
                result.given.emplace_back(option->long_name, "");
                continue;
            }
            if (i + 1 < text.size()) {
                result.given.emplace_back(option->long_name, text.substr(i + 1));
            } else if (next < arguments.size()) {
                result.given.emplace_back(option->long_name, arguments[next++]);
            } else {
                result.error = std::string("option requires an argument -- '") + text[i] + "'";
            }
            return;
        }
    }

    ParsedOptions run() {
        bool options_ended = false;
        while (next < arguments.size() && result.error.empty()) {
            const std::string& argument = arguments[next++];
            // The tests for "-" and for an empty argument come first, so the later branches can
            // read argument[1].
            if (options_ended || argument == "-" || argument.empty() || argument[0] != '-') {
                result.operands.push_back(argument);
            } else if (argument == "--") {
                options_ended = true;
            } else if (argument[1] == '-') {
                long_option(argument.substr(2));
            } else {
                short_options(argument.substr(1));
            }
        }
        // result is a member, so a plain return would copy it.
        return std::move(result);
    }
};

}  // namespace

bool ParsedOptions::has(const std::string& long_name) const { return value(long_name).has_value(); }

std::optional<std::string> ParsedOptions::value(const std::string& long_name) const {
    std::optional<std::string> found;
    // No early exit: a later value replaces an earlier one.
    for (const auto& [name, value] : given)
        if (name == long_name) found = value;
    return found;
}

ParsedOptions parse_options(const std::vector<std::string>& arguments, std::span<const KnownOption> known_options) {
    return Parser{arguments, known_options, {}}.run();
}
