#include "print/text_setter.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <string>

namespace print {
namespace {

const TextSetter& setter() {
    static const TextSetter shared{FontChoice{}};
    return shared;
}

std::string text_of(const Layout& layout) { return pango_layout_get_text(layout.get()); }

// The text of each line as pango broke it.
std::vector<std::string> lines_of(const Layout& layout) {
    std::vector<std::string> lines;
    const std::string text = text_of(layout);
    for (GSList* line = pango_layout_get_lines_readonly(layout.get()); line; line = line->next) {
        const PangoLayoutLine* l = static_cast<const PangoLayoutLine*>(line->data);
        lines.push_back(text.substr(static_cast<std::size_t>(l->start_index), static_cast<std::size_t>(l->length)));
    }
    return lines;
}

TEST(TextSetter, TextAsThePageShowsIt) {
    const struct {
        const char* data_text;
        const char* enumeration;
        const char* shown;
    } cases[] = {
        {"Plain clue", "5", "Plain clue\xC2\xA0(5)"},
        {"", "4,3", "(4,3)"},
        {"'Round the '60s, \"quoted\"", "", "\xE2\x80\x99Round the \xE2\x80\x99" "60s, \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"<i>it</i>&amp;<b>b</b> &eacute;", "3", "it&b \xC3\xA9\xC2\xA0(3)"},
        {"one<br>two", "", "one\xE2\x80\xA8two"},
        {"tab\there \x01", "", "tab here \xEF\xBF\xBD"},
        {"Caf\x82", "", "Caf\xC3\xA9"},  // a byte that is no UTF-8 is its CP437 character
        {"<script>x</script>", "", "<script>x</script>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(setter().text(c.data_text, 9, 200, Weight::regular, c.enumeration)), c.shown) << c.data_text;
}

TEST(TextSetter, MarkupBecomesStyles) {
    const Layout layout = setter().text("a <i>b</i> <b>c</b> x<sup>2</sup>", 9, 0);
    PangoAttrIterator* iterator = pango_attr_list_get_iterator(pango_layout_get_attributes(layout.get()));
    std::string styled;
    do {
        gint start = 0, end = 0;
        pango_attr_iterator_range(iterator, &start, &end);
        if (pango_attr_iterator_get(iterator, PANGO_ATTR_STYLE)) styled += "i" + std::to_string(start);
        if (pango_attr_iterator_get(iterator, PANGO_ATTR_WEIGHT)) styled += "b" + std::to_string(start);
        if (pango_attr_iterator_get(iterator, PANGO_ATTR_RISE)) styled += "^" + std::to_string(start);
    } while (pango_attr_iterator_next(iterator));
    pango_attr_iterator_destroy(iterator);
    EXPECT_EQ(styled, "i2b4^7");
}

TEST(TextSetter, EnumerationKeptWithTheLastWord) {
    // However narrow the column, the enumeration never opens a line of its
    // own: it is joined to the word before it.
    for (double width = 40; width <= 200; width += 7) {
        const std::vector<std::string> lines =
            lines_of(setter().text("A clue whose words run over several lines here", 9, width, Weight::regular, "4,3"));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().rfind("(4,3)", 0), 0u) << width;
        EXPECT_NE(lines.back().find("here"), std::string::npos) << width;
    }
}

TEST(TextSetter, LongWordBrokenWithoutHyphens) {
    const std::string word = "https://example.org/" + std::string(110, 'w');
    const std::vector<std::string> lines = lines_of(setter().text(word, 9, 120));
    EXPECT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, word);
    EXPECT_LE(logical_box(setter().text(word, 9, 120)).width, 120.01);
    // A heading too wide for its column is broken the same way.
    std::string heading;
    for (const std::string& line : lines_of(setter().words("Across (continued)", 9, Weight::bold, 20))) heading += line;
    EXPECT_EQ(heading, "Across (continued)");
}

}  // namespace
}  // namespace print

namespace print {
namespace {

// The families pango set the text in, run by run.
std::vector<std::string> families_of(const Layout& layout) {
    std::vector<std::string> families;
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
        if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter)) {
            PangoFontDescription* font = pango_font_describe(run->item->analysis.font);
            families.push_back(pango_font_description_get_family(font));
            pango_font_description_free(font);
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return families;
}

TEST(TextSetter, CharactersTheFontLacksComeFromAnother) {
    // The black star is in none of the Liberation faces: fontconfig's
    // fallback sets it in a font that has it, never as a missing glyph.
    const Layout layout = setter().text("Star \xE2\x98\x85 sign", 9, 0);
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0);
    const std::vector<std::string> families = families_of(layout);
    ASSERT_EQ(families.size(), 3u);
    EXPECT_EQ(families[0], "Liberation Serif");
    EXPECT_NE(families[1], "Liberation Serif");
    EXPECT_EQ(families[2], "Liberation Serif");
}

}  // namespace
}  // namespace print
