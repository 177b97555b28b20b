// Word lists: one entry a line, `ENTRY` or `ENTRY;SCORE`, folded to the
// letters A-Z that a grid holds. The text of a list comes in as bytes; where
// it comes from (a file, the environment) is the caller's business.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fill {

// The score of an entry whose line gives none; higher is better.
constexpr int default_score = 50;

// The entry's letters folded to A-Z: case and diacritics dropped (É is E),
// ß is SS, Æ AE, Ø O, Œ OE; digits, blanks and punctuation left out.
// Nothing when a letter does not fold (Greek, Cyrillic, CJK) or fewer than
// two letters are left. The text is UTF-8; text that is not valid UTF-8 is
// read as Windows-1252.
std::optional<std::string> fold_entry(std::string_view text);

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

// The entries of one or more lists, each once: when two lines give the
// same entry, the higher score counts.
class WordList {
public:
    // Adds every entry of a list's text; returns the lines skipped.
    std::size_t add_text(std::string_view text);
    void add(std::string entry, int score);
    void reserve(std::size_t entries) { scores_.reserve(entries); }
    std::size_t size() const { return scores_.size(); }
    bool empty() const { return scores_.empty(); }
    const std::unordered_map<std::string, int>& scores() const { return scores_; }

private:
    std::unordered_map<std::string, int> scores_;
};

}  // namespace fill
