// An imported puzzle made into the data file's crossword: start cells found
// from the clue numbers, solutions read off the grid (with the blanks of the
// enumeration), texts made data-file text, and the data file's limits kept.
#pragma once

#include <string>
#include <vector>

#include "common/clues.h"
#include "formats/imported_puzzle.h"

namespace formats {

struct DataFileResult {
    Puzzle puzzle;                      // clues in placing order, numbered as GRD numbers them
    std::vector<std::string> warnings;  // the importer's first, then the conversion's
    std::vector<std::string> errors;    // anything here: no data file can be written
};

DataFileResult to_data_file(const ImportedPuzzle& imported);

}  // namespace formats
