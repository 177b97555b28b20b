#include "common/markup.h"
#include "common/text_render.h"
#include "formats/carry_checks.h"
#include "formats/exporters.h"
#include "formats/format_error.h"

namespace formats {

namespace {

constexpr int exolve_side_limit = 100;  // Exolve draws no grid with a wider side

// Exolve shows its texts as HTML: the markup kept, the rest escaped. Beyond
// that, the text must read as itself where the setter pastes it: Exolve's
// page holds the puzzle in a JavaScript template literal, where a backtick,
// "${" and a backslash act, and Exolve's own reader takes "# " and a "#" at
// a line's end as a comment and "~{" as an annotation. Those characters go out as character
// references, which Exolve's HTML shows as the characters. (A '#' right
// after '&' belongs to a reference the HTML renderer wrote: it stays.)
std::string exolve_text(const std::string& text) {
    const std::string html = render_html(parse_markup(text));
    std::string out;
    out.reserve(html.size());
    auto acts = [](char c) { return c == '#' || c == '`' || c == '$' || c == '\\' || c == '~'; };
    std::size_t from = 0;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (!acts(html[i])) continue;
        out.append(html, from, i - from);
        from = i + 1;
        switch (html[i]) {
        case '#': out += i > 0 && html[i - 1] == '&' ? "#" : "&#35;"; break;
        case '`': out += "&#96;"; break;
        case '$': out += "&#36;"; break;
        case '\\': out += "&#92;"; break;
        case '~': out += "&#126;"; break;
        }
    }
    out.append(html, from);
    return out;
}

// A clue that begins with ',' or '&' (every character reference does) reads
// to Exolve as a list of linked clues, one that begins with '.' loses it as
// the number's full stop, and '[' or '*' there has a meaning of its own. An
// empty element in front, the form Exolve's own guide uses to keep text from
// its reader, leaves the text as it shows.
std::string clue_start_kept(const std::string& text) {
    if (text.empty() || std::string_view(",&.[*").find(text.front()) == std::string_view::npos) return text;
    return "<span></span>" + text;
}

// True when TEXT ends with an enumeration in parentheses, such as "(6)",
// "(3,3)" or "(2-4)", whose figures add up to the light's letters: the
// setter gave it, and Exolve takes it from there.
bool gives_enumeration(const std::string& text, int letters) {
    std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos || text[end] != ')') return false;
    const std::size_t open = text.rfind('(', end);
    if (open == std::string::npos) return false;
    int sum = 0, figure = 0;
    bool any = false;
    for (std::size_t i = open + 1; i <= end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            figure = figure * 10 + (c - '0');
            if (figure > letters) return false;
            any = true;
            continue;
        }
        if (c != ',' && c != '-' && c != ' ' && c != ')') return false;
        sum += figure;
        figure = 0;
    }
    return any && sum == letters;
}

void write_clues(std::string& out, const Crossword& crossword, Direction direction) {
    out += direction == Direction::across ? "  exolve-across:\n" : "  exolve-down:\n";
    for (const Entry& entry : crossword.entries) {
        if (entry.direction != direction) continue;
        // The enumeration stands last, so Exolve takes it and not anything
        // in the clue that looks like one; a clue that ends with its own
        // gets no second.
        out += "    " + std::to_string(entry.number) + " ";
        const std::string text = clue_start_kept(exolve_text(entry.text.value_or("")));
        if (gives_enumeration(text, entry.letter_count())) {
            out += text + "\n";
            continue;
        }
        if (!text.empty()) out += text + " ";
        out += "(" + enumeration_of(entry.solution) + ")\n";
    }
}

Reasons size_refusals(const Crossword& crossword) {
    if (crossword.width <= exolve_side_limit && crossword.height <= exolve_side_limit) return {};
    return {"the grid is " + std::to_string(crossword.width) + " by " + std::to_string(crossword.height) +
            "; Exolve draws a grid of at most " + std::to_string(exolve_side_limit) + " cells a side"};
}

}  // namespace

std::string export_exolve(const Crossword& crossword, bool blank) {
    Reasons reasons = size_refusals(crossword);
    for (Reason& reason : unplaced_refusals(crossword, "Exolve")) reasons.push_back(std::move(reason));
    for (Reason& reason : numbering_refusals(crossword, "Exolve")) reasons.push_back(std::move(reason));
    if (!reasons.empty()) throw Refusal(std::move(reasons));

    std::string out = "exolve-begin\n";
    out += "  exolve-width: " + std::to_string(crossword.width) + "\n";
    out += "  exolve-height: " + std::to_string(crossword.height) + "\n";
    if (!crossword.title.empty()) out += "  exolve-title: " + exolve_text(crossword.title) + "\n";
    if (!crossword.author.empty()) out += "  exolve-setter: " + exolve_text(crossword.author) + "\n";
    out += "  exolve-grid:\n";
    for (int row = 0; row < crossword.height; ++row) {
        out += "    ";
        for (int column = 0; column < crossword.width; ++column)
            out += !crossword.is_letter(column, row) ? '.' : blank ? '0' : crossword.letter(column, row);
        out += "\n";
    }
    write_clues(out, crossword, Direction::across);
    write_clues(out, crossword, Direction::down);
    out += "exolve-end\n";
    return out;
}

}  // namespace formats
