// Terminal input bytes to PC key codes, and the code page 437 glyph table
// shared by the display side and the input side of the terminal.
#include "platform/key_decoder.h"

#include "common/text_encoding.h"

#include <cstdlib>

#include "platform/screen_backend.h"

namespace video {

// ------------------------------------------------------------ code page 437

char32_t cp437_glyph(unsigned char code) { return code == 0 ? U' ' : cp437_character(code); }

// ASCII, control codes included, maps to itself. The upper half is searched in order, and -1 means
// that the code page lacks the character.
int cp437_from_unicode(char32_t code_point) {
    if (code_point < 0x80) return static_cast<int>(code_point);
    for (int code = 128; code < 256; ++code)
        if (cp437_character(static_cast<unsigned char>(code)) == code_point) return code;
    return -1;
}

char cp437_ascii(unsigned char code) {
    if (code >= 32 && code < 127) return static_cast<char>(code);
    switch (code) {
        case 0: case 0xFF: return ' ';
        case 4: return '*';                         // the diamond of directories
        case 0xF8: return '\'';                     // the grid view's mark of a clue's start
        case 0xB3: case 0xBA: return '|';
        case 0xC4: return '-';
        case 0xCD: return '=';
        case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
            return '#';
        default: break;
    }
    // The switch above has already taken 0xBA, 0xC4 and 0xCD out of this range, so straight lines
    // keep their own signs. 0xC9, a double corner, arrives here and becomes '+'.
    if (code >= 0xB4 && code <= 0xDA) return '+';  // corners and junctions
    return '?';
}

// ------------------------------------------------------------ key codes

namespace {

constexpr int esc = 27;
// Added to a scan code for keys that have no character, so they stay clear of the character codes
// 0 to 255: Up is 256 + 72 = 328.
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

// Ctrl wins over Alt when both are held, and Shift alone gives the plain code. Ctrl-Up is 256 +
// 141 = 397.
int cursor_code(const CursorKey& key, int modifiers) {
    if (modifiers & mod_ctrl) return extended + key.ctrl;
    if (modifiers & mod_alt) return extended + key.alt;
    return extended + key.plain;
}

// Function key n (1 to 12) with modifiers.
int function_code(int n, int modifiers) {
    if (n < 1 || n > 12) return 0;
    // F11 and F12 have scan codes of their own, apart from the run of the first ten. Here Alt wins
    // over Ctrl, and Ctrl over Shift. Shift-F5 is 256 + 84 + 5 - 1 = 344.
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
    // The position in the string plus 16 is the scan code, and the zero bytes stand for the keys
    // between the letter rows. A is at position 14, which gives 30; Z is at 28, which gives 44.
    // Removing a zero would shift the rows after it.
    static const char rows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        for (int i = 0; i < static_cast<int>(sizeof rows); ++i)
            if (rows[i] == static_cast<char>(c)) return extended + 16 + i;
    // The digits follow the order of the key row, with 0 after 9: Alt-1 is 376, Alt-9 is 384 and
    // Alt-0 is 385.
    if (c >= '1' && c <= '9') return extended + 120 + (c - '1');
    if (c == '0') return extended + 129;
    return 0;
}

// Splits "1;5" into its numbers (missing ones are 1).
void parameters_of(const std::string& text, int& first, int& second) {
    first = 1;
    second = 1;
    // Without a semicolon the first substr() takes the whole text. So "3" gives 3 and 1, and ";5"
    // gives 1 and 5. atoi() stops at a further semicolon, which leaves out any third number.
    auto semicolon = text.find(';');
    std::string a = text.substr(0, semicolon);
    if (!a.empty()) first = std::atoi(a.c_str());
    if (semicolon != std::string::npos) {
        std::string b = text.substr(semicolon + 1);
        if (!b.empty()) second = std::atoi(b.c_str());
    }
}

// A result of 0 means no key, and the matchers turn it into a dropped sequence.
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
    // The numbers skip 16 and 22, so the key is found by position and not by subtraction: 15 is F5
    // and 17 is F6.
    static const int function_numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 12; ++i)
        if (function_numbers[i] == number) return function_code(i + 1, modifiers);
    return 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int csi_key(const std::string& parameters, char final_byte) {
    // The paste marks are tested first because tilde_key() knows neither number and would have
    // them dropped.
    if (final_byte == '~' && parameters == "200") return key_paste_begin;
    if (final_byte == '~' && parameters == "201") return key_paste_end;
    int first, second;
    parameters_of(parameters, first, second);
    // The parameter is one more than the modifier bits: "3;5" with '~' gives 4, which is Ctrl, and
    // so Ctrl-Del, 256 + 147 = 403. A missing or zero value means no modifier.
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
    // Starts after ESC and '['. For ESC [ 1 ; 5 A the final byte is at index 5, so the match
    // covers 6 bytes and yields Ctrl-Up.
    std::size_t i = 2;
    std::string parameters;
    bool intermediate = false;
    while (i < pending_.size()) {
        unsigned char c = static_cast<unsigned char>(pending_[i]);
        if (c >= 0x30 && c <= 0x3F) {
            parameters += static_cast<char>(c);
        } else if (c >= 0x20 && c <= 0x2F) {
            intermediate = true;  // no key of ours has one: the whole sequence is dropped
        } else if (c >= 0x40 && c <= 0x7E) {
            // A parameter with one of these marks belongs to a private sequence, such as a
            // terminal's reply, and must not pass for a key.
            bool ours = !intermediate && parameters.find_first_of("<=>?") == std::string::npos;
            int code = ours ? csi_key(parameters, static_cast<char>(c)) : 0;
            return {code ? Match::key : Match::dropped, code, i + 1};
        } else {
            // The byte that broke the sequence may be the ESC of the next key, so it stays in
            // pending_.
            return {Match::dropped, 0, i};  // broken off: keep the byte that broke it
        }
        // Bounds the wait for a final byte; without it, endless parameters would pile up in
        // pending_ and hold back later keys.
        if (++i > 32) return {Match::dropped, 0, i};
    }
    return {Match::incomplete};
}

KeyDecoder::Match KeyDecoder::match_ss3() const {
    // Some terminals put the modifier digit between ESC O and the final letter: ESC O 5 P is
    // Ctrl-F1, 256 + 94 = 350.
    std::size_t i = 2;
    std::string modifier;
    while (i < pending_.size() && is_digit(pending_[i])) modifier += pending_[i++];
    if (i >= pending_.size()) return {Match::incomplete};
    char x = pending_[i];
    int modifiers = modifier.empty() ? 0 : std::atoi(modifier.c_str()) - 1;
    if (modifiers < 0) modifiers = 0;
    // A control byte cannot end the sequence, so it is left in place to be read as a key of its
    // own.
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
    // A lone ESC may be the Esc key or the start of a sequence; take() settles it once the input
    // is idle.
    if (pending_.size() < 2) return {Match::incomplete};
    unsigned char second = static_cast<unsigned char>(pending_[1]);
    if (second == '[') return match_csi();
    if (second == 'O') return match_ss3();
    // '[' and 'O' were taken above as sequence starts, so a capital O after ESC does not count as
    // Alt-O, while a small one does.
    if (int code = alt_code(second)) return {Match::key, code, 2};
    return {Match::key, esc, 1};  // Esc, then the next byte on its own
}

KeyDecoder::Match KeyDecoder::match_utf8() const {
    unsigned char lead = static_cast<unsigned char>(pending_[0]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // No valid character starts with a byte outside C2 to F4. One byte is dropped, and decoding
    // resumes at the next.
    if (lead < 0xC2 || lead > 0xF4) return {Match::dropped, 0, 1};
    // Wait for the whole character; a byte that cannot continue it ends it.
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= pending_.size()) return {Match::incomplete};
        // Length i leaves the offending byte in place, since it may begin the next character or
        // key.
        if ((static_cast<unsigned char>(pending_[i]) & 0xC0) != 0x80) return {Match::dropped, 0, i};
    }
    TextCharacter character = character_at(pending_, 0);
    if (character.length != length) return {Match::dropped, 0, length};  // no character
    // With text_keys_ set, the code point itself is passed on, so characters outside the code page
    // survive.
    if (text_keys_) return {Match::key, key_unicode + static_cast<int>(character.code_point), length};
    int code = cp437_from_unicode(character.code_point);
    // The code point is at least 0x80 here, so a result below 128 can only be the -1 of a failed
    // search.
    if (code < 128) return {Match::dropped, 0, length};  // no PC character
    return {Match::key, code, length};
}

// In a paste only its end mark is a sequence; any other ESC is dropped.
KeyDecoder::Match KeyDecoder::match_in_paste() const {
    static const std::string end_mark = "\x1b[201~";
    std::size_t common = std::min(pending_.size(), end_mark.size());
    // Compares as much of the mark as has arrived. On a mismatch the ESC alone goes, and the bytes
    // after it are delivered as pasted text.
    if (pending_.compare(0, common, end_mark, 0, common) != 0) return {Match::dropped, 0, 1};
    if (common < end_mark.size()) return {Match::incomplete};
    return {Match::key, key_paste_end, end_mark.size()};
}

// Needs at least one pending byte, which take() ensures. The paste test precedes the ordinary ESC
// test so that pasted sequences do not act as keys.
KeyDecoder::Match KeyDecoder::match_front() const {
    unsigned char c = static_cast<unsigned char>(pending_[0]);
    if (c == esc && pasting_) return match_in_paste();
    if (c == esc) return match_escape();
    if (c >= 0x80) return match_utf8();
    if (c == 0x7F) return {Match::key, 8, 1};               // the Backspace key
    if (c == 0) return {Match::key, extended + 3, 1};       // Ctrl-@
    return {Match::key, c, 1};
}

// Returns at most one key and leaves the rest pending, so a caller repeats it until it gets no
// value. idle says that no more bytes are expected for now.
std::optional<int> KeyDecoder::take(bool idle) {
    while (!pending_.empty()) {
        Match m = match_front();
        if (m.kind == Match::incomplete) {
            if (!idle) return std::nullopt;
            // Nothing more is coming: an ESC is the Esc key, a cut-off
            // character is dropped; what follows is read on its own.
            bool was_escape = pending_[0] == esc;
            // One byte is removed, not the whole fragment: after ESC [ and a pause, this call
            // returns Esc and the next one returns '['.
            pending_.erase(0, 1);
            if (was_escape && !pasting_) return esc;
            continue;
        }
        // Each key or dropped match covers at least one byte, so the loop makes progress and ends.
        pending_.erase(0, m.length);
        if (m.kind != Match::key) continue;
        // The paste state changes as its marks are consumed, in time for the next byte to be
        // matched under the right rules. The marks are returned too, so the caller knows where the
        // paste starts and ends.
        if (m.code == key_paste_begin) pasting_ = true;
        if (m.code == key_paste_end) pasting_ = false;
        return m.code;
    }
    return std::nullopt;
}

}  // namespace video
