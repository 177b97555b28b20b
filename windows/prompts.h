// The one-line question box and the window for errors the user can
// recover from.
#pragma once

#include <string>

// Asks `question` over an edit field of `size` cells; the buffer after
// Enter, null after Esc.
char* WPROMPT(char* buffer, const char* question, int size);
// The same over a field of `size` cells that scrolls sideways over a text of
// up to `capacity` - 1 bytes (the line editor's WEDITFIELD).
char* WPROMPTFIELD(char* buffer, const char* question, int size, int capacity);
// Shows the message centred in a red window until a key is pressed; the key.
// A line wider than the window is broken into lines inside it.
int WERROR(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text with every line broken to at most `width` cells: at the last
// space that fits, or inside a word longer than a line.
std::string fit_lines(const std::string& text, int width);
