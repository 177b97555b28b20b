// The screen layer: the cell grid, the logical and hardware cursors,
// teletype output and the key reader.
#include "windows/screen.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/text_encoding.h"
#include "platform/dos.h"
#include "platform/signals.h"
#include "platform/terminal.h"

int scr_rows = video::screen_rows;
int scr_cols = video::screen_cols;
int scr_display_rows = video::screen_rows;
int scr_display_cols = video::screen_cols;
int scr_mode = 3;
int scr_row = 0;
int scr_col = 0;
bool scr_utf8 = false;

namespace {

// Attribute 7 in the high byte, a space (0x20) in the low byte.
constexpr ScreenCell blank_cell = 0x0720;
constexpr int normal_attribute = 7;
// The cell of a character that code page 437 cannot show: an inverted
// question mark, unlike any text character.
constexpr unsigned char no_glyph = 0xA8;

struct ScreenState {
    video::Backend* backend = nullptr;   // the one in use while open
    video::Backend* chosen = nullptr;    // the one the next scr_open uses
    bool opened = false;
    std::vector<ScreenCell> cells = std::vector<ScreenCell>(video::screen_rows * video::screen_cols, blank_cell);
    int attribute = normal_attribute;
    int hardware_row = 0, hardware_col = 0;  // as last sent to the display
    video::CursorShape display;             // the display's cursor settings
    video::CursorShape found;               // the shape scr_open found
    video::CursorShape cursor_state;        // of CURSOR_ON and CURSOR_OFF
    int hide_count = 0;
    KeyHook key_hook = nullptr;
    bool take_paste = false;   // the screen in front takes pasted text
    bool pasting = false;      // between the marks of a paste
    bool after_line_end = false;  // the last pasted key ended a line
};

ScreenState state;

bool on_screen(int row, int col) { return row >= 0 && row < scr_display_rows && col >= 0 && col < scr_display_cols; }

ScreenCell& cell_at(int row, int col) { return state.cells[static_cast<std::size_t>(row * scr_display_cols + col)]; }

video::Backend& terminal_backend() {
    // Built on first use, so a run with another backend chosen does not construct the terminal.
    static video::TerminalScreen terminal;
    return terminal;
}

// Shows the grid: before every key read and when the screen is given back.
void present() {
    if (state.opened)
        state.backend->show(state.cells.data(), state.hardware_row, state.hardware_col, state.display);
}

// The exit chain's routine: every exit gives the terminal back.
void give_back_screen() { scr_close(); }

void hold_standard_streams(bool on) {
    dos::std_out().hold(on);
    dos::std_err().hold(on);
}

// Scrolls the whole screen up one row for teletype output.
void scroll_whole_screen() { scr_scroll(1, 0, 0, scr_rows - 1, scr_cols - 1, state.attribute); }

void next_row();

// A character drawn at the logical cursor, which moves on.
void put_glyph(unsigned char code) {
    scr_poke(scr_row, scr_col, static_cast<ScreenCell>((state.attribute << 8) | code));
    // The wrap comes at once, not with the next character: a glyph in the bottom right cell
    // already scrolls the screen.
    if (++scr_col >= scr_cols) {
        scr_col = 0;
        next_row();
    }
}

void next_row() {
    if (scr_row + 1 >= scr_rows) {
        scroll_whole_screen();
        scr_row = scr_rows - 1;
    } else {
        ++scr_row;
    }
}

// The scan lines used when a shape to be applied has none.
video::CursorShape with_default_lines(video::CursorShape shape) {
    if (shape.first_line == 0 && shape.last_line == 0) {
        shape.first_line = scr_mode == 7 ? 8 : 5;
        shape.last_line = scr_mode == 7 ? 9 : 6;
    }
    return shape;
}

}  // namespace

// An open layer keeps its present backend. Only the pointer is stored, so the object must outlive
// its use.
void scr_use_backend(video::Backend* backend) { state.chosen = backend; }

// The returned hook lets a caller put the previous one back when it is done.
KeyHook scr_key_hook(KeyHook hook) {
    KeyHook previous = state.key_hook;
    state.key_hook = hook;
    return previous;
}

void scr_reset() {
    scr_close();
    video::Backend* chosen = state.chosen;
    state = ScreenState{};
    state.chosen = chosen;
    scr_rows = scr_display_rows = video::screen_rows;
    scr_cols = scr_display_cols = video::screen_cols;
    scr_mode = 3;
    scr_row = scr_col = 0;
    scr_utf8 = false;
}

void scr_open() {
    if (state.opened) return;
    video::Backend& backend = state.chosen ? *state.chosen : terminal_backend();
    std::string problem;
    if (!backend.open(video::screen_rows, video::screen_cols, problem)) {
        dos::std_err().printf("%s\n", problem.c_str());
        dos::exit_program(1);
    }
    state.backend = &backend;
    state.opened = true;
    hold_standard_streams(true);
    dos::register_cleanup(give_back_screen);
    scr_rows = video::screen_rows;
    scr_cols = video::screen_cols;
    backend.size(scr_display_rows, scr_display_cols);
    scr_mode = backend.monochrome() ? 7 : 3;
    scr_utf8 = backend.utf8();
    state.cells.assign(static_cast<std::size_t>(scr_display_rows * scr_display_cols), blank_cell);
    backend.initial_cursor(scr_row, scr_col);
    state.hardware_row = scr_row;
    state.hardware_col = scr_col;
    state.display = scr_mode == 7 ? video::CursorShape{12, 13, true, true} : video::CursorShape{};
    state.found = state.display;
    state.cursor_state = state.display;
}

void scr_close() {
    if (!state.opened) return;
    scr_flush();
    // The shape found at opening goes back before the last present, which must run while opened is
    // still true or it would do nothing.
    state.display = state.found;
    present();
    state.backend->close();
    state.opened = false;
    hold_standard_streams(false);
}

// Cells outside the screen are dropped, so callers may draw shapes that stick out over an edge.
void scr_poke(int row, int col, ScreenCell cell) {
    if (on_screen(row, col)) cell_at(row, col) = cell;
}

ScreenCell scr_peek(int row, int col) { return on_screen(row, col) ? cell_at(row, col) : blank_cell; }

// The buffer needs one cell for each position, row by row: rows 2 to 4 and columns 3 to 7 take 15.
// Positions off the screen are stored as blanks, so the order still fits when scr_restore_box gets
// the same rectangle.
void scr_save_box(ScreenCell* buffer, int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) *buffer++ = scr_peek(row, col);
}

void scr_restore_box(const ScreenCell* buffer, int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) scr_poke(row, col, *buffer++);
}

// A positive count moves the rectangle up, a negative one down, and 0 leaves it as it is. With
// count -2 on rows 5 to 9, rows 9, 8 and 7 take rows 7, 6 and 5, then 6 and 5 become blank. A
// count of the full height or more blanks everything.
void scr_scroll(int count, int top, int left, int bottom, int right, int attribute) {
    ScreenCell blank = static_cast<ScreenCell>(((attribute & 0xFF) << 8) | ' ');
    int height = bottom - top + 1;
    int shift = count < 0 ? -count : count;
    for (int i = 0; i < height; ++i) {
        // Moving up, copy from the top row down; moving down, from the bottom up.
        int row = count > 0 ? top + i : bottom - i;
        int source = count > 0 ? row + shift : row - shift;
        bool inside = source >= top && source <= bottom;
        for (int col = left; col <= right; ++col) scr_poke(row, col, inside ? scr_peek(source, col) : blank);
    }
}

void scr_move(int row, int col) {
    scr_row = row;
    scr_col = col;
}

// Only records the position; the display itself follows at the next present.
void scr_flush() {
    if (state.hardware_row == scr_row && state.hardware_col == scr_col) return;
    state.hardware_row = scr_row;
    state.hardware_col = scr_col;
}

int scr_putc(int c) {
    unsigned char code = static_cast<unsigned char>(c);
    switch (code) {
        case 7:
            if (state.opened) state.backend->bell();
            break;
        case 8:
            // Backspace moves the cursor without erasing, and stops at column 0.
            if (scr_col > 0) --scr_col;
            break;
        case 9:
            // Goes to the next multiple of 8: column 3 becomes 8, and 8 becomes 16. On the last
            // stop it is held at the last column instead of wrapping.
            scr_col = (scr_col | 7) + 1;
            if (scr_col >= scr_cols) scr_col = scr_cols - 1;
            break;
        // A line feed also returns to column 0, so callers need no carriage return with it.
        case 10: case 11: case 12:
            scr_col = 0;
            next_row();
            break;
        case 13:
            scr_col = 0;
            break;
        case 127:
            break;
        default:
            put_glyph(code);
            break;
    }
    return c;
}

void scr_puts(const char* text) {
    std::size_t length = std::strlen(text);
    for (std::size_t at = 0; at < length;) {
        ScreenChar c = scr_next_char(text + at, length - at);
        // A character of several bytes is always a glyph, never a control.
        if (c.length == 1) scr_putc(static_cast<unsigned char>(text[at]));
        else put_glyph(c.code);
        at += static_cast<std::size_t>(c.length);
    }
}

ScreenChar scr_next_char(const char* text, std::size_t length) {
    // A length of 1 even for empty input means that loops advancing by it always move on.
    if (length == 0) return {1, 0};
    unsigned char byte = static_cast<unsigned char>(text[0]);
    if (!scr_utf8 || byte < 0x80) return {1, byte};
    // The shared rule: a valid UTF-8 sequence is that character, any other
    // byte the code page 437 character it always was.
    TextCharacter character = character_at(std::string_view(text, length), 0);
    // Bytes C3 A9 are one character of length 2 while scr_utf8 is set, but two characters of
    // length 1 otherwise.
    if (character.length <= 1) return {1, byte};
    int code = video::cp437_from_unicode(character.code_point);
    return {static_cast<int>(character.length), static_cast<unsigned char>(code >= 0 ? code : no_glyph)};
}

int scr_text_cells(const char* text) {
    std::size_t length = std::strlen(text);
    int cells = 0;
    for (std::size_t at = 0; at < length; at += static_cast<std::size_t>(scr_next_char(text + at, length - at).length))
        ++cells;
    return cells;
}

std::string scr_first_cells(const std::string& text, int cells) {
    std::size_t at = 0;
    for (int shown = 0; shown < cells && at < text.size(); ++shown)
        at += static_cast<std::size_t>(scr_next_char(text.c_str() + at, text.size() - at).length);
    return text.substr(0, std::min(at, text.size()));
}

int scr_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    // The measuring call uses up its argument list, so it gets a copy and the original remains for
    // the real formatting.
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        va_end(arguments);
        return length;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    scr_puts(text.c_str());
    return length;
}

// The attribute fills just the high byte of a cell, hence the cut to 8 bits.
void scr_setattr(int attribute) { state.attribute = attribute & 0xFF; }

int scr_getattr() { return state.attribute; }

void scr_hide_cursor() {
    if (++state.hide_count == 1) state.display = {0, 0, false, state.display.blink};
}

void scr_show_cursor() {
    if (state.hide_count == 0) return;
    // Only the show that matches the first hide takes effect, and it brings back the shape found
    // at opening, not one set by CURSOR_ON.
    if (--state.hide_count == 0) state.display = state.found;
}

namespace {

// A key of a paste as the screen in front gets it; 0 for none. Line ends
// in a row (CR, LF, both, empty lines) are one blank, other control
// characters are dropped.
int pasted_key(int key) {
    bool line_end = key == '\r' || key == '\n';
    bool another_line_end = line_end && state.after_line_end;
    state.after_line_end = line_end;
    if (!state.take_paste || another_line_end) return 0;
    if (line_end || key == '\t') return ' ';
    if (key < 0x20 || key == 0x7F || (key >= 256 && key < video::key_unicode)) return 0;
    return key;
}

}  // namespace

void scr_present() { present(); }

bool scr_key_waiting() { return state.opened && state.backend->key_waiting(); }

bool scr_take_paste(bool on) {
    bool previous = state.take_paste;
    state.take_paste = on;
    return previous;
}

int get_key() {
    for (;;) {
        if (signals::ending_pending()) dos::exit_program(4);
        if (!state.opened) scr_open();
        present();
        int key = state.backend->read_key();
        if (key == video::event_lost) dos::exit_program(4);  // as a hang-up would
        if (key == video::event_interrupted || key == 0 || key == 256) continue;
        if (key == video::key_paste_begin || key == video::key_paste_end) {
            state.pasting = key == video::key_paste_begin;
            state.after_line_end = false;
            continue;
        }
        if (state.pasting && (key = pasted_key(key)) == 0) continue;
        if (state.key_hook && state.key_hook(key)) continue;
        return key;
    }
}

void CURSOR_ON() {
    // A visible cursor keeps its shape and is only recorded. A hidden one without scan lines gets
    // the defaults, 5 to 6, or 8 to 9 in mode 7.
    video::CursorShape shape = state.display;
    if (!shape.visible) {
        shape = with_default_lines(shape);
        shape.visible = true;
        state.display = shape;
    }
    state.cursor_state = shape;
}

void CURSOR_OFF() {
    // Starts from the recorded shape and keeps its scan lines, so a later CURSOR_ON shows the same
    // cursor again.
    video::CursorShape shape = with_default_lines(state.cursor_state);
    shape.visible = false;
    state.cursor_state = shape;
    state.display = shape;
}

std::string scr_encode(char32_t code_point) {
    std::string bytes;
    append_utf8(bytes, code_point);
    return bytes;
}
