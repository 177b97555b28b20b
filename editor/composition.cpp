/*
 * Turns a placed grid into cells that can be edited, finds the run through a cell and lists the
 * cells that turn with a block. Runs and letters are worked out from the cells on request, so
 * nothing has to be refreshed after a cell is set. A run from run_through goes to letters, which
 * walks it without testing the borders.
 */
#include "editor/composition.h"

#include <algorithm>

const char* block_symmetry_name(BlockSymmetry symmetry) {
    switch (symmetry) {
    case BlockSymmetry::rotational_180: return symmetry_name(Symmetry::rotational_180);
    case BlockSymmetry::rotational_90: return symmetry_name(Symmetry::rotational_90);
    case BlockSymmetry::left_right: return symmetry_name(Symmetry::left_right);
    case BlockSymmetry::up_down: return symmetry_name(Symmetry::up_down);
    case BlockSymmetry::none: break;
    }
    return "none";
}

BlockSymmetry next_block_symmetry(BlockSymmetry symmetry, int width, int height) {
    // The order of the enum is the order of F6: rotational_90 must stay just before left_right,
    // which replaces it on a grid that is not square.
    auto next = static_cast<BlockSymmetry>((static_cast<int>(symmetry) + 1) % block_symmetry_count);
    if (next == BlockSymmetry::rotational_90 && width != height) return BlockSymmetry::left_right;
    return next;
}

Composition::Composition(const PlacedGrid& placed, bool table_empty) {
    if (!placed.has_grid()) return;
    width_ = placed.puzzle.width;
    height_ = placed.puzzle.height;
    cells_ = placed.grid;
    if (table_empty)
        for (Cell& cell : cells_) cell.letter = unknown_letter;
}

Light Composition::run_through(int column, int row, int direction) const {
    Light run{column, row, direction, 0};
    if (!inside(column, row) || is_block(column, row)) return run;
    // One of dc and dr is 1 and the other 0, so the walks below move along a single axis.
    const int dc = direction == direction_across ? 1 : 0, dr = 1 - dc;
    while (inside(run.column - dc, run.row - dr) && !is_block(run.column - dc, run.row - dr)) {
        run.column -= dc;
        run.row -= dr;
    }
    for (int c = run.column, r = run.row; inside(c, r) && !is_block(c, r); c += dc, r += dr) ++run.length;
    return run;
}

std::string Composition::letters(const Light& run) const {
    std::string text;
    for (int step = 0; step < run.length; ++step) {
        int column, row;
        cell_along(run, step, column, row);
        text += letter(column, row);
    }
    return text;
}

std::vector<int> Composition::with_partners(int column, int row, BlockSymmetry symmetry) const {
    const int w = width_, h = height_;
    std::vector<int> cells{index(column, row)};
    auto add = [&](int c, int r) {
        // A cell that turns onto itself, such as the centre of an odd grid, is listed once.
        if (inside(c, r) && std::find(cells.begin(), cells.end(), index(c, r)) == cells.end())
            cells.push_back(index(c, r));
    };
    switch (symmetry) {
    case BlockSymmetry::none: break;
    case BlockSymmetry::rotational_180: add(w - 1 - column, h - 1 - row); break;
    case BlockSymmetry::rotational_90:
        // On a 5 by 5 grid, column 1, row 0 takes along 4,1 then 3,4 then 0,3.
        add(w - 1 - row, column);
        add(w - 1 - column, h - 1 - row);
        add(row, h - 1 - column);
        break;
    case BlockSymmetry::left_right: add(w - 1 - column, row); break;
    case BlockSymmetry::up_down: add(column, h - 1 - row); break;
    }
    return cells;
}
