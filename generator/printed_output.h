// The printed output: the clue list and the matrix, every piece of text
// around the clues and the cells a setup string.
#pragma once

#include <string>

#include "generator/placement.h"

namespace dos {
class TextFile;
}

// Longest suffix, reference or number text: they are built in 256-character
// buffers, and what does not fit is cut.
constexpr std::size_t work_text_limit = 255;

// Writes the clue list file and then the matrix file (appended to the clue
// list when both names are the same).
void write_outputs(const Grid& grid);

// Sorts the clue table in listing order and writes the list.
void write_clue_list(dos::TextFile& stream);
std::string length_suffix(const Clue& clue);
// Notes, for the references of the clue list, the first clue of every
// solution in the table's present order.
void index_references();
std::string clue_reference(const Clue& clue);
void write_matrix(dos::TextFile& stream, const Grid& grid);
void write_cell(dos::TextFile& stream, const Cell& cell);
