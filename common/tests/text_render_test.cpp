/*
 * Fixes what the same small markup turns into for HTML, LaTeX and PostScript output, as plain text
 * and with no escaping at all. Inputs run through render_text with an EscapeKind, or through
 * plain_text, and the expected strings show the order of the work: tags and entities are
 * recognised first, the optional cut counts the characters that result, and the escapes of the
 * output come last. Bytes that are not valid UTF-8 are read as CP437 except under
 * EscapeKind::none, which keeps them as they are.
 */
#include "common/text_render.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    const char* rendered;
};

// A tag passes only in its bare form: <i> is kept, but with an attribute it is escaped as text,
// and so is the unknown <script>. Entities are decoded before escaping, so &amp; does not become
// &amp;amp;. Output tags are properly nested and closed: when </i> arrives inside <b>, the bold is
// closed, then the italic, and the bold is opened again for c.
TEST(TextRender, Html) {
    const Case cases[] = {
        {"plain", "plain"},
        {"<i>italic</i> & <b>bold</b>", "<i>italic</i> &amp; <b>bold</b>"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<i onmouseover=\"alert(1)\">x</i>", "&lt;i onmouseover=&quot;alert(1)&quot;&gt;x&lt;/i&gt;"},
        {"&lt;script&gt;", "&lt;script&gt;"},
        {"&amp; &#233; &eacute; &mdash;", "&amp; \xC3\xA9 \xC3\xA9 \xE2\x80\x94"},
        {"it's \"so\"", "it&#39;s &quot;so&quot;"},
        {"Caf\x82", "Caf\xC3\xA9"},
        {"<i>a<b>b</i>c</b>", "<i>a<b>b</b></i><b>c</b>"},
        {"<i>open", "<i>open</i>"},
        {"<I>x</I><BR>", "<i>x</i><br>"},
        {"a\tb\x01" "c", "a\tb\xEF\xBF\xBD" "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(render_text(c.text, EscapeKind::html), c.rendered) << c.text;
}

// The {} after a command ends its name, so that TeX does not swallow a following space or take a
// following letter into it. The same braces part the two hyphens and the two commas, which would
// otherwise join into one ligature, and [ and ] are wrapped so that they cannot be taken for an
// optional argument. Straight quotes get their direction from what surrounds them, and an elision
// such as '60s gets the closing form. Characters outside the supported set each become one '?'.
TEST(TextRender, Latex) {
    const Case cases[] = {
        {"plain", "plain"},
        {"# $ % & _ { }", "\\# \\$ \\% \\& \\_ \\{ \\}"},
        {"back\\slash ^ ~", "back\\textbackslash{}slash \\textasciicircum{} \\textasciitilde{}"},
        {"a<x>c|d", "a\\textless{}x\\textgreater{}c\\textbar{}d"},
        {"[opt] `x`", "{[}opt{]} \\textasciigrave{}x\\textasciigrave{}"},
        {"tab\there", "tab\\quad{}here"},
        {"a--b a,,b", "a-{}-b a,{},b"},
        {"\"Quoted\" don't 'single' (\"in\")",
         "\\textquotedblleft{}Quoted\\textquotedblright{} don\\textquoteright{}t \\textquoteleft{}single\\textquoteright{} "
         "(\\textquotedblleft{}in\\textquotedblright{})"},
        {"\"\"", "\\textquotedblleft{}\\textquotedblright{}"},
        {"\"'nested'\"", "\\textquotedblleft{}\\textquoteleft{}nested\\textquoteright{}\\textquotedblright{}"},
        {"the '60s, 'round", "the \\textquoteright{}60s, \\textquoteright{}round"},
        {"Caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 \xE2\x80\x98q\xE2\x80\x99",
         "Caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 \xE2\x80\x98q\xE2\x80\x99"},
        {"Caf\x82 \xC5\x93", "Caf\xC3\xA9 \xC5\x93"},
        {"\xE2\x86\x92 \xCE\xB1 \xF0\x9F\x98\x80 \x01 \xC4\xA6", "? ? ? ? ?"},
        {"&nbsp;&shy;", "~\\-"},
        {"<i>it</i> <b>bf</b> <em>em</em> <strong>st</strong> <u>u</u> <s>s</s>",
         "\\textit{it} \\textbf{bf} \\emph{em} \\textbf{st} \\underline{u} \\sout{s}"},
        {"x<sup>2</sup> H<sub>2</sub> <big>B</big> <small>s</small>",
         "x\\textsuperscript{2} H\\textsubscript{2} {\\large B} {\\small s}"},
        {"one<br>two", "one\\leavevmode\\newline{}two"},
        {"<i>a<b>b</i>c</b>", "\\textit{a\\textbf{b}}\\textbf{c}"},
        {"<script>&amp;", "\\textless{}script\\textgreater{}\\&"},
        // A word of more than twenty characters may break after each
        // further one, across markup; a space starts the count afresh.
        {"abcdefghijabcdefghij abcdefghijabcdefghijk", "abcdefghijabcdefghij abcdefghijabcdefghij\\allowbreak{}k"},
        {"abcdefghijabcdefghij<i>k_</i>", "abcdefghijabcdefghij\\textit{\\allowbreak{}k\\allowbreak{}\\_}"},
        {"abcdefghijabcdefghij&nbsp;k", "abcdefghijabcdefghij~k"},
    };
    // The count for \allowbreak{} runs over characters and not over the LaTeX written: after
    // twenty letters, k and the underscore each get a break before them, although the underscore
    // is written as two characters. A no-break space starts the count afresh as well.
    for (const auto& c : cases) EXPECT_EQ(render_text(c.text, EscapeKind::latex), c.rendered) << c.text;
}

// Parentheses and the backslash are escaped because they delimit or escape inside a PostScript
// string. Other characters are written as the octal number of their Windows-1252 byte: U+00E9 is
// 0xE9, octal 351, and the em dash is 0x97, octal 227. Styles are dropped, while a line break and
// a tab become a space. The control byte 0x01 is a '?' too, although windows1252_byte has a value
// for it.
TEST(TextRender, PostScript) {
    const Case cases[] = {
        {"plain", "plain"},
        {"(paren) back\\slash", "\\(paren\\) back\\\\slash"},
        {"<i>it</i> <b>bold</b> a<br>b", "it bold a b"},
        {"&amp; &lt;i&gt;", "& <i>"},
        {"Caf\xC3\xA9 \xE2\x80\x94 \xE2\x80\x98q\xE2\x80\x99 \xE2\x80\x9C\xE2\x80\x9D \xE2\x82\xAC \xE2\x80\xA2 \xE2\x80\xA6",
         "Caf\\351 \\227 \\221q\\222 \\223\\224 \\200 \\225 \\205"},
        {"Caf\x82", "Caf\\351"},
        {"\xE2\x86\x92\xCE\xB1\xF0\x9F\x98\x80\x01", "????"},
        {"a\tb%", "a b%"},
    };
    for (const auto& c : cases) EXPECT_EQ(render_text(c.text, EscapeKind::postscript), c.rendered) << c.text;
}

// Cutting the finished output could split a tag, a command or an octal escape, so the limit
// applies to characters: tags count for nothing, <br> and an entity for one each. With a limit of
// 2, <i>abc</i>def keeps ab and still gets its closing tag. A limit of 0 gives an empty text, and
// one beyond the end changes nothing.
TEST(TextRender, CutToCharactersBeforeItIsRendered) {
    const struct {
        const char* text;
        EscapeKind kind;
        std::size_t characters;
        const char* rendered;
    } cases[] = {
        {"<i>abc</i>def", EscapeKind::html, 2, "<i>ab</i>"},
        {"<i>abc</i>def", EscapeKind::html, 4, "<i>abc</i>d"},
        {"a<br>b", EscapeKind::latex, 2, "a\\leavevmode\\newline{}"},
        {"&eacute;t&eacute;", EscapeKind::postscript, 2, "\\351t"},
        {"Caf\x82s", EscapeKind::html, 4, "Caf\xC3\xA9"},
        {"abc", EscapeKind::latex, 0, ""},
        {"abc", EscapeKind::latex, 9, "abc"},
        {"Caf\x82s", EscapeKind::none, 4, "Caf\x82"},
    };
    for (const auto& c : cases) EXPECT_EQ(render_text(c.text, c.kind, c.characters), c.rendered) << c.text << " " << c.characters;
}

// The raw text mixes a tag, an entity, a CP437 byte, a UTF-8 pair, a tab, braces and a backslash,
// each of which some other kind would rewrite. In plain text a decoded &lt;x&gt; stays as the
// characters <x> and is not read again as a tag.
TEST(TextRender, NoneIsByteForByteAndPlainTextDropsTheMarkup) {
    const std::string raw = "<script>&amp;\x82\xC3\xA9\t{}\\";
    EXPECT_EQ(render_text(raw, EscapeKind::none), raw);
    const Case cases[] = {
        {"<i>Caf&eacute;</i> <b>&lt;x&gt;</b>", "Caf\xC3\xA9 <x>"},
        {"one<br>two", "one two"},
        {"<script>x</script>", "<script>x</script>"},
        {"Caf\x82", "Caf\xC3\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(plain_text(c.text), c.rendered) << c.text;
}

// The plain text read straight from the markup is the text of its runs.
TEST(TextRender, PlainTextOfMarkupIsThatOfItsRuns) {
    const char* const texts[] = {
        "", "plain", "a</i>b", "<i><i>a</i>b</i>c", "<I>up</I>", "x<br/>y<br >z", "<br", "&amp;&lt;&#233;&#xE9;",
        "&nosuch; &amp &#0; &#x110000;", "Caf\x82 \xC3\xA9\xFF", "<b>open <i>nested</b> left", "<sup>2</sup>&nbsp;",
    };
    // Both sides are computed, so this proves only that the two overloads agree; what the text
    // should be is spelled out in the test above. The inputs favour odd markup: stray or crossed
    // closing tags, an unfinished <br, and entities with no name or no valid code point.
    for (const char* text : texts) EXPECT_EQ(plain_text(text), plain_text(parse_markup(text))) << text;
}

// Names match exactly, case included; anything else gives no value rather than a default kind.
TEST(TextRender, KindNames) {
    EXPECT_EQ(escape_kind_named("html"), EscapeKind::html);
    EXPECT_EQ(escape_kind_named("latex"), EscapeKind::latex);
    EXPECT_EQ(escape_kind_named("postscript"), EscapeKind::postscript);
    EXPECT_EQ(escape_kind_named("none"), EscapeKind::none);
    EXPECT_EQ(escape_kind_named("HTML"), std::nullopt);
    EXPECT_EQ(escape_kind_named("tex"), std::nullopt);
}

}  // namespace
