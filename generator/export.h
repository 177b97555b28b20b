// The export: the puzzle as a Verbalon matrix file (.PUZ) and clue file
// (.CLU), written instead of the printed output.
#pragma once

#include "generator/placement.h"

constexpr int vbl_columns = 36;
constexpr int vbl_rows = 22;

void export_puzzle(const char* data_file_name, const Grid& grid);
