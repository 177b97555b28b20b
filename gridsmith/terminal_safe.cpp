/*
 * Copies a text byte by byte, spelling out control bytes: a tab (9) becomes \x09.
 */
#include "gridsmith/terminal_safe.h"

#include <cstdio>

std::string terminal_safe(const std::string& text) {
    std::string safe;
    safe.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 128 up would be negative and be escaped as controls.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte != 127) {
            safe += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        safe += escaped;
    }
    return safe;
}
