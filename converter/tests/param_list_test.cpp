/*
 * Checks the sorted list of replacement strings and the parser that fills it from a switch value.
 * The parser takes its tokens from the shared scanner, so scan_start must come first, and a test
 * that parses several values resets the scanner between them. Besides the elements, the tests
 * compare the error count, the report and the token at which parsing stops.
 */
#include "converter/param_list.h"

#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/scanner.h"
#include "converter/tests/fixture.h"

namespace {

// Messages are built from this name, as in "... expected" and "... list expected".
constexpr const char* bar_name = "Bar character replacement string";

std::vector<std::string> elements(const ParamNode* node) {
    std::vector<std::string> texts;
    for (; node; node = node->next.get()) texts.push_back(node->text);
    return texts;
}

class ParamLists : public ConverterTest {
protected:
    // Scans `value` with errors counted and parses one list from it.
    ParamList parse(const char* value) {
        scan_start("GRDCNV - Error detected in command line\n", value, true, -1);
        return parse_param_list(is_word_or_string, is_separator, bar_name);
    }
};

// Bytes compare as unsigned: \xe9 comes after the letters, where a signed comparison would put it
// first.
TEST_F(ParamLists, AppendKeepsByteOrderWithEqualTextsTogether) {
    ParamList list;
    for (const char* text : {"b", "a", "\xe9", "ab", "A", "b", ""}) param_append(list, text);
    EXPECT_EQ(elements(list.get()), (std::vector<std::string>{"", "A", "a", "ab", "b", "b", "\xe9"}));
    EXPECT_EQ(list->value, 0);
}

TEST_F(ParamLists, AnEqualElementGoesBeforeTheOneThere) {
    ParamList list;
    param_append(list, "x");
    // The texts are equal, so only the node's address can tell which one leads.
    ParamNode* first = list.get();
    EXPECT_NE(param_append(list, "x"), first);  // the new node leads
    EXPECT_EQ(list->next.get(), first);
}

struct ValueCase {
    const char* value;
    std::vector<std::string> elements;
    int errors;
    const char* last_message;  // of the last report, "" when none
    int next_token;            // where the scanner stops
};

// A missing element is one fault and parsing goes on, so (a,,b) still gives A and B. A missing
// separator ends the list: (a b) keeps A and stops at the word b.
TEST_F(ParamLists, ValuesAndTheirFaults) {
    const ValueCase cases[] = {
        {"x", {"X"}, 0, "", kind_end},                      // words are folded
        {"\"x\"", {"x"}, 0, "", kind_end},                  // strings keep their case
        {"(\")\";\"(\")", {"(", ")"}, 0, "", kind_end},     // sorted
        {"(\"a\",b+\"a\")", {"B", "a", "a"}, 0, "", kind_end},
        {"(a,b) /LOG", {"A", "B"}, 0, "", '/'},
        {"()", {}, 1, "Bar character replacement string expected", kind_end},
        {"(a b)", {"A"}, 1, "Closing parenthesis expected", kind_word},
        {"(a,)", {"A"}, 1, "Bar character replacement string expected", kind_end},
        {"(a,,b)", {"A", "B"}, 1, "Bar character replacement string expected", kind_end},
        {"(a", {"A"}, 1, "Closing parenthesis expected", kind_end},
        {"12", {}, 1, "Bar character replacement string list expected", kind_integer},
        {"", {}, 1, "Bar character replacement string list expected", kind_end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Counts and reports are compared exactly, so nothing may carry over from the row before.
        reset_scanner();
        fake.clear_output();
        ParamList list = parse(c.value);
        EXPECT_EQ(elements(list.get()), c.elements);
        EXPECT_EQ(error_count, c.errors);
        EXPECT_EQ(token_kind, c.next_token);
        std::string report = err();
        if (*c.last_message) EXPECT_NE(report.find(std::string(c.last_message) + "\n"), std::string::npos) << report;
        else EXPECT_EQ(report, "");
    }
}

TEST_F(ParamLists, TheReportPointsAtTheFaultyToken) {
    parse("(a b)");
    // The caret stands under offset 3, the b, where a parenthesis or separator was due.
    EXPECT_EQ(err(), "\rGRDCNV - Error detected in command line\n(a b)\n   ^\nClosing parenthesis expected\n");
}

// A separator goes to whichever node leads at that moment. A is then sorted in front of B, which
// carries the ';' to second place.
TEST_F(ParamLists, TheSeparatorKindIsWrittenIntoTheFirstNode) {
    ParamList list = parse("(b;a)");
    EXPECT_EQ(list->text, "A");
    EXPECT_EQ(list->next->separator, ';');  // B was first when the ';' was read
}

}  // namespace
