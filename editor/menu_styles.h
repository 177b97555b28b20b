// The two menu styles of the editor: they differ only in what Esc does.
#pragma once

#include "windows/menus.h"

extern MenuStyle question_style;  // Esc leaves the question with -1
extern MenuStyle menu_style;      // Esc is ignored

// Asks a yes/no question at the editor's place for dialogues, the cursor on
// No; true for Yes.
bool ask(const char* question, const MenuStyle& style);
