#include "editor/undo.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/clues.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"

namespace {

struct Details {
    std::int16_t width = 0, height = 0;
    std::optional<std::string> title, author;
    bool operator==(const Details&) const = default;
};

// The clues [at, at + before.size()) became `after`, and the details
// `old_details` became `new_details`.
struct Change {
    std::size_t at = 0;
    std::vector<Clue> before, after;
    Details old_details, new_details;
};

std::deque<Change> done;    // the last at the back
std::deque<Change> undone;  // the last taken back at the back

// Nested steps (a load inside a larger change) make one change.
int open_steps = 0;
Puzzle at_start;

Details details_of(const Puzzle& p) { return {p.width, p.height, p.title, p.author}; }

void set_details(const Details& d) {
    puzzle.width = d.width;
    puzzle.height = d.height;
    puzzle.title = d.title;
    puzzle.author = d.author;
}

bool same_clue(const Clue& a, const Clue& b) {
    return a.direction == b.direction && a.clue_text == b.clue_text && a.solution == b.solution &&
           a.column == b.column && a.row == b.row && a.number == b.number;
}

// The difference of two tables: what lies between their common beginning
// and their common end.
Change difference(const Puzzle& before, const Puzzle& after) {
    const auto& a = before.clues;
    const auto& b = after.clues;
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && same_clue(a[prefix], b[prefix])) ++prefix;
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           same_clue(a[a.size() - 1 - suffix], b[b.size() - 1 - suffix]))
        ++suffix;
    Change change;
    change.at = prefix;
    change.before.assign(a.begin() + static_cast<std::ptrdiff_t>(prefix), a.end() - static_cast<std::ptrdiff_t>(suffix));
    change.after.assign(b.begin() + static_cast<std::ptrdiff_t>(prefix), b.end() - static_cast<std::ptrdiff_t>(suffix));
    change.old_details = details_of(before);
    change.new_details = details_of(after);
    return change;
}

// Replaces `count` clues at `at` with `with`.
void splice(std::size_t at, std::size_t count, const std::vector<Clue>& with) {
    auto first = puzzle.clues.begin() + static_cast<std::ptrdiff_t>(at);
    puzzle.clues.erase(first, first + static_cast<std::ptrdiff_t>(count));
    puzzle.clues.insert(puzzle.clues.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
    widths_stale = true;
    editor.changed = true;
}

}  // namespace

UndoStep::UndoStep() {
    if (open_steps++ == 0) at_start = puzzle;
}

UndoStep::~UndoStep() {
    if (--open_steps != 0) return;
    Change change = difference(at_start, puzzle);
    at_start = Puzzle{};
    if (change.before.empty() && change.after.empty() && change.old_details == change.new_details) return;
    undone.clear();
    done.push_back(std::move(change));
    if (done.size() > undo_limit) done.pop_front();
}

namespace {

// Takes the last change of `from` back (undo) or does it again (redo), and
// keeps it on `to` for the other way.
bool replay(std::deque<Change>& from, std::deque<Change>& to, bool undo) {
    if (from.empty()) return false;
    Change change = std::move(from.back());
    from.pop_back();
    splice(change.at, (undo ? change.after : change.before).size(), undo ? change.before : change.after);
    set_details(undo ? change.old_details : change.new_details);
    to.push_back(std::move(change));
    return true;
}

}  // namespace

bool undo_change() { return replay(done, undone, true); }
bool redo_change() { return replay(undone, done, false); }

bool can_undo() { return !done.empty(); }
bool can_redo() { return !undone.empty(); }

void forget_changes() {
    done.clear();
    undone.clear();
    open_steps = 0;
    at_start = Puzzle{};
}
