/*
 * Loads the word lists into one lexicon on the first request and hands out that same object until
 * it is forgotten. The paths come from word_lists_of_environment; each file is read whole, checked
 * for binary data and added to one list, from which the lexicon is built. Failure at one path
 * gives up the whole load and keeps nothing, so the next call starts again from the paths.
 */
#include "editor/word_lists.h"

#include <memory>

#include "common/word_list_sources.h"
#include "fill/word_list.h"
#include "platform/dos.h"

namespace {

std::unique_ptr<fill::Lexicon> lexicon;

// The whole file; false, with the reason, when it cannot be read.
bool read_whole(const std::string& path, std::string& text, std::string& problem) {
    dos::HostError error = dos::HostError::none;
    auto file = dos::services().open(path, dos::OpenMode::read, error);
    if (!file) {
        problem = "Unable to open the word list\n" + path;
        return false;
    }
    char buffer[65536];
    // A positive count is a chunk to append, zero ends the file, and a negative count is an error.
    for (long got; (got = file->read(buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            problem = "Unable to read the word list\n" + path;
            file->close();
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    file->close();
    if (text.find('\0') != std::string::npos) {
        problem = "Not a word list: it holds binary data\n" + path;
        return false;
    }
    return true;
}

}  // namespace

const fill::Lexicon* grid_lexicon(std::string& problem) {
    if (lexicon) return lexicon.get();
    std::vector<std::string> paths = word_lists_of_environment();
    if (paths.empty()) {
        problem = "No word list to take words from\n"
                  "Name lists in GRIDSMITH_WORDS (colons between them), or install one at /usr/share/dict/words "
                  "(Debian's wamerican, wbritish and others); gridsmith also takes --words=FILE";
        return nullptr;
    }
    fill::WordList list;
    for (const std::string& path : paths) {
        std::string text;
        if (!read_whole(path, text, problem)) return nullptr;
        list.add_text(text);
    }
    if (list.empty()) {
        problem = "The word lists hold no entry";
        return nullptr;
    }
    lexicon = std::make_unique<fill::Lexicon>(list);
    return lexicon.get();
}

// Destroys the lexicon, so a pointer got from grid_lexicon must not be used after this.
void forget_grid_lexicon() { lexicon.reset(); }
