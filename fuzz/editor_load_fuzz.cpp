// The editor's load on the in-memory screen, then every line of its clue
// list, on a display that takes UTF-8 and on one that does not.
#include "editor/clue_list.h"
#include "editor/clue_table.h"
#include "editor/loading.h"
#include "harness.h"
#include "platform/memory_screen.h"
#include "windows/screen.h"
#include "windows/window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost host;
    video::MemoryScreen display;
    scr_use_backend(&display);
    scr_reset();
    window_reset();
    host.fake.add_file("/work/PUZZLE.GRD", bytes(data, size));
    host.run([&] {
        scr_open();
        for (int i = 0; i < 8; ++i) display.queue_keys({' '});  // closes the report and any error window
        load_in_window("PUZZLE.GRD");
        // The lines as any display shows them, and as one that takes UTF-8.
        for (bool utf8 : {false, true}) {
            scr_utf8 = utf8;
            widths_stale = true;
            for (int i = 0; i < puzzle.clue_count(); ++i) format_clue_line(i, nullptr);
        }
    });
    scr_reset();
    window_reset();
    scr_use_backend(nullptr);
    return 0;
}
