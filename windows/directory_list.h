// The entry list of the file selector, read from a template.
#pragma once

#include "windows/file_selector.h"

// An array of entries that grows one at a time. When memory runs out the
// entries gathered so far are dropped and the list is built on from there.
class EntryList {
public:
    EntryList() = default;
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;
    ~EntryList();

    void add(const char* name, int kind);
    void sort();
    int count() const { return count_; }
    const DirEntry& operator[](int index) const { return entries_[index]; }

private:
    DirEntry* entries_ = nullptr;
    int count_ = 0;
};

// The entries for a template: the parent, the directories and the matching
// files of the directory it names, or the drives when it names none; sorted.
void build_entry_list(const char* template_name, EntryList& list);

// The volume label of the drive a template names (the current drive when it
// names none) into `label` (at least 14 characters); empty when there is none.
void read_volume_label(const char* template_name, char* label);
