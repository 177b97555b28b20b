// The scrolling list: its page, margins, moves and letter search.
#include "windows/list_box.h"

#include <cstdlib>
#include <cstring>

#include "common/diagnostics.h"
#include "windows/menus.h"

namespace {

// Without an item handler of its own, a list's context must be an array of C strings with at least
// count entries.
const char* default_item(int index, void* context) { return static_cast<const char* const*>(context)[index]; }

// Enter closes the list; any other key is handed back for the letter search.
int default_key(int key, void*, int) { return key == key_enter ? -1 : key; }

int clamp(int value, int low, int high) {
    if (value < low) value = low;
    return value > high ? high : value;  // high wins: an empty list gives -1
}

int current_of(const ListBox* list) { return list->top + list->cursor_row; }

// Marking the same row a second time removes the mark, so calls come in pairs around a change of
// cursor_row. An empty list has no row to mark.
void mark(ListBox* list) {
    if (list->count > 0) highlight_row(list->window, list->cursor_row, list->highlight_mask);
}

void draw_item(ListBox* list, int index) {
    Window* window = list->window;
    WMOVE(index - list->top + 2, 2, window);
    const char* text = list->item(index, list->context);
    WPUTS(text, window);
    // Padded by the cells the text takes, which may be fewer than its bytes.
    for (int cells = scr_text_cells(text); cells < window->right - window->left - 3; ++cells) WPUTC(' ', window);
}

void draw_page(ListBox* list) {
    for (int index = list->top; index < list->top + list->page && index < list->count; ++index)
        draw_item(list, index);
}

// Brings the items that came into view after the top moved by k.
void scroll_items(ListBox* list, int k) {
    Window* window = list->window;
    // After a move of a page or more no item on the screen stays in view, so scrolling would save
    // nothing.
    if (std::abs(k) >= list->page) {
        draw_page(list);
        return;
    }
    scr_scroll(k, window->top + 2, window->left + 1, window->bottom - 2, window->right - 1,
               list->text_attribute);
    // The top is already the new one here. With page 10 and top 5, k = 3 draws items 12 to 14 at
    // the bottom, and k = -3 draws items 5 to 7 at the top.
    int first = k > 0 ? list->top + list->page - k : list->top;
    int last = k > 0 ? list->top + list->page - 1 : list->top - k - 1;
    for (int index = first; index <= last; ++index) draw_item(list, index);
}

// Moves the current item by d, negative for upwards. The bar travels to the margin on that side
// and the page scrolls for the rest; row plus top changes by exactly d until the final clamp stops
// it at the list's ends.
void move_by(ListBox* list, int d) {
    mark(list);  // unmark
    int old_top = list->top;
    int row = list->cursor_row, top = list->top;
    if (list->count > list->page) {
        // The rows the bar may still travel before the page must scroll. With page 10, lower
        // margin 8, row 5 and top 0, d = 10 uses 3 rows and scrolls 7, reaching item 15.
        int allowance = d > 0 ? list->lower_margin - row : list->upper_margin - row;
        if (std::abs(d) > std::abs(allowance)) {
            row += allowance;
            top += d - allowance;
        } else {
            row += d;
        }
        int last_top = list->count - list->page;
        // Scrolling stops at the last full page and the excess goes back to the bar. In a list of
        // 20 with page 10, End from item 0 gives row 8 and top 12, then row 10 and top 10, and the
        // clamp leaves row 9, item 19.
        if (top > last_top) {
            row += top - last_top;
            top = last_top;
        }
        if (top < 0) {
            row += top;
            top = 0;
        }
        list->cursor_row = static_cast<std::int16_t>(clamp(row, 0, list->page - 1));
        list->top = static_cast<std::int16_t>(top);
        // Both fields must be stored first, since the drawing places each item by list->top.
        if (top != old_top) scroll_items(list, top - old_top);
    } else {
        list->cursor_row = static_cast<std::int16_t>(clamp(row + d, 0, list->count - 1));
    }
    mark(list);
}

bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The first letter of a text, as it stands; 0 when it has none.
int first_letter(const char* text) {
    // Leading digits, spaces and signs are skipped, so "3. Save" answers to S.
    for (; *text; ++text)
        if (is_letter(static_cast<unsigned char>(*text))) return static_cast<unsigned char>(*text);
    return 0;
}

// The key is raised to upper case but the item's letter is not, so only an item whose first letter
// is a capital can match.
void letter_search(ListBox* list, int key) {
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    int current = current_of(list);
    // Starts after the current item and wraps round, so repeating a letter steps through its
    // items. From item 3 of 5 the order is 4, 0, 1, 2.
    for (int step = 1; step < list->count; ++step) {
        int index = (current + step) % list->count;
        if (first_letter(list->item(index, list->context)) == key) {
            move_by(list, index - current);
            return;
        }
    }
}

void settle_record(ListBox* list, int count, void* context) {
    list->count = static_cast<std::int16_t>(count);
    list->context = context;
    // The page must be settled before the margins, which are checked against it. A page of 10 gets
    // margins 2 and 8. The values stay in the list for later calls.
    if (list->page < 1) list->page = static_cast<std::int16_t>(count);
    if (list->upper_margin < 1 || list->upper_margin >= list->page) list->upper_margin = 2;
    if (list->lower_margin < 1 || list->lower_margin >= list->page)
        list->lower_margin = static_cast<std::int16_t>(list->page - 2);
    if (!list->key) list->key = default_key;
    if (!list->item) list->item = default_item;
    if (scr_mode == 7) {
        list->title_attribute |= 7;
        list->text_attribute |= 7;
        list->frame_attribute |= 7;
    }
}

}  // namespace

ListBox* WLISTSTYLE(ListBox* list, int border, int page, int frame, int title, int text, int mask,
                    ListKeyHandler key, ListItemText item) {
    list->border_style = static_cast<std::int16_t>(border);
    list->page = static_cast<std::int16_t>(page);
    list->frame_attribute = static_cast<std::int16_t>(frame);
    list->title_attribute = static_cast<std::int16_t>(title);
    list->text_attribute = static_cast<std::int16_t>(text);
    // Shifted to the high byte, where a screen cell keeps its attribute: 0x77 becomes 0x7700.
    list->highlight_mask = static_cast<std::uint16_t>((mask & 0xFF) << 8);
    list->key = key;
    list->item = item;
    // Zero margins make settle_record choose new ones to suit the page at the next WLIST.
    list->lower_margin = 0;
    list->upper_margin = 0;
    return list;
}

// Runs the list until its key handler returns -1, then returns the current index, or -1 for an
// empty list.
int WLIST(const char* title, int col, int row, int initial, void* context, int count, ListBox* list) {
    settle_record(list, count, context);
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        int length = scr_text_cells(list->item(i, context));
        if (length > longest) longest = length;
    }
    list->window = WOPEN(col, row, dialogue_width(title, longest), list->page + 4, list->border_style,
                         list->frame_attribute);
    if (!list->window) fatal_error("Unable to open window");
    WATTR(list->window, list->text_attribute);
    WTITLE(list->window, list->title_attribute, "%s", title);
    WCLEAR(list->window);

    if (initial < 0 || initial > count - 1) initial = 0;
    list->cursor_row = 0;
    list->top = 0;
    draw_page(list);
    // The first item must be marked before move_by, which begins by removing a mark. Going to the
    // initial item as an ordinary move also applies the margins and limits.
    mark(list);
    move_by(list, initial);
    for (;;) {
        int key = get_key();
        switch (key) {
            // A move by the whole count overshoots from anywhere and is cut back to the end of the
            // list. The keys handled here never reach the list's own handler.
            case key_home: move_by(list, -count); continue;
            case key_up: move_by(list, -1); continue;
            case key_page_up: move_by(list, -list->page); continue;
            case key_end: move_by(list, count); continue;
            case key_down: move_by(list, 1); continue;
            case key_page_down: move_by(list, list->page); continue;
            default: break;
        }
        int result = list->key(key, context, current_of(list));
        if (result == -1) break;
        letter_search(list, result);
    }
    WCLOSE(list->window);
    list->window = nullptr;
    return current_of(list);
}
