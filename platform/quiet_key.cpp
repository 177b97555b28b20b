// One key without echo, with the terminal's mode given back on every way out.
#include "platform/quiet_key.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/services.h"

namespace dos {

namespace {

constexpr int ending_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr int ending_count = sizeof ending_signals / sizeof ending_signals[0];

volatile sig_atomic_t ending_came = 0;

void record_ending(int) { ending_came = 1; }

int read_byte(int fd) {
    unsigned char byte;
    for (;;) {
        ssize_t count = ::read(fd, &byte, 1);
        if (count < 0 && errno == EINTR) continue;
        return count == 1 ? byte : -1;
    }
}

// While it lives, the ending signals are blocked except inside the wait, and
// each one the program does not ignore is recorded instead of ending it.
class EndingSignalsRecorded {
public:
    EndingSignalsRecorded() {
        sigset_t set;
        sigemptyset(&set);
        for (int number : ending_signals) sigaddset(&set, number);
        sigprocmask(SIG_BLOCK, &set, &outside_);
        ending_came = 0;
        for (int i = 0; i < ending_count; ++i) {
            struct sigaction action {};
            action.sa_handler = record_ending;
            sigemptyset(&action.sa_mask);
            installed_[i] = sigaction(ending_signals[i], nullptr, &saved_[i]) == 0 && saved_[i].sa_handler != SIG_IGN &&
                            sigaction(ending_signals[i], &action, nullptr) == 0;
        }
    }
    ~EndingSignalsRecorded() {
        for (int i = 0; i < ending_count; ++i)
            if (installed_[i]) sigaction(ending_signals[i], &saved_[i], nullptr);
        sigprocmask(SIG_SETMASK, &outside_, nullptr);
    }
    EndingSignalsRecorded(const EndingSignalsRecorded&) = delete;
    EndingSignalsRecorded& operator=(const EndingSignalsRecorded&) = delete;

    // Waits until `fd` can be read; false when an ending signal came first.
    bool wait_for(int fd) const {
        pollfd watch{fd, POLLIN, 0};
        while (!ending_came) {
            int ready = ::ppoll(&watch, 1, nullptr, &outside_);
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return true;  // let the read report it
        }
        return false;
    }

private:
    sigset_t outside_;
    struct sigaction saved_[ending_count];
    bool installed_[ending_count] = {};
};

}  // namespace

int read_key_quietly() {
    int fd = ::open("/dev/tty", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return read_byte(STDIN_FILENO);
    termios saved;
    if (::tcgetattr(fd, &saved) != 0) {
        int key = read_byte(fd);
        ::close(fd);
        return key;
    }
    int key;
    {
        EndingSignalsRecorded recorded;
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        quiet.c_cc[VMIN] = 1;
        quiet.c_cc[VTIME] = 0;
        ::tcsetattr(fd, TCSANOW, &quiet);
        key = recorded.wait_for(fd) ? read_byte(fd) : key_ended_by_signal;
        ::tcsetattr(fd, TCSANOW, &saved);
    }
    ::close(fd);
    return key;
}

}  // namespace dos
