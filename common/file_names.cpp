/*
 * Completes, splits and joins DOS file names in the caller's buffers and looks for files along
 * lists of directories. The extension functions assemble the new name in a std::string, check its
 * size and then copy it back, so a refusal leaves the old name whole. Both kinds of list search
 * run through search_list_for and differ in their test: search_path_list takes a name that matches
 * anything, while find_program_file demands usable. Results of search_list_for lie in one static
 * buffer, so a caller must copy them before the next search.
 */
#include "common/file_names.h"

#include <cctype>
#include <cstring>
#include <string>

#include "common/diagnostics.h"
#include "platform/dos.h"

namespace {

void upper_case(char* text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // characters above 127 have where char is signed.
    for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

// The last component: after the last backslash (or the drive's colon).
const char* last_component(const char* name) {
    // With no separator the whole name is the component, and after a trailing one it is the empty
    // string. A colon counts in second place alone, so "C:A.GRD" gives "A.GRD".
    const char* start = name;
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || (*p == ':' && p == name + 1)) start = p + 1;
    return start;
}

// Three characters at most, not counting a leading dot: ".GRD" and "GRD" both pass. An empty
// extension passes too, null does not.
bool extension_acceptable(const char* extension) {
    if (!extension) return false;
    std::size_t length = std::strlen(extension);
    return extension[0] == '.' ? length <= 4 : length <= 3;
}

bool has_wildcards(const char* name) { return std::strpbrk(name, "*?") != nullptr; }

// A candidate is taken when it exists, is a regular file (a FIFO or device
// would never answer) and is no program: neither the running program itself
// nor another copy of it (an installed GRD along PATH).
bool usable(const char* name) {
    // The existence test comes first, so the other checks are made on names that were found.
    return count_matches(name) > 0 && dos::is_regular_file(name) && !dos::is_running_program(name) &&
           !dos::is_program_file(name);
}

const char* search_list_for(const char* directory_list, const char* file_name, bool (*accept)(const char*)) {
    static char result[search_result_size];
    // A name with its own drive or directory cannot be joined to a list entry, so the search gives
    // up at once.
    if (!directory_list || !file_name || std::strpbrk(file_name, ":\\")) return nullptr;
    const char* entry = directory_list;
    for (;;) {
        while (*entry && std::isspace(static_cast<unsigned char>(*entry))) ++entry;
        const char* end = std::strchr(entry, ';');
        std::size_t length = end ? static_cast<std::size_t>(end - entry) : std::strlen(entry);
        std::string candidate(entry, length);
        // An empty entry also gets a backslash, so it stands for the root directory of the current
        // drive.
        if (candidate.empty() || (candidate.back() != '\\' && candidate.back() != '/')) candidate += '\\';
        candidate += file_name;
        // An entry too long for the result buffer is passed over, never cut.
        if (candidate.size() < sizeof result && accept(candidate.c_str())) {
            std::memcpy(result, candidate.c_str(), candidate.size() + 1);
            return result;
        }
        // The last entry has no semicolon after it; once it has been tried without success the
        // search is over.
        if (!end) return nullptr;
        entry = end + 1;
    }
}

}  // namespace

// Hidden and read-only files are asked for as well. A null or empty pattern counts as no match, so
// callers can use the count as an existence test.
int count_matches(const char* pattern) {
    if (!pattern || !*pattern) return 0;
    dos::DirectorySearch search;
    int count = 0;
    for (bool found = search.first(pattern, dos::attr_hidden | dos::attr_read_only); found; found = search.next())
        ++count;
    return count;
}

bool take_file_name(char* buffer, const char* given, const char* default_extension) {
    // The limit applies before the extension is added: 79 characters, four for ".GRD" and the
    // terminator fill the 84 of extended_name_size exactly.
    if (std::strlen(given) >= name_buffer_size) return false;
    std::strcpy(buffer, given);
    // Without a default extension the name keeps its case, since the upper-casing happens in
    // add_extension. With one, an empty name gives false because add_extension refuses it.
    return !default_extension || add_extension(buffer, default_extension, extended_name_size) != nullptr;
}

const char* file_name_fault(const char* name) {
    if (has_wildcards(name)) return "must not hold wildcards";
    // The order of the tests matters: "." and ".." also begin with a dot and would otherwise get
    // the message meant for a name like ".GRD".
    std::string last = last_component(name);
    if (last.empty() || last == "." || last == "..") return "names a directory, not a file";
    if (last[0] == '.') return "has no name before its extension";
    return nullptr;
}

char* add_extension(char* file_name, const char* default_extension, std::size_t size) {
    if (!file_name || !*file_name || !extension_acceptable(default_extension)) return nullptr;
    // Looking in the last component alone keeps a dot in a directory from counting: "..\PUZZLE"
    // still gets its extension. A name ending in a dot, such as "PUZZLE.", counts as having one
    // and stays as it is.
    if (!std::strchr(last_component(file_name), '.')) {
        std::string name = file_name;
        if (default_extension[0] != '.') name += '.';
        name += default_extension;
        if (name.size() >= size) return nullptr;
        std::memcpy(file_name, name.c_str(), name.size() + 1);
    }
    upper_case(file_name);
    return file_name;
}

char* replace_extension(char* file_name, const char* new_extension, std::size_t size) {
    if (!file_name || !*file_name || !extension_acceptable(new_extension)) return nullptr;
    std::string name = file_name;
    std::size_t component = static_cast<std::size_t>(last_component(file_name) - file_name);
    std::size_t dot = name.rfind('.');
    // The old dot goes when the new extension brings its own and stays otherwise. "A.GRD" is cut
    // to "A" for ".TXT" and to "A." for "TXT"; both end as "A.TXT". A dot before the last
    // component belongs to a directory and is left alone.
    if (dot != std::string::npos && dot >= component) name.erase(new_extension[0] == '.' ? dot : dot + 1);
    if ((name.empty() || name.back() != '.') && new_extension[0] != '.') name += '.';
    name += new_extension;
    if (name.size() >= size) return nullptr;
    std::memcpy(file_name, name.c_str(), name.size() + 1);
    upper_case(file_name);
    return file_name;
}

char* make_path(char* buffer, const char* drive_part, const char* dir_part, const char* name_part,
                const char* ext_part, std::size_t size) {
    // The parts "C", "\DIR", "A" and "GRD" give "C:\DIR\A.GRD". Nothing is put between the colon
    // and the directory, so dir_part itself decides whether the path starts at the root.
    std::string path;
    if (drive_part && *drive_part) {
        path += drive_part;
        if (path.back() != ':') path += ':';
    }
    if (dir_part && *dir_part) {
        path += dir_part;
        if (path.back() != '\\') path += '\\';
    }
    if (name_part) path += name_part;
    if (ext_part && *ext_part) {
        if (path.empty() || path.back() != '.') path += '.';
        path += ext_part;
    }
    // The buffer is first written here, after all parts have been read, so a part may lie in the
    // buffer itself.
    buffer[0] = '\0';
    if (path.size() >= size) return nullptr;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    upper_case(buffer);
    return buffer;
}

// "C:\DIR\A.GRD" gives "C", "\DIR\", "A" and "GRD" with bits 16 + 8 + 4 + 2 = 30. The colon and
// the dot are dropped and the backslashes kept, which is the form make_path puts together again.
int split_path(char* full_name, char* drive_part, char* dir_part, char* name_part, char* ext_part) {
    upper_case(full_name);
    drive_part[0] = dir_part[0] = name_part[0] = ext_part[0] = '\0';
    int bits = has_wildcards(full_name) ? path_wildcards : 0;
    const char* rest = full_name;
    if (const char* colon = std::strchr(rest, ':')) {
        std::size_t length = static_cast<std::size_t>(colon - rest);
        std::memcpy(drive_part, rest, length);
        drive_part[length] = '\0';
        bits |= path_drive;
        rest = colon + 1;
    }
    if (const char* slash = std::strrchr(rest, '\\')) {
        std::size_t length = static_cast<std::size_t>(slash - rest) + 1;
        std::memcpy(dir_part, rest, length);
        dir_part[length] = '\0';
        bits |= path_directory;
        rest = slash + 1;
    }
    if (const char* dot = std::strrchr(rest, '.')) {
        std::size_t length = static_cast<std::size_t>(dot - rest);
        std::memcpy(name_part, rest, length);
        name_part[length] = '\0';
        std::strcpy(ext_part, dot + 1);
        bits |= path_name;
        // A trailing dot leaves the extension empty and its bit clear, so "A." reports a name
        // without an extension.
        if (*ext_part) bits |= path_extension;
    } else {
        std::strcpy(name_part, rest);
        if (*name_part) bits |= path_name;
    }
    return bits;
}

// The buffer needs room for two characters, the letter and its terminator; no colon is added.
char* current_drive_letter(char* buffer) {
    buffer[0] = dos::current_drive;
    buffer[1] = '\0';
    return buffer;
}

char* GETCDIR(char* buffer, int size, char drive_letter) {
    // A buffer of 64 characters or fewer ends the program, whatever the length of the actual
    // directory.
    if (size <= 64) fatal_error("Dangerously short buffer passed to GETCDIR");
    auto directory = dos::current_directory(drive_letter);
    // A directory deeper than the buffer holds is treated like an invalid drive.
    if (!directory || directory->size() >= static_cast<std::size_t>(size)) {
        buffer[0] = '\0';
        return buffer;
    }
    std::memcpy(buffer, directory->c_str(), directory->size() + 1);
    return buffer;
}

const char* search_path_list(const char* directory_list, const char* file_name) {
    return search_list_for(directory_list, file_name, [](const char* name) { return count_matches(name) > 0; });
}

const char* search_env_path(const char* env_name, const char* file_name) {
    auto value = dos::environment(env_name);
    if (!value) return nullptr;
    // The answer points into the static result buffer and not into value, so it outlives this
    // local string.
    return search_path_list(value->c_str(), file_name);
}

const char* search_path(const char* file_name) { return search_env_path("PATH", file_name); }

char* find_program_file(char* buffer, const char* file_name, const char* extension, const char* env_name,
                        const char* program_path) {
    // The search only reads, and reads the same parent directories for
    // every entry of a list: each directory is listed once.
    dos::ListingMemo memo;
    char drive[2];
    char directory[program_file_size];
    current_drive_letter(drive);
    GETCDIR(directory, sizeof directory, drive[0]);
    // The current directory comes first. If the full name would not fit, make_path returns null
    // and the search goes on to the next place.
    if (usable(file_name) && make_path(buffer, drive, directory, file_name, nullptr, program_file_size))
        return buffer;
    if (program_path && *program_path && std::strlen(program_path) < program_file_size) {
        std::strcpy(buffer, program_path);
        // The second place is beside the program, under the program's own name with the extension
        // exchanged; file_name plays no part here.
        if (replace_extension(buffer, extension, program_file_size) && usable(buffer)) return buffer;
    }
    // The directories of env_name are tried before those of PATH, and an unset variable is passed
    // over.
    for (const char* list_name : {env_name, "PATH"}) {
        auto list = dos::environment(list_name);
        if (!list) continue;
        if (const char* found = search_list_for(list->c_str(), file_name, usable)) {
            std::strcpy(buffer, found);
            return buffer;
        }
    }
    // The attempt beside the program may have left a name in the buffer, so it is emptied before
    // reporting failure.
    buffer[0] = '\0';
    return nullptr;
}

char* find_installed_file(char* buffer, const char* file_name, const char* program_path) {
    std::string program = program_path ? program_path : "";
    auto last = program.rfind('\\');
    // A backslash at position 0 has no directory before it, and last - 1 would wrap round to the
    // largest size and search the whole string again.
    if (last == std::string::npos || last == 0) return nullptr;
    auto before = program.rfind('\\', last - 1);
    if (before == std::string::npos) return nullptr;
    // For "C:\GRID\BIN\GRD.EXE" the last two backslashes are at 11 and 7, so this takes the three
    // characters from 8, "BIN", and the prefix kept below is "C:\GRID\".
    std::string directory = program.substr(before + 1, last - before - 1);
    upper_case(directory.data());
    if (directory != "BIN") return nullptr;
    std::string candidate = program.substr(0, before + 1) + "SHARE\\GRIDSMITH\\" + file_name;
    upper_case(candidate.data());
    if (candidate.size() >= name_buffer_size || count_matches(candidate.c_str()) == 0) return nullptr;
    std::memcpy(buffer, candidate.c_str(), candidate.size() + 1);
    return buffer;
}
