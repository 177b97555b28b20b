// A puzzle on the largest legal grid (127 x 129 = 16,383 cells) for the
// grid view's benchmarks: blocks on a lattice every sixth row and column,
// every light a clue, each cell's letter fixed by its place, so that the
// words cross without a clash.
#pragma once

#include <string>

#include "common/clues.h"

inline Puzzle largest_grid_puzzle() {
    constexpr int width = 127, height = 129;
    auto block = [](int c, int r) { return c % 6 == 5 && r % 6 == 5; };
    auto letter = [](int c, int r) { return static_cast<char>('A' + (c * 7 + r * 3) % 26); };
    Puzzle p;
    p.width = width;
    p.height = height;
    p.title = "Largest grid";
    p.author = "Benchmark";
    for (int direction : {direction_across, direction_down}) {
        int lines = direction == direction_across ? height : width, length = direction == direction_across ? width : height;
        for (int line = 0; line < lines; ++line) {
            std::string word;
            int start = 0;
            for (int at = 0; at <= length; ++at) {
                int c = direction == direction_across ? at : line, r = direction == direction_across ? line : at;
                if (at < length && !block(c, r)) {
                    if (word.empty()) start = at;
                    word += letter(c, r);
                    continue;
                }
                if (word.size() >= 2) {
                    Clue clue;
                    clue.direction = static_cast<std::int16_t>(direction);
                    clue.clue_text = "Light of " + std::to_string(word.size());
                    clue.solution = word;
                    clue.column = static_cast<std::int16_t>(direction == direction_across ? start : line);
                    clue.row = static_cast<std::int16_t>(direction == direction_across ? line : start);
                    p.clues.push_back(clue);
                }
                word.clear();
            }
        }
    }
    return p;
}
