#include <nlohmann/json.hpp>

#include "formats/format_error.h"
#include "formats/importers.h"
#include "formats/ipuz_reading.h"

namespace formats {

namespace {

using Json = nlohmann::json;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

Json parse_json(std::string_view bytes) {
    try {
        return read_ipuz_parts(ipuz_json(bytes));
    } catch (const Json::exception& e) {
        throw FormatError(std::string("no ipuz file: the JSON is malformed (") + e.what() + ")");
    }
}

std::string string_field(const Json& root, const char* name) {
    auto found = root.find(name);
    if (found == root.end() || found->is_null()) return {};
    if (!found->is_string()) throw FormatError(std::string("\"") + name + "\" is not a string");
    return found->get<std::string>();
}

void check_kind(const Json& root) {
    auto kind = root.find("kind");
    if (kind == root.end() || !kind->is_array())
        throw FormatError("no ipuz puzzle: it has no \"kind\" list");
    for (const Json& k : *kind)
        if (k.is_string() && k.get<std::string>().rfind("http://ipuz.org/crossword", 0) == 0) return;
    std::string kinds;
    for (const Json& k : *kind) kinds += (kinds.empty() ? "" : ", ") + k.dump();
    throw FormatError("not a crossword: the ipuz kind is " + (kinds.empty() ? std::string("empty") : kinds));
}

int dimension(const Json& dimensions, const char* name) {
    auto found = dimensions.find(name);
    if (found == dimensions.end() || !found->is_number_integer())
        throw FormatError(std::string("the dimensions have no whole-number ") + name);
    const long long value = found->get<long long>();
    if (value < 1 || value > 0xFFFF)
        throw FormatError(std::string("the ") + name + " " + std::to_string(value) + " is no grid size");
    return static_cast<int>(value);
}

// A grid ("puzzle" or "solution"): height rows of width cells.
const Json& grid(const Json& root, const char* name, int width, int height) {
    auto found = root.find(name);
    if (found == root.end()) throw FormatError(std::string("the ipuz file has no \"") + name + "\" grid");
    if (!found->is_array() || static_cast<int>(found->size()) != height)
        throw FormatError(std::string("the \"") + name + "\" grid does not have " + std::to_string(height) + " rows");
    for (const Json& row : *found)
        if (!row.is_array() || static_cast<int>(row.size()) != width)
            throw FormatError(std::string("a row of the \"") + name + "\" grid does not have " +
                              std::to_string(width) + " cells");
    return *found;
}

struct Reading {
    Json block = "#";
    Json empty = 0;
    int circles = 0, barred = 0, rebus = 0, omitted = 0;
};

bool is_block(const Json& cell, const Reading& reading) {
    return cell.is_null() || cell == reading.block || (cell.is_string() && cell.get<std::string>() == "#");
}

// A cell of the puzzle grid: its number (0 none), or -1 for a block.
int puzzle_cell(const Json& raw, Reading& reading) {
    const Json* cell = &raw;
    if (raw.is_object()) {
        auto style = raw.find("style");
        if (style != raw.end() && style->is_object()) {
            if (style->value("shapebg", "") == "circle") ++reading.circles;
            if (style->contains("barred")) ++reading.barred;
        }
        auto inner = raw.find("cell");
        static const Json unnumbered = 0;
        cell = inner == raw.end() ? &unnumbered : &*inner;
    }
    if (cell->is_null()) {
        ++reading.omitted;
        return -1;
    }
    if (is_block(*cell, reading)) return -1;
    if (*cell == reading.empty) return 0;
    if (cell->is_number_integer()) return cell->get<long long>() > 0 && cell->get<long long>() < 0x7FFF ? cell->get<int>() : 0;
    if (cell->is_string()) {
        const std::string text = cell->get<std::string>();
        if (!text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos)
            return std::stoi(text);
        return 0;
    }
    throw FormatError("a cell of the puzzle grid is " + cell->dump());
}

// A cell of the solution: its letters, empty for a block.
std::string solution_cell(const Json& raw, Reading& reading) {
    const Json* cell = &raw;
    if (raw.is_object()) {
        auto value = raw.find("value");
        if (value == raw.end()) return {};
        cell = &*value;
    }
    if (is_block(*cell, reading)) return {};
    if (!cell->is_string()) throw FormatError("a cell of the solution is " + cell->dump());
    std::string letters = cell->get<std::string>();
    if (letters.size() > 1 && (static_cast<unsigned char>(letters[0]) < 0x80)) {
        ++reading.rebus;
        letters.resize(1);
    }
    return letters;
}

void read_grids(const Json& root, ImportedPuzzle& out, Reading& reading) {
    const Json& puzzle = grid(root, "puzzle", out.width, out.height);
    auto solution_found = root.find("solution");
    if (solution_found == root.end() || solution_found->is_null())
        throw FormatError("the ipuz file has no solution, and a data file needs every answer");
    const Json& solution = grid(root, "solution", out.width, out.height);
    out.numbers.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    out.cells.assign(out.numbers.size(), {});
    for (int row = 0; row < out.height; ++row) {
        for (int column = 0; column < out.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(column + row * out.width);
            const int number = puzzle_cell(puzzle[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], reading);
            if (number < 0) continue;
            out.numbers[i] = number;
            out.cells[i] = solution_cell(solution[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], reading);
            if (out.cells[i].empty())
                throw FormatError("the solution has no letter at column " + std::to_string(column + 1) + ", row " +
                                  std::to_string(row + 1));
        }
    }
}

void read_number(const Json& number, ImportedClue& clue) {
    if (number.is_number_integer()) {
        clue.label = std::to_string(number.get<long long>());
    } else if (number.is_string()) {
        clue.label = number.get<std::string>();
    } else {
        throw FormatError("a clue number is " + number.dump());
    }
    if (!clue.label.empty() && clue.label.size() < 6 && clue.label.find_first_not_of("0123456789") == std::string::npos)
        clue.number = std::stoi(clue.label);
}

std::string clue_place(const ImportedClue& clue, std::size_t index) {
    const std::string direction = clue.direction == Direction::across ? "Across" : "Down";
    if (!clue.label.empty()) return "clue " + clue.label + " " + direction;
    return "the " + std::to_string(index + 1) + ". clue of the " + direction + " list";
}

// A clue's text: a string, or styled text given as an object with its text.
std::string clue_text(const Json& text, const ImportedClue& clue, std::size_t index) {
    if (text.is_string()) return text.get<std::string>();
    if (text.is_null()) return {};
    if (text.is_object())
        if (auto inner = text.find("text"); inner != text.end() && inner->is_string()) return inner->get<std::string>();
    throw FormatError(clue_place(clue, index) + " has the text " + text.dump() +
                      ", which is neither a string nor styled text with a \"text\"");
}

// A clue given as a bare string begins with its number: "1 Pet".
void read_bare_clue(const std::string& entry, ImportedClue& clue, std::size_t index) {
    const std::size_t digits = entry.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || digits > 5 || (entry[digits] != ' ' && entry[digits] != '.'))
        throw FormatError("the " + std::to_string(index + 1) + ". clue of the " +
                          (clue.direction == Direction::across ? "Across" : "Down") + " list, \"" + entry +
                          "\", gives no number: a bare clue begins with its number, as \"1 Pet\"");
    read_number(Json(entry.substr(0, digits)), clue);
    const std::size_t text = entry.find_first_not_of(". ", digits);
    clue.text = text == std::string::npos ? std::string() : entry.substr(text);
}

// The first of the cells a clue gives, 1-based [column, row], as its start.
void read_first_cell(const Json& cells, ImportedClue& clue) {
    if (!cells.is_array() || cells.empty()) return;
    const Json& first = cells[0];
    auto coordinate = [](const Json& value) {
        return value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 0xFFFF;
    };
    if (first.is_array() && first.size() == 2 && coordinate(first[0]) && coordinate(first[1])) {
        clue.start_column = first[0].get<int>() - 1;
        clue.start_row = first[1].get<int>() - 1;
    }
}

ImportedClue read_clue(const Json& entry, Direction direction, std::size_t index) {
    ImportedClue clue;
    clue.direction = direction;
    if (entry.is_string()) {
        read_bare_clue(entry.get<std::string>(), clue, index);
    } else if (entry.is_array() && entry.size() >= 2) {
        read_number(entry[0], clue);
        clue.text = clue_text(entry[1], clue, index);
    } else if (entry.is_object()) {
        if (auto number = entry.find("number"); number != entry.end()) read_number(*number, clue);
        else if (auto label = entry.find("label"); label != entry.end()) read_number(*label, clue);
        if (auto text = entry.find("clue"); text != entry.end()) clue.text = clue_text(*text, clue, index);
        if (auto e = entry.find("enumeration"); e != entry.end() && e->is_string()) clue.enumeration = e->get<std::string>();
        else if (e != entry.end() && e->is_number_integer()) clue.enumeration = std::to_string(e->get<long long>());
        if (auto cells = entry.find("cells"); cells != entry.end()) read_first_cell(*cells, clue);
    } else {
        throw FormatError("a clue is " + entry.dump());
    }
    return clue;
}

void read_clues(const Json& root, ImportedPuzzle& out) {
    auto clues = root.find("clues");
    if (clues == root.end() || !clues->is_object()) throw FormatError("the ipuz file has no clue lists");
    for (const auto& [key, list] : clues->items()) {
        const std::string direction = key.substr(0, key.find(':'));
        if (!list.is_array()) throw FormatError("the clues \"" + key + "\" are no list");
        if (direction != "Across" && direction != "Down") {
            out.warnings.push_back(std::to_string(list.size()) + " clues \"" + key +
                                   "\": a data file has only across and down clues, they are left out");
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i)
            out.clues.push_back(read_clue(list[i], direction == "Across" ? Direction::across : Direction::down, i));
    }
}

void name_what_is_left_out(const Json& root, const Reading& reading, ImportedPuzzle& out) {
    auto count = [&](int n, const std::string& what) {
        if (n > 0) out.warnings.push_back(std::to_string(n) + " " + what);
    };
    count(reading.rebus, "rebus cells: a data file holds one letter a cell, the first letter of each is kept");
    count(reading.circles, "circled cells: a data file has no circles, they are left out");
    count(reading.barred, "barred cells: a data file has no bars, they are left out");
    count(reading.omitted, "cells outside the grid's shape: a data file makes them blocks");
    for (const char* field : {"copyright", "notes", "intro", "explanation"})
        if (root.contains(field) && !root[field].is_null())
            out.warnings.push_back(std::string("the ") + field + ": a data file has no " + field + ", it is left out");
}

}  // namespace

std::string_view ipuz_json(std::string_view bytes) {
    constexpr std::string_view byte_order_mark{"\xEF\xBB\xBF"}, wrapper{"ipuz("};
    if (bytes.substr(0, byte_order_mark.size()) == byte_order_mark) bytes.remove_prefix(byte_order_mark.size());
    std::string_view text = trimmed(bytes);
    if (text.substr(0, wrapper.size()) != wrapper) return bytes;
    if (!text.empty() && text.back() == ';') text = trimmed(text.substr(0, text.size() - 1));
    if (text.empty() || text.back() != ')') return bytes;
    return text.substr(wrapper.size(), text.size() - wrapper.size() - 1);
}

bool looks_like_ipuz(std::string_view bytes) {
    const std::string_view json = trimmed(ipuz_json(bytes));
    return !json.empty() && json.front() == '{';
}

ImportedPuzzle import_ipuz(std::string_view bytes) {
    const Json root = parse_json(bytes);
    if (!root.is_object()) throw FormatError("no ipuz file: the JSON is not an object");
    ImportedPuzzle out;
    try {
        check_kind(root);
        auto dimensions = root.find("dimensions");
        if (dimensions == root.end() || !dimensions->is_object()) throw FormatError("the ipuz file has no dimensions");
        out.width = dimension(*dimensions, "width");
        out.height = dimension(*dimensions, "height");
        Reading reading;
        if (root.contains("block")) reading.block = root["block"];
        if (root.contains("empty")) reading.empty = root["empty"];
        out.title = string_field(root, "title");
        out.author = string_field(root, "author");
        read_grids(root, out, reading);
        read_clues(root, out);
        name_what_is_left_out(root, reading, out);
    } catch (const Json::exception& e) {
        throw FormatError(std::string("the ipuz file is malformed (") + e.what() + ")");
    }
    return out;
}

}  // namespace formats
