// Frames, dividers that join the lines they cross, and centred lines.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "common/diagnostics.h"
#include "windows/window.h"

// Each row is one frame style, in the column order of Corner: four corners, top edge, bottom edge,
// vertical edge. Rows 5 to 8 repeat rows 1 to 4 with a blank top edge, and row 0 is all spaces.
const unsigned char border_styles[9][7] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xC4, 0xBA},
    {0xC9, 0xBB, 0xC8, 0xBC, 0x20, 0xCD, 0xBA},
    {0xDA, 0xBF, 0xC0, 0xD9, 0x20, 0xC4, 0xB3},
    {0xD5, 0xB8, 0xD4, 0xBE, 0x20, 0xCD, 0xB3},
    {0xD6, 0xB7, 0xD3, 0xBD, 0x20, 0xC4, 0xBA},
};

namespace {

// These values index the columns of border_styles, so their order must stay that of the table.
enum Corner { top_left, top_right, bottom_left, bottom_right, top_edge, bottom_edge, vertical_edge };

constexpr unsigned char single_vertical = 0xB3, double_vertical = 0xBA;
constexpr unsigned char single_horizontal = 0xC4, double_horizontal = 0xCD;

// One junction table: the character for each end and the middle of a line,
// when it lies on a single line, on a double line, or on anything else.
struct Junctions {
    unsigned char on_single[3];
    unsigned char on_double[3];
    unsigned char plain;
};

// Index 0: the start (left or top), 1: the end (right or bottom), 2: between.
constexpr Junctions horizontal_single{{0xC3, 0xB4, 0xC5}, {0xC7, 0xB6, 0xD7}, 0xC4};
constexpr Junctions horizontal_double{{0xC6, 0xB5, 0xD8}, {0xCC, 0xB9, 0xCE}, 0xCD};
constexpr Junctions vertical_single{{0xC2, 0xC1, 0xC5}, {0xD1, 0xCF, 0xD8}, 0xB3};
constexpr Junctions vertical_double{{0xD2, 0xD0, 0xD7}, {0xCB, 0xCA, 0xCE}, 0xBA};

// The character already on the screen decides the join, so a divider must be drawn after the lines
// it meets. A single horizontal line crossing 0xB3 midway (place 2) puts 0xC5 there. Anything but
// the two plain line characters, a corner or an earlier junction included, is replaced by the
// plain line.
unsigned char junction(const Junctions& table, int place, unsigned char under, unsigned char single_line,
                       unsigned char double_line) {
    if (under == single_line) return table.on_single[place];
    if (under == double_line) return table.on_double[place];
    return table.plain;
}

// The attribute fills the high byte and the character the low one: 0x1F and 0xC4 give 0x1FC4. The
// mask keeps wider attribute values from spilling out of their byte.
ScreenCell make_cell(unsigned char character, int attribute) {
    return static_cast<ScreenCell>(((attribute & 0xFF) << 8) | character);
}

int place_of(int position, int first, int last) { return position == first ? 0 : position == last ? 1 : 2; }

}  // namespace

void DRAWBOX(int left, int top, int right, int bottom, int attribute, int style) {
    // Cast to unsigned, a negative left or top exceeds any non-negative right or bottom and is
    // refused. Equal edges are refused too, so two cells each way is the smallest box.
    if (!(static_cast<unsigned>(left) < static_cast<unsigned>(right) &&
          static_cast<unsigned>(top) < static_cast<unsigned>(bottom)))
        return;
    if (style < 0 || style > 8) style = 1;
    const unsigned char* frame = border_styles[style];
    scr_poke(top, left, make_cell(frame[top_left], attribute));
    scr_poke(top, right, make_cell(frame[top_right], attribute));
    scr_poke(bottom, left, make_cell(frame[bottom_left], attribute));
    scr_poke(bottom, right, make_cell(frame[bottom_right], attribute));
    for (int col = left + 1; col < right; ++col) {
        scr_poke(top, col, make_cell(frame[top_edge], attribute));
        scr_poke(bottom, col, make_cell(frame[bottom_edge], attribute));
    }
    for (int row = top + 1; row < bottom; ++row) {
        scr_poke(row, left, make_cell(frame[vertical_edge], attribute));
        scr_poke(row, right, make_cell(frame[vertical_edge], attribute));
        // The inside is blanked as well, so whatever stood under the box is lost unless the caller
        // saved it.
        for (int col = left + 1; col < right; ++col) scr_poke(row, col, make_cell(' ', attribute));
    }
    scr_move(top + 1, left + 1);
}

void HLINE(int left, int right, int row, int attribute, int kind) {
    if (!(left < right)) return;
    // Any kind other than 1 draws a double line.
    const Junctions& table = kind == 1 ? horizontal_single : horizontal_double;
    for (int col = left; col <= right; ++col) {
        // The cell must be read before it is overwritten below; the mask drops its attribute so
        // that only the character is compared.
        unsigned char under = static_cast<unsigned char>(scr_peek(row, col) & 0xFF);
        unsigned char c = junction(table, place_of(col, left, right), under, single_vertical, double_vertical);
        scr_poke(row, col, make_cell(c, attribute));
    }
}

void VLINE(int col, int top, int bottom, int attribute, int kind) {
    if (!(top < bottom)) return;
    const Junctions& table = kind == 1 ? vertical_single : vertical_double;
    for (int row = top; row <= bottom; ++row) {
        unsigned char under = static_cast<unsigned char>(scr_peek(row, col) & 0xFF);
        unsigned char c = junction(table, place_of(row, top, bottom), under, single_horizontal, double_horizontal);
        scr_poke(row, col, make_cell(c, attribute));
    }
}

int VCPRINTF(int row, const char* format, ...) {
    if (!format) system_error("VCPRINTF");
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    // vsnprintf returns the full length the text needed, so 256 or more means it was cut to fit
    // the buffer.
    if (length >= static_cast<int>(sizeof buffer)) overflow_error("VCPRINTF");
    if (length < 0) return row;
    std::string text(buffer, static_cast<std::size_t>(length));
    std::size_t start = 0;
    // Empty pieces draw nothing and take no row: "A\n\nB" from row 5 puts A on 5 and B on 6, and
    // returns 7, the next free row.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            // With 80 columns, 11 cells start at (81 - 11) / 2 = 35, leaving 35 free on the left
            // and 34 on the right.
            scr_move(row++, (scr_cols + 1 - scr_text_cells(piece.c_str())) / 2);
            scr_puts(piece.c_str());
        }
        start = end + 1;
    }
    return row;
}
