// A puzzle as an importer read it, before it becomes a data file: the
// solution grid, the numbers the file gives its cells, and the clues with
// the numbers they are listed under.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/grid_numbering.h"

namespace formats {

struct ImportedClue {
    Direction direction = Direction::across;
    std::string label;                 // the number as the file writes it
    std::optional<int> number;         // when the label is a number
    std::optional<int> start_column, start_row;  // 0-based, when the file names the cells
    std::string text;                  // UTF-8, with the markup of the subset
    std::string enumeration;           // "4,3", or empty when the file gives none
};

struct ImportedPuzzle {
    int width = 0, height = 0;
    std::string title, author;     // UTF-8, with markup
    std::vector<std::string> cells;  // width x height, UTF-8; empty for a block
    std::vector<int> numbers;      // the numbers the file gives its cells; empty: derive them
    std::vector<ImportedClue> clues;
    std::vector<std::string> warnings;  // what the data file will not hold, in words

    const std::string& cell(int column, int row) const {
        return cells[static_cast<std::size_t>(column + row * width)];
    }
};

}  // namespace formats
