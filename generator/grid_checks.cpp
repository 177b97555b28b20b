#include "generator/grid_checks.h"

#include <algorithm>

#include "common/diagnostics.h"
#include "generator/setup_file.h"
#include "platform/dos.h"

namespace {

const char* text_of(const std::optional<std::string>& text) { return text ? text->c_str() : ""; }

// Refused before anything is allocated: the grid could not be held.
void check_dimensions() {
    const long cells = static_cast<long>(puzzle.width) * puzzle.height;
    if (puzzle.width < 1 || puzzle.height < 1 || cells > max_grid_cells)
        fatal_error("A crossword of %d by %d cells cannot be generated: width and height must be at least 1 "
                    "and the grid at most %d cells",
                    puzzle.width, puzzle.height, max_grid_cells);
}

void check_solutions() {
    dos::std_out().write("Checking solutions for validity\n");
    for (Clue& clue : puzzle.clues) {
        if (!valid_solution(clue))
            fatal_error("Invalid solution %s to clue %s", text_of(clue.solution), text_of(clue.clue_text));
        normalise_solution(clue);
    }
}

bool is_positioned(const Clue& clue) { return clue.row >= 0; }

// Clues without a position are skipped by placement, so they are no
// duplicates of anything.
void check_duplicates() {
    const Clue* previous = nullptr;
    for (const Clue& clue : puzzle.clues) {
        if (!is_positioned(clue)) continue;
        if (previous && clue_cell(clue) == clue_cell(*previous) && clue.direction == previous->direction)
            fatal_error("Duplicate placing at %d, %d, %s: %s and %s", clue.column, clue.row,
                        direction_word(clue.direction), clue.solution->c_str(), previous->solution->c_str());
        previous = &clue;
    }
}

// Reading order of the start cells; an across and a down clue that start in
// the same cell share their number. Clues without a position get 0.
void number_clues() {
    dos::std_out().write("Generating clue numbers\n");
    int count = 0, last_index = -1;
    for (Clue& clue : puzzle.clues) {
        if (!is_positioned(clue)) {
            clue.number = 0;
            continue;
        }
        if (clue_cell(clue) > last_index) {
            ++count;
            last_index = clue_cell(clue);
        }
        clue.number = static_cast<std::int16_t>(count);
    }
}

void report_utilization(const Grid& grid) {
    long used = std::count_if(grid.begin(), grid.end(), [](const Cell& cell) { return cell.letter != ' '; });
    dos::std_out().printf("Utilization: %ld of %ld cells (%1.1f%%)\n", used, static_cast<long>(grid.size()),
                          used * 100.0 / puzzle.width / puzzle.height);
}

}  // namespace

const char* direction_word(int direction) {
    return setup(direction == direction_across ? setup_across_word : setup_down_word).c_str();
}

Grid build_grid() {
    check_dimensions();
    check_solutions();
    std::stable_sort(puzzle.clues.begin(), puzzle.clues.end(),
                     [](const Clue& a, const Clue& b) { return placing_order(a, b) < 0; });
    check_duplicates();
    number_clues();
    dos::std_out().write("Generating crossword matrix\n");
    Grid grid(static_cast<std::size_t>(puzzle.width) * static_cast<std::size_t>(puzzle.height));
    for (Cell& cell : grid) blank_cell(cell);
    // The second pass sees every word, so it finds a letter standing right
    // before or after a word that was placed before that letter was.
    place_all(grid);
    place_all(grid);
    scan_phantoms(grid);
    report_utilization(grid);
    return grid;
}
