// The key decoder, fed bytes as a terminal would send them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/key_decoder.h"
#include "platform/screen_backend.h"

using video::KeyDecoder;

namespace {

// Every key the bytes make, taking the input as idle at the end.
std::vector<int> decode(const std::string& bytes) {
    // A new decoder for each call, so a paste or a half-read sequence in one row cannot change how
    // the next is read.
    KeyDecoder decoder;
    decoder.feed(bytes);
    // The loop ends at the first empty result, so take has to pass over what it drops and go on:
    // an empty result after the unknown sequence in "\x1b[99~a" would lose the 'a'.
    std::vector<int> keys;
    while (auto key = decoder.take(true)) keys.push_back(*key);
    return keys;
}

struct Case {
    const char* name;
    // Built from a literal, the string ends at its first zero byte, so a row cannot hold one.
    std::string bytes;
    std::vector<int> keys;
};

// Codes from 256 up are 256 plus the PC scan code: Up is 72, so 328. Below that they are
// characters, by code page 437 beyond ASCII. Inside a paste the ESC byte alone is dropped, and CR
// and LF both come through; get_key makes one blank of them later.
const Case cases[] = {
    {"plain letters", "aZ", {'a', 'Z'}},
    {"enter is carriage return", "\r", {13}},
    {"backspace as DEL and as ^H", "\x7f\x08", {8, 8}},
    {"tab", "\t", {9}},
    {"ctrl-c is the key 3", "\x03", {3}},
    {"lone esc", "\x1b", {27}},
    {"two escs", "\x1b\x1b", {27, 27}},
    {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {328, 336, 333, 331}},
    {"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {328, 336, 333, 331}},
    {"home end CSI letter", "\x1b[H\x1b[F", {327, 335}},
    {"home end SS3", "\x1bOH\x1bOF", {327, 335}},
    {"home end tilde", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {327, 335, 327, 335}},
    {"ins del pgup pgdn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {338, 339, 329, 337}},
    {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {315, 316, 317, 318}},
    {"F5 F10 F12 tilde", "\x1b[15~\x1b[21~\x1b[24~", {319, 324, 390}},
    {"linux console F1 F5", "\x1b[[A\x1b[[E", {315, 319}},
    {"shift-F1 two forms", "\x1b[1;2P\x1bO2P", {256 + 84, 256 + 84}},
    {"ctrl-left ctrl-right", "\x1b[1;5D\x1b[1;5C", {256 + 115, 256 + 116}},
    {"shift-tab", "\x1b[Z", {256 + 15}},
    {"alt-x", "\x1bx", {256 + 45}},
    {"unknown CSI dropped, next key kept", "\x1b[99~a", {'a'}},
    {"private CSI dropped", "\x1b[?1;2cb", {'b'}},
    {"CSI with an intermediate byte dropped", "\x1b[20'0~\x1b[20/1~\x1b[2 ~d", {'d'}},
    {"CSI broken by a control byte keeps it", "\x1b[1\r", {13}},
    {"incomplete CSI at idle is Esc then keys", "\x1b[", {27, '['}},
    {"utf-8 e acute is code 130", "\xc3\xa9", {130}},
    {"utf-8 box char is its code", "\xe2\x95\x94", {0xC9}},
    {"utf-8 without a PC glyph dropped", "\xe2\x82\xac" "x", {'x'}},
    {"stray continuation byte dropped", "\x80y", {'y'}},
    {"keypad enter", "\x1bOM", {13}},
    {"a bracketed paste is text between its marks", "\x1b[200~ab\r\n\x1b[201~c",
     {video::key_paste_begin, 'a', 'b', 13, 10, video::key_paste_end, 'c'}},
    {"an escape sequence in a paste is no key", "\x1b[200~\x1b[Ax\x1b[201~\x1b[A",
     {video::key_paste_begin, '[', 'A', 'x', video::key_paste_end, 328}},
    {"a lone ESC in a paste is dropped", "\x1b[200~\x1b\x1b[201~", {video::key_paste_begin, video::key_paste_end}},
};

TEST(KeyDecoder, DecodesEveryForm) {
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

// With text keys (a UTF-8 locale) every character comes as itself, the
// ones without a PC code too; the other keys are decoded as before.
TEST(KeyDecoder, TextKeysGiveEveryCharacterItsCodePoint) {
    // The key_unicode offset keeps characters apart from the other keys: without it U+0148 would
    // be 328, the code of Up. A malformed sequence gives no key, and a byte that cannot continue
    // it is read afresh.
    const Case text_cases[] = {
        {"e acute", "\xc3\xa9", {video::key_unicode + 0xE9}},
        {"euro sign", "\xe2\x82\xac", {video::key_unicode + 0x20AC}},
        {"four bytes", "\xf0\x9f\x98\x80", {video::key_unicode + 0x1F600}},
        {"ASCII and keys unchanged", "a\x1b[A\r", {'a', 328, 13}},
        {"overlong form dropped", "\xe0\x80\xafz", {'z'}},
        {"surrogate dropped", "\xed\xa0\x80z", {'z'}},
        {"broken sequence keeps the next byte", "\xc3z", {'z'}},
    };
    for (const auto& c : text_cases) {
        KeyDecoder decoder;
        // Off by default, which is why decode() above gets 130 for e acute.
        decoder.set_text_keys(true);
        decoder.feed(c.bytes);
        std::vector<int> keys;
        while (auto key = decoder.take(true)) keys.push_back(*key);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

// ESC alone may be the Esc key or the start of a sequence, so without the idle flag take gives
// nothing and keeps the bytes for the next feed.
TEST(KeyDecoder, WaitsForTheRestOfASequence) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_FALSE(decoder.take(false));  // more may come
    decoder.feed("[");
    EXPECT_FALSE(decoder.take(false));
    decoder.feed("B");
    EXPECT_EQ(decoder.take(false), 336);
    // All three bytes went into the one key; no '[' or 'B' is left to come out as typed text.
    EXPECT_TRUE(decoder.empty());
}

TEST(KeyDecoder, CutUtf8AtIdleIsDroppedWithoutSwallowing) {
    KeyDecoder decoder;
    decoder.feed("\xc3");
    EXPECT_FALSE(decoder.take(false));
    // Idle input gives up on the lead byte here, so the 'q' fed next is not taken as its second
    // byte.
    EXPECT_FALSE(decoder.take(true));
    decoder.feed("q");
    EXPECT_EQ(decoder.take(false), 'q');
}

TEST(CodePage, EveryCodeHasAGlyphAndRoundTrips) {
    EXPECT_EQ(video::cp437_glyph(static_cast<unsigned char>(4)), U'\u2666');    // the diamond
    EXPECT_EQ(video::cp437_glyph(static_cast<unsigned char>(0xC9)), U'\u2554');  // double top-left corner
    // Two codes sharing a glyph would fail here, as one would come back as the other. The counter
    // is an int because an unsigned char never reaches 256.
    for (int code = 128; code < 256; ++code) EXPECT_EQ(video::cp437_from_unicode(video::cp437_glyph(static_cast<unsigned char>(code))), code);
    for (int code = 0; code < 256; ++code) EXPECT_NE(video::cp437_ascii(static_cast<unsigned char>(code)), '\0');
    EXPECT_EQ(video::cp437_ascii(0xBA), '|');
    EXPECT_EQ(video::cp437_ascii(0xC9), '+');
}

}  // namespace
