// Any bytes as a word list: nothing may crash, every entry is two or more
// letters A-Z, and the lexicon made of it finds each entry with its score.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fill/lexicon.h"
#include "fill/word_list.h"
#include "fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fill::WordList list;
    list.add_text(text);
    for (std::size_t i = 0; i < list.entries().size(); ++i) {
        const fill::ListEntry& e = list.entries()[i];
        require(e.entry.size() >= 2);
        for (char c : e.entry) require(c >= 'A' && c <= 'Z');
        if (i > 0) require(list.entries()[i - 1].entry != e.entry);
    }
    const fill::Lexicon lexicon(list);
    require(lexicon.size() == list.size());
    for (const fill::ListEntry& e : list.entries()) require(lexicon.score_of(e.entry) == e.score);
    return 0;
}
