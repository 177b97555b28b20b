// Wall time of a program against a baseline command, measured side by side:
// the two are run in turn, RUNS times each, and the best time of each is
// printed in microseconds ("PROGRAM_US BASELINE_US"). Standard input is
// /dev/null and the output is thrown away, unless --type is given: then each
// command runs on a pseudo-terminal of 80 x 25, and each --type TEXT KEYS in
// turn waits until TEXT has been drawn and types KEYS. Keys are typed only
// into a screen that is ready for them: typed earlier, the terminal's line
// discipline would still translate them. --remove FILE removes a file before
// every run (an output that would otherwise change the next).
//
//   side_by_side RUNS [--type TEXT KEYS]... [--remove FILE] -- PROGRAM ARGS... -- BASELINE ARGS...
//
// Timing the commands here, rather than in the shell, keeps the shell's own
// forks out of both figures. This is a measuring harness, so it calls the
// host system directly.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Command = std::vector<char*>;

// What to type, and the text on the screen to wait for first.
struct Typing {
    std::string wait_for;
    std::string keys;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: side_by_side RUNS [--type TEXT KEYS]... [--remove FILE] -- PROGRAM ARGS... -- BASELINE ARGS...\n");
    std::exit(2);
}

[[noreturn]] void start(Command& command) {
    command.push_back(nullptr);
    execvp(command[0], command.data());
    std::perror(command[0]);
    _exit(127);
}

// Runs a command with its output to /dev/null; its status.
int run_plain(Command command) {
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        start(command);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Runs a command on a new pseudo-terminal, typing as it draws; its status.
// The screen is read until the command ends.
int run_on_terminal(Command command, const std::vector<Typing>& typing) {
    int master = -1;
    winsize size{25, 80, 0, 0};
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("side_by_side: forkpty");
        std::exit(1);
    }
    if (child == 0) start(command);
    std::size_t stage = 0;
    std::string drawn;  // since the last keys were typed
    char buffer[65536];
    for (;;) {
        pollfd wait{master, POLLIN, 0};
        if (poll(&wait, 1, 10000) <= 0) {
            std::fprintf(stderr, "side_by_side: %s still runs after 10 s\n", command[0]);
            kill(child, SIGKILL);
            break;
        }
        ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;  // the terminal's other side is closed
        drawn.append(buffer, static_cast<std::size_t>(got));
        if (stage < typing.size() && drawn.find(typing[stage].wait_for) != std::string::npos) {
            const std::string& keys = typing[stage++].keys;
            if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) break;
            drawn.clear();
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    return status;
}

long microseconds_of(const Command& command, const std::vector<Typing>& typing) {
    auto begin = std::chrono::steady_clock::now();
    int status = typing.empty() ? run_plain(command) : run_on_terminal(command, typing);
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "side_by_side: %s did not end normally\n", command[0]);
        std::exit(1);
    }
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(end - begin).count());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage();
    int runs = std::atoi(argv[1]);
    int i = 2;
    std::vector<Typing> typing;
    const char* remove = nullptr;
    while (i + 1 < argc && std::strcmp(argv[i], "--") != 0) {
        if (std::strcmp(argv[i], "--type") == 0 && i + 2 < argc) {
            typing.push_back({argv[i + 1], argv[i + 2]});
            i += 3;
        } else if (std::strcmp(argv[i], "--remove") == 0) {
            remove = argv[i + 1];
            i += 2;
        } else {
            usage();
        }
    }
    Command commands[2];
    for (auto& command : commands) {
        if (i >= argc || std::strcmp(argv[i], "--") != 0) usage();
        for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i) command.push_back(argv[i]);
        if (command.empty()) usage();
    }
    if (runs < 1) usage();
    long best[2] = {0, 0};
    for (int run = 0; run < runs; ++run)
        for (int which = 0; which < 2; ++which) {
            if (remove) unlink(remove);
            long taken = microseconds_of(commands[which], typing);
            if (run == 0 || taken < best[which]) best[which] = taken;
        }
    std::printf("%ld %ld\n", best[0], best[1]);
    return 0;
}
