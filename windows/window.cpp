// Windows: opening with save-under, closing with exact restore, and the
// output, title and attribute operations on one window.
#include "windows/window.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/diagnostics.h"

// Opens a window by saving the cells beneath it, drawing a frame and clearing the inside, and
// closes it by putting those cells back. Text takes one path: WPRINTF formats into a buffer, WPUTS
// splits that into characters, WPUTC handles the control codes, and put_character writes a cell.
// After each step wrap_after_character decides between wrapping, scrolling and refusing, and a
// refusal travels back up as -1. These defaults stand in for arguments of -1. The caller owns the
// window WOPEN returns and ends it with WCLOSE.
WindowDefaults win_defaults;

namespace {

// While false, WDEFAULTS copies each record it fills into win_defaults.
bool defaults_frozen = false;  // set by the first WOPEN of the run

constexpr int format_buffer_size = 256;  // 255 characters and the terminator

// The columns from the left edge up to, but not including, the right edge: 19 for a window 20
// wide. Linear positions use it as their row length, with column 0 on the left edge.
int interior_width(const Window* window) { return window->right - window->left; }

// Formats into `buffer`; the full length the result would have, or -1.
int format_into(char (&buffer)[format_buffer_size], const char* format, va_list arguments) {
    // vsnprintf cuts the text to fit but returns its full length, so a result of 256 or more tells
    // the caller that the buffer does not hold all of it.
    return std::vsnprintf(buffer, sizeof buffer, format, arguments);
}

void follow_with_screen_cursor(const Window* window) {
    // scr_move alone changes only the layer's position; the flush makes the display's cursor
    // follow.
    scr_move(window->cursor_row, window->cursor_col);
    scr_flush();
}

}  // namespace

void window_reset() {
    win_defaults = WindowDefaults{};
    defaults_frozen = false;
}

Window* WOPEN(int col, int row, int width, int height, int style, int attribute) {
    // Comes before the size check, so even a refused WOPEN opens the screen and freezes the
    // defaults.
    if (!defaults_frozen) {
        scr_open();
        defaults_frozen = true;
    }
    if (width <= 0 || height <= 0) return nullptr;
    // Held by a unique_ptr so that the early return below frees it when the save area cannot be
    // allocated.
    std::unique_ptr<Window> window(new (std::nothrow) Window);
    if (!window) return nullptr;
    // The factors are widened before multiplying, so the product is not computed in int.
    window->save.reset(new (std::nothrow) ScreenCell[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
    if (!window->save) return nullptr;
    window->left = static_cast<std::int16_t>(col);
    window->top = static_cast<std::int16_t>(row);
    window->right = static_cast<std::int16_t>(col + width - 1);
    window->bottom = static_cast<std::int16_t>(row + height - 1);
    window->cursor_col = static_cast<std::uint16_t>(window->left + 1);
    window->cursor_row = static_cast<std::uint16_t>(window->top + 1);
    // Must come before DRAWBOX and WCLEAR, or WCLOSE would put back the window's own frame. The
    // screen calls take top before left, DRAWBOX left before top.
    scr_save_box(window->save.get(), window->top, window->left, window->bottom, window->right);
    if (style == -1) style = win_defaults.border_style;
    if (attribute == -1) attribute = win_defaults.frame_attribute;
    // Moves the attribute into the high byte, so 0x1E becomes 0x1E00. WCLEAR below needs it set.
    window->text_attribute = static_cast<std::uint16_t>((attribute & 0xFF) << 8);
    window->scroll = win_defaults.scroll;
    DRAWBOX(window->left, window->top, window->right, window->bottom, attribute, style);
    WCLEAR(window.get());
    CURSOR_OFF();
    return window.release();
}

int WCLOSE(Window* window) {
    if (!window) return 0;
    // The saved cells belong to the window, so they are put back before it is deleted.
    scr_restore_box(window->save.get(), window->top, window->left, window->bottom, window->right);
    delete window;
    scr_show_cursor();
    return 1;
}

// Row and column count from the window's top-left corner, so 1, 1 is the first inside cell and 0,
// 0 is the corner itself. The values are not limited here; the caller keeps them inside.
void WMOVE(int row, int col, Window* window) {
    if (!window) return;
    window->cursor_row = static_cast<std::uint16_t>(window->top + row);
    window->cursor_col = static_cast<std::uint16_t>(window->left + col);
    follow_with_screen_cursor(window);
}

namespace {

// After a character: the next row at the right edge, scrolling a full
// window that may scroll; -1 when a full window refuses the output.
int wrap_after_character(Window* window) {
    // True after the last inside column has been written, and also when WPUTC has put the cursor
    // on the edge for a new line.
    if (window->cursor_col >= window->right) {
        window->cursor_col = static_cast<std::uint16_t>(window->left + 1);
        ++window->cursor_row;
        if (window->cursor_row >= window->bottom) {
            // Brings the cursor back to the last inside row for both outcomes. After a refusal,
            // later output therefore starts at the beginning of that row.
            window->cursor_row = static_cast<std::uint16_t>(window->bottom - 1);
            if (window->scroll != 1) return -1;
            // Leaves out all four edges, so the frame stays. The attribute goes back to the low
            // byte for the new blank row.
            scr_scroll(1, window->top + 1, window->left + 1, window->bottom - 1, window->right - 1,
                       window->text_attribute >> 8);
        }
    }
    follow_with_screen_cursor(window);
    return 0;
}

// A glyph at the window's cursor, whatever its code.
int put_character(Window* window, unsigned char code) {
    scr_poke(window->cursor_row, window->cursor_col, static_cast<ScreenCell>(window->text_attribute | code));
    ++window->cursor_col;
    // The cell is already written when the wrap refuses, so -1 means the window is full, not that
    // the character is missing.
    return wrap_after_character(window) == -1 ? -1 : code;
}

}  // namespace

int WPUTC(int c, Window* window) {
    if (!window) return -1;
    if (c == '\n') {
        // Placing the cursor on the right edge makes the wrap below go to the next row, with the
        // same scrolling and refusal as a full row.
        window->cursor_col = static_cast<std::uint16_t>(window->right);
    } else if (c == '\r') {
        window->cursor_col = static_cast<std::uint16_t>(window->left + 1);
    } else if (c == '\t') {
        // Tab stops every 8 screen columns, not counted from the window's edge.
        do {
            // Each blank may wrap, and the tab then goes on in the next row. With inside columns
            // 13 to 20, a tab at 18 fills 18 to 20, wraps to 13 and stops at 16.
            if (WPUTC(' ', window) == -1) return -1;
        } while (window->cursor_col % 8 != 0);
    } else {
        return put_character(window, static_cast<unsigned char>(c)) == -1 ? -1 : c;
    }
    return wrap_after_character(window) == -1 ? -1 : c;
}

int WPUTS(const char* text, Window* window) {
    // The result is this length in bytes, which is more than the cells written when a character
    // takes several bytes.
    std::size_t length = std::strlen(text);
    for (std::size_t at = 0; at < length;) {
        ScreenChar c = scr_next_char(text + at, length - at);
        // A character of several bytes is always a glyph, never a control.
        int result = c.length == 1 ? WPUTC(static_cast<unsigned char>(text[at]), window)
                                   : put_character(window, c.code);
        if (result == -1) return -1;
        at += static_cast<std::size_t>(c.length);
    }
    return static_cast<int>(length);
}

int WPRINTF(Window* window, const char* format, ...) {
    if (!window || !format || !*format) return -1;
    char buffer[format_buffer_size];
    va_list arguments;
    va_start(arguments, format);
    int length = format_into(buffer, format, arguments);
    va_end(arguments);
    if (length < 0) return -1;
    // Ends the program with status 1, so cut text is never written.
    if (length >= format_buffer_size) system_error("String too large in WPRINTF");
    return WPUTS(buffer, window);
}

void WTITLE(Window* window, int attribute, const char* format, ...) {
    if (!window || !format || !*format) return;
    char buffer[format_buffer_size];
    va_list arguments;
    va_start(arguments, format);
    int length = format_into(buffer, format, arguments);
    va_end(arguments);
    if (length < 0) return;
    if (length >= format_buffer_size) system_error("String too large");
    // Writes through the screen's cursor and attribute, not the window's, so the next WPUTC goes
    // on where it was.
    scr_move(window->top, window->left + 1);
    scr_setattr(attribute == -1 ? win_defaults.title_attribute : attribute);
    scr_puts(buffer);
}

// Returns the old attribute in the low byte, the form this call accepts, so it can be passed back
// to restore it. Cells already written keep their colours.
int WATTR(Window* window, int attribute) {
    int previous = window->text_attribute >> 8;
    if (attribute == -1) attribute = win_defaults.text_attribute;
    window->text_attribute = static_cast<std::uint16_t>((attribute & 0xFF) << 8);
    return previous;
}

Window* WCLEAR(Window* window) {
    if (!window) return nullptr;
    ScreenCell blank = static_cast<ScreenCell>(window->text_attribute | ' ');
    // Both loops stop short of the edges and do nothing for a window under 3 cells wide or high.
    // The cursor is not moved.
    for (int row = window->top + 1; row < window->bottom; ++row)
        for (int col = window->left + 1; col < window->right; ++col) scr_poke(row, col, blank);
    return window;
}

unsigned WGETPOS(Window* window) {
    return static_cast<unsigned>((window->cursor_row - window->top) * interior_width(window) +
                                 (window->cursor_col - window->left));
}

unsigned WSETPOS(unsigned position, Window* window) {
    unsigned previous = WGETPOS(window);
    unsigned width = static_cast<unsigned>(interior_width(window));
    if (width == 0) return previous;  // a window one column wide has no positions
    // Undoes WGETPOS: with a row length of 4, position 9 is row 2, column 1.
    WMOVE(static_cast<int>(position / width), static_cast<int>(position % width), window);
    return previous;
}

WindowDefaults* WDEFAULTS(WindowDefaults* record, int border, int title, int text, int frame, int scroll) {
    // A record allocated here belongs to the caller.
    if (!record) record = new (std::nothrow) WindowDefaults;
    if (!record) return nullptr;
    if (border != -1) record->border_style = static_cast<std::int16_t>(border);
    if (title != -1) record->title_attribute = static_cast<std::int16_t>(title);
    if (text != -1) record->text_attribute = static_cast<std::int16_t>(text);
    if (frame != -1) record->frame_attribute = static_cast<std::int16_t>(frame);
    if (scroll != -1) record->scroll = static_cast<std::int16_t>(scroll);
    // Copies the whole record, so fields left out with -1 also replace the program's defaults with
    // what the record held.
    if (!defaults_frozen) win_defaults = *record;
    return record;
}
