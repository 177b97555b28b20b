// The terminal backend: the cell grid mirrored onto a terminal with
// ncursesw, keys read as raw bytes and decoded here.
//
// Only the cells that differ from what the terminal shows are handed to
// ncurses, which sends the least it can; keys are read straight from the
// terminal so that the escape wait is ours (25 ms) and a signal wakes it.
#define NCURSES_WIDECHAR 1
#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/signals.h"
#include "platform/terminal_description.h"

namespace video {

namespace {

constexpr int escape_wait_ms = 25;

SCREEN* as_screen(void* p) { return static_cast<SCREEN*>(p); }

// PC colour order (blue in bit 0, red in bit 2) to curses order (red in bit
// 0, blue in bit 2); the bright bit stays.
short curses_colour(int pc) {
    int low = pc & 7;
    int swapped = ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2);
    return static_cast<short>(swapped | (pc & 8));
}

bool environment_is_utf8() {
    locale_t wanted = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (wanted == static_cast<locale_t>(0)) return false;
    bool utf8 = std::strcmp(nl_langinfo_l(CODESET, wanted), "UTF-8") == 0;
    freelocale(wanted);
    return utf8;
}

std::string size_problem(int have_cols, int have_rows, int cols, int rows) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The terminal has %d columns and %d rows; at least %d columns and %d rows are needed.",
                  have_cols, have_rows, cols, rows);
    return text;
}

}  // namespace

bool TerminalScreen::open(int rows, int cols, std::string& problem) {
    if (open_) return true;
    rows_ = rows;
    cols_ = cols;
    if (!take_over(problem)) return false;
    shown_.assign(static_cast<std::size_t>(rows_ * cols_), 0);
    redraw_all_ = true;
    cursor_visibility_ = -1;
    open_ = true;
    return true;
}

bool TerminalScreen::take_over(std::string& problem) {
    fd_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0 || !isatty(fd_)) {
        problem = "This program needs a terminal (" + device_ + ": " + std::strerror(errno) + ").";
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return false;
    }
    // Refuse a small terminal before anything at all is sent to it.
    winsize size {};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && (size.ws_row < rows_ || size.ws_col < cols_)) {
        problem = size_problem(size.ws_col, size.ws_row, cols_, rows_);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    // A larger terminal gives a larger grid, up to the largest one.
    if (size.ws_col > 0 && size.ws_row > 0) {
        rows_ = std::min(static_cast<int>(size.ws_row), largest_screen_rows);
        cols_ = std::min(static_cast<int>(size.ws_col), largest_screen_cols);
    }
    // A terminal that is not known, or cannot put the cursor at a cell, is
    // refused before anything is sent to it: the screen could not be drawn.
    const char* type = std::getenv("TERM");
    std::string type_name = type ? type : "";
    TerminalSupport support = terminal_support(fd_);
    if (support != TerminalSupport::full_screen) {
        problem = "The terminal type \"" + type_name + "\" " +
                  (support == TerminalSupport::unknown ? "is not known." : "cannot move the cursor.");
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    unicode_ = environment_is_utf8();
    decoder_.set_text_keys(unicode_);
    if (unicode_) {
        saved_locale_ = setlocale(LC_CTYPE, nullptr);
        setlocale(LC_CTYPE, "");
    }
    signals::watch_resize();  // before ncurses, which then leaves SIGWINCH to us
    signals::watch_continue();
    FILE* out = fdopen(fd_, "w");
    SCREEN* terminal = out ? newterm(nullptr, out, out) : nullptr;
    if (!terminal) {
        problem = "The terminal type \"" + type_name + "\" is not known.";
        if (out) std::fclose(out); else ::close(fd_);
        fd_ = -1;
        if (unicode_) setlocale(LC_CTYPE, saved_locale_.c_str());
        return false;
    }
    screen_ = terminal;
    out_ = out;
    set_term(terminal);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    typeahead(-1);  // never cut a refresh short because keys are waiting
    def_prog_mode();  // the modes to set again after a stop
    monochrome_ = !has_colors();
    set_up_colours();
    clearok(curscr, TRUE);
    set_paste_marks(true);
    return true;
}

// Bracketed paste, where the terminal's description has it: a paste then
// comes between marks and is never taken for keys.
void TerminalScreen::set_paste_marks(bool on) {
    char name[3] = {'B', on ? 'E' : 'D', '\0'};
    const char* sequence = tigetstr(name);
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) return;
    FILE* out = static_cast<FILE*>(out_);
    std::fflush(out);
    std::fputs(sequence, out);
    std::fflush(out);
}

// After a stop and SIGCONT the terminal may be in whatever mode the shell
// left it: the program's modes are set again and everything redrawn.
void TerminalScreen::come_back() {
    reset_prog_mode();
    set_paste_marks(true);
    clearok(curscr, TRUE);
    redraw_all_ = true;
    cursor_visibility_ = -1;
}

void TerminalScreen::set_up_colours() {
    sixteen_colours_ = false;
    if (monochrome_) return;
    start_color();
    sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    int foregrounds = sixteen_colours_ ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < foregrounds; ++fg) {
            int pair = sixteen_colours_ ? bg * 16 + fg + 1 : bg * 8 + fg;
            if (pair > 0 && pair < COLOR_PAIRS)
                init_pair(static_cast<short>(pair), curses_colour(fg), curses_colour(bg));
        }
}

void TerminalScreen::close() {
    if (!open_) return;
    set_term(as_screen(screen_));
    set_paste_marks(false);
    endwin();  // cursor visible, normal screen, the modes found at start
    delscreen(as_screen(screen_));
    std::fclose(static_cast<FILE*>(out_));
    screen_ = out_ = nullptr;
    fd_ = -1;
    if (unicode_) setlocale(LC_CTYPE, saved_locale_.c_str());
    open_ = false;
}

void TerminalScreen::draw_cell(int row, int col, Cell cell) {
    unsigned char code = static_cast<unsigned char>(cell & 0xFF);
    int attribute = cell >> 8;
    int fg = attribute & 15, bg = (attribute >> 4) & 7;
    attr_t attrs = (attribute & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (monochrome_) {
        if (bg == 7 && (fg & 7) == 0) attrs |= A_REVERSE;
        else if ((fg & 7) == 1) attrs |= A_UNDERLINE;
        else if (fg == 0 && bg == 0) attrs |= A_INVIS;
        if (fg & 8) attrs |= A_BOLD;
    } else if (sixteen_colours_) {
        pair = static_cast<short>(bg * 16 + fg + 1);
    } else {
        pair = static_cast<short>(bg * 8 + (fg & 7));
        if (fg & 8) attrs |= A_BOLD;
    }
    wchar_t text[2] = {unicode_ ? static_cast<wchar_t>(cp437_glyph(static_cast<unsigned char>(code))) : static_cast<wchar_t>(cp437_ascii(code)),
                       L'\0'};
    cchar_t glyph;
    setcchar(&glyph, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &glyph);
}

void TerminalScreen::show(const Cell* cells, int cursor_row, int cursor_col, const CursorShape& shape) {
    if (!open_) return;
    int rows = rows_ < LINES ? rows_ : LINES;
    int cols = cols_ < COLS ? cols_ : COLS;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            std::size_t index = static_cast<std::size_t>(row * cols_ + col);
            if (!redraw_all_ && shown_[index] == cells[index]) continue;
            draw_cell(row, col, cells[index]);
            shown_[index] = cells[index];
        }
    redraw_all_ = false;
    bool visible = shape.visible && cursor_row >= 0 && cursor_row < rows && cursor_col >= 0 && cursor_col < cols;
    int visibility = !visible ? 0 : (shape.last_line - shape.first_line >= 4 ? 2 : 1);
    leaveok(stdscr, visible ? FALSE : TRUE);
    if (visible) wmove(stdscr, cursor_row, cursor_col);
    if (visibility == 0 && visibility != cursor_visibility_) curs_set(0);
    wrefresh(stdscr);
    if (visibility != 0 && visibility != cursor_visibility_) curs_set(visibility);
    cursor_visibility_ = visibility;
}

void TerminalScreen::bell() {
    if (open_) beep();
}

void TerminalScreen::follow_resize() {
    winsize size {};
    if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    resize_term(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);
    redraw_all_ = true;  // the next show draws the whole grid again
}

// 1: bytes to read; 0: the wait ran out; event_interrupted; event_lost.
int TerminalScreen::wait_for_bytes(int timeout_ms) {
    pollfd waits[2] = {{fd_, POLLIN, 0}, {signals::wake_descriptor(), POLLIN, 0}};
    int count = waits[1].fd >= 0 ? 2 : 1;
    int ready = poll(waits, static_cast<nfds_t>(count), timeout_ms);
    if (ready < 0) return errno == EINTR ? event_interrupted : event_lost;
    if (ready == 0) return 0;
    if (count == 2 && (waits[1].revents & POLLIN)) {
        signals::drain_wake();
        return event_interrupted;
    }
    if (waits[0].revents & POLLIN) return 1;
    return event_lost;  // hung up or failed
}

bool TerminalScreen::key_waiting() {
    if (!open_) return false;
    if (!decoder_.empty()) return true;
    pollfd wait{fd_, POLLIN, 0};
    return poll(&wait, 1, 0) > 0 && (wait.revents & POLLIN);
}

int TerminalScreen::read_key() {
    if (!open_) return event_lost;
    for (;;) {
        if (auto key = decoder_.take(false)) return *key;
        int waited = wait_for_bytes(decoder_.empty() ? -1 : escape_wait_ms);
        if (waited == event_interrupted) {
            if (signals::take_resize()) follow_resize();
            if (signals::take_continue()) come_back();
            return event_interrupted;
        }
        if (waited == event_lost) return event_lost;
        if (waited == 0) {
            if (auto key = decoder_.take(true)) return *key;
            continue;
        }
        char bytes[64];
        ssize_t got = ::read(fd_, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return event_lost;
        decoder_.feed(std::string(bytes, static_cast<std::size_t>(got)));
    }
}

}  // namespace video
