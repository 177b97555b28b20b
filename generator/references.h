// Cross-references: a clue text that begins with `=` (the same as) or `~`
// (compare) followed by another clue's solution.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/clues.h"

bool is_reference(const std::optional<std::string>& text);

// The clue each solution refers to: the first in the table's order whose own
// text is no reference. The table must outlive the index and stay as it was:
// the index is built at the first reference looked up, and a puzzle without
// references never builds it.
class ReferenceIndex {
public:
    ReferenceIndex() = default;
    explicit ReferenceIndex(const std::vector<Clue>& clues) : clues_(&clues) {}
    // The clue that `clue`'s reference names; null when its text is no
    // reference or names a solution that no clue has.
    const Clue* target(const Clue& clue) const;

private:
    const std::vector<Clue>* clues_ = nullptr;
    mutable std::optional<std::unordered_map<std::string_view, const Clue*>> referenced_;
};
