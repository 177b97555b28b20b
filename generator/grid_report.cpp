/*
 * Measures a placed grid and turns the result into warnings. Lights are found first, across and
 * then down, and marking their cells in a CellMap is what later tells a checked cell from an
 * unchecked one, so the per-light and per-cell figures depend on that scan. grid_report gathers
 * the figures, with those about words taken from the clues and those about cells from the grid.
 * grid_warnings then reads that report together with the same placed grid, since the report holds
 * indexes into its clues. With house rules requested it scans the lights again, because the report
 * does not keep the map.
 */
#include "generator/grid_report.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "generator/format.h"
#include "generator/references.h"

namespace {

// The grid's cells by position, and which lights pass through each.
struct CellMap {
    int width, height;
    // A reference, not a copy: the placed grid must outlive the map and keep its size while the
    // map is in use.
    const Grid& grid;
    // One flag per cell and direction, set only for runs of two or more letters. A letter standing
    // alone in its row or column therefore has that flag unset and counts as unchecked.
    std::vector<bool> in_across, in_down;

    // Neither accessor tests bounds, so callers keep column and row inside the grid. A cell whose
    // letter is not yet chosen holds unknown_letter rather than a blank and so counts as a letter
    // here.
    bool letter(int column, int row) const {
        return grid[static_cast<std::size_t>(column + row * width)].letter != ' ';
    }
    std::size_t index(int column, int row) const { return static_cast<std::size_t>(column + row * width); }
    bool checked(int column, int row) const { return in_across[index(column, row)] && in_down[index(column, row)]; }
};

// The cell `step` cells along a light from its start.
void cell_of(const Light& light, int step, int& column, int& row) {
    column = light.column + (light.direction == direction_across ? step : 0);
    row = light.row + (light.direction == direction_down ? step : 0);
}

// Appends the lights of one direction and flags their cells. Rows are the lines for across and
// columns for down, so down lights come out column by column.
void find_lights(CellMap& map, std::vector<Light>& lights, int direction) {
    const bool across = direction == direction_across;
    const int lines = across ? map.height : map.width, length = across ? map.width : map.height;
    for (int line = 0; line < lines; ++line) {
        int start = 0;
        while (start < length) {
            auto at = [&](int p) { return across ? map.letter(p, line) : map.letter(line, p); };
            if (!at(start)) {
                ++start;
                continue;
            }
            // Extends the run up to the first blank or the edge. In a row reading "AB.CDE", with
            // the dot for a blank, the runs are 0 to 2 and 3 to 6, giving lights of length 2 and
            // 3.
            int end = start;
            while (end < length && at(end)) ++end;
            if (end - start >= 2) {
                Light light{across ? start : line, across ? line : start, direction, end - start};
                for (int step = 0; step < light.length; ++step) {
                    int column, row;
                    cell_of(light, step, column, row);
                    (across ? map.in_across : map.in_down)[map.index(column, row)] = true;
                }
                lights.push_back(light);
            }
            // Continuing at the end of the run, even one too short to be a light, keeps a run from
            // being found again from its second letter.
            start = end;
        }
    }
}

// The lights of the placed grid, across then down, and the cells they cover.
CellMap map_lights(const PlacedGrid& placed, std::vector<Light>& lights, int& across_lights) {
    CellMap map{placed.puzzle.width, placed.puzzle.height, placed.grid, std::vector<bool>(placed.grid.size()),
                std::vector<bool>(placed.grid.size())};
    find_lights(map, lights, direction_across);
    // The count must be taken between the two scans, while the list holds only across lights; both
    // scans append to the same vector.
    across_lights = static_cast<int>(lights.size());
    find_lights(map, lights, direction_down);
    return map;
}

// The longest run of consecutive unchecked cells in one light.
int unchecked_run(const CellMap& map, const Light& light) {
    int longest = 0, run = 0;
    for (int step = 0; step < light.length; ++step) {
        int column, row;
        cell_of(light, step, column, row);
        // A checked cell resets the run. For checked, unchecked, unchecked, checked the run goes
        // 0, 1, 2, 0 and the result is 2.
        run = map.checked(column, row) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Counts the whole light, where unchecked_run looks only at neighbouring cells: a light
// alternating checked and unchecked cells can have many here and still a run of 1.
int unchecked_cells(const CellMap& map, const Light& light) {
    int count = 0;
    for (int step = 0; step < light.length; ++step) {
        int column, row;
        cell_of(light, step, column, row);
        if (!map.checked(column, row)) ++count;
    }
    return count;
}

// Compares each cell with its image under the symmetry and fails at the first pair where one is a
// letter and the other a block. The letters themselves play no part.
bool holds(const CellMap& map, Symmetry symmetry) {
    const int w = map.width, h = map.height;
    const bool square = w == h;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            int c = column, r = row;
            switch (symmetry) {
            case Symmetry::rotational_180: c = w - 1 - column, r = h - 1 - row; break;
            case Symmetry::rotational_90:
                // Quarter turns and diagonal mirrors swap rows with columns, so in a grid that is
                // not square the image could fall outside it. Refusing here comes before the
                // lookup.
                if (!square) return false;
                // A clockwise quarter turn. In a 3 by 3 grid (0, 0) goes to (2, 0), then (2, 2),
                // then (0, 2) and back, so testing one turn for every cell covers the others.
                c = w - 1 - row, r = column;
                break;
            case Symmetry::left_right: c = w - 1 - column; break;
            case Symmetry::up_down: r = h - 1 - row; break;
            case Symmetry::diagonal:
                if (!square) return false;
                c = row, r = column;
                break;
            case Symmetry::anti_diagonal:
                if (!square) return false;
                c = w - 1 - row, r = h - 1 - column;
                break;
            }
            if (map.letter(column, row) != map.letter(c, r)) return false;
        }
    }
    return true;
}

// Flood fill from each letter cell not yet seen. Cells that touch only at a corner stay in
// separate regions. The explicit stack avoids recursion as deep as the region is large.
int count_regions(const CellMap& map) {
    std::vector<bool> seen(map.grid.size());
    std::vector<std::pair<int, int>> stack;
    int regions = 0;
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            if (!map.letter(column, row) || seen[map.index(column, row)]) continue;
            ++regions;
            seen[map.index(column, row)] = true;
            stack.push_back({column, row});
            while (!stack.empty()) {
                auto [c, r] = stack.back();
                stack.pop_back();
                const std::pair<int, int> neighbours[] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
                for (auto [nc, nr] : neighbours) {
                    if (nc < 0 || nr < 0 || nc >= map.width || nr >= map.height) continue;
                    if (!map.letter(nc, nr) || seen[map.index(nc, nr)]) continue;
                    // Marked when pushed, not when popped, so a cell reached from two neighbours
                    // is stacked once.
                    seen[map.index(nc, nr)] = true;
                    stack.push_back({nc, nr});
                }
            }
        }
    }
    return regions;
}

int letter_count(const std::string& solution) {
    return static_cast<int>(std::count_if(solution.begin(), solution.end(), is_letter_cell));
}

bool is_complete(const std::string& solution) { return solution.find(unknown_letter) == std::string::npos; }

// Needs only the clues and the unplaced list, so it also works when there is no grid. A clue left
// unplaced is not listed as a short word but still takes part in the search for duplicates.
void word_figures(const PlacedGrid& placed, GridReport& report) {
    const std::vector<Clue>& clues = placed.puzzle.clues;
    // Counts uses by solution text. A solution is reported when its count reaches exactly 2, so
    // one shared by three clues is still listed once.
    std::unordered_map<std::string, int> uses;
    const ReferenceIndex references(clues);
    std::vector<bool> left_out(clues.size());
    for (std::size_t i : placed.unplaced) left_out[i] = true;
    for (std::size_t i = 0; i < clues.size(); ++i) {
        const Clue& clue = clues[i];
        if (!clue.solution) continue;
        if (!left_out[i] && letter_count(*clue.solution) <= 2) report.short_words.push_back(i);
        // Two solutions with letters still to choose are no duplicates yet.
        if (is_complete(*clue.solution) && ++uses[*clue.solution] == 2) report.duplicates.push_back(*clue.solution);
        if (is_reference(clue.clue_text) && references.target(clue) == nullptr)
            report.dangling_references.push_back(i);
    }
}

}  // namespace

GridReport grid_report(const PlacedGrid& placed) {
    GridReport report;
    word_figures(placed, report);
    // Without a grid the cell and light figures keep their defaults, while the word figures above
    // are already filled in.
    if (!placed.has_grid()) return report;
    report.width = placed.puzzle.width;
    report.height = placed.puzzle.height;
    const CellMap map = map_lights(placed, report.lights, report.across_lights);
    report.down_lights = static_cast<int>(report.lights.size()) - report.across_lights;
    long total_length = 0;
    for (const Light& light : report.lights) {
        ++report.lengths[light.length];
        total_length += light.length;
        report.longest_unchecked_run = std::max(report.longest_unchecked_run, unchecked_run(map, light));
    }
    // The test avoids dividing by zero, and the cast keeps the fraction: lights of 3, 4 and 4
    // letters give 11 / 3, about 3.67.
    if (!report.lights.empty()) report.mean_length = static_cast<double>(total_length) / report.lights.size();
    report.cells = static_cast<int>(placed.grid.size());
    report.unchecked_cells.assign(placed.grid.size(), false);
    for (int row = 0; row < report.height; ++row) {
        for (int column = 0; column < report.width; ++column) {
            if (!map.letter(column, row)) continue;
            ++report.letters;
            // A letter still to be chosen counts in letters and in checked or unchecked as well;
            // unfilled is a subset, not a separate class.
            if (placed.grid[map.index(column, row)].letter == unknown_letter) ++report.unfilled;
            if (map.checked(column, row)) ++report.checked;
            else report.unchecked_cells[map.index(column, row)] = true;
        }
    }
    report.blocks = report.cells - report.letters;
    report.unchecked = report.letters - report.checked;
    // Each symmetry is tested by itself, so several can be listed: a pattern with both left-right
    // and up-down also has the half turn.
    for (Symmetry s : {Symmetry::rotational_180, Symmetry::rotational_90, Symmetry::left_right, Symmetry::up_down,
                       Symmetry::diagonal, Symmetry::anti_diagonal})
        if (holds(map, s)) report.symmetries.push_back(s);
    report.regions = count_regions(map);
    return report;
}

const char* symmetry_name(Symmetry symmetry) {
    switch (symmetry) {
    case Symmetry::rotational_180: return "rotational-180";
    case Symmetry::rotational_90: return "rotational-90";
    case Symmetry::left_right: return "left-right";
    case Symmetry::up_down: return "up-down";
    case Symmetry::diagonal: return "diagonal";
    case Symmetry::anti_diagonal: return "anti-diagonal";
    }
    return "";
}

// Matches the exact lower-case names; other spellings give no value, which the caller must handle.
std::optional<HouseRules> house_rules_named(std::string_view name) {
    if (name == "american") return HouseRules::american;
    if (name == "british") return HouseRules::british;
    return std::nullopt;
}

namespace {

// Builds the warnings with the lines of the clues they concern.
struct Warnings {
    const PlacedGrid& placed;
    std::vector<Fault> list;

    // With no_clue the fault keeps its default line and column. Otherwise the index must be one
    // into the clues of this placed grid.
    void add(FaultKind kind, std::string message, std::size_t clue = no_clue) {
        Fault fault;
        fault.kind = kind;
        fault.message = std::move(message);
        fault.clue = clue;
        if (clue != no_clue) {
            fault.line = placed.puzzle.clues[clue].source_line;
            fault.column = placed.puzzle.clues[clue].source_column;
        }
        list.push_back(std::move(fault));
    }
    // The clue whose word is this light, when one starts there. The clues
    // are in placing order, so this is a bisection.
    std::size_t clue_of(const Light& light) const {
        const auto& clues = placed.puzzle.clues;
        // A probe carrying the light's direction and start cell. The bisection holds only while
        // the clues are sorted by the same placing_order for the same width.
        Clue key;
        key.direction = static_cast<std::int16_t>(light.direction);
        key.column = static_cast<std::int16_t>(light.column);
        key.row = static_cast<std::int16_t>(light.row);
        const int width = placed.puzzle.width;
        auto before = [width](const Clue& a, const Clue& b) { return placing_order(a, b, width) < 0; };
        // Walks the clues that rank equal to the probe and stops at the first that ranks after it.
        // Comparing column and row confirms the start cell instead of relying on equal rank alone.
        for (auto it = std::lower_bound(clues.begin(), clues.end(), key, before);
             it != clues.end() && !before(key, *it); ++it)
            if (it->column == light.column && it->row == light.row) return static_cast<std::size_t>(it - clues.begin());
        return no_clue;
    }
};

// Turns 0-based cells into the 1-based numbers shown to the user: column 0, row 4 across becomes
// "across at column 1, row 5".
std::string where(int column, int row, int direction) {
    return formatted("%s at column %d, row %d", {FormatValue::of(direction == direction_across ? "across" : "down"),
                                      FormatValue::of(column + 1), FormatValue::of(row + 1)});
}

std::string light_text(const Light& light) {
    return formatted("light of %d letters ", {FormatValue::of(light.length)}) +
           where(light.column, light.row, light.direction);
}

// Both rule sets demand lights of three letters. The British rules then judge each light, the
// American ones the grid as a whole, so only the former can point at a clue. One light may draw
// several warnings.
void house_rule_warnings(Warnings& warnings, const GridReport& report, HouseRules rules, const CellMap& map) {
    const char* name = rules == HouseRules::american ? "American rules" : "British rules";
    auto rule = [&](const std::string& text, std::size_t clue = no_clue) {
        warnings.add(FaultKind::house_rule, std::string(name) + ": " + text, clue);
    };
    for (const Light& light : report.lights) {
        if (light.length < 3) rule(light_text(light) + " (at least 3)", warnings.clue_of(light));
        if (rules != HouseRules::british) continue;
        if (unchecked_run(map, light) >= 2)
            rule(light_text(light) + " has two unchecked cells in a row", warnings.clue_of(light));
        // Half the light, rounded up: a light of 7 may have 4 unchecked cells, and so may one of
        // 8.
        const int unchecked = unchecked_cells(map, light), most = (light.length + 1) / 2;
        if (unchecked > most)
            rule(light_text(light) +
                     formatted(" has %d unchecked cells (at most %d)", {FormatValue::of(unchecked), FormatValue::of(most)}),
                 warnings.clue_of(light));
    }
    if (rules != HouseRules::american) return;
    // The inserted words carry the verb as well as the plural: "1 letter cell is unchecked", "3
    // letter cells are unchecked".
    if (report.unchecked > 0)
        rule(formatted("%d letter cell%s unchecked (every one must be checked)",
                       {FormatValue::of(report.unchecked), FormatValue::of(report.unchecked == 1 ? " is" : "s are")}));
    if (report.regions > 1)
        rule(formatted("the grid is in %d pieces (it must be one)", {FormatValue::of(report.regions)}));
    if (std::find(report.symmetries.begin(), report.symmetries.end(), Symmetry::rotational_180) ==
        report.symmetries.end())
        rule("the block pattern is not symmetric under a half turn");
}

}  // namespace

// The report must come from this same placed grid, because its clue indexes and duplicate
// solutions are looked up here without further checks.
std::vector<Fault> grid_warnings(const PlacedGrid& placed, const GridReport& report, std::optional<HouseRules> rules) {
    Warnings warnings{placed, {}};
    for (const Phantom& phantom : placed.phantoms)
        warnings.add(FaultKind::phantom, "Phantom word " + phantom.word + " " +
                                             where(phantom.column, phantom.row, phantom.direction) +
                                             ": no clue starts there");
    const auto& clues = placed.puzzle.clues;
    // Each duplicate at the clue that repeats it first.
    std::unordered_map<std::string_view, std::size_t> first_use, second_use;
    for (std::size_t i = 0; i < clues.size(); ++i) {
        if (!clues[i].solution) continue;
        // emplace leaves an existing entry alone. If clues 2, 5 and 9 share a solution, first_use
        // keeps 2, the failed insertion puts 5 in second_use, and 9 changes nothing. The keys are
        // views into the clues' own strings.
        if (!first_use.emplace(*clues[i].solution, i).second) second_use.emplace(*clues[i].solution, i);
    }
    for (const std::string& duplicate : report.duplicates)
        warnings.add(FaultKind::duplicate_solution, "Solution " + duplicate + " is the answer to more than one clue",
                     second_use[duplicate]);
    for (std::size_t i : report.dangling_references)
        warnings.add(FaultKind::dangling_reference,
                     "Reference " + *clues[i].clue_text + " names no clue's solution", i);
    if (rules && placed.has_grid()) {
        // These two only receive the output of map_lights; the rules read the lights from the
        // report and take just the map from here.
        std::vector<Light> lights;
        int across_lights = 0;
        const CellMap map = map_lights(placed, lights, across_lights);
        house_rule_warnings(warnings, report, *rules, map);
    }
    // A member of a local object is not moved implicitly on return, so without std::move the list
    // would be copied.
    return std::move(warnings.list);
}
