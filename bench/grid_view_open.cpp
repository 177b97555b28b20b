// How long the grid view of the largest legal grid takes to open, against
// the clue list's first draw of the same puzzle, side by side in one run:
// each from the call until the screen is shown for its first key. Exits 1
// when the grid view takes 2 times as long or more.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/largest_grid.h"
#include "editor/clue_list.h"
#include "editor/clue_table.h"
#include "editor/grid_view.h"
#include "platform/dos.h"
#include "platform/memory_screen.h"
#include "windows/screen.h"

namespace {

constexpr double allowed_ratio = 2.0;

// Seconds from the start of `screen` until it first waits for a key (Esc,
// which leaves it).
template <typename Screen>
double until_first_key(video::MemoryScreen& display, Screen screen) {
    auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    display.on_read([&](const video::MemoryScreen&) {
        if (elapsed == 0) elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    display.queue_keys({27});
    screen();
    display.on_read(nullptr);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    dos::posix_services(argc, argv);
    video::MemoryScreen display;
    scr_use_backend(&display);
    scr_open();
    double best_list = 1e9, best_view = 1e9;
    for (int round = 0; round < 5; ++round) {
        puzzle = largest_grid_puzzle();
        sort_clue_table();
        best_list = std::min(best_list, until_first_key(display, [] { clue_list(); }));
        best_view = std::min(best_view, until_first_key(display, [] { grid_view(-1); }));
    }
    scr_close();
    double ratio = best_view / best_list;
    std::printf("row:\tgrid view of the largest grid (127 x 129, %d clues) against the clue list's first draw "
                "(%.1f ms, %.1f ms)\t%.2f times\tat most %.1f\t%s\n",
                puzzle.clue_count(), best_view * 1000, best_list * 1000, ratio, allowed_ratio,
                ratio <= allowed_ratio ? "holds" : "FAILS");
    return ratio <= allowed_ratio ? 0 : 1;
}
