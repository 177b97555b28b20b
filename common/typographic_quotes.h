// Straight quotes set as typographic ones: the one decision that every
// output setting curly quotes takes (the LaTeX renderer, the printed page).
#pragma once

#include <cstddef>
#include <string_view>

// The curly form of the straight quote text[at] (' or "), given `previous`,
// the character before it as already set (0 at the start of the text).
// A quote opens at the start, after a space, a bracket, a dash, a slash or
// an opening quote of the other kind, and closes elsewhere. A ' that would
// open is an apostrophe before a digit ('52, '60s) and before a word that
// drops its first letters ('round, 'tis, 'n'). Any other character is
// returned as it is.
char32_t typographic_quote(std::u32string_view text, std::size_t at, char32_t previous);

// The text with every straight quote set that way.
std::u32string typographic_quotes(std::u32string_view text);

constexpr char32_t opening_single_quote = 0x2018, closing_single_quote = 0x2019;
constexpr char32_t opening_double_quote = 0x201C, closing_double_quote = 0x201D;
