// The in-memory crossword: clues, the puzzle and grid cells, and the small
// operations on clues that the programs share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::int16_t direction_across = 0;
constexpr std::int16_t direction_down = 1;
constexpr std::int16_t max_clues = 32767;  // the clue count is 16-bit
// The direction words of the data file, by direction.
constexpr const char* data_file_direction_words[] = {"ACROSS", "DOWN"};

struct Clue {
    std::int16_t direction = direction_across;
    std::optional<std::string> clue_text;  // absent: no clue text
    std::optional<std::string> solution;   // absent only after faults in the data file
    std::int16_t column = 0;               // 0-based; -1 means no position
    std::int16_t row = 0;
    std::int16_t number = 0;
    int source_line = 0;    // where the data file holds the clue: 1-based line
    int source_column = 0;  // and column of its solution; 0 when not read from a file
};

struct Puzzle {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::optional<std::string> title;
    std::optional<std::string> author;
    std::vector<Clue> clues;
    std::int16_t clue_count() const { return static_cast<std::int16_t>(clues.size()); }
};

// The program's one crossword.
extern Puzzle puzzle;

struct Cell {
    char letter = ' ';           // a blank: no letter
    std::int16_t number = -1;    // number of the clue starting here; -1 none
};

// Appends a copy of `record`; false when the table cannot grow.
bool add_clue(const Clue& record);
// The fault of one clue more than a data file holds (max_clues, its %d).
constexpr const char* too_many_clues_format = "Too many clues: a data file holds at most %d";
// Ends the program (status 1, "Too many clues") when the table holds
// max_clues clues already: every reader calls it before appending one more.
void make_room_for_clue();
// The index of the clue's start cell, and the placing order (start cells in
// reading order, across before down), in a grid `width` cells wide or the
// program's puzzle.
int clue_cell(const Clue& clue, int width);
int clue_cell(const Clue& clue);
int placing_order(const Clue& a, const Clue& b, int width);
int placing_order(const Clue& a, const Clue& b);
int listing_order(const Clue& a, const Clue& b);
// Moves every clue once, in place, along the cycles of a permutation:
// from[i] is where the clue for place i is now.
void permute_clues(std::vector<Clue>& clues, std::vector<std::size_t>& from);

// Sorts the clues stably into the order `before` gives (a strict weak order).
// An index is sorted and then every clue moved once: a clue carries its
// texts, which a merge sort of the clues themselves would move on every pass.
template <typename Before>
void stable_sort_clues(std::vector<Clue>& clues, Before before) {
    if (std::is_sorted(clues.begin(), clues.end(), before)) return;
    std::vector<std::size_t> from(clues.size());
    std::iota(from.begin(), from.end(), std::size_t{0});
    std::stable_sort(from.begin(), from.end(),
                     [&](std::size_t a, std::size_t b) { return before(clues[a], clues[b]); });
    permute_clues(clues, from);
}

// The same where `key` gives each clue a number that orders it first, as
// `before` would: the numbers, side by side, decide most comparisons
// without reaching the clues; `before` is asked where two are equal.
template <typename Key, typename Before>
void stable_sort_clues_by_key(std::vector<Clue>& clues, Key key, Before before) {
    std::vector<std::uint64_t> keys(clues.size());
    for (std::size_t i = 0; i < clues.size(); ++i) keys[i] = key(clues[i]);
    std::vector<std::size_t> from(clues.size());
    std::iota(from.begin(), from.end(), std::size_t{0});
    std::stable_sort(from.begin(), from.end(), [&](std::size_t a, std::size_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : before(clues[a], clues[b]);
    });
    permute_clues(clues, from);
}
// A solution is letters and blanks. Where a grid is being composed (the
// editor, gridsmith), `?` stands for a letter not yet chosen; GRD and GRDCNV
// refuse it as any other character.
enum class Unknowns { refused, allowed };
bool valid_solution(const Clue& clue, Unknowns unknowns = Unknowns::refused);
// The lengths of the runs of letters in a solution: its words, which blanks
// (or anything else that is no letter) separate.
std::vector<int> word_lengths(const std::string& solution);
// The same lengths, each given to `each` in turn, with nothing allocated: the
// clue list asks for them for every clue.
template <typename Each>
void for_each_word_length(std::string_view solution, Each each);
std::string& normalise_solution(Clue& clue);
void blank_cell(Cell& cell);

// Character classes of the data file (7-bit ASCII only).
// Inline: placement and the grid's scans ask it of every cell.
inline bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The letter of a solution not yet chosen.
constexpr char unknown_letter = '?';
// A character of a solution that takes a cell of the grid: a letter, or one
// still unknown.
inline bool is_letter_cell(char c) { return is_letter(c) || c == unknown_letter; }
bool is_white_space(char c);

// A clue's solution with its letters replaced by `letters`: its blanks,
// other separators and lower case kept when it has as many letter cells,
// else the letters. The grid view and the fill write solutions so.
std::string fitted_solution(const std::optional<std::string>& solution, const std::string& letters);

template <typename Each>
void for_each_word_length(std::string_view solution, Each each) {
    int run = 0;
    for (char c : solution) {
        if (is_letter_cell(c)) {
            ++run;
        } else if (run > 0) {
            each(run);
            run = 0;
        }
    }
    if (run > 0) each(run);
}
