// The one-line question box and the window for errors the user can
// recover from.
#pragma once

// Asks `question` over an edit field of `size` cells; the buffer after
// Enter, null after Esc.
char* WPROMPT(char* buffer, const char* question, int size);
// Shows the message centred in a red window until a key is pressed; the key.
int WERROR(const char* format, ...) __attribute__((format(printf, 1, 2)));
