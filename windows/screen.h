// The screen layer: a text screen of character cells with a logical cursor
// and teletype output, rectangles saved, restored and scrolled, the hardware
// cursor, and a key reader that turns every key press into one integer.
//
// The layer keeps the whole cell grid itself, so scr_peek returns exactly
// what the last write put there; a backend (platform/screen_backend.h) shows
// the grid, sending only what changed, before every key read and at close.
#pragma once

#include <cstddef>
#include <string>

#include "platform/screen_backend.h"

using ScreenCell = video::Cell;  // a screen cell; "Cell" is the grid cell of the data file

// Screen state, read and set directly by the callers.
extern int scr_rows;  // 25 until scr_open has looked at the display
extern int scr_cols;
// The whole display, at least scr_rows x scr_cols: the screens of the
// programs keep to the first 80 x 25 cells; the grid view fills it all.
extern int scr_display_rows;
extern int scr_display_cols;
extern int scr_mode;  // 7: a monochrome display; anything else: colour
extern int scr_row;   // the logical cursor, where scr_putc writes next
extern int scr_col;
// True while the display takes text as UTF-8 (set by scr_open): a text's
// characters are then read by the shared encoding rule, one cell each, and
// typed characters beyond ASCII come as key_unicode plus their code point.
extern bool scr_utf8;

// Key codes of the keys the system acts on.
enum KeyCode : int {
    key_backspace = 8,
    key_tab = 9,
    key_enter = 13,
    key_esc = 27,
    key_home = 327,
    key_up = 328,
    key_page_up = 329,
    key_left = 331,
    key_right = 333,
    key_end = 335,
    key_down = 336,
    key_page_down = 337,
    key_ins = 338,
    key_del = 339,
    key_unicode = video::key_unicode,
};

// One character of a text as the screen shows it: the bytes it takes and
// the code page 437 code of its cell.
struct ScreenChar {
    int length;
    unsigned char code;
};
// The character at the start of `text` (`length` bytes, at least 1).
ScreenChar scr_next_char(const char* text, std::size_t length);
// The cells a text takes on the screen.
int scr_text_cells(const char* text);
// The beginning of a text that takes at most `cells` cells: whole
// characters only, never the first bytes of one.
std::string scr_first_cells(const std::string& text, int cells);
// The bytes a typed character puts into a text (UTF-8).
std::string scr_encode(char32_t code_point);

void scr_open();
void scr_close();
void scr_poke(int row, int col, ScreenCell cell);
ScreenCell scr_peek(int row, int col);
void scr_save_box(ScreenCell* buffer, int top, int left, int bottom, int right);
void scr_restore_box(const ScreenCell* buffer, int top, int left, int bottom, int right);
void scr_scroll(int count, int top, int left, int bottom, int right, int attribute);
void scr_move(int row, int col);
void scr_flush();
int scr_putc(int c);
void scr_puts(const char* text);
int scr_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void scr_setattr(int attribute);
int scr_getattr();
void scr_hide_cursor();
void scr_show_cursor();

int get_key();
// Shows the screen now, as before a key read (a long piece of work shows
// its progress).
void scr_present();
// True when a key is waiting that get_key would return without a wait.
bool scr_key_waiting();
// Whether the screen in front takes pasted text (a field does): a paste is
// then typed text, each line end a blank; elsewhere a paste is ignored.
// Returns the setting before.
bool scr_take_paste(bool on);
// Sees every key get_key reads before its caller does; true when it used
// the key up. The hook may itself read keys. Returns the hook before.
using KeyHook = bool (*)(int key);
KeyHook scr_key_hook(KeyHook hook);
void CURSOR_ON();
void CURSOR_OFF();

// The backend the next scr_open uses; null (the default) means the terminal.
void scr_use_backend(video::Backend* backend);
// Closes the layer if open and puts every piece of state back to its value
// at program start (tests run many screens in one process).
void scr_reset();
