/*
 * Runs whole command lines through gridsmith_main on a fake host and compares exit status,
 * standard output and standard error. Each test puts files, standard input or failures into the
 * fake, calls run() and then reads what was written. Output adds up from one run to the next, so
 * tests with several runs clear it in between where they compare the text. Most of the cases
 * exercise the check command, the rest help, version and usage errors.
 */
#include <gtest/gtest.h>

#include "common/tests/fixture.h"
#include "gridsmith/command.h"

namespace {

// The numbers are column, row and clue number. The rows come out as CAT, O-block-U and WEB: four
// words that cross at the corners, with one uncrossed cell in the middle of each.
const char* const pets =
    "3,3\r\n"
    "\"Pets\",\"Ann Composer\"\r\n"
    "ACROSS,\"Feline\",\"CAT\",1,1,1\r\n"
    "DOWN,\"It gives milk\",\"COW\",1,1,1\r\n"
    "DOWN,\"Bath\",\"TUB\",3,1,2\r\n"
    "ACROSS,\"Spider's work\",\"WEB\",1,3,3\r\n";

class GridsmithTest : public FakeHostTest {
protected:
    // Takes the arguments without the program's name. Both streams are flushed so that buffered
    // text has reached the fake before a test reads it.
    int run(std::vector<std::string> arguments) {
        const int status = gridsmith_main(arguments);
        dos::std_out().flush();
        dos::std_err().flush();
        return status;
    }
    std::string err() { return fake.stderr_text(); }
};

TEST_F(GridsmithTest, HelpVersionAndUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* in_stdout;  // found in standard output ("" for none expected)
        const char* in_stderr;
    } cases[] = {
        {{"--help"}, 0, "Usage: gridsmith COMMAND [OPTIONS] FILE...", ""},
        {{"-h"}, 0, "  check    report every fault", ""},
        {{"--version"}, 0, "gridsmith (Gridsmith) 1.0\n", ""},
        {{"help"}, 0, "Commands:\n", ""},
        {{"help", "check"}, 0, "Usage: gridsmith check [--json] [--rules=american|british] [--strict] FILE...", ""},
        {{"check", "--help"}, 0, "  -r, --rules=RULES", ""},
        {{}, 2, "", "gridsmith: no command given\nUsage: gridsmith COMMAND"},
        {{"frobnicate"}, 2, "", "gridsmith: no such command 'frobnicate'\n"},
        {{"--frobnicate"}, 2, "", "gridsmith: unrecognized option '--frobnicate'\n"},
        {{"help", "frobnicate"}, 2, "", "gridsmith: no such command 'frobnicate'\n"},
        {{"check"}, 2, "", "gridsmith check: no data file given\nUsage: gridsmith check [--json]"},
        {{"check", "--colour", "a.grd"}, 2, "", "gridsmith check: unrecognized option '--colour'\n"},
        {{"check", "--rules=french", "a.grd"}, 2, "", "unknown rules 'french': american or british\n"},
        {{"export", "--charset=utf-8", "a.grd", "a.puz"}, 2, "", "unknown charset 'utf-8': iso-8859-1 or windows-1252\n"},
        {{"export", "--charset=windows-1252", "a.grd", "a.ipuz"}, 2, "", "--charset goes with the .puz format only\n"},
    };
    // An empty expected text is found in any output, so the two searches prove nothing for "". The
    // check after them does: with status 2 standard output must be empty, otherwise standard error
    // must be.
    for (const Case& c : cases) {
        fake.clear_output();
        // The case without arguments has no element 0 to name it by.
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(run(c.arguments), c.status) << name;
        EXPECT_NE(out().find(c.in_stdout), std::string::npos) << name << ": " << out();
        EXPECT_NE(err().find(c.in_stderr), std::string::npos) << name << ": " << err();
        if (c.status == 2) {
            EXPECT_EQ(out(), "") << name;
        } else {
            EXPECT_EQ(err(), "") << name;
        }
    }
}

TEST_F(GridsmithTest, CheckReadsHostPathsAndStandardInput) {
    fake.add_directory("/work/Long Directory Name");
    // The fake's current directory is /work, as the relative names given to run() show. The spaces
    // in the path must come through unchanged.
    fake.add_file("/work/Long Directory Name/pets puzzle.grd", pets);
    EXPECT_EQ(run({"check", "--json", "Long Directory Name/pets puzzle.grd"}), 0);
    // The length given to substr is that of the expected text, here cut off inside "height";
    // change the two together.
    EXPECT_EQ(out().substr(0, 60), "{\"file\":\"Long Directory Name/pets puzzle.grd\",\"width\":3,\"hei");
    fake.clear_output();
    fake.set_standard_input(pets);
    EXPECT_EQ(run({"check", "-"}), 0);
    EXPECT_EQ(out().substr(0, 42), "-: 3 x 3, \"Pets\" by Ann Composer\n  clues  ");
    EXPECT_EQ(err(), "");
    // Progress only when asked for, on standard error.
    fake.clear_output();
    // With --json the progress line must stay off standard output, where it would break up the
    // JSON.
    EXPECT_EQ(run({"check", "--verbose", "--json", "Long Directory Name/pets puzzle.grd"}), 0);
    EXPECT_EQ(err(), "gridsmith check: reading Long Directory Name/pets puzzle.grd\n");
}

TEST_F(GridsmithTest, FilesThatCannotBeReadGiveStatusTwo) {
    fake.add_file("/work/pets.grd", pets);
    fake.add_directory("/work/folder");
    fake.add_file("/work/locked.grd", pets);
    fake.fail_open("/work/locked.grd", dos::HostError::denied);
    // The sound file comes last on purpose: three failures before it must neither stop the run nor
    // be forgotten in the final status.
    EXPECT_EQ(run({"check", "--json", "missing.grd", "folder", "locked.grd", "pets.grd"}), 2);
    EXPECT_EQ(err(), "gridsmith: missing.grd: No such file or directory\n"
                     "gridsmith: folder: Is a directory\n"
                     "gridsmith: locked.grd: Permission denied\n");
    // The readable file is still checked.
    EXPECT_EQ(out().find("{\"file\":\"pets.grd\""), 0u);
}

TEST_F(GridsmithTest, StatusOfFaultsAndWarnings) {
    // A grid with a phantom word: a warning, an error only with --strict.
    fake.add_file("/work/phantom.grd", "3,2\n\"T\",\"A\"\nDOWN,\"c\",\"AB\",1,1,1\nDOWN,\"c\",\"CD\",2,1,2\n");
    // CAT and DOG both start in the cell at 1,1, which cannot hold C and D at once.
    fake.add_file("/work/clash.grd", "3,3\n\"T\",\"A\"\nACROSS,\"c\",\"CAT\",1,1,1\nDOWN,\"c\",\"DOG\",1,1,1\n");
    fake.add_file("/work/pets.grd", pets);
    // The case of three files has the clash in the middle, so a sound file after it must not set
    // the status back to 0.
    struct Case {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"check", "pets.grd"}, 0},
        {{"check", "phantom.grd"}, 0},
        {{"check", "--strict", "phantom.grd"}, 1},
        {{"check", "-s", "pets.grd"}, 0},
        {{"check", "clash.grd"}, 1},
        {{"check", "pets.grd", "clash.grd", "pets.grd"}, 1},
        {{"check", "--rules=american", "pets.grd"}, 0},
        {{"check", "--strict", "--rules=american", "pets.grd"}, 1},  // the centre cells are unchecked
    };
    for (const Case& c : cases) {
        fake.clear_output();
        EXPECT_EQ(run(c.arguments), c.status) << c.arguments.back() << "\n" << err();
    }
}

TEST_F(GridsmithTest, OneClueTooManyIsAFaultAtItsLine) {
    // GRD ends the program there; check reports it and the clues before it.
    std::string text = "3,3\n\"T\",\"A\"\n";
    for (int i = 0; i < max_clues; ++i) text += "ACROSS,\"c\",\"CAT\",1,0,1\n";  // no position: not placed
    fake.add_file("/work/full.grd", text + "\nDOWN,\"d\",\"COW\",1,1,1\n");
    EXPECT_EQ(run({"check", "--json", "full.grd"}), 1);
    EXPECT_NE(out().find("\"clues\":{\"total\":32767,"), std::string::npos);
    EXPECT_NE(out().find("{\"line\":32771,\"column\":0,\"message\":\"Too many clues: a data file holds at most 32767\"}"),
              std::string::npos);
}

TEST_F(GridsmithTest, ALineWithAFaultIsLeftOutAfterThousandsOfFaults) {
    // 5000 lines of 10 faults each pass the reader's own count of 32767; a
    // faulty line after them is still left out, not placed as a clue.
    std::string text = "3,3\n\"T\",\"A\"\n";
    for (int i = 0; i < 5000; ++i) text += "ACROSS\n";
    fake.add_file("/work/faults.grd", text + "ACROSS,\"c\",\"CAT\",1,1\n");
    EXPECT_EQ(run({"check", "--json", "faults.grd"}), 1);
    // Just the start of the output is shown on failure, as the list of errors is very long.
    EXPECT_NE(out().find("\"clues\":{\"total\":0,"), std::string::npos) << out().substr(0, 200);
    EXPECT_NE(out().find("{\"line\":5003,\"column\":22,\"message\":\"Separator expected\"},"
                         "{\"line\":5003,\"column\":0,\"message\":\"1 more error on line 5003\"}]"),
              std::string::npos);
}

TEST_F(GridsmithTest, JsonOneObjectALine) {
    fake.add_file("/work/pets.grd", pets);
    fake.add_file("/work/clash.grd", "3,3\n\"T\",\"A\"\nACROSS,\"c\",\"CAT\",1,1,1\nDOWN,\"c\",\"DOG\",1,1,1\n");
    EXPECT_EQ(run({"check", "-j", "pets.grd", "clash.grd"}), 1);
    const std::string text = out();
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // Column 10 is where the DOG field starts, after `DOWN,"c",`. The message counts cells from 0,
    // so 1,1 in the file is 0, 0 here. The brackets around the entry show that it is the sole
    // error.
    EXPECT_NE(text.find("\"errors\":[{\"line\":4,\"column\":10,\"message\":\"Cannot place `DOG' at 0, 0: occupied "
                        "cell (character 1); the cell holds the C of `CAT' (line 3)\"}]"),
              std::string::npos);
    EXPECT_EQ(err(), "");  // JSON holds the faults
}

TEST_F(GridsmithTest, APictureOnlyOnATerminal) {
    fake.add_file("/work/pets.grd", pets);
    EXPECT_EQ(run({"check", "pets.grd"}), 0);
    EXPECT_EQ(out().find("grid"), std::string::npos);
    fake.clear_output();
    // The one change from the run above, so the picture can come from nothing else. In it the
    // corners, where two words cross, are checked, and the middle cell of each word is not.
    fake.set_terminal(dos::StandardStream::output, true);
    EXPECT_EQ(run({"check", "pets.grd"}), 0);
    EXPECT_NE(out().find("  grid         . o .\n"
                         "               o # o\n"
                         "               . o .\n"
                         "               (# block, . checked, o unchecked)\n"),
              std::string::npos)
        << out();
}

}  // namespace
