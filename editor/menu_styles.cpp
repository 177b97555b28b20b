/*
 * Holds the menu styles the editor's dialogues share, and asks yes/no questions through a two-item
 * menu.
 */
#include "editor/menu_styles.h"

#include "windows/help.h"

MenuStyle question_style;
MenuStyle menu_style;

namespace {

const char* const answers[] = {"No", "Yes"};

const char question_help[] =
    "Keys of a question\n"
    "Up, Down     No or Yes\n"
    "N, Y         the answer that begins with the letter\n"
    "Enter        give the answer\n"
    "Esc          leave the question, where it may be left\n"
    "F1           this help";

}  // namespace

// Only item 1, Yes, gives true, so the -1 of Esc counts as No.
bool ask(const char* question, const MenuStyle& style) {
    HelpScope help(question_help);
    return WMENU(question, 5, 6, 0, answers, 2, &style) == 1;
}
