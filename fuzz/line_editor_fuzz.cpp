// The line editor fed what a terminal sends: the first byte chooses a
// display that takes UTF-8 or not and the field's capacity, the bytes up to
// the first NUL are the text the field starts with, and the rest are key
// presses as the terminal's bytes, decoded as the terminal backend does.
// The text never grows past its capacity, and never breaks its buffer.
#include <cstring>
#include <vector>

#include "harness.h"
#include "platform/key_decoder.h"
#include "platform/memory_screen.h"
#include "windows/line_editor.h"
#include "windows/window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzHost host;
    bool utf8 = data[0] & 1;
    int capacity = 2 + (data[0] >> 1) % 255;  // 2 to 256 bytes with the terminator
    std::string input = bytes(data + 1, size - 1);
    std::size_t end = input.find('\0');
    std::string start = input.substr(0, std::min(end, static_cast<std::size_t>(capacity - 1)));
    std::string typed = end == std::string::npos ? std::string() : input.substr(end + 1);

    video::KeyDecoder decoder;
    decoder.set_text_keys(utf8);
    decoder.feed(typed);
    video::MemoryScreen display;
    display.set_utf8(utf8);
    while (auto key = decoder.take(true)) display.queue_keys({*key});
    // A paste the input began and never ended takes Enter as a blank, as
    // it should; the terminal would end it, so the harness does.
    display.queue_keys({video::key_paste_end, 13});

    std::vector<char> buffer(static_cast<std::size_t>(capacity), '\0');
    std::memcpy(buffer.data(), start.data(), start.size());
    scr_use_backend(&display);
    scr_reset();
    window_reset();
    host.run([&] {
        Window* window = WOPEN(2, 5, 60, 3, 1, 7);
        WMOVE(1, 2, window);
        WEDITFIELD(buffer.data(), window, 20, capacity);  // the Enter queued last ends it at the latest
        WCLOSE(window);
    });
    if (std::strlen(buffer.data()) >= static_cast<std::size_t>(capacity)) __builtin_trap();
    scr_reset();
    window_reset();
    scr_use_backend(nullptr);
    return 0;
}
