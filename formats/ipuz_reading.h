// The JSON of an ipuz file read in one pass, keeping only what import looks
// at: the kind, the dimensions, the title and author, the block and empty
// marks, the two grids with each cell's number, letters, circle and bars,
// and the clue lists with each clue's number, label, text, enumeration and
// first cell; of the copyright, notes, intro and explanation only that they
// are there. Everything else is read past and not stored, and a container
// where a scalar belongs is kept empty. So time and memory grow with the
// input alone, however it is nested.
//
// RapidJSON reads it: it reads several times faster than a general JSON
// library, and its document keeps every value in one memory pool.
#pragma once

#include <string>
#include <string_view>

#include "formats/rapidjson_config.h"

namespace formats {

using IpuzValue = rapidjson::Value;

// The parts, shaped as in the file, in the order the file gives them; a
// name given twice in an object is there twice. Throws FormatError for
// malformed JSON, nesting deeper than any ipuz file needs, or more values
// in the parts kept than any puzzle a data file holds could have.
rapidjson::Document read_ipuz_parts(std::string_view json);

// The value an object gives a name, the last where the name is given more
// than once, as JSON readers take it; null when there is none.
const IpuzValue* ipuz_member(const IpuzValue& object, std::string_view name);

// A value as JSON text, for messages.
std::string ipuz_text(const IpuzValue& value);

}  // namespace formats
