/*
 * Places a puzzle's words in a grid and collects the faults found on the way instead of ending at
 * the first. place_puzzle sorts the clues, checks and numbers them, then runs two placing passes
 * and searches the result for phantom words. The steps share one Placer, which writes straight
 * into the result and remembers which clues are out, which clue owns each cell and which faults
 * were already reported. Faults refer to clues by index, so the clue order must not change after
 * the sort. fault_description later uses those indexes to name the crossing word.
 */
#include "generator/placed_grid.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "generator/format.h"

namespace {

struct Placer {
    PlacedGrid& placed;
    // Two words, read as entry 0 for across and entry 1 for down.
    const char* const* direction_words;
    std::vector<bool> left_out;           // by clue: not placed at all
    std::vector<std::size_t> owner;       // by cell: the clue whose letter it holds
    std::set<std::tuple<std::size_t, Placing, int>> seen;  // faults already reported

    Clue& clue(std::size_t i) { return placed.puzzle.clues[i]; }

    // Takes the source position from the clue and the rest from the arguments. The defaults for
    // other and cell mean that no second clue or cell is involved.
    void add(const Clue& at, FaultKind kind, std::string message, std::size_t index, std::size_t other = no_clue,
             Placing placing = Placing::placed, int cell = -1) {
        placed.faults.push_back(
            {at.source_line, at.source_column, std::move(message), kind, placing, index, other, cell});
    }

    // Runs before the steps that read solutions: a clue refused here is left out, so they can
    // dereference the solution of those that remain. Unknown letters pass at this stage and are
    // reported by check_unfilled.
    void check_solutions() {
        for (std::size_t i = 0; i < placed.puzzle.clues.size(); ++i) {
            if (valid_solution(clue(i), Unknowns::allowed)) {
                normalise_solution(clue(i));
                continue;
            }
            add(clue(i), FaultKind::invalid_solution, invalid_solution_message(clue(i)), i);
            left_out[i] = true;
            placed.unplaced.push_back(i);
        }
    }

    // Every clue whose solution still has letters to choose: GRD refuses it.
    void check_unfilled() {
        for (std::size_t i = 0; i < placed.puzzle.clues.size(); ++i) {
            if (left_out[i]) continue;
            const std::string& solution = *clue(i).solution;
            const auto unknown = std::count(solution.begin(), solution.end(), unknown_letter);
            if (unknown == 0) continue;
            const auto letters = std::count_if(solution.begin(), solution.end(), is_letter_cell);
            add(clue(i), FaultKind::unfilled, unfilled_message(clue(i), static_cast<int>(unknown), static_cast<int>(letters)), i);
        }
    }

    // Reports the later clue of each pair but leaves neither out, so both still go through
    // placing.
    void check_duplicates() {
        for (auto [i, previous] : duplicate_placings(placed.puzzle)) {
            const char* word = direction_words[clue(i).direction == direction_down ? 1 : 0];
            add(clue(i), FaultKind::duplicate_placing, duplicate_placing_message(clue(i), clue(previous), word), i,
                previous);
        }
    }

    // Notes the clue as the owner of every cell that now holds its letter
    // and had none before; an unknown letter owns nothing.
    void claim_cells(std::size_t i) {
        const Clue& word = clue(i);
        const int width = placed.puzzle.width;
        // Cells are stored row by row, so a step down is one width: in a grid 15 wide, cell 20 is
        // followed by cell 35.
        const int step = word.direction == direction_across ? 1 : width;
        int index = clue_cell(word, width);
        for (char letter : *word.solution) {
            // Skipping without advancing the index means that a blank inside a solution takes no
            // cell: "AB C" covers three.
            if (!is_letter_cell(letter)) continue;
            auto cell = static_cast<std::size_t>(index);
            // The first owner stays. Comparing with the grid matters where words clash, since the
            // cell may hold the other word's letter.
            if (owner[cell] == no_clue && letter != unknown_letter && placed.grid[cell].letter == letter)
                owner[cell] = i;
            index += step;
        }
    }

    static bool is_neighbour_fault(Placing placing) {
        return placing == Placing::no_preceding_blank || placing == Placing::no_succeeding_blank;
    }

    // Two words end to end are one fault, though each finds the other: the
    // one reported first stands for both.
    std::set<std::pair<std::size_t, std::size_t>> neighbours;  // (clue, the clue it found) reported

    // If clue 4 finds clue 7, the pair (4, 7) is stored; when 7 then finds 4, the swapped pair is
    // present and the fault is dropped. Without a known owner there is no pair to match.
    bool reported_from_the_other_side(std::size_t i, std::size_t other, Placing placing) {
        if (!is_neighbour_fault(placing) || other == no_clue) return false;
        if (neighbours.count({other, i}) > 0) return true;
        neighbours.insert({i, other});
        return false;
    }

    // Called for faults met while a word is being placed. It answers true on every path, whether
    // the fault is recorded or suppressed.
    bool on_fault(std::size_t i, const PlaceOutcome& fault) {
        // The second pass can meet the faults of the first again; clue, outcome and character
        // together identify one already handled.
        if (!seen.insert({i, fault.outcome, fault.character}).second) return true;
        const std::size_t other = fault.cell >= 0 ? owner[static_cast<std::size_t>(fault.cell)] : no_clue;
        if (reported_from_the_other_side(i, other, fault.outcome)) return true;
        // The cell is passed on only with an owner, as fault_description needs both to name the
        // other word.
        add(clue(i), FaultKind::placing, placing_message(clue(i), fault), i, other, fault.outcome,
            other == no_clue ? -1 : fault.cell);
        if (fault.outcome == Placing::occupied && other != no_clue) {
            const int width = placed.puzzle.width;
            // Splits the cell index into column and row: with width 15, cell 32 is column 2, row
            // 2.
            placed.clashes.push_back({i, other, fault.cell % width, fault.cell / width});
        }
        return true;
    }

    void place_pass(bool first_pass) {
        const int width = placed.puzzle.width, height = placed.puzzle.height;
        for (std::size_t i = 0; i < placed.puzzle.clues.size(); ++i) {
            if (left_out[i]) continue;
            PlacingFaultHandler handler = [this, i](const PlaceOutcome& fault) { return on_fault(i, fault); };
            const PlaceOutcome result = place_word(clue(i), placed.grid, width, height, &handler);
            // A word that does not fit is reported here and left out, so the second pass skips it.
            if (result.outcome == Placing::does_not_fit) {
                if (first_pass) {
                    add(clue(i), FaultKind::placing, placing_message(clue(i), result), i, no_clue, result.outcome);
                    placed.unplaced.push_back(i);
                }
                // A clue without a position has no start cell, so there is nothing to claim for
                // it.
                left_out[i] = true;
            } else if (result.outcome != Placing::not_positioned) {
                claim_cells(i);
            }
        }
    }
};

}  // namespace

PlacedGrid place_puzzle(Puzzle puzzle, const char* const* direction_words) {
    PlacedGrid placed;
    placed.puzzle = std::move(puzzle);
    Puzzle& p = placed.puzzle;
    // A grid that cannot be held ends the work with this single fault, before the sort and with
    // the grid still empty.
    if (std::string fault = dimensions_fault(p); !fault.empty()) {
        placed.faults.push_back({0, 0, std::move(fault), FaultKind::grid_size});
        return placed;
    }
    // Must precede the Placer, whose flags and recorded faults go by clue index. The searches for
    // duplicates and phantoms also require placing order.
    sort_placing_order(p);
    Placer placer{placed, direction_words, std::vector<bool>(p.clues.size()), {}, {}, {}};
    placer.check_solutions();
    placer.check_duplicates();
    number_clues(p);
    // Comes after the numbering because its message quotes the clue's number.
    placer.check_unfilled();
    placed.grid = blank_grid(p);
    // Ownership can be sized only once the grid exists; the checks above do not touch it.
    placer.owner.assign(placed.grid.size(), no_clue);
    // As in GRD, the second pass finds a letter standing right before or
    // after a word that was placed before that letter was.
    placer.place_pass(true);
    placer.place_pass(false);
    // Runs after both passes, when the grid is final, and lists the across phantoms before the
    // down ones.
    for (int direction : {direction_across, direction_down}) {
        std::vector<Phantom> found = find_phantoms(p, placed.grid, direction);
        placed.phantoms.insert(placed.phantoms.end(), found.begin(), found.end());
    }
    return placed;
}

// For example "3 of 7 letters of 12 Down are not yet filled". The clue must already be numbered.
std::string unfilled_message(const Clue& clue, int unknown, int letters) {
    return formatted("%d of %d letters of %d %s are not yet filled",
                     {FormatValue::of(unknown), FormatValue::of(letters), FormatValue::of(clue.number),
                      FormatValue::of(clue.direction == direction_down ? "Down" : "Across")});
}

// Adds the crossing word only when the fault has both a second clue and a cell; otherwise the
// message is returned unchanged. The letter is read from the finished grid.
std::string fault_description(const PlacedGrid& placed, const Fault& fault) {
    if (fault.other == no_clue || fault.cell < 0) return fault.message;
    const Clue& other = placed.puzzle.clues[fault.other];
    std::string text = fault.message + formatted("; the cell holds the %c of `%s'",
                                                 {FormatValue::of_char(placed.grid[static_cast<std::size_t>(fault.cell)].letter),
                                                  FormatValue::of(*other.solution)});
    // A clue whose source line is 0 has no line to quote, so the text ends with its solution.
    if (other.source_line > 0) text += formatted(" (line %d)", {FormatValue::of(other.source_line)});
    return text;
}
