// Text from a file on its way to a terminal.
#pragma once

#include <string>

// TEXT with each control character (a byte below 32, and 127) written as
// \xNN, so that bytes from a data file or a puzzle file cannot move the
// cursor, retitle the window or clear the screen of whoever reads the
// diagnostics. Other bytes are left as they are.
std::string terminal_safe(const std::string& text);
