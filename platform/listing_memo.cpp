// Directory listings and the spellings asked for, read once each while a
// ListingMemo lives, and the directories the host named itself.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>

#include "platform/dos.h"

namespace dos {

namespace {

// Keyed by the directory itself (device and inode), so that two names of
// one directory (/bin and /usr/bin) share a listing.
using Identity = std::pair<std::uint64_t, std::uint64_t>;

struct Memo {
    std::map<Identity, std::shared_ptr<const Listing>> listings;
    std::map<std::pair<Identity, std::string>, Spellings> spellings;
    // Directories the host named itself, by their host paths in upper case.
    std::map<std::string, std::string> noted;
};
std::optional<Memo> memo;  // while a ListingMemo lives

std::shared_ptr<const Listing> read_afresh(const std::string& host_dir) {
    auto listing = std::make_shared<Listing>();
    listing->error = services().list_directory(host_dir, listing->entries);
    return listing;
}

std::string upper_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// An absolute path without empty, "." or ".." components, and without a
// final full stop (which a DOS name drops): its DOS form names it alone.
bool canonical(const std::string& host_dir) {
    if (host_dir.size() < 2 || host_dir[0] != '/' || host_dir.back() == '/' || host_dir.back() == '.') return false;
    for (std::size_t start = 1; start <= host_dir.size();) {
        auto end = std::min(host_dir.find('/', start), host_dir.size());
        std::string_view component(host_dir.data() + start, end - start);
        if (component.empty() || component == "." || component == ".." || component.back() == '.') return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

ListingMemo::ListingMemo() {
    if (memo) return;
    memo.emplace();
    owner_ = true;
    note_host_directory(working_directory());
    std::string program = services().executable_path();
    if (auto slash = program.rfind('/'); slash != std::string::npos && slash > 0)
        note_host_directory(program.substr(0, slash));
}

ListingMemo::~ListingMemo() {
    if (owner_) memo.reset();
}

bool ListingMemo::active() { return memo.has_value(); }

std::shared_ptr<const Listing> read_listing(const std::string& host_dir) {
    HostStat stat;
    if (!memo || services().identify(host_dir, stat) != HostError::none || !stat.is_directory) return read_afresh(host_dir);
    auto& listing = memo->listings[{stat.device, stat.inode}];
    if (!listing) listing = read_afresh(host_dir);
    return listing;
}

const Spellings* remembered_spellings(const HostStat& directory, const std::string& name) {
    if (!memo) return nullptr;
    auto found = memo->spellings.find({{directory.device, directory.inode}, name});
    return found == memo->spellings.end() ? nullptr : &found->second;
}

void remember_spellings(const HostStat& directory, const std::string& name, Spellings found) {
    if (memo) memo->spellings[{{directory.device, directory.inode}, name}] = std::move(found);
}

void note_host_directory(const std::string& host_dir) {
    if (memo && canonical(host_dir)) memo->noted.emplace(upper_case(host_dir), host_dir);
}

std::optional<std::pair<std::string, std::size_t>> noted_directory(const std::string& absolute) {
    if (!memo) return std::nullopt;
    std::string wanted = upper_case(absolute);
    const std::pair<const std::string, std::string>* best = nullptr;
    for (const auto& entry : memo->noted) {
        const std::string& key = entry.first;
        bool within = wanted.compare(0, key.size(), key) == 0 && (wanted.size() == key.size() || wanted[key.size()] == '/');
        if (within && (!best || key.size() > best->first.size())) best = &entry;
    }
    if (!best) return std::nullopt;
    return std::make_pair(best->second, best->first.size());
}

}  // namespace dos
