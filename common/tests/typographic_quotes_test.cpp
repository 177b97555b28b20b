/*
 * Checks which typographic form each straight quote takes; the quotes are set on code points, so
 * each case passes through decode_text first and utf8_of afterwards.
 */
#include "common/typographic_quotes.h"

#include <gtest/gtest.h>

#include "common/text_encoding.h"

namespace {

struct Case {
    const char* straight;
    const char* set;  // UTF-8
};

// A quote opens at the start and after a space, bracket, hyphen, slash or opening quote. A known
// elision takes the apostrophe instead, but only as a whole word: 'round does, 'roundabout' does
// not. Literals are split where a digit or letter would extend a hex escape.
TEST(TypographicQuotes, OpenCloseAndApostrophes) {
    const Case cases[] = {
        {"\"Quoted\" and 'single'", "\xE2\x80\x9CQuoted\xE2\x80\x9D and \xE2\x80\x98single\xE2\x80\x99"},
        {"don't rock 'n' roll", "don\xE2\x80\x99t rock \xE2\x80\x99n\xE2\x80\x99 roll"},
        {"class of '52, the '60s", "class of \xE2\x80\x99" "52, the \xE2\x80\x99" "60s"},
        {"'round the bend, 'Tis so, 'twas", "\xE2\x80\x99round the bend, \xE2\x80\x99Tis so, \xE2\x80\x99twas"},
        {"'roundabout' is no elision", "\xE2\x80\x98roundabout\xE2\x80\x99 is no elision"},
        {"(\"in\") -'dash' /'slash'", "(\xE2\x80\x9Cin\xE2\x80\x9D) -\xE2\x80\x98" "dash\xE2\x80\x99 /\xE2\x80\x98slash\xE2\x80\x99"},
        {"\"'nested'\"", "\xE2\x80\x9C\xE2\x80\x98nested\xE2\x80\x99\xE2\x80\x9D"},
        {"'\"nested\"'", "\xE2\x80\x98\xE2\x80\x9Cnested\xE2\x80\x9D\xE2\x80\x99"},
        {"players' ball", "players\xE2\x80\x99 ball"},
        {"'", "\xE2\x80\x98"},
        {"no quotes", "no quotes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_of(typographic_quotes(decode_text(c.straight))), c.set) << c.straight;
}

}  // namespace
