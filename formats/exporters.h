// The exporters: a placed, numbered crossword written in another program's
// format. Each throws Refusal, with every reason, for a puzzle its format
// cannot carry as it is; nothing is written then.
#pragma once

#include <string>

#include "formats/crossword.h"

namespace formats {

// ipuz version 2, UTF-8 JSON; markup kept as ipuz styled text.
std::string export_ipuz(const Crossword& crossword);
// Across Lite .puz version 1.3, Windows-1252 text, markup dropped.
std::string export_puz(const Crossword& crossword);
// The puzzle text of Exolve pages; `blank` writes 0 for every letter.
std::string export_exolve(const Crossword& crossword, bool blank);

}  // namespace formats
