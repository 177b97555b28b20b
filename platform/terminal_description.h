// What the terminal description of TERM says the terminal can do, read
// without sending anything to the terminal.
#pragma once

namespace video {

enum class TerminalSupport { unknown, no_cursor_addressing, full_screen };

TerminalSupport terminal_support(int fd);

}  // namespace video
