// Small grids and lists for the fill engine's tests.
#pragma once

#include <string>

#include "fill/grid_file.h"
#include "fill/lexicon.h"
#include "fill/pattern.h"

namespace fill_test {

// The pattern of a grid file's text (rows separated by '/').
inline fill::Pattern pattern(std::string rows) {
    for (char& c : rows)
        if (c == '/') c = '\n';
    const fill::GridFileRead read = fill::read_grid_file(rows);
    return fill::pattern_of(fill::placed_grid_of(*read.grid), &read.grid->row_lines);
}

inline fill::Lexicon lexicon(const std::string& text) {
    fill::WordList list;
    list.add_text(text);
    return fill::Lexicon(list);
}

// The filled cells as rows separated by '/'.
inline std::string rows(const fill::Pattern& p, const std::vector<char>& cells) {
    std::string text;
    for (int r = 0; r < p.height; ++r) {
        if (r > 0) text += '/';
        for (int c = 0; c < p.width; ++c) text += cells[static_cast<std::size_t>(r * p.width + c)];
    }
    return text;
}

}  // namespace fill_test
