// Word placement: each solution written into the grid where its clue says it
// starts, with the rules of a well-formed crossword enforced on the way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/clues.h"

// The grid: width x height cells in row order, cell (c, r) at c + r * width.
using Grid = std::vector<Cell>;

enum class Placing { placed, not_positioned, does_not_fit, no_preceding_blank, no_succeeding_blank, occupied };

struct PlaceOutcome {
    Placing outcome;
    int character = 0;  // occupied: 1-based position in the solution as written
    int cell = -1;      // the grid cell at fault: the occupied cell, or the neighbour that is not blank
};

// Told of each fault in a word that fits the grid; true goes on placing the
// word (an occupied cell keeps its letter), false stops at that fault.
using PlacingFaultHandler = std::function<bool(const PlaceOutcome&)>;

// Places one word in a width x height grid. Without a handler the first
// fault stops the word and is returned; with one, every fault is handed to
// it and the outcome is the first fault, or placed when there was none. A
// word that does not fit or has no position touches no cell.
PlaceOutcome place_word(const Clue& clue, Grid& grid, int width, int height,
                        const PlacingFaultHandler* handler = nullptr);
// The same on the program's puzzle.
PlaceOutcome place_word(const Clue& clue, Grid& grid);
// GRD's text for a fault placing `clue`; empty for placed and not positioned.
std::string placing_message(const Clue& clue, const PlaceOutcome& fault);
// Places every clue of the table in table order; the first problem ends the
// program (status 1).
void place_all(Grid& grid);
