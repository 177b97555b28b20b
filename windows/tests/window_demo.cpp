// A small program built on the window library, driven in a real terminal by
// the terminal test: frames in several styles and colours, the code of every
// key pressed, and a line written to standard output while the screen is in
// use (held, and written once the terminal is given back). q ends it.
#include "platform/dos.h"
#include "windows/guards.h"
#include "windows/window.h"

int main(int argc, char** argv) {
    dos::posix_services(argc, argv);
    install_guards();
    static WindowDefaults defaults;
    WDEFAULTS(&defaults, 1, 0x1E, 0x1F, 0x1B, 0);
    scr_open();
    scr_hide_cursor();
    Window* main_window = WOPEN(1, 1, 78, 23, -1, -1);
    WTITLE(main_window, -1, " Gridsmith window demo ");
    WATTR(main_window, -1);
    for (int style = 2; style <= 4; ++style) DRAWBOX(4 + (style - 2) * 12, 4, 13 + (style - 2) * 12, 7, 0x4E, style);
    HLINE(1, 78, 10, 0x1B, 2);
    WMOVE(11, 2, main_window);
    WPRINTF(main_window, "Press keys; q ends.");
    dos::std_out().printf("held output\n");
    for (;;) {
        int key = get_key();
        if (key == 'q') break;
        WMOVE(13, 2, main_window);
        WPRINTF(main_window, "Key: %-6d", key);
    }
    WCLOSE(main_window);
    scr_close();
    dos::exit_program(0);
}
