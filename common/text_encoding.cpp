/*
 * Turns bytes into characters and characters into the bytes an output needs. Reading rests on
 * utf8_sequence_at, which accepts or refuses one multi-byte sequence; character_at adds ASCII
 * before it and the CP437 fallback after it, and the walks, decoding, width and conversion
 * functions build on that, so they agree on where a character begins. Writing goes through
 * append_utf8, or through the Windows-1252 table, which is searched in one direction and indexed
 * in the other. The tables are constant and nothing else is shared, so calls do not depend on one
 * another.
 */
#include "common/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Indexed directly by the byte, so the order and the count of 256 must stay. For example 0x82 is
// the third entry of the row that starts at 0x80, U+00E9.
const char32_t cp437_table[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The characters of the bytes 0x80 .. 0x9F; the rest of Windows-1252 is
// Latin-1.
const char32_t windows1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `offset`, or 0 when there is
// none (a stray continuation byte, an overlong form, a surrogate, a code
// point past U+10FFFF, a sequence cut short).
std::size_t utf8_sequence_at(std::string_view text, std::size_t offset, char32_t& code_point) {
    // Needs offset < text.size(), which the callers see to. An ASCII byte also gives 0 here, as
    // only sequences of two to four bytes are recognised, so callers that must tell ASCII from an
    // invalid byte test for it first.
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t length;
    char32_t value, minimum;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII, and F5 and
    // above because they would lead past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Subtracting cannot wrap, since offset is below the size, and it keeps the loop below from
    // reading past the end.
    if (text.size() - offset < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!is_continuation(byte)) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 0x82 and then
        // 0x20AC, the euro sign.
        value = (value << 6) | (byte & 0x3F);
    }
    // The lead byte alone does not settle these cases: E0 80 AF gives 0x2F, below the minimum of
    // 0x800, F4 90 80 80 gives 0x110000, and ED A0 80 gives the surrogate 0xD800. The output
    // parameter is written only after this test, so it means nothing when the result is 0.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    code_point = value;
    return length;
}

// Ranges of code points that a terminal shows in no column, or in two.
struct Range {
    // Both ends belong to the range.
    char32_t first, last;
};
const Range zero_width[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF},
};
const Range double_width[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool in_ranges(const Range (&ranges)[N], char32_t code_point) {
    // A scan of the whole table, so the ranges need not be sorted; N is taken from the array, so a
    // new row needs no other change.
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [&](const Range& r) { return code_point >= r.first && code_point <= r.last; });
}

}  // namespace

TextCharacter character_at(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return {0, text.size(), 0};
    const auto byte = static_cast<unsigned char>(text[offset]);
    // ASCII is settled before the table is consulted, so a tab or 0x7F stays a control character
    // and does not become its CP437 picture.
    if (byte < 0x80) return {byte, offset, 1};
    char32_t code_point = 0;
    if (const std::size_t length = utf8_sequence_at(text, offset, code_point)) return {code_point, offset, length};
    // A byte that begins no valid sequence is consumed alone, and the next byte is judged afresh:
    // C3 41 gives U+251C and then A. The length is thus at least 1 before the end of the text,
    // which is what makes the forward loops finish.
    return {cp437_table[byte], offset, 1};
}

std::size_t next_character(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    return offset + character_at(text, offset).length;
}

// A valid sequence holds one lead byte and only continuation bytes after it,
// so the one that ends at `offset`, if any, is what the forward walk finds.
std::size_t previous_character(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    if (offset == 0) return 0;
    // Tries each possible start of a multi-byte sequence; length <= offset keeps the start from
    // falling before the text.
    for (std::size_t length = 2; length <= 4 && length <= offset; ++length) {
        char32_t code_point;
        // The sequence must end exactly at `offset`. In C3 A9 A9, going back from 3, the lead byte
        // at 0 gives a length of 2 and not 3, so the last byte is a character by itself and the
        // answer is 2.
        if (utf8_sequence_at(text, offset - length, code_point) == length) return offset - length;
    }
    // What remains is an ASCII byte or a single CP437 byte, both one byte long.
    return offset - 1;
}

// Asks utf8_sequence_at directly, because character_at would hide an invalid byte behind its CP437
// reading.
std::size_t first_invalid_utf8(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        // Runs of ASCII, the bulk of most texts, eight bytes at a time.
        std::uint64_t eight;
        // The size is tested first so that the copy stays inside the text, and memcpy is used
        // because the address need not be aligned for a 64-bit read. The mask picks the top bit of
        // each byte, so zero means eight ASCII bytes whatever the byte order.
        if (text.size() - offset >= 8 && (std::memcpy(&eight, text.data() + offset, 8), (eight & 0x8080808080808080u) == 0)) {
            offset += 8;
        } else if (static_cast<unsigned char>(text[offset]) < 0x80) {
            // Steps singly when a high byte lies within the next eight or fewer than eight are
            // left.
            ++offset;
        } else {
            char32_t code_point;
            const std::size_t length = utf8_sequence_at(text, offset, code_point);
            if (length == 0) return offset;
            offset += length;
        }
    }
    return std::string_view::npos;
}

// The entries lie end to end: offsets rise from 0, and the lengths add up to the size of the text.
// An empty text gives an empty list.
std::vector<TextCharacter> characters_of(std::string_view text) {
    std::vector<TextCharacter> result;
    for (std::size_t offset = 0; offset < text.size(); offset = next_character(text, offset))
        result.push_back(character_at(text, offset));
    return result;
}

char32_t cp437_character(unsigned char byte) { return cp437_table[byte]; }

std::u32string decode_text(std::string_view text) {
    std::u32string result;
    for (std::size_t offset = 0; offset < text.size(); offset = next_character(text, offset))
        result.push_back(character_at(text, offset).code_point);
    return result;
}

// Valid UTF-8 comes back unchanged because decoding refuses overlong forms and append_utf8 writes
// the shortest one. Other texts can grow: the single byte 0xDB becomes E2 96 88.
std::string text_to_utf8(std::string_view text) { return utf8_of(decode_text(text)); }

void append_utf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so U+FFFD takes the three-byte branch like any other
    // character.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte carries the top bits and each later byte six more: for U+00E9, 0xE9 >> 6
        // is 3, giving C3, and 0xE9 & 0x3F is 0x29, giving A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8_of(std::u32string_view code_points) {
    std::string result;
    for (char32_t c : code_points) append_utf8(result, c);
    return result;
}

std::size_t display_width(char32_t code_point) {
    if (in_ranges(zero_width, code_point)) return 0;
    // Code points found in neither table take one column, control characters included.
    return in_ranges(double_width, code_point) ? 2 : 1;
}

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t offset = 0; offset < text.size(); offset = next_character(text, offset))
        width += display_width(character_at(text, offset).code_point);
    return width;
}

std::optional<unsigned char> windows1252_byte(char32_t code_point) {
    // Code points 0x80 to 0x9F are kept out of this shortcut, because those bytes mostly stand for
    // other characters; they go through the table like the rest.
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) return static_cast<unsigned char>(code_point);
    for (unsigned i = 0; i < 32; ++i)
        if (windows1252_high[i] == code_point) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

char32_t windows1252_character(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? windows1252_high[byte - 0x80] : byte;
}

std::string windows1252_to_utf8(std::string_view bytes) {
    std::string result;
    // Each byte is a character by itself here, with no look at UTF-8: C3 A9 gives two characters
    // and not U+00E9.
    for (char byte : bytes) append_utf8(result, windows1252_character(static_cast<unsigned char>(byte)));
    return result;
}

Windows1252Text text_to_windows1252(std::string_view text) {
    Windows1252Text result;
    // Enough for the whole result: a character takes at least one byte of the text and gives
    // exactly one byte.
    result.bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // ASCII is the same bytes: taken a stretch at a time.
        std::size_t end = at;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
        result.bytes.append(text, at, end - at);
        // At the end character_at would return code point 0, and a zero byte would be appended.
        if (end == text.size()) break;
        const TextCharacter c = character_at(text, end);
        if (const auto byte = windows1252_byte(c.code_point)) {
            result.bytes += static_cast<char>(*byte);
        } else {
            result.bytes += '?';
            // Repeated characters are recorded each time, so the list has one entry per '?' put in
            // here; a '?' of the text itself adds none.
            result.unencodable.push_back(c.code_point);
        }
        at = end + c.length;
    }
    return result;
}

namespace {

// The plain form of each character of windows1252_high, in its order; empty
// for the five bytes the code page leaves unassigned.
const char* const windows1252_high_plain[32] = {
    "EUR", "", ",", "f", "\"", "...", "+", "+", "^", "%o", "S", "<", "OE", "", "Z", "",
    "", "'", "'", "\"", "\"", "*", "-", "--", "~", "(TM)", "s", ">", "oe", "", "z", "Y",
};

}  // namespace

std::string latin1_forms(std::string_view utf8) {
    std::string result;
    // A first estimate and not a bound: the trade mark sign is three bytes in UTF-8, but its plain
    // form (TM) is four.
    result.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t end = at;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
        result.append(utf8, at, end - at);
        // Moves past the ASCII stretch just copied and stops when that was the last of the text.
        if ((at = end) == utf8.size()) break;
        const TextCharacter c = character_at(utf8, at);
        const std::size_t length = c.length == 0 ? 1 : c.length;
        const char* plain = nullptr;
        // Below 0x100 nothing is replaced, which also passes over the five unassigned entries of
        // the table. From there on a match takes the plain form at the same index: U+2026 is at
        // index 5 and becomes three dots.
        if (c.code_point >= 0x100)
            for (unsigned i = 0; i < 32; ++i)
                if (windows1252_high[i] == c.code_point && *windows1252_high_plain[i]) plain = windows1252_high_plain[i];
        if (plain) result += plain;
        else result.append(utf8.substr(at, length));
        at += length;
    }
    return result;
}
