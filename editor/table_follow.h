// The clue table kept in step with the composed grid. After a change, for
// every across and down run through a changed cell (and the runs beside a
// block that came or went):
// - a run of two or more cells is a light; its clue is the one with the same
//   start and direction, whose solution becomes the run's letters;
// - a light with no clue gets one, with an empty text;
// - a clue that starts there but no longer begins a light is deleted.
// Clues of the runs the change did not touch keep their every field but the
// number, which is GRD's for every clue after each change.
#pragma once

#include "common/clues.h"
#include "editor/composition.h"

// The table (sorted in editing order again) after the grid went from
// `before` to `after`; every run counts as touched when the table is empty.
void follow_grid(Puzzle& table, const Composition& before, const Composition& after);

// The same for one light of the grid, as if it alone had changed.
void follow_light(Puzzle& table, const Composition& grid, const Light& light);

// Every positioned clue numbered as GRD numbers them.
void number_like_grd(Puzzle& table);
