// Measures the bytes the terminal backend sends for single keys in a list
// of 25 items: Down (the highlight moves by one row), a key that changes
// nothing, and Down at the scroll margin (informative); and in the editor's
// grid view of the largest legal grid: the keys that do not scroll it (at
// its top left corner Up and Left, Right, Down and Space, which move or turn
// the cursor, and a letter typed, the table rebuilt), and Down at the view's
// last row and PgDn, which scroll it (informative).
//
// The screen runs on a pseudo-terminal of 80 x 25 whose other side is read
// by a thread that counts every byte; the keys are typed into it. This is a
// measuring harness, so it opens the pseudo-terminal itself.
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/largest_grid.h"
#include "editor/grid_view.h"
#include "platform/dos.h"
#include "platform/terminal.h"
#include "windows/list_box.h"
#include "windows/window.h"

namespace {

constexpr long down_limit = 600;
constexpr long unchanged_limit = 16;

std::atomic<long> bytes_sent{0};
std::atomic<bool> stop{false};

void count_output(int master) {
    char buffer[4096];
    while (!stop) {
        ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0) bytes_sent += got;
        else if (got < 0) break;
    }
}

// Waits until the screen has sent nothing for a while; the count then.
long settled() {
    long last = -1;
    auto quiet_since = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        long now = bytes_sent;
        if (now != last) {
            last = now;
            quiet_since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - quiet_since > std::chrono::milliseconds(250)) {
            return now;
        }
    }
}

struct Measured {
    long down = 0, unchanged = 0, scrolling_down = 0;
};

// Types the keys of the measurement while the list waits in the main thread.
// Types keys into the terminal; the bytes the screen sent in answer.
long bytes_for(int master, const char* keys) {
    long before = settled();
    [[maybe_unused]] auto written = write(master, keys, std::char_traits<char>::length(keys));
    return settled() - before;
}

void type_keys(int master, Measured& measured) {
    auto type = [&](const char* keys) { return bytes_for(master, keys); };
    measured.down = type("\x1b[B");
    measured.unchanged = type("x");  // no item begins with X: nothing changes
    for (int i = 0; i < 7; ++i) type("\x1b[B");  // to the lower margin (row 8)
    measured.scrolling_down = type("\x1b[B");
    type("\r");
}

std::vector<std::string> item_texts(int width) {
    std::vector<std::string> texts;
    for (int i = 1; i <= 25; ++i) {
        char text[100];
        std::snprintf(text, sizeof text, "%-*.*s%02d", width - 2, width - 2, i % 2 ? "Across clue" : "Down clue", i);
        texts.push_back(text);
    }
    return texts;
}

bool measure(const char* name, int item_width, int master) {
    auto texts = item_texts(item_width);
    std::vector<const char*> items;
    for (const auto& text : texts) items.push_back(text.c_str());
    Measured measured;
    std::thread typist(type_keys, master, std::ref(measured));
    ListBox list;
    WLISTSTYLE(&list, 2, 10, 0x1E, 0x1E, 0x1F, 0x77, nullptr, nullptr);
    WLIST(" Clues ", 1, 2, 0, items.data(), 25, &list);
    typist.join();
    // Rows of the table make bench prints: figure, measured, goal, verdict.
    auto verdict = [](long value, long limit) { return value < limit ? "holds" : "FAILS"; };
    std::printf("row:\tterminal bytes for Down, %s (items %d wide)\t%ld bytes\tunder %ld\t%s\n", name, item_width,
                measured.down, down_limit, verdict(measured.down, down_limit));
    std::printf("row:\tterminal bytes for a key that changes nothing, %s\t%ld bytes\tunder %ld\t%s\n", name,
                measured.unchanged, unchanged_limit, verdict(measured.unchanged, unchanged_limit));
    std::printf("row:\tterminal bytes for Down that scrolls, %s\t%ld bytes\t-\t-\n", name, measured.scrolling_down);
    return measured.down < down_limit && measured.unchanged < unchanged_limit;
}

struct GridMeasured {
    long still = 0, down = 0, page_down = 0;
    std::string each;  // the bytes of each key that does not scroll
};

void type_grid_keys(int master, GridMeasured& measured) {
    auto type = [&](const char* keys) { return bytes_for(master, keys); };
    settled();  // the view opened
    // At the top left: Up and Left stay, Right, Down and Space move the
    // cursor or turn it, a letter is typed (the table rebuilt): no scroll.
    const char* const names[] = {"Up", "Left", "Right", "Down", "Space", "a letter"};
    const char* const keys[] = {"\x1b[A", "\x1b[D", "\x1b[C", "\x1b[B", " ", "x"};
    for (int i = 0; i < 6; ++i) {
        long bytes = type(keys[i]);
        measured.each += std::string(i ? ", " : "") + names[i] + " " + std::to_string(bytes);
        measured.still = std::max(measured.still, bytes);
    }
    for (int i = 0; i < 20; ++i) type("\x1b[B");  // to the view's last row
    measured.down = type("\x1b[B");
    measured.page_down = type("\x1b[6~");
    type("\x1b");
}

bool measure_grid_view(int master) {
    puzzle = largest_grid_puzzle();
    GridMeasured measured;
    std::thread typist(type_grid_keys, master, std::ref(measured));
    grid_view(-1);
    typist.join();
    bool within = measured.still < down_limit;
    std::printf("row:\tterminal bytes for a key that does not scroll the grid view (127 x 129), the most of each\t%ld bytes"
                "\tunder %ld\t%s\n",
                measured.still, down_limit, within ? "holds" : "FAILS");
    std::printf("grid view keys that do not scroll, bytes each: %s\n", measured.each.c_str());
    std::printf("row:\tterminal bytes for Down and PgDn that scroll the grid view\t%ld, %ld bytes\t-\t-\n",
                measured.down, measured.page_down);
    return within;
}

}  // namespace

int main(int argc, char** argv) {
    dos::posix_services(argc, argv);
    int master = -1, slave = -1;
    char device[256];
    winsize size{25, 80, 0, 0};
    if (openpty(&master, &slave, device, nullptr, &size) != 0) {
        std::perror("screen_bytes: openpty");
        return 1;
    }
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::thread counter(count_output, master);
    video::TerminalScreen terminal(device);
    scr_use_backend(&terminal);
    scr_open();
    scr_hide_cursor();
    Window* main_window = WOPEN(0, 0, 80, 25, 1, 0x1B);
    bool within = measure("narrow list", 7, master);
    within = measure("wide list", 70, master) && within;
    within = measure_grid_view(master) && within;
    WCLOSE(main_window);
    scr_close();
    stop = true;
    close(slave);
    close(master);
    counter.join();
    if (!within) std::printf("screen_bytes: a figure is over its limit\n");
    return within ? 0 : 1;
}
