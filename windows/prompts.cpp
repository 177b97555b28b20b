// The question box and the error window.
#include "windows/prompts.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/diagnostics.h"
#include "windows/help.h"
#include "windows/line_editor.h"
#include "windows/window.h"

namespace {

// Shows two boxes that wait for the user: a question with an edit field, and an error message that
// any key closes. Both remember the logical cursor before opening their window and put it back
// after closing it; the error window also restores the attribute it changes. Its message passes
// through fit_lines, which measures in screen cells, not bytes.
constexpr int error_window_left = 10, error_window_width = 60;
// A space each side of the text inside the frame.
constexpr int error_text_width = error_window_width - 4;

}  // namespace

// The width must be at least 1, because the inner loop ends only when each pass takes bytes off
// the line.
std::string fit_lines(const std::string& message, int width) {
    std::string fitted;
    std::size_t start = 0;
    while (start <= message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        std::string line = message.substr(start, end - start);
        while (scr_text_cells(line.c_str()) > width) {
            std::size_t cut = 0;  // the bytes of the first `width` characters
            for (int cells = 0; cells < width; ++cells)
                cut += static_cast<std::size_t>(scr_next_char(line.c_str() + cut, line.size() - cut).length);
            // The search includes the byte just past the width, so a word that fits exactly stays
            // whole: "hello world" at width 5 gives "hello" and "world". A space at position 0 is
            // passed over, as breaking there would give an empty line.
            std::size_t space = line.rfind(' ', cut);
            std::size_t take = space != std::string::npos && space > 0 ? space : cut;
            fitted += line.substr(0, take) + '\n';
            line.erase(0, take == space ? take + 1 : take);
        }
        fitted += line;
        if (end < message.size()) fitted += '\n';
        start = end + 1;
    }
    return fitted;
}

char* WPROMPT(char* buffer, const char* question, int size) { return WPROMPTFIELD(buffer, question, size, size); }

char* WPROMPTFIELD(char* buffer, const char* question, int size, int capacity) {
    int saved_row = scr_row, saved_col = scr_col;
    int question_length = static_cast<int>(std::strlen(question));
    int width = question_length > size ? question_length : size;
    // The 4 extra columns hold the frame and the "> " before the field.
    Window* window = WOPEN(5, 10, width + 4, 3, -1, -1);
    if (!window) system_error("Unable to open window");
    WTITLE(window, -1, "%s", question);
    WATTR(window, -1);
    WPRINTF(window, "> ");
    scr_flush();
    char* result = WEDITFIELD(buffer, window, size, capacity);
    WCLOSE(window);
    scr_move(saved_row, saved_col);
    return result;
}

int WERROR(const char* format, ...) {
    HelpScope help("Keys of the error window\nAny key   close the window and go on\nF1        this help");
    int saved_row = scr_row, saved_col = scr_col, saved_attribute = scr_getattr();
    Window* window = WOPEN(error_window_left, 5, error_window_width, 15, 1, 4);
    if (!window) system_error("Unable to open window for recoverable error");
    char message[256];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    // vsnprintf returns the full length even when it cuts the text, so 256 or more means the
    // message did not fit.
    if (length >= static_cast<int>(sizeof message)) overflow_error("VCPRINTF");
    scr_setattr(12);
    VCPRINTF(7, "%s", length < 0 ? "" : fit_lines(message, error_text_width).c_str());
    // 10 and 69 are the window's first and last columns (10 + 60 - 1) and must change with the
    // constants above.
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
