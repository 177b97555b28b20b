// The JSON of an ipuz file read in one pass, keeping only what import looks
// at: the kind, the dimensions, the title and author, the block and empty
// marks, the two grids with each cell's number, letters, circle and bars,
// and the clue lists with each clue's number, label, text, enumeration and
// first cell; of the copyright, notes, intro and explanation only that they
// are there. Everything else is read past and not stored, and a container
// where a scalar belongs is kept empty. So time and memory grow with the
// input alone, however it is nested.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace formats {

// The parts as JSON, shaped as in the file. Throws FormatError for
// malformed JSON, nesting deeper than any ipuz file needs, or more values
// in the parts kept than any puzzle a data file holds could have.
nlohmann::json read_ipuz_parts(std::string_view json);

}  // namespace formats
