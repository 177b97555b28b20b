// Any bytes as a word list: nothing may crash, every entry is two or more
// letters A-Z, and the lexicon made of it finds each entry with its score.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fill/lexicon.h"
#include "fill/word_list.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fill::WordList list;
    list.add_text(text);
    for (const auto& [entry, score] : list.scores()) {
        require(entry.size() >= 2);
        for (char c : entry) require(c >= 'A' && c <= 'Z');
    }
    const fill::Lexicon lexicon(list);
    require(lexicon.size() == list.size());
    for (const auto& [entry, score] : list.scores()) require(lexicon.score_of(entry) == score);
    return 0;
}
