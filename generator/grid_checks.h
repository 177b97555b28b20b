// The checks and the numbering that turn the clue table into a placed,
// numbered grid, and the search for phantom words in it.
#pragma once

#include "generator/placement.h"

constexpr int max_grid_cells = 16383;  // the grid's size in bytes is a 16-bit value

// Checks and normalises the solutions, sorts the clues in placing order,
// refuses duplicate placings, numbers the clues, places every word twice and
// scans for phantom words. Every problem but a phantom word ends the program.
Grid build_grid();
// Reports the runs of two or more letters that no clue accounts for and
// returns their count.
int scan_phantoms(const Grid& grid);
// The direction word of the setup file.
const char* direction_word(int direction);
