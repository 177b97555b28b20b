// Loading and saving the data file inside the editor's windows.
#pragma once

bool load_in_window(const char* name);
void select_and_load();
// Saves to the named file; true when the file was written completely.
// A failure is shown in the error window and leaves the old file as it was.
bool save_in_window(const char* name);
// The file selector, then save_in_window; true when a file was written.
bool select_and_save();
