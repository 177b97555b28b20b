/*
 * Checks the decoding, walking, measuring and converting of texts against results written out by
 * hand, mostly as tables of cases run by one loop. The first test settles which character a byte
 * sequence stands for; the walks, widths and conversions rest on that same decision, so a change
 * to it can show up in several tests at once. The table loops stream the input or a name into the
 * failure message, so that the failing row can be found. The tests share no state and can run in
 * any order.
 */
#include "common/text_encoding.h"

#include <gtest/gtest.h>

namespace {

// The decision, one text at a time: what each byte sequence is taken for.
TEST(TextEncoding, ValidUtf8IsItselfOtherHighBytesAreCp437) {
    // A literal is split after a hex escape when the next letter is itself a hex digit, since
    // \x94b would be read as one escape. In C9 CD BB the first byte has no continuation byte after
    // it and is CP437 U+2554, while CD BB decodes to (0x0D << 6) | 0x3B = U+037B.
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string characters;
    } cases[] = {
        {"ascii", "Caf", U"Caf"},
        {"two-byte UTF-8", "Caf\xC3\xA9", U"Caf\u00E9"},
        {"three-byte UTF-8", "a\xE2\x80\x94" "b", U"a\u2014b"},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"CP437 e-acute", "Caf\x82", U"Caf\u00E9"},
        {"CP437 box drawing", "\xB3\xC4\xC4\xDB", U"\u2502\u2500\u2500\u2588"},
        {"CP437 pair that is valid UTF-8 reads as UTF-8", "\xC9\xCD\xBB", U"\u2554\u037B"},
        {"lead byte cut short at the end", "a\xC3", U"a\u251C"},
        {"lead byte before ASCII", "\xC3" "A", U"\u251CA"},
        {"stray continuation byte", "\xA9", U"\u2310"},
        {"overlong slash", "\xC0\xAF", U"\u2514\u00BB"},
        {"overlong three-byte", "\xE0\x80\xAF", U"\u03B1\u00C7\u00BB"},
        {"UTF-16 surrogate", "\xED\xA0\x80", U"\u03C6\u00E1\u00C7"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\u2320\u00C9\u00C7\u00C7"},
        {"valid after invalid", "\x82\xC3\xA9", U"\u00E9\u00E9"},
        {"ASCII control bytes stay ASCII", "\t\x01\x7F", U"\t\x01\x7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_text(c.bytes), c.characters) << c.name;
}

TEST(TextEncoding, Utf8RoundTripAndReplacement) {
    // The decision falls per character, not per text: the lone 0x82 becomes C3 A9, while the valid
    // pair C3 AF further on passes unchanged.
    EXPECT_EQ(text_to_utf8("Caf\x82 na\xC3\xAFve"), "Caf\xC3\xA9 na\xC3\xAFve");
    const std::string valid = "\xE2\x80\x98q\xE2\x80\x99 \xF0\x9F\x98\x80";
    EXPECT_EQ(text_to_utf8(valid), valid);
    std::string out;
    // A surrogate and the first value past U+10FFFF have no UTF-8 form; each leaves one U+FFFD,
    // the bytes EF BF BD.
    append_utf8(out, 0xD800);
    append_utf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
    // The code points on both sides of each change of length: U+007F takes one byte, U+0080 and
    // U+07FF two, U+0800 and U+FFFF three, U+10000 four.
    EXPECT_EQ(utf8_of(U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000"),
              "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80");
}

// The editor moves its cursor by character: the forward and the backward
// walk must meet the same boundaries on any text, valid or not.
TEST(TextEncoding, WalkForwardAndBackMeetsTheSameBoundaries) {
    // Runs of continuation bytes are the hard part of walking back: in C3 A9 A9 A9 only the first
    // two bytes form a sequence, so the boundaries are 0, 2 and 3.
    const std::string texts[] = {
        "plain", "Caf\xC3\xA9", "\xC3\xA9\xA9\xA9", "\xE2\x80\x94\xE2\x80", "\xF0\x9F\x98\x80x\xF0\x9F",
        "\x82\xC3\xA9\x82", "\xC3\xC3\xA9", "\xA9\xA9\xA9\xA9\xA9", "", "\xE2\x82\xAC\xAC",
    };
    for (const std::string& text : texts) {
        std::vector<std::size_t> forward;
        for (std::size_t at = 0; at < text.size(); at = next_character(text, at)) forward.push_back(at);
        std::vector<std::size_t> backward;
        // The body moves `at` itself, so the loop ends only because previous_character gives a
        // smaller offset for any offset above 0. Inserting at the front leaves the offsets in
        // rising order.
        for (std::size_t at = text.size(); at > 0;) backward.insert(backward.begin(), at = previous_character(text, at));
        EXPECT_EQ(forward, backward) << text;
        // ASSERT leaves the test when the sizes differ, because the loop below indexes both lists
        // with one counter.
        ASSERT_EQ(characters_of(text).size(), forward.size());
        for (std::size_t i = 0; i < forward.size(); ++i) {
            EXPECT_EQ(characters_of(text)[i].offset, forward[i]);
        }
    }
    // Offsets past the end count as the end: a step forward from 9 gives 2, a step back from 9
    // starts at 2 and gives 1.
    EXPECT_EQ(next_character("ab", 2), 2u);
    EXPECT_EQ(next_character("ab", 9), 2u);
    EXPECT_EQ(previous_character("ab", 0), 0u);
    EXPECT_EQ(previous_character("ab", 9), 1u);
    const TextCharacter euro = character_at("x\xE2\x82\xAC", 1);
    EXPECT_EQ(euro.code_point, U'\u20AC');
    EXPECT_EQ(euro.length, 3u);
    EXPECT_EQ(character_at("x", 1).length, 0u);
}

TEST(TextEncoding, FirstInvalidUtf8) {
    const std::size_t none = std::string_view::npos;
    const struct {
        std::string text;
        std::size_t offset;
    } cases[] = {
        {"", none},
        {"plain ASCII longer than eight bytes", none},
        {"Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", none},
        {"\xA9", 0},
        {"12345678\xFF", 8},                  // after a run of eight
        {"1234567\xC3\xA9\xC3", 9},            // a sequence across the eight, then one cut short
        {"abcdefghij\xED\xA0\x80", 10},       // a surrogate
        {"ab\xC0\xAF", 2},                     // an overlong form
        {"ab\xF4\x90\x80\x80", 2},             // past U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(first_invalid_utf8(c.text), c.offset) << c.text;
}

// A combining mark adds no column to its letter, so e and U+0301 count as one; U+1F600 takes two
// and the exclamation mark one, which makes 3.
TEST(TextEncoding, DisplayWidth) {
    struct Case {
        std::string text;
        std::size_t width;
    } cases[] = {
        {"", 0},
        {"Caf\xC3\xA9", 4},
        {"Cafe\xCC\x81", 4},                 // e and a combining acute
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4},     // two wide ideographs
        {"\x82\xC9", 2},                     // CP437 bytes, one column each
        {"\xF0\x9F\x98\x80!", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(display_width(c.text), c.width) << c.text;
}

// U+0080 has no byte because 0x80 is the euro sign, whereas U+0081 is found at 0x81, one of the
// unassigned bytes.
TEST(TextEncoding, Windows1252BothWays) {
    struct Case {
        char32_t character;
        std::optional<unsigned char> byte;
    } cases[] = {
        {U'A', 'A'},       {U'\u00E9', 0xE9}, {U'\u00FF', 0xFF}, {U'\u20AC', 0x80}, {U'\u2014', 0x97},
        {U'\u2018', 0x91}, {U'\u201D', 0x94}, {U'\u2026', 0x85}, {U'\u0178', 0x9F}, {U'\u0081', 0x81},
        {U'\u0100', std::nullopt}, {U'\u2192', std::nullopt}, {U'\u0080', std::nullopt}, {U'\U0001F600', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windows1252_byte(c.character), c.byte) << std::hex << static_cast<unsigned>(c.character);
        if (c.byte) {
            EXPECT_EQ(windows1252_character(*c.byte), c.character);
        }
    }
    EXPECT_EQ(windows1252_to_utf8("Caf\xE9 \x93q\x94 \x80"), "Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC");

    // One '?' stands for a whole character, whatever its length in UTF-8: the three bytes of the
    // arrow and the four of U+1F600 leave one each.
    const Windows1252Text text = text_to_windows1252("Caf\xC3\xA9 \xE2\x86\x92 \x82 \xF0\x9F\x98\x80");
    EXPECT_EQ(text.bytes, "Caf\xE9 ? \xE9 ?");
    EXPECT_EQ(text.unencodable, (std::vector<char32_t>{U'\u2192', U'\U0001F600'}));
}

TEST(TextEncoding, Cp437Pictures) {
    EXPECT_EQ(cp437_character(1), U'\u263A');
    EXPECT_EQ(cp437_character(127), U'\u2302');
    EXPECT_EQ(cp437_character('A'), U'A');
    EXPECT_EQ(cp437_character(0xE1), U'\u00DF');
    EXPECT_EQ(cp437_character(0xFF), U'\u00A0');
}

}  // namespace
