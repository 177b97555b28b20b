#include "windows/help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "windows/screen.h"
#include "windows/window.h"

namespace {

const char* current_help = nullptr;
bool showing = false;

std::vector<std::string> lines_of(const char* text) {
    std::vector<std::string> lines(1);
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') lines.emplace_back();
        else lines.back() += *p;
    }
    return lines;
}

// The key reader's hook: F1 with a help named shows it, and is used up.
bool help_key(int key) {
    if (key != key_f1 || !current_help || showing) return false;
    show_help(current_help);
    return true;
}

}  // namespace

HelpScope::HelpScope(const char* text) : previous_(current_help) {
    current_help = text;
    scr_key_hook(help_key);
}

HelpScope::~HelpScope() { current_help = previous_; }

void show_help(const char* text) {
    static const char closing[] = "Press any key to close this window";
    std::vector<std::string> lines = lines_of(text);
    std::string title = " " + lines.front() + " ";
    lines.erase(lines.begin());
    int width = static_cast<int>(sizeof closing - 1);
    for (const auto& line : lines) width = std::max(width, scr_text_cells(line.c_str()));
    width = std::min(width + 4, scr_cols);
    int height = std::min(static_cast<int>(lines.size()) + 5, scr_rows);
    int saved_row = scr_row, saved_col = scr_col;
    showing = true;
    Window* window = WOPEN((scr_cols - width) / 2, (scr_rows - height) / 2, width, height, 1, -1);
    if (window) {
        WTITLE(window, -1, "%s", title.c_str());
        WATTR(window, -1);
        for (const auto& line : lines) {
            WPRINTF(window, " %s", line.c_str());
            WPUTC('\n', window);
        }
        WMOVE(height - 2, 2, window);
        WPUTS(closing, window);
        scr_hide_cursor();
        get_key();
        scr_show_cursor();
        WCLOSE(window);
    }
    showing = false;
    // The screen's cursor goes back too: a field waits for its next key
    // with the cursor where it was, not on the closed window's last line.
    scr_move(saved_row, saved_col);
    scr_flush();
}
