// The test double of the host services.
#include "platform/fake_services.h"

namespace dos {

namespace {

// Paths serve as map and set keys here, so spellings of one path must become one string: "/W/"
// gives "/W" and an empty path gives "/". The loop stops at one character so that "/" itself
// survives. Inner slashes and ".." are left as they are.
std::string normalise(const std::string& path) {
    std::string result = path;
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result.empty() ? "/" : result;
}

// An open file of the fake: reads a snapshot, writes into the file system.
class FakeFile : public ByteFile {
public:
    FakeFile(FakeServices& owner, std::string path, std::string contents, bool writing)
        : owner_(owner), path_(std::move(path)), contents_(std::move(contents)), writing_(writing) {}

    // The contents were copied at open, so later writes to the same path do not reach this reader.
    // position_ stays within contents_, so the subtraction cannot wrap. At the end the count is 0,
    // while -1 means that reading is refused.
    long read(char* buffer, std::size_t size) override {
        if (writing_ || closed_) return -1;
        std::size_t count = std::min(size, contents_.size() - position_);
        contents_.copy(buffer, count, position_);
        position_ += count;
        return static_cast<long>(count);
    }

    bool write(const char* data, std::size_t size) override {
        if (!writing_ || closed_) return false;
        // The budget is charged before anything is appended, so a write that does not fit leaves
        // no partial bytes in the file.
        if (!owner_.spend_write_budget(size)) {
            failure_ = HostError::no_space;
            return false;
        }
        // The file is looked up by path on each write: if it was removed while open, it comes back
        // holding just the new bytes.
        owner_.contents()[path_].append(data, size);
        return true;
    }
    HostError failure() const override { return failure_; }

    bool rewind() override {
        position_ = 0;
        return !writing_;
    }

    bool close() override {
        // An injected close fault shows on the first close; closing again returns true. closed_ is
        // set before the result is known, so reads and writes are refused even after a failed
        // close.
        if (closed_) return true;
        closed_ = true;
        return !owner_.close_fails();
    }

private:
    FakeServices& owner_;
    std::string path_;
    std::string contents_;
    bool writing_;
    std::size_t position_ = 0;
    bool closed_ = false;
    HostError failure_ = HostError::none;
};

// A replacement in the fake: the new content in a temporary file beside the
// target, moved over it by commit().
class FakeReplacement : public Replacement {
public:
    // existed_ is declared after target_, so its initialiser sees the finished member and not the
    // moved-from parameter. It records whether the target was there at the start, and a later
    // commit does not change the answer.
    FakeReplacement(FakeServices& owner, std::string temporary, std::string target)
        : owner_(owner), temporary_(std::move(temporary)), target_(std::move(target)),
          existed_(owner.exists(target_)) {}
    ~FakeReplacement() override { abandon(); }

    // A write beyond the budget is a full disk; a failed commit, an I/O error.
    bool write(const char* data, std::size_t size) override {
        if (temporary_.empty()) return false;
        if (!owner_.spend_write_budget(size)) {
            failure_ = HostError::no_space;
            return false;
        }
        owner_.contents()[temporary_].append(data, size);
        return true;
    }
    bool commit() override {
        // The tests run left to right: a finished replacement or a close fault stops before
        // commit_replacement(), which leaves the old target untouched. A failure already noted,
        // such as no_space, is kept in preference to io_error.
        bool done = !temporary_.empty() && !owner_.close_fails() && owner_.commit_replacement(temporary_, target_);
        if (done) temporary_.clear();
        else if (failure_ == HostError::none) failure_ = HostError::io_error;
        // After a success temporary_ is already empty and this does nothing; after a failure it
        // removes the new content.
        abandon();
        return done;
    }
    HostError failure() const override { return failure_; }
    bool replaces_existing() const override { return existed_; }
    // An empty temporary_ marks the replacement as finished: write() and commit() then return
    // false, and a second abandon() has nothing to remove.
    void abandon() override {
        if (!temporary_.empty()) owner_.remove(temporary_);
        temporary_.clear();
    }

private:
    FakeServices& owner_;
    std::string temporary_;
    std::string target_;
    bool existed_;
    HostError failure_ = HostError::none;
};

// One class serves both directions: a null sink makes write() fail and a null source makes read()
// fail. Output here does not draw on the write budget, so a test can fill the disk and still
// capture messages.
class FakeStandard : public ByteFile {
public:
    FakeStandard(std::string* sink, const std::string* source) : sink_(sink), source_(source) {}
    long read(char* buffer, std::size_t size) override {
        if (!source_) return -1;
        std::size_t count = std::min(size, source_->size() - position_);
        source_->copy(buffer, count, position_);
        position_ += count;
        return static_cast<long>(count);
    }
    bool write(const char* data, std::size_t size) override {
        if (!sink_) return false;
        sink_->append(data, size);
        return true;
    }
    bool rewind() override { return false; }
    bool close() override { return true; }

private:
    std::string* sink_;
    const std::string* source_;
    std::size_t position_ = 0;
};

}  // namespace

FakeServices::FakeServices() {
    directories_.insert("/");
    // The index is the numeric value of StandardStream. The streams hold the addresses of this
    // object's strings, so input set later is still read and clear_output() empties what they
    // append to.
    standard_[0] = std::make_unique<FakeStandard>(nullptr, &stdin_);
    standard_[1] = std::make_unique<FakeStandard>(&stdout_, nullptr);
    standard_[2] = std::make_unique<FakeStandard>(&stderr_, nullptr);
}

std::string FakeServices::parent_of(const std::string& path) const {
    // Expects a normalised path: "/W/A" gives "/W", and "/W" gives "/".
    auto slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

void FakeServices::add_directory(const std::string& host_path) {
    std::string path = normalise(host_path);
    // Registers each ancestor too, since open() and replace() demand an existing parent. The root
    // is not inserted here because the constructor has done it.
    while (path != "/") {
        directories_.insert(path);
        path = parent_of(path);
    }
}

void FakeServices::add_special(const std::string& host_path) {
    // The entry in files_ makes the name show up in listings and lookups; specials_ then makes
    // stat() deny that it is regular and open() refuse to read it.
    add_file(host_path, "");
    specials_.insert(normalise(host_path));
}

void FakeServices::set_read_only(const std::string& host_path) { read_only_.insert(normalise(host_path)); }

void FakeServices::set_working_directory(const std::string& host_path) {
    cwd_ = normalise(host_path);
    add_directory(cwd_);
}

void FakeServices::add_file(const std::string& host_path, const std::string& bytes) {
    std::string path = normalise(host_path);
    add_directory(parent_of(path));
    files_[path] = bytes;
}

void FakeServices::queue_keys(const std::string& keys) {
    // Through unsigned char, byte 0xFF is queued as 255; as a negative value it could be taken for
    // the -1 that means no key is left.
    for (char c : keys) keys_.push_back(static_cast<unsigned char>(c));
}

bool FakeServices::exists(const std::string& host_path) const {
    std::string path = normalise(host_path);
    return files_.count(path) || directories_.count(path);
}

std::string FakeServices::file(const std::string& host_path) const {
    auto it = files_.find(normalise(host_path));
    return it == files_.end() ? std::string() : it->second;
}

std::vector<std::string> FakeServices::files() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;
}

std::optional<std::string> FakeServices::environment(const std::string& name) {
    auto it = environment_.find(name);
    if (it == environment_.end()) return std::nullopt;
    return it->second;
}

HostError FakeServices::list_directory(const std::string& host_dir, std::vector<HostEntry>& entries) {
    ++listing_calls_;
    std::string dir = normalise(host_dir);
    // The fault is looked up before the directory itself, so it works for a path that does not
    // exist. The call has been counted by then.
    if (auto fault = listing_faults_.find(dir); fault != listing_faults_.end()) return fault->second;
    if (!directories_.count(dir)) return files_.count(dir) ? HostError::other : HostError::not_found;
    // The closing slash keeps "/WORK" out of a listing of "/W". Under the prefix "/W/", "/W/A" is
    // a child, but "/W/A/B" is not, as it has a further slash.
    std::string prefix = dir == "/" ? "/" : dir + "/";
    auto child = [&](const std::string& path) {
        return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
               path.find('/', prefix.size()) == std::string::npos;
    };
    // Entries are appended without clearing the vector: directories first, then files, each group
    // in byte order because the containers are sorted.
    for (const auto& d : directories_)
        if (child(d)) entries.push_back({d.substr(prefix.size()), EntryType::directory});
    for (const auto& [path, bytes] : files_)
        if (child(path)) entries.push_back({path.substr(prefix.size()), EntryType::file});
    return HostError::none;
}

HostError FakeServices::stat(const std::string& host_path, HostStat& result) {
    ++stat_calls_;
    // The hook runs before the lookups, so a file it adds or removes already counts in this
    // result.
    if (stat_hook_) stat_hook_(normalise(host_path));
    std::string path = normalise(host_path);
    // Device and inode: one device, and the path's position stands for the inode.
    result = HostStat{};
    result.device = 1;
    result.inode = std::hash<std::string>{}(path);
    if (directories_.count(path)) {
        result.is_directory = true;
        if (auto size = directory_sizes_.find(path); size != directory_sizes_.end()) result.size = size->second;
        return HostError::none;
    }
    auto it = files_.find(path);
    if (it == files_.end()) return HostError::not_found;
    result.size = it->second.size();
    result.is_regular = !specials_.count(path);
    // An open fault of denied shows up here as an unreadable file, in step with what open() would
    // report; other faults leave it readable.
    if (auto fault = open_faults_.find(path); fault != open_faults_.end())
        result.readable = fault->second != HostError::denied;
    return HostError::none;
}

std::unique_ptr<ByteFile> FakeServices::open(const std::string& host_path, OpenMode mode, HostError& error) {
    std::string path = normalise(host_path);
    // Faults come first and hide the real state of the path. error is written on failure alone, so
    // the caller sets its starting value.
    if (auto fault = open_faults_.find(path); fault != open_faults_.end()) {
        error = fault->second;
        return nullptr;
    }
    if (directories_.count(path) || !directories_.count(parent_of(path))) {
        error = directories_.count(path) ? HostError::other : HostError::not_found;
        return nullptr;
    }
    if (mode == OpenMode::read) {
        if (specials_.count(path)) {
            error = HostError::not_regular;
            return nullptr;
        }
        auto it = files_.find(path);
        if (it == files_.end()) {
            error = HostError::not_found;
            return nullptr;
        }
        return std::make_unique<FakeFile>(*this, path, it->second, false);
    }
    // Write mode empties an existing file at once; the remaining mode keeps its bytes and creates
    // the file if it is absent. Later writes append in either case.
    if (mode == OpenMode::write || !files_.count(path)) files_[path].clear();
    return std::make_unique<FakeFile>(*this, path, std::string(), true);
}

std::unique_ptr<Replacement> FakeServices::replace(const std::string& host_path, HostError& error) {
    std::string path = normalise(host_path);
    std::string dir = parent_of(path);
    if (directories_.count(path) || !directories_.count(dir)) {
        error = directories_.count(path) ? HostError::other : HostError::not_found;
        return nullptr;
    }
    if (read_only_.count(path)) {
        error = HostError::read_only;
        return nullptr;
    }
    // A fault on the directory counts as well, because the temporary file has to be created there.
    for (const std::string& denied : {path, dir}) {
        if (auto fault = open_faults_.find(denied); fault != open_faults_.end()) {
            error = fault->second;
            return nullptr;
        }
    }
    // The counter keeps two replacements of one target apart. Until the commit, the temporary file
    // appears in files() and in listings like any other.
    std::string temporary = path + ".gridsmith-new-" + std::to_string(++temporary_count_);
    files_[temporary].clear();
    return std::make_unique<FakeReplacement>(*this, temporary, path);
}

bool FakeServices::commit_replacement(const std::string& temporary, const std::string& target) {
    auto it = files_.find(temporary);
    // On failure both files stay as they were; the caller removes the temporary one.
    if (rename_fails_ || it == files_.end()) return false;
    std::string bytes = std::move(it->second);
    files_.erase(it);
    files_[target] = std::move(bytes);
    return true;
}

bool FakeServices::remove(const std::string& host_path) { return files_.erase(normalise(host_path)) > 0; }

ByteFile& FakeServices::standard(StandardStream which) { return *standard_[static_cast<int>(which)]; }

int FakeServices::read_key_without_echo() {
    if (keys_.empty()) return -1;
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

// The exception unwinds through exit_program(), so the abort() after its terminate() call is not
// reached.
void FakeServices::terminate(int status) { throw FakeExit{status}; }

bool FakeServices::spend_write_budget(std::size_t bytes) {
    if (write_budget_ < 0) return true;
    // A negative budget means no limit. With 10 bytes left, a write of 6 leaves 4; a write of 5
    // then fails and sets the budget to 0, so that even a single byte fails afterwards, as on a
    // full disk.
    if (static_cast<long>(bytes) > write_budget_) {
        write_budget_ = 0;
        return false;
    }
    write_budget_ -= static_cast<long>(bytes);
    return true;
}

}  // namespace dos
