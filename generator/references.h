// Cross-references: a clue text that begins with `=` (the same as) or `~`
// (compare) followed by another clue's solution.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/clues.h"

bool is_reference(const std::optional<std::string>& text);

// The clue each solution refers to: the first in the table's order whose own
// text is no reference. The table must outlive the index.
class ReferenceIndex {
public:
    ReferenceIndex() = default;
    explicit ReferenceIndex(const std::vector<Clue>& clues);
    // The clue that `clue`'s reference names; null when its text is no
    // reference or names a solution that no clue has.
    const Clue* target(const Clue& clue) const;

private:
    std::unordered_map<std::string, const Clue*> referenced_;
};
