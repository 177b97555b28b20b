/*
 * Finds the next clue whose solution or clue text holds a given text, ignoring case. Both sides
 * are decoded to characters and folded before they are compared.
 */
#include "editor/find.h"

#include <algorithm>

#include "common/clues.h"
#include "common/text_encoding.h"
#include "editor/forms.h"
#include "windows/help.h"
#include "windows/prompts.h"
#include "windows/screen.h"

namespace {

// Changed only when the field is confirmed, so leaving with Esc keeps the earlier text.
std::string last_search;  // offered at the next search

const char find_help[] =
    "Keys of the search\n"
    "A text    what to look for in the solutions and clue texts\n"
    "Enter     find the next clue that holds it\n"
    "Esc       back to the list, where it was";

char32_t fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // Lower case lies 32 higher: 0xC9 becomes 0xE9. 0xD7 is the multiplication sign, which has no
    // lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals
    return c;
}

bool clue_holds(const Clue& clue, const std::u32string& wanted) {
    return (clue.solution && holds_text(*clue.solution, wanted)) ||
           (clue.clue_text && holds_text(*clue.clue_text, wanted));
}

}  // namespace

std::u32string folded(const std::string& text) {
    std::u32string characters = decode_text(text);
    std::transform(characters.begin(), characters.end(), characters.begin(), fold);
    return characters;
}

// The wanted text must already be folded; only the other one is folded here.
bool holds_text(const std::string& text, const std::u32string& wanted) {
    return folded(text).find(wanted) != std::u32string::npos;
}

int find_clue(int current) {
    HelpScope help(find_help);
    std::optional<std::string> field = last_search;
    if (!edit_text_field(field, "Find?")) return -1;
    last_search = *field;
    std::u32string wanted = folded(last_search);
    int count = puzzle.clue_count();
    // Starts after the current clue and ends on it: from 3 of 5 the order is 4, 0, 1, 2, 3. With
    // no clues the loop never reaches the division by count.
    for (int step = 1; step <= count; ++step) {
        int index = (current + step) % count;
        if (clue_holds(puzzle.clues[static_cast<std::size_t>(index)], wanted)) return index;
    }
    WERROR("No clue holds \"%s\"", scr_first_cells(last_search, 60).c_str());
    return -1;
}
