/*
 * Checks parse_options by itself, without a host or a command. The tables run argument lists
 * through parsed(), which flattens the result into one string, so a single comparison covers
 * names, values, operands and their order within each group. A separate test covers the lookups on
 * ParsedOptions.
 */
#include "gridsmith/options.h"

#include <gtest/gtest.h>

namespace {

// format and force share the beginning "fo" to make an ambiguous name possible, and force has no
// short letter.
constexpr KnownOption known_options[] = {
    {"json", 'j', false}, {"rules", 'r', true}, {"strict", 's', false}, {"format", 'f', true}, {"force", '\0', false},
};

// What a command line parses to, as one text: "name=value" for each option
// given, "[operand]" for each operand, or "!error".
std::string parsed(std::vector<std::string> arguments) {
    const ParsedOptions result = parse_options(arguments, known_options);
    // An error hides whatever was parsed before it, so "-jx" shows no json.
    if (!result.error.empty()) return "!" + result.error;
    std::string text;
    // A flag has an empty value and appears as "json= ", just as "--rules=" gives "rules= ".
    for (const auto& [name, value] : result.given) text += name + "=" + value + " ";
    for (const std::string& operand : result.operands) text += "[" + operand + "] ";
    return text;
}

// Options are listed before operands whatever their order on the command line. After "--", even
// "--json" and "-j" are operands.
TEST(Options, GnuForms) {
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {{"--json", "a.grd"}, "json= [a.grd] "},
        {{"a.grd", "--json", "b.grd"}, "json= [a.grd] [b.grd] "},  // options anywhere
        {{"--rules=british", "x"}, "rules=british [x] "},
        {{"--rules", "american", "x"}, "rules=american [x] "},
        {{"--rules="}, "rules= "},
        {{"-r", "british"}, "rules=british "},
        {{"-rbritish"}, "rules=british "},
        {{"-js"}, "json= strict= "},
        {{"-jrbritish"}, "json= rules=british "},
        {{"--str"}, "strict= "},                  // a unique beginning
        {{"-", "--", "--json", "-j"}, "[-] [--json] [-j] "},
        {{""}, "[] "},
        {{"--rules=a", "--rules=b"}, "rules=a rules=b "},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.arguments), c.expected) << c.arguments[0];
}

TEST(Options, Errors) {
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {{"--colour"}, "!unrecognized option '--colour'"},
        {{"--fo"}, "!option '--fo' is ambiguous"},
        {{"--json=yes"}, "!option '--json' doesn't allow an argument"},
        {{"--rules"}, "!option '--rules' requires an argument"},
        {{"-r"}, "!option requires an argument -- 'r'"},
        {{"-jx"}, "!invalid option -- 'x'"},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.arguments), c.expected) << c.arguments[0];
}

// A long and a short form of one option count as the same option, so "-rb" overrides "--rules=a".
TEST(Options, TheLastValueCounts) {
    const ParsedOptions result = parse_options({"--rules=a", "-rb"}, known_options);
    EXPECT_EQ(result.value("rules"), "b");
    EXPECT_TRUE(result.has("rules"));
    EXPECT_FALSE(result.has("json"));
}

}  // namespace
