// Apart from the terminal backend: term.h defines macros (bell, lines, ...)
// that clash with ordinary names.
#include "platform/terminal_description.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace video {

TerminalSupport terminal_support(int fd) {
    TERMINAL* before = cur_term;
    int status = 0;
    if (setupterm(nullptr, fd, &status) != OK) return TerminalSupport::unknown;
    char* address = tigetstr(const_cast<char*>("cup"));
    bool addressing = address != nullptr && address != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    set_curterm(before);
    return addressing ? TerminalSupport::full_screen : TerminalSupport::no_cursor_addressing;
}

}  // namespace video
