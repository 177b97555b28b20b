/*
 * Checks how clue files are read, reported on, saved and sorted, with a fake host standing in for
 * the file system and the standard streams. Most reading tests hand a text to load, which stores
 * it as a file and runs load_clues on it; the outcome is then read from the global puzzle,
 * error_count and the captured output. Later tests put a sink in place of the caret report to see
 * the line and column of each fault. The puzzle is shared and a load adds to its clues, so a case
 * that counts clues needs an empty puzzle first.
 */
#include "common/data_file.h"

#include "common/diagnostics.h"
#include "fixture.h"

namespace {

class DataFile : public FakeHostTest {
protected:
    // Loads `text` as PUZZLE.GRD; returns load_clues' result, or the exit
    // status when it ended the program (as 100 + status).
    int load(const std::string& text, dos::TextFile* echo = nullptr) {
        // The bare name given to load_clues is looked up in /work, the fake host's current
        // directory.
        fake.add_file("/work/PUZZLE.GRD", text);
        bool result = false;
        int status = exit_status_of([&] { result = load_clues("PUZZLE.GRD", echo); });
        // Adding 100 keeps the two outcomes apart: 0 or 1 is what load_clues returned, while 101
        // means the program ended with status 1.
        return status >= 0 ? 100 + status : result;
    }
    std::string err() { return fake.stderr_text(); }
};

// A clean file that also holds a blank line, which is skipped, and a lower-case direction, which
// is accepted like ACROSS.
const char* const good =
    "3,2\r\n"
    "\"Tiny\",\"Ann\"\r\n"
    "\r\n"
    "ACROSS,\"Feline\",\"CAT\",1,1,1\r\n"
    "down,\"Computer\",\"pc\",3,1,2\r\n";

TEST_F(DataFile, ReadsSizeTitleAndClues) {
    EXPECT_EQ(load(good), 1);
    EXPECT_EQ(out(), "Reading clues from PUZZLE.GRD\n2 clues read, dimensions 3 by 2\n0 errors detected\n");
    EXPECT_EQ(puzzle.width, 3);
    EXPECT_EQ(puzzle.height, 2);
    EXPECT_EQ(*puzzle.title, "Tiny");
    EXPECT_EQ(*puzzle.author, "Ann");
    ASSERT_EQ(puzzle.clues.size(), 2u);
    const Clue& down = puzzle.clues[1];
    EXPECT_EQ(down.direction, direction_down);
    EXPECT_EQ(*down.clue_text, "Computer");
    EXPECT_EQ(*down.solution, "pc");  // strings keep their case
    // The file gives column 3, row 1, number 2. Positions count from 1 in the file and from 0 in
    // memory, so they become 2 and 0; the clue number is kept as it is.
    EXPECT_EQ(down.column, 2);
    EXPECT_EQ(down.row, 0);
    EXPECT_EQ(down.number, 2);
}

TEST_F(DataFile, FaultsAreReportedCountedAndTheClueKept) {
    struct Case {
        const char* line;
        const char* report;
    } cases[] = {
        {"SIDEWAYS,\"c\",\"S\",1,1,1", "SIDEWAYS,\"c\",\"S\",1,1,1\n^\nInvalid direction SIDEWAYS\n"},
        {"ACROSS,NULL,\"S\",1,1,1", "ACROSS,NULL,\"S\",1,1,1\n       ^\nClue string expected\n"},
        {"ACROSS,\"c\" \"S\",1,1,1", "ACROSS,\"c\" \"S\",1,1,1\n           ^\nSeparator expected\n"},
        {"ACROSS,\"c\",S,1,1,1", "ACROSS,\"c\",S,1,1,1\n           ^\nSolution string expected\n"},
        {"ACROSS,\"c\",\"S\",x,1,1", "ACROSS,\"c\",\"S\",x,1,1\n               ^\nColumn number expected\n"},
        {"ACROSS,\"c\",\"S\",1,1,40000", "ACROSS,\"c\",\"S\",1,1,40000\n                   ^\n"
                                        "Number 40000 is too large (at most 32767)\n"},
        {"7", "7\n^\nDirection expected\n"},
    };
    // The scanner is not moved after a fault, so one fault may bring the
    // fields after it down too: the first report is the one that matters.
    for (const auto& c : cases) {
        // The fixture is set up again by hand for each row. Clues left by the row before would
        // otherwise make the count of one below fail.
        SetUp();
        fake.clear_output();
        // The fault stands on the third line, after a valid size and title, because faults in
        // those two end the program instead of being counted. In the NULL row the caret has seven
        // blanks before it, one for each character of "ACROSS,".
        EXPECT_EQ(load(std::string("1,1\n\"T\",\"A\"\n") + c.line + "\n"), 0) << c.line;
        std::string first = std::string("\rGRD - Error detected in clue file\n") + c.report;
        EXPECT_EQ(err().substr(0, first.size()), first) << c.line;
        EXPECT_EQ(puzzle.clues.size(), 1u) << c.line;
        EXPECT_GE(error_count, 1) << c.line;
        TearDown();
    }
}

// An unknown direction costs exactly one error, so the fields after it were read normally. Only
// the error line has a singular form; "1 clues" keeps its plural.
TEST_F(DataFile, OneFaultGivesTheSingularSummary) {
    EXPECT_EQ(load("1,1\n\"T\",\"A\"\nSIDEWAYS,\"c\",\"S\",1,1,1\n"), 0);
    EXPECT_EQ(err(), "\rGRD - Error detected in clue file\nSIDEWAYS,\"c\",\"S\",1,1,1\n^\nInvalid direction SIDEWAYS\n");
    EXPECT_EQ(out(), "Reading clues from PUZZLE.GRD\n1 clues read, dimensions 1 by 1\n1 error detected\n");
}

// expect_separator reports the fault without stepping on, so "S" is still the current token when
// the solution is read, and the missing comma counts once.
TEST_F(DataFile, MissingSeparatorReadsTheNextFieldFromTheSameToken) {
    EXPECT_EQ(load("1,1\n\"T\",\"A\"\nACROSS,\"c\" \"S\",1,1,1\n"), 0);
    EXPECT_EQ(error_count, 1);
    EXPECT_EQ(*puzzle.clues[0].solution, "S");
}

// The texts fail at different points: nothing but blanks and comments, a size without its height,
// a title without an author, and no title line at all.
TEST_F(DataFile, MissingDetailsAreFatal) {
    for (const char* text : {"", "\n  \n% only a comment\n", "13\n\"T\",\"A\"\n", "13,13\n\"T\"\n", "13,13\n"}) {
        SetUp();
        EXPECT_EQ(load(text), 101) << text;
        EXPECT_NE(err().find("\nUnable to read details of crossword\n"), std::string::npos) << text;
        TearDown();
    }
}

TEST_F(DataFile, UnopenableFileIsFatal) {
    EXPECT_EQ(exit_status_of([] { load_clues("NONE.GRD"); }), 1);
    EXPECT_EQ(err(), "\nUnable to open NONE.GRD to read clues\n");
}

// The step from 1-based to 0-based turns 0 into -1, the value for no position. Extra tokens on any
// of the three kinds of line give no report and leave the result at 1.
TEST_F(DataFile, PositionZeroMeansNoneAndExtraTokensAreIgnored) {
    EXPECT_EQ(load("5,5 extra\n\"T\",\"A\" more\nACROSS,\"c\",\"S\",0,0,1 trailing\n"), 1);
    EXPECT_EQ(puzzle.clues[0].column, -1);
    EXPECT_EQ(puzzle.clues[0].row, -1);
    EXPECT_EQ(err(), "");
}

// The piece beyond the reader's limit is taken as a line of its own, and it begins with no valid
// direction, so one clue in the file becomes two faulty records.
TEST_F(DataFile, OverlongLineIsSplitAndItsRestReported) {
    std::string clue(260, 'x');
    EXPECT_EQ(load("5,5\n\"T\",\"A\"\nACROSS,\"" + clue + "\",\"S\",1,1,1\n"), 0);
    EXPECT_EQ(puzzle.clues.size(), 2u);
    EXPECT_GE(error_count, 2);
}

// One word causes all nine errors. NULL is no string and the scanner stays on it, so the five
// fields from the clue text on and the four separators between them each fail there.
TEST_F(DataFile, LogEchoWritesEachClue) {
    EXPECT_EQ(load("2,2\n\"T\",\"A\"\nACROSS,\"c\",\"AB\",1,2,3\nDOWN,NULL,\"X\",1,1,1\n", &dos::std_out()), 0);
    // The faulty line's record is echoed as read: no clue text, no solution,
    // the fields after the fault left cleared.
    EXPECT_EQ(out(), "Reading clues from PUZZLE.GRD\nACROSS,\"c\",\"AB\",1,2,3\nDOWN,NULL,\"\",0,0,0\n"
                     "2 clues read, dimensions 2 by 2\n9 errors detected\n");
}

TEST_F(DataFile, SavedFileReadsBackTheSame) {
    puzzle.width = 4;
    puzzle.height = 3;
    puzzle.title = "Title";
    // Column 0 and row 2 are written as 1 and 3, the reverse of the step made in reading.
    Clue with_text{direction_across, "A clue", "WORD", 0, 2, 1};
    Clue without{direction_down, std::nullopt, std::nullopt, 3, 0, 2};
    puzzle.clues = {with_text, without};
    save_clues("OUT.GRD");
    EXPECT_EQ(fake.file("/work/OUT.GRD"),
              "4,3\r\n\"Title\",\"\"\r\nACROSS,\"A clue\",\"WORD\",1,3,1\r\nDOWN,\"\",\"\",4,1,2\r\n");
    EXPECT_EQ(out(), "Saving clues to OUT.GRD\n");
    // Without this the load would add to the two clues already there and the count would be four.
    puzzle = Puzzle{};
    fake.clear_output();
    EXPECT_TRUE(load_clues("OUT.GRD"));
    EXPECT_EQ(puzzle.clues.size(), 2u);
    // An absent text is saved as "", so it comes back present but empty: the file cannot tell the
    // two apart.
    EXPECT_EQ(*puzzle.clues[1].clue_text, "");
}

TEST_F(DataFile, FailedSaveLeavesTheOldFile) {
    fake.add_file("/work/OUT.GRD", "old");
    puzzle.width = puzzle.height = 1;
    fake.fail_writes_after(5);
    // write_data_file hands the failure back to its caller, whereas save_clues ends the program
    // with status 1.
    EXPECT_EQ(write_data_file("OUT.GRD"), SaveResult::write_failed);
    EXPECT_EQ(fake.file("/work/OUT.GRD"), "old");
    EXPECT_EQ(exit_status_of([] { save_clues("OUT.GRD"); }), 1);
    // A missing directory fails before anything is written, so it has a result of its own.
    EXPECT_EQ(write_data_file("NODIR\\OUT.GRD"), SaveResult::cannot_open);
}

// Sorting keeps clues of equal keys in their order and every text with its
// clue, already sorted or not.
TEST(ClueOperations, StableSortKeepsTiesAndTexts) {
    // Joins each text with its clue's direction, so a text that ended up with another clue shows
    // as well as a wrong order.
    auto texts_of = [](const std::vector<Clue>& clues) {
        std::string result;
        for (const auto& clue : clues) result += *clue.clue_text + (clue.direction ? "d" : "a") + " ";
        return result;
    };
    auto by_direction = [](const Clue& a, const Clue& b) { return a.direction < b.direction; };
    std::vector<Clue> clues;
    // Odd numbers go across and even ones down, so a stable sort must give 1, 3, 5 and then 0, 2,
    // 4.
    for (int i = 0; i < 6; ++i)
        clues.push_back({static_cast<std::int16_t>(i % 2 ? direction_across : direction_down),
                         "a text long enough to live outside the string itself " + std::to_string(i), "X", 0, 0, 0});
    stable_sort_clues(clues, by_direction);
    std::string once = texts_of(clues);
    stable_sort_clues(clues, by_direction);  // already in order: nothing moves
    EXPECT_EQ(texts_of(clues), once);
    std::string expected;
    for (int i : {1, 3, 5, 0, 2, 4})
        expected += "a text long enough to live outside the string itself " + std::to_string(i) + (i % 2 ? "a " : "d ");
    EXPECT_EQ(once, expected);
    std::vector<Clue> none;
    stable_sort_clues(none, by_direction);
    EXPECT_TRUE(none.empty());
    // Any mix of cycles and ties ends as a stable sort of the clues themselves would.
    auto by_number = [](const Clue& a, const Clue& b) { return a.number < b.number; };
    // The fixed seed makes the same 200 lists on every run, so a failing round can be repeated.
    unsigned seed = 7;
    for (int round = 0; round < 200; ++round) {
        std::vector<Clue> mixed;
        // Lengths run from 1 to 12 while the numbers are 0 to 7, so a list of nine or more is sure
        // to hold ties. The number comes from bits 16 to 18 because the lowest bits of such a
        // generator repeat after a few steps.
        for (int i = 0, count = 1 + round % 12; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            mixed.push_back({direction_across, "clue " + std::to_string(i), "X", 0, 0,
                             static_cast<std::int16_t>(seed >> 16 & 7)});
        }
        std::vector<Clue> expected_order = mixed;
        std::stable_sort(expected_order.begin(), expected_order.end(), by_number);
        stable_sort_clues(mixed, by_number);
        EXPECT_EQ(texts_of(mixed), texts_of(expected_order)) << "round " << round;
    }
}

// There is no fixture here, so the puzzle is reset by hand. The width is needed for cell numbers:
// row 1 times 10 plus column 2 gives 12.
TEST(ClueOperations, OrdersAndSolutions) {
    puzzle = Puzzle{};
    puzzle.width = 10;
    Clue a{direction_down, "", "x", 2, 1, 5};
    Clue b{direction_across, "", "x", 2, 1, 9};
    Clue c{direction_across, "", "x", 0, 2, 1};
    EXPECT_EQ(clue_cell(a), 12);
    // Placing goes by cell, then across before down: b precedes a in cell 12, and precedes c in
    // cell 20 despite its higher number. Listing puts across before down whatever the numbers,
    // then goes by number, so c (1) comes before b (9).
    EXPECT_GT(placing_order(a, b), 0);
    EXPECT_LT(placing_order(b, c), 0);
    EXPECT_LT(listing_order(b, a), 0);
    EXPECT_LT(listing_order(c, b), 0);
    struct Case {
        const char* solution;
        bool valid;
        bool valid_with_unknowns;  // where `?` is a letter still to choose
        const char* normalised;
    } cases[] = {
        {"washed\tout", true, true, "WASHED OUT"}, {"", false, false, ""}, {"AT&T", false, false, "AT&T"},
        {"abc", true, true, "ABC"}, {"\xe9t\xe9", false, false, "\xe9T\xe9"}, {"c?t", false, true, "C?T"},
        {"???", false, true, "???"}, {"?-?", false, false, "?-?"},
    };
    // Validity is asked of the text as typed, so lower case and a tab must pass. Normalising does
    // not depend on validity: it raises a to z, turns the tab into a blank and leaves other
    // characters, such as code 0xE9, alone.
    for (const auto& s : cases) {
        Clue clue{direction_across, "", s.solution, 0, 0, 0};
        EXPECT_EQ(valid_solution(clue), s.valid) << s.solution;
        EXPECT_EQ(valid_solution(clue, Unknowns::allowed), s.valid_with_unknowns) << s.solution;
        EXPECT_EQ(normalise_solution(clue), s.normalised) << s.solution;
    }
    Clue absent;
    absent.solution.reset();
    EXPECT_FALSE(valid_solution(absent));
    Cell cell{'X', 4};
    blank_cell(cell);
    EXPECT_EQ(cell.letter, ' ');
    EXPECT_EQ(cell.number, -1);
}

}  // namespace

namespace {

class DataFileAfterEarlierFaults : public FakeHostTest {};

// The second load returns true although the first left error_count at 1, so the result rests on
// the faults of that one file. The two clues are one from each file, the faulty one included.
TEST_F(DataFileAfterEarlierFaults, AReaderJudgesOnlyItsOwnFaults) {
    fake.add_file("/work/BAD.GRD", "2,2\n\"T\",\"A\"\nSIDEWAYS,\"c\",\"S\",1,1,1\n");
    fake.add_file("/work/GOOD.GRD", "2,2\n\"T\",\"A\"\nACROSS,\"c\",\"S\",1,1,1\n");
    EXPECT_FALSE(load_clues("BAD.GRD"));
    EXPECT_EQ(error_count, 1);
    EXPECT_TRUE(load_clues("GOOD.GRD"));
    EXPECT_EQ(puzzle.clues.size(), 2u);
}

}  // namespace

namespace {

struct Report {
    int line, column;
    std::string message;
    bool operator==(const Report&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Report;
// a failed comparison then prints as line:column: message.
void PrintTo(const Report& r, std::ostream* os) { *os << r.line << ":" << r.column << ": " << r.message; }

// The first fault of each line, as a sink hears them: the scanner is not
// moved after a fault, so the fields after it may be reported too.
std::vector<Report> reports;
// A sink is a plain function pointer and cannot capture, hence the global list. It is given no
// line number, so that comes from data_file_line. Comparing with the last entry is enough because
// lines are read in rising order.
void first_of_each_line(int column, const char* message) {
    if (reports.empty() || reports.back().line != data_file_line()) reports.push_back({data_file_line(), column, message});
}

class DataFileSink : public DataFile {
protected:
    void SetUp() override {
        DataFile::SetUp();
        // The list outlives a test, so faults heard in an earlier one must be dropped.
        reports.clear();
        set_scan_error_sink(first_of_each_line);
    }
};

TEST_F(DataFileSink, IsToldEachFaultWithItsLineAndColumn) {
    const char* text =
        "% a comment first\r\n"
        "\r\n"
        "5,5\r\n"
        "\"T\",\"A\"\r\n"
        "ACROSS,\"c\",\"CAT\",1,1,1\r\n"
        "\r\n"
        "ACROSS,\"c\",  CAT,1,2,2\r\n"
        "DOWN,\"d\",\"DOG\",4,1,40000\r\n";
    EXPECT_EQ(load(text), 0);
    EXPECT_EQ(err(), "");  // nothing of the caret report
    EXPECT_EQ(reports, (std::vector<Report>{{7, 14, "Solution string expected"},
                                            {8, 20, "Number 40000 is too large (at most 32767)"}}));
    ASSERT_EQ(puzzle.clues.size(), 3u);
    EXPECT_EQ(puzzle.clues[0].source_line, 5);
    // The source column is that of the solution's opening quote: 7 characters for the direction
    // and 4 for the clue text come before it.
    EXPECT_EQ(puzzle.clues[0].source_column, 12);
    EXPECT_EQ(puzzle.clues[2].source_line, 8);
    EXPECT_EQ(puzzle.clues[2].source_column, 10);
}

TEST_F(DataFileSink, ALineLongerThanTheLimitIsStillOneLine) {
    // A 300-character comment comes in two pieces: the second is read as a
    // clue (a fault), and the clue after them is line 4.
    const std::string text = "3,3\n\"T\",\"A\"\n%" + std::string(299, 'x') + "\nACROSS,\"c\",\"CAT\",1,1,1\n";
    EXPECT_EQ(load(text), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].line, 3);
    // The last clue is taken because the second piece of the comment left a record of its own
    // before it.
    EXPECT_EQ(puzzle.clues.back().source_line, 4);
}

}  // namespace
