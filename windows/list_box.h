// The scrolling list over any number of items supplied through callbacks.
#pragma once

#include <cstdint>

#include "windows/window.h"

// The text of item `index`.
using ListItemText = const char* (*)(int index, void* context);
// Sees every key the list does not handle itself; -1 ends the list, any
// other result is used for a letter search.
using ListKeyHandler = int (*)(int key, void* context, int current);

struct ListBox {
    std::int16_t count = 0;          // set by WLIST
    std::int16_t cursor_row = 0;     // row of the current item within the page
    std::int16_t top = 0;            // index of the item on the first row
    std::int16_t page = 0;           // rows shown; less than 1: all items
    std::int16_t lower_margin = 0;   // moving down, scrolling starts below this row
    std::int16_t upper_margin = 0;   // moving up, scrolling starts above this row
    ListItemText item = nullptr;
    ListKeyHandler key = nullptr;
    void* context = nullptr;
    Window* window = nullptr;        // while the list is shown
    std::int16_t border_style = 1;
    std::int16_t text_attribute = 7;
    std::int16_t frame_attribute = 7;
    std::int16_t title_attribute = 7;
    std::uint16_t highlight_mask = 0x7700;  // in the high byte
};

ListBox* WLISTSTYLE(ListBox* list, int border, int page, int frame, int title, int text, int mask,
                    ListKeyHandler key, ListItemText item);
// The index of the current item when the list ends.
int WLIST(const char* title, int col, int row, int initial, void* context, int count, ListBox* list);
