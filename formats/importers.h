// The importers: a file of another program read into an imported puzzle.
// Each throws FormatError when the file is not a sound puzzle of its format.
#pragma once

#include <string_view>

#include "formats/imported_puzzle.h"

namespace formats {

// Across Lite .puz of any version: checksums verified (a wrong one is a
// warning), text from Windows-1252 (or UTF-8 from version 2), ':' a block
// as '.' is, a locked solution refused.
ImportedPuzzle import_puz(std::string_view bytes);

// ipuz of a crossword kind: styled text kept as markup.
ImportedPuzzle import_ipuz(std::string_view bytes);

// The JSON of an ipuz file: without a leading UTF-8 byte order mark, and
// without the wrapper ipuz( ... ) that lets a web page load the file as a
// script.
std::string_view ipuz_json(std::string_view bytes);
// True when the bytes look like an ipuz file: a JSON object, bare or wrapped.
bool looks_like_ipuz(std::string_view bytes);

// True when the bytes look like the text matrix .PUZ that GRDCNV reads.
bool looks_like_text_matrix(std::string_view bytes);

}  // namespace formats
