// A placed, numbered crossword as the exporters see it: the grid of letters,
// the numbers GRD gives the start cells, and the clues in listing order. The
// texts are data-file bytes (markup and all); each writer converts them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/grid_numbering.h"

namespace formats {

struct Entry {
    Direction direction = Direction::across;
    int number = 0;
    int column = -1, row = -1;  // 0-based start cell; -1: the clue has no place in the grid
    std::string solution;       // as the data file writes it: letters and blanks
    std::optional<std::string> text;  // the clue as GRD prints it (a reference already in words)
    int line = 0;               // of the clue in the data file; 0 when unknown

    bool positioned() const { return column >= 0 && row >= 0; }
    // "4 Across"
    std::string label() const;
    int letter_count() const;
};

struct Crossword {
    int width = 0, height = 0;
    std::string title, author;
    std::string letters;       // width x height in row order; ' ' where no letter stands
    std::vector<int> numbers;  // per cell; 0 where no clue starts
    std::vector<Entry> entries;  // across by number, then down by number

    bool is_letter(int column, int row) const {
        return letters[static_cast<std::size_t>(column + row * width)] != ' ';
    }
    char letter(int column, int row) const { return letters[static_cast<std::size_t>(column + row * width)]; }
    int number(int column, int row) const { return numbers[static_cast<std::size_t>(column + row * width)]; }
    GridNumbering reader_numbering() const;
};

// The word lengths of a solution (its blanks separate the words), as GRD's
// length suffix prints them: "4,3".
std::string enumeration_of(const std::string& solution);

}  // namespace formats
