// Directory search, first and next match, with DOS attributes.
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/dos.h"

namespace dos {

namespace {

bool has_wildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool names_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string upper_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Splits "C:\WORK\*.GRD" into the directory to list ("C:\WORK\") and the
// name to match ("*.GRD").
void split_pattern(const std::string& pattern, std::string& directory, std::string& name) {
    auto last = pattern.find_last_of("\\/");
    if (last == std::string::npos && pattern.size() >= 2 && pattern[1] == ':') last = 1;
    if (last == std::string::npos) {
        directory.clear();
        name = pattern;
        return;
    }
    directory = pattern.substr(0, last + 1);
    name = pattern.substr(last + 1);
}

// A directory is found only when asked for, a hidden entry likewise.
bool wanted(bool is_directory, bool hidden, int attributes) {
    if (is_directory && !(attributes & attr_directory)) return false;
    if (hidden && !(attributes & attr_hidden)) return false;
    return true;
}

// An entry whose name matches, with its status once it has been asked for.
struct Candidate {
    std::string name;
    EntryType type;
    std::optional<HostStat> stat;
};

// A directory takes some 24 bytes of its size for an entry on the common disk
// file systems; one of a single block is always read whole.
constexpr std::uint64_t bytes_per_entry = 24;
constexpr std::uint64_t smallest_probed_directory = 8192;
constexpr std::size_t most_probed_letters = 7;  // 128 spellings

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Every spelling of `name` that differs only in the case of its ASCII letters.
std::vector<std::string> case_variants(const std::string& name) {
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (is_ascii_letter(name[i])) letters.push_back(i);
    std::vector<std::string> variants;
    for (std::size_t mask = 0; mask < (std::size_t{1} << letters.size()); ++mask) {
        std::string variant = name;
        for (std::size_t bit = 0; bit < letters.size(); ++bit) {
            auto c = static_cast<unsigned char>(variant[letters[bit]]);
            variant[letters[bit]] = static_cast<char>(mask >> bit & 1 ? std::tolower(c) : std::toupper(c));
        }
        variants.push_back(std::move(variant));
    }
    return variants;
}

// An exact name in a large directory, in a search along a list (while a
// ListingMemo lives): rather than read its thousands of entries (a directory
// of programs), ask for each spelling of the name that equals it ignoring
// case. The same files are found either way; a link that leads nowhere is not,
// which such a search would pass over as unreadable anyway. False, with
// nothing found, when the directory is better read whole.
bool probe_variants(const std::string& host, const std::string& prefix, const std::string& name,
                    std::vector<Candidate>& candidates) {
    if (!ListingMemo::active()) return false;
    auto letters = static_cast<std::size_t>(std::count_if(name.begin(), name.end(), is_ascii_letter));
    if (letters > most_probed_letters) return false;
    // Whether the directory is readable is asked only of one large enough.
    HostStat directory;
    if (services().identify(host, directory) != HostError::none || !directory.is_directory ||
        directory.size < smallest_probed_directory || directory.size / bytes_per_entry < (std::uint64_t{4} << letters))
        return false;
    if (services().stat(host, directory) != HostError::none || !directory.readable) return false;
    // Two entries of a list may name one directory (/bin and /usr/bin).
    const Spellings* found = remembered_spellings(directory, name);
    if (!found) {
        Spellings spellings;
        for (auto& variant : case_variants(name)) {
            HostStat stat;
            if (services().stat(prefix + variant, stat) == HostError::none) spellings.emplace_back(std::move(variant), stat);
        }
        remember_spellings(directory, name, std::move(spellings));
        found = remembered_spellings(directory, name);
    }
    for (const auto& [spelling, stat] : *found)
        candidates.push_back({spelling, stat.is_directory ? EntryType::directory : EntryType::file, stat});
    return true;
}

}  // namespace

bool DirectorySearch::first(const std::string& pattern, int attributes) {
    entries_.clear();
    position_ = 0;
    std::string directory, name;
    split_pattern(pattern, directory, name);
    if (name.empty()) return false;
    if (directory.size() >= 2 && directory[1] == ':' &&
        std::toupper(static_cast<unsigned char>(directory[0])) != current_drive)
        return false;  // A: and B: hold nothing
    auto host = host_path(directory.empty() ? std::string(".") : directory);
    if (!host) return false;
    std::string prefix = host->empty() || host->back() != '/' ? *host + '/' : *host;
    bool wild = has_wildcards(name);
    std::vector<Candidate> candidates;
    if (wild || !probe_variants(*host, prefix, name, candidates)) {
        auto listing = read_listing(*host);
        if (listing->error != HostError::none) {
            report_host_error(listing->error);
            return false;
        }
        // No drive has a volume label, but the drive is read all the same: one
        // that does not answer raises its critical error.
        if (attributes == attr_volume_label) return false;
        // Wildcards only ever match names a DOS program could see; an exact
        // name also finds a host file whose name is not 8.3.
        for (const auto& entry : listing->entries)
            if (wild ? is_dos_name(entry.name) && wildcard_match(name, entry.name) : names_equal(name, entry.name))
                candidates.push_back({entry.name, entry.type, std::nullopt});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.name < b.name; });
    for (auto& candidate : candidates) {
        // Only an entry whose name matches is looked at further, and one the
        // listing already shows to be an unwanted directory not even then.
        bool hidden = candidate.name[0] == '.';
        if (!wanted(candidate.type == EntryType::directory, hidden, attributes)) continue;
        if (!candidate.stat) {
            HostStat stat;
            if (services().stat(prefix + candidate.name, stat) == HostError::none) candidate.stat = stat;
        }
        bool is_directory = candidate.stat ? candidate.stat->is_directory : candidate.type == EntryType::directory;
        if (!wanted(is_directory, hidden, attributes)) continue;
        FoundEntry found;
        found.name = upper_case(candidate.name);
        found.attributes = static_cast<std::uint8_t>((is_directory ? attr_directory : attr_archive) |
                                                     (hidden ? attr_hidden : 0));
        if (candidate.stat) {
            found.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(candidate.stat->size, 0xFFFFFFFFu));
            if (!candidate.stat->readable && !is_directory) found.attributes |= attr_read_only;
        }
        entries_.push_back(std::move(found));
    }
    return !entries_.empty();
}

bool DirectorySearch::next() {
    if (position_ + 1 < entries_.size()) {
        ++position_;
        return true;
    }
    entries_.clear();
    position_ = 0;
    return false;
}

}  // namespace dos
