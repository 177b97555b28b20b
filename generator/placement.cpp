/*
 * Writes solutions into the grid one word at a time and finds what stands in their way. Position
 * and length are checked before a cell is touched, then the cells just beyond the word's end and
 * start, then each letter against what its cell holds. Faults after the fit test go through one
 * helper, which keeps the first and asks the handler whether to go on. A word stopped there leaves
 * in the grid what it had already written.
 */
#include "generator/placement.h"

#include <string>

#include "common/diagnostics.h"
#include "generator/format.h"

namespace {

int letter_count(const std::string& solution) {
    int n = 0;
    for (char c : solution)
        if (is_letter_cell(c)) ++n;
    return n;
}

bool is_blank(const Grid& grid, int index) { return grid[static_cast<std::size_t>(index)].letter == ' '; }

// A start that lies outside the grid in a way the length test below cannot
// see: such a word would touch cells that are not there.
bool starts_outside(const Clue& clue, int width, int height) {
    // The length test looks only along the word: an across word in row 5 of a 5-row grid would
    // pass it. Negative rows have already been returned as not positioned.
    return clue.column < 0 || clue.column >= width || clue.row >= height;
}

// Hands a fault to the handler; true when placing goes on.
bool goes_on(const PlaceOutcome& fault, PlaceOutcome& first, const PlacingFaultHandler* handler) {
    if (first.outcome == Placing::placed) first = fault;
    return handler != nullptr && (*handler)(fault);
}

// A letter not yet chosen meets any letter: the cell holds the known one.
bool letters_meet(char in_cell, char letter) {
    return in_cell == ' ' || in_cell == letter || in_cell == unknown_letter || letter == unknown_letter;
}

}  // namespace

PlaceOutcome place_word(const Clue& clue, Grid& grid, int width, int height, const PlacingFaultHandler* handler) {
    const int c = clue.column, r = clue.row;
    if (r < 0) return {Placing::not_positioned};
    const std::string& solution = *clue.solution;
    const int n = letter_count(solution);
    if (starts_outside(clue, width, height)) return {Placing::does_not_fit};
    const bool across = clue.direction == direction_across;
    if (across ? c + n > width : r + n > height) return {Placing::does_not_fit};
    PlaceOutcome first{Placing::placed};
    const int step = across ? 1 : width;
    int index = c + r * width;
    // At the edge there is no cell to test: in a grid 5 wide, 3 letters from column 2 of row 2
    // start at index 12, and index 15 already belongs to row 3.
    const bool reaches_edge = across ? c + n == width : r + n == height;
    const int after = index + n * step;
    if (!reaches_edge && !is_blank(grid, after) &&
        !goes_on({Placing::no_succeeding_blank, 0, after}, first, handler))
        return first;
    // Set before the preceding cell is tested, so a word stopped by that test still leaves its
    // number.
    grid[static_cast<std::size_t>(index)].number = clue.number;
    const bool at_edge = across ? c == 0 : r == 0;
    if (!at_edge && !is_blank(grid, index - step) &&
        !goes_on({Placing::no_preceding_blank, 0, index - step}, first, handler))
        return first;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        char letter = solution[i];
        // A skipped character advances i but not index: after one skip, character 4 belongs in the
        // word's third cell.
        if (!is_letter_cell(letter)) continue;
        Cell& cell = grid[static_cast<std::size_t>(index)];
        if (letters_meet(cell.letter, letter)) {
            if (cell.letter == ' ' || cell.letter == unknown_letter) cell.letter = letter;
        } else if (!goes_on({Placing::occupied, static_cast<int>(i) + 1, index}, first, handler)) {
            return first;
        }
        // Also taken after an occupied cell, so the remaining letters keep their places.
        index += step;
    }
    return first;
}

PlaceOutcome place_word(const Clue& clue, Grid& grid) { return place_word(clue, grid, puzzle.width, puzzle.height); }

std::string placing_message(const Clue& clue, const PlaceOutcome& fault) {
    const FormatValue word = FormatValue::of(*clue.solution), column = FormatValue::of(clue.column),
                      row = FormatValue::of(clue.row);
    switch (fault.outcome) {
    case Placing::placed:
    case Placing::not_positioned: return {};
    case Placing::does_not_fit: return formatted("Word %s does not fit at %d, %d!", {word, column, row});
    case Placing::no_preceding_blank:
        return formatted("Cannot place `%s' at %d, %d: no preceeding blank cell", {word, column, row});
    case Placing::no_succeeding_blank:
        return formatted("Cannot place `%s' at %d, %d: no succeeding blank cell", {word, column, row});
    case Placing::occupied:
        return formatted("Cannot place `%s' at %d, %d: occupied cell (character %d)",
                         {word, column, row, FormatValue::of(fault.character)});
    }
    return {};
}

void place_all(Grid& grid) {
    for (const Clue& clue : puzzle.clues) {
        // A clue without a position gives an empty message and is passed over.
        const std::string message = placing_message(clue, place_word(clue, grid));
        if (!message.empty()) fatal_error("%s", message.c_str());
    }
}
