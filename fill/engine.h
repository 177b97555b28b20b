// The fill engine: given the lights of a grid (each the cells it runs
// through), the letters already fixed and a lexicon, it finds an entry for
// every light that has a cell to fill, with no entry twice in the grid, or
// the reason there is none. It knows no terminal and no file; a caller stops
// it from outside and hears of its progress through a callback.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "fill/lexicon.h"

namespace fill {

// A letter not yet chosen, in Problem::cells.
constexpr char open_cell = '?';
// A cell's letter that is chosen already.
inline bool is_fixed_letter(char c) { return c >= 'A' && c <= 'Z'; }

struct Problem {
    std::vector<char> cells;               // by cell: 'A'-'Z' fixed, open_cell to fill
    std::vector<std::vector<int>> lights;  // the cells of each light, in order
};

struct Progress {
    int filled = 0;   // lights whose every cell has its letter now
    int total = 0;    // lights
    int best = 0;     // the most filled at any moment of the search
    double seconds = 0;
};

struct FillOptions {
    unsigned seed = 0;                        // another seed, another fill
    double time_limit = 0;                    // seconds; 0 for none
    const std::atomic<bool>* stop = nullptr;  // set from outside to stop the search
    // Called about ten times a second while the search runs.
    std::function<void(const Progress&)> progress;
};

enum class Outcome { filled, no_fill, stopped, timed_out };
enum class NoFillReason {
    none,
    search,        // every way was tried
    no_entry,      // `light` has no entry that fits its letters
    too_long,      // no entry has as many letters as `light`
    too_few_entries,  // the lights of `light`'s length outnumber the entries that fit any of them
};

struct FillResult {
    Outcome outcome = Outcome::no_fill;
    NoFillReason reason = NoFillReason::none;
    int light = -1;           // the light the proof names, or -1
    std::size_t lights_to_fill = 0, entries_for_them = 0;  // too_few_entries: of that length
    std::vector<char> cells;  // filled: every cell's letter
    Progress progress;        // at the end
    std::size_t nodes = 0;    // entries tried
    int restarts = 0;
};

FillResult fill_grid(const Problem& problem, const Lexicon& lexicon, const FillOptions& options = {});

struct Candidate {
    std::string entry;
    int score = 0;
};
// The entries that fit `light`'s letters, are not used in another light
// that is filled whole, and leave every crossing light at least one entry:
// highest score first, then alphabetically.
std::vector<Candidate> words_that_fit(const Problem& problem, const Lexicon& lexicon, int light);

}  // namespace fill
