/*
 * Converts between placed grids, the cells and lights the fill engine works on, and the puzzles,
 * files and messages handed back. pattern_of finds the lights of a placed grid, gives each a clue,
 * has place_puzzle number them and then derives the engine's lights from the numbered clues, so
 * that one index serves clues, lights and spellings. placed_grid_of leads a bare grid file into
 * the same path. After a fill, filled_puzzle and grid_file_of combine the pattern with the
 * engine's cells, and why_no_fill words a failure.
 */
#include "fill/pattern.h"

#include <cstdio>

#include "generator/grid_report.h"

namespace fill {

namespace {

// Cells are numbered row by row, so a step down adds the width: in a grid 15 wide, three cells
// down from column 2, row 1 are 17, 32 and 47. The caller must keep the run inside the grid.
std::vector<int> cells_of(const Clue& clue, int width, int length) {
    std::vector<int> cells;
    const int step = clue.direction == direction_across ? 1 : width;
    for (int i = 0, cell = clue.column + clue.row * width; i < length; ++i, cell += step) cells.push_back(cell);
    return cells;
}

// Serves clues and report lights alike, since it reads only the start and the direction. When two
// clues share both, the first one wins.
template <typename Start>
const Clue* clue_starting(const Puzzle& puzzle, const Start& start) {
    for (const Clue& clue : puzzle.clues)
        if (clue.column == start.column && clue.row == start.row && clue.direction == start.direction) return &clue;
    return nullptr;
}

}  // namespace

Pattern pattern_of(const PlacedGrid& placed, const std::vector<int>* row_lines) {
    Pattern pattern;
    if (!placed.has_grid()) return pattern;
    const int width = placed.puzzle.width;
    pattern.width = width;
    pattern.height = placed.puzzle.height;
    Puzzle lights;
    lights.width = placed.puzzle.width;
    lights.height = placed.puzzle.height;
    lights.title = placed.puzzle.title;
    lights.author = placed.puzzle.author;
    for (const Light& light : grid_report(placed).lights) {
        Clue clue;
        clue.direction = static_cast<std::int16_t>(light.direction);
        clue.column = static_cast<std::int16_t>(light.column);
        clue.row = static_cast<std::int16_t>(light.row);
        const Clue* given = clue_starting(placed.puzzle, light);
        clue.clue_text = given && given->clue_text ? *given->clue_text : std::string();
        if (given) {
            clue.source_line = given->source_line;
            clue.source_column = given->source_column;
        } else if (row_lines && static_cast<std::size_t>(light.row) < row_lines->size()) {
            clue.source_line = (*row_lines)[static_cast<std::size_t>(light.row)];
        }
        std::string letters;
        for (int cell : cells_of(clue, width, light.length)) letters += placed.grid[static_cast<std::size_t>(cell)].letter;
        // The solution must span the whole light, unknown letters included, because its size is
        // read back below as the light's length.
        clue.solution = letters;
        lights.clues.push_back(std::move(clue));
    }
    // The placement numbers them as GRD does, in placing order.
    pattern.puzzle = place_puzzle(std::move(lights)).puzzle;
    // Every cell starts as a block, and a blank in the placed grid leaves it so.
    pattern.problem.cells.assign(placed.grid.size(), block_cell);
    for (std::size_t c = 0; c < placed.grid.size(); ++c) {
        const char letter = placed.grid[c].letter;
        if (letter != ' ') pattern.problem.cells[c] = letter == unknown_letter ? open_cell : letter;
    }
    for (const Clue& clue : pattern.puzzle.clues) {
        pattern.problem.lights.push_back(cells_of(clue, width, static_cast<int>(clue.solution->size())));
        // Looked up afresh from start and direction, because an index into the numbered clues says
        // nothing about the order of the input's clues.
        const Clue* given = clue_starting(placed.puzzle, clue);
        pattern.spellings.push_back(given ? given->solution : std::nullopt);
    }
    return pattern;
}

PlacedGrid placed_grid_of(const GridFile& grid) {
    // No clues are set here, so pattern_of takes each light as new, with an empty text and no
    // spelling.
    PlacedGrid placed;
    placed.puzzle.width = static_cast<std::int16_t>(grid.width);
    placed.puzzle.height = static_cast<std::int16_t>(grid.height);
    placed.grid.resize(grid.cells.size());
    for (std::size_t c = 0; c < grid.cells.size(); ++c) {
        blank_cell(placed.grid[c]);
        if (grid.cells[c] != block_cell) placed.grid[c].letter = grid.cells[c] == open_cell ? unknown_letter : grid.cells[c];
    }
    return placed;
}

std::string Pattern::light_name(std::size_t light) const {
    const Clue& clue = puzzle.clues[light];
    return std::to_string(clue.number) + (clue.direction == direction_down ? " Down" : " Across");
}

std::string Pattern::letters(std::size_t light, const std::vector<char>& cells) const {
    std::string text;
    for (int cell : problem.lights[light]) {
        const char c = cells[static_cast<std::size_t>(cell)];
        text += is_fixed_letter(c) ? c : unknown_letter;
    }
    return text;
}

int Pattern::light_at(int column, int row, int direction) const {
    // The column must lie inside the row, as only the cell number is compared: a column equal to
    // the width would name the first cell of the next row.
    const int cell = column + row * width;
    for (std::size_t l = 0; l < puzzle.clues.size(); ++l) {
        if (puzzle.clues[l].direction != direction) continue;
        for (int c : problem.lights[l])
            if (c == cell) return static_cast<int>(l);
    }
    return -1;
}

Puzzle filled_puzzle(const Pattern& pattern, const std::vector<char>& cells) {
    Puzzle filled = pattern.puzzle;
    for (std::size_t l = 0; l < filled.clues.size(); ++l) {
        const std::string letters = pattern.letters(l, cells);
        // Lights past the end of the spellings take the bare letters.
        filled.clues[l].solution = l < pattern.spellings.size() ? fitted_solution(pattern.spellings[l], letters) : letters;
    }
    return filled;
}

GridFile grid_file_of(const Pattern& pattern, const std::vector<char>& cells) {
    GridFile grid;
    grid.width = pattern.width;
    grid.height = pattern.height;
    grid.cells = cells;
    for (char& c : grid.cells)
        if (!is_fixed_letter(c) && c != open_cell) c = block_cell;
    return grid;
}

std::string why_no_fill(const Pattern& pattern, const FillResult& result, double time_limit) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", time_limit);
    switch (result.outcome) {
    case Outcome::timed_out: return std::string("no fill found in ") + seconds + " s";
    case Outcome::stopped: return "the fill was stopped";
    default: break;
    }
    // A negative light means that the failure belongs to no single light, so this must come before
    // the light is used as an index.
    if (result.light < 0) return "no fill exists: every way of filling the grid was tried";
    const auto light = static_cast<std::size_t>(result.light);
    const std::string named = pattern.light_name(light) + " " + pattern.letters(light, pattern.problem.cells);
    // With 3 lights of 15 letters and 2 entries between them, the message says that 3 lights are
    // to be filled and that the lists have 2 entries that fit them.
    if (result.reason == NoFillReason::too_few_entries) {
        const std::size_t entries = result.entries_for_them;
        return "no fill exists: " + std::to_string(result.lights_to_fill) + " lights of " +
               std::to_string(pattern.problem.lights[light].size()) + " letters are to be filled, and the word lists have " +
               std::to_string(entries) + (entries == 1 ? " entry that fits" : " entries that fit") +
               " them; no entry goes in twice";
    }
    if (result.reason == NoFillReason::too_long)
        return "no fill exists: " + named + " is longer than any entry of the word lists";
    return "no fill exists: " + named + " has no entry left";
}

}  // namespace fill
