// The figures by which setters and editors judge a grid, computed on the
// grid as placed (placed_grid.h), and the house rules that a grid may break.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/placed_grid.h"

// A light: a maximal run of two or more letter cells along a row or column.
struct Light {
    int column = 0;  // 0-based first cell
    int row = 0;
    int direction = direction_across;
    int length = 0;
};

enum class Symmetry { rotational_180, rotational_90, left_right, up_down, diagonal, anti_diagonal };

struct GridReport {
    int width = 0, height = 0;
    std::vector<Light> lights;        // across in reading order, then down
    int across_lights = 0, down_lights = 0;
    std::map<int, int> lengths;       // light length: how many
    double mean_length = 0;           // of the lights; 0 without any
    int cells = 0, letters = 0, blocks = 0;  // a block is a cell with no letter
    int unfilled = 0;                 // letter cells whose letter is not yet chosen
    int checked = 0, unchecked = 0;   // letter cells in two lights, or fewer
    int longest_unchecked_run = 0;    // consecutive unchecked cells within one light
    std::vector<bool> unchecked_cells;  // by cell, in the grid's order: a letter cell not checked
    std::vector<Symmetry> symmetries; // of the block pattern, in the order of the enum
    int regions = 0;                  // 4-connected regions of letter cells
    std::vector<std::size_t> short_words;  // clues of one or two letters
    std::vector<std::string> duplicates;   // solutions two or more clues share, each once
    std::vector<std::size_t> dangling_references;  // clues whose reference names no clue's solution
};

// The report of a placed grid; all figures 0 when it has no grid.
GridReport grid_report(const PlacedGrid& placed);

// "rotational-180", "left-right", ...
const char* symmetry_name(Symmetry symmetry);

enum class HouseRules { american, british };
std::optional<HouseRules> house_rules_named(std::string_view name);

// What is worth a warning in a grid that GRD accepts: phantom words,
// duplicates, references that point nowhere, and (with `rules`) every house
// rule broken. In that order; each with its clue's line where it has one.
std::vector<Fault> grid_warnings(const PlacedGrid& placed, const GridReport& report,
                                 std::optional<HouseRules> rules);
