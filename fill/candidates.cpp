// The entries that fit one light: its letters, no entry that another light
// holds whole, and a letter for every crossing that leaves that light an entry.
#include <algorithm>
#include <bit>
#include <set>

#include "fill/engine.h"

namespace fill {

namespace {

std::string letters_of(const Problem& problem, const std::vector<int>& light) {
    std::string letters;
    for (int c : light) letters += problem.cells[static_cast<std::size_t>(c)];
    return letters;
}

bool fits(std::string_view entry, const std::string& letters) {
    for (std::size_t p = 0; p < letters.size(); ++p)
        if (is_fixed_letter(letters[p]) && letters[p] != entry[p]) return false;
    return true;
}

// How many entries the light, with `letter` at `position`, still has that
// are none of `taken`: 0, 1 (then `sole` is it) or 2 for more.
int entries_left(const LengthEntries& entries, const std::string& letters, std::size_t position, char letter,
                 const std::set<std::string_view>& taken, std::string_view& sole) {
    std::vector<Block> set(entries.blocks, ~Block{0});
    for (std::size_t p = 0; p < letters.size(); ++p) {
        const char wanted = p == position ? letter : letters[p];
        if (!is_fixed_letter(wanted)) continue;
        const Block* with = entries.with_letter(static_cast<int>(p), wanted - 'A');
        for (std::size_t b = 0; b < entries.blocks; ++b) set[b] &= with[b];
    }
    int left = 0;
    for (std::size_t b = 0; b < entries.blocks; ++b)
        for (Block bits = set[b]; bits != 0; bits &= bits - 1) {
            const std::size_t i = b * block_bits + static_cast<std::size_t>(std::countr_zero(bits));
            if (i >= entries.count || taken.count(entries.entry(i)) > 0) continue;
            if (++left == 2) return left;
            sole = entries.entry(i);
        }
    return left;
}

// What the crossings through one cell leave for one letter there: none, or
// entries, of which a crossing with one left needs that one.
struct CrossingsLeave {
    bool looked = false;
    bool some = true;
    std::vector<std::string_view> soles;  // the only entry a crossing has left
    // Whether the candidate leaves each crossing an entry: not the one it takes itself.
    bool allow(std::string_view candidate) const {
        return some && std::find(soles.begin(), soles.end(), candidate) == soles.end();
    }
};

}  // namespace

std::vector<Candidate> words_that_fit(const Problem& problem, const Lexicon& lexicon, int light) {
    std::vector<Candidate> found;
    if (light < 0 || static_cast<std::size_t>(light) >= problem.lights.size()) return found;
    const std::vector<int>& cells = problem.lights[static_cast<std::size_t>(light)];
    const LengthEntries* entries = lexicon.of_length(static_cast<int>(cells.size()));
    if (!entries) return found;
    // The entries other lights hold whole, and the lights through each cell.
    std::set<std::string_view> taken;
    std::vector<std::string> whole(problem.lights.size());
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> through(problem.cells.size());
    for (std::size_t l = 0; l < problem.lights.size(); ++l) {
        const std::vector<int>& other = problem.lights[l];
        for (std::size_t p = 0; p < other.size(); ++p) through[static_cast<std::size_t>(other[p])].push_back({l, p});
        if (static_cast<int>(l) == light) continue;
        whole[l] = letters_of(problem, other);
        if (std::all_of(whole[l].begin(), whole[l].end(), is_fixed_letter)) taken.insert(whole[l]);
    }
    const std::string letters = letters_of(problem, cells);
    // What the crossings leave for each letter, found once.
    std::vector<std::vector<CrossingsLeave>> leave(cells.size(), std::vector<CrossingsLeave>(letter_count));
    for (std::size_t i = 0; i < entries->count; ++i) {
        const std::string_view entry = entries->entry(i);
        if (!fits(entry, letters) || taken.count(entry) > 0) continue;
        bool every_crossing = true;
        for (std::size_t p = 0; p < cells.size() && every_crossing; ++p) {
            if (is_fixed_letter(letters[p])) continue;
            CrossingsLeave& left = leave[p][static_cast<std::size_t>(entry[p] - 'A')];
            if (!left.looked) {
                left.looked = true;
                for (auto [l, q] : through[static_cast<std::size_t>(cells[p])]) {
                    if (static_cast<int>(l) == light) continue;
                    const LengthEntries* crossing = lexicon.of_length(static_cast<int>(whole[l].size()));
                    std::string_view sole;
                    const int count = crossing ? entries_left(*crossing, whole[l], q, entry[p], taken, sole) : 0;
                    if (count == 0) left.some = false;
                    if (count == 1) left.soles.push_back(sole);
                }
            }
            every_crossing = left.allow(entry);
        }
        if (every_crossing) found.push_back({std::string(entry), entries->scores[i]});
    }
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score > b.score : a.entry < b.entry;
    });
    return found;
}

}  // namespace fill
