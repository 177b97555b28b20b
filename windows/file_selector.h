// The file selector: a file chosen from a listing of drives, directories and
// files under an editable template such as C:\WORK\*.GRD, or typed.
#pragma once

#include <cstdint>

// One line of the selector's list.
struct DirEntry {
    char name[14];       // 8.3 name, a drive such as A:, or empty for the parent
    std::int16_t kind;   // 16 drive, 8 directory (the parent too), 4 file
};

constexpr std::int16_t entry_drive = 16, entry_directory = 8, entry_file = 4;

// Runs the dialogue in a 70 x 20 window at (col, row). `template_buffer`
// (80 characters) is changed in place as the user moves about. The chosen
// full name, valid until the next call; null when the user abandoned the
// selection or the window could not be opened.
char* FSELECT(int col, int row, char* template_buffer, const char* title);
