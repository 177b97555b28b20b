/*
 * Resolves a clue's reference to the clue with that solution, through a map built on first use.
 */
#include "generator/references.h"

bool is_reference(const std::optional<std::string>& text) {
    return text && !text->empty() && ((*text)[0] == '=' || (*text)[0] == '~');
}

const Clue* ReferenceIndex::target(const Clue& clue) const {
    if (!is_reference(clue.clue_text) || !clues_) return nullptr;
    if (!referenced_) {
        referenced_.emplace();
        for (const Clue& candidate : *clues_) {
            if (is_reference(candidate.clue_text) || !candidate.solution) continue;
            // The keys are views into the table's own solution strings, so changing a solution or
            // reordering the clues invalidates the map.
            referenced_->emplace(*candidate.solution, &candidate);  // keeps the first
        }
    }
    auto found = referenced_->find(std::string_view(*clue.clue_text).substr(1));
    return found == referenced_->end() ? nullptr : found->second;
}
