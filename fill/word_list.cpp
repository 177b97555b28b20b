/*
 * Reads word lists into upper-case A to Z entries with scores, and keeps the highest score of each
 * entry. Text is cut into lines, a line into entry and score, and the entry is folded character by
 * character; a line that fails on the way is counted as skipped. WordList only appends while
 * adding, and sorts and removes duplicates at the next read, so a long list is not sorted once per
 * line.
 */
#include "fill/word_list.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "common/text_encoding.h"

namespace fill {

namespace {

// The folding of U+00C0 .. U+017F: a letter, or '*' for a character with a
// fold of two letters (below), '-' for one dropped, '!' for one that has no
// fold.
constexpr std::string_view latin_folds =
    "AAAAAA*CEEEEIIII"  // U+00C0
    "DNOOOOO-OUUUUY!*"  // U+00D0
    "AAAAAA*CEEEEIIII"  // U+00E0
    "DNOOOOO-OUUUUY!Y"  // U+00F0
    "AAAAAACCCCCCCCDD"  // U+0100
    "DDEEEEEEEEEEGGGG"  // U+0110
    "GGGGHHHHIIIIIIII"  // U+0120
    "II**JJKKKLLLLLLL"  // U+0130
    "LLLNNNNNNNNNOOOO"  // U+0140
    "OO**RRRRRRSSSSSS"  // U+0150
    "SSTTTTTTUUUUUUUU"  // U+0160
    "UUUUWWYYYZZZZZZS";  // U+0170

// Must have a case for every '*' in latin_folds: without one the character would add no letters
// and still count as folded.
std::string_view two_letter_fold(char32_t c) {
    switch (c) {
    case 0xC6: case 0xE6: return "AE";
    case 0xDF: return "SS";
    case 0x132: case 0x133: return "IJ";
    case 0x152: case 0x153: return "OE";
    default: return {};
    }
}

// Asked after letters have been handled, so below 0x80 it means digits, spaces and signs. The
// range from 0x300 holds combining marks: an E followed by a combining accent folds to plain E.
// The range from 0x2000 holds typographic quotes and dashes, and 0xFEFF is the byte order mark.
bool is_dropped(char32_t c) {
    return c < 0x80 || (c >= 0x80 && c < 0xC0) || c == 0xD7 || c == 0xF7 || (c >= 0x300 && c < 0x370) ||
           (c >= 0x2000 && c < 0x2070) || c == 0xFEFF;
}

// Appends the fold of one character; false when it has none.
bool append_fold(std::string& out, char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        // Clearing bit 0x20 turns lower case to upper and leaves upper case alone: 'a' is 0x61,
        // 'A' 0x41.
        out += static_cast<char>(c & ~0x20u);
        return true;
    }
    if (c >= 0xC0 && c < 0xC0 + latin_folds.size()) {
        // For é, 0xE9 - 0xC0 is 41, the tenth character of the third row: E.
        const char fold = latin_folds[c - 0xC0];
        if (fold == '*') out += two_letter_fold(c);
        else if (fold == '!') return false;
        else if (fold != '-') out += fold;
        return true;
    }
    return is_dropped(c);
}

bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const TextCharacter c = character_at(text, i);
        // In UTF-8 a byte from 0x80 up never forms a character by itself, so a length of 1 here
        // means the text is in another encoding.
        if (c.length == 1 && static_cast<unsigned char>(text[i]) >= 0x80) return false;
        i += c.length;
    }
    return true;
}

// The encoding is decided for the whole text, so one invalid byte makes every byte count as
// Windows-1252. The walk ends early when the callback returns false.
template <typename Each>
void for_each_character(std::string_view text, Each each) {
    if (is_utf8(text)) {
        for (std::size_t i = 0; i < text.size();) {
            const TextCharacter c = character_at(text, i);
            if (!each(c.code_point)) return;
            i += c.length;
        }
    } else {
        for (char byte : text)
            if (!each(windows1252_character(static_cast<unsigned char>(byte)))) return;
    }
}

bool parse_score(std::string_view text, int& score) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    // The number must reach the end of the field, so "60x" is refused, as is a value that
    // overflows int.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

namespace {

// A possessive ("chassis's", "Eakins’s"): system word lists hold one for most
// nouns, and with the apostrophe dropped it folds to a word that is none
// (CHASSISS), so it is no entry.
bool is_possessive(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty() || (text.back() != 's' && text.back() != 'S')) return false;
    // With the s removed, the apostrophe has to be last: "it's" matches, but "boys'" does not,
    // since it does not end in s.
    text.remove_suffix(1);
    return text.ends_with('\'') || text.ends_with("\xE2\x80\x99");
}

}  // namespace

std::optional<std::string> fold_entry(std::string_view text) {
    if (is_possessive(text)) return std::nullopt;
    std::string folded;
    // Most lines are ASCII: folded without decoding.
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        for (char c : text)
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) folded += static_cast<char>(c & ~0x20);
        if (folded.size() < 2) return std::nullopt;
        return folded;
    }
    bool folds = true;
    // The lambda assigns and returns the flag, so the walk stops at the first character without a
    // fold. The letters gathered by then are discarded below.
    for_each_character(text, [&](char32_t c) { return folds = append_fold(folded, c); });
    if (!folds || folded.size() < 2) return std::nullopt;
    return folded;
}

// May give two letters, as ß gives SS. A dropped character passes append_fold but adds nothing,
// hence the check for an empty result.
std::optional<std::string> fold_letter(char32_t c) {
    std::string letters;
    if (!append_fold(letters, c) || letters.empty()) return std::nullopt;
    return letters;
}

ListLine read_list_line(std::string_view line) {
    ListLine result;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) return result;
    std::string_view text = line;
    // The last semicolon splits the line, so "a;b;50" is the entry AB with score 50.
    const std::size_t semicolon = line.rfind(';');
    if (semicolon != std::string_view::npos) {
        text = line.substr(0, semicolon);
        if (!parse_score(line.substr(semicolon + 1), result.score)) {
            result.kind = LineKind::skipped;
            return result;
        }
    }
    std::optional<std::string> folded = fold_entry(text);
    result.kind = folded ? LineKind::entry : LineKind::skipped;
    if (folded) result.entry = std::move(*folded);
    return result;
}

std::size_t for_each_entry(std::string_view text, const std::function<void(std::string&&, int)>& each) {
    std::size_t skipped = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without a closing newline the rest of the text is the last line. Something is removed on
        // each pass, so the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ListLine read = read_list_line(line);
        if (read.kind == LineKind::entry) each(std::move(read.entry), read.score);
        else if (read.kind == LineKind::skipped) ++skipped;
    }
    return skipped;
}

std::size_t WordList::add_text(std::string_view text) {
    return for_each_entry(text, [this](std::string&& entry, int score) { add(std::move(entry), score); });
}

// Stores the entry as given, without folding it. Duplicates stay until entries() next runs.
void WordList::add(std::string entry, int score) {
    entries_.push_back({std::move(entry), score});
    in_order_ = false;
}

namespace {

// By length, then alphabetically; the same entry's highest score first.
bool comes_before(const ListEntry& a, const ListEntry& b) {
    // Length comes first, so entries of one length stand together.
    if (a.entry.size() != b.entry.size()) return a.entry.size() < b.entry.size();
    if (const int order = a.entry.compare(b.entry)) return order < 0;
    return a.score > b.score;
}

}  // namespace

// Sorts in place although const, and returns the list itself: after another add, a reference held
// from before sees a changed list, and iterators into it may no longer be valid.
const std::vector<ListEntry>& WordList::entries() const {
    if (in_order_) return entries_;
    std::sort(entries_.begin(), entries_.end(), comes_before);
    // std::unique keeps the first of equal neighbours, which the sort made the highest score: of
    // CAT 70, 40 and 30, 70 stays.
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const ListEntry& a, const ListEntry& b) { return a.entry == b.entry; }),
                   entries_.end());
    in_order_ = true;
    return entries_;
}

std::optional<int> WordList::score_of(std::string_view entry) const {
    const std::vector<ListEntry>& all = entries();
    // Higher scores sort first, so INT_MAX puts the wanted key at or before the stored entry. With
    // a score of 0, the search would step past CAT with 70 and miss it.
    const ListEntry wanted{std::string(entry), INT_MAX};
    auto place = std::lower_bound(all.begin(), all.end(), wanted, comes_before);
    if (place == all.end() || place->entry != entry) return std::nullopt;
    return place->score;
}

}  // namespace fill
