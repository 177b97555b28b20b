// The grid view (F2): the grid as the clue table places it, with GRD's
// placement carried on past every fault, and the grid report's figures.
#pragma once

#include <string>
#include <vector>

#include "generator/grid_report.h"
#include "generator/placed_grid.h"

// Shows the grid over the screen until Esc; the cells of clue `highlighted`
// (an index into the clue table; -1 for none) in the highlight attribute.
void grid_view(int highlighted);

// What the view shows, apart from the screen: the placement of the clue
// table and its report, and the view's part of the grid.
class GridPicture {
public:
    explicit GridPicture(const Puzzle& table, int highlighted);

    const PlacedGrid& placed() const { return placed_; }
    const GridReport& report() const { return report_; }
    // The screen cell (character and attribute) of grid cell (column, row):
    // two cells side by side, a start mark then the letter.
    void cell_glyphs(int column, int row, bool monochrome, unsigned short glyphs[2]) const;
    // The status line: the report's headline figures.
    std::string status_line() const;
    // The symmetries of the block pattern by the report's names; "none".
    std::string symmetry_names() const;
    // One line for each word that cannot be placed or has a fault.
    std::vector<std::string> problem_lines() const;

private:
    enum Mark : unsigned char { plain = 0, start = 1, clash = 2, phantom = 4, highlight = 8 };
    unsigned char& mark(int column, int row) { return marks_[static_cast<std::size_t>(column + row * width_)]; }
    unsigned char mark(int column, int row) const { return marks_[static_cast<std::size_t>(column + row * width_)]; }
    void mark_word(int column, int row, int direction, const std::string& solution, Mark kind);

    PlacedGrid placed_;
    GridReport report_;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> marks_;
};
