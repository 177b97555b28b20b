/*
 * Follows a word list from single characters up to the indexed lexicon: fold_entry,
 * read_list_line, WordList and last Lexicon, each tested on the output of the step before. The
 * tables hold the borderline inputs that decide whether a line becomes an entry, is skipped and
 * counted, or is passed over as blank.
 */
#include "fill/word_list.h"

#include <gtest/gtest.h>

#include "fill/lexicon.h"

namespace {

// One character without a fold rejects the whole text, as in the Greek and CJK cases, while
// digits, spaces and punctuation just vanish. Bytes that are not valid UTF-8 are read as
// Windows-1252. What remains must have at least two letters.
TEST(FoldEntry, LettersFoldToUpperCaseAndTheRestIsDropped) {
    struct Case {
        const char* text;
        const char* folded;  // null: skipped
    } cases[] = {
        {"cat", "CAT"},
        {"ice cream", "ICECREAM"},
        {"o'clock", "OCLOCK"},
        {"T-bone 2", "TBONE"},
        {"\xC3\x89t\xC3\xA9", "ETE"},                  // Été in UTF-8
        {"Stra\xC3\x9F" "e", "STRASSE"},                 // ß
        {"\xC3\x86sop", "AESOP"},                        // Æ
        {"\xC3\xB8re", "ORE"},                           // ø
        {"\xC5\x92uvre", "OEUVRE"},                      // Œ
        {"ma\xC3\xB1" "ana", "MANANA"},                  // ñ
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "LODZ"},        // Łódź
        {"caf\xE9", "CAFE"},                             // not UTF-8: Windows-1252 é
        {"\x9C" "uf", "OEUF"},                           // Windows-1252 œ
        {"don\xE2\x80\x99t", "DONT"},                    // a typographic apostrophe
        {"chassis's", nullptr},                          // a possessive folds to no word
        {"EAKINS'S", nullptr},
        {"Eakins\xE2\x80\x99s", nullptr},                 // with a typographic apostrophe
        {"it's", nullptr},
        {"rock 'n' roll", "ROCKNROLL"},                  // an apostrophe inside stays dropped
        {"boys'", "BOYS"},
        {"'sup", "SUP"},
        {"\xCE\xB1\xCE\xB2", nullptr},                   // Greek
        {"\xD0\xBA\xD1\x82\xD0\xBE", nullptr},           // Cyrillic
        {"ab\xE6\x97\xA5", nullptr},                     // CJK among letters
        {"a", nullptr},                                  // one letter
        {"1-2", nullptr},
        {"\xC3\xBEorn", nullptr},                        // þ has no fold
    };
    for (const Case& c : cases) {
        const std::optional<std::string> folded = fill::fold_entry(c.text);
        if (c.folded) {
            ASSERT_TRUE(folded.has_value()) << c.text;
            EXPECT_EQ(*folded, c.folded) << c.text;
        } else {
            EXPECT_FALSE(folded.has_value()) << c.text << " gave " << folded.value_or("");
        }
    }
}

// A semicolon promises a score: if what follows is empty, no number or too large for an int, the
// line is skipped rather than given the default score.
TEST(ReadListLine, EntryScoreAndLinesThatAreNoEntry) {
    struct Case {
        const char* line;
        fill::LineKind kind;
        const char* entry;
        int score;
    } cases[] = {
        {"apple", fill::LineKind::entry, "APPLE", fill::default_score},
        {"APPLE;80", fill::LineKind::entry, "APPLE", 80},
        {"new york;-5\r", fill::LineKind::entry, "NEWYORK", -5},
        {"pie; 60 ", fill::LineKind::entry, "PIE", 60},
        {"", fill::LineKind::empty, "", 0},
        {"  \t\r", fill::LineKind::empty, "", 0},
        {"apple;ripe", fill::LineKind::skipped, "", 0},
        {"apple;", fill::LineKind::skipped, "", 0},
        {"x;50", fill::LineKind::skipped, "", 0},
        {"apple;99999999999", fill::LineKind::skipped, "", 0},
    };
    for (const Case& c : cases) {
        const fill::ListLine line = fill::read_list_line(c.line);
        EXPECT_EQ(line.kind, c.kind) << c.line;
        // For blank and skipped lines the entry and score in the table are placeholders and are
        // not compared.
        if (c.kind != fill::LineKind::entry) continue;
        EXPECT_EQ(line.entry, c.entry) << c.line;
        EXPECT_EQ(line.score, c.score) << c.line;
    }
}

TEST(WordList, TheHigherScoreOfTwoLinesCountsAndSkippedLinesAreCounted) {
    fill::WordList list;
    // The two skipped lines are the Greek one and "emu;x"; the blank line is not counted. The
    // three spellings of CAT fold to one entry, which leaves CAT, DOG and OWL, the last read
    // without a closing newline.
    EXPECT_EQ(list.add_text("cat;30\nCAT;70\nc-a-t;40\n\n\xCE\xB1\xCE\xB2\ndog\nemu;x\r\nowl;10"), 2u);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.score_of("CAT"), std::optional<int>(70));
    EXPECT_EQ(list.score_of("DOG"), std::optional<int>(fill::default_score));
    EXPECT_EQ(list.score_of("OWL"), std::optional<int>(10));
    EXPECT_FALSE(list.score_of("EMU").has_value());
    // Added after the list was put in order, an entry is still counted once.
    list.add("CAT", 75);
    // ASP sorts before CAT, so it would be misplaced if the list were not put in order again after
    // an add.
    list.add("ASP", 5);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.score_of("CAT"), std::optional<int>(75));
}

// Indexes follow the score from high to low, and the alphabet breaks ties: ANT and BAT share 60,
// so ANT is 0 and BAT 1, ahead of CAT with 10 and EMU with 5. The letter sets use the same indexes
// as bit numbers.
TEST(Lexicon, EntriesByLengthInOrderOfScoreThenAlphabetWithTheirLetterSets) {
    fill::WordList list;
    list.add_text("cat;10\nbat;60\nant;60\ndoge\nox;99\nemu;5\n");
    const fill::Lexicon all(list);
    const fill::LengthEntries* three = all.of_length(3);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->count, 4u);
    EXPECT_EQ(three->entry(0), "ANT");
    EXPECT_EQ(three->entry(1), "BAT");
    EXPECT_EQ(three->entry(2), "CAT");
    EXPECT_EQ(three->entry(3), "EMU");
    // Entries with T third: ANT, BAT, CAT.
    EXPECT_EQ(three->with_letter(2, 'T' - 'A')[0], 0b0111u);
    // EMU is entry 3 and alone begins with E, so only bit 3 is set.
    EXPECT_EQ(three->with_letter(0, 'E' - 'A')[0], 0b1000u);
    EXPECT_EQ(three->find("CAT"), std::optional<std::size_t>(2));
    EXPECT_FALSE(three->find("COT").has_value());
    EXPECT_EQ(all.score_of("OX"), std::optional<int>(99));
    EXPECT_EQ(all.of_length(5), nullptr);
    EXPECT_EQ(all.longest(), 4);
    // The second argument is a lowest score: CAT with 10 and EMU with 5 drop out, while DOGE,
    // listed without a score, stays by its default.
    const fill::Lexicon good(list, 50);
    EXPECT_EQ(good.size(), 4u);  // ANT, BAT, DOGE, OX
    EXPECT_EQ(good.of_length(3)->count, 2u);
}

}  // namespace
