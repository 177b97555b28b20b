// The grid as the setter composes it: every cell a block, a letter or a
// letter still unknown (`?`), and the runs through a cell. It is read from
// the clue table as placed and changed cell by cell by the grid view; the
// table then follows it (table_follow.h).
#pragma once

#include <vector>

#include "common/clues.h"
#include "generator/grid_report.h"
#include "generator/placed_grid.h"

// The block under the current symmetry: which other cells turn with it.
enum class BlockSymmetry { none, rotational_180, rotational_90, left_right, up_down };
constexpr int block_symmetry_count = 5;
const char* block_symmetry_name(BlockSymmetry symmetry);
// The next one F6 gives; rotational-90 only on a square grid.
BlockSymmetry next_block_symmetry(BlockSymmetry symmetry, int width, int height);

class Composition {
public:
    Composition() = default;
    // The placed grid's cells: a cell no clue covers is a block; with no
    // clues at all, every cell is an unknown letter.
    Composition(const PlacedGrid& placed, bool table_empty);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return cells_.empty(); }
    const Grid& cells() const { return cells_; }
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < width_ && row < height_; }
    int index(int column, int row) const { return column + row * width_; }
    char letter(int column, int row) const { return cells_[static_cast<std::size_t>(index(column, row))].letter; }
    bool is_block(int column, int row) const { return letter(column, row) == ' '; }
    void set(int column, int row, char letter) { cells_[static_cast<std::size_t>(index(column, row))].letter = letter; }

    // The maximal run of non-block cells through the cell in `direction`
    // (length 0 on a block); a light when it is 2 or more long.
    Light run_through(int column, int row, int direction) const;
    // The run's letters, `?` where unknown.
    std::string letters(const Light& run) const;
    // The cell itself and the cells that turn with it under `symmetry`.
    std::vector<int> with_partners(int column, int row, BlockSymmetry symmetry) const;

private:
    int width_ = 0, height_ = 0;
    Grid cells_;
};

// The cell `step` cells along a run from its start.
inline void cell_along(const Light& run, int step, int& column, int& row) {
    column = run.column + (run.direction == direction_across ? step : 0);
    row = run.row + (run.direction == direction_down ? step : 0);
}
