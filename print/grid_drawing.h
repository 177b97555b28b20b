// The grid drawn with cairo: blocks, lines (the frame heavier than the
// inner lines), the numbers in the top left corners and, for a solved grid,
// the letters set below the numbers' line so that the two never touch.
#pragma once

#include "formats/crossword.h"
#include "print/text_setter.h"

typedef struct _cairo cairo_t;

namespace print {

constexpr double inner_line_width = 0.5;  // points
constexpr double frame_width = 1.5;
// The smallest cell that holds a 4 pt number and a letter clear below it.
constexpr double smallest_cell = 13;
// The least space between a number's line and its cell's letter.
constexpr double number_letter_gap = 1.5;

struct CellText {
    double number_size = 0, letter_size = 0;
    double number_inset = 0;  // from the cell's left and top edges
    double letter_top = 0;    // of the letters' line, from the cell's top edge
};

// The size of a cell's number: 4 pt to 8 pt.
double number_size(double cell);
// The sizes of a cell's number and letter, from the cell's size and the
// line height of the grid's font.
CellText cell_text(double cell, double line_height_per_point);

// The outer size of a grid drawn with `cell`, the frame included.
double grid_extent(int cells, double cell);

// Draws the grid with its outer top left corner at (x, y).
void draw_grid(cairo_t* cr, const TextSetter& setter, const formats::Crossword& crossword, double x, double y,
               double cell, bool solved);

}  // namespace print
