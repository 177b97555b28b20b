// The search for phantom words: runs of two or more letters along a row or a
// column that do not start where a clue of that direction starts.
#include <algorithm>

#include "generator/grid_checks.h"
#include "platform/dos.h"

namespace {

// True when a clue of `direction` starts at exactly (column, row). The clue
// table is sorted in placing order, so this is a bisection.
bool clue_starts_at(const Puzzle& puzzle, int direction, int column, int row) {
    Clue key;
    key.direction = static_cast<std::int16_t>(direction);
    key.column = static_cast<std::int16_t>(column);
    key.row = static_cast<std::int16_t>(row);
    const int width = puzzle.width;
    auto before = [width](const Clue& a, const Clue& b) { return placing_order(a, b, width) < 0; };
    auto [first, last] = std::equal_range(puzzle.clues.begin(), puzzle.clues.end(), key, before);
    return std::any_of(first, last, [&](const Clue& clue) { return clue.column == column && clue.row == row; });
}

}  // namespace

std::vector<Phantom> find_phantoms(const Puzzle& puzzle, const Grid& grid, int direction) {
    const int width = puzzle.width, height = puzzle.height;
    const bool across = direction == direction_across;
    const int lines = across ? height : width, length = across ? width : height;
    std::vector<Phantom> phantoms;
    for (int line = 0; line < lines; ++line) {
        int position = 0;
        while (position < length) {
            auto letter_at = [&](int p) {
                const int column = across ? p : line, row = across ? line : p;
                return grid[static_cast<std::size_t>(column + row * width)].letter;
            };
            if (letter_at(position) == ' ') {
                ++position;
                continue;
            }
            const int start = position;
            while (position < length && letter_at(position) != ' ') ++position;
            const int column = across ? start : line, row = across ? line : start;
            if (position - start < 2 || clue_starts_at(puzzle, direction, column, row)) continue;
            std::string run;
            for (int p = start; p < position; ++p) run += letter_at(p);
            phantoms.push_back({std::move(run), column, row, direction});
        }
    }
    return phantoms;
}

int scan_phantoms(const Grid& grid) {
    int count = 0;
    for (int direction : {direction_across, direction_down}) {
        dos::std_out().write(direction == direction_across ? "Scanning horizontally for phantom words\n"
                                                           : "Scanning vertically for phantom words\n");
        for (const Phantom& phantom : find_phantoms(puzzle, grid, direction)) {
            dos::std_out().printf("- Found at %d, %d: %s\n", phantom.row, phantom.column, phantom.word.c_str());
            ++count;
        }
    }
    return count;
}
