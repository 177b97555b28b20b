#include "formats/data_file_text.h"

#include <algorithm>

namespace formats {

namespace {

// A double quote opens at the start or after a blank, and closes elsewhere.
void make_quotes_curly(std::vector<StyledRun>& runs, DataFileText& result) {
    char previous = ' ';
    for (StyledRun& run : runs) {
        if (run.line_break) {
            previous = ' ';
            continue;
        }
        const bool plain = std::none_of(run.text.begin(), run.text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F || c == '"';
        });
        if (plain) {
            if (!run.text.empty()) previous = run.text.back();
            continue;
        }
        std::string text;
        for (char c : run.text) {
            const unsigned char byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                ++result.controls;
                c = ' ';
            }
            if (c == '"') {
                ++result.quotes;
                text += previous == ' ' ? "\u201C" : "\u201D";
            } else {
                text += c;
            }
            previous = c;
        }
        run.text = std::move(text);
    }
}

// Closes and opens tags so that the open ones are exactly `wanted`, keeping
// them nested: a tag no longer wanted closes everything opened after it.
void move_to_styles(std::string& out, std::vector<Style>& open, Styles wanted) {
    // With A then B open and only B wanted, nothing is kept: both close, and B is opened again
    // below.
    std::size_t keep = 0;
    while (keep < open.size() && wanted.has(open[keep])) ++keep;
    while (open.size() > keep) {
        out += "</";
        out += tag_name(open.back());
        out += '>';
        open.pop_back();
    }
    for (Style style : all_styles) {
        if (!wanted.has(style)) continue;
        bool is_open = false;
        for (Style o : open) is_open = is_open || o == style;
        if (is_open) continue;
        out += '<';
        out += tag_name(style);
        out += '>';
        open.push_back(style);
    }
}

constexpr int escape_ampersands = 1, escape_brackets = 2;

std::string write_runs(const std::vector<StyledRun>& runs, int escape) {
    std::string out;
    std::vector<Style> open;
    for (const StyledRun& run : runs) {
        move_to_styles(out, open, run.styles);
        if (run.line_break) {
            out += "<br/>";
            continue;
        }
        if (escape == 0) {
            out += run.text;
            continue;
        }
        // The stretches between the characters escaped go out whole.
        const std::string& text = run.text;
        std::size_t from = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            const bool ampersand = text[at] == '&' && (escape & escape_ampersands);
            if (!ampersand && !(text[at] == '<' && (escape & escape_brackets))) continue;
            out.append(text, from, at - from);
            out += ampersand ? "&amp;" : "&lt;";
            from = at + 1;
        }
        out.append(text, from);
    }
    move_to_styles(out, open, Styles{});
    return out;
}

// The escapes that make the written text read back as these runs: a '&'
// or '<' that would begin markup is written as a reference, every other one
// as it is (no reference can reach past a run: a tag stands between runs).
int needed_escapes(const std::vector<StyledRun>& runs) {
    int escape = 0;
    for (const StyledRun& run : runs) {
        if (run.line_break) continue;
        for (std::size_t at = 0; at < run.text.size(); ++at)
            if ((run.text[at] == '&' || run.text[at] == '<') && begins_markup(run.text, at, run.styles))
                escape |= run.text[at] == '&' ? escape_ampersands : escape_brackets;
    }
    return escape;
}

}  // namespace

DataFileText data_file_text(std::vector<StyledRun> runs) {
    DataFileText result;
    make_quotes_curly(runs, result);
    result.text = write_runs(runs, needed_escapes(runs));
    return result;
}

DataFileText data_file_text_of_markup(std::string_view text) { return data_file_text(parse_markup(text)); }

// Escapes every '&' and '<' without testing whether it would read as markup: "a<b" becomes
// "a&lt;b".
std::string markup_of_plain(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else out += c;
    }
    return out;
}

}  // namespace formats
