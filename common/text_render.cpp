/*
 * Turns styled runs into HTML, LaTeX, PostScript or plain text. Except for the kind none, whose
 * bytes are copied, a text is parsed into runs, cut to a number of characters if asked, and handed
 * to one driver that walks the runs in order. The driver lets a stack of open styles write the
 * changes of style and passes the text of a run to the escaper of the output language. The
 * languages differ only in the callbacks and the line break they give it. The LaTeX escaper alone
 * carries state from run to run.
 */
#include "common/text_render.h"

#include <cstdio>

#include "common/text_encoding.h"
#include "common/typographic_quotes.h"

namespace {

// Opens and closes the styles of each run in a properly nested way: the
// open styles form a stack; a run closes those above the first it lacks and
// opens what it adds.
class StyleStack {
public:
    template <typename Open, typename Close>
    void move_to(Styles wanted, std::string& out, Open open, Close close) {
        // With bold then italic open and only italic wanted, keep stays 0: italic closes, bold
        // closes, and the loop below opens italic again. Closing bold alone would cross the two
        // groups.
        std::size_t keep = 0;
        while (keep < stack_.size() && wanted.has(stack_[keep])) ++keep;
        while (stack_.size() > keep) {
            out += close(stack_.back());
            stack_.pop_back();
        }
        // Styles that start together nest in the order of all_styles; those kept above are
        // skipped, so none is opened twice.
        for (Style s : all_styles) {
            if (!wanted.has(s) || is_open(s)) continue;
            out += open(s);
            stack_.push_back(s);
        }
    }

private:
    bool is_open(Style s) const {
        for (Style open : stack_)
            if (open == s) return true;
        return false;
    }
    // The open styles, outermost first, without duplicates.
    std::vector<Style> stack_;
};

template <typename Open, typename Close, typename Text>
std::string render_runs(const std::vector<StyledRun>& runs, Open open, Close close, const char* line_break, Text text) {
    std::string out;
    StyleStack stack;
    for (const StyledRun& run : runs) {
        // Styles change before the content is written, so a line break too falls inside the styles
        // of its own run.
        stack.move_to(run.styles, out, open, close);
        if (run.line_break)
            out += line_break;
        else
            text(run.text, out);
    }
    // Moving to no styles closes whatever the last run left open, innermost first.
    stack.move_to(Styles{}, out, open, close);
    return out;
}

// Covers the codes below space, DEL and 0x80 to 0x9F. Tab and newline count as controls, so a
// caller that wants to keep a tab must deal with it before asking.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Printable ASCII that HTML takes as itself.
bool html_plain(unsigned char byte) {
    // Bytes from 0x80 up are refused because they have to be decoded as characters first.
    return byte >= 0x20 && byte < 0x7F && byte != '&' && byte != '<' && byte != '>' && byte != '"' && byte != '\'';
}

void html_text(std::string_view utf8, std::string& out) {
    for (std::size_t at = 0; at < utf8.size();) {
        // A stretch that needs no escape goes out whole.
        std::size_t end = at;
        while (end < utf8.size() && html_plain(static_cast<unsigned char>(utf8[end]))) ++end;
        // An empty stretch means that the byte at `at` needs the decoding below.
        if (end > at) {
            out.append(utf8, at, end - at);
            at = end;
            continue;
        }
        const TextCharacter c = character_at(utf8, at);
        switch (c.code_point) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\t': out += '\t'; break;
        default:
            // The order of the tests matters. A newline or other control becomes U+FFFD first. A
            // code point from 0x80 up that took a single byte cannot have been UTF-8, so it is
            // encoded here instead of being copied.
            if (is_control(c.code_point)) append_utf8(out, U'\uFFFD');
            else if (c.code_point < 0x80) out += static_cast<char>(c.code_point);
            else if (c.length > 1) out.append(utf8, at, c.length);  // a UTF-8 sequence as it is
            else append_utf8(out, c.code_point);
        }
        at += c.length;
    }
}

// Each string leaves exactly one brace open, because render_latex closes any style with a single
// "}". The size commands stand inside their group, which ends their effect, and the space after
// them ends the command name.
std::string latex_open(Style s) {
    switch (s) {
    case Style::italic: return "\\textit{";
    case Style::bold:
    case Style::strong: return "\\textbf{";
    case Style::underline: return "\\underline{";
    case Style::strike: return "\\sout{";
    case Style::emphasis: return "\\emph{";
    case Style::superscript: return "\\textsuperscript{";
    case Style::subscript: return "\\textsubscript{";
    case Style::big: return "{\\large ";
    case Style::small: return "{\\small ";
    }
    return "{";
}

// What pdflatex sets from UTF-8 input with T1 fonts.
bool latex_sets(char32_t c) {
    // These lie inside the range accepted below, so they have to be turned away first.
    switch (c) {
    case 0x126: case 0x127: case 0x138: case 0x13F: case 0x140: case 0x149: case 0x166: case 0x167: case 0x17F:
        return false;  // no T1 glyph: H and T with stroke, kra, middle-dot L, n with apostrophe, long s
    }
    if (c >= 0xA0 && c <= 0x17F) return true;
    switch (c) {
    case 0x192: case 0x2013: case 0x2014: case 0x2018: case 0x2019: case 0x201A: case 0x201C: case 0x201D:
    case 0x201E: case 0x2020: case 0x2021: case 0x2022: case 0x2026: case 0x2030: case 0x2039: case 0x203A:
    case 0x20AC: case 0x2122:
        return true;
    }
    return false;
}

// Escapes the runs of one text in order. One object serves a whole rendering, so quotes and word
// lengths are judged across changes of style.
class LatexText {
public:
    void operator()(std::string_view utf8, std::string& out) {
        const std::u32string text = decode_text(utf8);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t c = text[i];
            const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
            // The preceding character may come from an earlier run: a double quote after an italic
            // word still closes, as previous_ holds the last letter of that word.
            const char32_t set = typographic_quote(text, i, previous_);
            allow_break_in_long_word(c, out);
            write(c, set, next, out);
            // Keeps the curly form, since the choice for a nested quote looks for an opening curly
            // quote before it.
            previous_ = set;
        }
    }

private:
    // A word longer than a column holds (an address) may break after any of
    // its characters past the first twenty, instead of running off the page.
    static constexpr std::size_t long_word = 20;
    void allow_break_in_long_word(char32_t c, std::string& out) {
        if (c == ' ' || c == '\t' || c == 0xA0) {
            word_length_ = 0;
            return;
        }
        // The count is compared before it grows: characters 1 to 20 see 0 to 19 and pass, the 21st
        // sees 20 and gets a break in front of it. The empty group keeps a following letter out of
        // the command name.
        if (word_length_++ >= long_word) out += "\\allowbreak{}";
    }

    // `set` is the character as typographic quotes set it.
    void write(char32_t c, char32_t set, char32_t next, std::string& out) const {
        switch (c) {
        case '#': case '$': case '%': case '&': case '_': case '{': case '}':
            out += '\\', out += static_cast<char>(c);
            return;
        case '\\': out += "\\textbackslash{}"; return;
        case '^': out += "\\textasciicircum{}"; return;
        case '~': out += "\\textasciitilde{}"; return;
        case '<': out += "\\textless{}"; return;
        case '>': out += "\\textgreater{}"; return;
        case '|': out += "\\textbar{}"; return;
        case '`': out += "\\textasciigrave{}"; return;
        // The braces keep a bracket from being read as the optional argument of a command before
        // it.
        case '[': out += "{[}"; return;
        case ']': out += "{]}"; return;
        case '\t': out += "\\quad{}"; return;
        // Two hyphens or two commas in a row are ligatures in T1 fonts (an
        // en dash, a low double quote): a group between keeps each itself.
        case '-': out += next == '-' ? "-{}" : "-"; return;
        case ',': out += next == ',' ? ",{}" : ","; return;
        // Only the direction comes from `set`; the quote itself goes out as a command.
        case '"': out += set == opening_double_quote ? "\\textquotedblleft{}" : "\\textquotedblright{}"; return;
        case '\'': out += set == opening_single_quote ? "\\textquoteleft{}" : "\\textquoteright{}"; return;
        // This and the soft hyphen below would pass latex_sets as ordinary characters, so they are
        // handled before that test.
        case 0xA0: out += '~'; return;
        case 0xAD: out += "\\-"; return;
        }
        if (c >= 0x80 && latex_sets(c))
            append_utf8(out, c);
        else if (c < 0x80 && !is_control(c))
            out += static_cast<char>(c);
        else
            out += '?';
    }
    // 0 stands for the start of the text, where a quote opens.
    char32_t previous_ = 0;
    std::size_t word_length_ = 0;
};

void postscript_byte(unsigned char byte, std::string& out) {
    if (byte == '(' || byte == ')' || byte == '\\') {
        out += '\\', out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte >= 0x7F) {
        // Room for the backslash, three digits and the terminator; a byte is at most 377 in octal.
        // Three digits are written even for small values, so a digit that follows in the text is
        // not taken into the escape. 0xE9 gives \351.
        char octal[5];
        std::snprintf(octal, sizeof octal, "\\%03o", byte);
        out += octal;
    } else {
        out += static_cast<char>(byte);
    }
}

void postscript_text(std::string_view utf8, std::string& out) {
    for (char32_t c : decode_text(utf8)) {
        // Done before the control test, which would turn the tab into '?'.
        if (c == '\t') c = ' ';
        const auto byte = is_control(c) ? std::nullopt : windows1252_byte(c);
        postscript_byte(byte ? *byte : '?', out);
    }
}

// \newline alone stops the run where no paragraph has begun (a title that
// starts with a line break); \leavevmode begins one there and does nothing
// inside a paragraph or a box.
constexpr const char* latex_line_break = "\\leavevmode\\newline{}";

// For outputs without styling: the stack still runs but adds no characters.
std::string nothing(Style) { return {}; }

}  // namespace

// The match is exact, so "HTML" or an empty name gives nullopt, which differs from the kind none.
std::optional<EscapeKind> escape_kind_named(std::string_view name) {
    if (name == "none") return EscapeKind::none;
    if (name == "html") return EscapeKind::html;
    if (name == "latex") return EscapeKind::latex;
    if (name == "postscript") return EscapeKind::postscript;
    return std::nullopt;
}

std::string render_html(const std::vector<StyledRun>& runs) {
    return render_runs(
        runs, [](Style s) { return "<" + std::string(tag_name(s)) + ">"; },
        [](Style s) { return "</" + std::string(tag_name(s)) + ">"; }, "<br>", html_text);
}

std::string render_latex(const std::vector<StyledRun>& runs) {
    // A fresh LatexText for each call, so no quote or word state leaks from one text into the
    // next.
    return render_runs(
        runs, latex_open, [](Style) { return std::string("}"); }, latex_line_break, LatexText{});
}

std::string render_postscript(const std::vector<StyledRun>& runs) {
    return render_runs(runs, nothing, nothing, " ", postscript_text);
}

std::string plain_text(const std::vector<StyledRun>& runs) {
    return render_runs(runs, nothing, nothing, " ", [](std::string_view utf8, std::string& out) { out += utf8; });
}

std::string plain_text(std::string_view text) { return markup_characters(text); }

namespace {

std::string render_runs_as(const std::vector<StyledRun>& runs, EscapeKind kind) {
    switch (kind) {
    case EscapeKind::html: return render_html(runs);
    case EscapeKind::latex: return render_latex(runs);
    case EscapeKind::postscript: return render_postscript(runs);
    case EscapeKind::none: break;
    }
    // Reached for none, though both render_text functions return before they come here with that
    // kind.
    return plain_text(runs);
}

}  // namespace

std::string render_text(std::string_view text, EscapeKind kind, std::size_t characters) {
    if (kind == EscapeKind::none) return std::string(text.substr(0, characters));
    std::vector<StyledRun> runs = parse_markup(text);
    std::size_t kept = 0;
    // With a limit of 4 and the runs "abc", a line break and "def", the text leaves 1, the break
    // leaves 0, and kept ends at 2, so "def" is dropped. A limit of 0 keeps no runs.
    for (; kept < runs.size() && characters > 0; ++kept) {
        StyledRun& run = runs[kept];
        if (run.line_break) {
            --characters;
            continue;
        }
        // A byte offset that moves by whole characters, so the cut does not split a UTF-8
        // sequence.
        std::size_t end = 0;
        while (end < run.text.size() && characters > 0) end = next_character(run.text, end), --characters;
        run.text.resize(end);
    }
    runs.resize(kept);
    return render_runs_as(runs, kind);
}

std::string render_text(std::string_view text, EscapeKind kind) {
    if (kind == EscapeKind::none) return std::string(text);
    return render_runs_as(parse_markup(text), kind);
}
