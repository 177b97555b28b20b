#include "formats/placed_crossword.h"

#include <algorithm>

#include "generator/printed_output.h"
#include "generator/setup_file.h"

namespace formats {

namespace {

// The reference strings of the default setup file, GRD.GSU, which the
// printed clue list uses when no other setup is chosen.
void use_default_reference_words() {
    setup_strings[setup_same_reference] = "See %d %s";
    setup_strings[setup_similar_reference] = "Compare %d %s";
    setup_strings[setup_across_word] = "Across";
    setup_strings[setup_down_word] = "Down";
}

}  // namespace

Crossword placed_crossword(const Puzzle& placed, const std::vector<Cell>& cells) {
    Crossword crossword;
    crossword.width = placed.width;
    crossword.height = placed.height;
    crossword.title = placed.title.value_or("");
    crossword.author = placed.author.value_or("");
    for (const Cell& cell : cells) {
        crossword.letters += cell.letter == ' ' ? ' ' : cell.letter;
        crossword.numbers.push_back(cell.letter != ' ' && cell.number > 0 ? cell.number : 0);
    }
    // GRD's reference routine reads the program's puzzle, in listing order.
    const Puzzle saved = puzzle;
    puzzle = placed;
    std::stable_sort(puzzle.clues.begin(), puzzle.clues.end(),
                     [](const Clue& a, const Clue& b) { return listing_order(a, b) < 0; });
    use_default_reference_words();
    index_references();
    for (const Clue& clue : puzzle.clues) {
        Entry entry;
        entry.direction = clue.direction == direction_down ? Direction::down : Direction::across;
        entry.number = clue.number;
        if (clue.row >= 0 && clue.column >= 0) {
            entry.column = clue.column;
            entry.row = clue.row;
        }
        entry.solution = clue.solution.value_or("");
        entry.line = clue.source_line;
        if (clue.clue_text) entry.text = clue_reference(clue);
        crossword.entries.push_back(std::move(entry));
    }
    puzzle = saved;
    index_references();  // the index must not outlive the clues it points into
    return crossword;
}

}  // namespace formats
