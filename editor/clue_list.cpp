#include "editor/clue_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/clues.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"
#include "editor/forms.h"
#include "editor/menu_styles.h"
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

const char* direction_word(const Clue& clue) { return clue.direction == direction_down ? "DOWN" : "ACROSS"; }

}  // namespace

void measure_columns() {
    int largest_column = 0, largest_row = 0;
    std::size_t solution = 0, text = 0;
    for (const auto& clue : puzzle.clues) {
        largest_column = std::max(largest_column, clue.column + 1);
        largest_row = std::max(largest_row, clue.row + 1);
        if (clue.solution) solution = std::max(solution, clue.solution->size());
        if (clue.clue_text) text = std::max(text, clue.clue_text->size());
    }
    layout.column_digits = digits(largest_column);
    layout.row_digits = digits(largest_row);
    layout.solution = static_cast<int>(solution);
    layout.clue_text = static_cast<int>(text);
    layout.direction = static_cast<int>(std::max(std::strlen("ACROSS"), std::strlen("DOWN")));
    widths_stale = false;
}

const char* format_clue_line(int index, void*) {
    static char line[1024];
    if (widths_stale) measure_columns();
    const Clue& clue = puzzle.clues[static_cast<std::size_t>(index)];
    // A record left without a solution or clue text by faults shows them empty.
    std::snprintf(line, sizeof line, "\"%-*s\" %*d %*d %-*s \"%-*s\"", layout.solution,
                  clue.solution ? clue.solution->c_str() : "", layout.row_digits, clue.row + 1,
                  layout.column_digits, clue.column + 1, layout.direction, direction_word(clue), layout.clue_text,
                  clue.clue_text ? clue.clue_text->c_str() : "");
    line[list_line_length] = '\0';
    return line;
}

int list_key(int key, void*, int) {
    if (key == key_enter || key == key_esc) {
        last_list_key = key;
        return -1;
    }
    return key;
}

void clue_list() {
    if (puzzle.clues.empty()) {
        WERROR("No clues have been specified\nNothing to edit");
        return;
    }
    ListBox list;
    WLISTSTYLE(&list, 1, 10, 14, 1, 4, 0x77, list_key, format_clue_line);
    for (;;) {
        last_list_key = 0;
        int chosen = WLIST("Select clue to edit", 5, 6, 0, &puzzle.clues, puzzle.clue_count(), &list);
        if (last_list_key != key_enter || chosen < 0 || chosen >= puzzle.clue_count()) return;
        if (ask("Delete this clue?", menu_style)) {
            delete_clue(chosen);
            editor.changed = true;  // a deletion is unsaved work too
        } else {
            clue_form(puzzle.clues[static_cast<std::size_t>(chosen)]);
        }
        if (puzzle.clues.empty()) return;
    }
}
