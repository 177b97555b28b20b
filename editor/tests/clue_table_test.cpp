/*
 * Checks the order and the bookkeeping of the global clue table. Tests fill it through add_sorted
 * or append_unsorted, then read it back through solutions(), which turns each record into a
 * "solution/number" string. The number is a tag given when the clue is made, so records with equal
 * solutions can still be told apart after sorting. Since the table is global, the fixture replaces
 * it before each test.
 */
#include "editor/clue_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

Clue clue(const char* solution, int row = 0, int column = 0, int direction = direction_across,
          const char* text = "c", int number = 0) {
    // The record holds column before row, while this helper takes row first.
    return Clue{static_cast<std::int16_t>(direction), std::string(text), std::string(solution),
                static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), static_cast<std::int16_t>(number)};
}

std::vector<std::string> solutions() {
    std::vector<std::string> result;
    for (const auto& c : puzzle.clues) result.push_back(c.solution.value_or("<none>") + "/" + std::to_string(c.number));
    return result;
}

class ClueTable : public ::testing::Test {
protected:
    void SetUp() override { puzzle = Puzzle{}; }
};

TEST_F(ClueTable, AddedCluesStandInEditingOrder) {
    add_sorted(clue("ZEBRA", 0, 0, 0, "c", 1));
    add_sorted(clue("APPLE", 0, 0, 0, "c", 2));
    add_sorted(clue("MANGO", 0, 0, 0, "c", 3));
    // Same solution: by row, then column, then across before down, then clue text.
    add_sorted(clue("APPLE", 0, 0, direction_down, "c", 4));
    add_sorted(clue("APPLE", 0, 0, direction_across, "b", 5));
    add_sorted(clue("APPLE", 0, 3, direction_across, "a", 6));
    add_sorted(clue("APPLE", 1, 0, direction_across, "a", 7));
    add_sorted(clue("APP", 9, 9, direction_down, "z", 8));
    // APP precedes APPLE despite its row 9, because the solution is compared before the position.
    // APPLE/5 precedes APPLE/2 at the same place and direction because text "b" sorts before "c".
    EXPECT_EQ(solutions(), (std::vector<std::string>{"APP/8", "APPLE/5", "APPLE/2", "APPLE/4", "APPLE/6", "APPLE/7",
                                                     "MANGO/3", "ZEBRA/1"}));
}

TEST_F(ClueTable, BytesCompareUnsignedAndAbsentTextsAsEmpty) {
    add_sorted(clue("\xc9T\xc9", 0, 0, 0, "c", 1));
    add_sorted(clue("Z", 0, 0, 0, "c", 2));
    Clue faulty;
    faulty.solution.reset();
    faulty.clue_text.reset();
    faulty.number = 3;
    add_sorted(faulty);
    // Byte 0xC9 is 201 unsigned, so it follows Z (90); as a signed char it would be -55 and come
    // first.
    EXPECT_EQ(solutions(), (std::vector<std::string>{"<none>/3", "Z/2", "\xc9T\xc9/1"}));
}

TEST_F(ClueTable, EqualRecordsKeepTheirOrderOfAddition) {
    add_sorted(clue("SAME", 0, 0, 0, "c", 1));
    add_sorted(clue("SAME", 0, 0, 0, "c", 2));
    append_unsorted(clue("SAME", 0, 0, 0, "c", 3));
    append_unsorted(clue("ALPHA", 0, 0, 0, "c", 4));
    sort_clue_table();
    EXPECT_EQ(solutions(), (std::vector<std::string>{"ALPHA/4", "SAME/1", "SAME/2", "SAME/3"}));
}

// The table is sorted by a key of the first eight bytes of each solution
// where it can be: the order is editing_order's whatever the solutions.
TEST_F(ClueTable, SortingByTheSolutionsFirstBytesKeepsTheEditingOrder) {
    // Three pieces share the first eight bytes ABCDEFGH, so such solutions can only be ordered by
    // what follows. The last literal but one is split because B would otherwise be read as part of
    // the hex escape.
    const char* pieces[] = {"", "A", "AB", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHA", "ABCDEFG", "\xc9", "A\xc9" "B", "Z"};
    unsigned seed = 7;
    // The shift drops the low bits, which repeat with a short period in this kind of generator.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 400; ++i) {
        std::string solution = std::string(pieces[next() % 10]) + pieces[next() % 10];
        Clue c = clue(solution.c_str(), static_cast<int>(next() % 3), static_cast<int>(next() % 3),
                      static_cast<int>(next() % 2), next() % 2 ? "a" : "b", i);
        if (next() % 40 == 0) c.solution.reset();
        append_unsorted(c);
    }
    std::vector<Clue> expected = puzzle.clues;
    // Stable, so full ties keep their order of addition, as sort_clue_table must too.
    std::stable_sort(expected.begin(), expected.end(), [](const Clue& a, const Clue& b) { return editing_order(a, b) < 0; });
    sort_clue_table();
    ASSERT_EQ(puzzle.clues.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(puzzle.clues[i].number, expected[i].number) << i;
}

TEST_F(ClueTable, DeleteAndEmptyMarkTheWidthsStale) {
    for (const char* s : {"A", "B", "C"}) add_sorted(clue(s));
    // Cleared after the additions, so that the true below comes from delete_clue.
    widths_stale = false;
    delete_clue(1);
    EXPECT_TRUE(widths_stale);
    EXPECT_EQ(solutions(), (std::vector<std::string>{"A/0", "C/0"}));
    delete_clue(5);  // out of range: nothing
    EXPECT_EQ(puzzle.clues.size(), 2u);
    puzzle.title = "kept";
    widths_stale = false;
    empty_clue_table();
    EXPECT_TRUE(widths_stale);
    EXPECT_TRUE(puzzle.clues.empty());
    EXPECT_EQ(*puzzle.title, "kept");
}

TEST_F(ClueTable, FullTableRefusesAndStaysAsItWas) {
    puzzle.clues.resize(max_clues);
    EXPECT_FALSE(add_sorted(clue("X")));
    EXPECT_EQ(puzzle.clue_count(), max_clues);
}

}  // namespace
