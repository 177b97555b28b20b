// Signal handlers that record and wake, and the terminal mode kept at start.
#include "platform/signals.h"

#include "platform/posix_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace signals {

using dos::discard_pending_replacements;

namespace {

// Holds the number of the first ending signal, 0 while none came. Handlers and the main code share
// this and the flags below without locks, hence types that a handler may write.
volatile sig_atomic_t ending_signal = 0;
std::atomic<bool> ending_flag{false};  // lock-free, so safe to set in a handler
static_assert(std::atomic<bool>::is_always_lock_free);
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
// Handlers write a byte to [1]; a wait that also watches [0] wakes even when the signal came just
// before it began.
int wake_pipe[2] = {-1, -1};

termios saved_mode;
int saved_mode_fd = -1;

void wake() {
    if (wake_pipe[1] < 0) return;
    // The handler may have interrupted code about to read errno, so the write must leave no trace
    // in it.
    int saved_errno = errno;
    char byte = 'x';
    [[maybe_unused]] auto written = write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

bool make_wake_pipe() {
    if (wake_pipe[0] >= 0) return true;
    if (pipe(wake_pipe) != 0) return false;
    for (int fd : wake_pipe) {
        // Neither end may block: a handler must not hang on a full pipe, where waiting bytes wake
        // the reader anyway, and drain_wake must stop on an empty one.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

// The first signal is acted on at the next key wait. A second one means the
// program is not reaching it: give the terminal its mode back and go, using
// only what is safe inside a handler.
void on_ending(int number) {
    if (ending_signal != 0) {
        discard_pending_replacements();
        if (saved_mode_fd >= 0) tcsetattr(saved_mode_fd, TCSANOW, &saved_mode);
        _exit(4);
    }
    ending_signal = number;
    ending_flag.store(true, std::memory_order_relaxed);
    wake();
}

void on_resize(int) {
    resized = 1;
    wake();
}

void on_continue(int) {
    continued = 1;
    wake();
}

int number_of(Ending which) {
    switch (which) {
        case Ending::interrupt: return SIGINT;
        case Ending::quit: return SIGQUIT;
        case Ending::terminate: return SIGTERM;
        case Ending::hang_up: return SIGHUP;
    }
    return SIGTERM;
}

bool install(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
    return sigaction(number, &action, nullptr) == 0;
}

}  // namespace

bool catch_ending(Ending which) {
    if (!make_wake_pipe()) return false;
    return install(number_of(which), on_ending);
}

int ending_pending() { return ending_signal; }

void reset_ending() {
    // The default actions return first; the other way round, a late signal could set the record
    // again after it was cleared. Draining also drops bytes from resize and continue, but their
    // own flags stay.
    for (Ending which : {Ending::interrupt, Ending::quit, Ending::terminate, Ending::hang_up})
        signal(number_of(which), SIG_DFL);
    ending_signal = 0;
    ending_flag.store(false, std::memory_order_relaxed);
    drain_wake();
}

const std::atomic<bool>& ending_came() { return ending_flag; }

void catch_heeded_endings() {
    for (Ending which : {Ending::interrupt, Ending::terminate, Ending::hang_up}) {
        struct sigaction current {};
        // An ending already ignored at this point, as nohup arranges for SIGHUP, stays ignored.
        if (sigaction(number_of(which), nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        catch_ending(which);
    }
}

void watch_resize() {
    if (make_wake_pipe()) install(SIGWINCH, on_resize);
}

void watch_continue() {
    if (make_wake_pipe()) install(SIGCONT, on_continue);
}

bool take_continue() {
    if (!continued) return false;
    // Several signals before this call count as one; one that comes after it is reported by the
    // next call.
    continued = 0;
    return true;
}

bool take_resize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

int wake_descriptor() { return wake_pipe[0]; }

void drain_wake() {
    if (wake_pipe[0] < 0) return;
    char bytes[64];
    // Goes on until the empty pipe gives an error: 100 waiting bytes take reads of 64 and 36, then
    // a failed one.
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

bool save_terminal_mode() {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (tcgetattr(fd, &saved_mode) != 0) {
        close(fd);
        return false;
    }
    if (saved_mode_fd >= 0) close(saved_mode_fd);
    saved_mode_fd = fd;
    return true;
}

void restore_terminal_mode() {
    if (saved_mode_fd < 0) return;
    // TCSADRAIN lets written output go out first; on_ending uses TCSANOW and so does not wait for
    // it.
    tcsetattr(saved_mode_fd, TCSADRAIN, &saved_mode);
}

}  // namespace signals
