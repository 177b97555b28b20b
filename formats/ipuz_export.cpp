/*
 * Turns a placed crossword into an ordered JSON object and prints it in a layout of its own. Any
 * reason from unplaced_refusals stops the export before JSON is built. The texts then pass through
 * ipuz_text, one routine makes both grids, and layout decides only where lines break, leaving
 * quoting and escaping to the JSON library. Members come out in the order export_ipuz lists them,
 * because ordered_json keeps insertion order.
 */
#include <nlohmann/json.hpp>

#include "common/markup.h"
#include "formats/carry_checks.h"
#include "formats/exporters.h"
#include "formats/format_error.h"

namespace formats {

namespace {

using Json = nlohmann::ordered_json;

// ipuz styled text: the tags of the subset, every other character as itself
// but for the three that HTML reads as markup.
std::string ipuz_text(const std::string& text) {
    std::string out;
    for (const StyledRun& run : parse_markup(text)) {
        std::string open, close;
        for (Style style : all_styles) {
            if (!run.styles.has(style)) continue;
            open += std::string("<") + tag_name(style) + ">";
            // Closing tags go in front of those gathered so far, so they mirror the opening ones:
            // styles opened as A, B are closed as B, A, and the tags nest properly.
            close = std::string("</") + tag_name(style) + ">" + close;
        }
        if (run.line_break) {
            out += open + "<br/>" + close;
            continue;
        }
        out += open;
        for (char c : run.text) {
            if (c == '&') out += "&amp;";
            else if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else out += c;
        }
        out += close;
    }
    return out;
}

Json grid_rows(const Crossword& crossword, bool solution) {
    Json rows = Json::array();
    for (int row = 0; row < crossword.height; ++row) {
        Json cells = Json::array();
        for (int column = 0; column < crossword.width; ++column) {
            // The block mark and a cell number of 0 must agree with the "block" and "empty"
            // members that export_ipuz declares, or a reader would misread the grid.
            if (!crossword.is_letter(column, row)) cells.push_back("#");
            else if (solution) cells.push_back(std::string(1, crossword.letter(column, row)));
            else cells.push_back(crossword.number(column, row));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

Json clue_lists(const Crossword& crossword) {
    Json across = Json::array(), down = Json::array();
    for (const Entry& entry : crossword.entries) {
        Json clue = {{"number", entry.number},
                     {"clue", ipuz_text(entry.text.value_or(""))},
                     {"enumeration", enumeration_of(entry.solution)}};
        (entry.direction == Direction::across ? across : down).push_back(std::move(clue));
    }
    return {{"Across", std::move(across)}, {"Down", std::move(down)}};
}

// One member a line, a grid row or a clue a line: readable, and every
// value still serialised by the JSON library.
std::string layout(const Json& ipuz) {
    auto list = [](const Json& items, const char* indent) {
        std::string out = "[";
        // The comma comes before each item but the first, since JSON allows none after the last.
        for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ",\n" : "\n") + std::string(indent) + items[i].dump();
        // The closing bracket stands two spaces left of the items: items indented by 4 give a
        // bracket indented by 2. The indent therefore needs at least two characters, as substr
        // throws past the end.
        return out + "\n" + std::string(indent).substr(2) + "]";
    };
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : ipuz.items()) {
        out += (first ? "\n  " : ",\n  ") + Json(key).dump() + ": ";
        first = false;
        if (key == "puzzle" || key == "solution") {
            out += list(value, "    ");
        } else if (key == "clues") {
            out += "{";
            bool first_list = true;
            for (const auto& [direction, clues] : value.items()) {
                out += (first_list ? "\n    " : ",\n    ") + Json(direction).dump() + ": " + list(clues, "      ");
                first_list = false;
            }
            out += "\n  }";
        } else {
            out += value.dump();
        }
    }
    return out + "\n}\n";
}

}  // namespace

std::string export_ipuz(const Crossword& crossword) {
    Reasons reasons = unplaced_refusals(crossword, "ipuz");
    if (!reasons.empty()) throw Refusal(std::move(reasons));
    // Braced pairs that begin with a string become object members, so the kind, a list of one
    // string, asks for an array by name.
    Json ipuz = {
        {"version", "http://ipuz.org/v2"},
        {"kind", Json::array({"http://ipuz.org/crossword#1"})},
        {"dimensions", {{"width", crossword.width}, {"height", crossword.height}}},
        {"title", ipuz_text(crossword.title)},
        {"author", ipuz_text(crossword.author)},
        {"block", "#"},
        {"empty", 0},
        {"puzzle", grid_rows(crossword, false)},
        {"solution", grid_rows(crossword, true)},
        {"clues", clue_lists(crossword)},
    };
    return layout(ipuz);
}

}  // namespace formats
