#include "editor/clue_table.h"

#include <algorithm>

bool widths_stale = true;

namespace {

// Byte by byte as unsigned characters, a beginning before the longer string;
// an absent string (only after faults) as an empty one.
int compare_texts(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    std::string_view x = a ? std::string_view(*a) : std::string_view();
    std::string_view y = b ? std::string_view(*b) : std::string_view();
    std::size_t common = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < common; ++i) {
        auto cx = static_cast<unsigned char>(x[i]), cy = static_cast<unsigned char>(y[i]);
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    if (x.size() == y.size()) return 0;
    return x.size() < y.size() ? -1 : 1;
}

bool before(const Clue& a, const Clue& b) { return editing_order(a, b) < 0; }

}  // namespace

int editing_order(const Clue& a, const Clue& b) {
    if (int order = compare_texts(a.solution, b.solution)) return order;
    if (a.row != b.row) return a.row < b.row ? -1 : 1;
    if (a.column != b.column) return a.column < b.column ? -1 : 1;
    if (a.direction != b.direction) return a.direction < b.direction ? -1 : 1;
    return compare_texts(a.clue_text, b.clue_text);
}

bool add_sorted(const Clue& clue) {
    if (puzzle.clues.size() >= static_cast<std::size_t>(max_clues)) return false;
    // The whole table is sorted again: a clue changed in its form since the
    // last addition may stand out of order.
    puzzle.clues.push_back(clue);
    sort_clue_table();
    return true;
}

bool append_unsorted(const Clue& clue) {
    if (!add_clue(clue)) return false;
    widths_stale = true;
    return true;
}

namespace {

// The first eight bytes of the solution as one number, big-endian and
// padded with zeros: it orders two clues as editing_order does wherever
// they differ, and ties where it cannot tell.
std::uint64_t solution_key(const Clue& clue) {
    std::uint64_t key = 0;
    const std::string_view solution = clue.solution ? std::string_view(*clue.solution) : std::string_view();
    for (std::size_t i = 0; i < 8; ++i)
        key = key << 8 | (i < solution.size() ? static_cast<unsigned char>(solution[i]) : 0u);
    return key;
}

}  // namespace

void sort_in_editing_order(std::vector<Clue>& clues) {
    if (!std::is_sorted(clues.begin(), clues.end(), before)) stable_sort_clues_by_key(clues, solution_key, before);
}

void sort_clue_table() {
    sort_in_editing_order(puzzle.clues);
    widths_stale = true;
}

void delete_clue(int index) {
    if (index < 0 || index >= puzzle.clue_count()) return;
    puzzle.clues.erase(puzzle.clues.begin() + index);
    widths_stale = true;
}

void empty_clue_table() {
    puzzle.clues.clear();
    widths_stale = true;
}
