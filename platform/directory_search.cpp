// Directory search, first and next match, with DOS attributes.
#include <algorithm>
#include <cctype>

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
    auto listing = read_listing(*host);
    if (listing->error != HostError::none) {
        report_host_error(listing->error);
        return false;
    }
    // No drive has a volume label, but the drive is read all the same: one
    // that does not answer raises its critical error.
    if (attributes == attr_volume_label) return false;
    // Wildcards only ever match names a DOS program could see; an exact name
    // also finds a host file whose name is not 8.3.
    bool wild = has_wildcards(name);
    std::vector<const HostEntry*> matching;
    for (const auto& entry : listing->entries)
        if (wild ? is_dos_name(entry.name) && wildcard_match(name, entry.name) : names_equal(name, entry.name))
            matching.push_back(&entry);
    std::sort(matching.begin(), matching.end(), [](const HostEntry* a, const HostEntry* b) { return a->name < b->name; });
    std::string prefix = host->empty() || host->back() != '/' ? *host + '/' : *host;
    for (const HostEntry* match : matching) {
        const HostEntry& entry = *match;
        // Only an entry whose name matches is looked at further, and one the
        // listing already shows to be an unwanted directory not even then.
        bool hidden = entry.name[0] == '.';
        if (!wanted(entry.type == EntryType::directory, hidden, attributes)) continue;
        HostStat stat;
        bool stated = services().stat(prefix + entry.name, stat) == HostError::none;
        bool is_directory = stated ? stat.is_directory : entry.type == EntryType::directory;
        if (!wanted(is_directory, hidden, attributes)) continue;
        FoundEntry found;
        found.name = upper_case(entry.name);
        found.attributes = static_cast<std::uint8_t>((is_directory ? attr_directory : attr_archive) |
                                                     (hidden ? attr_hidden : 0));
        if (stated) {
            found.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(stat.size, 0xFFFFFFFFu));
            if (!stat.readable && !is_directory) found.attributes |= attr_read_only;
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
