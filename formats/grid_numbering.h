// The numbering that a solver's program derives from a grid by itself: every
// cell that starts an across or a down run of two or more letters gets the
// next number in reading order. .puz and Exolve readers number this way, and
// the importers find each clue's start cell with it.
#pragma once

#include <functional>
#include <vector>

namespace formats {

enum class Direction { across, down };

const char* direction_name(Direction direction);  // "Across", "Down"

struct Light {
    Direction direction;
    int number;
    int column, row;  // 0-based start cell
    int length;
};

struct GridNumbering {
    std::vector<int> numbers;  // per cell in row order; 0 where none
    std::vector<Light> lights; // by number, the across light before the down
};

// `is_letter(column, row)` tells a cell that holds a letter from a block.
GridNumbering number_grid(int width, int height, const std::function<bool(int, int)>& is_letter);

// The length of the run of letter cells that starts at (column, row) in
// `direction` (0 when that cell is a block).
int run_length(int width, int height, const std::function<bool(int, int)>& is_letter, int column, int row,
               Direction direction);

}  // namespace formats
