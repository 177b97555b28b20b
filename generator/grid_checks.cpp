/*
 * Turns the global puzzle into a filled grid and stops the run at a fault. build_grid checks the
 * size and the solutions, sorts the clues, refuses duplicates, numbers the clues and places the
 * letters. The search for duplicates and the numbering look back only to the latest positioned
 * clue, so both depend on the sort. The fault and message functions merely return text, and the
 * local checks pass it to fatal_error.
 */
#include "generator/grid_checks.h"

#include <algorithm>

#include "common/diagnostics.h"
#include "generator/format.h"
#include "generator/setup_file.h"
#include "platform/dos.h"

namespace {

const char* text_of(const std::optional<std::string>& text) { return text ? text->c_str() : ""; }

// A negative row marks a clue without a position.
bool is_positioned(const Clue& clue) { return clue.row >= 0; }

// An empty message means no fault. The text goes through "%s" because it can quote the puzzle,
// where a percent sign must not act as a directive.
void fail_if(const std::string& message) {
    if (!message.empty()) fatal_error("%s", message.c_str());
}

// Refused before anything is allocated: the grid could not be held.
void check_dimensions() { fail_if(dimensions_fault(puzzle)); }

void check_solutions() {
    dos::std_out().write("Checking solutions for validity\n");
    for (Clue& clue : puzzle.clues) {
        // Checked before normalising, so the message quotes the solution as it stood.
        if (!valid_solution(clue)) fail_if(invalid_solution_message(clue));
        normalise_solution(clue);
    }
}

void check_duplicates() {
    for (auto [clue, previous] : duplicate_placings(puzzle)) {
        const Clue& a = puzzle.clues[clue];
        fail_if(duplicate_placing_message(a, puzzle.clues[previous], direction_word(a.direction)));
    }
}

void report_utilization(const Grid& grid) {
    // A blank letter marks an unused cell: 20 letters in a 5 by 5 grid give 80.0%.
    long used = std::count_if(grid.begin(), grid.end(), [](const Cell& cell) { return cell.letter != ' '; });
    dos::std_out().printf("Utilization: %ld of %ld cells (%1.1f%%)\n", used, static_cast<long>(grid.size()),
                          used * 100.0 / puzzle.width / puzzle.height);
}

}  // namespace

std::string dimensions_fault(const Puzzle& puzzle) {
    const long cells = static_cast<long>(puzzle.width) * puzzle.height;
    // Each side is tested by itself, since two negative sides have a positive product: -5 by -5
    // would pass as 25 cells.
    if (puzzle.width >= 1 && puzzle.height >= 1 && cells <= max_grid_cells) return {};
    return formatted("A crossword of %d by %d cells cannot be generated: width and height must be at least 1 "
                     "and the grid at most %d cells",
                     {FormatValue::of(puzzle.width), FormatValue::of(puzzle.height), FormatValue::of(max_grid_cells)});
}

std::string invalid_solution_message(const Clue& clue) {
    return formatted("Invalid solution %s to clue %s",
                     {FormatValue::of(text_of(clue.solution)), FormatValue::of(text_of(clue.clue_text))});
}

void sort_placing_order(Puzzle& puzzle) {
    const int width = puzzle.width;
    // The sort is stable, so of two clues with the same placing the one that stood first stays
    // first and is reported as the previous one.
    stable_sort_clues(puzzle.clues, [width](const Clue& a, const Clue& b) { return placing_order(a, b, width) < 0; });
}

// Clues without a position are skipped by placement, so they are no
// duplicates of anything.
std::vector<std::pair<std::size_t, std::size_t>> duplicate_placings(const Puzzle& puzzle) {
    // Expects sorted clues. Three clues with one placing at indexes 0, 1 and 2 give the pairs (1,
    // 0) and (2, 1).
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    const Clue* previous = nullptr;
    std::size_t previous_index = 0;
    for (std::size_t i = 0; i < puzzle.clues.size(); ++i) {
        const Clue& clue = puzzle.clues[i];
        if (!is_positioned(clue)) continue;
        if (previous && clue_cell(clue, puzzle.width) == clue_cell(*previous, puzzle.width) &&
            clue.direction == previous->direction)
            pairs.emplace_back(i, previous_index);
        previous = &clue;
        previous_index = i;
    }
    return pairs;
}

std::string duplicate_placing_message(const Clue& clue, const Clue& previous, const char* direction_word) {
    return formatted("Duplicate placing at %d, %d, %s: %s and %s",
                     {FormatValue::of(clue.column), FormatValue::of(clue.row), FormatValue::of(direction_word),
                      FormatValue::of(text_of(clue.solution)), FormatValue::of(text_of(previous.solution))});
}

void number_clues(Puzzle& puzzle) {
    // Starting at -1 lets cell 0 open number 1. Clues that share a cell share its number: cells 0,
    // 0, 2, 4 are numbered 1, 1, 2, 3.
    int count = 0, last_index = -1;
    for (Clue& clue : puzzle.clues) {
        if (!is_positioned(clue)) {
            clue.number = 0;
            continue;
        }
        if (clue_cell(clue, puzzle.width) > last_index) {
            ++count;
            last_index = clue_cell(clue, puzzle.width);
        }
        clue.number = static_cast<std::int16_t>(count);
    }
}

Grid blank_grid(const Puzzle& puzzle) {
    // The sides must have been checked before, as a negative one would turn into a huge size here.
    Grid grid(static_cast<std::size_t>(puzzle.width) * static_cast<std::size_t>(puzzle.height));
    for (Cell& cell : grid) blank_cell(cell);
    return grid;
}

// Reads the setup strings, so the setup file has to be read first; run_generator does so.
const char* direction_word(int direction) {
    return setup(direction == direction_across ? setup_across_word : setup_down_word).c_str();
}

// Also changes the puzzle: afterwards its solutions are normalised and its clues sorted and
// numbered, which is how the outputs find them.
Grid build_grid() {
    check_dimensions();
    check_solutions();
    sort_placing_order(puzzle);
    check_duplicates();
    dos::std_out().write("Generating clue numbers\n");
    number_clues(puzzle);
    dos::std_out().write("Generating crossword matrix\n");
    Grid grid = blank_grid(puzzle);
    // The second pass sees every word, so it finds a letter standing right
    // before or after a word that was placed before that letter was.
    place_all(grid);
    place_all(grid);
    scan_phantoms(grid);
    report_utilization(grid);
    return grid;
}
