// Word placement: each solution written into the grid where its clue says it
// starts, with the rules of a well-formed crossword enforced on the way.
#pragma once

#include <vector>

#include "common/clues.h"

// The grid: width x height cells in row order, cell (c, r) at c + r * width.
using Grid = std::vector<Cell>;

enum class Placing { placed, not_positioned, does_not_fit, no_preceding_blank, no_succeeding_blank, occupied };

struct PlaceOutcome {
    Placing outcome;
    int character = 0;  // occupied: 1-based position in the solution as written
};

PlaceOutcome place_word(const Clue& clue, Grid& grid);
// Places every clue of the table in table order; the first problem ends the
// program (status 1).
void place_all(Grid& grid);
