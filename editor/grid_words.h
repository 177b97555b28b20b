// The grid view's words from the fill engine: F4 lists the words that fit
// the current light, F5 fills every unknown cell.
#pragma once

#include <optional>
#include <string>

#include "generator/grid_report.h"
#include "generator/placed_grid.h"

// F4: the entries that fit `light` of the grid `cells` (placed gives the
// puzzle), with their scores, in a list; the chosen one, or nothing after
// Esc, without a word list or when none fits (the last two said).
std::optional<std::string> choose_word(const PlacedGrid& placed, const Grid& cells, const Light& light);

// F5: every unknown cell filled, in a window showing the search's progress;
// the cells after, or nothing when Esc stopped it or no fill exists (said,
// naming the light where the engine can).
std::optional<Grid> fill_unknown(const PlacedGrid& placed, const Grid& cells);
