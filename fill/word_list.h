// Word lists: one entry a line, `ENTRY` or `ENTRY;SCORE`, folded to the
// letters A-Z that a grid holds. The text of a list comes in as bytes; where
// it comes from (a file, the environment) is the caller's business.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fill {

// The score of an entry whose line gives none; higher is better.
constexpr int default_score = 50;

// The entry's letters folded to A-Z: case and diacritics dropped (É is E),
// ß is SS, Æ AE, Ø O, Œ OE; digits, blanks and punctuation left out.
// Nothing when a letter does not fold (Greek, Cyrillic, CJK) or fewer than
// two letters are left. The text is UTF-8; text that is not valid UTF-8 is
// read as Windows-1252.
std::optional<std::string> fold_entry(std::string_view text);

// The letters one character folds to, as in an entry (É is E, ß is SS);
// nothing for a character that is no letter or has no fold.
std::optional<std::string> fold_letter(char32_t c);

enum class LineKind { entry, empty, skipped };
struct ListLine {
    LineKind kind = LineKind::empty;
    std::string entry;  // folded, for an entry
    int score = default_score;
};
// One line of a list, without its line end.
ListLine read_list_line(std::string_view line);

// Every entry of a list's text handed to `each` in line order (a line
// ending in CR LF or LF; CR alone is kept in the line as punctuation);
// returns how many lines could not be entries.
std::size_t for_each_entry(std::string_view text, const std::function<void(std::string&&, int)>& each);

struct ListEntry {
    std::string entry;
    int score = default_score;
};

// The entries of one or more lists, each once: when two lines give the
// same entry, the higher score counts. Entries are gathered as they come
// and put in order once, when they are first asked for: a list of a
// hundred thousand lines is read without a lookup for each.
class WordList {
public:
    // Adds every entry of a list's text; returns the lines skipped.
    std::size_t add_text(std::string_view text);
    void add(std::string entry, int score);
    void reserve(std::size_t entries) { entries_.reserve(entries); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries().size(); }
    // Each entry once with its highest score, by length, then alphabetically.
    const std::vector<ListEntry>& entries() const;
    std::optional<int> score_of(std::string_view entry) const;

private:
    mutable std::vector<ListEntry> entries_;
    mutable bool in_order_ = true;
};

}  // namespace fill
