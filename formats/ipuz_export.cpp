#include "common/markup.h"
#include "formats/carry_checks.h"
#include "formats/exporters.h"
#include "formats/format_error.h"
#include "formats/rapidjson_config.h"

namespace formats {

namespace {

// The end of a string, as RapidJSON's writer writes to a stream.
struct AppendTo {
    using Ch = char;
    std::string& out;
    void Put(char c) { out += c; }
    void Flush() {}
};

// A JSON string, escaped by the JSON library, straight onto the output.
void append_json_string(std::string& out, const std::string& text) {
    AppendTo stream{out};
    rapidjson::Writer<AppendTo> writer(stream);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// ipuz styled text: the tags of the subset, every other character as itself
// but for the three that HTML reads as markup.
std::string ipuz_text(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (const StyledRun& run : parse_markup(text)) {
        std::string open, close;
        for (Style style : all_styles) {
            if (!run.styles.has(style)) continue;
            open += std::string("<") + tag_name(style) + ">";
            close = std::string("</") + tag_name(style) + ">" + close;
        }
        if (run.line_break) {
            out += open + "<br/>" + close;
            continue;
        }
        out += open;
        std::size_t from = 0;
        for (std::size_t at = run.text.find_first_of("&<>"); at != std::string::npos;
             at = run.text.find_first_of("&<>", from)) {
            out.append(run.text, from, at - from);
            out += run.text[at] == '&' ? "&amp;" : run.text[at] == '<' ? "&lt;" : "&gt;";
            from = at + 1;
        }
        out.append(run.text, from, std::string::npos);
        out += close;
    }
    return out;
}

// A list one item a line, as the rest of the file: "[\n    item,\n    item\n  ]".
template <typename Items, typename Write>
void append_list(std::string& out, const Items& items, const char* indent, Write write) {
    out += "[";
    bool first = true;
    for (const auto& item : items) {
        out += first ? "\n" : ",\n";
        out += indent;
        write(item);
        first = false;
    }
    out += "\n";
    out += std::string(indent).substr(2);
    out += "]";
}

// The grid, one row a line: numbers (or the letters) and "#" for blocks.
void append_grid(std::string& out, const Crossword& crossword, bool solution) {
    std::vector<int> rows(static_cast<std::size_t>(crossword.height));
    for (int row = 0; row < crossword.height; ++row) rows[static_cast<std::size_t>(row)] = row;
    append_list(out, rows, "    ", [&](int row) {
        out += "[";
        for (int column = 0; column < crossword.width; ++column) {
            if (column > 0) out += ",";
            if (!crossword.is_letter(column, row)) out += "\"#\"";
            else if (solution) out += std::string("\"") + crossword.letter(column, row) + "\"";
            else out += std::to_string(crossword.number(column, row));
        }
        out += "]";
    });
}

void append_clues(std::string& out, const Crossword& crossword) {
    std::vector<const Entry*> across, down;
    for (const Entry& entry : crossword.entries) (entry.direction == Direction::across ? across : down).push_back(&entry);
    auto clue = [&](const Entry* entry) {
        out += "{\"number\":" + std::to_string(entry->number) + ",\"clue\":";
        append_json_string(out, ipuz_text(entry->text.value_or("")));
        out += ",\"enumeration\":";
        append_json_string(out, enumeration_of(entry->solution));
        out += "}";
    };
    out += "{\n    \"Across\": ";
    append_list(out, across, "      ", clue);
    out += ",\n    \"Down\": ";
    append_list(out, down, "      ", clue);
    out += "\n  }";
}

}  // namespace

// One member a line, a grid row or a clue a line: readable, and every
// string escaped by the JSON library.
std::string export_ipuz(const Crossword& crossword) {
    Reasons reasons = unplaced_refusals(crossword, "ipuz");
    if (!reasons.empty()) throw Refusal(std::move(reasons));
    std::string out;
    out.reserve(crossword.entries.size() * 96 + crossword.letters.size() * 8 + 512);
    out += "{\n  \"version\": \"http://ipuz.org/v2\",\n  \"kind\": [\"http://ipuz.org/crossword#1\"],\n";
    out += "  \"dimensions\": {\"width\":" + std::to_string(crossword.width) +
           ",\"height\":" + std::to_string(crossword.height) + "},\n";
    out += "  \"title\": ";
    append_json_string(out, ipuz_text(crossword.title));
    out += ",\n  \"author\": ";
    append_json_string(out, ipuz_text(crossword.author));
    out += ",\n  \"block\": \"#\",\n  \"empty\": 0,\n  \"puzzle\": ";
    append_grid(out, crossword, false);
    out += ",\n  \"solution\": ";
    append_grid(out, crossword, true);
    out += ",\n  \"clues\": ";
    append_clues(out, crossword);
    out += "\n}\n";
    return out;
}

}  // namespace formats
