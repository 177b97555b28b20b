// A word list in the form the search uses at once: the entries of each
// length in order of preference (score, then the alphabet), and for every
// length, letter position and letter the set of entries with that letter
// there, as a bit set over the entries.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fill/word_list.h"

namespace fill {

constexpr int letter_count = 26;
using Block = std::uint64_t;
constexpr int block_bits = 64;

// The entries of one length.
struct LengthEntries {
    int length = 0;
    std::size_t count = 0;
    std::size_t blocks = 0;           // of a bit set over the entries
    std::vector<char> letters;        // entry i at i * length
    std::vector<int> scores;          // by entry
    std::vector<std::uint32_t> alphabetical;  // the entries in alphabetical order
    std::vector<Block> index;         // the set of (position, letter) at (position * 26 + letter) * blocks

    std::string_view entry(std::size_t i) const { return {letters.data() + i * length, static_cast<std::size_t>(length)}; }
    char letter(std::size_t i, int position) const { return letters[i * length + position]; }
    const Block* with_letter(int position, int letter) const {
        return index.data() + (static_cast<std::size_t>(position) * letter_count + letter) * blocks;
    }
    std::optional<std::size_t> find(std::string_view word) const;
};

class Lexicon {
public:
    Lexicon() = default;
    // The entries of `list` scoring at least `min_score`.
    explicit Lexicon(const WordList& list, int min_score = INT_MIN);
    // The entries of `length` letters; null when there are none.
    const LengthEntries* of_length(int length) const;
    std::size_t size() const { return size_; }
    int longest() const { return static_cast<int>(lengths_.size()) - 1; }
    // The score of an entry, when it is one.
    std::optional<int> score_of(std::string_view word) const;

private:
    std::vector<LengthEntries> lengths_;  // by length
    std::size_t size_ = 0;
};

}  // namespace fill
