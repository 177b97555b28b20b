#include "generator/references.h"

bool is_reference(const std::optional<std::string>& text) {
    return text && !text->empty() && ((*text)[0] == '=' || (*text)[0] == '~');
}

ReferenceIndex::ReferenceIndex(const std::vector<Clue>& clues) {
    for (const Clue& clue : clues) {
        if (is_reference(clue.clue_text) || !clue.solution) continue;
        referenced_.emplace(*clue.solution, &clue);  // keeps the first
    }
}

const Clue* ReferenceIndex::target(const Clue& clue) const {
    if (!is_reference(clue.clue_text)) return nullptr;
    auto found = referenced_.find(clue.clue_text->substr(1));
    return found == referenced_.end() ? nullptr : found->second;
}
