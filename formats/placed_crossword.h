// The exporters' crossword made from the data file's puzzle once GRD's
// placement and numbering have run on it.
#pragma once

#include <vector>

#include "common/clues.h"
#include "formats/crossword.h"

namespace formats {

// `placed` holds the clues numbered, `cells` the placed grid (width x
// height, ' ' where no letter stands). A clue text that refers to another
// clue's solution (=SOLUTION, ~SOLUTION) becomes the words GRD prints for
// it with its default setup ("See 4 Across", "Compare 4 Across").
Crossword placed_crossword(const Puzzle& placed, const std::vector<Cell>& cells);

}  // namespace formats
