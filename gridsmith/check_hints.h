// The hints a newcomer needs where the reader's and placement's own words,
// kept as GRD prints them, do not say what to do: each added to check's
// findings (and so to export's) by a small rule of its own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "generator/placed_grid.h"

struct CheckResult;

// Every hint, on the findings before a line's faults are counted together.
void add_newcomer_hints(CheckResult& result);

// A line whose reader faults follow from a text without its double quotes,
// or a double quote inside a text, as one fault that says what the line
// needs. `lines` holds the text of each line the reader found a fault in.
void join_quoting_faults(std::vector<Fault>& faults, const std::map<int, std::string>& lines);

// What a solution may hold, for a clue whose solution is invalid.
std::string solution_hint(const Clue& clue);

// For a file with no size, title and author that is an Across Lite or ipuz
// puzzle: the command that makes a data file of it; empty otherwise.
std::string other_format_hint(const std::string& path, const std::string& contents);
