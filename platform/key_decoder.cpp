// Terminal input bytes to PC key codes, and the code page 437 glyph table
// shared by the display side and the input side of the terminal.
#include "platform/key_decoder.h"

#include "common/text_encoding.h"

#include <cstdlib>

#include "platform/screen_backend.h"

namespace video {

// ------------------------------------------------------------ code page 437

const char32_t cp437_unicode[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

int cp437_from_unicode(char32_t code_point) {
    if (code_point < 0x80) return static_cast<int>(code_point);
    for (int code = 128; code < 256; ++code)
        if (cp437_unicode[code] == code_point) return code;
    return -1;
}

char cp437_ascii(unsigned char code) {
    if (code >= 32 && code < 127) return static_cast<char>(code);
    switch (code) {
        case 0: case 0xFF: return ' ';
        case 4: return '*';                         // the diamond of directories
        case 0xB3: case 0xBA: return '|';
        case 0xC4: return '-';
        case 0xCD: return '=';
        case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
            return '#';
        default: break;
    }
    if (code >= 0xB4 && code <= 0xDA) return '+';  // corners and junctions
    return '?';
}

// ------------------------------------------------------------ key codes

namespace {

constexpr int esc = 27;
constexpr int extended = 256;

// Modifier bits of xterm's parameter (value - 1).
constexpr int mod_shift = 1, mod_alt = 2, mod_ctrl = 4;

// Scan codes of the cursor block: plain, Ctrl, Alt.
struct CursorKey {
    int plain, ctrl, alt;
};
constexpr CursorKey home{71, 119, 151}, up{72, 141, 152}, page_up{73, 132, 153}, left{75, 115, 155},
    right{77, 116, 157}, end{79, 117, 159}, down{80, 145, 160}, page_down{81, 118, 161},
    insert{82, 146, 162}, del{83, 147, 163};

int cursor_code(const CursorKey& key, int modifiers) {
    if (modifiers & mod_ctrl) return extended + key.ctrl;
    if (modifiers & mod_alt) return extended + key.alt;
    return extended + key.plain;
}

// Function key n (1 to 12) with modifiers.
int function_code(int n, int modifiers) {
    if (n < 1 || n > 12) return 0;
    if (n <= 10) {
        int base = 59;  // F1
        if (modifiers & mod_alt) base = 104;
        else if (modifiers & mod_ctrl) base = 94;
        else if (modifiers & mod_shift) base = 84;
        return extended + base + n - 1;
    }
    int base = 133;  // F11
    if (modifiers & mod_alt) base = 139;
    else if (modifiers & mod_ctrl) base = 137;
    else if (modifiers & mod_shift) base = 135;
    return extended + base + n - 11;
}

// Alt with a letter or digit, as the PC keyboard reports it.
int alt_code(unsigned char c) {
    static const char rows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        for (int i = 0; i < static_cast<int>(sizeof rows); ++i)
            if (rows[i] == static_cast<char>(c)) return extended + 16 + i;
    if (c >= '1' && c <= '9') return extended + 120 + (c - '1');
    if (c == '0') return extended + 129;
    return 0;
}

// Splits "1;5" into its numbers (missing ones are 1).
void parameters_of(const std::string& text, int& first, int& second) {
    first = 1;
    second = 1;
    auto semicolon = text.find(';');
    std::string a = text.substr(0, semicolon);
    if (!a.empty()) first = std::atoi(a.c_str());
    if (semicolon != std::string::npos) {
        std::string b = text.substr(semicolon + 1);
        if (!b.empty()) second = std::atoi(b.c_str());
    }
}

int letter_key(char final_byte, int modifiers) {
    switch (final_byte) {
        case 'A': return cursor_code(up, modifiers);
        case 'B': return cursor_code(down, modifiers);
        case 'C': return cursor_code(right, modifiers);
        case 'D': return cursor_code(left, modifiers);
        case 'H': return cursor_code(home, modifiers);
        case 'F': return cursor_code(end, modifiers);
        case 'P': return function_code(1, modifiers);
        case 'Q': return function_code(2, modifiers);
        case 'R': return function_code(3, modifiers);
        case 'S': return function_code(4, modifiers);
        default: return 0;
    }
}

int tilde_key(int number, int modifiers) {
    switch (number) {
        case 1: case 7: return cursor_code(home, modifiers);
        case 2: return cursor_code(insert, modifiers);
        case 3: return cursor_code(del, modifiers);
        case 4: case 8: return cursor_code(end, modifiers);
        case 5: return cursor_code(page_up, modifiers);
        case 6: return cursor_code(page_down, modifiers);
        default: break;
    }
    static const int function_numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 12; ++i)
        if (function_numbers[i] == number) return function_code(i + 1, modifiers);
    return 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int csi_key(const std::string& parameters, char final_byte) {
    int first, second;
    parameters_of(parameters, first, second);
    int modifiers = second > 1 ? second - 1 : 0;
    if (final_byte == '~') return tilde_key(first, modifiers);
    if (final_byte == 'Z') return extended + 15;  // Shift-Tab
    return letter_key(final_byte, modifiers);
}

// ------------------------------------------------------------ the decoder

KeyDecoder::Match KeyDecoder::match_csi() const {
    // ESC [ [ x: the Linux console's F1 to F5.
    if (pending_.size() >= 3 && pending_[2] == '[') {
        if (pending_.size() < 4) return {Match::incomplete};
        char x = pending_[3];
        if (x >= 'A' && x <= 'E') return {Match::key, function_code(x - 'A' + 1, 0), 4};
        return {Match::dropped, 0, 4};
    }
    std::size_t i = 2;
    std::string parameters;
    while (i < pending_.size()) {
        unsigned char c = static_cast<unsigned char>(pending_[i]);
        if (c >= 0x30 && c <= 0x3F) {
            parameters += static_cast<char>(c);
        } else if (c >= 0x20 && c <= 0x2F) {
            // intermediate bytes: no key of ours has one
        } else if (c >= 0x40 && c <= 0x7E) {
            int code = parameters.find_first_of("<=>?") == std::string::npos
                           ? csi_key(parameters, static_cast<char>(c)) : 0;
            return {code ? Match::key : Match::dropped, code, i + 1};
        } else {
            return {Match::dropped, 0, i};  // broken off: keep the byte that broke it
        }
        if (++i > 32) return {Match::dropped, 0, i};
    }
    return {Match::incomplete};
}

KeyDecoder::Match KeyDecoder::match_ss3() const {
    std::size_t i = 2;
    std::string modifier;
    while (i < pending_.size() && is_digit(pending_[i])) modifier += pending_[i++];
    if (i >= pending_.size()) return {Match::incomplete};
    char x = pending_[i];
    int modifiers = modifier.empty() ? 0 : std::atoi(modifier.c_str()) - 1;
    if (modifiers < 0) modifiers = 0;
    if (static_cast<unsigned char>(x) < 0x20) return {Match::dropped, 0, i};
    int code = 0;
    if (x == 'M') code = 13;  // keypad Enter
    else if (x >= 'p' && x <= 'y') code = '0' + (x - 'p');
    else if (x == 'n') code = '.';
    else if (x == 'k') code = '+';
    else if (x == 'm') code = '-';
    else if (x == 'j') code = '*';
    else if (x == 'o') code = '/';
    else code = letter_key(x, modifiers);
    return {code ? Match::key : Match::dropped, code, i + 1};
}

KeyDecoder::Match KeyDecoder::match_escape() const {
    if (pending_.size() < 2) return {Match::incomplete};
    unsigned char second = static_cast<unsigned char>(pending_[1]);
    if (second == '[') return match_csi();
    if (second == 'O') return match_ss3();
    if (int code = alt_code(second)) return {Match::key, code, 2};
    return {Match::key, esc, 1};  // Esc, then the next byte on its own
}

KeyDecoder::Match KeyDecoder::match_utf8() const {
    unsigned char lead = static_cast<unsigned char>(pending_[0]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4) return {Match::dropped, 0, 1};
    // Wait for the whole character; a byte that cannot continue it ends it.
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= pending_.size()) return {Match::incomplete};
        if ((static_cast<unsigned char>(pending_[i]) & 0xC0) != 0x80) return {Match::dropped, 0, i};
    }
    TextCharacter character = character_at(pending_, 0);
    if (character.length != length) return {Match::dropped, 0, length};  // no character
    if (text_keys_) return {Match::key, key_unicode + static_cast<int>(character.code_point), length};
    int code = cp437_from_unicode(character.code_point);
    if (code < 128) return {Match::dropped, 0, length};  // no PC character
    return {Match::key, code, length};
}

KeyDecoder::Match KeyDecoder::match_front() const {
    unsigned char c = static_cast<unsigned char>(pending_[0]);
    if (c == esc) return match_escape();
    if (c >= 0x80) return match_utf8();
    if (c == 0x7F) return {Match::key, 8, 1};               // the Backspace key
    if (c == 0) return {Match::key, extended + 3, 1};       // Ctrl-@
    return {Match::key, c, 1};
}

std::optional<int> KeyDecoder::take(bool idle) {
    while (!pending_.empty()) {
        Match m = match_front();
        if (m.kind == Match::incomplete) {
            if (!idle) return std::nullopt;
            // Nothing more is coming: an ESC is the Esc key, a cut-off
            // character is dropped; what follows is read on its own.
            bool was_escape = pending_[0] == esc;
            pending_.erase(0, 1);
            if (was_escape) return esc;
            continue;
        }
        pending_.erase(0, m.length);
        if (m.kind == Match::key) return m.code;
    }
    return std::nullopt;
}

}  // namespace video
