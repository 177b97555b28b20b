// Finding the words of the matrix among the clues' solutions.
#pragma once

#include <vector>

#include "common/clues.h"

constexpr std::size_t max_matrix_word = 255;

// Gives each clue whose solution is a word of the matrix that word's
// direction, column and row: across words before down words, so the last
// occurrence in that order wins; only the first of equal solutions is
// placed. A word without a clue is warned about on standard error; so,
// afterwards, is every clue left without a position (column and row -1).
void locate_solutions(const std::vector<Cell>& matrix);
