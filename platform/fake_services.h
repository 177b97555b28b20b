// The test double of the host services: an in-memory file system, captured
// standard streams, scripted keys, and faults on request.
//
// Install it with `dos::install_services(&fake)`; `dos::exit_program` then
// ends in `terminate`, which throws FakeExit so a test can catch the status.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/services.h"

namespace dos {

struct FakeExit {
    int status;
};

// Runs `body` on the fake services: the status it ended the program with,
// or -1 when it returned.
template <typename Body>
int exit_status_of(Body&& body) {
    try {
        body();
    } catch (const FakeExit& exit) {
        return exit.status;
    }
    return -1;
}

class FakeServices : public Services {
public:
    FakeServices();

    // --- set-up
    void set_arguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    void set_executable(const std::string& host_path) { executable_ = host_path; }
    void set_environment(const std::string& name, const std::string& value) { environment_[name] = value; }
    void set_working_directory(const std::string& host_path);
    // Creates a file (and its directories) with these bytes.
    void add_file(const std::string& host_path, const std::string& bytes);
    void add_directory(const std::string& host_path);
    // The size a directory reports (0 unless set), as a disk file system
    // gives some bytes for each of its entries.
    void set_directory_size(const std::string& host_path, std::uint64_t bytes) { directory_sizes_[host_path] = bytes; }
    // A device, FIFO or socket: listed and found, never a regular file.
    void add_special(const std::string& host_path);
    // A file with no write permission bit for anyone.
    void set_read_only(const std::string& host_path);
    void set_standard_input(const std::string& bytes) { stdin_ = bytes; }
    void set_terminal(StandardStream which, bool is_terminal) { terminals_[static_cast<int>(which)] = is_terminal; }
    void queue_keys(const std::string& keys);

    // --- faults
    void fail_open(const std::string& host_path, HostError error) { open_faults_[host_path] = error; }
    void fail_listing(const std::string& host_dir, HostError error) { listing_faults_[host_dir] = error; }
    // Writes to files fail once this many bytes have been written to them in all.
    void fail_writes_after(long bytes) { write_budget_ = bytes; }
    void fail_close() { close_fails_ = true; }
    void fail_rename() { rename_fails_ = true; }  // a replacement's commit fails
    // Runs before every stat, with its path: another process at work.
    void on_stat(std::function<void(const std::string&)> hook) { stat_hook_ = std::move(hook); }

    // --- results
    bool exists(const std::string& host_path) const;
    std::string file(const std::string& host_path) const;  // its bytes ("" when absent)
    std::vector<std::string> files() const;                // every file's host path
    bool remove(const std::string& host_path);
    const std::string& stdout_text() const { return stdout_; }
    const std::string& stderr_text() const { return stderr_; }
    void clear_output() { stdout_.clear(); stderr_.clear(); }
    // How many times a file's status has been asked for so far.
    int stat_calls() const { return stat_calls_; }
    // How many times a directory has been listed so far.
    int listing_calls() const { return listing_calls_; }

    // --- Services
    std::vector<std::string> arguments() override { return arguments_; }
    std::string executable_path() override { return executable_; }
    std::optional<std::string> environment(const std::string& name) override;
    std::string working_directory() override { return cwd_; }
    HostError list_directory(const std::string& host_dir, std::vector<HostEntry>& entries) override;
    HostError stat(const std::string& host_path, HostStat& result) override;
    std::unique_ptr<ByteFile> open(const std::string& host_path, OpenMode mode, HostError& error) override;
    std::unique_ptr<Replacement> replace(const std::string& host_path, HostError& error) override;
    ByteFile& standard(StandardStream which) override;
    bool is_terminal(StandardStream which) override { return terminals_[static_cast<int>(which)]; }
    int read_key_without_echo() override;
    [[noreturn]] void terminate(int status) override;

    // Used by the fake's open files.
    bool spend_write_budget(std::size_t bytes);
    bool close_fails() const { return close_fails_; }
    std::map<std::string, std::string>& contents() { return files_; }
    bool commit_replacement(const std::string& temporary, const std::string& target);

private:
    std::string parent_of(const std::string& path) const;

    std::vector<std::string> arguments_;
    std::string executable_;
    std::map<std::string, std::string> environment_;
    std::string cwd_ = "/";
    std::map<std::string, std::string> files_;
    std::set<std::string> directories_;
    std::map<std::string, std::uint64_t> directory_sizes_;
    std::set<std::string> specials_;
    std::set<std::string> read_only_;
    std::map<std::string, HostError> open_faults_;
    std::map<std::string, HostError> listing_faults_;
    long write_budget_ = -1;
    bool close_fails_ = false;
    bool rename_fails_ = false;
    int temporary_count_ = 0;
    int stat_calls_ = 0;
    std::function<void(const std::string&)> stat_hook_;
    int listing_calls_ = 0;
    std::string stdin_;
    std::string stdout_;
    std::string stderr_;
    std::deque<int> keys_;
    bool terminals_[3] = {false, false, false};
    std::unique_ptr<ByteFile> standard_[3];
};

}  // namespace dos
