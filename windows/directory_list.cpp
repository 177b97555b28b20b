// Reading the selector's entries and the volume label through the DOS
// directory search.
#include "windows/directory_list.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/file_names.h"
#include "platform/dos.h"

// The array comes from realloc, so free must release it.
EntryList::~EntryList() { std::free(entries_); }

void EntryList::add(const char* name, int kind) {
    if (std::strlen(name) >= sizeof(DirEntry::name)) return;  // no DOS name is that long
    // Kept apart from entries_ because a failed realloc leaves the old block in place, and it must
    // still be freed.
    auto* grown = static_cast<DirEntry*>(std::realloc(entries_, sizeof(DirEntry) * static_cast<std::size_t>(count_ + 1)));
    if (!grown) {
        std::free(entries_);
        entries_ = nullptr;
        count_ = 0;
        return;
    }
    entries_ = grown;
    DirEntry& entry = entries_[count_++];
    std::strcpy(entry.name, name);
    entry.kind = static_cast<std::int16_t>(kind);
}

// Higher kinds come first, then names in byte order. The parent's empty name puts it before the
// other directories.
void EntryList::sort() {
    std::sort(entries_, entries_ + count_, [](const DirEntry& a, const DirEntry& b) {
        if (a.kind != b.kind) return a.kind > b.kind;
        return std::strcmp(a.name, b.name) < 0;
    });
}

namespace {

struct NameParts {
    char whole[name_buffer_size];
    char drive[name_buffer_size];
    char dir[name_buffer_size];
    char name[name_buffer_size];
    char ext[name_buffer_size];
};

void split(const char* template_name, NameParts& parts) {
    // A template too long for the buffer is cut. Each part is as large as the whole, so any of
    // them can hold all of it.
    std::snprintf(parts.whole, sizeof parts.whole, "%s", template_name);
    split_path(parts.whole, parts.drive, parts.dir, parts.name, parts.ext);
}

void add_directories(const NameParts& parts, EntryList& list) {
    char pattern[name_buffer_size];
    if (!make_path(pattern, parts.drive, parts.dir, "*", "*")) return;
    dos::DirectorySearch search;
    // The attributes add to the ordinary files and do not restrict the search to directories, so
    // each entry is tested below. The test for a leading dot drops . and .. from the list.
    for (bool found = search.first(pattern, dos::attr_directory | dos::attr_hidden | dos::attr_system); found;
         found = search.next()) {
        const auto& entry = search.found();
        if ((entry.attributes & dos::attr_directory) && entry.name[0] != '.')
            list.add(entry.name.c_str(), entry_directory);
    }
}

void add_files(const NameParts& parts, EntryList& list) {
    char pattern[name_buffer_size];
    if (!make_path(pattern, parts.drive, parts.dir, parts.name, parts.ext)) return;
    dos::DirectorySearch search;
    for (bool found = search.first(pattern, 0); found; found = search.next()) {
        const auto& name = search.found().name;
        if (name != "." && name != "..") list.add(name.c_str(), entry_file);
    }
}

}  // namespace

void build_entry_list(const char* template_name, EntryList& list) {
    NameParts parts;
    split(template_name, parts);
    if (parts.dir[0] == '\\') {
        list.add("", entry_directory);  // the parent
        add_directories(parts, list);
        add_files(parts, list);
    } else {
        for (int drive = 0; drive < dos::logical_drive_count; ++drive) {
            char name[3] = {static_cast<char>('A' + drive), ':', '\0'};
            list.add(name, entry_drive);
        }
    }
    list.sort();
}

void read_volume_label(const char* template_name, char* label) {
    label[0] = '\0';
    char drive = dos::current_drive;
    // The first test keeps an empty template from being read past its closing zero.
    if (template_name[0] && template_name[1] == ':') drive = template_name[0];
    std::string pattern = std::string(1, drive) + ":\\*.*";
    // The search includes the root's other entries, so that a drive that
    // does not answer is actually asked and reports its critical error.
    dos::DirectorySearch search;
    int attributes = dos::attr_volume_label | dos::attr_directory | dos::attr_hidden | dos::attr_system;
    for (bool found = search.first(pattern, attributes); found; found = search.next()) {
        // The search also finds the other entries; the first with the label attribute ends it.
        if (!(search.found().attributes & dos::attr_volume_label)) continue;
        // At most 13 characters and the zero, hence the 14 the caller must provide. The dot of the
        // found name is left out: GRIDDISK.ONE gives GRIDDISKONE.
        std::size_t length = 0;
        for (char c : search.found().name)
            if (c != '.' && length < 13) label[length++] = c;
        label[length] = '\0';
        return;
    }
}
