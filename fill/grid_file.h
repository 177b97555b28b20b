// Grid files: a plain-text picture of a grid, one line a row, `#` a block,
// `.` an empty cell, a letter (either case) a fixed letter. Blanks between
// cells are ignored, and so are lines that are empty or begin with `%`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fill {

constexpr char block_cell = '#';
constexpr char empty_cell = '.';

struct GridFile {
    int width = 0, height = 0;
    std::vector<char> cells;  // by cell in reading order: block_cell, open_cell ('?') or 'A'-'Z'
    std::vector<int> row_lines;  // the 1-based line of each row in the file read; empty when made
};

struct GridFileFault {
    int line = 0;    // 1-based
    int column = 0;  // 1-based; 0 for the line as a whole
    std::string message;
};

struct GridFileRead {
    std::optional<GridFile> grid;  // when there were no faults
    std::vector<GridFileFault> faults;
};

GridFileRead read_grid_file(std::string_view text);
// Whether a text is a data file rather than a grid file: its first line
// that is not empty or a comment begins with a digit (the width).
bool is_data_file_text(std::string_view text);
// The text of a grid file, one row a line, cells separated by blanks.
std::string grid_file_text(const GridFile& grid);

}  // namespace fill
