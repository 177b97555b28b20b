/*
 * Holds the program's one puzzle and the operations on its clues: adding, ordering, checking and
 * rewriting them. The forms that take no width read the shared puzzle's width, so their results
 * change with it. The comparisons return a negative, zero or positive number, and permute_clues
 * carries out the order that the header's sorting templates work out from such comparisons.
 */
#include "common/clues.h"

#include <algorithm>
#include <cctype>

#include "common/diagnostics.h"

Puzzle puzzle;

bool add_clue(const Clue& record) {
    // The cap keeps the size within 16 bits, so clue_count's cast cannot wrap.
    if (puzzle.clues.size() >= static_cast<std::size_t>(max_clues)) return false;
    puzzle.clues.push_back(record);
    return true;
}

void make_room_for_clue() {
    if (puzzle.clue_count() >= max_clues) fatal_error(too_many_clues_format, max_clues);
}

// In a grid 15 wide, column 3 of row 2 is cell 3 + 2 * 15 = 33.
int clue_cell(const Clue& clue, int width) { return clue.column + clue.row * width; }
int clue_cell(const Clue& clue) { return clue_cell(clue, puzzle.width); }

int placing_order(const Clue& a, const Clue& b, int width) {
    int cell_a = clue_cell(a, width), cell_b = clue_cell(b, width);
    if (cell_a != cell_b) return cell_a < cell_b ? -1 : 1;
    return a.direction - b.direction;
}
int placing_order(const Clue& a, const Clue& b) { return placing_order(a, b, puzzle.width); }

int listing_order(const Clue& a, const Clue& b) {
    if (a.direction != b.direction) return a.direction - b.direction;
    return a.number - b.number;
}

bool is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool valid_solution(const Clue& clue, Unknowns unknowns) {
    if (!clue.solution || clue.solution->empty()) return false;
    const bool unknown_allowed = unknowns == Unknowns::allowed;
    for (char c : *clue.solution)
        if (!is_letter(c) && !is_white_space(c) && !(unknown_allowed && c == unknown_letter)) return false;
    return true;
}

std::vector<int> word_lengths(const std::string& solution) {
    std::vector<int> lengths;
    for_each_word_length(solution, [&](int length) { lengths.push_back(length); });
    return lengths;
}

// An absent solution becomes an empty one, so the returned reference, into the clue itself, is
// valid. Characters are replaced one for one and the length stays the same.
std::string& normalise_solution(Clue& clue) {
    if (!clue.solution) clue.solution.emplace();
    for (char& c : *clue.solution) {
        if (is_white_space(c)) c = ' ';
        else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return *clue.solution;
}

void blank_cell(Cell& cell) {
    cell.letter = ' ';
    cell.number = -1;
}

// "New york" with "OLDTOWN" gives "Old town"; with six letters the counts differ and the letters
// come back alone.
std::string fitted_solution(const std::optional<std::string>& solution, const std::string& letters) {
    if (!solution) return letters;
    std::size_t cells = std::count_if(solution->begin(), solution->end(), is_letter_cell);
    if (cells != letters.size()) return letters;
    std::string fitted = *solution;
    std::size_t next = 0;
    for (char& c : fitted) {
        if (!is_letter_cell(c)) continue;
        char wanted = letters[next++];
        // A letter keeps its place's case.
        bool lower = std::islower(static_cast<unsigned char>(c));
        c = lower && is_letter(wanted) ? static_cast<char>(std::tolower(static_cast<unsigned char>(wanted))) : wanted;
    }
    return fitted;
}

// `from` must be a permutation as long as `clues`, and ends as the identity. With {2, 0, 1}, clues
// a, b, c become c, a, b.
void permute_clues(std::vector<Clue>& clues, std::vector<std::size_t>& from) {
    for (std::size_t start = 0; start < clues.size(); ++start) {
        if (from[start] == start) continue;
        Clue first = std::move(clues[start]);
        std::size_t place = start;
        while (from[place] != start) {
            std::size_t next = from[place];
            clues[place] = std::move(clues[next]);
            // Marks the place as settled, so the outer loop does not walk this cycle again.
            from[place] = place;
            place = next;
        }
        clues[place] = std::move(first);
        from[place] = place;
    }
}
