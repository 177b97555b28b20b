/*
 * Turns the bytes of an ipuz crossword into an ImportedPuzzle, throwing FormatError where the data
 * cannot be used and adding a warning where something is dropped. ipuz_json strips the wrapping,
 * read_ipuz_parts builds a document, and import_ipuz checks kind and size before it reads the
 * grids and then the clues. A Reading goes through the grid functions with the file's block and
 * empty marks and gathers counts, which become warnings at the end. Its pointers, like the string
 * views used on the way, look into the document, so the document has to outlive them.
 */
#include <climits>
#include <map>

#include "formats/format_error.h"
#include "formats/importers.h"
#include "formats/ipuz_reading.h"

namespace formats {

namespace {

using Value = IpuzValue;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here: substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

// The value must be a string. The view borrows its characters, and the explicit length keeps text
// after an escaped NUL.
std::string_view text_of(const Value& value) { return {value.GetString(), value.GetStringLength()}; }

// A number written with a fraction, such as 15.0, is stored as a double and so does not count as
// whole. The unsigned test adds the values above the signed 64-bit range.
bool is_integer(const Value& value) { return value.IsInt64() || value.IsUint64(); }

// A whole number; one too large for a long long is taken as the largest.
long long integer_of(const Value& value) { return value.IsInt64() ? value.GetInt64() : LLONG_MAX; }

// An absent or null field gives an empty string, while another type is refused. The result is a
// copy, so it does not depend on the document.
std::string string_field(const Value& root, const char* name) {
    const Value* found = ipuz_member(root, name);
    if (!found || found->IsNull()) return {};
    if (!found->IsString()) throw FormatError(std::string("\"") + name + "\" is not a string");
    return std::string(text_of(*found));
}

void check_kind(const Value& root) {
    const Value* kind = ipuz_member(root, "kind");
    if (!kind || !kind->IsArray()) throw FormatError("no ipuz puzzle: it has no \"kind\" list");
    // One matching entry is enough. The comparison is by prefix, so a version suffix such as "#1"
    // after the kind is accepted.
    for (const Value& k : kind->GetArray())
        if (k.IsString() && text_of(k).starts_with("http://ipuz.org/crossword")) return;
    std::string kinds;
    for (const Value& k : kind->GetArray()) kinds += (kinds.empty() ? "" : ", ") + ipuz_text(k);
    throw FormatError("not a crossword: the ipuz kind is " + (kinds.empty() ? std::string("empty") : kinds));
}

int dimension(const Value& dimensions, const char* name) {
    const Value* found = ipuz_member(dimensions, name);
    if (!found || !is_integer(*found)) throw FormatError(std::string("the dimensions have no whole-number ") + name);
    const long long value = integer_of(*found);
    // integer_of caps huge values at LLONG_MAX, so they fail this range test too, and the cast
    // below cannot lose anything.
    if (value < 1 || value > 0xFFFF)
        throw FormatError(std::string("the ") + name + " " + ipuz_text(*found) + " is no grid size");
    return static_cast<int>(value);
}

// A grid ("puzzle" or "solution"): height rows of width cells.
const Value& grid(const Value& root, const char* name, int width, int height) {
    const Value* found = ipuz_member(root, name);
    if (!found) throw FormatError(std::string("the ipuz file has no \"") + name + "\" grid");
    // The sizes must match exactly, because read_grids later indexes rows and cells by width and
    // height without further checks.
    if (!found->IsArray() || static_cast<int>(found->Size()) != height)
        throw FormatError(std::string("the \"") + name + "\" grid does not have " + std::to_string(height) + " rows");
    for (const Value& row : found->GetArray())
        if (!row.IsArray() || static_cast<int>(row.Size()) != width)
            throw FormatError(std::string("a row of the \"") + name + "\" grid does not have " +
                              std::to_string(width) + " cells");
    return *found;
}

// The marks live in function statics so that a Reading can point to them for as long as it likes,
// just as it points to marks found in the document.
const Value& default_block() {
    static const Value block(rapidjson::StringRef("#"));
    return block;
}

const Value& zero() {
    static const Value value(0);
    return value;
}

// The defaults apply where the file names no marks of its own. The counts are raised while the
// grids are read and are complete only after read_grids returns.
struct Reading {
    const Value* block = &default_block();
    const Value* empty = &zero();
    int circles = 0, barred = 0, rebus = 0, omitted = 0;
};

// Null and "#" are blocks even when the file names another mark. A solution cell is tested here as
// well, so a null there comes out as a block.
bool is_block(const Value& cell, const Reading& reading) {
    return cell.IsNull() || cell == *reading.block || (cell.IsString() && text_of(cell) == "#");
}

void count_style(const Value& style, Reading& reading) {
    if (!style.IsObject()) return;
    const Value* shape = ipuz_member(style, "shapebg");
    if (shape && shape->IsString() && text_of(*shape) == "circle") ++reading.circles;
    if (ipuz_member(style, "barred")) ++reading.barred;
}

// A cell of the puzzle grid: its number (0 none), or -1 for a block.
int puzzle_cell(const Value& raw, Reading& reading) {
    const Value* cell = &raw;
    if (raw.IsObject()) {
        // Styles are counted before the cell is known to be a block or not, so a circle on a block
        // is counted too.
        if (const Value* style = ipuz_member(raw, "style")) count_style(*style, reading);
        const Value* inner = ipuz_member(raw, "cell");
        // An object with no "cell" member is taken as 0, which is an open cell without a number
        // unless the file uses 0 as its block mark.
        cell = inner ? inner : &zero();
    }
    // is_block would accept null as well; testing it first is what lets these cells be counted for
    // their own warning.
    if (cell->IsNull()) {
        ++reading.omitted;
        return -1;
    }
    // The block test comes before the empty test, so a file that gives both marks the same value
    // gets blocks.
    if (is_block(*cell, reading)) return -1;
    if (*cell == *reading.empty) return 0;
    // Negative and oversized numbers become 0, never a negative result, since read_grids takes
    // anything below 0 for a block. For example, 12 gives 12, while -1 and 40000 give 0.
    if (is_integer(*cell)) return integer_of(*cell) > 0 && integer_of(*cell) < 0x7FFF ? static_cast<int>(integer_of(*cell)) : 0;
    if (cell->IsString()) {
        const std::string_view text = text_of(*cell);
        // At most five digits reach stoi, so it cannot overflow. "12" gives 12; "A" or "" leaves
        // the cell open with no number.
        if (!text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string_view::npos)
            return std::stoi(std::string(text));
        return 0;
    }
    throw FormatError("a cell of the puzzle grid is " + ipuz_text(*cell));
}

// A cell of the solution: its letters, empty for a block.
std::string solution_cell(const Value& raw, Reading& reading) {
    const Value* cell = &raw;
    if (raw.IsObject()) {
        cell = ipuz_member(raw, "value");
        // The empty result is not an error yet: read_grids reports it together with the cell's
        // position.
        if (!cell) return {};
    }
    if (is_block(*cell, reading)) return {};
    if (!cell->IsString()) throw FormatError("a cell of the solution is " + ipuz_text(*cell));
    std::string letters(text_of(*cell));
    // The cut is made by bytes, so it is limited to strings that begin with an ASCII character:
    // "HEART" becomes "H". Cutting after a first byte of 0x80 or more would split a UTF-8
    // sequence.
    if (letters.size() > 1 && (static_cast<unsigned char>(letters[0]) < 0x80)) {
        ++reading.rebus;
        letters.resize(1);
    }
    return letters;
}

void read_grids(const Value& root, ImportedPuzzle& out, Reading& reading) {
    const Value& puzzle = grid(root, "puzzle", out.width, out.height);
    const Value* solution_found = ipuz_member(root, "solution");
    if (!solution_found || solution_found->IsNull())
        throw FormatError("the ipuz file has no solution, and a data file needs every answer");
    const Value& solution = grid(root, "solution", out.width, out.height);
    // Both grids have been found to hold width times height cells before this allocation, so
    // dimensions that the file does not back up with cells cannot ask for memory.
    out.numbers.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    out.cells.assign(out.numbers.size(), {});
    for (int row = 0; row < out.height; ++row) {
        const Value& puzzle_row = puzzle[static_cast<rapidjson::SizeType>(row)];
        const Value& solution_row = solution[static_cast<rapidjson::SizeType>(row)];
        for (int column = 0; column < out.width; ++column) {
            // Cells are stored row by row: with a width of 15, column 2 of row 1 is at index 17.
            const std::size_t i = static_cast<std::size_t>(column + row * out.width);
            const int number = puzzle_cell(puzzle_row[static_cast<rapidjson::SizeType>(column)], reading);
            // A block keeps number 0 and an empty cell string. Its solution cell is not looked at,
            // so whatever stands there neither fails nor adds to the rebus count.
            if (number < 0) continue;
            out.numbers[i] = number;
            out.cells[i] = solution_cell(solution_row[static_cast<rapidjson::SizeType>(column)], reading);
            if (out.cells[i].empty())
                throw FormatError("the solution has no letter at column " + std::to_string(column + 1) + ", row " +
                                  std::to_string(row + 1));
        }
    }
}

// The label is kept as given, and the number is set only when the label is one to five digits.
// "12" gives both, while "7a" gives a label and leaves the number untouched.
void read_label(std::string label, ImportedClue& clue) {
    clue.label = std::move(label);
    if (!clue.label.empty() && clue.label.size() < 6 && clue.label.find_first_not_of("0123456789") == std::string::npos)
        clue.number = std::stoi(clue.label);
}

void read_number(const Value& number, ImportedClue& clue) {
    if (is_integer(number)) read_label(ipuz_text(number), clue);
    else if (number.IsString()) read_label(std::string(text_of(number)), clue);
    else throw FormatError("a clue number is " + ipuz_text(number));
}

// Names a clue for error messages, by its label if one has been read and otherwise by position:
// index 2 in the down list gives "the 3. clue of the Down list".
std::string clue_place(const ImportedClue& clue, std::size_t index) {
    const std::string direction = clue.direction == Direction::across ? "Across" : "Down";
    if (!clue.label.empty()) return "clue " + clue.label + " " + direction;
    return "the " + std::to_string(index + 1) + ". clue of the " + direction + " list";
}

// A clue's text: a string, or styled text given as an object with its text.
std::string clue_text(const Value& text, const ImportedClue& clue, std::size_t index) {
    if (text.IsString()) return std::string(text_of(text));
    if (text.IsNull()) return {};
    if (const Value* inner = ipuz_member(text, "text"); inner && inner->IsString()) return std::string(text_of(*inner));
    throw FormatError(clue_place(clue, index) + " has the text " + ipuz_text(text) +
                      ", which is neither a string nor styled text with a \"text\"");
}

// A clue given as a bare string begins with its number: "1 Pet".
void read_bare_clue(std::string_view entry, ImportedClue& clue, std::size_t index) {
    const std::size_t digits = entry.find_first_not_of("0123456789");
    // An empty entry or one of digits alone gives npos, which is tested before entry[digits] is
    // read.
    if (digits == 0 || digits == std::string::npos || digits > 5 || (entry[digits] != ' ' && entry[digits] != '.'))
        throw FormatError("the " + std::to_string(index + 1) + ". clue of the " +
                          (clue.direction == Direction::across ? "Across" : "Down") + " list, \"" +
                          std::string(entry) + "\", gives no number: a bare clue begins with its number, as \"1 Pet\"");
    read_label(std::string(entry.substr(0, digits)), clue);
    // In "12. Pet" digits is 2, so the label is "12" and the search from there finds the text at
    // index 4.
    const std::size_t text = entry.find_first_not_of(". ", digits);
    clue.text = text == std::string::npos ? std::string() : std::string(entry.substr(text));
}

// The first of the cells a clue gives, 1-based [column, row], as its start.
void read_first_cell(const Value& cells, ImportedClue& clue) {
    // A start that is missing or malformed is no error: the clue simply keeps the start it was
    // created with.
    if (!cells.IsArray() || cells.Empty()) return;
    const Value& first = cells[0];
    auto coordinate = [](const Value& value) {
        return is_integer(value) && integer_of(value) >= 1 && integer_of(value) <= 0xFFFF;
    };
    if (first.IsArray() && first.Size() == 2 && coordinate(first[0]) && coordinate(first[1])) {
        // The file counts from 1 and the clue from 0, so [3, 1] becomes column 2, row 0. Whether
        // the cell lies inside the grid is not checked here.
        clue.start_column = static_cast<int>(integer_of(first[0])) - 1;
        clue.start_row = static_cast<int>(integer_of(first[1])) - 1;
    }
}

void read_enumeration(const Value& enumeration, ImportedClue& clue) {
    if (enumeration.IsString()) clue.enumeration = std::string(text_of(enumeration));
    else if (is_integer(enumeration)) clue.enumeration = ipuz_text(enumeration);
}

ImportedClue read_clue(const Value& entry, Direction direction, std::size_t index) {
    ImportedClue clue;
    clue.direction = direction;
    if (entry.IsString()) {
        read_bare_clue(text_of(entry), clue, index);
    } else if (entry.IsArray() && entry.Size() >= 2) {
        // The number is read before the text, so that an error from clue_text can name the clue by
        // its label.
        read_number(entry[0], clue);
        clue.text = clue_text(entry[1], clue, index);
    } else if (entry.IsObject()) {
        // "label" is consulted only when there is no "number". With neither, the clue stays
        // without a label and is still accepted.
        if (const Value* number = ipuz_member(entry, "number")) read_number(*number, clue);
        else if (const Value* label = ipuz_member(entry, "label")) read_number(*label, clue);
        if (const Value* text = ipuz_member(entry, "clue")) clue.text = clue_text(*text, clue, index);
        if (const Value* enumeration = ipuz_member(entry, "enumeration")) read_enumeration(*enumeration, clue);
        if (const Value* cells = ipuz_member(entry, "cells")) read_first_cell(*cells, clue);
    } else {
        throw FormatError("a clue is " + ipuz_text(entry));
    }
    return clue;
}

// The clue lists by name, in the order of their names; a name given twice
// is the last list of that name.
std::map<std::string_view, const Value*> clue_lists(const Value& clues) {
    std::map<std::string_view, const Value*> lists;
    // The keys are views of the member names in the document, so the map must not outlive it.
    for (const auto& member : clues.GetObject()) lists[text_of(member.name)] = &member.value;
    return lists;
}

void read_clues(const Value& root, ImportedPuzzle& out) {
    const Value* clues = ipuz_member(root, "clues");
    if (!clues || !clues->IsObject()) throw FormatError("the ipuz file has no clue lists");
    // The order of the map puts "Across" lists ahead of "Down" lists, whichever the file gives
    // first.
    for (const auto& [key, list] : clue_lists(*clues)) {
        const std::string name(key);
        // A list name may carry a heading after a colon: "Across:Horizontal" gives "Across".
        // Without a colon, find returns npos and the whole name is taken.
        const std::string direction = name.substr(0, name.find(':'));
        if (!list->IsArray()) throw FormatError("the clues \"" + name + "\" are no list");
        if (direction != "Across" && direction != "Down") {
            out.warnings.push_back(std::to_string(list->Size()) + " clues \"" + name +
                                   "\": a data file has only across and down clues, they are left out");
            continue;
        }
        const Direction way = direction == "Across" ? Direction::across : Direction::down;
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) out.clues.push_back(read_clue((*list)[i], way, i));
    }
}

// Must run after read_grids, which fills the counts. A count of 0 gives no warning, nor does a
// field that is null.
void name_what_is_left_out(const Value& root, const Reading& reading, ImportedPuzzle& out) {
    auto count = [&](int n, const std::string& what) {
        if (n > 0) out.warnings.push_back(std::to_string(n) + " " + what);
    };
    count(reading.rebus, "rebus cells: a data file holds one letter a cell, the first letter of each is kept");
    count(reading.circles, "circled cells: a data file has no circles, they are left out");
    count(reading.barred, "barred cells: a data file has no bars, they are left out");
    count(reading.omitted, "cells outside the grid's shape: a data file makes them blocks");
    for (const char* field : {"copyright", "notes", "intro", "explanation"})
        if (const Value* found = ipuz_member(root, field); found && !found->IsNull())
            out.warnings.push_back(std::string("the ") + field + ": a data file has no " + field + ", it is left out");
}

}  // namespace

std::string_view ipuz_json(std::string_view bytes) {
    constexpr std::string_view byte_order_mark{"\xEF\xBB\xBF"}, wrapper{"ipuz("};
    if (bytes.substr(0, byte_order_mark.size()) == byte_order_mark) bytes.remove_prefix(byte_order_mark.size());
    std::string_view text = trimmed(bytes);
    // The text goes back untrimmed, so that the line numbers in JSON errors still count any blank
    // lines at its start.
    if (text.substr(0, wrapper.size()) != wrapper) return bytes;
    if (!text.empty() && text.back() == ';') text = trimmed(text.substr(0, text.size() - 1));
    if (text.empty() || text.back() != ')') return bytes;
    // The text starts with "ipuz(" and ends with ")", so it has at least six characters and the
    // subtraction cannot wrap. For "ipuz({});" the semicolon is already gone, and 8 - 5 - 1 leaves
    // the two characters "{}".
    return text.substr(wrapper.size(), text.size() - wrapper.size() - 1);
}

// A cheap test of the first character after unwrapping. Any JSON object passes it; import_ipuz
// decides whether it is a crossword.
bool looks_like_ipuz(std::string_view bytes) {
    const std::string_view json = trimmed(ipuz_json(bytes));
    return !json.empty() && json.front() == '{';
}

ImportedPuzzle import_ipuz(std::string_view bytes) {
    const rapidjson::Document root = read_ipuz_parts(ipuz_json(bytes));
    if (!root.IsObject()) throw FormatError("no ipuz file: the JSON is not an object");
    ImportedPuzzle out;
    // The kind is checked first, so that another sort of puzzle is refused by its kind and not by
    // some grid or clue it lacks.
    check_kind(root);
    const Value* dimensions = ipuz_member(root, "dimensions");
    if (!dimensions || !dimensions->IsObject()) throw FormatError("the ipuz file has no dimensions");
    out.width = dimension(*dimensions, "width");
    out.height = dimension(*dimensions, "height");
    Reading reading;
    // The marks have to be set before read_grids, which compares the cells with them. They point
    // into root, which lives until the function returns.
    if (const Value* block = ipuz_member(root, "block")) reading.block = block;
    if (const Value* empty = ipuz_member(root, "empty")) reading.empty = empty;
    out.title = string_field(root, "title");
    out.author = string_field(root, "author");
    read_grids(root, out, reading);
    read_clues(root, out);
    name_what_is_left_out(root, reading, out);
    return out;
}

}  // namespace formats
