/*
 * Derives a grid's numbering from its shape alone. One pass in reading order looks at the letter
 * cells, measures the runs that begin there with run_length, and gives the next number to a cell
 * where at least one of them is long enough.
 */
#include "formats/grid_numbering.h"

namespace formats {

const char* direction_name(Direction direction) { return direction == Direction::across ? "Across" : "Down"; }

int run_length(int width, int height, const std::function<bool(int, int)>& is_letter, int column, int row,
               Direction direction) {
    int length = 0;
    while (column < width && row < height && is_letter(column, row)) {
        ++length;
        if (direction == Direction::across) ++column;
        else ++row;
    }
    return length;
}

GridNumbering number_grid(int width, int height, const std::function<bool(int, int)>& is_letter) {
    GridNumbering result;
    result.numbers.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    int next = 1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (!is_letter(column, row)) continue;
            const bool across_start = column == 0 || !is_letter(column - 1, row);
            const bool down_start = row == 0 || !is_letter(column, row - 1);
            const int across = across_start ? run_length(width, height, is_letter, column, row, Direction::across) : 0;
            const int down = down_start ? run_length(width, height, is_letter, column, row, Direction::down) : 0;
            // A lone letter in a direction is no light. In a 3 by 3 grid with only its middle cell
            // a block, the top left cell gets 1 (across and down), the top right 2 (down) and the
            // bottom left 3 (across); the other letters get none.
            if (across < 2 && down < 2) continue;
            result.numbers[static_cast<std::size_t>(column + row * width)] = next;
            if (across >= 2) result.lights.push_back({Direction::across, next, column, row, across});
            if (down >= 2) result.lights.push_back({Direction::down, next, column, row, down});
            ++next;
        }
    }
    return result;
}

}  // namespace formats
