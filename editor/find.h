// Finding a clue by a text in its solution or clue text (F3 in the list).
#pragma once

#include <string>

// Asks for the text, offering the last one searched for, and gives the
// index of the next clue after `current` (round to the first) that holds
// it, ignoring case; -1 when the question was left with Esc, or when no
// clue holds it, which is then shown in the error window.
int find_clue(int current);

// True when `text` holds `wanted`, ignoring case (ASCII and Latin-1
// letters), both read by the shared encoding rule.
bool holds_text(const std::string& text, const std::u32string& wanted);
std::u32string folded(const std::string& text);
