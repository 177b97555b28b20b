// The pop-up menu.
#include "windows/menus.h"

#include <cstring>

#include "common/diagnostics.h"

// Runs a pop-up menu and draws its highlight bar straight on the screen cells. WMENU sizes and
// fills the window, then loops on get_key until Enter or a permitted Esc closes it. The bar is
// kept as an exclusive-or on the cells, so a second highlight_row with the same mask removes it;
// move_to relies on this, and marks and unmarks must stay paired.
void highlight_row(Window* window, int row, unsigned mask) {
    // Each item is printed after a newline, so the first interior row stays blank: with top 5,
    // item 0 is on screen row 7.
    int screen_row = window->top + 2 + row;
    for (int col = window->left + 1; col < window->right; ++col)
        scr_poke(screen_row, col, static_cast<ScreenCell>(scr_peek(screen_row, col) ^ mask));
}

// The title needs only the two corners beside it, an item also a space on each side. A title of 20
// and items up to 10 give 18 + 4 = 22.
int dialogue_width(const char* title, int longest_item) {
    int title_room = static_cast<int>(std::strlen(title)) - 2;
    return (title_room > longest_item ? title_room : longest_item) + 4;
}

MenuStyle* WMENUSTYLE(MenuStyle* style, int border, int frame, int title, int text, int mask, int wrap,
                      int escape) {
    style->border_style = static_cast<std::int16_t>(border);
    style->frame_attribute = static_cast<std::int16_t>(frame);
    style->title_attribute = static_cast<std::int16_t>(title);
    style->text_attribute = static_cast<std::int16_t>(text);
    // The low byte stays zero so that the exclusive-or changes colours but not characters: mask
    // 0x77 becomes 0x7700 and turns cell 0x0741 into 0x7041.
    style->highlight_mask = static_cast<std::uint16_t>((mask & 0xFF) << 8);
    style->wrap = static_cast<std::int16_t>(wrap);
    style->escape = static_cast<std::int16_t>(escape);
    return style;
}

namespace {

int upper(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// The next item after `current`, in cyclic order, whose first character
// (upper-cased) is the key; `current` when none is.
int search_items(const char* const* items, int count, int current, int key) {
    key = upper(key);
    for (int step = 1; step < count; ++step) {
        // With four items and current 2 this tries 3, 0, 1; the current item itself is not tested.
        int index = (current + step) % count;
        if (upper(static_cast<unsigned char>(items[index][0])) == key) return index;
    }
    return current;
}

}  // namespace

int WMENU(const char* title, int col, int row, int initial, const char* const* items, int count,
          const MenuStyle* style) {
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        int length = static_cast<int>(std::strlen(items[i]));
        if (length > longest) longest = length;
    }
    Window* window = WOPEN(col, row, dialogue_width(title, longest), count + 4, style->border_style,
                           style->frame_attribute);
    if (!window) fatal_error("Unable to open window");
    WATTR(window, style->text_attribute);
    WTITLE(window, style->title_attribute, "%s", title);
    for (int i = 0; i < count; ++i) WPRINTF(window, "\n %s", items[i]);

    int current = initial < 0 || initial > count - 1 ? 0 : initial;
    highlight_row(window, current, style->highlight_mask);
    auto move_to = [&](int index) {
        // The old row must be unmarked before current changes, or its position is lost and the bar
        // stays behind.
        highlight_row(window, current, style->highlight_mask);
        current = index;
        highlight_row(window, current, style->highlight_mask);
    };
    for (;;) {
        int key = get_key();
        switch (key) {
            case key_enter:
                WCLOSE(window);
                return current;
            case key_esc:
                if (style->escape) {
                    WCLOSE(window);
                    return -1;
                }
                break;
            case key_home:
                if (current != 0) move_to(0);
                break;
            case key_end:
                if (current != count - 1) move_to(count - 1);
                break;
            case key_up:
                if (current > 0) move_to(current - 1);
                else if (style->wrap) move_to(count - 1);
                break;
            case key_down:
                if (current < count - 1) move_to(current + 1);
                else if (style->wrap) move_to(0);
                break;
            default: {
                // The style's handler comes before the letter search, so a key it uses cannot also
                // move the bar.
                if (style->key && style->key(key)) break;
                int found = search_items(items, count, current, key);
                if (found != current) move_to(found);
                break;
            }
        }
    }
}
