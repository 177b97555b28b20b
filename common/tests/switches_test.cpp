/*
 * Checks how switch words are matched by prefix, listed, and acted on, both from a command line
 * and from a preference file. A small table with its own usage and act functions plays the
 * program: the scanner supplies tokens, switch_loop finds the table index of each word, and act
 * sets a flag by that index. Help and errors end the program through the fake host, and
 * exit_status_of hands back the status, or -1 when the code ran to its end. The flags are globals,
 * so the fixture clears them before each test.
 */
#include "common/switches.h"

#include <cstring>

#include "common/diagnostics.h"
#include "fixture.h"

namespace {

// The order matters twice: act switches on these positions, and a NO form is listed as a pair only
// directly after its positive form.
const char* const editor_table[] = {"HELP", "LOG", "NOLOG", "WRAP", "NOWRAP"};

// The result is the index of the one keyword that begins with the word. NOL fits only NOLOG and
// gives 2, while NO begins both NOLOG and NOWRAP and is ambiguous.
TEST(Switches, MatchKeywordByUniquePrefix) {
    struct Case {
        const char* word;
        int result;
    } cases[] = {
        {"H", 0},  {"HE", 0},  {"HELP", 0}, {"L", 1},  {"LOG", 1},  {"NOL", 2},         {"NO", keyword_ambiguous},
        {"W", 3},  {"NOW", 4}, {"X", keyword_unknown}, {"LOGS", keyword_unknown}, {"", keyword_empty},
        {"log", keyword_unknown},  // byte for byte: the scanner has folded the case already
    };
    for (const auto& c : cases) EXPECT_EQ(match_keyword(c.word, editor_table, 5), c.result) << c.word;
    const char* const set_table[] = {"HELP", "SET", "SETUP"};
    // A full match has no precedence: SET also begins SETUP. Such a keyword cannot be chosen from
    // its table.
    EXPECT_EQ(match_keyword("SET", set_table, 3), keyword_ambiguous);
    EXPECT_EQ(match_keyword("SETU", set_table, 3), 2);
}

class SwitchListing : public FakeHostTest {};

TEST_F(SwitchListing, PairsAdjacentNegativeForms) {
    list_switches(editor_table, 5, dos::std_err());
    EXPECT_EQ(fake.stderr_text(), "Command switches supported:\n\t/HELP\n\t/[NO]LOG\n\t/[NO]WRAP\n");
    fake.clear_output();
    // Nothing here may be paired: NOLOG comes before LOG, and NO stands between X and NOX.
    const char* const odd[] = {"HELP", "NOLOG", "LOG", "X", "NO", "NOX"};
    list_switches(odd, 6, dos::std_err());
    EXPECT_EQ(fake.stderr_text(), "Command switches supported:\n\t/HELP\n\t/NOLOG\n\t/LOG\n\t/X\n\t/NO\n\t/NOX\n");
}

// A tiny program with the editor's table, for the switch loop and the
// preference file.
bool log_on = false, wrap_on = false;
// Indexes follow editor_table, so 1 is LOG and 4 is NOWRAP. False means an index it has no action
// for, which switch_loop treats as a system error; HELP leads to usage instead.
bool act(int index) {
    switch (index) {
    case 1: set_switch(log_on, true); return true;
    case 2: set_switch(log_on, false); return true;
    case 3: set_switch(wrap_on, true); return true;
    case 4: set_switch(wrap_on, false); return true;
    default: return false;
    }
}
void usage() {
    dos::std_err().write("Usage:\n");
    list_switches(editor_table, 5, dos::std_err());
    dos::exit_program(exit_usage);
}
// The count has to be kept equal to the entries of editor_table by hand.
const SwitchTable table{editor_table, 5, usage, act};
void handle_switches() { switch_loop(table); }

class SwitchLoop : public FakeHostTest {
protected:
    void SetUp() override {
        FakeHostTest::SetUp();
        log_on = wrap_on = false;
    }
    // Runs one command line with case folding, so "/log" can match the upper-case table.
    // ignore_rest comes after the loop, to deal with words that are no switches.
    int scan(const char* line) {
        line_ = line;
        return exit_status_of([&] {
            scan_start("TEST - Error detected in command line\n", line_.c_str(), true, exit_command_error);
            handle_switches();
            ignore_rest();
        });
    }
    std::string line_;
};

TEST_F(SwitchLoop, SetsFlagsLaterOneWins) {
    EXPECT_EQ(scan("/log/wrap"), -1);
    EXPECT_TRUE(log_on);
    EXPECT_TRUE(wrap_on);
    // The flags are not cleared between the two scans. log_on is still true, is set again, and
    // then cleared by the later NOLOG.
    EXPECT_EQ(scan(" / LOG /NOLOG"), -1);
    EXPECT_FALSE(log_on);
}

TEST_F(SwitchLoop, ErrorsEndWithStatusTwo) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"/NO", "Ambiguous switch NO\n"},
        {"/LOGS", "Unknown switch LOGS\n"},
        {"/3", "A switch must follow a '/'\n"},
        {"/LOG extra", "EXTRA ignored\n"},
    };
    for (const auto& c : cases) {
        fake.clear_output();
        EXPECT_EQ(scan(c.line), exit_command_error) << c.line;
        const std::string& err = fake.stderr_text();
        // Keeps the subtraction below from wrapping when the output is shorter than the message.
        ASSERT_GE(err.size(), std::strlen(c.message));
        // Only the end is compared, as other report text comes before the message.
        EXPECT_EQ(err.substr(err.size() - std::strlen(c.message)), c.message) << c.line;
    }
}

TEST_F(SwitchLoop, HelpShowsUsageWithStatusFour) {
    EXPECT_EQ(scan("/h"), exit_usage);
    EXPECT_EQ(fake.stderr_text(), "Usage:\nCommand switches supported:\n\t/HELP\n\t/[NO]LOG\n\t/[NO]WRAP\n");
}

TEST_F(SwitchLoop, UnknownIndexIsASystemError) {
    // One keyword more than act knows: EXTRA matches at index 5, and act returns false.
    const char* const longer[] = {"HELP", "LOG", "NOLOG", "WRAP", "NOWRAP", "EXTRA"};
    SwitchTable broken{longer, 6, usage, act};
    line_ = "/EXTRA";
    EXPECT_EQ(exit_status_of([&] {
                  scan_start("h\n", line_.c_str(), true, exit_command_error);
                  switch_loop(broken);
              }),
              exit_fatal);
    EXPECT_EQ(fake.stderr_text(), "\nSystem error in command parser\n");
}

// The tail is one character longer than its single argument, so 125 gives the longest accepted
// tail of 126, and 126 is refused.
TEST_F(SwitchLoop, CommandTailLimit) {
    fake.set_arguments({std::string(125, 'x')});
    EXPECT_EQ(std::strlen(command_tail()), 126u);
    fake.set_arguments({std::string(126, 'x')});
    EXPECT_EQ(exit_status_of([] { command_tail(); }), exit_command_error);
    EXPECT_NE(fake.stderr_text().find("Command line too long"), std::string::npos);
}

class Preferences : public SwitchLoop {
protected:
    int read(const char* program_path = "C:\\OPT\\GRD") {
        return read_preferences(program_path, "GRD, Error detected in preference file\n", "GRD", ".PRF", "GRD",
                                handle_switches);
    }
};

TEST_F(Preferences, ReadsSwitchesAndComments) {
    // Comments, an empty line, leading blanks and CR LF endings are all accepted; the result 1
    // says that a file was read.
    fake.add_file("/work/GRD", "/LOG % keep a log\r\n\r\n  /wrap\r\n");
    EXPECT_EQ(read(), 1);
    EXPECT_TRUE(log_on);
    EXPECT_TRUE(wrap_on);
    EXPECT_EQ(fake.stderr_text(), "");
}

TEST_F(Preferences, MissingFileIsNoFault) {
    EXPECT_EQ(read(), 0);
    fake.add_file("/work/GRD", "/LOG\n");
    // A file that exists but cannot be opened counts as missing: result 0 and no report.
    fake.fail_open("/work/GRD", dos::HostError::denied);
    EXPECT_EQ(read(), 0);
    EXPECT_FALSE(log_on);
    EXPECT_EQ(fake.stderr_text(), "");
}

// PUZZLE starts at offset 5, so five blanks precede the caret.
TEST_F(Preferences, StrayWordEndsWithStatusTwo) {
    fake.add_file("/opt/GRD.PRF", "/LOG PUZZLE\n");
    EXPECT_EQ(exit_status_of([&] { read(); }), exit_command_error);
    EXPECT_EQ(fake.stderr_text(),
              "\rGRD, Error detected in preference file\n/LOG PUZZLE\n     ^\nPUZZLE ignored\n");
}

// The current directory is searched for the bare name, the program's directory for the name with
// its extension.
TEST_F(Preferences, FileNamedGrdPrfInCurrentDirectoryIsNotRead) {
    fake.add_file("/work/GRD.PRF", "/LOG\n");
    EXPECT_EQ(read(), 0);
    fake.add_file("/opt/GRD.PRF", "/WRAP\n");
    EXPECT_EQ(read(), 1);
    EXPECT_FALSE(log_on);
    EXPECT_TRUE(wrap_on);
}

}  // namespace
