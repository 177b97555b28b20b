// Break and critical-error guards.
#include "windows/guards.h"

#include "common/diagnostics.h"
#include "platform/dos.h"
#include "platform/signals.h"

std::int16_t crit_error = 0;

namespace {

// -1: not installed (errors are passed on); 0 ignore; 1 retry; 2 abort; 3 fail.
std::int16_t critical_answer = -1;

// Called by the platform when an operation fails as a disk error would.
void record_critical_error(int code) {
    if (critical_answer == -1) return;  // passed on: not ours to record
    if (crit_error == 0) crit_error = static_cast<std::int16_t>(code);
}

void remove_critical_handler() {
    if (critical_answer != -1) dos::set_critical_error_hook(nullptr);
}

void restore_terminal_mode() { signals::restore_terminal_mode(); }

}  // namespace

int CRITMODE(int answer) {
    if (critical_answer == -1) {
        dos::set_critical_error_hook(record_critical_error);
        if (!dos::register_cleanup(remove_critical_handler)) return -2;
    }
    int previous = critical_answer;
    critical_answer = static_cast<std::int16_t>(answer);
    return previous;
}

void install_guards() {
    if (!signals::catch_ending(signals::Ending::interrupt))
        fatal_error("System Error\nUnable to intercept CONTROL-C");
    if (!signals::catch_ending(signals::Ending::quit))
        fatal_error("System Error\nUnable to intercept CONTROL-BREAK");
    if (!signals::catch_ending(signals::Ending::terminate) || !signals::catch_ending(signals::Ending::hang_up))
        fatal_error("System Error\nUnable to intercept termination signals");
    signals::save_terminal_mode();
    if (!dos::register_cleanup(restore_terminal_mode)) fatal_error("Could not save clean-up routine");
    if (CRITMODE(3) == -2) system_error("CRIT INT");
}

void guards_reset() {
    dos::set_critical_error_hook(nullptr);
    critical_answer = -1;
    crit_error = 0;
    signals::reset_ending();
}
