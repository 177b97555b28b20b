// What the screen layer needs of a display and a keyboard.
//
// The screen layer (windows/screen.h) keeps the cell grid and the cursor
// state; a backend only shows that grid and reads keys. Two backends exist:
// the terminal (terminal.h, ncursesw) and an in-memory screen with a scripted
// key queue for tests (memory_screen.h).
#pragma once

#include <cstdint>
#include <string>

namespace video {

// A screen cell: character code (code page 437) in the low byte, PC text
// attribute in the high byte (foreground bits 0-3, background 4-6, blink 7).
using Cell = std::uint16_t;

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;
// The largest grid a display is taken for; a larger one shows it at its top left.
constexpr int largest_screen_rows = 100;
constexpr int largest_screen_cols = 250;

// The display's cursor settings: the pair of scan lines, visibility, blink.
struct CursorShape {
    int first_line = 6;
    int last_line = 7;
    bool visible = true;
    bool blink = true;
    bool operator==(const CursorShape&) const = default;
};

// What read_key returns besides key codes (see the key table of get_key).
constexpr int event_interrupted = -1;  // a signal woke the wait (break, resize)
constexpr int event_lost = -2;         // the keyboard is gone (terminal closed)
// A typed character beyond ASCII on a display that takes UTF-8: this plus
// its code point.
constexpr int key_unicode = 0x200000;
// The start and the end of a text pasted into a terminal that marks pastes
// (bracketed paste): what comes between is text, never keys to act on.
constexpr int key_paste_begin = 0x400000;
constexpr int key_paste_end = 0x400001;

class Backend {
public:
    virtual ~Backend() = default;

    // Takes over the display for a grid of at least rows x cols cells (a
    // larger display gives a larger grid, see size). False, with a message
    // for the user in `problem`, when it cannot: nothing is drawn then.
    virtual bool open(int rows, int cols, std::string& problem) = 0;
    // The grid taken by the last open: rows x cols cells, row by row.
    virtual void size(int& rows, int& cols) const = 0;
    // Gives the display back in the state it was found in. Idempotent.
    virtual void close() = 0;
    // True for a display without colour (the monochrome video mode 7).
    virtual bool monochrome() const = 0;
    // Where the hardware cursor stood when the backend was opened.
    virtual void initial_cursor(int& row, int& col) const = 0;
    // True when the display works in UTF-8 (a UTF-8 locale): texts are then
    // decoded by the shared encoding rule and typed characters beyond ASCII
    // come as key_unicode plus their code point. Otherwise every byte is a
    // code page 437 code, and keys are read as they always were.
    virtual bool utf8() const { return false; }

    // Makes the display show `cells` (rows x cols, row by row) with the
    // hardware cursor at (row, col) in `shape`; sends only what changed since
    // the last call, and redraws everything after a resize.
    virtual void show(const Cell* cells, int cursor_row, int cursor_col, const CursorShape& shape) = 0;
    virtual void bell() = 0;

    // Waits for the next key press and returns its code: the character code
    // for a key that gives one, else 256 plus its PC scan code (0 or 256 for
    // a key that yields neither); event_interrupted when a signal came;
    // event_lost when no key can ever come again.
    virtual int read_key() = 0;
    // True when a key press has come that read_key would return at once
    // (a long piece of work looks for Esc without waiting).
    virtual bool key_waiting() { return false; }
};

// Code page 437 as Unicode: every code from 0 to 255 has a glyph, the one
// of the shared text rule (common/text_encoding.h); the code 0 shows as a
// space.
char32_t cp437_glyph(unsigned char code);
// The code page 437 code of a Unicode character; -1 when it has none.
int cp437_from_unicode(char32_t code_point);
// A readable ASCII stand-in for a code, for displays without Unicode.
char cp437_ascii(unsigned char code);

}  // namespace video
