// The printer setup file: the twenty strings that make up every piece of text
// written around the clues and the cells of the grid.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/text_render.h"

namespace dos {
class TextFile;
}

constexpr int setup_string_count = 20;
constexpr std::size_t max_setup_string = 511;  // built in a 512-character buffer

// The strings by their place in the setup file.
enum SetupString {
    setup_list_heading,        // 0: title, author
    setup_down_heading,        // 1
    setup_clue_line,           // 2: number, clue text or reference, length suffix
    setup_list_end,            // 3
    setup_clear_cell,          // 4: number text
    setup_solved_cell,         // 5: number text, letter
    setup_number_text,         // 6: number
    setup_black_cell,          // 7
    setup_cell_separator,      // 8
    setup_line_end,            // 9
    setup_matrix_heading,      // 10: width, height
    setup_ruler_piece,         // 11
    setup_matrix_end,          // 12
    setup_lengths_start,       // 13 (text)
    setup_lengths_end,         // 14 (text)
    setup_lengths_separator,   // 15
    setup_same_reference,      // 16: number, direction word
    setup_similar_reference,   // 17: number, direction word
    setup_across_word,         // 18 (text)
    setup_down_word,           // 19 (text)
};

// The strings read, kept for the whole run.
extern std::array<std::string, setup_string_count> setup_strings;
inline const std::string& setup(SetupString which) { return setup_strings[which]; }

// What the setup file's escape declaration asks for: a comment line
// "%gridsmith: escape=KIND" (html, latex, postscript or none) before its last
// string. Without one, none: the data file's texts are copied byte for byte.
extern EscapeKind setup_escape;

// Reads the twenty strings; a file that cannot be opened or read ends the
// program (status 1), a fault in it ends the program with status 2.
bool read_setup(const char* file_name);
// Reads the string of place `index`; nothing at the end of the file. An
// escape declaration on the way is noted in setup_escape.
std::optional<std::string> read_setup_string(dos::TextFile& file, int index);
// Expands \n and \t; a backslash and the character after it are dropped
// otherwise, a backslash at the very end too.
void expand_escapes(std::string& piece);
