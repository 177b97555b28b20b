// The puzzle placed, numbered and scanned with every fault reported and the
// work carried on: the same rules as GRD's build_grid (grid_checks.h), which
// stops at the first fault instead. For the programs that show or check a
// grid without printing it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "generator/grid_checks.h"

constexpr std::size_t no_clue = static_cast<std::size_t>(-1);

enum class FaultKind {
    reader,                                                           // the data file's form
    grid_size, invalid_solution, duplicate_placing, placing,          // GRD refuses the grid
    unfilled,                                                         // letters still unknown (`?`)
    phantom, duplicate_solution, dangling_reference, house_rule,      // warnings of the grid report
};

// One fault in the data file: for those GRD refuses, with GRD's text.
struct Fault {
    int line = 0;    // 1-based in the data file; 0 for the file as a whole
    int column = 0;  // 1-based; 0 when no column applies
    std::string message;
    FaultKind kind = FaultKind::placing;
    Placing placing = Placing::placed;  // for placing faults
    std::size_t clue = no_clue;         // the clue at fault, in PlacedGrid::puzzle
    std::size_t other = no_clue;        // the clue it meets, when one is known
    int cell = -1;                      // the grid cell where they meet
};

// Two words that want different letters in one cell.
struct Clash {
    std::size_t word;   // the word that found the cell taken
    std::size_t other;  // the word whose letter holds it
    int column, row;    // 0-based cell
};

struct PlacedGrid {
    Puzzle puzzle;  // in placing order, solutions normalised, numbered
    Grid grid;      // empty when the dimensions cannot be held
    std::vector<Fault> faults;
    std::vector<Clash> clashes;
    std::vector<std::size_t> unplaced;  // clues left out of the grid: invalid solution, off the grid
    std::vector<Phantom> phantoms;      // across, then down, each in reading order
    bool has_grid() const { return !grid.empty(); }
};

// Places `puzzle` as GRD would, carrying on past every fault: a clue with an
// invalid solution or off the grid is left out, an unknown letter (`?`) is
// placed as a cell still to fill (a fault GRD would refuse; a crossing
// word's letter fills the cell), a word with a fault is
// placed as far as it goes (an occupied cell keeps its first letter).
// `direction_words` name the directions in messages (the data file's words
// unless a setup file gives others).
PlacedGrid place_puzzle(Puzzle puzzle, const char* const* direction_words = data_file_direction_words);

// "3 of 5 letters of 14 Across are not yet filled".
std::string unfilled_message(const Clue& clue, int unknown, int letters);

// The fault's text and, for a placing fault that meets another word, that
// word: "...: occupied cell (character 1); the cell holds the A of `ASH'
// (line 4)".
std::string fault_description(const PlacedGrid& placed, const Fault& fault);
