/*
 * Runs one fill: builds a Search over the problem and returns its result.
 */
#include "fill/engine.h"

#include "fill/search.h"

namespace fill {

FillResult fill_grid(const Problem& problem, const Lexicon& lexicon, const FillOptions& options) {
    Search search(problem, lexicon, options);
    return search.run();
}

}  // namespace fill
