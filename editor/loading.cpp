#include "editor/loading.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/data_file.h"
#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/output_file.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"
#include "editor/menu_styles.h"
#include "common/scanner.h"
#include "platform/dos.h"
#include "windows/file_selector.h"
#include "windows/prompts.h"
#include "windows/screen.h"
#include "windows/window.h"

namespace {

// The selector's title: the banner without its line end, which has no place
// on a frame line.
std::string selector_title() {
    char title[name_buffer_size];
    std::snprintf(title, sizeof title, editor_banner, editor_version);
    title[std::strcspn(title, "\n")] = '\0';
    return title;
}

// The current drive and directory with "\*.GRD"; at the root the directory's
// own backslash serves, so the template never holds two in a row.
void selector_template(char* buffer) {
    char drive[2];
    char directory[program_file_size];
    current_drive_letter(drive);
    GETCDIR(directory, sizeof directory, drive[0]);
    std::string name = std::string(drive) + ":" + directory;
    if (name.back() != '\\') name += '\\';
    name += "*.GRD";
    // A directory too deep for the template starts the selector at the root.
    if (name.size() >= name_buffer_size) name = std::string(drive) + ":\\*.GRD";
    std::strcpy(buffer, name.c_str());
}

// Every Load and Save As starts from the current directory: a template
// edited in one selection is not kept for the next.
char* choose_file() {
    static char template_buffer[name_buffer_size];
    selector_template(template_buffer);
    std::string title = selector_title();
    return FSELECT(2, 2, template_buffer, title.c_str());
}

// The faults of the load in progress, each with its line, as they are
// reported (they go to standard error as well, shown after the editor).
std::vector<std::string> load_faults;

void note_fault(int column, const char* message) {
    char where[48];
    std::snprintf(where, sizeof where, "Line %d, column %d: ", data_file_line(), column);
    std::string text = where + std::string(message);
    text = text.substr(0, text.find('\n'));
    load_faults.push_back(text);
}

// The report of a load with faults, in a window large enough to list them:
// the summary lines, then each fault on a line of its own.
void show_faults(const char* name, int errors) {
    constexpr int shown_at_most = 12, text_cells = 72;
    int listed = std::min(static_cast<int>(load_faults.size()), shown_at_most);
    int more = static_cast<int>(load_faults.size()) - listed;
    Window* report = WOPEN(2, 2, 76, 10 + listed + (more > 0), -1, -1);
    if (!report) return;
    WPRINTF(report, "Reading clues from %s\n", name);
    WPRINTF(report, "%d clues read, dimensions %d by %d\n", puzzle.clue_count(), puzzle.width, puzzle.height);
    WPRINTF(report, "%d error%s detected:\n", errors, plural_suffix(errors));
    for (int i = 0; i < listed; ++i)
        WPRINTF(report, "%s\n", scr_first_cells(load_faults[static_cast<std::size_t>(i)], text_cells).c_str());
    if (more > 0) WPRINTF(report, "... and %d more\n", more);
    WPRINTF(report, "\nA damaged record is kept as far as it was read: look at\nit before saving over the file.\n");
    WPRINTF(report, "\nPress any key to continue");
    get_key();
    WCLOSE(report);
}

void read_clues(dos::TextFile& file) {
    Clue record;
    while (!file.at_end()) read_clue(file, record, nullptr, append_unsorted);
    // One sort at the end puts the table where an insertion per clue would.
    sort_clue_table();
}

}  // namespace

bool load_in_window(const char* name) {
    int errors_before = error_count;
    auto file = dos::TextFile::open(name, dos::OpenMode::read);
    if (!file) {
        WERROR("Unable to open %s to read clues", name);
        return false;
    }
    Window* report = WOPEN(5, 6, 40, 10, -1, -1);
    if (!report) {
        WERROR("Unable to open window");
        return false;
    }
    WPRINTF(report, "Reading clues from %s\n", name);
    load_faults.clear();
    set_scan_error_listener(note_fault);
    bool details = read_dimensions(*file) && read_title_author(*file);
    if (details) read_clues(*file);
    set_scan_error_listener(nullptr);
    if (!details) {
        WERROR("Unable to read details of crossword");
        WCLOSE(report);
        return false;
    }
    int errors = error_count - errors_before;
    if (errors > 0) {
        editor.loaded_with_faults = name;
        WCLOSE(report);
        show_faults(name, errors);
        return false;
    }
    WPRINTF(report, "%d clues read, dimensions %d by %d\n", puzzle.clue_count(), puzzle.width, puzzle.height);
    WPRINTF(report, "%d error%s detected\n", errors, plural_suffix(errors));
    WPRINTF(report, "\n\nPress any key to continue");
    get_key();
    WCLOSE(report);
    return errors == 0;
}

void select_and_load() {
    if (char* name = choose_file()) load_in_window(name);
}

namespace {

// The first save over a file that loaded with faults asks first.
bool may_write_over(const char* name) {
    if (!editor.loaded_with_faults || !dos::same_file(*editor.loaded_with_faults, name)) return true;
    return ask("It loaded with faults: write it anyway?", question_style);
}

}  // namespace

bool save_in_window(const char* name) {
    if (!may_write_over(name)) return false;
    SaveFailure failure;
    switch (write_data_file(name, &failure)) {
    case SaveResult::saved:
        if (editor.loaded_with_faults && dos::same_file(*editor.loaded_with_faults, name))
            editor.loaded_with_faults.reset();
        return true;
    case SaveResult::cannot_open:
        if (failure.why == dos::HostError::read_only) WERROR(read_only_message, name);
        else WERROR("%s", with_cause(std::string("Unable to open ") + name + " to save clues", failure.why, "\n").c_str());
        return false;
    case SaveResult::write_failed:
        WERROR("%s", write_failure_message(name, failure, "\n", "\nThe file was left as it was").c_str());
        return false;
    }
    return false;
}

bool select_and_save() {
    char* name = choose_file();
    return name && save_in_window(name);
}
