// Text from another format as data-file text: it must read back as the same
// styled text under the data file's markup rules, and hold nothing a quoted
// string of the data file cannot.
#include "formats/data_file_text.h"

#include <gtest/gtest.h>

#include "common/markup.h"
#include "common/text_render.h"

using namespace formats;

TEST(DataFileText, ReadsBackAsTheSameText) {
    struct Case {
        const char* what;
        const char* plain;     // a plain text (.puz)
        const char* expected;  // as the data file holds it
    };
    const Case cases[] = {
        {"nothing to escape", "Q&A, a < b", "Q&A, a < b"},
        {"a tag that would style", "Use <i> here", "Use &lt;i> here"},
        {"a reference that would decode", "Write &amp; for &", "Write &amp;amp; for &amp;"},
        {"both", "<b>&copy;</b>", "&lt;b>&amp;copy;&lt;/b>"},
        {"accents and dashes", "Caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve", "Caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve"},
        {"a closing tag with nothing open", "a </i> b", "a </i> b"},
        {"a line break", "one<br/>two", "one&lt;br/>two"},
        {"a reference without its end", "&amp and &#60", "&amp and &#60"},
        {"a tag and a reference without its end", "<u>&amp", "&lt;u>&amp"},
        {"a reference that ends the text", "tea &amp;", "tea &amp;amp;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataFileText text = data_file_text_of_markup(markup_of_plain(c.plain));
        EXPECT_EQ(text.text, c.expected);
        EXPECT_EQ(plain_text(text.text), c.plain);
    }
}

TEST(DataFileText, StyledTextKeepsItsTags) {
    EXPECT_EQ(data_file_text_of_markup("<I>Roman</I> <b>x<em>y</em></b><br>z").text,
              "<i>Roman</i> <b>x<em>y</em></b><br/>z");
    // Within a style, a closing tag of it written as text must be escaped.
    const std::string styled = data_file_text_of_markup("<i>a &lt;/i&gt; b</i> &amp;lt; c").text;
    EXPECT_EQ(styled, "<i>a &lt;/i> b</i> &amp;lt; c");
    EXPECT_EQ(parse_markup(styled), parse_markup("<i>a &lt;/i&gt; b</i> &amp;lt; c"));
}

TEST(DataFileText, QuotesBecomeCurlyAndControlsBlanks) {
    const DataFileText text = data_file_text_of_markup("\"Puss\" in \"boots\"\tand\nmore");
    EXPECT_EQ(text.text, "\xE2\x80\x9CPuss\xE2\x80\x9D in \xE2\x80\x9C" "boots\xE2\x80\x9D and more");
    EXPECT_EQ(text.quotes, 4);
    EXPECT_EQ(text.controls, 2);
}
