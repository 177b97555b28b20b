// The break and critical-error guards of a full-screen program.
//
// Ctrl-C (SIGINT), Ctrl-Break (SIGQUIT), SIGTERM and SIGHUP end the program
// with status 4 through the exit chain, which gives the terminal back; the
// terminal's mode, found at start, is set back at every exit. Disk errors
// are recorded in crit_error instead of reaching the user.
#pragma once

#include <cstdint>

// The pending critical error: 0 for none; else the error code plus 256 for a
// character device or 512 for a disk (512 + 2: the drive is not ready). The
// first error stays until a user clears it.
extern std::int16_t crit_error;

// Sets the critical-error answer (3: the failing call returns an error);
// returns the previous one, or -2 when the handler cannot be installed.
int CRITMODE(int answer);

// The installation, before the first window opens: the break handlers, the
// saved terminal mode with its restoring routine, and CRITMODE(3). Any
// refusal ends the program.
void install_guards();

// Puts the critical-error state back to uninstalled (tests).
void guards_reset();
