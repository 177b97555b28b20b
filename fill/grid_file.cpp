/*
 * Turns grid pictures into cells and back, and tells such a picture from a data file. Reading goes
 * through the lines in order, gathers faults with their positions instead of stopping at the
 * first, and hands over the grid only when there are none. The first row not skipped sets the
 * width that later rows must match. Skipped lines still count, so reported numbers match the text.
 */
#include "fill/grid_file.h"

#include "common/text_encoding.h"
#include "fill/engine.h"

namespace fill {

namespace {

constexpr long most_cells = 16383;  // as a data file's grid
constexpr int widest = 32767;

// The carriage return counts as blank, so lines ending in CR LF read like the others.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_skipped(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && is_blank(line[first])) ++first;
    return first == line.size() || line[first] == '%';
}

std::optional<char> cell_of(char c) {
    if (c == block_cell) return block_cell;
    if (c == empty_cell) return open_cell;
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return std::nullopt;
}

// A newline at the very end starts no further line: "A\nB\n" gives two calls, while "A\n\nB" gives
// three, the second with an empty line.
template <typename Each>
void for_each_line(std::string_view text, Each each) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        ++number;
        each(number, text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

std::string row_length_message(std::size_t cells, int width) {
    return "this row has " + std::to_string(cells) + (cells == 1 ? " cell" : " cells") + ", the rows above " +
           std::to_string(width) + ": every row has the same number of cells";
}

}  // namespace

GridFileRead read_grid_file(std::string_view text) {
    GridFileRead read;
    GridFile grid;
    bool too_big = false;
    for_each_line(text, [&](int number, std::string_view line) {
        if (is_skipped(line) || too_big) return;
        std::vector<char> row;
        bool bad = false;
        for (std::size_t i = 0; i < line.size();) {
            const TextCharacter c = character_at(line, i);
            if (c.length == 1 && is_blank(line[i])) {
                ++i;
                continue;
            }
            // A character longer than one byte is no cell; it is quoted whole in the fault and
            // stepped over whole. The column reported counts bytes.
            const std::optional<char> cell = c.length == 1 ? cell_of(line[i]) : std::nullopt;
            if (!cell) {
                bad = true;
                read.faults.push_back({number, static_cast<int>(i) + 1,
                                       "'" + std::string(line.substr(i, c.length)) +
                                           "' is no cell: # is a block, . an empty cell, a letter a fixed letter"});
            } else {
                row.push_back(*cell);
            }
            i += c.length;
        }
        if (grid.height == 0) {
            // The cap keeps the size within an int, yet one above the widest still fails the check
            // below.
            grid.width = static_cast<int>(std::min<std::size_t>(row.size(), widest + 1));
        } else if (static_cast<int>(row.size()) != grid.width && !bad) {
            read.faults.push_back({number, 0, row_length_message(row.size(), grid.width)});
        }
        ++grid.height;
        // Multiplied as long: 127 by 129 is 16383 and passes, 128 by 128 is 16384 and does not.
        if (grid.width > widest || static_cast<long>(grid.width) * grid.height > most_cells) {
            read.faults.push_back({number, 0, "the grid has more than " + std::to_string(most_cells) +
                                                  " cells, the most a data file's grid holds"});
            too_big = true;
            return;
        }
        // A row of another length has left a fault by now, so a grid handed over has exactly width
        // times height cells.
        if (static_cast<int>(row.size()) == grid.width) grid.cells.insert(grid.cells.end(), row.begin(), row.end());
        grid.row_lines.push_back(number);
    });
    if (grid.height == 0 && read.faults.empty()) read.faults.push_back({1, 0, "no rows: a grid file has one line a row"});
    if (read.faults.empty()) read.grid = std::move(grid);
    return read;
}

bool is_data_file_text(std::string_view text) {
    bool data = false, decided = false;
    for_each_line(text, [&](int, std::string_view line) {
        if (decided || is_skipped(line)) return;
        // Needs no end check, because is_skipped has shown that the line holds a character that is
        // not blank.
        std::size_t first = 0;
        while (is_blank(line[first])) ++first;
        data = line[first] >= '0' && line[first] <= '9';
        decided = true;
    });
    return data;
}

std::string grid_file_text(const GridFile& grid) {
    std::string text;
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            const char cell = grid.cells[static_cast<std::size_t>(row * grid.width + column)];
            if (column > 0) text += ' ';
            // An open cell is '?' in memory, which cell_of refuses, so it is written as '.' to
            // read back the same.
            text += cell == open_cell ? empty_cell : cell;
        }
        text += '\n';
    }
    return text;
}

}  // namespace fill
