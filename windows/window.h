// Framed windows over the screen layer: save-under and exact restore,
// output through each window's own cursor and attribute, titles, frames in
// nine border styles, dividers that join the lines they meet, and lines
// centred on the screen.
//
// The library keeps no list of windows: each holds only what lay beneath it,
// so windows close in the reverse order of their opening.
#pragma once

#include <cstdint>
#include <memory>

#include "windows/screen.h"

struct Window {
    std::unique_ptr<ScreenCell[]> save;  // the cells under the whole window, row by row
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;          // left + width - 1
    std::int16_t bottom = 0;         // top + height - 1
    std::uint16_t cursor_col = 0;    // absolute screen column where WPUTC writes next
    std::uint16_t cursor_row = 0;
    std::uint16_t text_attribute = 0;  // in the high byte, ready to or with a character
    std::int16_t scroll = 0;           // 1: a full window scrolls; else it refuses output
};

struct WindowDefaults {
    std::int16_t border_style = 1;
    std::int16_t title_attribute = 7;
    std::int16_t text_attribute = 7;
    std::int16_t frame_attribute = 7;
    std::int16_t scroll = 0;
};

// The program's defaults; the first WOPEN freezes them.
extern WindowDefaults win_defaults;

// Characters of the border styles 0 to 8: top-left, top-right, bottom-left,
// bottom-right corners, top edge, bottom edge, vertical edges.
extern const unsigned char border_styles[9][7];

Window* WOPEN(int col, int row, int width, int height, int style, int attribute);
int WCLOSE(Window* window);
void WMOVE(int row, int col, Window* window);
int WPUTC(int c, Window* window);
int WPUTS(const char* text, Window* window);
int WPRINTF(Window* window, const char* format, ...) __attribute__((format(printf, 2, 3)));
void WTITLE(Window* window, int attribute, const char* format, ...) __attribute__((format(printf, 3, 4)));
int WATTR(Window* window, int attribute);
Window* WCLEAR(Window* window);
unsigned WGETPOS(Window* window);
unsigned WSETPOS(unsigned position, Window* window);
WindowDefaults* WDEFAULTS(WindowDefaults* record, int border, int title, int text, int frame, int scroll);
void DRAWBOX(int left, int top, int right, int bottom, int attribute, int style);
void HLINE(int left, int right, int row, int attribute, int kind);
void VLINE(int col, int top, int bottom, int attribute, int kind);
int VCPRINTF(int row, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Puts the defaults back to their start values and unfreezes them (tests).
void window_reset();
