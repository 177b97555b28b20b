// The grid that `fill` and `words --grid` work on: a data file (its clues
// give the lights, its letters are fixed, `?` is to be filled) or a grid
// file, told apart by their contents.
#pragma once

#include <optional>
#include <string>

#include "fill/pattern.h"

struct PatternInput {
    fill::Pattern pattern;
    bool from_data_file = false;
};

enum class PatternProblem { none, unreadable, faults };

// Reads the file; its faults are reported in the form compilers use.
// Nothing when it cannot be read (`problem` unreadable) or has faults
// (faults), a pattern without lights among them.
std::optional<PatternInput> read_pattern(const std::string& path, PatternProblem& problem);
