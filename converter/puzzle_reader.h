// Reading a puzzle kept as a matrix file (.PUZ) and a clue file (.CLU) into
// the puzzle and a matrix of cells.
#pragma once

#include <string>
#include <vector>

#include "common/clues.h"
#include "converter/param_list.h"

namespace dos {
class TextFile;
}

constexpr const char* matrix_header = "GRDCNV - Error detected in VBL matrix file\n";
constexpr const char* clue_file_header = "GRDCNV - Error detected in clue file\n";
constexpr std::size_t max_clue_text = 255;

// Both replace the extension of `name` in place (".PUZ", ".CLU"; a buffer of
// extended_name_size characters), read the
// file and return true when no fault has been counted. The matrix holds
// puzzle.width x puzzle.height cells in row order.
bool read_matrix_file(char* name, std::vector<Cell>& matrix);
bool read_clue_file(char* name);

bool read_clue_header(dos::TextFile& file);
// Reads the next line; appends a clue when it holds a token. False at the end.
bool read_clue_line(dos::TextFile& file, Clue& clue);

// Replaces every `mark` by the list's strings in turn. False, with `text` left
// as it was, when the result would exceed 255 characters.
bool substitute_marks(std::string& text, char mark, const ParamNode* list);
// Removes trailing blanks and tabs.
char* trim_trailing(char* text);
