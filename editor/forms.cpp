#include "editor/forms.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/data_file.h"
#include "common/diagnostics.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"
#include "editor/menu_styles.h"
#include "windows/help.h"
#include "windows/line_editor.h"
#include "windows/menus.h"
#include "windows/prompts.h"
#include "windows/screen.h"

namespace {

// A text takes up to 255 bytes, the data file's limit, in a field of
// text_field_size cells that scrolls sideways.
constexpr int field_buffer_size = 256;
constexpr int largest_value = 32767;

// The data file cannot hold a double quote inside a string, so no text
// field takes one.
int text_key(int key) { return key == '"' ? 0 : key; }
int solution_key(int key) { return text_key(KEYUPPER(key)); }

const char text_field_help[] =
    "Keys of a text field\n"
    "Typing           inserts (Ins: overwrites) up to 255 bytes\n"
    "Left, Right      move by a character; Home, End: to the ends\n"
    "Backspace, Del   delete before or at the cursor\n"
    "Down             empty the field; Up: the text it started with\n"
    "Enter            confirm and go on\n"
    "Esc              abandon the form, changing nothing\n"
    "F1               this help";

const char number_field_help[] =
    "Keys of a number field\n"
    "Digits 0 to 9    the number, at most 32767\n"
    "Left, Right      move; Home, End: to the ends\n"
    "Backspace, Del   delete before or at the cursor\n"
    "Down             empty the field; Up: the number it started with\n"
    "Enter            confirm and go on\n"
    "Esc              abandon the form, changing nothing\n"
    "F1               this help";

bool prompt_text(std::optional<std::string>& field, const char* question, KeyFilter filter) {
    HelpScope help(text_field_help);
    char buffer[field_buffer_size];
    std::snprintf(buffer, sizeof buffer, "%s", field ? field->c_str() : "");
    KeyFilter previous = WKEYFILTER(filter);
    // An empty text is a text too: only Esc abandons.
    bool confirmed = WPROMPTFIELD(buffer, question, text_field_size, field_buffer_size) != nullptr;
    WKEYFILTER(previous);
    field = std::string(buffer);
    return confirmed;
}

const char* const direction_items[] = {"ACROSS", "DOWN"};

const char direction_help[] =
    "Keys of the direction\n"
    "Up, Down         ACROSS or DOWN\n"
    "A, D             the direction that begins with the letter\n"
    "Enter            choose it and end the form\n"
    "F1               this help";

}  // namespace

int digits_only(int key) {
    if (key >= key_unicode) return 0;  // a typed character beyond ASCII
    if (key < 128 && (std::isalpha(key) || std::ispunct(key) || key == ' ')) return 0;
    return key;
}

bool edit_text_field(std::optional<std::string>& field, const char* question) {
    return prompt_text(field, question, text_key);
}

bool edit_solution_field(std::optional<std::string>& field, const char* question) {
    return prompt_text(field, question, solution_key);
}

bool edit_number_field(std::int16_t& value, const char* question, int offset) {
    HelpScope help(number_field_help);
    char buffer[field_buffer_size];
    std::snprintf(buffer, sizeof buffer, "%d", value + offset);
    KeyFilter previous = WKEYFILTER(digits_only);
    bool confirmed = false;
    // A value as shown that does not fit in 16 bits is refused and the
    // question asked again with the text as typed: the data file holds the
    // shown value, so Row and Column stop at 32767 as Width does.
    // An empty field is refused too, and asked for again.
    for (;;) {
        if (WPROMPT(buffer, question, number_field_size) == nullptr) break;  // Esc: the value stays as it was
        long typed = std::strtol(buffer, nullptr, 10);
        if (buffer[0] == '\0') {
            WERROR("A number is needed\nType its digits");
        } else if (typed > largest_value) {
            WERROR("Number %s is too large\nThe largest is %d", buffer, largest_value);
        } else {
            value = static_cast<std::int16_t>(typed - offset);
            confirmed = true;
            break;
        }
    }
    WKEYFILTER(previous);
    return confirmed;
}

namespace {

// A record is saved on one line, which a reader takes only up to
// data_line_limit characters: a longer one is refused here, where it can
// still be shortened, instead of being saved unreadable.
bool fits_on_its_line(const std::string& line, const char* what) {
    if (line.size() <= data_line_limit) return true;
    WERROR("The %s would take a line of %zu characters\nA line of the data file holds at most %zu\nShorten a text",
           what, line.size(), data_line_limit);
    return false;
}

// A clue needs a solution: an empty one is refused and asked for again.
bool ask_solution(std::optional<std::string>& solution) {
    for (;;) {
        if (!edit_solution_field(solution, "Solution?")) return false;
        if (!solution->empty()) return true;
        WERROR("A clue needs a solution\nType its letters");
    }
}

}  // namespace

bool clue_form(Clue& clue) {
    Clue working = clue;
    if (!working.solution) working.solution.emplace();
    if (!working.clue_text) working.clue_text.emplace();
    do {
        if (!ask_solution(working.solution)) return false;
        if (!edit_text_field(working.clue_text, "Clue?")) return false;
        if (!edit_number_field(working.row, "Row?", 1)) return false;
        if (!edit_number_field(working.column, "Column?", 1)) return false;
        HelpScope help(direction_help);
        int direction = WMENU("Direction?", 5, 6, working.direction == direction_down ? 1 : 0, direction_items, 2,
                              &menu_style);
        working.direction = direction == 1 ? direction_down : direction_across;
    } while (!fits_on_its_line(record_line(working), "clue"));
    editor.changed = true;
    clue = working;
    return true;
}

bool clue_text_form(Clue& clue) {
    Clue working = clue;
    if (!working.clue_text) working.clue_text.emplace();
    do {
        if (!edit_text_field(working.clue_text, "Clue?")) return false;
    } while (!fits_on_its_line(record_line(working), "clue"));
    clue = working;
    return true;
}

void add_new_clue() {
    Clue record;
    record.solution = std::string();
    record.clue_text = std::string();
    if (!clue_form(record)) return;
    if (!add_sorted(record)) WERROR("The clue table is full\nThe clue was not added");
}

bool puzzle_form() {
    std::optional<std::string> title = puzzle.title.value_or("");
    std::optional<std::string> author = puzzle.author.value_or("");
    std::int16_t width = puzzle.width, height = puzzle.height;
    do {
        if (!edit_number_field(width, "Width?", 0)) return false;
        if (!edit_number_field(height, "Height?", 0)) return false;
        if (!edit_text_field(title, "Title?")) return false;
        if (!edit_text_field(author, "Author?")) return false;
    } while (!fits_on_its_line(title_author_line(title, author), "title and author"));
    editor.changed = true;
    puzzle.title = title;
    puzzle.author = author;
    puzzle.width = width;
    puzzle.height = height;
    return true;
}
