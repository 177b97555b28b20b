/*
 * Turns text into pango layouts that share one context, set up in the constructor without hinting
 * or pixel rounding, and measures the results in points. Data-file text passes through set_runs,
 * which splits it by markup, decodes it and sets its quotes, building one UTF-8 string and, beside
 * it, an attribute list whose ranges are byte offsets into that string. Text that is UTF-8 already
 * skips this step and goes to pango as it stands. The layout methods start from make, which fixes
 * family, size, weight and wrapping before the text goes in.
 */
#include "print/text_setter.h"

#include <pango/pangocairo.h>

#include "common/markup.h"
#include "common/text_encoding.h"
#include "common/typographic_quotes.h"

namespace print {

namespace {

constexpr char32_t line_separator = 0x2028;  // a line break within the paragraph
constexpr char32_t no_break_space = 0xA0;
constexpr char32_t replacement_character = 0xFFFD;

// PANGO_SCALE (1024) units make a point. Adding a half before the cast rounds a positive size to
// the nearest unit: 2.97 points are 3041.28 units and become 3041.
int pango_units(double points) { return static_cast<int>(points * PANGO_SCALE + 0.5); }

// What the page shows for a character of the text: a tab as a space, any
// other control character as the replacement character.
char32_t shown(char32_t c) {
    // The tab is itself below 0x20, so it has to be picked out before the control-character test.
    if (c == '\t') return ' ';
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return replacement_character;
    return c;
}

// Start and end are byte offsets into the UTF-8 text, end exclusive. The list takes ownership of
// the attribute, so callers must not free it.
void add(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

void add_styles(PangoAttrList* list, Styles styles, double size, std::size_t start, std::size_t end) {
    if (styles.has(Style::italic) || styles.has(Style::emphasis)) add(list, pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
    if (styles.has(Style::bold) || styles.has(Style::strong)) add(list, pango_attr_weight_new(PANGO_WEIGHT_BOLD), start, end);
    if (styles.has(Style::underline)) add(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
    if (styles.has(Style::strike)) add(list, pango_attr_strikethrough_new(TRUE), start, end);
    // The factors multiply, so big text in a superscript is set at 1.2 * 0.7 = 0.84 of the size.
    double scale = 1;
    if (styles.has(Style::big)) scale *= 1.2;
    if (styles.has(Style::small)) scale *= 0.83;
    if (styles.has(Style::superscript) || styles.has(Style::subscript)) {
        scale *= 0.7;
        // The rise comes from the unscaled size: at 9 points a superscript goes up 2.97 points and
        // a subscript down 1.35. Superscript wins when a run has both.
        const double rise = styles.has(Style::superscript) ? 0.33 * size : -0.15 * size;
        add(list, pango_attr_rise_new(pango_units(rise)), start, end);
    }
    if (scale != 1) add(list, pango_attr_scale_new(scale), start, end);
}

// The runs of the text as one UTF-8 string and their styles, quotes set.
void set_runs(std::string_view data_text, double size, std::string& utf8, PangoAttrList* list) {
    // Carried from run to run, so that a quote at the start of a styled run is still judged by the
    // character shown before it. It is 0 only until something has been set.
    char32_t previous = 0;
    for (const StyledRun& run : parse_markup(data_text)) {
        // Taken before the run's bytes are appended, so its styles cover exactly those: in "a
        // <i>b</i>" the italic covers bytes 2 to 3.
        const std::size_t start = utf8.size();
        if (run.line_break) {
            append_utf8(utf8, line_separator);
            // A quote after a line break is treated as one after a space.
            previous = ' ';
            continue;
        }
        const std::u32string characters = decode_text(run.text);
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const char32_t set = shown(typographic_quote(characters, i, previous));
            append_utf8(utf8, set);
            previous = set;
        }
        add_styles(list, run.styles, size, start, utf8.size());
    }
}

}  // namespace

// Pango reports extents in its own units, and both box functions convert them to points.
Box logical_box(const Layout& layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return {pango_units_to_double(logical.x), pango_units_to_double(logical.y), pango_units_to_double(logical.width),
            pango_units_to_double(logical.height)};
}

Box ink_box(const Layout& layout) {
    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    return {pango_units_to_double(ink.x), pango_units_to_double(ink.y), pango_units_to_double(ink.width),
            pango_units_to_double(ink.height)};
}

TextSetter::TextSetter(FontChoice fonts) : fonts_(std::move(fonts)) {
    context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Outlines as designed, at positions that do not snap to a device's
    // pixels: what is measured here is what every output draws.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_, 72);
    pango_context_set_round_glyph_positions(context_, FALSE);
}

// Gives up only the setter's own reference. A layout holds one of its own on the context, so it
// may outlive the setter.
TextSetter::~TextSetter() { g_object_unref(context_); }

Layout TextSetter::make(const std::string& family, double size, Weight weight, double width) const {
    Layout layout(pango_layout_new(context_), g_object_unref);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    // An absolute size is not scaled by the context's resolution, so the size given is in the same
    // points as the width and the boxes.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    if (weight == Weight::bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    if (width > 0) {
        pango_layout_set_width(layout.get(), pango_units(width));
        // Lines break between words where possible, and inside a word only when it does not fit on
        // a line alone.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    return layout;
}

Layout TextSetter::text(std::string_view data_text, double size, double width, Weight weight,
                        std::string_view enumeration) const {
    Layout layout = make(fonts_.text, size, weight, width);
    std::string utf8;
    PangoAttrList* list = pango_attr_list_new();
    set_runs(data_text, size, utf8, list);
    if (!enumeration.empty()) {
        // An empty text gets no joining space: "" with "4,3" gives "(4,3)" alone. The enumeration
        // comes after the runs, so no markup style reaches it.
        if (!utf8.empty()) append_utf8(utf8, no_break_space);
        utf8 += "(" + std::string(enumeration) + ")";
    }
    // A word broken to fit the column is broken as it is, without a hyphen
    // the text does not have.
    add(list, pango_attr_insert_hyphens_new(FALSE), 0, utf8.size());
    pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
    pango_layout_set_attributes(layout.get(), list);
    // The layout keeps its own reference to the list; this drops the one from pango_attr_list_new.
    pango_attr_list_unref(list);
    return layout;
}

Layout TextSetter::words(std::string_view utf8, double size, Weight weight, double width) const {
    Layout layout = make(fonts_.text, size, weight, width);
    // The length is passed because a string_view need not end in a null byte.
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    PangoAttrList* list = pango_attr_list_new();
    add(list, pango_attr_insert_hyphens_new(FALSE), 0, utf8.size());
    pango_layout_set_attributes(layout.get(), list);
    pango_attr_list_unref(list);
    return layout;
}

Layout TextSetter::grid_text(std::string_view utf8, double size, Weight weight) const {
    // Width 0 leaves wrapping off, so no word is broken and the hyphen attribute of the other two
    // methods is not needed.
    Layout layout = make(fonts_.numbers, size, weight, 0);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

std::string TextSetter::text_family_found() const {
    PangoFontDescription* wanted = pango_font_description_new();
    pango_font_description_set_family(wanted, fonts_.text.c_str());
    pango_font_description_set_absolute_size(wanted, 10 * PANGO_SCALE);
    std::string found;
    if (PangoFont* font = pango_font_map_load_font(pango_cairo_font_map_get_default(), context_, wanted)) {
        PangoFontDescription* described = pango_font_describe(font);
        // The name belongs to the description, so it is copied before that is freed. The result
        // stays empty when no font could be loaded.
        if (const char* family = pango_font_description_get_family(described)) found = family;
        pango_font_description_free(described);
        g_object_unref(font);
    }
    pango_font_description_free(wanted);
    return found;
}

}  // namespace print
