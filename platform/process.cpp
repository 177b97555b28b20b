// The process as a DOS program sees it: command tail, own path, environment,
// and the critical-error hook.
#include "platform/dos.h"

namespace dos {

namespace {
CriticalErrorHook critical_hook = nullptr;
constexpr int drive_not_ready = 512 + 2;
constexpr int general_failure = 512 + 12;
}  // namespace

// Puts a space before each argument, the first included: "a" and "b c" give " a b c", so the
// bounds between arguments are lost. No arguments give an empty string.
std::string command_tail_text() {
    std::string tail;
    for (const auto& argument : services().arguments()) tail += " " + argument;
    return tail;
}

std::string program_path() {
    std::string executable = services().executable_path();
    return executable.empty() ? std::string() : dos_form(executable);
}

// Only PATH is translated; other variables pass through unchanged. Relative entries are made
// absolute first: with working directory /home, "/bin::x" becomes /bin, /home/. and /home/x, each
// put in DOS form and joined by semicolons.
std::optional<std::string> environment(const std::string& name) {
    auto value = services().environment(name);
    if (!value || name != "PATH") return value;
    std::string list;
    std::size_t start = 0;
    while (start <= value->size()) {
        auto end = value->find(':', start);
        if (end == std::string::npos) end = value->size();
        // An empty PATH entry is the working directory.
        std::string directory = end == start ? std::string(".") : value->substr(start, end - start);
        start = end + 1;
        if (directory[0] != '/') directory = working_directory() + "/" + directory;
        note_host_directory(directory);
        if (!list.empty()) list += ';';
        list += dos_form(directory);
    }
    return list;
}

// Callers need not check for an empty result: without a working directory, the program ends here
// with status 1.
std::string working_directory() {
    std::string directory = services().working_directory();
    if (!directory.empty()) return directory;
    std_err().write("The current directory cannot be found (it may have been removed); change to another one\n");
    exit_program(1);
}

void set_critical_error_hook(CriticalErrorHook hook) { critical_hook = hook; }

// Only a missing medium and an I/O error reach the hook. Other errors, or having no hook set, make
// this do nothing, so the caller must still handle the error itself.
void report_host_error(HostError error) {
    if (!critical_hook) return;
    if (error == HostError::no_medium) critical_hook(drive_not_ready);
    if (error == HostError::io_error) critical_hook(general_failure);
}

}  // namespace dos
