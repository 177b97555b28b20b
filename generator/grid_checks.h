// The checks and the numbering that turn the clue table into a placed,
// numbered grid, and the search for phantom words in it. Each rule is one
// function on a puzzle; build_grid applies them to the program's puzzle the
// way GRD does, ending the program at the first fault.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "generator/placement.h"

constexpr int max_grid_cells = 16383;  // the grid's size in bytes is a 16-bit value

// GRD's text when the puzzle's grid cannot be held; empty when it can.
std::string dimensions_fault(const Puzzle& puzzle);
// GRD's text for a clue whose solution is not letters and blanks.
std::string invalid_solution_message(const Clue& clue);
// Sorts the clues in placing order (stable: the file's order among equals).
void sort_placing_order(Puzzle& puzzle);
// In a puzzle in placing order, every pair of positioned clues that start in
// the same cell in the same direction: (clue, the one placed before it).
std::vector<std::pair<std::size_t, std::size_t>> duplicate_placings(const Puzzle& puzzle);
std::string duplicate_placing_message(const Clue& clue, const Clue& previous, const char* direction_word);
// Reading order of the start cells; an across and a down clue that start in
// the same cell share their number. Clues without a position get 0.
void number_clues(Puzzle& puzzle);
// The puzzle's grid, every cell blank.
Grid blank_grid(const Puzzle& puzzle);

// Checks and normalises the solutions, sorts the clues in placing order,
// refuses duplicate placings, numbers the clues, places every word twice and
// scans for phantom words. Every problem but a phantom word ends the program.
Grid build_grid();

// A run of two or more letters that no clue of its direction accounts for.
struct Phantom {
    std::string word;
    int column = 0;  // 0-based start cell
    int row = 0;
    int direction = direction_across;
};
// The phantom words of one direction in reading order; the puzzle is in
// placing order.
std::vector<Phantom> find_phantoms(const Puzzle& puzzle, const Grid& grid, int direction);
// Reports the runs of two or more letters that no clue accounts for and
// returns their count.
int scan_phantoms(const Grid& grid);
// The direction word of the setup file.
const char* direction_word(int direction);
