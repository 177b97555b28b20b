// The search for phantom words: runs of two or more letters along a row or a
// column that do not start where a clue of that direction starts.
#include <vector>

#include "generator/grid_checks.h"
#include "platform/dos.h"

namespace {

// The cells where a clue of `direction` starts, by cell index.
std::vector<bool> clue_starts(const Puzzle& puzzle, int direction) {
    const int width = puzzle.width, height = puzzle.height;
    // A grid without width or height gives an empty list, and no clue passes the range test below.
    // That test also keeps clues without a position in the grid from writing outside the list.
    std::vector<bool> starts(width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0);
    for (const Clue& clue : puzzle.clues)
        if (clue.direction == direction && clue.column >= 0 && clue.column < width && clue.row >= 0 && clue.row < height)
            starts[static_cast<std::size_t>(clue.column + clue.row * width)] = true;
    return starts;
}

}  // namespace

// One scan serves both directions: a line is a row for across and a column for down. In a row
// reading "AB CD" with an across clue at column 0 only, AB is accounted for and CD is returned
// with column 3.
std::vector<Phantom> find_phantoms(const Puzzle& puzzle, const Grid& grid, int direction) {
    const int width = puzzle.width, height = puzzle.height;
    const bool across = direction == direction_across;
    const int lines = across ? height : width, length = across ? width : height;
    std::vector<Phantom> phantoms;
    const std::vector<bool> starts = clue_starts(puzzle, direction);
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
            // Only the start cell is compared, so a run that begins at a clue's cell passes even
            // if it is longer than that clue's word. Position already stands past the run, so
            // continue cannot loop on it.
            if (position - start < 2 || starts[static_cast<std::size_t>(column + row * width)]) continue;
            std::string run;
            for (int p = start; p < position; ++p) run += letter_at(p);
            phantoms.push_back({std::move(run), column, row, direction});
        }
    }
    return phantoms;
}

// Clue starts come from the program's own puzzle, so the grid must be the one built from it.
int scan_phantoms(const Grid& grid) {
    int count = 0;
    for (int direction : {direction_across, direction_down}) {
        dos::std_out().write(direction == direction_across ? "Scanning horizontally for phantom words\n"
                                                           : "Scanning vertically for phantom words\n");
        for (const Phantom& phantom : find_phantoms(puzzle, grid, direction)) {
            // Prints the row before the column, both 0-based: a run at column 2 of row 0 shows as
            // "0, 2".
            dos::std_out().printf("- Found at %d, %d: %s\n", phantom.row, phantom.column, phantom.word.c_str());
            ++count;
        }
    }
    return count;
}
