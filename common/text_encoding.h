// The one decision on what the bytes of a data-file text mean, and the
// encodings that the outputs need. A valid UTF-8 sequence is that character;
// any other byte of 128 or more is the CP437 character of that byte (the
// code page the data files were first written in). Bytes below 128 are
// ASCII.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One character of a text: what it is and the bytes it takes.
struct TextCharacter {
    char32_t code_point = 0;
    std::size_t offset = 0;  // of its first byte
    std::size_t length = 0;  // 1 to 4 bytes; 0 at the end of the text
};

// The character that begins at `offset` (a length of 0 at or past the end).
TextCharacter character_at(std::string_view text, std::size_t offset);
// The offset of the character after, or before, the one at `offset`; the
// walk never leaves 0 .. text.size().
std::size_t next_character(std::string_view text, std::size_t offset);
std::size_t previous_character(std::string_view text, std::size_t offset);
// The offset of the first byte that is no part of valid UTF-8, or npos when
// the whole text is UTF-8.
std::size_t first_invalid_utf8(std::string_view text);
// Every character of the text in order.
std::vector<TextCharacter> characters_of(std::string_view text);

// The Unicode character of a CP437 byte (the graphic forms for 1 .. 31 and
// 127, as the screen shows them).
char32_t cp437_character(unsigned char byte);

// The text as code points, and as UTF-8 (valid UTF-8 stays as it is).
std::u32string decode_text(std::string_view text);
std::string text_to_utf8(std::string_view text);

// UTF-8 of one code point appended; one that is no character (a surrogate,
// past U+10FFFF) is written as U+FFFD.
void append_utf8(std::string& out, char32_t code_point);
std::string utf8_of(std::u32string_view code_points);

// How many terminal columns the text takes: 0 for combining marks, 2 for
// wide East Asian characters, 1 for everything else (a control byte shows as
// its CP437 picture).
std::size_t display_width(std::string_view text);
std::size_t display_width(char32_t code_point);

// Windows-1252: the byte of a character, or nothing when it has none.
std::optional<unsigned char> windows1252_byte(char32_t code_point);
// The code point of a Windows-1252 byte; the five bytes that the code page
// leaves unassigned stand for the C1 control of the same number.
char32_t windows1252_character(unsigned char byte);
std::string windows1252_to_utf8(std::string_view bytes);

struct Windows1252Text {
    std::string bytes;                    // '?' in place of each character it lacks
    std::vector<char32_t> unencodable;    // those characters, in order
};
// A data-file text (bytes, under the decision above) in Windows-1252.
Windows1252Text text_to_windows1252(std::string_view text);

// UTF-8 text with the characters that Windows-1252 has at 0x80 .. 0x9F and
// ISO-8859-1 has not written in the plain forms that read the same: ' for
// the single quotes, " for the double ones, - for the en dash, -- for the em
// dash, ... for the ellipsis, and so on. Readers that take .puz text as
// ISO-8859-1 would show those bytes as control characters.
std::string latin1_forms(std::string_view utf8);
