/*
 * Draws a crossword grid with cairo and works out the text sizes inside a cell. The layers go down
 * in order: white ground, black blocks, inner lines, frame, then numbers and, for a solved grid,
 * letters. Text comes from glyphs shaped once per size and copied for each cell, and the measured
 * line height of the numbers decides how much of a cell is left for its letter.
 */
#include "print/grid_drawing.h"

#include <algorithm>
#include <optional>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <string>

namespace print {

namespace {

// The digits and capitals of the grid's font at one size, shaped once: a
// grid draws hundreds of numbers and letters, and a layout of its own for
// each would shape them all again.
class GridGlyphs {
public:
    // Shapes one spaced line of characters, then walks its runs and files each glyph under the
    // character it came from.
    GridGlyphs(const TextSetter& setter, double size) : layout_(setter.grid_text(characters_spaced(), size)) {
        baseline_ = pango_units_to_double(pango_layout_get_baseline(layout_.get()));
        height_ = logical_box(layout_).height;
        const std::string text = pango_layout_get_text(layout_.get());
        PangoLayoutIter* iter = pango_layout_get_iter(layout_.get());
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            // A null run marks the end of a line and has no glyphs; `continue` still goes through
            // the loop's condition, so the iterator moves on.
            if (!run) continue;
            // The font is borrowed from the layout, not referenced. The last run's font is the one
            // show() uses for every glyph, so the characters must all shape in one font.
            font_ = run->item->analysis.font;
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
                // log_clusters counts bytes from the run's start and the item's offset places that
                // run in the text: in "0 1 2", offset 0 and cluster 4 give '2'.
                const char c = text[static_cast<std::size_t>(run->item->offset + run->glyphs->log_clusters[i])];
                if (c != ' ') glyphs_[static_cast<unsigned char>(c)] = run->glyphs->glyphs[i];
            }
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
    }

    double width(const std::string& text) const {
        double width = 0;
        for (char c : text) width += pango_units_to_double(glyph(c).geometry.width);
        return width;
    }
    double height() const { return height_; }

    // Draws the text with its line's top at y.
    void show(cairo_t* cr, const std::string& text, double x, double y) const {
        PangoGlyphString* glyphs = pango_glyph_string_new();
        pango_glyph_string_set_size(glyphs, static_cast<int>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i) {
            glyphs->glyphs[i] = glyph(text[i]);
            // The advance alone spaces the glyphs here; offsets left from shaping the long line
            // would shift them.
            glyphs->glyphs[i].geometry.x_offset = glyphs->glyphs[i].geometry.y_offset = 0;
            glyphs->log_clusters[i] = static_cast<int>(i);
        }
        // Pango draws from the baseline, while y is the line's top.
        cairo_move_to(cr, x, y + baseline_);
        pango_cairo_show_glyph_string(cr, font_, glyphs);
        pango_glyph_string_free(glyphs);
    }

private:
    static std::string characters_spaced() {
        std::string text;
        for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) text += std::string(text.empty() ? "" : " ") + c;
        return text;
    }
    // Takes ASCII only, for the table has 128 entries; a character that was not shaped gives a
    // zeroed entry with no width.
    const PangoGlyphInfo& glyph(char c) const { return glyphs_[static_cast<unsigned char>(c)]; }

    Layout layout_;  // holds the font
    PangoFont* font_ = nullptr;
    PangoGlyphInfo glyphs_[128] = {};
    double baseline_ = 0, height_ = 0;
};

}  // namespace

// A cell of 20 gives 6 pt; cells under about 13.3 stay at 4 and those over about 26.7 at 8.
double number_size(double cell) { return std::clamp(0.3 * cell, 4.0, 8.0); }

// Works down the cell. With a cell of 20 and a line height of 1.2 per point, the number is 6 pt at
// inset 1, the letter's line starts at 1 + 7.2 + 1.5 = 9.7, and after a bottom margin of 0.8 the
// 9.5 left gives a letter of about 7.9 pt.
CellText cell_text(double cell, double per_point) {
    CellText text;
    text.number_size = number_size(cell);
    text.number_inset = std::max(1.0, 0.05 * cell);
    text.letter_top = text.number_inset + text.number_size * per_point + number_letter_gap;
    const double below = cell - text.letter_top - std::max(0.6, 0.04 * cell);
    // The floor of 1 keeps the font size positive when a small cell leaves no room.
    text.letter_size = std::max(1.0, below / per_point);
    return text;
}

// Half the frame's width lies outside the cells on each side: 15 cells of 20 take 301.5.
double grid_extent(int cells, double cell) { return cells * cell + frame_width; }

void draw_grid(cairo_t* cr, const TextSetter& setter, const formats::Crossword& crossword, double x, double y,
               double cell, bool solved) {
    // A stroke is centred on its path, so the path moves in by half the frame's width to put the
    // outer edge at (x, y).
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
    // Starts at 1, since the outer edges belong to the frame.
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

    // The numbers are shaped first because their measured height gives the line height per point
    // that cell_text needs.
    const GridGlyphs numbers(setter, number_size(cell));
    const CellText text = cell_text(cell, numbers.height() / number_size(cell));
    std::optional<GridGlyphs> letters;
    if (solved) letters.emplace(setter, text.letter_size);
    for (int row = 0; row < crossword.height; ++row) {
        for (int column = 0; column < crossword.width; ++column) {
            const double cell_x = left + column * cell, cell_y = top + row * cell;
            if (const int number = crossword.number(column, row); number > 0)
                numbers.show(cr, std::to_string(number), cell_x + text.number_inset, cell_y + text.number_inset);
            if (letters && crossword.is_letter(column, row)) {
                const std::string letter(1, crossword.letter(column, row));
                letters->show(cr, letter, cell_x + (cell - letters->width(letter)) / 2, cell_y + text.letter_top);
            }
        }
    }
    cairo_restore(cr);
}

}  // namespace print
