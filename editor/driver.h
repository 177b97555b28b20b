// The editor's entry point and its run on the screen.
#pragma once

[[noreturn]] void editor_main();
void run_editor();
