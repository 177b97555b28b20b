/*
 * Starts the editor and frames its screen session. Switches come from the preferences and then
 * from the command line, before the screen opens, because the menu styles and the first load
 * depend on them. A data file that was named is loaded and its clue list shown before the main
 * menu.
 */
#include "editor/driver.h"

#include <string>

#include "common/diagnostics.h"
#include "common/switches.h"
#include "editor/clue_list.h"
#include "editor/editor_state.h"
#include "editor/loading.h"
#include "editor/main_menu.h"
#include "editor/menu_styles.h"
#include "editor/options.h"
#include "platform/dos.h"
#include "windows/guards.h"
#include "windows/screen.h"
#include "windows/window.h"

namespace {

constexpr const char* notice_lines =
    "Loads, edits and saves a crossword data file\n"
    "Type GRDEDIT /HELP for the switches\n";

// The colours: monochrome keeps to the normal attribute.
void set_colour_scheme() {
    static WindowDefaults scheme;
    bool monochrome = scr_mode == 7;
    if (monochrome) WDEFAULTS(&scheme, 1, 7, 7, 7, 0);
    else WDEFAULTS(&scheme, 1, 9, 4, 14, 0);
    // Only question_style is given the escape flag; editor.wrap is copied into both styles here,
    // so the switches must be handled by now.
    for (MenuStyle* style : {&question_style, &menu_style}) {
        bool escape = style == &question_style;
        if (monochrome) WMENUSTYLE(style, 1, 7, 7, 7, 0x77, editor.wrap, escape);
        else WMENUSTYLE(style, 1, 14, 9, 4, 0x77, editor.wrap, escape);
    }
}

}  // namespace

void run_editor() {
    install_guards();
    scr_open();
    set_colour_scheme();
    // Read after scr_open and before anything is drawn, so that the cursor can go back there at
    // the end.
    int cursor_row = scr_row, cursor_col = scr_col;
    scr_hide_cursor();
    // When no window opens, the menu is skipped but the cursor and the screen are still restored
    // below.
    if (Window* main_window = WOPEN(1, 1, 78, 23, -1, -1)) {
        WATTR(main_window, -1);
        WPRINTF(main_window, editor_banner, editor_version);
        WPRINTF(main_window, "%s", notice_lines);
        if (editor.data_file) {
            load_in_window(editor.data_file->c_str());
            clue_list();
        }
        main_menu();
        WCLOSE(main_window);
    }
    scr_move(cursor_row, cursor_col);
    scr_close();
}

void editor_main() {
    install_memory_handler();
    dos::std_err().printf(editor_banner, editor_version);
    dos::std_err().write(notice_lines);
    read_program_preferences("GRDEDIT", handle_switches);
    parse_command_line(command_tail());
    // Faults in a file loaded later are reported and counted, not fatal.
    run_editor();
    dos::exit_program(exit_done);
}
