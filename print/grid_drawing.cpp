#include "print/grid_drawing.h"

#include <algorithm>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <string>

namespace print {

namespace {

// The grid font's line height for one point of size.
double line_height_per_point(const TextSetter& setter) {
    return logical_box(setter.grid_text("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 100)).height / 100;
}

void show(cairo_t* cr, const Layout& layout, double x, double y) {
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout.get());
}

}  // namespace

CellText cell_text(double cell, double per_point) {
    CellText text;
    text.number_size = std::clamp(0.3 * cell, 4.0, 8.0);
    text.number_inset = std::max(1.0, 0.05 * cell);
    text.letter_top = text.number_inset + text.number_size * per_point + number_letter_gap;
    const double below = cell - text.letter_top - std::max(0.6, 0.04 * cell);
    text.letter_size = std::max(1.0, below / per_point);
    return text;
}

double grid_extent(int cells, double cell) { return cells * cell + frame_width; }

void draw_grid(cairo_t* cr, const TextSetter& setter, const formats::Crossword& crossword, double x, double y,
               double cell, bool solved) {
    const double left = x + frame_width / 2, top = y + frame_width / 2;
    const double width = crossword.width * cell, height = crossword.height * cell;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int row = 0; row < crossword.height; ++row)
        for (int column = 0; column < crossword.width; ++column)
            if (!crossword.is_letter(column, row)) {
                cairo_rectangle(cr, left + column * cell, top + row * cell, cell, cell);
                cairo_fill(cr);
            }
    cairo_set_line_width(cr, inner_line_width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int column = 1; column < crossword.width; ++column) {
        cairo_move_to(cr, left + column * cell, top);
        cairo_line_to(cr, left + column * cell, top + height);
    }
    for (int row = 1; row < crossword.height; ++row) {
        cairo_move_to(cr, left, top + row * cell);
        cairo_line_to(cr, left + width, top + row * cell);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, frame_width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(cr, left, top, width, height);
    cairo_stroke(cr);

    const CellText text = cell_text(cell, line_height_per_point(setter));
    for (int row = 0; row < crossword.height; ++row) {
        for (int column = 0; column < crossword.width; ++column) {
            const double cell_x = left + column * cell, cell_y = top + row * cell;
            if (const int number = crossword.number(column, row); number > 0) {
                const Layout layout = setter.grid_text(std::to_string(number), text.number_size);
                show(cr, layout, cell_x + text.number_inset - logical_box(layout).x, cell_y + text.number_inset);
            }
            if (solved && crossword.is_letter(column, row)) {
                const Layout layout = setter.grid_text(std::string(1, crossword.letter(column, row)), text.letter_size);
                const Box box = logical_box(layout);
                show(cr, layout, cell_x + (cell - box.width) / 2 - box.x, cell_y + text.letter_top);
            }
        }
    }
    cairo_restore(cr);
}

}  // namespace print
