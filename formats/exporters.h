// The exporters: a placed, numbered crossword written in another program's
// format. Each throws Refusal, with every reason, for a puzzle its format
// cannot carry as it is; nothing is written then.
#pragma once

#include <string>

#include "formats/crossword.h"

namespace formats {

// ipuz version 2, UTF-8 JSON; markup kept as ipuz styled text.
std::string export_ipuz(const Crossword& crossword);
// The code page of .puz text. Across Lite reads Windows-1252; most other
// readers take the bytes as ISO-8859-1, which lacks the curly quotes, dashes
// and the rest that Windows-1252 has at 0x80 .. 0x9F.
enum class PuzCharset {
    iso_8859_1,    // those characters in their plain forms: ' " - -- ...
    windows_1252,  // those characters as their Windows-1252 bytes
};

// Across Lite .puz version 1.3, markup dropped.
std::string export_puz(const Crossword& crossword, PuzCharset charset = PuzCharset::iso_8859_1);
// The puzzle text of Exolve pages; `blank` writes 0 for every letter.
std::string export_exolve(const Crossword& crossword, bool blank);

}  // namespace formats
