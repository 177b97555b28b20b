#include "fill/engine.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "fill/tests/fixture.h"

namespace {

using fill_test::lexicon;
using fill_test::pattern;
using fill_test::rows;

fill::FillResult fill_of(const fill::Pattern& p, const fill::Lexicon& words, unsigned seed = 0) {
    fill::FillOptions options;
    options.seed = seed;
    options.time_limit = 20;
    return fill::fill_grid(p.problem, words, options);
}

// A grid whose only fill is AT/PEA/EAR (downs APE, TEA, AR), among
// entries that lead the search astray.
TEST(FillEngine, ThreeByThreeWithOneFill) {
    const fill::Pattern p = pattern("..#/.../...");
    const fill::Lexicon words = lexicon("at\nar\nape\ntea\npea\near\nate\ntap\nax\n");
    for (unsigned seed : {0u, 1u, 2u, 7u}) {
        const fill::FillResult result = fill_of(p, words, seed);
        ASSERT_EQ(result.outcome, fill::Outcome::filled) << seed;
        EXPECT_EQ(rows(p, result.cells), "AT#/PEA/EAR") << seed;
    }
}

TEST(FillEngine, NoFillNamesTheLightWhereOneIsToBlame) {
    struct Case {
        const char* grid;
        const char* words;
        fill::NoFillReason reason;
        std::string light;  // the light named, or "" for none
    } cases[] = {
        // Nothing fits X?Z.
        {"X.Z", "xyy\nabz\n", fill::NoFillReason::no_entry, "1 Across"},
        // No entry has five letters.
        {".....", "cat\nab\nba\n", fill::NoFillReason::too_long, "1 Across"},
        // The letters of the two across entries meet no down entry.
        {"../..", "ab\ncd\n", fill::NoFillReason::no_entry, ""},
        // Two lights and one entry: no entry may stand twice.
        {".../###/...", "cat\n", fill::NoFillReason::too_few_entries, "1 Across"},
        // Enough entries for the three lights, but one for the two C?T.
        {"C.T/###/C.T/###/D.G", "cat\ndog\ndig\n", fill::NoFillReason::search, ""},
    };
    for (const Case& c : cases) {
        const fill::Pattern p = pattern(c.grid);
        const fill::FillResult result = fill_of(p, lexicon(c.words));
        EXPECT_EQ(result.outcome, fill::Outcome::no_fill) << c.grid;
        EXPECT_EQ(result.reason, c.reason) << c.grid;
        if (!c.light.empty()) {
            ASSERT_GE(result.light, 0) << c.grid;
            EXPECT_EQ(p.light_name(static_cast<std::size_t>(result.light)), c.light) << c.grid;
        }
        EXPECT_TRUE(result.cells.empty()) << c.grid;
    }
}

TEST(FillEngine, FixedLettersAreKept) {
    const fill::Lexicon words = lexicon("cat\ncot\ncut\nox\nto\nat\nut\n");
    struct Case {
        const char* grid;
        const char* filled;  // null: no fill
    } cases[] = {
        {".o.", "COT"},
        {"c.t", "CAT"},
        {"..u", nullptr},  // no entry ends in U
    };
    for (const Case& c : cases) {
        const fill::Pattern p = pattern(c.grid);
        const fill::FillResult result = fill_of(p, words);
        if (!c.filled) {
            EXPECT_EQ(result.outcome, fill::Outcome::no_fill) << c.grid;
            continue;
        }
        ASSERT_EQ(result.outcome, fill::Outcome::filled) << c.grid;
        EXPECT_EQ(rows(p, result.cells), c.filled) << c.grid;
    }
    // A crossing's fixed letter decides the other light.
    const fill::Pattern corner = pattern("c./..");
    const fill::FillResult result = fill_of(corner, lexicon("ca\nco\nab\nob\nzz\n"));
    ASSERT_EQ(result.outcome, fill::Outcome::filled);
    const std::string grid = rows(corner, result.cells);
    EXPECT_EQ(grid[0], 'C');
    EXPECT_TRUE(grid == "CA/OB" || grid == "CO/AB") << grid;
}

TEST(FillEngine, NoEntryStandsTwiceFixedLightsIncluded) {
    // Two separate lights of three letters.
    const fill::Pattern two = pattern(".../###/...");
    const fill::FillResult both = fill_of(two, lexicon("cat\ndog\n"));
    ASSERT_EQ(both.outcome, fill::Outcome::filled);
    const std::string grid = rows(two, both.cells);
    EXPECT_TRUE(grid == "CAT/###/DOG" || grid == "DOG/###/CAT") << grid;
    // A light the input fixes whole takes its entry out of the lists.
    const fill::Pattern fixed = pattern("cat/###/...");
    for (unsigned seed = 0; seed < 5; ++seed) {
        const fill::FillResult result = fill_of(fixed, lexicon("cat;90\ndog;10\n"), seed);
        ASSERT_EQ(result.outcome, fill::Outcome::filled);
        EXPECT_EQ(rows(fixed, result.cells), "CAT/###/DOG");
    }
}

TEST(FillEngine, HigherScoresArePreferred) {
    const fill::Pattern p = pattern("...");
    for (unsigned seed = 0; seed < 8; ++seed) {
        const fill::FillResult result = fill_of(p, lexicon("aaa;10\nbbb;90\nccc;50\nddd\n"), seed);
        ASSERT_EQ(result.outcome, fill::Outcome::filled);
        EXPECT_EQ(rows(p, result.cells), "BBB") << seed;
    }
}

// Twenty lights that cross nothing and nineteen entries: no entry may
// stand twice, a fact the search can only find by trying every way.
TEST(FillEngine, StopsWhenToldFromOutsideOrWhenTheTimeIsUp) {
    // Twenty lights A?Z and nineteen entries for them: the open light and
    // its two entries of its own keep the count of all from proving it.
    std::string grid, words = "BBB\nCCC\n";
    for (int i = 0; i < 20; ++i) grid += i == 0 ? "A.Z" : "/###/A.Z";
    grid += "/###/...";
    for (int i = 0; i < 19; ++i) words += std::string{'A', static_cast<char>('A' + i), 'Z'} + "\n";
    const fill::Pattern p = pattern(grid);
    const fill::Lexicon lexicon_ = lexicon(words);
    std::atomic<bool> stop{false};
    fill::FillOptions options;
    options.stop = &stop;
    int reports = 0;
    options.progress = [&](const fill::Progress& progress) {
        ++reports;
        EXPECT_EQ(progress.total, 21);
        EXPECT_LE(progress.filled, progress.best);
    };
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    const fill::FillResult stopped = fill::fill_grid(p.problem, lexicon_, options);
    stopper.join();
    EXPECT_EQ(stopped.outcome, fill::Outcome::stopped);
    EXPECT_TRUE(stopped.cells.empty());
    EXPECT_GE(reports, 1);
    EXPECT_LT(stopped.progress.seconds, 5);

    fill::FillOptions limited;
    limited.time_limit = 0.2;
    const fill::FillResult timed_out = fill::fill_grid(p.problem, lexicon_, limited);
    EXPECT_EQ(timed_out.outcome, fill::Outcome::timed_out);
    EXPECT_LT(timed_out.progress.seconds, 3);
}

TEST(FillEngine, EveryFillOfAnOpenGridHasDistinctListedEntries) {
    const fill::Pattern p = pattern("...../...../...../...../.....");
    // Every 5-letter entry over A, B and C: a grid needs ten of them.
    std::string text;
    for (int n = 0; n < 243; ++n) {
        std::string word;
        for (int i = 0, v = n; i < 5; ++i, v /= 3) word += static_cast<char>('A' + v % 3);
        text += word + "\n";
    }
    const fill::Lexicon words = lexicon(text);
    for (unsigned seed = 0; seed < 4; ++seed) {
        const fill::FillResult result = fill_of(p, words, seed);
        ASSERT_EQ(result.outcome, fill::Outcome::filled);
        std::set<std::string> seen;
        for (std::size_t l = 0; l < p.problem.lights.size(); ++l) {
            const std::string entry = p.letters(l, result.cells);
            EXPECT_TRUE(words.score_of(entry).has_value()) << entry;
            EXPECT_TRUE(seen.insert(entry).second) << entry << " twice";
        }
    }
}

TEST(WordsThatFit, EntriesThatFitLeaveEveryCrossingAnEntryAndAreUsedNowhereElse) {
    // 1 Across ?? over 2 Across ??; 1 Down and 2 Down cross both.
    const fill::Pattern p = pattern("c./..");
    const fill::Lexicon words = lexicon("ca;40\nco;80\ncx\nab\nob;60\nzz\n");
    std::vector<std::string> found;
    for (const fill::Candidate& c : fill::words_that_fit(p.problem, words, p.light_at(0, 0, direction_across)))
        found.push_back(c.entry + ";" + std::to_string(c.score));
    // CX leaves 2 Down (X?) no entry.
    EXPECT_EQ(found, (std::vector<std::string>{"CO;80", "CA;40"}));
    const fill::Pattern whole = pattern("co/..");
    found.clear();
    for (const fill::Candidate& c : fill::words_that_fit(whole.problem, words, whole.light_at(0, 1, direction_across)))
        found.push_back(c.entry);
    // CO stands in 1 Across already.
    EXPECT_EQ(found, (std::vector<std::string>{"AB"}));
    // ABC would leave 1 Down, A??, only itself, and no entry goes twice.
    const fill::Pattern corner = pattern(".../.##/.##");
    found.clear();
    for (const fill::Candidate& c : fill::words_that_fit(corner.problem, lexicon("cat\nabc\ncow\n"), corner.light_at(0, 0, direction_across)))
        found.push_back(c.entry);
    EXPECT_EQ(found, (std::vector<std::string>{"CAT", "COW"}));
}

}  // namespace
