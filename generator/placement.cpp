#include "generator/placement.h"

#include <string>

#include "common/diagnostics.h"

namespace {

int letter_count(const std::string& solution) {
    int n = 0;
    for (char c : solution)
        if (is_letter(c)) ++n;
    return n;
}

bool is_blank(const Grid& grid, int index) { return grid[static_cast<std::size_t>(index)].letter == ' '; }

// A start that lies outside the grid in a way the length test below cannot
// see: such a word would touch cells that are not there.
bool starts_outside(const Clue& clue) {
    return clue.column < 0 || clue.column >= puzzle.width || clue.row >= puzzle.height;
}

}  // namespace

PlaceOutcome place_word(const Clue& clue, Grid& grid) {
    const int c = clue.column, r = clue.row, width = puzzle.width, height = puzzle.height;
    if (r < 0) return {Placing::not_positioned};
    const std::string& solution = *clue.solution;
    const int n = letter_count(solution);
    if (starts_outside(clue)) return {Placing::does_not_fit};
    const bool across = clue.direction == direction_across;
    if (across) {
        if (c + n > width) return {Placing::does_not_fit};
        if (c + n != width && !is_blank(grid, c + n + r * width)) return {Placing::no_succeeding_blank};
    } else {
        if (r + n > height) return {Placing::does_not_fit};
        if (r + n != height && !is_blank(grid, c + (r + n) * width)) return {Placing::no_succeeding_blank};
    }
    int index = c + r * width;
    grid[static_cast<std::size_t>(index)].number = clue.number;
    const int step = across ? 1 : width;
    if (across ? c > 0 : r > 0) {
        if (!is_blank(grid, index - step)) return {Placing::no_preceding_blank};
    }
    for (std::size_t i = 0; i < solution.size(); ++i) {
        char letter = solution[i];
        if (!is_letter(letter)) continue;
        Cell& cell = grid[static_cast<std::size_t>(index)];
        if (cell.letter != ' ' && cell.letter != letter) return {Placing::occupied, static_cast<int>(i) + 1};
        cell.letter = letter;
        index += step;
    }
    return {Placing::placed};
}

void place_all(Grid& grid) {
    for (const Clue& clue : puzzle.clues) {
        const char* word = clue.solution->c_str();
        PlaceOutcome result = place_word(clue, grid);
        switch (result.outcome) {
        case Placing::placed:
        case Placing::not_positioned: break;
        case Placing::does_not_fit: fatal_error("Word %s does not fit at %d, %d!", word, clue.column, clue.row);
        case Placing::no_preceding_blank:
            fatal_error("Cannot place `%s' at %d, %d: no preceeding blank cell", word, clue.column, clue.row);
        case Placing::no_succeeding_blank:
            fatal_error("Cannot place `%s' at %d, %d: no succeeding blank cell", word, clue.column, clue.row);
        case Placing::occupied:
            fatal_error("Cannot place `%s' at %d, %d: occupied cell (character %d)", word, clue.column, clue.row,
                        result.character);
        }
    }
}
