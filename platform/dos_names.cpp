// DOS names and host paths: drive C: is the host's root, components are
// resolved case-insensitively, names follow the 8.3 rules.
#include <algorithm>
#include <cctype>
#include <tuple>

#include "platform/dos.h"

namespace dos {

namespace {

// The cast matters because toupper is undefined for a negative char, which a byte of 128 or more
// becomes where char is signed.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The length test comes first, so b[i] stays in range in the loop.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// The root already ends in its separator, so it gets none added: "/" and "A" give "/A", "/x" and
// "A" give "/x/A".
std::string join(const std::string& directory, const std::string& name) {
    return directory == "/" ? "/" + name : directory + "/" + name;
}

// The host spelling of one component inside an existing host directory: an
// exact match wins, else the first entry in byte order that equals it
// ignoring case, else the spelling given.
std::string resolve_component(const std::string& directory, const std::string& component) {
    HostStat stat;
    // An exact hit is settled by one status call, without reading the directory.
    if (services().identify(join(directory, component), stat) == HostError::none) return component;
    auto listing = read_listing(directory);
    if (listing->error != HostError::none) return component;
    std::string best;
    bool found = false;
    for (const auto& entry : listing->entries) {
        // The listing order is not relied on, so the smallest name is tracked: for "readme",
        // "README" beats "Readme" because 'E' sorts before 'e'.
        if (equal_ignoring_case(entry.name, component) && (!found || entry.name < best)) {
            best = entry.name;
            found = true;
        }
    }
    return found ? best : component;
}

// The full stop, '*', '?', blank and the path separators are absent, so a name holding one of the
// last five is no DOS name. is_dos_name handles the full stop itself.
constexpr std::string_view dos_name_symbols = "!#$%&'()-@^_`{}~";

bool dos_name_character(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u >= 128 || dos_name_symbols.find(c) != std::string_view::npos;
}

// One 8.3 field of a pattern or a name, blank-padded, '*' filling the rest
// of the field with '?'.
std::string field(std::string_view text, std::size_t width) {
    std::string result;
    for (char c : text) {
        // Overlong text is cut without complaint: "LONGNAME1" in a field of 8 becomes "LONGNAME".
        if (result.size() == width) break;
        if (c == '*') {
            result.append(width - result.size(), '?');
            break;
        }
        result += upper(c);
    }
    result.append(width - result.size(), ' ');
    return result;
}

// Splits at the last full stop, which goes to neither part; a lone "." stays whole as the base.
// Both results are views into the caller's text and must not outlive it.
void split_name(std::string_view name, std::string_view& base, std::string_view& extension) {
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos || (dot == 0 && name.size() == 1)) {
        base = name;
        extension = {};
        return;
    }
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
}

}  // namespace

std::optional<std::string> host_path(const std::string& dos_name) {
    if (dos_name.empty()) return std::nullopt;
    std::string rest = dos_name;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (upper(rest[0]) != current_drive) return std::nullopt;
        rest.erase(0, 2);
    }
    std::replace(rest.begin(), rest.end(), '\\', '/');
    // A drive stands only at the start: C:\WORK\A:X.GRD (a directory put
    // before a name that has its own drive) names no file, as on DOS,
    // rather than a host file "A:X.GRD". Colons elsewhere are the host's.
    const std::size_t last = rest.find_last_of('/') + 1;  // npos + 1 is 0
    if (rest.size() >= last + 2 && std::isalpha(static_cast<unsigned char>(rest[last])) && rest[last + 1] == ':')
        return std::nullopt;
    std::string path = !rest.empty() && rest[0] == '/' ? std::string("/") : working_directory();
    bool trailing = !rest.empty() && rest.back() == '/';
    std::size_t start = 0;
    if (path == "/") {
        if (auto noted = noted_directory(rest)) std::tie(path, start) = *noted;
    }
    while (start <= rest.size()) {
        auto end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string component = rest.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".") continue;
        // As on DOS, a name ending in a full stop has no extension: NAME. is NAME.
        if (component != ".." && component.size() > 1 && component.back() == '.') component.pop_back();
        if (component == "..") {
            auto slash = path.rfind('/');
            path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
            continue;
        }
        path = join(path, resolve_component(path, component));
    }
    if (trailing && path != "/") path += '/';
    return path;
}

// Changes only separators and case; nothing is looked up on the host. An empty path becomes "C:\".
std::string dos_form(const std::string& host_path) {
    std::string result = "C:";
    for (char c : host_path) result += c == '/' ? '\\' : upper(c);
    if (result == "C:") result += '\\';
    return result;
}

std::optional<std::string> current_directory(char drive) {
    drive = upper(drive);
    if (drive == 'A' || drive == 'B') return std::string("\\");
    if (drive != current_drive) return std::nullopt;
    // Drops the "C:", leaving a path that starts with a backslash.
    return dos_form(working_directory()).substr(2);
}

bool same_file(const std::string& dos_a, const std::string& dos_b) {
    auto a = host_path(dos_a);
    auto b = host_path(dos_b);
    if (!a || !b) return false;
    // One path, its links followed, is one file whatever another process
    // does to it meanwhile (creates it, renames a new one over it); only two
    // different paths are told apart by what they name now.
    if (services().final_path(*a) == services().final_path(*b)) return true;
    HostStat sa, sb;
    if (services().identify(*a, sa) != HostError::none || services().identify(*b, sb) != HostError::none) return false;
    return sa.device == sb.device && sa.inode == sb.inode;
}

bool is_regular_file(const std::string& dos_name) {
    auto host = host_path(dos_name);
    HostStat stat;
    // The order counts: host is tested before it is dereferenced, and stat is read only after
    // identify has succeeded.
    return host && services().identify(*host, stat) == HostError::none && stat.is_regular && !stat.is_directory;
}

// Compares file identity, not spelling; failing to identify either file gives false.
bool is_running_program(const std::string& dos_name) {
    std::string executable = services().executable_path();
    if (executable.empty()) return false;
    auto host = host_path(dos_name);
    if (!host) return false;
    HostStat program, candidate;
    if (services().identify(executable, program) != HostError::none) return false;
    if (services().identify(*host, candidate) != HostError::none) return false;
    return program.device == candidate.device && program.inode == candidate.inode;
}

bool is_program_file(const std::string& dos_name) {
    auto host = host_path(dos_name);
    if (!host) return false;
    HostError error = HostError::none;
    auto file = services().open(*host, OpenMode::read, error);
    if (!file) return false;
    char start[4] = {};
    long count = file->read(start, sizeof start);
    file->close();
    // The view covers only the bytes read, so a short or empty file, or a failed read, cannot
    // match by its zero padding.
    std::string_view magic(start, count > 0 ? static_cast<std::size_t>(count) : 0);
    // The literal is split because 'E' is a hex digit and would otherwise be taken into the \x7f
    // escape.
    return magic == std::string_view("\x7f" "ELF", 4) || magic.substr(0, 2) == "#!";
}

bool is_dos_name(std::string_view host_name) {
    // A hidden file is a host name beginning with a full stop: the rest must
    // be a DOS name of its own ("..." and ".." are not).
    if (host_name.size() > 1 && host_name[0] == '.' && host_name[1] != '.') host_name.remove_prefix(1);
    if (host_name.empty() || host_name[0] == '.') return false;
    // With one full stop at most, split_name leaves none inside the base.
    if (std::count(host_name.begin(), host_name.end(), '.') > 1) return false;
    std::string_view base, extension;
    split_name(host_name, base, extension);
    // "makefile.am" passes with 8 and 2 characters; "config.json" fails on its 4-character
    // extension.
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    for (char c : host_name)
        if (c != '.' && !dos_name_character(c)) return false;
    return true;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    std::string_view pattern_base, pattern_extension, name_base, name_extension;
    split_name(pattern, pattern_base, pattern_extension);
    split_name(name, name_base, name_extension);
    std::string want = field(pattern_base, 8) + field(pattern_extension, 3);
    std::string have = field(name_base, 8) + field(name_extension, 3);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i] != '?' && want[i] != have[i]) return false;
    return true;
}

}  // namespace dos
