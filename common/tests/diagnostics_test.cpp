// Error reports with their caret, the exit code, ignore_rest and the field
// predicates, plural_suffix, and the fatal reporters.
#include "common/diagnostics.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "common/scanner.h"
#include "platform/dos.h"
#include "platform/fake_services.h"

namespace {

const char* const clue_header = "GRD - Error detected in clue file\n";

// Filled only by record_cleanup, when the exit chain runs it. A test that counts the entries has
// to clear the list before each run, or calls from an earlier run would be counted again.
std::vector<std::string> cleanups_run;
void record_cleanup() { cleanups_run.push_back("cleanup"); }

class DiagnosticsTest : public ::testing::Test {
protected:
    // The fake goes in first, so whatever the resets or the test itself ask of the host reaches
    // it. reset_scanner also sets the error count back to 0, which lets the tests expect absolute
    // counts.
    void SetUp() override {
        dos::install_services(&fake);
        reset_scanner();
        dos::reset_exit_chain();
        cleanups_run.clear();
    }
    // The fake is a member and dies with the fixture, so the installed pointer to it is withdrawn
    // here, after the exit chain has been emptied of what the test registered.
    void TearDown() override {
        dos::reset_exit_chain();
        dos::install_services(nullptr);
    }

    // Starts `text` and steps `steps` tokens on.
    void scan_to(const char* header, const std::string& text, int steps, int exit_code) {
        // The copy has to outlive the scan, because callers pass temporaries. Assigning to line_
        // can move or overwrite the earlier text, so scan_start must follow before any other
        // scanner call.
        line_ = text;
        // scan_start already reads the first token, so steps 0 leaves that one current and steps 1
        // the second.
        scan_start(header, line_.c_str(), false, exit_code);
        for (int i = 0; i < steps; ++i) scan_next();
    }

    // Runs `action`, which must end the program; returns its exit status.
    int exit_status_of(const std::function<void()>& action) {
        // A negative status means that the action returned. ADD_FAILURE records this without
        // stopping the test, and the negative value then fails the caller's comparison as well.
        int status = dos::exit_status_of(action);
        if (status < 0) ADD_FAILURE() << "the program did not end";
        return status;
    }

    dos::FakeServices fake;
    std::string line_;  // the scanner keeps pointers into the text
};

// ------------------------------------------------------------ the report

struct ReportCase {
    const char* name;
    const char* header;
    const char* text;
    int steps;  // scan_next calls after scan_start
    const char* expected;
};

// The caret line repeats tabs and newlines of the text and puts a space for other characters. In
// "/LOG /NO" the tokens are /, LOG, / and NO, so three steps reach NO at offset 6 and six spaces
// precede the caret. A text without a newline gets one after it; "ONE\nTWO" holds one already, so
// the padding, three spaces and a newline, follows TWO directly. Past the last token, token_text
// still holds the previous one, hence "Message 1" and "Message X".
const ReportCase report_cases[] = {
    {"switch on the command line", "GRDEDIT, Error detected in preference file\n", "/LOG /NO", 3,
     "\rGRDEDIT, Error detected in preference file\n/LOG /NO\n      ^\nMessage NO\n"},
    {"caret after tabs", clue_header, "\tACROSS,\t\"Fruit\"\n", 2,
     "\rGRD - Error detected in clue file\n\tACROSS,\t\"Fruit\"\n\t       \t^\nMessage Fruit\n"},
    {"caret after the last token at the end", clue_header, "ACROSS 1", 2,
     "\rGRD - Error detected in clue file\nACROSS 1\n        ^\nMessage 1\n"},
    {"caret at the newline a comment leaves", clue_header, "X % note\n", 1,
     "\rGRD - Error detected in clue file\nX % note\n        ^\nMessage X\n"},
    {"newline inside the text is copied", clue_header, "ONE\nTWO", 1,
     "\rGRD - Error detected in clue file\nONE\nTWO   \n^\nMessage TWO\n"},
    {"first token", clue_header, "  WORD\n", 0,
     "\rGRD - Error detected in clue file\n  WORD\n  ^\nMessage WORD\n"},
};

TEST_F(DiagnosticsTest, ReportShowsTheLineWithACaretUnderTheToken) {
    for (const ReportCase& c : report_cases) {
        SCOPED_TRACE(c.name);
        fake.clear_output();
        // The exit code -1 makes scan_error return, so one test can go through the whole table.
        scan_to(c.header, c.text, c.steps, -1);
        scan_error("Message %s", token_text);
        EXPECT_EQ(fake.stderr_text(), c.expected);
    }
    EXPECT_EQ(fake.stdout_text(), "");
}

// scan_error returns the running count, and each report stands alone with its own header and line.
// Only reset_scanner clears the count; scan_start does not, so an error in a second text is number
// three.
TEST_F(DiagnosticsTest, HeaderIsRepeatedAndErrorsAreCounted) {
    scan_to(clue_header, "A B", 0, -1);
    EXPECT_EQ(scan_error("first"), 1);
    scan_next();
    EXPECT_EQ(scan_error("second %d", 2), 2);
    EXPECT_EQ(error_count, 2);
    EXPECT_EQ(fake.stderr_text(),
              "\rGRD - Error detected in clue file\nA B\n^\nfirst\n"
              "\rGRD - Error detected in clue file\nA B\n  ^\nsecond 2\n");
    // The count carries over to the next text.
    scan_to(clue_header, "C", 0, -1);
    EXPECT_EQ(scan_error("third"), 3);
}

TEST_F(DiagnosticsTest, HeaderIsAnOwnedCopy) {
    std::string header = "GRDCNV - Error detected in clue file\n";
    scan_to(header.c_str(), "X", 0, -1);
    // The new value has the same length and overwrites the characters in place, so a scanner that
    // had kept the caller's pointer would print question marks.
    header.assign(header.size(), '?');
    scan_error("bad");
    EXPECT_EQ(fake.stderr_text(), "\rGRDCNV - Error detected in clue file\nX\n^\nbad\n");
}

TEST_F(DiagnosticsTest, NegativeExitCodeCountsAndReturns) {
    for (int exit_code : {-1, -2, -32768}) {
        SCOPED_TRACE(exit_code);
        // Without this reset the second pass would return 2, since the count survives scan_start.
        reset_scanner();
        scan_to(clue_header, "X", 0, exit_code);
        EXPECT_EQ(scan_error("counted"), 1);
    }
}

// Zero counts as an exit code here: only a negative value makes scan_error return. The report must
// be written before the program ends, and the registered cleanup must run.
TEST_F(DiagnosticsTest, ExitCodeZeroOrMoreEndsTheProgramThroughTheExitChain) {
    for (int exit_code : {0, 2, 4}) {
        SCOPED_TRACE(exit_code);
        fake.clear_output();
        cleanups_run.clear();
        // Registered anew in each pass and still expected to run just once, so a finished exit
        // must leave no entry behind for the next pass.
        ASSERT_TRUE(dos::register_cleanup(record_cleanup));
        scan_to("GRD, Error detected in preference file\n", "/SOLV", 1, exit_code);
        EXPECT_EQ(exit_status_of([] { scan_error("Unknown switch %s", token_text); }), exit_code);
        EXPECT_EQ(fake.stderr_text(),
                  "\rGRD, Error detected in preference file\n/SOLV\n ^\nUnknown switch SOLV\n");
        EXPECT_EQ(cleanups_run.size(), 1u);
    }
}

// Starting from 32766, the first error raises the count to 32767 and the second leaves it there. A
// count that wrapped could reach zero and look like a text without errors.
TEST_F(DiagnosticsTest, ErrorCountNeverWrapsToZero) {
    scan_to(clue_header, "X", 0, -1);
    error_count = INT16_MAX - 1;
    scan_error("one");
    scan_error("two");
    EXPECT_EQ(error_count, INT16_MAX);
}

// ------------------------------------------------------------ ignore_rest and the predicates

TEST_F(DiagnosticsTest, IgnoreRestReportsEveryTokenLeft) {
    // One step makes B current, so A counts as used. What is left is B, the quoted string as a
    // single token, and 12: three reports with carets at offsets 2, 4 and 10.
    scan_to(clue_header, "A B \"c d\" 12", 1, -1);
    ignore_rest();
    EXPECT_EQ(token_kind, kind_end);
    EXPECT_EQ(error_count, 3);
    const std::string report = "\rGRD - Error detected in clue file\nA B \"c d\" 12\n";
    EXPECT_EQ(fake.stderr_text(), report + "  ^\nB ignored\n" + report + "    ^\nc d ignored\n" +
                                      report + "          ^\n12 ignored\n");
}

// B is reported, but the lone exclamation mark ends the text for ignore_rest: neither the mark nor
// C and D add to the count.
TEST_F(DiagnosticsTest, IgnoreRestStopsAtALoneExclamationMark) {
    scan_to(clue_header, "A B ! C D", 1, -1);
    ignore_rest();
    EXPECT_EQ(error_count, 1);
    EXPECT_EQ(fake.stderr_text().find("C ignored"), std::string::npos);
}

// ignore_rest reports through the same path as scan_error, so with exit code 2 the report on EXTRA
// does not return and MORE is never reached.
TEST_F(DiagnosticsTest, IgnoreRestWithExitCodeEndsAtTheFirstToken) {
    scan_to("GRD, Error detected in command line\n", " PUZZLE EXTRA MORE", 1, 2);
    EXPECT_EQ(exit_status_of([] { ignore_rest(); }), 2);
    EXPECT_EQ(fake.stderr_text(),
              "\rGRD, Error detected in command line\n PUZZLE EXTRA MORE\n        ^\nEXTRA ignored\n");
}

TEST_F(DiagnosticsTest, SkipTokensIsSilent) {
    // Exit code 2 would end the program at the first report, so skip_tokens has to pass the
    // separator, the string and the # text without one.
    scan_to(clue_header, "A, B \"c\" #verbatim", 0, 2);
    skip_tokens();
    EXPECT_EQ(token_kind, kind_end);
    EXPECT_EQ(error_count, 0);
    EXPECT_EQ(fake.stderr_text(), "");
}

TEST_F(DiagnosticsTest, ExpectSeparatorAndEquals) {
    scan_to(clue_header, "A + B ; C , D E", 1, -1);
    // On a separator, expect_separator returns 1 and moves on to the token behind it; scan_next
    // then reaches the next separator. The pass for D ends on E, where a separator is missing.
    for (const char* next : {"B", "C", "D"}) {
        EXPECT_EQ(expect_separator(), 1);
        EXPECT_STREQ(token_text, next);
        scan_next();
    }
    EXPECT_EQ(expect_separator(), 0);  // E: reported, not moved
    EXPECT_STREQ(token_text, "E");
    EXPECT_EQ(fake.stderr_text(), "\rGRD - Error detected in clue file\nA + B ; C , D E\n"
                                  "              ^\nSeparator expected\n");

    fake.clear_output();
    scan_to(clue_header, "=5 5", 0, -1);
    EXPECT_EQ(expect_equals(), 1);
    EXPECT_EQ(token_kind, kind_integer);
    scan_next();
    // The second 5 is current here. Like expect_separator, a failed expect_equals reports, returns
    // 0 and leaves the token for the caller to handle.
    EXPECT_EQ(expect_equals(), 0);
    EXPECT_EQ(token_kind, kind_integer);
    EXPECT_EQ(fake.stderr_text(), "\rGRD - Error detected in clue file\n=5 5\n   ^\nEquals sign expected\n");
    // One missing separator and one missing equals sign: clear_output empties the captured text
    // but not the count.
    EXPECT_EQ(error_count, 2);
}

TEST_F(DiagnosticsTest, FieldPredicates) {
    struct Case {
        const char* text;
        bool separator, field_end, word_or_file_name, word_or_string;
    };
    // A field ends at a separator or at the end of the text, so the empty text is a field end but
    // no separator. A doubled plus is neither. X.GRD passes as a file name but not as a word, and
    // a string without its closing quote satisfies none of the four.
    const Case cases[] = {
        {",", true, true, false, false},      {";", true, true, false, false},
        {"+", true, true, false, false},      {"++", false, false, false, false},
        {"", false, true, false, false},      {"WORD", false, false, true, true},
        {"X.GRD", false, false, true, false}, {"\"s\"", false, false, false, true},
        {"\"s", false, false, false, false},  {"12", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scan_to(clue_header, c.text, 0, -1);
        EXPECT_EQ(is_separator(), c.separator);
        EXPECT_EQ(at_field_end(), c.field_end);
        EXPECT_EQ(is_word_or_file_name(), c.word_or_file_name);
        EXPECT_EQ(is_word_or_string(), c.word_or_string);
    }
}

// ------------------------------------------------------------ plural_suffix

TEST(PluralSuffix, EmptyOnlyForOneAndMinusOne) {
    // The sign is ignored for one, while zero takes the plural.
    const std::pair<int, const char*> cases[] = {{1, ""}, {-1, ""}, {0, "s"}, {2, "s"}, {-2, "s"}, {32767, "s"}};
    for (const auto& [number, suffix] : cases) EXPECT_STREQ(plural_suffix(number), suffix) << number;
}

// ------------------------------------------------------------ fatal reporters

// A message that is empty once formatted, kept out of sight of the format
// checks so that the "no message" paths can be called.
const char* no_message() {
    // Static, so the returned pointer stays valid after the function ends.
    static std::string empty;
    return empty.c_str();
}

TEST_F(DiagnosticsTest, FatalReportersWriteTheirTextsAndEndWithStatusOne) {
    struct Case {
        const char* name;
        std::function<void()> report;
        std::string expected;
    };
    // Only fatal_error starts its text with a newline. Whether a message is empty is judged after
    // formatting, so "%s" with an empty argument also gets the fallback text, as null does.
    // overflow_error uses the prefix of system_error. The 600 characters must come out uncut; the
    // temporary string behind them lives until the call is over.
    const Case cases[] = {
        {"fatal", [] { fatal_error("Unable to open %s to read clues", "X.GRD"); },
         "\nUnable to open X.GRD to read clues\n"},
        {"fatal, empty", [] { fatal_error(no_message()); }, "\nUnknown fatal error occurred\n"},
        {"fatal, null", [] { fatal_error(nullptr); }, "\nUnknown fatal error occurred\n"},
        {"fatal, empty once formatted", [] { fatal_error("%s", ""); }, "\nUnknown fatal error occurred\n"},
        {"system", [] { system_error("bad clue %d", 7); }, "System error, please report: bad clue 7\n"},
        {"system, empty", [] { system_error(no_message()); }, "System error, please report: cause unknown\n"},
        {"memory", [] { memory_error("saving clue"); }, "Out of memory: saving clue\n"},
        {"memory, empty", [] { memory_error(no_message()); }, "Out of memory: cause unknown\n"},
        {"overflow", [] { overflow_error("WPRINTF"); },
         "System error, please report: String overflow in WPRINTF\n"},
        {"long message", [] { fatal_error("%s", std::string(600, 'z').c_str()); },
         "\n" + std::string(600, 'z') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clear_output();
        cleanups_run.clear();
        ASSERT_TRUE(dos::register_cleanup(record_cleanup));
        EXPECT_EQ(exit_status_of(c.report), 1);
        EXPECT_EQ(fake.stderr_text(), c.expected);
        EXPECT_EQ(fake.stdout_text(), "");
        EXPECT_EQ(cleanups_run.size(), 1u);
    }
}

}  // namespace

namespace {

TEST_F(DiagnosticsTest, AFailedAllocationEndsTheProgramAsMemoryErrorDoes) {
    std::new_handler before = std::get_new_handler();
    install_memory_handler();
    // The installed handler is fetched and the former one put back before anything is checked, so
    // a failing assertion cannot leave the handler in place for later tests. Calling it directly
    // stands for a failed allocation without having to exhaust memory.
    std::new_handler handler = std::get_new_handler();
    std::set_new_handler(before);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(exit_status_of([&] { handler(); }), 1);
    EXPECT_EQ(fake.stderr_text(), "Out of memory: cause unknown\n");
}

}  // namespace
