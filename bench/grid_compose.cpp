// The grid view's speed goals, each side by side with its limit or peer in
// one run, on the in-memory screen:
// - a letter typed on the largest legal grid: the table rebuilt and the
//   screen drawn again before the next key (at most 10 ms);
// - F4 on a corpus 15 x 15 pattern with the list given: the words shown
//   (within 100 ms), the first time (the list read) and again;
// - F5 on the same pattern, the list read afresh, against `gridsmith fill`
//   of the same pattern and list run as a program (at most 50 ms more).
//   grid_compose GRIDSMITH LIST PATTERN.GRD OUT.GRD
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/largest_grid.h"
#include "editor/clue_table.h"
#include "editor/grid_view.h"
#include "editor/loading.h"
#include "editor/undo.h"
#include "editor/word_lists.h"
#include "platform/dos.h"
#include "platform/memory_screen.h"
#include "windows/screen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int f4 = 318, f5 = 319, esc = 27;

// Milliseconds each key took: from the read that gave it to the next read.
std::vector<double> key_times(video::MemoryScreen& display, std::vector<int> keys, void (*screen)()) {
    std::vector<Clock::time_point> reads;
    display.on_read([&](const video::MemoryScreen&) { reads.push_back(Clock::now()); });
    for (int key : keys) display.queue_keys({key});
    screen();
    display.on_read(nullptr);
    std::vector<double> times;
    for (std::size_t i = 1; i < reads.size(); ++i)
        times.push_back(std::chrono::duration<double, std::milli>(reads[i] - reads[i - 1]).count());
    return times;
}

const char* verdict(bool holds) { return holds ? "holds" : "FAILS"; }

bool letters_on_the_largest_grid(video::MemoryScreen& display) {
    puzzle = largest_grid_puzzle();
    sort_clue_table();
    forget_changes();
    std::vector<int> keys;
    for (int i = 0; i < 30; ++i) keys.push_back('A' + i % 26);
    keys.push_back(esc);
    std::vector<double> times = key_times(display, keys, [] { grid_view(-1); });
    // The first read is the view's opening; each later one ends a letter.
    double slowest = *std::max_element(times.begin(), times.end() - 1);
    std::sort(times.begin(), times.end() - 1);
    double median = times[(times.size() - 1) / 2];
    std::printf("row:\tgrid view of the largest grid (127 x 129): a letter typed, the table rebuilt and the screen "
                "drawn (median %.2f ms)\t%.2f ms slowest\tat most 10 ms\t%s\n",
                median, slowest, verdict(slowest <= 10));
    return slowest <= 10;
}

bool load(video::MemoryScreen& display, const char* pattern) {
    puzzle = Puzzle{};
    forget_changes();
    display.queue_keys({' '});
    return load_in_window(pattern);
}

bool words_that_fit(video::MemoryScreen& display, const char* pattern) {
    if (!load(display, pattern)) return false;
    forget_grid_lexicon();
    // F2's opening, F4 (the list read), Esc, F4 again, Esc, Esc.
    std::vector<double> times = key_times(display, {f4, esc, f4, esc, esc}, [] { grid_view(-1); });
    if (times.size() < 4) return false;
    double cold = times[0], warm = times[2];
    std::printf("row:\tF4 on a corpus 15 x 15 pattern, wamerican-large: the words shown the first time, the list "
                "read (again: %.1f ms)\t%.1f ms\tunder 100 ms\t%s\n",
                warm, cold, verdict(cold < 100));
    return cold < 100;
}

double seconds_of(const std::string& command) {
    auto start = Clock::now();
    int status = std::system(command.c_str());
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return status == 0 ? seconds : -1;
}

bool fill_against_gridsmith(video::MemoryScreen& display, const char* gridsmith, const char* list,
                            const char* pattern, const char* out) {
    double best_peer = 1e9, best_view = 1e9;
    for (int round = 0; round < 3; ++round) {
        std::string command = std::string("'") + gridsmith + "' fill '--words=" + list + "' '" + pattern + "' '" + out + "'";
        double peer = seconds_of(command);
        if (peer < 0) {
            std::printf("grid_compose: %s failed\n", command.c_str());
            return false;
        }
        best_peer = std::min(best_peer, peer * 1000);
        if (!load(display, pattern)) return false;
        forget_grid_lexicon();  // read afresh, as gridsmith reads it
        std::vector<double> times = key_times(display, {f5, esc}, [] { grid_view(-1); });
        best_view = std::min(best_view, times.at(0));
        for (const Clue& clue : puzzle.clues)
            if (clue.solution->find('?') != std::string::npos) {
                std::printf("grid_compose: F5 left %s unfilled\n", clue.solution->c_str());
                return false;
            }
    }
    double extra = best_view - best_peer;
    std::printf("row:\tF5 on a corpus 15 x 15 pattern, the list read, against gridsmith fill (%.0f ms, %.0f ms)\t%+.0f ms"
                "\tat most +50 ms\t%s\n",
                best_view, best_peer, extra, verdict(extra <= 50));
    return extra <= 50;
}

}  // namespace

int main(int argc, char** argv) {
    dos::posix_services(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: grid_compose GRIDSMITH LIST PATTERN.GRD OUT.GRD\n");
        return 2;
    }
    setenv("GRIDSMITH_WORDS", argv[2], 1);
    video::MemoryScreen display;
    scr_use_backend(&display);
    scr_open();
    bool holds = letters_on_the_largest_grid(display);
    holds = words_that_fit(display, argv[3]) && holds;
    holds = fill_against_gridsmith(display, argv[1], argv[2], argv[3], argv[4]) && holds;
    scr_close();
    return holds ? 0 : 1;
}
