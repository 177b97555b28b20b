/*
 * Checks how text with a few HTML tags and character references is turned into a list of runs,
 * each holding UTF-8 text, a set of styles and a line break flag. Whole lists are compared, so the
 * borders between runs count as much as the text: neighbouring pieces of equal style must be
 * merged and empty ones dropped. Whatever is malformed or outside the accepted tags must come back
 * unchanged as plain text. The entity table and the tag names are then checked against their own
 * lookups.
 */
#include "common/markup.h"

#include <gtest/gtest.h>

#include "common/html_entities.h"

namespace {

Styles styles(std::initializer_list<Style> list) {
    Styles s;
    for (Style style : list) s.add(style);
    return s;
}

StyledRun run(const char* text, std::initializer_list<Style> list = {}) { return {text, styles(list), false}; }
// A break has no text but carries the styles open at that point, so one inside italics is not
// equal to a plain one.
StyledRun line_break(std::initializer_list<Style> list = {}) { return {"", styles(list), true}; }

using Runs = std::vector<StyledRun>;

TEST(Markup, TagsOfTheSubset) {
    // Styles are counted by nesting: in <i><i>a</i>b</i>c the first closing tag leaves one italic
    // open, so a and b merge into the single run "ab". A closing tag takes away its own style even
    // when another was opened later.
    struct Case {
        const char* text;
        Runs runs;
    } cases[] = {
        {"plain", {run("plain")}},
        {"", {}},
        {"an <i>italic</i> word", {run("an "), run("italic", {Style::italic}), run(" word")}},
        {"<B>loud</B>", {run("loud", {Style::bold})}},
        {"<b><i>both</i></b>", {run("both", {Style::bold, Style::italic})}},
        {"<u>u</u><s>s</s><em>e</em><strong>st</strong>",
         {run("u", {Style::underline}), run("s", {Style::strike}), run("e", {Style::emphasis}),
          run("st", {Style::strong})}},
        {"x<sup>2</sup>H<sub>2</sub>O", {run("x"), run("2", {Style::superscript}), run("H"),
                                         run("2", {Style::subscript}), run("O")}},
        {"<big>B</big><small>s</small>", {run("B", {Style::big}), run("s", {Style::small})}},
        {"one<br>two<br/>three<br />four", {run("one"), line_break(), run("two"), line_break(), run("three"),
                                            line_break(), run("four")}},
        {"<i>a<br>b</i>", {run("a", {Style::italic}), line_break({Style::italic}), run("b", {Style::italic})}},
        // Misnested tags close the style they name.
        {"<i>a<b>b</i>c</b>", {run("a", {Style::italic}), run("b", {Style::italic, Style::bold}),
                               run("c", {Style::bold})}},
        // Tags of one kind nest.
        {"<i><i>a</i>b</i>c", {run("ab", {Style::italic}), run("c")}},
        // A tag left open styles the rest; a closing tag never opened is text.
        {"<i>open", {run("open", {Style::italic})}},
        {"shut</i>", {run("shut</i>")}},
        {"<i></i>", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_markup(c.text), c.runs) << c.text;
}

TEST(Markup, WhatLooksLikeMarkupButIsNotStaysText) {
    // Entity names depend on case: &AMP; is known, &Amp; is not. Numbers that are no character
    // stay text too: zero, the surrogate D800, 110000 just past the last code point 10FFFF, and
    // one too large for 32 bits.
    const char* const texts[] = {
        "<script>alert(1)</script>", "<i class=\"x\">a</i>", "<img src=x onerror=alert(1)>", "a < b > c",
        "<", "<i", "<i/>", "</br>", "<br x>", "<!-- c -->", "<iframe>", "<bb>", "<i >", "&", "&amp", "&;",
        "&#;", "&#x;", "&#0;", "&#xD800;", "&#x110000;", "&#99999999999;", "&nosuchname;", "&Amp;", "&#x41",
        "AT&T", "R&D; and",
    };
    for (const char* text : texts) {
        const Runs runs = parse_markup(text);
        if (std::string(text) == "<i >") {
            EXPECT_EQ(runs, (Runs{run("<i >")}));
            continue;
        }
        // Stops the test here, because runs[0] would be out of bounds on an empty list.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0], run(text)) << text;
    }
}

TEST(Markup, CharacterReferences) {
    struct Case {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;&AMP;", "&<>\"'&"},
        {"Caf&eacute; &#233; &#xE9; &#XE9; &#x0000e9;", "Caf\xC3\xA9 \xC3\xA9 \xC3\xA9 \xC3\xA9 \xC3\xA9"},
        {"&mdash;&ndash;&hellip;&lsquo;&rsquo;&ldquo;&rdquo;&euro;&bull;",
         "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA6\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x82\xAC\xE2\x80\xA2"},
        {"&nbsp;&copy;&frac12;&szlig;&yuml;", "\xC2\xA0\xC2\xA9\xC2\xBD\xC3\x9F\xC3\xBF"},
        {"&CounterClockwiseContourIntegral;", "\xE2\x88\xB3"},
        {"&NotEqualTilde;", "\xE2\x89\x82\xCC\xB8"},  // two code points
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&#150;", "\xE2\x80\x93"},  // the C1 numbers as HTML reads them
        {"&amp;lt;", "&lt;"},        // decoded once
        {"&lt;i&gt;x&lt;/i&gt;", "<i>x</i>"},
    };
    // A decoded reference does not start a new run: it joins the text around it. Decoded < and >
    // are not read again as tags, so the last case stays a single plain run.
    for (const auto& c : cases) EXPECT_EQ(parse_markup(c.text), (Runs{run(c.decoded)})) << c.text;
}

TEST(Markup, BytesAreReadUnderTheEncodingDecision) {
    // A lone byte 82 is not valid UTF-8 and is read as é, its meaning in code page 437, while the
    // valid pair C3 AF in the same text is kept.
    EXPECT_EQ(parse_markup("<i>Caf\x82</i> na\xC3\xAFve"), (Runs{run("Caf\xC3\xA9", {Style::italic}), run(" na\xC3\xAFve")}));
}

TEST(Markup, EntityTableIsSortedAndComplete) {
    ASSERT_GT(html_entity_count, 2000u);
    // Strictly less, so a duplicate name fails as well as a wrong order. The names are wrapped in
    // std::string to compare characters rather than pointers.
    for (std::size_t i = 1; i < html_entity_count; ++i)
        ASSERT_LT(std::string(html_entities[i - 1].name), std::string(html_entities[i].name)) << i;
    for (std::size_t i = 0; i < html_entity_count; ++i) {
        // Looking up each name must lead back to its own entry, which shows that the lookup
        // reaches the whole table, both ends included.
        const auto decoded = character_reference(html_entities[i].name);
        ASSERT_TRUE(decoded) << html_entities[i].name;
        EXPECT_EQ(*decoded, html_entities[i].utf8);
    }
}

TEST(Markup, TagNames) {
    // Each style must survive the way to its tag name and back, so a style added later needs both
    // directions. Lookup ignores case, and an unknown tag gives no style at all.
    for (Style s : all_styles) EXPECT_EQ(style_of_tag(tag_name(s)), s);
    EXPECT_EQ(style_of_tag("STRONG"), Style::strong);
    EXPECT_EQ(style_of_tag("script"), std::nullopt);
}

}  // namespace
