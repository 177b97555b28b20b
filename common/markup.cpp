/*
 * Turns text with a small set of HTML tags and character references into styled runs or into bare
 * characters. Both results come from one walk, walk_markup, which hands text and line breaks to a
 * sink: RunBuilder gathers runs, PlainText drops the styles. The walk takes stretches of plain
 * characters whole, asks tag_at and reference_at about each '<' and '&', and tracks the styles in
 * force in OpenStyles. Nothing is rejected: whatever is not a valid tag or reference stays in the
 * text as ordinary characters.
 */
#include "common/markup.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/html_entities.h"
#include "common/text_encoding.h"

namespace {

// The order is tied to the bits of Style: entry i belongs to the value 1 << i, as style_index and
// style_of_tag both assume. A name must also fit the eight letters that tag_at gathers.
const char* const tag_names[style_count] = {"i", "b", "u", "s", "em", "strong", "sup", "sub", "big", "small"};

// Expects a single style bit and gives its position: the value 4 is shifted twice and gives 2.
int style_index(Style style) {
    int index = 0;
    for (auto bits = static_cast<unsigned>(style); bits > 1; bits >>= 1) ++index;
    return index;
}

bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char32_t c) { return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::optional<char32_t> numeric_reference(std::string_view digits, int base) {
    // Eight digits cannot overflow 32 bits even in base 16. Leading zeros count towards the limit.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char32_t value = 0;
    for (char c : digits) {
        // Setting bit 0x20 folds upper-case letters to lower case, so F and f both give 15. Other
        // characters come out negative or not below the base and are refused, as letters are in
        // base 10.
        const int digit = is_ascii_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * base + digit;
    }
    // Zero, numbers beyond the Unicode range and surrogates are refused, so the reference stays in
    // the text as typed.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    // As in HTML, the C1 numbers name the characters Windows-1252 puts there.
    if (value >= 0x80 && value < 0xA0) value = windows1252_character(static_cast<unsigned char>(value));
    return value;
}

const HtmlEntity* named_reference(std::string_view name) {
    const HtmlEntity* end = html_entities + html_entity_count;
    // Compared in place, without measuring each name first.
    auto before = [](const HtmlEntity& e, std::string_view n) { return std::strncmp(e.name, n.data(), n.size()) < 0; };
    // The comparison covers only the length of the name sought, so longer entries that begin with
    // it count as equal. Byte order puts the exact name before them: a search for not stops at
    // not, ahead of notin.
    const HtmlEntity* found = std::lower_bound(html_entities, end, name, before);
    // The check for the terminator refuses an entry that merely begins with the name sought.
    return found != end && std::strncmp(found->name, name.data(), name.size()) == 0 && found->name[name.size()] == '\0'
               ? found
               : nullptr;
}

// What a '<' at `at` begins, if it is a tag of the subset.
struct Tag {
    std::size_t length = 0;  // 0: not a tag
    bool closing = false;
    bool line_break = false;
    Style style = Style::italic;
};

Tag tag_at(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    Tag tag;
    if (i < text.size() && text[i] == '/') tag.closing = true, ++i;
    std::string name;
    while (i < text.size() && is_ascii_letter(static_cast<unsigned char>(text[i])) && name.size() < 8)
        name += static_cast<char>(text[i++] | 0x20);
    // A line break may have blanks and a slash before its '>', so <br /> is accepted with length
    // 6. A closing </br> goes on to the style lookup, finds none and is not a tag.
    if (name == "br" && !tag.closing) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i < text.size() && text[i] == '/') ++i;
        if (i < text.size() && text[i] == '>') tag.length = i + 1 - at, tag.line_break = true;
        return tag;
    }
    const auto style = style_of_tag(name);
    // The '>' must follow the name directly, so a style tag with a blank or an attribute is not
    // recognised.
    if (!style || i >= text.size() || text[i] != '>') return tag;
    tag.style = *style;
    tag.length = i + 1 - at;
    return tag;
}

// The reference that a '&' at `at` begins: its length and its characters.
std::size_t reference_at(std::string_view text, std::size_t at, std::string& characters) {
    // Bounds the search for the ';' after each '&', so text full of ampersands is not scanned to
    // its end again and again.
    constexpr std::size_t longest = 40;
    std::size_t i = at + 1;
    auto in_body = [](unsigned char c) { return is_ascii_letter(c) || is_hex_digit(c) || c == '#'; };
    while (i < text.size() && i - (at + 1) < longest && in_body(static_cast<unsigned char>(text[i]))) ++i;
    // Without the ';' there is no reference, and the '&' in AT&T remains an ordinary character.
    if (i >= text.size() || text[i] != ';') return 0;
    const std::string_view body = text.substr(at + 1, i - (at + 1));
    const auto decoded = character_reference(body);
    if (!decoded) return 0;
    characters = *decoded;
    return i + 1 - at;
}

// The styles open at a point of the text: a tag of a kind already open
// nests, and a closing tag counts only while one of its kind is open.
class OpenStyles {
public:
    void open(Style style) {
        ++depth_[style_index(style)];
        styles_.add(style);
    }
    // Kinds are counted separately, so tags may close in any order. After two opening b tags, the
    // first closing one leaves the text bold and the second ends it; a third returns false.
    bool close(Style style) {
        int& depth = depth_[style_index(style)];
        if (depth == 0) return false;
        if (--depth == 0) styles_.remove(style);
        return true;
    }
    Styles styles() const { return styles_; }

private:
    Styles styles_;
    std::array<int, style_count> depth_{};
};

// Gathers what the markup walk gives into runs.
class RunBuilder {
public:
    void add_text(std::string_view utf8, Styles styles) {
        // Text joins the last run when the styles match, even if tags stood between:
        // <b>a</b><b>c</b> gives one bold run, ac. A line break is a run of its own, and text
        // never joins it.
        if (runs_.empty() || runs_.back().line_break || !(runs_.back().styles == styles))
            runs_.push_back({std::string(), styles, false});
        runs_.back().text += utf8;
    }
    void add_line_break(Styles styles) { runs_.push_back({std::string(), styles, true}); }
    // Moves the runs out, so this is the last call on a builder.
    std::vector<StyledRun> take() { return std::move(runs_); }

private:
    std::vector<StyledRun> runs_;
};

// Keeps only the characters, a line break as a blank.
class PlainText {
public:
    void add_text(std::string_view utf8, Styles) { out_ += utf8; }
    void add_line_break(Styles) { out_ += ' '; }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

const char* tag_name(Style style) { return tag_names[style_index(style)]; }

std::optional<Style> style_of_tag(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
    for (int i = 0; i < style_count; ++i)
        if (lower == tag_names[i]) return static_cast<Style>(1 << i);
    return std::nullopt;
}

std::optional<std::string> character_reference(std::string_view body) {
    std::optional<char32_t> value;
    // The hexadecimal form must be tried first, since it also begins with '#'. Thus #x41 gives 65,
    // the letter A, while a bare #x falls to the decimal branch and is refused there.
    if (body.size() > 2 && body[0] == '#' && (body[1] == 'x' || body[1] == 'X')) {
        value = numeric_reference(body.substr(2), 16);
    } else if (body.size() > 1 && body[0] == '#') {
        value = numeric_reference(body.substr(1), 10);
    } else if (const HtmlEntity* entity = named_reference(body)) {
        return std::string(entity->utf8);
    }
    if (!value) return std::nullopt;
    std::string utf8;
    append_utf8(utf8, *value);
    return utf8;
}

// The end of the plain characters from `at` on, which the runs take as they
// are: ASCII other than '<' and '&', and whole UTF-8 sequences; any other
// byte (a CP437 character) ends them.
std::size_t plain_end(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '<' || byte == '&') break;
        if (byte < 0x80) {
            ++at;
            continue;
        }
        const TextCharacter c = character_at(text, at);
        // A byte that begins no longer sequence is left to walk_markup, which converts it to
        // UTF-8. If it stands at the starting position, the result equals that position.
        if (c.length < 2) break;
        at += c.length;
    }
    return at;
}

namespace {

// Walks the text, giving the sink its characters (references decoded) with
// the styles they stand in, and its line breaks.
template <typename Sink>
void walk_markup(std::string_view text, Sink& sink) {
    OpenStyles open;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t end = plain_end(text, i); end > i) {
            sink.add_text(text.substr(i, end - i), open.styles());
            i = end;
            continue;
        }
        if (text[i] == '<') {
            const Tag tag = tag_at(text, i);
            if (tag.length != 0 && tag.line_break) {
                sink.add_line_break(open.styles());
                i += tag.length;
                continue;
            }
            // The conditional has side effects: an opening tag is always recorded and consumed, a
            // closing one only if close finds its kind open. An unmatched closing tag falls
            // through and its '<' becomes text.
            if (tag.length != 0 && (tag.closing ? open.close(tag.style) : (open.open(tag.style), true))) {
                i += tag.length;
                continue;
            }
        } else if (text[i] == '&') {
            std::string characters;
            if (const std::size_t length = reference_at(text, i, characters)) {
                sink.add_text(characters, open.styles());
                i += length;
                continue;
            }
        }
        // Reached by a '<' or '&' that begins nothing, or by a byte outside any UTF-8 sequence.
        // Each is a single byte, so stepping by one is enough and the loop always advances.
        std::string utf8;
        append_utf8(utf8, character_at(text, i).code_point);
        sink.add_text(utf8, open.styles());
        ++i;
    }
}

}  // namespace

// For example, a<b>c</b>&amp;d gives three runs: a without style, c in bold, and &d without style,
// the decoded reference joined to the letter after it.
std::vector<StyledRun> parse_markup(std::string_view text) {
    RunBuilder runs;
    walk_markup(text, runs);
    return runs.take();
}

std::string markup_characters(std::string_view text) {
    PlainText plain;
    walk_markup(text, plain);
    return plain.take();
}

bool begins_markup(std::string_view text, std::size_t at, Styles open) {
    if (at >= text.size()) return false;
    if (text[at] == '&') {
        std::string characters;
        return reference_at(text, at, characters) != 0;
    }
    if (text[at] != '<') return false;
    const Tag tag = tag_at(text, at);
    // Follows the rule of walk_markup: a closing tag is markup only while its style is open, which
    // the caller must supply because this function looks at one position and not at the text
    // before it.
    return tag.length != 0 && (tag.line_break || !tag.closing || open.has(tag.style));
}
