// Tokens of the scanner: kinds and texts, fold case, verbatim text across
// lines, the limits of token_text, and token_number.
#include "common/scanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/diagnostics.h"
#include "platform/dos.h"
#include "platform/fake_services.h"

namespace {

// First line of each fault report. It ends in its own newline, and the faulty source line follows
// straight after it.
const char* const header = "TEST - Error detected in test line\n";

using Token = std::pair<int, std::string>;
using Tokens = std::vector<Token>;

// The scanner is driven by free functions and keeps its token and position between calls, so each
// test starts from a reset scanner and a new fake host.
class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::install_services(&fake);
        reset_scanner();
        dos::reset_exit_chain();
    }
    // Runs before the members are destroyed, so the installed pointer to `fake` is taken back
    // while `fake` still exists.
    void TearDown() override { dos::install_services(nullptr); }

    // Every token of `line` up to the first kind 0. A scanner that never
    // reaches kind 0 would hang its callers; the bound turns that into a
    // failure.
    Tokens scan_all(const std::string& line, bool fold_case = false) {
        // The copy outlives this call: the scanner would otherwise be left pointing into a
        // temporary string that the caller has already dropped.
        line_ = line;
        Tokens tokens;
        // The last argument is the exit status of a fault. With -1 a fault is reported and counted
        // and the scan goes on; with 2 it ends the program, as the tests of too large numbers
        // show.
        int kind = scan_start(header, line_.c_str(), fold_case, -1);
        // The longest line in the table has 14 tokens, so a bound of 100 stored tokens leaves
        // ample room.
        for (int guard = 0; kind != kind_end; ++guard) {
            if (guard == 100) {
                ADD_FAILURE() << "no end of tokens in \"" << line << "\"";
                break;
            }
            // The returned kind and the shared token_kind must agree, because callers may read
            // either.
            EXPECT_EQ(token_kind, kind);
            // The string takes a copy here, before scan_next writes the next token over
            // token_text.
            tokens.emplace_back(kind, token_text);
            kind = scan_next();
        }
        return tokens;
    }

    dos::FakeServices fake;
    std::string line_;  // the scanner keeps pointers into the text
};

// ------------------------------------------------------------ kinds and texts

struct TokenCase {
    const char* input;
    Tokens expected;
};

// Kinds as the cases show them: 'A' a word, 'D' a drive, 'F' a file name, '0' an integer, '1' a
// number with a fraction, '"' a closed string and the value 1 an unterminated one. What touches a
// number can change its kind: "12. X" is an integer and a word, "12.X" one file name. Each '#'
// opened here is also closed; open verbatim text would outlast its line and swallow the next case.
const TokenCase token_cases[] = {
    // Lines without tokens.
    {"", {}},
    {"   \t  \n", {}},
    {"% a comment with some words", {}},
    {"  % comment\n", {}},
    {"12 % a comment after a number", {{'0', "12"}}},
    // Words, drives and file names.
    {"ACROSS", {{'A', "ACROSS"}}},
    {"_x1", {{'A', "_x1"}}},
    {"A:", {{'D', "A:"}}},
    {"A:\\DATA\\X.GRD", {{'F', "A:\\DATA\\X.GRD"}}},
    {"C:X", {{'F', "C:X"}}},
    {"AB:", {{'A', "AB"}, {':', ":"}}},
    {"_:", {{'A', "_"}, {':', ":"}}},
    {"PUZZLE.GRD", {{'F', "PUZZLE.GRD"}}},
    {".PRF", {{'F', ".PRF"}}},
    {"*.*", {{'F', "*.*"}}},
    {"FILE$", {{'F', "FILE$"}}},
    {"\\GRD\\X_1.PRF", {{'F', "\\GRD\\X_1.PRF"}}},
    {"FILE-2", {{'A', "FILE"}, {'-', "-"}, {'0', "2"}}},
    // Numbers.
    {"12", {{'0', "12"}}},
    {"12.5", {{'1', "12.5"}}},
    {"12. X", {{'0', "12."}, {'A', "X"}}},
    {"12.,", {{'0', "12."}, {',', ","}}},
    {"12AB", {{'F', "12AB"}}},
    {"12.X", {{'F', "12.X"}}},
    {"1.5.3", {{'1', "1.5"}, {'F', ".3"}}},
    {"-5", {{'-', "-"}, {'0', "5"}}},
    // Strings.
    {"\"\"", {{'"', ""}}},
    {"\"abc", {{1, "abc"}}},
    {"\"a Clue, % not a comment\" NEXT", {{'"', "a Clue, % not a comment"}, {'A', "NEXT"}}},
    {"\"abc\"def", {{'"', "abc"}, {'A', "def"}}},
    // Operators.
    {"<=", {{'g', "<="}}},
    {"==", {{'j', "=="}}},
    {"!=", {{'i', "!="}}},
    {"&=", {{'a', "&="}}},
    {"|=", {{'b', "|="}}},
    {"+=", {{'c', "+="}}},
    {"-=", {{'d', "-="}}},
    {"/=", {{'f', "/="}}},
    {">=", {{'h', ">="}}},
    {"&&", {{'m', "&&"}}},
    {"||", {{'n', "||"}}},
    {"++", {{'o', "++"}}},
    {"--", {{'p', "--"}}},
    {"//", {{'/', "/"}, {'/', "/"}}},
    {"<<", {{'<', "<"}, {'<', "<"}}},
    {"=", {{'=', "="}}},
    {"**", {{'F', "**"}}},
    {"*=", {{'F', "*"}, {'=', "="}}},
    {"/LOG /NO", {{'/', "/"}, {'A', "LOG"}, {'/', "/"}, {'A', "NO"}}},
    // A lone exclamation mark ends the tokens of the line.
    {"!", {}},
    {"A ! B", {{'A', "A"}}},
    // Punctuation: each character is its own kind.
    {"'()[]^`{}~@,;:",
     {{'\'', "'"}, {'(', "("}, {')', ")"}, {'[', "["}, {']', "]"}, {'^', "^"}, {'`', "`"},
      {'{', "{"}, {'}', "}"}, {'~', "~"}, {'@', "@"}, {',', ","}, {';', ";"}, {':', ":"}}},
    // Verbatim text.
    {"#some text# AFTER", {{'#', "some text"}, {'A', "AFTER"}}},
    {"##", {{'#', ""}}},
    // Characters no class holds end the tokens.
    {"x\x01y", {{'A', "x"}}},
    {"x\xC4y", {{'A', "x"}}},
    // A data-file clue line.
    {"ACROSS, \"Fruit\", APPLE, 1, 2, 3\n",
     {{'A', "ACROSS"}, {',', ","}, {'"', "Fruit"}, {',', ","}, {'A', "APPLE"}, {',', ","},
      {'0', "1"}, {',', ","}, {'0', "2"}, {',', ","}, {'0', "3"}}},
};

TEST_F(ScannerTest, KindsAndTextsOfTokens) {
    for (const TokenCase& c : token_cases) {
        // All cases share one check, so the trace has to tell which input failed.
        SCOPED_TRACE(std::string("input \"") + c.input + "\"");
        EXPECT_EQ(scan_all(c.input), c.expected);
    }
}

// The control character belongs to no class. The scanner stops in front of it and stores nothing,
// so the text of the last real token can still be read.
TEST_F(ScannerTest, EndLeavesTokenTextAsItWas) {
    line_ = "ACROSS \x02";
    EXPECT_EQ(scan_start(header, line_.c_str(), false, -1), 'A');
    EXPECT_EQ(scan_next(), kind_end);
    EXPECT_STREQ(token_text, "ACROSS");
    EXPECT_EQ(scan_next(), kind_end);  // nothing consumed: still at the control character
}

// Unlike a control character, the mark is consumed and its text stored, although the kind is the
// end. A further call therefore reads on to B, while scan_all stops at the first end and sees only
// A.
TEST_F(ScannerTest, ScanningGoesOnAfterALoneExclamationMark) {
    line_ = "A ! B";
    scan_start(header, line_.c_str(), false, -1);
    EXPECT_EQ(scan_next(), kind_end);
    EXPECT_STREQ(token_text, "!");
    EXPECT_EQ(scan_next(), 'A');
    EXPECT_STREQ(token_text, "B");
}

// A null line means to go on in the text already set: ONE is current, so the second scan_start
// returns TWO. Its fold_case shows no effect here, TWO being upper case already.
TEST_F(ScannerTest, NullLineKeepsTextAndPosition) {
    line_ = "ONE TWO";
    scan_start(header, line_.c_str(), false, -1);
    EXPECT_EQ(scan_start(header, nullptr, true, -1), 'A');
    EXPECT_STREQ(token_text, "TWO");
}

// Straight after the reset no line has been given yet, and both ways of asking for a token must
// report the end.
TEST_F(ScannerTest, NoTextYetGivesEnd) {
    EXPECT_EQ(scan_next(), kind_end);
    EXPECT_EQ(scan_start(header, nullptr, false, -1), kind_end);
}

// ------------------------------------------------------------ fold case

TEST_F(ScannerTest, FoldCaseUpperCasesAllButStrings) {
    // Of these six tokens only the closed string keeps its case; file names, drives and verbatim
    // text are folded like words.
    const Tokens expected = {{'A', "ACROSS"}, {'"', "a Clue"}, {'F', "FILE.GRD"},
                             {'D', "C:"},     {'#', "VERB X"}, {'A', "END"}};
    EXPECT_EQ(scan_all("acrOss \"a Clue\" file.grd c: #verb x#end", true), expected);
    // Without its closing quote the string has kind 1, not '"', and so loses the exemption from
    // folding.
    EXPECT_EQ(scan_all("\"unterminated", true), (Tokens{{1, "UNTERMINATED"}}));
    EXPECT_EQ(scan_all("acrOss", false), (Tokens{{'A', "acrOss"}}));
}

// At the end token_text still holds the previous token. Folding whatever lies there would turn the
// string into upper case after it was returned unchanged.
TEST_F(ScannerTest, FoldCaseLeavesTextOfEndAlone) {
    line_ = "\"Keep Case\"";
    scan_start(header, line_.c_str(), true, -1);
    EXPECT_EQ(scan_next(), kind_end);
    EXPECT_STREQ(token_text, "Keep Case");
}

// ------------------------------------------------------------ verbatim text

TEST_F(ScannerTest, VerbatimTextRunsOnIntoTheNextLine) {
    const std::string first = "CLUE #first part\n";
    const std::string second = "second part# WORD\n";
    EXPECT_EQ(scan_start(header, first.c_str(), false, -1), 'A');
    EXPECT_EQ(scan_next(), '#');
    // The newline belongs to the verbatim text, so joining the pieces gives back the line break.
    EXPECT_STREQ(token_text, "first part\n");
    EXPECT_EQ(scan_next(), kind_end);  // nothing left of this line

    // The line begins inside the verbatim text, so its first token is '#' although no such
    // character opens it. The closing '#' is consumed but is not part of the text.
    EXPECT_EQ(scan_start(header, second.c_str(), false, -1), '#');
    EXPECT_STREQ(token_text, "second part");
    EXPECT_EQ(scan_next(), 'A');
    EXPECT_STREQ(token_text, "WORD");
    EXPECT_EQ(scan_next(), kind_end);
}

TEST_F(ScannerTest, VerbatimTextAtTheEndOfATextWaitsForTheNext) {
    const std::string first = "#abc";
    const std::string second = "  % not a comment here\n";
    const std::string third = "x";
    // No newline here: the piece simply stops at the end of the string and the text stays open.
    EXPECT_EQ(scan_start(header, first.c_str(), false, -1), '#');
    EXPECT_STREQ(token_text, "abc");
    EXPECT_EQ(scan_next(), kind_end);
    EXPECT_EQ(scan_next(), kind_end);  // stays at the end, never a token for ever
    // Dropping the rest of the line does not close the verbatim text, as the next scan_start
    // shows.
    skip_tokens();

    // Still verbatim: blanks and percent signs are part of the text.
    EXPECT_EQ(scan_start(header, second.c_str(), false, -1), '#');
    EXPECT_STREQ(token_text, "  % not a comment here\n");
    EXPECT_EQ(scan_next(), kind_end);

    // The second line held no '#' either, so the open state has to last into a third.
    EXPECT_EQ(scan_start(header, third.c_str(), false, -1), '#');
    EXPECT_STREQ(token_text, "x");
}

// A '#' as the last character gives an empty piece at once, and the '#' that opens the next line
// closes it with another. The two lines together read as A, an empty '#', an empty '#', then B.
TEST_F(ScannerTest, HashAtTheEndOfATextStartsVerbatimText) {
    const std::string first = "A #";
    const std::string second = "#B";
    scan_start(header, first.c_str(), false, -1);
    EXPECT_EQ(scan_next(), '#');
    EXPECT_STREQ(token_text, "");
    EXPECT_EQ(scan_next(), kind_end);
    EXPECT_EQ(scan_start(header, second.c_str(), false, -1), '#');  // the closing '#'
    EXPECT_STREQ(token_text, "");
    EXPECT_EQ(scan_next(), 'A');
}

// ------------------------------------------------------------ limits

TEST_F(ScannerTest, LongTokensAreCutAtTheSizeOfTokenText) {
    // More than token_text can hold: 255 characters are kept, and the other 45 are read and
    // dropped, so that the next token begins after the whole run.
    const std::string run(300, 'x');
    struct LongCase {
        std::string input;
        int kind;
        std::string next;  // the token after the long one, read as without the cut
    };
    // A word, a closed string, verbatim text, a file name that starts with a digit, and an
    // unterminated string, which leaves nothing to follow.
    const LongCase cases[] = {
        {run + " NEXT", 'A', "NEXT"},
        {"\"" + run + "\" NEXT", '"', "NEXT"},
        {"#" + run + "#NEXT", '#', "NEXT"},
        {"1" + run + " NEXT", 'F', "NEXT"},
        {"\"" + run, 1, ""},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 3));
        const Tokens tokens = scan_all(c.input);
        // Must be fatal, since tokens[0] and begin() + 1 below need at least one token.
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens[0].first, c.kind);
        EXPECT_EQ(tokens[0].second.size(), 255u);
        const Tokens rest(tokens.begin() + 1, tokens.end());
        const Tokens expected_rest = c.next.empty() ? Tokens{} : Tokens{{'A', c.next}};
        EXPECT_EQ(rest, expected_rest);
    }
}

// ------------------------------------------------------------ token_number

TEST_F(ScannerTest, NumberValues) {
    // A trailing point and leading zeros do not change the value; 32767 is the largest that fits
    // in 16 signed bits.
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"7", 7}, {"12.", 12}, {"00012", 12}, {"32767", 32767},
    };
    for (const auto& [input, value] : cases) {
        SCOPED_TRACE(input);
        line_ = input;
        ASSERT_EQ(scan_start(header, line_.c_str(), false, -1), kind_integer);
        // No case expects -1, so a call that returns true without storing a value is noticed.
        std::int16_t number = -1;
        EXPECT_TRUE(token_number(number));
        EXPECT_EQ(number, value);
    }
    EXPECT_EQ(error_count, 0);
    EXPECT_EQ(fake.stderr_text(), "");
}

TEST_F(ScannerTest, NumberTooLargeIsAFaultAtItsToken) {
    // 32768 is the first value past the limit, 65536 would wrap to 0 in 16 bits, and the 30 digits
    // of the last overflow 64 bits as well. The check must therefore work before or during the
    // conversion, not on its result.
    const char* const cases[] = {"32768", "65536", "99999", "123456789012345678901234567890"};
    // The error count runs on from case to case, so it is expected to grow by one each time.
    std::int16_t count = 0;
    for (const char* input : cases) {
        SCOPED_TRACE(input);
        fake.clear_output();
        line_ = std::string("5, ") + input + " NEXT";
        scan_start(header, line_.c_str(), false, -1);
        // Past the 5 to the comma, then to the number under test.
        scan_next();
        scan_next();
        std::int16_t number = 42;
        EXPECT_FALSE(token_number(number));
        EXPECT_EQ(number, 42);
        EXPECT_EQ(error_count, ++count);
        // The number starts at offset 3 of the line, hence three blanks before the caret.
        EXPECT_EQ(fake.stderr_text(), std::string("\r") + header + line_ + "\n   ^\nNumber " + input +
                                          " is too large (at most 32767)\n");
        // Not moved: the same token is still current.
        EXPECT_EQ(token_kind, kind_integer);
        EXPECT_STREQ(token_text, input);
    }
}

TEST_F(ScannerTest, NumberTooLargeEndsTheProgramWithItsExitCode) {
    line_ = "40000";
    scan_start(header, line_.c_str(), false, 2);
    std::int16_t number = 0;
    // The fake host throws FakeExit where a real one would end the process, so the status can be
    // checked. Should token_number return, FAIL ends the test.
    try {
        token_number(number);
        FAIL() << "the program did not end";
    } catch (const dos::FakeExit& exit) {
        EXPECT_EQ(exit.status, 2);
    }
    EXPECT_NE(fake.stderr_text().find("Number 40000 is too large"), std::string::npos);
}

// A wrong kind is left to the caller: false, no report, no count, and the variable keeps its
// value. Only an integer out of range is a fault.
TEST_F(ScannerTest, NumberOfATokenThatIsNoIntegerIsRefusedSilently) {
    for (const char* input : {"12.5", "WORD", "12AB"}) {
        SCOPED_TRACE(input);
        line_ = input;
        scan_start(header, line_.c_str(), false, -1);
        std::int16_t number = 42;
        EXPECT_FALSE(token_number(number));
        EXPECT_EQ(number, 42);
    }
    EXPECT_EQ(error_count, 0);
}

}  // namespace
