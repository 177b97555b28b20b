// How long the editor takes to load a data file of 30,000 clues, against the
// generator's reading of the same file, measured side by side in one run.
// Prints both times and their ratio; exits 1 when the editor takes 2 times
// as long or more.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/clues.h"
#include "common/data_file.h"
#include "editor/clue_table.h"
#include "editor/loading.h"
#include "platform/dos.h"
#include "platform/memory_screen.h"
#include "windows/screen.h"

namespace {

constexpr int clue_count = 30000;
constexpr double allowed_ratio = 2.0;

// Distinct solutions in no particular order, so that the editor has to sort.
std::string make_data_file(int clues) {
    std::string text = "200,200\r\n\"Benchmark\",\"Gridsmith\"\r\n";
    unsigned seed = 12345;
    for (int i = 0; i < clues; ++i) {
        seed = seed * 1103515245u + 12345u;
        std::string word;
        for (unsigned v = seed; word.size() < 8; v /= 26) word += static_cast<char>('A' + v % 26);
        text += (i % 2 ? "DOWN" : "ACROSS");
        text += ",\"Clue number " + std::to_string(i) + " for the benchmark\",\"" + word + "\"," +
                std::to_string(i % 200 + 1) + "," + std::to_string(i / 200 % 200 + 1) + "," + std::to_string(i + 1) +
                "\r\n";
    }
    return text;
}

template <typename Body>
double seconds(Body body) {
    auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// With --peak N: only the editor's load of N clues, for a peak-memory reading.
int peak_run(int clues, const std::string& name) {
    video::MemoryScreen display;
    scr_use_backend(&display);
    scr_open();
    display.queue_keys({' '});
    load_in_window(name.c_str());
    scr_close();
    return puzzle.clue_count() == clues ? 0 : 1;
}

int main(int argc, char** argv) {
    dos::posix_services(argc, argv);
    bool peak_mode = argc == 3 && std::string(argv[1]) == "--peak";
    int count = peak_mode ? std::atoi(argv[2]) : clue_count;
    char directory[] = "/tmp/gridsmith-bench-XXXXXX";
    if (!mkdtemp(directory)) return 2;
    std::string path = std::string(directory) + "/BENCH.GRD";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::string text = make_data_file(count);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    std::string name = dos::dos_form(path);
    if (peak_mode) {
        int status = peak_run(count, name);
        std::remove(path.c_str());
        rmdir(directory);
        return status;
    }

    // The generator's progress lines are not part of what is measured here.
    std::fflush(stdout);
    int saved_stdout = dup(1);
    int null_output = open("/dev/null", O_WRONLY);
    dup2(null_output, 1);
    double best_generator = 1e9, best_editor = 1e9;
    for (int round = 0; round < 3; ++round) {
        puzzle = Puzzle{};
        best_generator = std::min(best_generator, seconds([&] { load_clues(name.c_str()); }));
        puzzle = Puzzle{};
        video::MemoryScreen display;
        scr_use_backend(&display);
        scr_open();
        display.queue_keys({' '});  // the key that closes the load report
        best_editor = std::min(best_editor, seconds([&] { load_in_window(name.c_str()); }));
        scr_close();
        scr_use_backend(nullptr);
    }
    dos::std_out().flush();
    dup2(saved_stdout, 1);
    close(null_output);
    std::remove(path.c_str());
    rmdir(directory);
    double ratio = best_editor / best_generator;
    std::printf("row:\teditor load of %d clues against GRD's read (%.1f ms, %.1f ms)\t%.2f times\tunder %.1f\t%s\n",
                clue_count, best_editor * 1000, best_generator * 1000, ratio, allowed_ratio,
                ratio < allowed_ratio ? "holds" : "FAILS");
    return ratio < allowed_ratio ? 0 : 1;
}
