/*
 * Drives a whole conversion in-process: a test puts puzzle files into the fake host, hands a
 * command tail to the parser, converts, and compares the exit status, the data file and the two
 * output streams. The parser leaves its results in the global converter settings, which the
 * conversion then reads. Tests that try several cases call SetUp again before each, so that
 * settings and output start afresh.
 */
#include "converter/driver.h"

#include <string>

#include "common/switches.h"
#include "converter/options.h"
#include "converter/tests/fixture.h"

namespace {

// The blank in the middle leaves only one-letter runs in the second row and second column, which
// the search passes over. The whole words are CAT and WEN across, COW and TON down.
const char* const matrix_bytes = "\"CAT\"\r\n\"O O\"\r\n\"WEN\"\r\n";
// CAT has no clue here, and two solutions are in lower case though the data file must show them in
// upper case.
const char* const clue_bytes = "\"Small\",3\r\n\"cow\",\"Cattle\"\r\n\"TON\",\"Weight\"\r\n\"wen\",\"Cyst\"\r\n";
// Clues keep the clue file's order, with column before row, both counted from 1: TON starts in the
// third column of the first row, hence 3,1.
const char* const written =
    "3,3\r\n\"Small\",\"Ann\"\r\n"
    "DOWN,\"Cattle\",\"COW\",1,1,0\r\n"
    "DOWN,\"Weight\",\"TON\",3,1,0\r\n"
    "ACROSS,\"Cyst\",\"WEN\",1,3,0\r\n";
const char* const old_file = "1,1\r\n\"Old\",\"\"\r\n";

class Driver : public ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        fake.add_file("/work/P.PUZ", matrix_bytes);
        fake.add_file("/work/P.CLU", clue_bytes);
    }
    // Parses the command tail and converts; the status the run ends with.
    int run(const char* tail) {
        // A negative status from exit_status_of means the code returned without ending the
        // program; the value of convert_puzzle then counts.
        int returned = -1;
        int status = exit_status_of([&] {
            parse_command_line(tail);
            returned = convert_puzzle();
        });
        return status >= 0 ? status : returned;
    }
};

TEST_F(Driver, ConvertsThePuzzleIntoADataFile) {
    EXPECT_EQ(run(" /AUTHOR=\"Ann\" p.txt"), exit_done);
    EXPECT_EQ(fake.file("/work/P.GRD"), written);
    EXPECT_EQ(out(), "Reading matrix from P.PUZ\nReading clues from P.CLU\n3 clues read, dimensions 3 by 3\n"
                     "0 errors detected\nSaving clues to P.GRD\n");
    // An unmatched word is only a warning: the run still ends with exit_done and counts 0 errors.
    EXPECT_EQ(err(), "Warning: solution CAT not found\n");
}

TEST_F(Driver, FaultsInThePuzzleFilesStopWithStatus3) {
    fake.add_file("/work/P.CLU", "\"Small\",3\r\n\"c0w\",\"Cattle\"\r\n");
    EXPECT_EQ(run(" P"), exit_input_faults);
    EXPECT_FALSE(fake.exists("/work/P.GRD"));

    // Brings back the good clue file and empties the output, so that the matrix fault is the only
    // one and out() shows the second run alone.
    SetUp();
    fake.add_file("/work/P.PUZ", "\"CAT\" X\r\n");
    EXPECT_EQ(run(" P"), exit_input_faults);
    EXPECT_EQ(out(), "Reading matrix from P.PUZ\n");  // the clue file is not read
    EXPECT_FALSE(fake.exists("/work/P.GRD"));
}

struct Answer {
    const char* keys;
    bool replaced;
    const char* question_and_answer;
};

TEST_F(Driver, AnExistingDataFileIsReplacedOnlyOnYes) {
    const Answer answers[] = {
        {"y", true, "P.GRD exists - overwrite? Y\n"},
        {"x\rY", true, "P.GRD exists - overwrite? Y\n"},  // other keys are passed over
        {"n", false, "P.GRD exists - overwrite? N\n"},
        {"q", false, "P.GRD exists - overwrite? N\nNo answer before the end of the input: taken as No\n"},
        {"", false, "P.GRD exists - overwrite? N\nNo answer before the end of the input: taken as No\n"},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.keys);
        SetUp();
        // The lower-case name must be found as the existing P.GRD, and a replacement must land in
        // it.
        fake.add_file("/work/p.grd", old_file);
        fake.queue_keys(a.keys);
        // /OVERWRITE does not suppress the question, and declining still ends with exit_done.
        EXPECT_EQ(run(" /OVERWRITE /AUTHOR=\"Ann\" P"), exit_done);
        EXPECT_EQ(fake.file("/work/p.grd"), a.replaced ? written : old_file);
        EXPECT_NE(err().find(a.question_and_answer), std::string::npos) << err();
    }
}

TEST_F(Driver, AFailedSaveKeepsTheOldFileAndEndsWithStatus1) {
    fake.add_file("/work/P.GRD", old_file);
    fake.queue_keys("y");
    fake.fail_writes_after(10);
    EXPECT_EQ(run(" P"), exit_fatal);
    EXPECT_EQ(fake.file("/work/P.GRD"), old_file);
    EXPECT_NE(err().find("\nUnable to write clues to P.GRD: No space left on device; the file was left as it was\n"), std::string::npos);
}

TEST_F(Driver, AFailedFirstSaveLeavesNoFileAndSaysNothingWasKept) {
    fake.fail_writes_after(10);
    EXPECT_EQ(run(" P"), exit_fatal);
    EXPECT_FALSE(fake.exists("/work/P.GRD"));
    EXPECT_NE(err().find("\nUnable to write clues to P.GRD: No space left on device\n"), std::string::npos) << err();
    // With no earlier file, the message must not claim that one was kept.
    EXPECT_EQ(err().find("left as it was"), std::string::npos) << err();
}

TEST_F(Driver, AskYesNoWithoutAQuestion) {
    fake.queue_keys("N");
    EXPECT_FALSE(ask_yes_no(nullptr));
    fake.queue_keys("y");
    const char* empty = "";
    EXPECT_TRUE(ask_yes_no(empty));
    // Without a question only the answer is echoed, in upper case after a blank; the text of both
    // calls has gathered here.
    EXPECT_EQ(err(), " N\n Y\n");
}

struct CommandLine {
    const char* tail;
    const char* author;  // null: none
    bool required, log, memorandum, overwrite;
    const char* bar;  // the bar list's elements, joined
};

// Brackets keep the element boundaries visible: two elements ( and ) give [(][)], a single one
// would give [()].
std::string joined(const ParamNode* node) {
    std::string text;
    for (; node; node = node->next.get()) text += "[" + node->text + "]";
    return text;
}

TEST_F(Driver, SwitchesBeforeAndAfterTheName) {
    // A later switch overrides an earlier one: /NOAUTHOR drops the name, /nol undoes /l. Unquoted
    // list text is raised to upper case, quoted text is kept.
    const CommandLine lines[] = {
        {" P", nullptr, false, false, false, false, ""},
        {" /AUTHOR P /AUTHOR=\"Jo\"", "Jo", true, false, false, false, ""},
        {" /AUTHOR=\"Jo\" /NOAUTHOR P", nullptr, false, false, false, false, ""},
        {" /l /m /o P /nol", nullptr, false, false, true, true, ""},
        {" /BAR=x P", nullptr, false, false, false, false, "[X]"},
        {" /B=(\")\",\"(\") P /BAR=\"y\"", nullptr, false, false, false, false, "[y]"},  // the last list counts
        {" /B=(\")\",\"(\") P", nullptr, false, false, false, false, "[(][)]"},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.tail);
        SetUp();
        parse_command_line(l.tail);
        EXPECT_STREQ(converter.data_file, "P");
        EXPECT_EQ(converter.author.value_or("(none)"), l.author ? l.author : "(none)");
        EXPECT_EQ(converter.author_required, l.required);
        EXPECT_EQ(converter.log, l.log);
        EXPECT_EQ(converter.memorandum, l.memorandum);
        EXPECT_EQ(converter.overwrite, l.overwrite);
        EXPECT_EQ(joined(converter.bar_list.get()), l.bar);
    }
}

}  // namespace
