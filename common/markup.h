// The markup that clue text, title and author may hold: the inline HTML that
// ipuz allows in styled text. Tags <i> <b> <u> <s> <em> <strong> <sup> <sub>
// <big> <small> with their closing tags, <br> and <br/>, none with
// attributes; character references (&amp; &#233; &#xE9; and every named
// reference of HTML). Anything else that looks like markup is plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Style : std::uint16_t {
    italic = 1 << 0,       // <i>
    bold = 1 << 1,         // <b>
    underline = 1 << 2,    // <u>
    strike = 1 << 3,       // <s>
    emphasis = 1 << 4,     // <em>
    strong = 1 << 5,       // <strong>
    superscript = 1 << 6,  // <sup>
    subscript = 1 << 7,    // <sub>
    big = 1 << 8,          // <big>
    small = 1 << 9,        // <small>
};
constexpr int style_count = 10;

// A set of styles.
class Styles {
public:
    constexpr Styles() = default;
    constexpr bool has(Style s) const { return (bits_ & static_cast<std::uint16_t>(s)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint16_t bits() const { return bits_; }
    constexpr void add(Style s) { bits_ |= static_cast<std::uint16_t>(s); }
    constexpr void remove(Style s) { bits_ &= static_cast<std::uint16_t>(~static_cast<std::uint16_t>(s)); }
    friend constexpr bool operator==(Styles, Styles) = default;

private:
    std::uint16_t bits_ = 0;
};

// The styles in the order the renderers open them, and their tag names.
constexpr Style all_styles[style_count] = {Style::bold,      Style::strong,      Style::italic,
                                           Style::emphasis,  Style::underline,   Style::strike,
                                           Style::big,       Style::small,       Style::superscript,
                                           Style::subscript};
const char* tag_name(Style style);
std::optional<Style> style_of_tag(std::string_view name);  // any case

// A stretch of characters in one set of styles, or a line break.
struct StyledRun {
    std::string text;  // UTF-8, references decoded
    Styles styles;
    bool line_break = false;  // <br>: text is empty
    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// The runs of a data-file text (bytes read under the encoding decision of
// text_encoding.h). Neighbouring characters of one style share a run. A
// closing tag with no open tag of its kind is plain text; a tag left open
// styles the rest of the text. Nested tags of one kind count: <i><i>a</i>b</i>
// keeps b italic.
std::vector<StyledRun> parse_markup(std::string_view text);

// The characters of the text alone, as the runs of parse_markup hold them,
// each line break a blank: read in one pass, no runs made.
std::string markup_characters(std::string_view text);

// True when the '<' or '&' at `at` begins markup where the styles `open` are
// open: a tag of the subset that would open, close (one that is open) or
// break the line, or a character reference. Text that is to read as itself
// needs such a character escaped.
bool begins_markup(std::string_view text, std::size_t at, Styles open);

// The code points of a character reference whose text (after the '&', up
// to and without the ';') is `body`, as UTF-8; nothing when it is none.
std::optional<std::string> character_reference(std::string_view body);
