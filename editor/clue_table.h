// The editor's clue table, kept in editing order: solution, then row, then
// column, then direction, then clue text.
#pragma once

#include <optional>
#include <string>

#include "common/clues.h"

// Set whenever the table gains or loses clues: the clue list measures its
// columns again before it shows a line.
extern bool widths_stale;

int editing_order(const Clue& a, const Clue& b);
// Adds a copy of the record in its sorted place; false (table unchanged)
// when the table cannot grow.
bool add_sorted(const Clue& clue);
// Appends without sorting, for a load that sorts once at its end.
bool append_unsorted(const Clue& clue);
void sort_clue_table();
// Sorts clues, the table's or another's, into editing order.
void sort_in_editing_order(std::vector<Clue>& clues);
void delete_clue(int index);
void empty_clue_table();
