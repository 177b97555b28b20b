// The signal side of the break guards and of the terminal's resizing.
//
// Handlers only record what came and wake the key wait through a pipe; the
// program acts on it in its own time (the key loop), never inside a handler.
#pragma once

#include <atomic>

namespace signals {

// The signals that end the program: Ctrl-C, Ctrl-Break and the two sent by
// the system when it wants the program gone.
enum class Ending { interrupt, quit, terminate, hang_up };

// Catches one of them; false when the system refuses.
bool catch_ending(Ending which);
// The first ending signal that came and has not been acted on; 0 for none.
int ending_pending();
// Forgets a pending ending signal and restores the default handlers (tests,
// and a program that then ends as the signal would have ended it).
void reset_ending();
// Set once an ending signal came: for work that polls a flag (a search)
// rather than waiting for keys.
const std::atomic<bool>& ending_came();
// Catches Ctrl-C, the hang-up and the request to terminate, each unless it
// is ignored: a program started in the background of a script ignores
// Ctrl-C, and goes on ignoring it.
void catch_heeded_endings();

// Starts watching for the program's going on after a stop (SIGCONT): the
// terminal's modes must be set again, as whatever stopped it may have
// changed them.
void watch_continue();
// True once after each time the program went on.
bool take_continue();

// Starts watching for changes of the terminal's size.
void watch_resize();
// True once after each change of size.
bool take_resize();

// A descriptor that becomes readable when a signal came; -1 when no
// handler is installed. drain_wake empties it.
int wake_descriptor();
void drain_wake();

// The terminal's mode (the break-checking setting of the platform): saved
// as found, set back at exit. Without a terminal there is nothing to keep.
bool save_terminal_mode();
void restore_terminal_mode();

}  // namespace signals
