// The editing forms: a clue, the puzzle's size, title and author, and the
// field editors they are made of.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/clues.h"

void add_new_clue();
bool clue_form(Clue& clue);
// The clue's text alone (the grid view's Enter); false after Esc.
bool clue_text_form(Clue& clue);
bool puzzle_form();

bool edit_text_field(std::optional<std::string>& field, const char* question);
bool edit_solution_field(std::optional<std::string>& field, const char* question);
bool edit_number_field(std::int16_t& value, const char* question, int offset);
int digits_only(int key);

constexpr int text_field_size = 55;
constexpr int number_field_size = 10;
