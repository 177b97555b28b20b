// The editor's main menu and its eight operations.
#pragma once

void main_menu();
