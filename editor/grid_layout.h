// Where the grid view puts its parts on a screen of `cols` x `rows` cells:
// the grid on the left, two screen columns a cell, the panel on the right,
// the figures at the foot. A screen larger than 80 x 25 shows more rows and
// cells of the grid and a wider panel.
#pragma once

struct GridLayout {
    int cols, rows;
    int view_rows, view_cells;  // grid cells in view
    int grid_left, grid_top;
    int divider_col, panel_left, panel_width;
    int status_row;
};

inline GridLayout grid_layout(int cols, int rows) {
    GridLayout l{};
    l.cols = cols;
    l.rows = rows;
    l.view_rows = rows - 4;
    l.view_cells = 21 + (cols - 80) / 3;  // two thirds of the added width to the grid
    l.grid_left = 1;
    l.grid_top = 1;
    l.divider_col = l.grid_left + 2 * l.view_cells;
    l.panel_left = l.divider_col + 2;
    l.panel_width = cols - 2 - l.panel_left + 1;
    l.status_row = rows - 2;
    return l;
}
