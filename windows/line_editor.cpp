// The line editor and its key map.
#include "windows/line_editor.h"

#include <cstring>
#include <memory>
#include <new>

#include "common/diagnostics.h"

namespace {

KeyFilter default_filter = nullptr;

// One edit in progress.
struct Field {
    char* text;
    Window* window;
    int size;
    unsigned origin;       // linear window position of the field's first cell
    int cursor = 0;        // index into the text
    bool insert = true;

    int length() const { return static_cast<int>(std::strlen(text)); }
    void place_cursor() const { WSETPOS(origin + static_cast<unsigned>(cursor), window); }

    // Shows size underscores with the text over them, the cursor at its end.
    void display() {
        cursor = length();
        WSETPOS(origin, window);
        for (int i = 0; i < size; ++i) WPUTC('_', window);
        WSETPOS(origin, window);
        WPUTS(text, window);
        CURSOR_ON();
    }

    void type(int key) {
        int len = length();
        if (len >= size - 1) return;  // full, in either mode
        if (insert) {
            std::memmove(text + cursor + 1, text + cursor, static_cast<std::size_t>(len - cursor + 1));
        } else if (cursor == len) {
            text[len + 1] = '\0';
        }
        text[cursor] = static_cast<char>(key);
        WPUTS(text + cursor, window);
        ++cursor;
    }

    // Removes the character at the cursor and rewrites the rest of the field.
    void remove_at_cursor() {
        int len = length();
        std::memmove(text + cursor, text + cursor + 1, static_cast<std::size_t>(len - cursor));
        place_cursor();
        WPUTS(text + cursor, window);
        WPUTC('_', window);
    }
};

}  // namespace

KeyFilter WKEYFILTER(KeyFilter filter) {
    KeyFilter previous = default_filter;
    default_filter = filter;
    return previous;
}

int KEYUPPER(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

char* WEDIT(char* buffer, Window* window, int size) {
    std::size_t entry_length = std::strlen(buffer);
    std::unique_ptr<char[]> entry(new (std::nothrow) char[entry_length + 1]);
    if (!entry) memory_error("WEDIT");
    std::memcpy(entry.get(), buffer, entry_length + 1);

    Field field{buffer, window, size, WGETPOS(window)};
    field.display();
    char* result = nullptr;
    for (bool editing = true; editing;) {
        field.place_cursor();
        int key = get_key();
        if (default_filter) key = default_filter(key);
        if (key >= 32 && key <= 126) {
            field.type(key);
            continue;
        }
        switch (key) {
            case key_enter: result = buffer; editing = false; break;
            case key_esc: editing = false; break;
            case key_left: if (field.cursor > 0) --field.cursor; break;
            case key_right: if (field.cursor < field.length()) ++field.cursor; break;
            case key_home: field.cursor = 0; break;
            case key_end: field.cursor = field.length(); break;
            case key_backspace:
                if (field.cursor > 0) {
                    --field.cursor;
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
                std::memcpy(buffer, entry.get(), entry_length + 1);
                field.display();
                break;
            default: break;  // unknown or discarded keys
        }
    }
    CURSOR_OFF();
    return result;
}
