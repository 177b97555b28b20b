/*
 * Checks the formatter from two sides: what formatted and ParsedFormat write for given values, and
 * what check_format says about a format and the kinds of value it will receive. Integer output is
 * measured against snprintf itself, the rest against literal strings. Filling is forgiving and
 * writes nothing for a value that is missing or of the wrong kind, while check_format describes
 * such a mismatch in a problem text; an empty text means the format is accepted.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "generator/format.h"

namespace {

using K = ValueKind;

// The formatter gives what printf gives for the directives it takes.
TEST(Format, IntegersAsPrintfWritesThem) {
    // The closing bars make trailing padding visible. With 0, %.0d writes no digit at all, yet
    // %#.0o still writes one 0, because the # flag forces a leading zero in octal.
    const char* formats[] = {"%d", "%5d", "%-5d|", "%05d", "%+d", "% d", "%.3d", "%8.3d", "%-8.3d|", "%.0d",
                             "%x", "%#x", "%X", "%#X", "%o", "%#o", "%u", "%i", "%#.0o", "%-+6d|"};
    // The negative values also go through %x, %o and %u, which show them as unsigned: with a
    // 32-bit int, -7 under %x is fffffff9.
    const int values[] = {0, 7, -7, 42, 1234, -32768, 65535};
    for (const char* format : formats) {
        for (int value : values) {
            char expected[64];
            std::snprintf(expected, sizeof expected, format, value);
            EXPECT_EQ(formatted(format, {FormatValue::of(value)}), expected) << format << " with " << value;
        }
    }
}

TEST(Format, StringsAndCharacters) {
    // Precision cuts before width pads: %3.1s turns GRID into G, then into two spaces and G.
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%s", "GRID"}, {"%6s", "  GRID"}, {"%-6s|", "GRID  |"}, {"%.2s", "GR"}, {"%.0s", ""}, {"[%3.1s]", "[  G]"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(c.format, {FormatValue::of("GRID")}), c.expected) << c.format;
    EXPECT_EQ(formatted("%c%-3c|%3c", {FormatValue::of_char('A'), FormatValue::of_char('B'), FormatValue::of_char('C')}),
              "AB  |  C");
    EXPECT_EQ(formatted("100%% of %s%%", {FormatValue::of("it")}), "100% of it%");
    EXPECT_EQ(formatted("%%d", {}), "%d");
}

TEST(Format, MissingOrUnfittingValuesWriteNothing) {
    // A sound directive without a usable value drops out alone and the text after it goes on, so
    // the c still follows the empty %s.
    EXPECT_EQ(formatted("a%db%sc", {FormatValue::of(1)}), "a1bc");
    EXPECT_EQ(formatted("a%sb", {FormatValue::of(1)}), "ab");
    EXPECT_EQ(formatted("a%db", {FormatValue::of("x")}), "ab");
}

// A format parsed once is filled many times, each time from its own values
// alone; text after a directive that is not sound is never written.
TEST(Format, AParsedFormatFillsAfreshEachTime) {
    const ParsedFormat cell("[%3s|%c]%%");
    std::string out;
    cell.append_to(out, {FormatValue::of("12"), FormatValue::of_char('A')});
    cell.append_to(out, {FormatValue::of(""), FormatValue::of_char('B')});
    // No character is given here, so the place of %c stays empty instead of keeping the B of the
    // fill before.
    cell.append_to(out, {FormatValue::of("7")});
    EXPECT_EQ(out, "[ 12|A]%[   |B]%[  7|]%");
    EXPECT_EQ(cell.source(), "[%3s|%c]%%");
    // The unknown %q ends the output there: the second value stays unused although a %d follows.
    EXPECT_EQ(formatted("ok %d then %q and %d", {FormatValue::of(1), FormatValue::of(2)}), "ok 1 then ");
    EXPECT_EQ(formatted("", {FormatValue::of(1)}), "");
}

TEST(Format, CheckAcceptsWhatThePlaceGives) {
    EXPECT_EQ(check_format("%s by %s", {K::string, K::string}), "");
    EXPECT_EQ(check_format("%4d. %-20s%s", {K::integer, K::string, K::string}), "");
    EXPECT_EQ(check_format("%s%c", {K::string, K::character}), "");
    EXPECT_EQ(check_format("%s%d", {K::string, K::character}), "");  // a character is an int to printf
    EXPECT_EQ(check_format("only %d", {K::integer, K::string}), "");  // fewer directives than values
    EXPECT_EQ(check_format("100%% plain", {}), "");
    EXPECT_EQ(check_format("%.0s%c", {K::string, K::character}), "");
}

TEST(Format, CheckRefusesWhatThePlaceDoesNotGive) {
    // The ordinal counts directives and "only 2" counts the values on offer: %s%c%s with two kinds
    // first fails at its third directive.
    struct Case {
        const char* format;
        std::vector<ValueKind> kinds;
        const char* problem;
    } cases[] = {
        {"%d", {}, "the first directive %d asks for a value, but this string receives none"},
        {"%s%c%s", {K::string, K::character}, "the third directive %s asks for a value, but this string receives only 2"},
        {"%d", {K::string}, "the first directive %d asks for a number or character, but the value there is a string"},
        {"%d %s", {K::integer, K::integer}, "the second directive %s asks for a string, but the value there is an integer"},
        {"%*d", {K::integer}, "the first directive has '*' in a directive, which is not allowed"},
        {"%ld", {K::integer}, "the first directive has a length modifier, which is not allowed"},
        {"%f", {K::integer}, "the first directive has the unknown directive %f"},
        {"%n", {K::integer}, "the first directive has the unknown directive %n"},
        {"50%", {}, "the first directive has a directive cut off at the end of the string (write %% for a percent sign)"},
        {"%999d", {K::integer}, "the first directive has a width above 255"},
        {"%.300s", {K::string}, "the first directive has a precision above 255"},
    };
    for (const Case& c : cases) EXPECT_EQ(check_format(c.format, c.kinds), c.problem) << c.format;
}

}  // namespace
