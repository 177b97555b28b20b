// Undo and redo of the editor's changes to the puzzle.
//
// A change is whatever happens to the puzzle between the start and the end
// of an UndoStep: a confirmed form, an added or deleted clue, an abandon, a
// load. Each is kept as the part of the clue table it replaced and the
// puzzle's size, title and author before and after, so a step costs what it
// changed, not a copy of the whole table. A step that changed nothing is
// not kept.
#pragma once

#include <cstddef>

// Marks one change: the puzzle as it is now is compared, when the step
// ends, with the puzzle as it is then.
class UndoStep {
public:
    UndoStep();
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;
};

// Ctrl-Z and Ctrl-Y, in the main menu and the clue list.
constexpr int key_undo = 26, key_redo = 25;

// Takes back the last change, or does again the last one taken back; both
// set the changed flag. False, with nothing done, when there is none.
bool undo_change();
bool redo_change();
bool can_undo();
bool can_redo();

// Forgets every step: the puzzle as it is becomes the starting state.
void forget_changes();

// The most steps kept; the oldest goes first.
constexpr std::size_t undo_limit = 128;
