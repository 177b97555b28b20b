#include "editor/clue_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/clues.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"
#include "editor/find.h"
#include "editor/forms.h"
#include "editor/grid_view.h"
#include "editor/menu_styles.h"
#include "editor/undo.h"
#include "windows/help.h"
#include "windows/list_box.h"
#include "windows/prompts.h"
#include "windows/screen.h"

namespace {

struct ColumnLayout {
    int column_digits = 0;
    int row_digits = 0;
    int solution = 0;
    int clue_text = 0;
    int direction = 0;
};
ColumnLayout layout;

int last_list_key = 0;

int digits(int value) {
    int count = 0;
    for (; value > 0; value /= 10) ++count;
    return count;
}

// The text and then spaces up to `cells` screen cells.
void append_padded(std::string& line, const std::string& text, int cells) {
    line += text;
    for (int shown = scr_text_cells(text.c_str()); shown < cells; ++shown) line += ' ';
}

const char* direction_word(const Clue& clue) { return clue.direction == direction_down ? "DOWN" : "ACROSS"; }

}  // namespace

void measure_columns() {
    int largest_column = 0, largest_row = 0;
    int solution = 0, text = 0;
    for (const auto& clue : puzzle.clues) {
        largest_column = std::max(largest_column, clue.column + 1);
        largest_row = std::max(largest_row, clue.row + 1);
        if (clue.solution) solution = std::max(solution, scr_text_cells(clue.solution->c_str()));
        if (clue.clue_text) text = std::max(text, scr_text_cells(clue.clue_text->c_str()));
    }
    layout.column_digits = digits(largest_column);
    layout.row_digits = digits(largest_row);
    layout.solution = solution;
    layout.clue_text = text;
    layout.direction = static_cast<int>(std::max(std::strlen("ACROSS"), std::strlen("DOWN")));
    widths_stale = false;
}

const char* format_clue_line(int index, void*) {
    static std::string line;
    if (widths_stale) measure_columns();
    const Clue& clue = puzzle.clues[static_cast<std::size_t>(index)];
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %*d %*d ", layout.row_digits, clue.row + 1, layout.column_digits,
                  clue.column + 1);
    // A record left without a solution or clue text by faults shows them empty.
    line.assign(1, '"');
    append_padded(line, clue.solution ? *clue.solution : std::string(), layout.solution);
    line += "\"";
    line += numbers;
    append_padded(line, direction_word(clue), layout.direction);
    line += " \"";
    append_padded(line, clue.clue_text ? *clue.clue_text : std::string(), layout.clue_text);
    line += "\"";
    line = scr_first_cells(line, list_line_length);
    return line.c_str();
}

namespace {

const char clue_list_help[] =
    "Keys of the clue list\n"
    "Up, Down, PgUp, PgDn  move to a clue\n"
    "Home, End             the first or the last clue\n"
    "A letter              the next clue that begins with it\n"
    "Enter                 delete or edit the clue\n"
    "F3                    find a clue by a text in it\n"
    "F2                    the grid view, the clue's cells marked\n"
    "Ctrl-Z                undo the last change\n"
    "Ctrl-Y                redo the last change undone\n"
    "Esc                   back to the main menu\n"
    "F1                    this help";

int found_clue = -1;  // where a search ended the list
int viewed_clue = -1;  // where the list stands again after the grid view

// The grid view changes the table under the list, which keeps it sorted by
// solution: the list is shown again on the clue F2 was pressed on, found by
// its start and direction, else on the same line.
int view_grid_from(int current) {
    if (current < 0 || current >= puzzle.clue_count()) {
        grid_view(current);
        return 0;
    }
    const Clue from = puzzle.clues[static_cast<std::size_t>(current)];
    grid_view(current);
    for (int i = 0; i < puzzle.clue_count(); ++i) {
        const Clue& clue = puzzle.clues[static_cast<std::size_t>(i)];
        if (clue.row == from.row && clue.column == from.column && clue.direction == from.direction) return i;
    }
    return current;
}

// Keys that end the list for the loop in clue_list to act on.
int end_list(int key) {
    last_list_key = key;
    return -1;
}

}  // namespace

int list_key(int key, void*, int current) {
    switch (key) {
    case key_enter:
    case key_esc: return end_list(key);
    // The table changes under the list: it is shown again.
    case key_undo: return undo_change() ? end_list(key) : key;
    case key_redo: return redo_change() ? end_list(key) : key;
    case key_f3:
        found_clue = find_clue(current);
        return found_clue >= 0 ? end_list(key) : key;
    case key_f2:
        viewed_clue = view_grid_from(current);
        return end_list(key);
    default: return key;
    }
}

void clue_list() {
    if (puzzle.clues.empty()) {
        WERROR("No clues have been specified\nNothing to edit");
        return;
    }
    HelpScope help(clue_list_help);
    ListBox list;
    WLISTSTYLE(&list, 1, 10, 14, 1, 4, 0x77, list_key, format_clue_line);
    int current = 0;
    for (;;) {
        last_list_key = 0;
        int chosen = WLIST("Select clue to edit", 5, 6, current, &puzzle.clues, puzzle.clue_count(), &list);
        // An undo or redo may have taken away the clue the list stood on:
        // the list is shown again all the same, on the new last clue. The
        // grid view too leaves a table the list shows again.
        bool table_replayed = last_list_key == key_undo || last_list_key == key_redo || last_list_key == key_f2;
        if (!table_replayed && (chosen < 0 || chosen >= puzzle.clue_count())) return;
        // The list opens again where it was: on the clue just edited, or on
        // the one after a deleted clue.
        current = std::max(chosen, 0);
        if (last_list_key == key_f3) {
            current = found_clue;
        } else if (last_list_key == key_f2) {
            current = viewed_clue;
        } else if (last_list_key == key_enter) {
            UndoStep step;
            if (ask("Delete this clue?", menu_style)) {
                delete_clue(chosen);
                editor.changed = true;  // a deletion is unsaved work too
            } else {
                clue_form(puzzle.clues[static_cast<std::size_t>(chosen)]);
            }
        } else if (!table_replayed) {
            return;
        }
        if (puzzle.clues.empty()) return;
        current = std::min(current, puzzle.clue_count() - 1);
    }
}
