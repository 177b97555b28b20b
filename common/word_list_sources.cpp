/*
 * Collects word list paths from an environment variable, or from one fixed location when it yields
 * none.
 */
#include "common/word_list_sources.h"

#include <optional>

#include "platform/dos.h"

std::vector<std::string> word_lists_of_environment() {
    std::vector<std::string> paths;
    if (std::optional<std::string> variable = dos::services().environment("GRIDSMITH_WORDS")) {
        std::size_t start = 0;
        // A start equal to the size, after a trailing colon, gives an empty path, which is
        // skipped.
        while (start <= variable->size()) {
            const std::size_t colon = variable->find(':', start);
            std::string path = variable->substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!path.empty()) paths.push_back(std::move(path));
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        // A variable holding only colons counts as unset.
        if (!paths.empty()) return paths;
    }
    dos::HostStat stat;
    if (dos::services().stat(system_word_list, stat) == dos::HostError::none) paths.push_back(system_word_list);
    return paths;
}
