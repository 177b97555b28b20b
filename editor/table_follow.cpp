/*
 * Keeps the clue table in step with the grid as it is edited. For each direction, follow_grid
 * compares the grid before and after and gathers the runs a change touched; follow_runs then
 * keeps, refits, drops or adds clues there and leaves clues elsewhere alone. follow_light does the
 * same for one light without comparing. Both finish by renumbering and sorting the whole table, so
 * indexes into it may not survive a call.
 */
#include "editor/table_follow.h"

#include <algorithm>
#include <cctype>

#include "editor/clue_table.h"
#include "generator/grid_checks.h"

namespace {

// The runs of one direction that a change touched, by start cell, and the
// cells they and the change cover.
struct Touched {
    // Each run appears once, which follow_runs relies on: a run listed twice without a clue would
    // get two new ones.
    std::vector<Light> runs;
    std::vector<bool> run_starts, region;
};

// Cells off the grid and cells without a run are ignored, so callers may pass the neighbours of an
// edge cell unchecked.
void touch_run(Touched& touched, const Composition& grid, int column, int row, int direction) {
    if (!grid.inside(column, row)) return;
    Light run = grid.run_through(column, row, direction);
    if (run.length == 0) return;
    auto start = static_cast<std::size_t>(grid.index(run.column, run.row));
    if (touched.run_starts[start]) return;
    touched.run_starts[start] = true;
    touched.runs.push_back(run);
    for (int step = 0; step < run.length; ++step) {
        int c, r;
        cell_along(run, step, c, r);
        touched.region[static_cast<std::size_t>(grid.index(c, r))] = true;
    }
}

// Both grids must have the same dimensions, since before is read at the coordinates of after.
Touched touched_runs(const Composition& before, const Composition& after, int direction, bool every_run) {
    const std::size_t cells = after.cells().size();
    Touched touched{{}, std::vector<bool>(cells), std::vector<bool>(cells)};
    const int dc = direction == direction_across ? 1 : 0, dr = 1 - dc;
    for (int row = 0; row < after.height(); ++row)
        for (int column = 0; column < after.width(); ++column) {
            bool changed = before.letter(column, row) != after.letter(column, row);
            if (!changed && !every_run) continue;
            // The changed cell is marked even if it is now a block and has no run, so that a clue
            // starting there is looked at again.
            touched.region[static_cast<std::size_t>(after.index(column, row))] = true;
            touch_run(touched, after, column, row, direction);
            // A block set or removed splits or joins the runs on either side. Blocking column 3 of
            // an across run over columns 0 to 6 leaves 0 to 2 and 4 to 6, found through columns 2
            // and 4.
            if (before.is_block(column, row) != after.is_block(column, row)) {
                touch_run(touched, after, column - dc, row - dr, direction);
                touch_run(touched, after, column + dc, row + dr, direction);
            }
        }
    return touched;
}

bool positioned_in(const Clue& clue, const Composition& grid) { return grid.inside(clue.column, clue.row); }

// The clues of one direction follow its touched runs.
void follow_runs(Puzzle& table, const Composition& after, int direction, const Touched& touched) {
    if (touched.runs.empty()) return;
    std::vector<bool> claimed(after.cells().size());
    std::vector<Clue> kept;
    kept.reserve(table.clues.size());
    for (Clue& clue : table.clues) {
        // The position is tested before it is used as an index; a clue placed outside the grid is
        // kept untouched.
        bool ours = clue.direction == direction && positioned_in(clue, after) &&
                    touched.region[static_cast<std::size_t>(after.index(clue.column, clue.row))];
        if (!ours) {
            kept.push_back(std::move(clue));
            continue;
        }
        auto start = static_cast<std::size_t>(after.index(clue.column, clue.row));
        Light run = after.run_through(clue.column, clue.row, direction);
        // After a block is removed, the clue of the right-hand part stands inside a longer run and
        // fails this test, while the clue at the run's start is kept and refitted.
        bool begins_light = touched.run_starts[start] && run.length >= 2 && run.column == clue.column &&
                            run.row == clue.row;
        if (!begins_light || claimed[start]) continue;  // deleted: no light starts here, or it has its clue
        // The first clue in table order claims the start cell; a later one with the same start and
        // direction is dropped.
        claimed[start] = true;
        std::string solution = fitted_solution(clue.solution, after.letters(run));
        if (solution != clue.solution) clue.solution = solution;
        kept.push_back(std::move(clue));
    }
    // Touched runs of two cells or more that no clue claimed get a new clue with an empty text and
    // the run's letters as solution.
    for (const Light& run : touched.runs) {
        if (run.length < 2 || claimed[static_cast<std::size_t>(after.index(run.column, run.row))]) continue;
        Clue clue;
        clue.direction = static_cast<std::int16_t>(direction);
        clue.clue_text = std::string();
        clue.solution = after.letters(run);
        clue.column = static_cast<std::int16_t>(run.column);
        clue.row = static_cast<std::int16_t>(run.row);
        kept.push_back(std::move(clue));
    }
    table.clues = std::move(kept);
}

}  // namespace

// Only the copy is sorted into placing order; the table keeps its own order and receives just the
// numbers.
void number_like_grd(Puzzle& table) {
    // GRD numbers start cells in placing order: a copy holding positions
    // only, each with the way back to its clue.
    Puzzle positions;
    positions.width = table.width;
    positions.height = table.height;
    positions.clues.resize(table.clues.size());
    for (std::size_t i = 0; i < table.clues.size(); ++i) {
        Clue& only = positions.clues[i];
        only.direction = table.clues[i].direction;
        only.column = table.clues[i].column;
        only.row = table.clues[i].row;
        // In the copy, source_line carries the index in the table: whichever place clue 4 is
        // sorted to, its number returns to entry 4.
        only.source_line = static_cast<int>(i);
    }
    sort_placing_order(positions);
    number_clues(positions);
    for (const Clue& numbered : positions.clues)
        table.clues[static_cast<std::size_t>(numbered.source_line)].number = numbered.number;
}

namespace {

void renumber_and_sort(Puzzle& table) {
    number_like_grd(table);
    sort_in_editing_order(table.clues);
    widths_stale = true;
}

}  // namespace

void follow_grid(Puzzle& table, const Composition& before, const Composition& after) {
    // Read once before the loop: the across pass may add clues, and a test made after it would
    // leave untouched down runs without theirs.
    bool every_run = table.clues.empty();
    for (int direction : {direction_across, direction_down})
        follow_runs(table, after, direction, touched_runs(before, after, direction, every_run));
    renumber_and_sort(table);
}

// Clues of this direction that stand inside the light but not at its start are dropped. If there
// is no run here, no clue is added or removed, but the table is still renumbered and sorted.
void follow_light(Puzzle& table, const Composition& grid, const Light& light) {
    const std::size_t cells = grid.cells().size();
    Touched touched{{}, std::vector<bool>(cells), std::vector<bool>(cells)};
    touch_run(touched, grid, light.column, light.row, light.direction);
    follow_runs(table, grid, light.direction, touched);
    renumber_and_sort(table);
}
