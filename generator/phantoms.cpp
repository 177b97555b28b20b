// The search for phantom words: runs of two or more letters along a row or a
// column that do not start where a clue of that direction starts.
#include <algorithm>

#include "generator/grid_checks.h"
#include "platform/dos.h"

namespace {

enum class RunState { idle, first_letter, clue_word, phantom_word };

// True when a clue of `direction` starts at exactly (column, row). The clue
// table is sorted in placing order, so this is a bisection.
bool clue_starts_at(int direction, int column, int row) {
    Clue key;
    key.direction = static_cast<std::int16_t>(direction);
    key.column = static_cast<std::int16_t>(column);
    key.row = static_cast<std::int16_t>(row);
    auto before = [](const Clue& a, const Clue& b) { return placing_order(a, b) < 0; };
    auto [first, last] = std::equal_range(puzzle.clues.begin(), puzzle.clues.end(), key, before);
    return std::any_of(first, last, [&](const Clue& clue) { return clue.column == column && clue.row == row; });
}

struct RunScanner {
    int direction;
    int count = 0;
    RunState state = RunState::idle;
    int start_column = 0, start_row = 0;
    char first = ' ';

    void end_line() {
        if (state == RunState::phantom_word) dos::std_out().write("\n");
        state = RunState::idle;
    }

    void visit(const Cell& cell, int column, int row) {
        if (cell.letter == ' ') {
            end_line();
            return;
        }
        switch (state) {
        case RunState::idle:
            start_column = column;
            start_row = row;
            first = cell.letter;
            state = RunState::first_letter;
            break;
        case RunState::first_letter:
            if (clue_starts_at(direction, start_column, start_row)) {
                state = RunState::clue_word;
            } else {
                dos::std_out().printf("- Found at %d, %d: %c%c", start_row, start_column, first, cell.letter);
                ++count;
                state = RunState::phantom_word;
            }
            break;
        case RunState::phantom_word: dos::std_out().printf("%c", cell.letter); break;
        case RunState::clue_word: break;
        }
    }
};

}  // namespace

int scan_phantoms(const Grid& grid) {
    const int width = puzzle.width, height = puzzle.height;
    auto cell = [&](int column, int row) -> const Cell& { return grid[static_cast<std::size_t>(column + row * width)]; };

    dos::std_out().write("Scanning horizontally for phantom words\n");
    RunScanner across{direction_across};
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) across.visit(cell(column, row), column, row);
        across.end_line();
    }
    dos::std_out().write("Scanning vertically for phantom words\n");
    RunScanner down{direction_down};
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) down.visit(cell(column, row), column, row);
        down.end_line();
    }
    return across.count + down.count;
}
