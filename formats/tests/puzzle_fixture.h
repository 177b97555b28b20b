// Small puzzles for the format tests, placed and numbered as GRD does it.
#pragma once

#include <string>
#include <vector>

#include "common/clues.h"
#include "formats/placed_crossword.h"
#include "generator/placed_grid.h"

struct ClueLine {
    bool across;
    const char* text;  // nullptr: no clue text
    const char* solution;
    int column, row;   // 1-based, as in the data file
};

inline Puzzle make_puzzle(int width, int height, const std::string& title, const std::string& author,
                          const std::vector<ClueLine>& lines) {
    Puzzle p;
    p.width = static_cast<std::int16_t>(width);
    p.height = static_cast<std::int16_t>(height);
    p.title = title;
    p.author = author;
    for (const ClueLine& line : lines) {
        Clue clue;
        clue.direction = line.across ? direction_across : direction_down;
        if (line.text) clue.clue_text = line.text;
        clue.solution = line.solution;
        clue.column = static_cast<std::int16_t>(line.column - 1);
        clue.row = static_cast<std::int16_t>(line.row - 1);
        p.clues.push_back(clue);
    }
    return p;
}

inline formats::Crossword placed(const Puzzle& p) {
    const PlacedGrid grid = place_puzzle(p);
    return formats::placed_crossword(grid.puzzle, grid.grid);
}

// The example of the README: 3 by 3, four clues.
inline Puzzle cat_puzzle() {
    return make_puzzle(3, 3, "Pets", "Ann Composer",
                       {{true, "Feline", "CAT", 1, 1}, {false, "It gives milk", "COW", 1, 1},
                        {false, "Bath", "TUB", 3, 1}, {true, "Spider's work", "WEB", 1, 3}});
}
