// The question box and the error window.
#include "windows/prompts.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/diagnostics.h"
#include "windows/line_editor.h"
#include "windows/window.h"

char* WPROMPT(char* buffer, const char* question, int size) {
    int saved_row = scr_row, saved_col = scr_col;
    int question_length = static_cast<int>(std::strlen(question));
    int width = question_length > size ? question_length : size;
    Window* window = WOPEN(5, 10, width + 4, 3, -1, -1);
    if (!window) system_error("Unable to open window");
    WTITLE(window, -1, "%s", question);
    WATTR(window, -1);
    WPRINTF(window, "> ");
    scr_flush();
    char* result = WEDIT(buffer, window, size);
    WCLOSE(window);
    scr_move(saved_row, saved_col);
    return result;
}

int WERROR(const char* format, ...) {
    int saved_row = scr_row, saved_col = scr_col, saved_attribute = scr_getattr();
    Window* window = WOPEN(10, 5, 60, 15, 1, 4);
    if (!window) system_error("Unable to open window for recoverable error");
    char message[256];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    if (length >= static_cast<int>(sizeof message)) overflow_error("VCPRINTF");
    scr_setattr(12);
    VCPRINTF(7, "%s", length < 0 ? "" : message);
    HLINE(10, 69, 17, 4, 2);
    static const char closing[] = "Press any key to close this window";
    scr_move(18, (scr_cols + 1 - static_cast<int>(std::strlen(closing))) / 2);
    scr_puts(closing);
    scr_flush();
    int key = get_key();
    WCLOSE(window);
    scr_move(saved_row, saved_col);
    scr_setattr(saved_attribute);
    return key;
}
