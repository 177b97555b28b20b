#include "editor/menu_styles.h"

MenuStyle question_style;
MenuStyle menu_style;

namespace {
const char* const answers[] = {"No", "Yes"};
}

bool ask(const char* question, const MenuStyle& style) { return WMENU(question, 5, 6, 0, answers, 2, &style) == 1; }
