// The file selector dialogue: the list, the template field and the
// selection field, with Tab moving between them.
#include "windows/file_selector.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/diagnostics.h"
#include "common/file_names.h"
#include "windows/directory_list.h"
#include "windows/guards.h"
#include "windows/help.h"
#include "windows/line_editor.h"
#include "windows/list_box.h"
#include "windows/prompts.h"
#include "windows/window.h"

namespace {

// The value picks the row of help_lines, so the order of the two must agree; finished ends the
// loop in FSELECT and is not drawn.
enum State { finished = 0, in_list = 1, in_template = 2, in_selection = 3 };

// Outlives the list so that the selection field can edit its name on a later pass.
DirEntry chosen;                      // the entry on which the list ended
char result[name_buffer_size];        // the template field's buffer, then the result
int last_key = 0;                     // the key that ended the list or a field

constexpr int template_field_size = 64;
constexpr int selection_field_size = 12;

const char* const help_lines[4][4] = {
    {},
    {"Move cursor over desired file and press RETURN", "To change directories select a directory",
     "Press TAB to edit file selection template", "Press ESC to abandon file selection"},
    {"Edit template and press RETURN", "Press TAB to edit file selection", "Press ESC to abandon changes",
     "and return to file selector"},
    {"Edit selection and press RETURN", "Press TAB to edit file selection template",
     "Press ESC to abandon changes", "and return to file selector"},
};

const char selector_help[] =
    "Keys of the file selector\n"
    "In the list: Up, Down, PgUp, PgDn, Home, End  move\n"
    "             Enter  into a directory or drive; on a file: its name\n"
    "Tab          the list, the template, the selection in turn\n"
    "In a field:  Left, Right, Home, End, Backspace, Del, Ins edit\n"
    "             Down empties it, Up brings back its text\n"
    "Enter        in the template: list it; in the selection: choose\n"
    "Esc          in a field: back to the list; in the list: abandon\n"
    "F1           this help";

// Upper-cases, remembers the key, and makes Tab end an edit field.
int selector_filter(int key) {
    key = KEYUPPER(key);
    // The key is stored before Tab turns into Esc: the editor ends the same way for both, and the
    // field functions tell them apart by last_key.
    last_key = key;
    return key == key_tab ? key_esc : key;
}

// Returns -1 for the three keys that run_list handles and passes the others on; run_list learns
// from last_key which one it was.
int list_key(int key, void*, int) {
    last_key = key;
    return key == key_esc || key == key_tab || key == key_enter ? -1 : key;
}

const char* list_item(int index, void* context) {
    // One buffer for all items: a returned text lasts until the next call.
    static char text[20];
    const DirEntry& entry = (*static_cast<const EntryList*>(context))[index];
    // The parent has no name and shows as the mark alone.
    std::snprintf(text, sizeof text, "%s%s", entry.kind == entry_file ? "  " : "\x04 ", entry.name);
    return text;
}

void upper_case(char* text) {
    // toupper takes no negative character values, so a char above 127 goes through unsigned char.
    for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

void draw_dividers(Window* w, int attribute) {
    HLINE(w->left, w->right, w->top + 2, attribute, 1);
    HLINE(w->left, w->right, w->top + 4, attribute, 1);
    VLINE(w->left + 19, w->top + 4, w->bottom, attribute, 1);
    for (int row = 6; row <= 12; row += 2) HLINE(w->left + 19, w->right, w->top + row, attribute, 1);
}

// Reads the label until the drive answers; false when the user gave up
// (Esc in the error window).
bool read_label_until_ready(const char* template_name, char* label) {
    for (;;) {
        // Cleared before each try, or one past error would look like a new one each time.
        crit_error = 0;
        read_volume_label(template_name, label);
        if (crit_error == 0) return true;
        if (WERROR("Disk not ready") == key_esc) return false;
    }
}

void draw_pass(Window* w, const char* template_name, const char* label, int state) {
    WMOVE(1, 2, w);
    WPRINTF(w, "Display files matching template:");
    WMOVE(3, 2, w);
    // A template longer than its field shows its end, as the field does
    // when it is edited.
    std::size_t length = std::strlen(template_name);
    // A template of 70 characters starts at 70 - 63 = 7. Padding to the full width wipes what an
    // earlier, longer one left.
    std::size_t shown_from = length > template_field_size - 1 ? length - (template_field_size - 1) : 0;
    WPRINTF(w, "%-*s", template_field_size, template_name + shown_from);
    WMOVE(5, 21, w);
    WPRINTF(w, "Volume label:");
    WMOVE(7, 21, w);
    WPRINTF(w, "%-13s", label[0] ? label : "None");
    WMOVE(9, 21, w);
    WPRINTF(w, "Selection:");
    WMOVE(11, 21, w);
    WPRINTF(w, "%13s", "");
    for (int i = 0; i < 4; ++i) {
        scr_move(w->top + 13 + i, w->left + 21);
        scr_printf("%-48s", help_lines[state][i]);
    }
}

struct Parts {
    char whole[name_buffer_size], drive[name_buffer_size], dir[name_buffer_size], name[name_buffer_size],
        ext[name_buffer_size];
};

void split_template(const char* template_name, Parts& parts) {
    std::snprintf(parts.whole, sizeof parts.whole, "%s", template_name);
    split_path(parts.whole, parts.drive, parts.dir, parts.name, parts.ext);
}

// Cuts the last directory off a directory part: \WORK\SUB\ gives \WORK\,
// and a lone backslash becomes empty.
void cut_last_directory(char* dir) {
    std::size_t length = std::strlen(dir);
    if (length > 0 && dir[length - 1] == '\\') dir[--length] = '\0';
    char* last = std::strrchr(dir, '\\');
    if (last) last[1] = '\0';
    else dir[0] = '\0';
}

// Enter on the parent, a drive or a directory: the template moves there.
void change_directory(char* template_name, const DirEntry& entry) {
    Parts parts;
    split_template(template_name, parts);
    if (entry.kind == entry_drive) {
        std::snprintf(parts.drive, sizeof parts.drive, "%s", entry.name);
        // A drive opens at its root, whatever directory the template had.
        std::strcpy(parts.dir, "\\");
    } else if (entry.name[0] == '\0') {
        cut_last_directory(parts.dir);
    } else if (std::strlen(parts.dir) + std::strlen(entry.name) + 2 <= sizeof parts.dir) {
        // The test above counted two places more, for the backslash and the closing zero.
        std::strcat(parts.dir, entry.name);
        std::strcat(parts.dir, "\\");
    }
    char rebuilt[name_buffer_size];
    // The name and extension stay, so *.GRD goes along to the new directory. The rebuilt path can
    // fill name_buffer_size, so the caller's template buffer must be that large; on failure the
    // template is unchanged.
    if (make_path(rebuilt, parts.drive, parts.dir, parts.name, parts.ext))
        std::strcpy(template_name, rebuilt);
    else
        WERROR("The name of that directory is too long");
}

int run_list(int col, int row, char* template_name) {
    EntryList entries;
    // The list is read anew on each pass, since the template may have moved.
    build_entry_list(template_name, entries);
    ListBox list;
    WLISTSTYLE(&list, 2, 10, win_defaults.frame_attribute, win_defaults.title_attribute,
               win_defaults.text_attribute, 0x77, list_key, list_item);
    int index = WLIST(" Select an item ", col + 1, row + 5, 0, &entries, entries.count(), &list);
    if (index >= 0 && index < entries.count()) {
        // A copy, because entries is freed on return.
        chosen = entries[index];
    } else {
        // Nothing picked, as in an empty list: kind 0 makes Enter show the list again.
        chosen.name[0] = '\0';
        chosen.kind = 0;
    }
    switch (last_key) {
        case key_esc:
            // An empty result makes FSELECT return null.
            result[0] = '\0';
            return finished;
        case key_tab:
            return in_template;
        case key_enter:
            if (chosen.kind == entry_file) return in_selection;
            if (chosen.kind != 0) change_directory(template_name, chosen);
            return in_list;
        default:
            WERROR("System error\nUnexpected key %d", last_key);
            return in_list;
    }
}

int run_template_field(Window* w, char* template_name) {
    WMOVE(3, 2, w);
    // Edits a copy: only Enter puts it in the template, while Esc and Tab leave the template as it
    // was.
    std::snprintf(result, sizeof result, "%s", template_name);
    WEDIT(result, w, template_field_size);
    switch (last_key) {
        case key_enter:
            std::strcpy(template_name, result);
            return in_list;
        case key_esc: return in_list;
        case key_tab: return in_selection;
        default: fatal_error("System error\nUnexpected key %d", last_key);
    }
}

bool blank(const char* text) {
    for (; *text; ++text)
        if (*text != ' ') return false;
    return true;
}

// The result from the template's drive and directory and the typed name,
// with the template's extension when the name has none.
void build_result(const char* template_name) {
    Parts parts;
    // From C:\WORK\SALES.GRD and the typed TOTAL comes C:\WORK\TOTAL.GRD; from C:\WORK\*.* only
    // C:\WORK\TOTAL.
    split_template(template_name, parts);
    if (!make_path(result, parts.drive, parts.dir, chosen.name, nullptr)) return;
    // A wildcard or empty extension would give a name no file can have.
    if (parts.ext[0] && !std::strpbrk(parts.ext, "*?")) add_extension(result, parts.ext);
}

int run_selection_field(Window* w, const char* template_name) {
    // Only Enter on a blank name edits again; Esc and Tab still leave the field.
    do {
        WMOVE(11, 21, w);
        WEDIT(chosen.name, w, selection_field_size);
    } while (last_key == key_enter && blank(chosen.name));  // an empty name is no choice
    switch (last_key) {
        case key_enter:
            build_result(template_name);
            if (result[0] == '\0') {
                WERROR("The file name is too long");
                return in_selection;
            }
            return finished;
        case key_esc: return in_list;
        case key_tab: return in_template;
        default: fatal_error("System error\nUnexpected key %d", last_key);
    }
}

}  // namespace

// Returns the chosen path in a static buffer that the next call overwrites, or null when the user
// gave up or no window opened. The template buffer is changed in place: it is upper-cased and
// moves with each directory entered, so the caller keeps the last place shown.
char* FSELECT(int col, int row, char* template_buffer, const char* title) {
    HelpScope help(selector_help);
    CRITMODE(3);
    // Saved so that both ways out can put it back.
    KeyFilter previous = WKEYFILTER(selector_filter);
    upper_case(template_buffer);
    int frame = scr_mode == 7 ? 7 : win_defaults.frame_attribute;
    Window* window = WOPEN(col, row, 70, 20, -1, frame);
    if (!window) {
        WKEYFILTER(previous);
        return nullptr;
    }
    WTITLE(window, -1, "%s", title);
    WATTR(window, -1);
    draw_dividers(window, frame);
    // The buffer may still hold the answer of an earlier call.
    result[0] = '\0';
    int state = in_list;
    // Each pass reads the label and redraws for the current template, then runs the part that
    // state names and takes the next state from it. Giving up on a drive that is not ready leaves
    // with no result.
    while (state != finished) {
        char label[14];
        if (!read_label_until_ready(template_buffer, label)) {
            result[0] = '\0';
            break;
        }
        draw_pass(window, template_buffer, label, state);
        if (state == in_list) state = run_list(col, row, template_buffer);
        else if (state == in_template) state = run_template_field(window, template_buffer);
        else state = run_selection_field(window, template_buffer);
    }
    WCLOSE(window);
    WKEYFILTER(previous);
    return result[0] ? result : nullptr;
}
