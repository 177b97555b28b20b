/*
 * Locates the running program's directory and opens the first candidate library that loads. The
 * handle closes with its LoadableModule, so addresses from function must not outlive it.
 */
#include "platform/loadable_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace dos {

std::string program_directory() {
    char path[PATH_MAX];
    // readlink adds no terminating null, so the length alone ends the string.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string file(path, static_cast<std::size_t>(length));
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : file.substr(0, slash);
}

LoadableModule LoadableModule::load(const std::vector<std::string>& paths, std::string& problem) {
    problem.clear();
    for (const std::string& path : paths) {
        // Skipped without a reason; if every path is skipped, problem stays empty and the paths
        // are listed instead.
        if (access(path.c_str(), R_OK) != 0) continue;
        if (void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL)) return LoadableModule(handle);
        // Reasons stay even when a later path loads, so test loaded(), not problem.
        problem += (problem.empty() ? "" : "; ") + std::string(dlerror());
    }
    if (problem.empty()) {
        problem = "not found in";
        for (const std::string& path : paths) problem += " " + path;
    }
    return LoadableModule(nullptr);
}

LoadableModule::~LoadableModule() {
    if (handle_) dlclose(handle_);
}

void* LoadableModule::function(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace dos
