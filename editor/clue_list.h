// The clue list behind "Display/Edit Clues".
#pragma once

void clue_list();
const char* format_clue_line(int index, void* table);
void measure_columns();
int list_key(int key, void* context, int current);

constexpr int list_line_length = 55;
