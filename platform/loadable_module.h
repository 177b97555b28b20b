// A shared library loaded while the program runs, for a part that needs
// libraries the rest of the program does without.
#pragma once

#include <string>
#include <vector>

namespace dos {

// The directory that holds the running program's file.
std::string program_directory();

class LoadableModule {
public:
    // The first of `paths` that loads; an empty module, with every reason in
    // `problem`, when none does.
    static LoadableModule load(const std::vector<std::string>& paths, std::string& problem);
    LoadableModule(LoadableModule&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    LoadableModule(const LoadableModule&) = delete;
    ~LoadableModule();

    bool loaded() const { return handle_ != nullptr; }
    // The address of the named function; null when the module has none.
    void* function(const char* name) const;

private:
    explicit LoadableModule(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace dos
