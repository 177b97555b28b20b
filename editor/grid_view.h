// The grid view (F2): the grid as the clue table places it, with GRD's
// placement carried on past every fault, and the grid report's figures; a
// cell cursor and the keys that compose the grid, the clue table following.
#pragma once

#include <string>
#include <vector>

#include "editor/composition.h"
#include "generator/grid_report.h"
#include "generator/placed_grid.h"

// Shows the grid over the screen until Esc, the cursor on the first cell of
// clue `highlighted` (an index into the clue table; -1: the first letter).
void grid_view(int highlighted);
// Forgets the symmetry F6 chose, which the view otherwise keeps for the
// rest of the run (tests run many editors in one process).
void reset_grid_view();

// What the view shows of the clue table, apart from the screen: its
// placement and report, and where each light's clue stands.
class GridPicture {
public:
    GridPicture() = default;
    explicit GridPicture(const Puzzle& table);

    const PlacedGrid& placed() const { return placed_; }
    const GridReport& report() const { return report_; }
    // The screen cells (character and attribute) of grid cell (column, row):
    // a start mark then the letter, the letter as `grid` holds it.
    void cell_glyphs(const Composition& grid, int column, int row, bool highlighted, bool monochrome,
                     unsigned short glyphs[2]) const;
    // The placed clue that starts at the cell in `direction`; null for none.
    const Clue* clue_at(int column, int row, int direction) const;
    // The status line: the report's headline figures.
    std::string status_line() const;
    // The symmetries of the block pattern by the report's names; "none".
    std::string symmetry_names() const;
    // One line for each word that cannot be placed or has a fault.
    std::vector<std::string> problem_lines() const;

private:
    enum Mark : unsigned char { plain = 0, start = 1, clash = 2, phantom = 4 };
    unsigned char& mark(int column, int row) { return marks_[static_cast<std::size_t>(column + row * width_)]; }
    unsigned char mark(int column, int row) const { return marks_[static_cast<std::size_t>(column + row * width_)]; }
    void mark_word(int column, int row, int direction, const std::string& solution, Mark kind);

    PlacedGrid placed_;
    GridReport report_;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> marks_;
    std::vector<int> starts_[2];  // by cell and direction: the placed clue starting there, or -1
};

// The table the grid of a puzzle without clues stands for: one light per
// run, each with an empty text. A puzzle with clues is itself.
Puzzle table_of_grid(const Puzzle& table);
