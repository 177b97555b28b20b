// The whole editor driven by keys: a small data file is loaded as from the
// command line, then the input's bytes (after the first) are what a
// terminal sends, decoded as the terminal backend does; the first byte
// chooses a display that takes UTF-8 or not, colour or monochrome. The run
// ends with the keys of a user who leaves (Esc, then Quit). Besides not crashing or hanging, the editor
// never leaves a temporary file, and every data file it saved reads back
// without a fault.
#include <cctype>

#include "common/data_file.h"
#include "editor/clue_table.h"
#include "editor/driver.h"
#include "editor/editor_state.h"
#include "editor/undo.h"
#include "harness.h"
#include "platform/key_decoder.h"
#include "platform/memory_screen.h"
#include "windows/line_editor.h"
#include "windows/screen.h"
#include "windows/window.h"

namespace {

const char* const start_file =
    "5,5\r\n\"Full Steam\",\"Gridsmith\"\r\n"
    "ACROSS,\"In any way whatsoever\",\"AT ALL\",1,1,1\r\n"
    "ACROSS,\"Puffs along\",\"STEAM\",1,3,4\r\n"
    "DOWN,\"Something of value\",\"ASSET\",1,1,1\r\n"
    "DOWN,\"Where gladiators fought\",\"ARENA\",3,1,2\r\n";

bool is_data_file(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension == ".GRD";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzHost host;
    const bool utf8 = data[0] & 1;
    const bool monochrome = data[0] & 2;
    video::KeyDecoder decoder;
    decoder.set_text_keys(utf8);
    decoder.feed(bytes(data + 1, size - 1));
    video::MemoryScreen display(monochrome);
    display.set_utf8(utf8);
    while (auto key = decoder.take(true)) display.queue_keys({*key});
    // Then the way out, as a user leaves: Esc out of whatever is open, Quit
    // from the menu, and Yes to abandoning changes, more than once over in
    // case a key of these lands somewhere else first. A paste the input
    // began and never ended would take them as text; the terminal would
    // end it, so the harness does.
    display.queue_keys({video::key_paste_end});
    for (int attempt = 0; attempt < 3; ++attempt) {
        for (int i = 0; i < 12; ++i) display.queue_keys({key_esc});
        display.queue_keys({'Q', key_enter, key_down, key_enter});
    }

    host.fake.add_file("/work/PUZZLE.GRD", start_file);
    scr_use_backend(&display);
    scr_reset();
    window_reset();
    // The editor's state as a fresh process has it.
    editor = EditorSettings{};
    editor.data_file = "PUZZLE.GRD";
    widths_stale = true;
    forget_changes();
    WKEYFILTER(nullptr);
    host.run([&] {
        try {
            run_editor();
        } catch (const video::KeysExhausted&) {
            __builtin_trap();  // a state that Esc and Quit do not leave
        }
    });
    dos::TextFile::close_all();
    scr_reset();
    window_reset();
    scr_use_backend(nullptr);

    for (const std::string& path : host.fake.files()) {
        if (path.find(".gridsmith-") != std::string::npos) __builtin_trap();  // a temporary left
        if (!is_data_file(path) || path.rfind("/work/", 0) != 0) continue;
        const std::string saved = host.fake.file(path);
        if (saved == start_file) continue;
        puzzle = Puzzle{};
        reset_scanner();
        bool clean = false;
        // By its full name: the file selector may have made a host name that
        // no relative DOS name reaches (one holding a colon).
        const std::string name = dos::dos_form(path);
        int status = host.run([&] { clean = load_clues(name.c_str()); });
        if (status != -1 || !clean) __builtin_trap();  // a saved file its own reader refuses
    }
    return 0;
}
