#include "editor/main_menu.h"

#include "common/diagnostics.h"
#include "editor/clue_list.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"
#include "editor/forms.h"
#include "editor/loading.h"
#include "editor/menu_styles.h"
#include "windows/menus.h"
#include "windows/prompts.h"

namespace {

enum Operation { load, save, save_as, abandon, add_clue_item, edit_clues, edit_crossword, quit, operation_count };

const char* const operations[operation_count] = {
    "Load from disk", "Save to disk", "Save As...", "Abandon", "Add New Clue",
    "Display/Edit Clues", "Display/Edit Crossword", "Quit",
};

void load_from_disk() {
    if (!puzzle.clues.empty() && ask("Abandon current settings?", menu_style)) empty_clue_table();
    select_and_load();
    clue_list();
}

void save_to_disk(bool ask_for_name) {
    if (puzzle.clues.empty()) {
        WERROR("No clues have been specified\nNothing to save");
        return;
    }
    bool saved = !ask_for_name && editor.data_file ? save_in_window(editor.data_file->c_str()) : select_and_save();
    // Only a file really written makes the work safe.
    if (saved) editor.changed = false;
}

// True when the user may leave: nothing unsaved, or the changes abandoned.
bool may_quit() {
    if (!editor.changed || puzzle.clues.empty()) return true;
    return ask("Abandon changes?", question_style);
}

}  // namespace

void main_menu() {
    for (;;) {
        int choice = WMENU("Select an operation", 5, 6, 0, operations, operation_count, &menu_style);
        switch (choice) {
        case load: load_from_disk(); break;
        case save: save_to_disk(false); break;
        case save_as: save_to_disk(true); break;
        case abandon:
            if (!puzzle.clues.empty() && ask("Are you sure?", question_style)) empty_clue_table();
            break;
        case add_clue_item: add_new_clue(); break;
        case edit_clues: clue_list(); break;
        case edit_crossword: puzzle_form(); break;
        case quit:
            if (may_quit()) return;
            break;
        default: system_error("(in option implementor)");
        }
    }
}
