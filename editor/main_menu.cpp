/*
 * Runs the editor's top level: a loop that shows the menu, carries out the chosen operation and
 * returns only when may_quit agrees. The operations work on the shared `puzzle` and `editor`;
 * those that change the puzzle do so inside an UndoStep, so that each counts as one change.
 * editor.changed links saving and leaving: a successful save clears it, and may_quit reads it.
 */
#include "editor/main_menu.h"

#include "common/diagnostics.h"
#include "editor/clue_list.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"
#include "editor/forms.h"
#include "editor/grid_view.h"
#include "editor/loading.h"
#include "editor/menu_styles.h"
#include "editor/undo.h"
#include "windows/help.h"
#include "windows/menus.h"
#include "windows/prompts.h"

namespace {

// WMENU's result is compared with these values, so their order must match the texts in
// `operations`.
enum Operation { load, save, save_as, abandon, add_clue_item, edit_clues, edit_crossword, quit, operation_count };

const char* const operations[operation_count] = {
    "Load from disk", "Save to disk", "Save As...", "Abandon", "Add New Clue",
    "Display/Edit Clues", "Display/Edit Crossword", "Quit",
};

const char main_menu_help[] =
    "Keys of the main menu\n"
    "Up, Down, Home, End  move to an operation\n"
    "A letter             the next operation that begins with it\n"
    "Enter                carry out the operation\n"
    "F2                   the grid view of the puzzle\n"
    "Ctrl-Z               undo the last change\n"
    "Ctrl-Y               redo the last change undone\n"
    "F1                   this help";

// Answering No does not stop the load; it only leaves the table as it is. The inner block ends the
// undo step before clue_list, so edits made there are not part of it.
void load_from_disk() {
    {
        UndoStep step;  // emptying the table and the load are one change
        if (!puzzle.clues.empty() && ask("Abandon current settings?", menu_style)) empty_clue_table();
        select_and_load();
    }
    clue_list();
}

void save_to_disk(bool ask_for_name) {
    if (puzzle.clues.empty()) {
        WERROR("No clues have been specified\nNothing to save");
        return;
    }
    // The selector also serves a plain Save when no data file is named yet.
    bool saved = !ask_for_name && editor.data_file ? save_in_window(editor.data_file->c_str()) : select_and_save();
    // Only a file really written makes the work safe.
    if (saved) editor.changed = false;
}

// True when the user may leave: nothing unsaved, or the changes abandoned.
bool may_quit() {
    if (!editor.changed || puzzle.clues.empty()) return true;
    // Esc counts as No here, so the user stays in the editor.
    return ask("Abandon changes?", question_style);
}

// The keys the menu leaves: undo, redo and the grid view, with the menu open.
bool main_menu_key(int key) {
    switch (key) {
    case key_undo: undo_change(); return true;
    case key_redo: redo_change(); return true;
    // No clue is current in the menu, so none is highlighted.
    case key_f2: grid_view(-1); return true;
    default: return false;
    }
}

}  // namespace

void main_menu() {
    HelpScope help(main_menu_help);
    // A copy, so that the key handler does not reach the other menus that use menu_style.
    MenuStyle style = menu_style;
    style.key = main_menu_key;
    for (;;) {
        int choice = WMENU("Select an operation", 5, 6, 0, operations, operation_count, &style);
        switch (choice) {
        case load: load_from_disk(); break;
        case save: save_to_disk(false); break;
        case save_as: save_to_disk(true); break;
        case abandon:
            if (!puzzle.clues.empty() && ask("Are you sure?", question_style)) {
                // Made only after a Yes, so a refused question opens no step.
                UndoStep step;
                empty_clue_table();
            }
            break;
        case add_clue_item: {
            UndoStep step;
            add_new_clue();
            break;
        }
        case edit_clues: clue_list(); break;
        case edit_crossword: {
            UndoStep step;
            puzzle_form();
            break;
        }
        case quit:
            if (may_quit()) return;
            break;
        default: system_error("(in option implementor)");
        }
    }
}
