/*
 * Picks the curly form of a straight quote from the character set before it and, for a single
 * quote that could open, from what follows. The whole-text function feeds each result back as the
 * context of the next character.
 */
#include "common/typographic_quotes.h"

#include <array>
#include <string>

namespace {

bool opens_after(char32_t previous, char32_t opening_of_other_kind) {
    switch (previous) {
    case 0: case ' ': case '\t': case '\n': case '(': case '[': case '{': case '-': case '/':
    case 0x2013: case 0x2014: case 0xA0:
        return true;
    }
    // In "'Hi the double quote has been set as opening, so the single one opens too.
    return previous == opening_of_other_kind;
}

char32_t lower_ascii(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Words whose first letters an apostrophe stands for.
constexpr std::array<std::u32string_view, 19> elisions = {
    U"round", U"tis", U"twas", U"twere", U"twill", U"twixt", U"tween", U"til", U"em", U"n",
    U"cause", U"cos", U"bout", U"neath", U"gainst", U"nuff", U"kay", U"scuse", U"fraid",
};

bool begins_elision(std::u32string_view after) {
    std::size_t end = 0;
    while (end < after.size() && is_ascii_letter(after[end])) ++end;
    if (end == 0) return false;
    for (std::u32string_view word : elisions) {
        // The whole run of letters must match: 'tis is an elision, 'tissue is not.
        if (word.size() != end) continue;
        bool same = true;
        for (std::size_t i = 0; i < end && same; ++i) same = lower_ascii(after[i]) == word[i];
        if (same) return true;
    }
    return false;
}

}  // namespace

char32_t typographic_quote(std::u32string_view text, std::size_t at, char32_t previous) {
    const char32_t quote = text[at];
    if (quote == '"') return opens_after(previous, opening_single_quote) ? opening_double_quote : closing_double_quote;
    if (quote != '\'') return quote;
    // Covers the apostrophe inside a word, as in don't.
    if (!opens_after(previous, opening_double_quote)) return closing_single_quote;
    // A quote at the very end gives an empty view here and is set as opening.
    const std::u32string_view after = text.substr(at + 1);
    if (!after.empty() && after[0] >= '0' && after[0] <= '9') return closing_single_quote;
    return begins_elision(after) ? closing_single_quote : opening_single_quote;
}

std::u32string typographic_quotes(std::u32string_view text) {
    std::u32string set(text);
    char32_t previous = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
        // Looks ahead in the untouched input, while `previous` carries the curly result.
        set[i] = typographic_quote(text, i, previous);
        previous = set[i];
    }
    return set;
}
