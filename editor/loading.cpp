#include "editor/loading.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/data_file.h"
#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/output_file.h"
#include "editor/clue_table.h"
#include "editor/editor_state.h"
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
    if (!read_dimensions(*file) || !read_title_author(*file)) {
        WERROR("Unable to read details of crossword");
        WCLOSE(report);
        return false;
    }
    read_clues(*file);
    int errors = error_count - errors_before;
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

bool save_in_window(const char* name) {
    SaveFailure failure;
    switch (write_data_file(name, &failure)) {
    case SaveResult::saved: return true;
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
