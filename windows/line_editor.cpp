// The line editor and its key map.
//
// The field is a fixed number of cells; a longer text scrolls sideways so
// that the cursor always stands in the field, and nothing is ever drawn
// beyond the field's last cell or its window. The cursor moves by
// characters as the screen shows them (screen.h: one cell each).
#include "windows/line_editor.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "common/diagnostics.h"

namespace {

KeyFilter default_filter = nullptr;

// The bytes a typed key puts into the text; empty for a key that is no text.
std::string typed_bytes(int key) {
    if (key >= 32 && key <= 126) return std::string(1, static_cast<char>(key));
    if (scr_utf8 && key >= key_unicode) return scr_encode(static_cast<char32_t>(key - key_unicode));
    return {};
}

// One edit in progress.
struct Field {
    char* text;
    Window* window;
    int width;             // cells shown
    int capacity;          // bytes with the terminator
    int row, col;          // the field's first cell on the screen
    int cursor = 0;        // byte index into the text, on a character's start
    int first = 0;         // byte index of the character in the first cell
    bool insert = true;

    int length() const { return static_cast<int>(std::strlen(text)); }
    int next(int at) const { return at + scr_next_char(text + at, static_cast<std::size_t>(length() - at)).length; }
    int previous(int at) const {
        int start = 0;
        for (int p = 0; p < at; p = next(p)) start = p;
        return start;
    }
    int cells_between(int from, int to) const {
        int cells = 0;
        for (int p = from; p < to; p = next(p)) ++cells;
        return cells;
    }

    // Scrolls so that the cursor's cell lies in the field, then draws the
    // cells from `first` with underscores after the text's end.
    void draw() {
        if (cursor < first) first = cursor;
        while (cells_between(first, cursor) >= width) first = next(first);
        unsigned attribute = window->text_attribute;
        int len = length();
        int p = first;
        for (int cell = 0; cell < width; ++cell) {
            unsigned code = '_';
            if (p < len) {
                ScreenChar c = scr_next_char(text + p, static_cast<std::size_t>(len - p));
                code = c.code;
                p += c.length;
            }
            scr_poke(row, col + cell, static_cast<ScreenCell>(attribute | code));
        }
        WMOVE(row - window->top, col + cells_between(first, cursor) - window->left, window);
    }

    // Shows the text with the cursor at its end.
    void display() {
        cursor = length();
        draw();
        CURSOR_ON();
    }

    void type(const std::string& bytes) {
        int len = length();
        if (len >= capacity - 1) return;  // full, in either mode
        int replaced = !insert && cursor < len ? next(cursor) - cursor : 0;
        int grown = len - replaced + static_cast<int>(bytes.size());
        if (grown > capacity - 1) return;
        std::memmove(text + cursor + bytes.size(), text + cursor + replaced,
                     static_cast<std::size_t>(len - cursor - replaced + 1));
        std::memcpy(text + cursor, bytes.data(), bytes.size());
        cursor += static_cast<int>(bytes.size());
    }

    // Removes the character at the cursor.
    void remove_at_cursor() {
        int len = length();
        int end = next(cursor);
        std::memmove(text + cursor, text + end, static_cast<std::size_t>(len - end + 1));
    }
};

// The cells a field may take from the window's cursor: never past the
// window's right edge.
int room_in_window(const Window* window, int width) {
    int room = window->right - window->cursor_col;
    return width < room ? width : (room > 0 ? room : 0);
}

}  // namespace

KeyFilter WKEYFILTER(KeyFilter filter) {
    KeyFilter previous = default_filter;
    default_filter = filter;
    return previous;
}

int KEYUPPER(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

char* WEDIT(char* buffer, Window* window, int size) { return WEDITFIELD(buffer, window, size, size); }

char* WEDITFIELD(char* buffer, Window* window, int width, int capacity) {
    std::size_t entry_length = std::strlen(buffer);
    std::unique_ptr<char[]> entry(new (std::nothrow) char[entry_length + 1]);
    if (!entry) memory_error("WEDIT");
    std::memcpy(entry.get(), buffer, entry_length + 1);

    Field field{buffer, window, room_in_window(window, width), capacity, window->cursor_row, window->cursor_col};
    field.display();
    char* result = nullptr;
    bool took_paste = scr_take_paste(true);
    for (bool editing = true; editing;) {
        field.draw();
        int key = get_key();
        if (default_filter) key = default_filter(key);
        std::string bytes = typed_bytes(key);
        if (!bytes.empty()) {
            field.type(bytes);
            continue;
        }
        switch (key) {
            case key_enter: result = buffer; editing = false; break;
            case key_esc: editing = false; break;
            case key_left: if (field.cursor > 0) field.cursor = field.previous(field.cursor); break;
            case key_right: if (field.cursor < field.length()) field.cursor = field.next(field.cursor); break;
            case key_home: field.cursor = 0; break;
            case key_end: field.cursor = field.length(); break;
            case key_backspace:
                if (field.cursor > 0) {
                    field.cursor = field.previous(field.cursor);
                    field.remove_at_cursor();
                }
                break;
            case key_del:
                if (field.cursor < field.length()) field.remove_at_cursor();
                break;
            case key_ins: field.insert = !field.insert; break;
            case key_down:
                buffer[0] = '\0';
                field.display();
                break;
            case key_up:
                // The entry text may be longer than what can be typed: it
                // was there before, so it comes back whole.
                std::memcpy(buffer, entry.get(), entry_length + 1);
                field.display();
                break;
            default: break;  // unknown or discarded keys
        }
    }
    scr_take_paste(took_paste);
    field.draw();
    CURSOR_OFF();
    return result;
}
