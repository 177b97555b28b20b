// A grid to fill, as the engine takes it: every light of the grid a clue,
// numbered as GRD numbers them, and the cells and lights of the engine's
// problem in the same order. Built from the shared placement, so the lights
// are those every other program sees.
#pragma once

#include <string>
#include <vector>

#include "fill/engine.h"
#include "fill/grid_file.h"
#include "generator/placed_grid.h"

namespace fill {

struct Pattern {
    int width = 0, height = 0;
    // A clue for every light in placing order: the text of the input's
    // clue with the same start and direction (or an empty one for a new
    // light), the light's letters as the solution, `?` where unknown.
    Puzzle puzzle;
    Problem problem;  // problem.lights[i] is puzzle.clues[i]
    // The input clue's solution for each light, whose blanks and lower case
    // the filled solution keeps; none for a new light.
    std::vector<std::optional<std::string>> spellings;

    // "14 Across".
    std::string light_name(std::size_t light) const;
    // The light's letters in `cells`, `?` where unknown.
    std::string letters(std::size_t light, const std::vector<char>& cells) const;
    // The light through the cell (0-based) in the direction; -1 for none.
    int light_at(int column, int row, int direction) const;
};

// The pattern of a placed grid: every maximal run of two or more cells
// across or down is a light; a cell that holds `?` is to be filled. The
// placement should have no faults but unfilled letters (a clash leaves its
// cell with one of the two letters).
// Each light's clue keeps the line of the input's clue for it, or with
// `row_lines` the line of its start cell's row.
Pattern pattern_of(const PlacedGrid& placed, const std::vector<int>* row_lines = nullptr);
// A grid file's grid, placed: its rows and columns as the clues of a
// data file would place them.
PlacedGrid placed_grid_of(const GridFile& grid);
// Why a fill that ended without one found none: "no fill exists: 14 Across
// ?A?E? has no entry left", "no fill found in 60 s" (`time_limit`).
std::string why_no_fill(const Pattern& pattern, const FillResult& result, double time_limit);

// The pattern's puzzle with each clue's solution taken from `cells`.
Puzzle filled_puzzle(const Pattern& pattern, const std::vector<char>& cells);
// The pattern's cells as a grid file.
GridFile grid_file_of(const Pattern& pattern, const std::vector<char>& cells);

}  // namespace fill
