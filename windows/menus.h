// The pop-up menu over a fixed list of strings.
#pragma once

#include <cstdint>

#include "windows/window.h"

struct MenuStyle {
    std::int16_t frame_attribute = 7;
    std::int16_t title_attribute = 7;
    std::int16_t text_attribute = 7;
    std::uint16_t highlight_mask = 0x7700;  // in the high byte
    std::int16_t wrap = 0;                  // Up on the first goes to the last and back
    std::int16_t escape = 0;                // Esc closes the menu with -1
    std::int16_t border_style = 1;
    // Sees the keys the menu does not act on, while the menu stays open;
    // true when it used the key (then no letter search is made).
    bool (*key)(int key) = nullptr;
};

MenuStyle* WMENUSTYLE(MenuStyle* style, int border, int frame, int title, int text, int mask, int wrap,
                      int escape);
// The index of the chosen item, or -1 after Esc.
int WMENU(const char* title, int col, int row, int initial, const char* const* items, int count,
          const MenuStyle* style);

// Marks or unmarks (the same operation) the item on window row `row` of a
// menu or list: every interior cell of its screen row exclusive-or `mask`.
void highlight_row(Window* window, int row, unsigned mask);
// The window width for a title and the longest item: room for both plus the frame.
int dialogue_width(const char* title, int longest_item);
