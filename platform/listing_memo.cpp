// Directory listings, read once each while a ListingMemo lives.
#include <map>
#include <optional>
#include <utility>

#include "platform/dos.h"

namespace dos {

namespace {

// Keyed by the directory itself (device and inode), so that two names of
// one directory (/bin and /usr/bin) share a listing.
using Identity = std::pair<std::uint64_t, std::uint64_t>;
std::optional<std::map<Identity, std::shared_ptr<const Listing>>> memo;  // while a ListingMemo lives

std::shared_ptr<const Listing> read_afresh(const std::string& host_dir) {
    auto listing = std::make_shared<Listing>();
    listing->error = services().list_directory(host_dir, listing->entries);
    return listing;
}

}  // namespace

ListingMemo::ListingMemo() {
    if (!memo) {
        memo.emplace();
        owner_ = true;
    }
}

ListingMemo::~ListingMemo() {
    if (owner_) memo.reset();
}

std::shared_ptr<const Listing> read_listing(const std::string& host_dir) {
    HostStat stat;
    if (!memo || services().stat(host_dir, stat) != HostError::none || !stat.is_directory) return read_afresh(host_dir);
    auto& listing = (*memo)[{stat.device, stat.inode}];
    if (!listing) listing = read_afresh(host_dir);
    return listing;
}

}  // namespace dos
