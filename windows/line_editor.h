// The line editor: one line of text edited in place in a field that starts
// at a window's cursor, shown over a row of underscores.
#pragma once

#include "windows/window.h"

// A key filter returns the key to act on; a code the editor ignores (0)
// discards the key.
using KeyFilter = int (*)(int key);

// Edits `buffer` (room for `size` characters with the terminator; at most
// size - 1 can be typed) in a field of `size` cells. The buffer after Enter;
// null after Esc, with the buffer holding the text as last edited.
char* WEDIT(char* buffer, Window* window, int size);
// The same in a field of `width` cells (never past the window's edge) that
// scrolls sideways over a text of up to `capacity` - 1 bytes. A text longer
// than that, given at the start, is kept whole and can only be shortened.
char* WEDITFIELD(char* buffer, Window* window, int width, int capacity);
// Installs the default key filter (null for none); returns the one before.
KeyFilter WKEYFILTER(KeyFilter filter);
// Lower-case letters a to z as upper case; every other key unchanged.
int KEYUPPER(int key);
