/*
 * Turns a word list into per-length tables that answer letter queries with bit operations. The
 * constructor cuts the list into runs of equal length, drops entries under the minimum score and
 * hands each run to build_length, which ranks it and fills the letters, scores, bit index and
 * alphabetical order. From then on an entry is known by its rank: the same number indexes the
 * letters, the scores and the bits, so these are built together. Lookups go from a length to its
 * table, and from a word to its rank.
 */
#include "fill/lexicon.h"

#include <algorithm>
#include <string>

namespace fill {

namespace {

struct Scored {
    const std::string* word;
    int score;
};

// The words come alphabetically: a stable sort by score keeps the
// alphabet among equal scores.
void build_length(LengthEntries& entries, std::vector<Scored>& words) {
    const auto by_score = [](const Scored& a, const Scored& b) { return a.score > b.score; };
    if (!std::is_sorted(words.begin(), words.end(), by_score)) std::stable_sort(words.begin(), words.end(), by_score);
    const int n = entries.length;
    entries.count = words.size();
    entries.blocks = (words.size() + block_bits - 1) / block_bits;
    entries.letters.reserve(words.size() * static_cast<std::size_t>(n));
    entries.scores.reserve(words.size());
    entries.index.assign(static_cast<std::size_t>(n) * letter_count * entries.blocks, 0);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = *words[i].word;
        entries.letters.insert(entries.letters.end(), word.begin(), word.end());
        entries.scores.push_back(words[i].score);
        for (int p = 0; p < n; ++p) {
            // The letter picks its set unchecked, so words must hold only A to Z. With 70 words of
            // three letters there are 2 blocks: C at position 1 starts at (1 * 26 + 2) * 2 = 56,
            // and entry 69 sets bit 5 of block 57.
            Block* set = entries.index.data() + (static_cast<std::size_t>(p) * letter_count + (word[p] - 'A')) * entries.blocks;
            set[i / block_bits] |= Block{1} << (i % block_bits);
        }
    }
    entries.alphabetical.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) entries.alphabetical[i] = static_cast<std::uint32_t>(i);
    // Where every entry scores the same (a list without scores), the order
    // of preference is the alphabet already.
    const auto alphabetically = [&](std::uint32_t a, std::uint32_t b) { return entries.entry(a) < entries.entry(b); };
    if (!std::is_sorted(entries.alphabetical.begin(), entries.alphabetical.end(), alphabetically))
        std::sort(entries.alphabetical.begin(), entries.alphabetical.end(), alphabetically);
}

}  // namespace

std::optional<std::size_t> LengthEntries::find(std::string_view word) const {
    if (static_cast<int>(word.size()) != length) return std::nullopt;
    // The search runs over ranks but compares the texts they stand for. For an absent word it
    // stops at the next greater one, hence the equality test after it.
    auto place = std::lower_bound(alphabetical.begin(), alphabetical.end(), word,
                                  [this](std::uint32_t i, std::string_view w) { return entry(i) < w; });
    if (place == alphabetical.end() || entry(*place) != word) return std::nullopt;
    return *place;
}

Lexicon::Lexicon(const WordList& list, int min_score) {
    const std::vector<ListEntry>& all = list.entries();
    if (all.empty()) return;
    // The last entry sizes the table, so the list must come by length, longest last.
    lengths_.resize(all.back().entry.size() + 1);
    std::vector<Scored> words;
    for (std::size_t i = 0; i < all.size();) {
        const std::size_t n = all[i].entry.size();
        words.clear();
        for (; i < all.size() && all[i].entry.size() == n; ++i)
            if (all[i].score >= min_score) words.push_back({&all[i].entry, all[i].score});
        lengths_[n].length = static_cast<int>(n);
        size_ += words.size();
        if (!words.empty()) build_length(lengths_[n], words);
    }
    for (std::size_t n = 0; n < lengths_.size(); ++n) lengths_[n].length = static_cast<int>(n);
}

const LengthEntries* Lexicon::of_length(int length) const {
    // A count of 0 covers both lengths the list lacks and lengths whose entries all scored too
    // low.
    if (length < 0 || static_cast<std::size_t>(length) >= lengths_.size() || lengths_[length].count == 0)
        return nullptr;
    return &lengths_[static_cast<std::size_t>(length)];
}

std::optional<int> Lexicon::score_of(std::string_view word) const {
    const LengthEntries* entries = of_length(static_cast<int>(word.size()));
    if (!entries) return std::nullopt;
    if (auto i = entries->find(word)) return entries->scores[*i];
    return std::nullopt;
}

}  // namespace fill
