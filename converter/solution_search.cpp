#include "converter/solution_search.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dos.h"

namespace {

// The search keeps, for each solution, the first clue that holds it, so a
// word is looked up in constant time rather than by walking the table.
struct Search {
    std::unordered_map<std::string_view, std::size_t> first_clue;
    std::vector<bool> placed;
};

Search index_solutions() {
    Search search;
    search.placed.assign(puzzle.clues.size(), false);
    search.first_clue.reserve(puzzle.clues.size());
    for (std::size_t i = 0; i < puzzle.clues.size(); ++i) {
        const auto& solution = puzzle.clues[i].solution;
        if (solution) search.first_clue.emplace(*solution, i);  // keeps the first
    }
    return search;
}

void assign_position(Search& search, const std::string& word, int column, int row, int direction) {
    if (word.size() < 2) return;
    // A word longer than any line can hold matches no solution.
    auto found = word.size() > max_matrix_word ? search.first_clue.end() : search.first_clue.find(word);
    if (found == search.first_clue.end()) {
        dos::std_err().printf("Warning: solution %s not found\n", word.c_str());
        return;
    }
    Clue& clue = puzzle.clues[found->second];
    clue.column = static_cast<std::int16_t>(column);
    clue.row = static_cast<std::int16_t>(row);
    clue.direction = static_cast<std::int16_t>(direction);
    search.placed[found->second] = true;
}

// Walks one line of cells (a row or a column) from (column, row), `count`
// cells, handing every run of letters to assign_position with its start.
void search_line(Search& search, const std::vector<Cell>& matrix, int column, int row, int count, int direction) {
    const int width = puzzle.width;
    const int column_step = direction == direction_across ? 1 : 0, row_step = 1 - column_step;
    std::string word;
    int start = 0;
    auto hand_over = [&] {
        if (word.empty()) return;
        assign_position(search, word, column + start * column_step, row + start * row_step, direction);
        word.clear();
    };
    for (int i = 0; i < count; ++i) {
        const int c = column + i * column_step, r = row + i * row_step;
        const char letter = matrix[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * width].letter;
        if (!is_letter(letter)) {
            hand_over();
            continue;
        }
        if (word.empty()) start = i;
        word += letter;
    }
    hand_over();
}

}  // namespace

void locate_solutions(const std::vector<Cell>& matrix) {
    Search search = index_solutions();
    const int width = puzzle.width, height = puzzle.height;
    for (int r = 0; r < height && width > 0; ++r) search_line(search, matrix, 0, r, width, direction_across);
    for (int c = 0; c < width && height > 0; ++c) search_line(search, matrix, c, 0, height, direction_down);
    for (std::size_t i = 0; i < puzzle.clues.size(); ++i) {
        if (search.placed[i]) continue;
        Clue& clue = puzzle.clues[i];
        clue.column = -1;
        clue.row = -1;
        dos::std_err().printf("Warning: no position found for solution %s\n",
                              clue.solution ? clue.solution->c_str() : "");
    }
}
