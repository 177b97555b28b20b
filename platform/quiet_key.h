// One key read without echo: the converter's yes/no question.
#pragma once

namespace dos {

// Reads one key from the controlling terminal with echo and line editing off
// (from standard input when there is no terminal); -1 at the end of the input.
// An ending signal while waiting (SIGINT, SIGQUIT, SIGTERM, SIGHUP) gives the
// terminal its mode back and returns key_ended_by_signal.
int read_key_quietly();

}  // namespace dos
