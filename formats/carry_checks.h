// What a format that numbers the grid by itself (.puz, Exolve) needs of a
// puzzle: every light clued, no clue of one letter, every clue in the grid,
// and so the numbers its reader derives equal the ones GRD gives.
#pragma once

#include <string>
#include <vector>

#include "formats/crossword.h"
#include "formats/format_error.h"

namespace formats {

// What every format refuses: a clue that has no place in the grid.
Reasons unplaced_refusals(const Crossword& crossword, const std::string& format);

// Every reason the puzzle cannot be numbered by a reader as GRD numbers it;
// empty when it can. `format` names the format in the reasons (".puz").
Reasons numbering_refusals(const Crossword& crossword, const std::string& format);

}  // namespace formats
