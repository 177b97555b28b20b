// File names the DOS way: default and replaced extensions, building and
// splitting full names, the current drive and directory, and the searches
// for a file along a list of directories.
#pragma once

#include <cstddef>

constexpr std::size_t name_buffer_size = 80;     // a file name as given has at most 79 characters
// A name as given with the extension the program adds or puts in place of
// its own (".GRD", ".TXT"): the limit counts only what the user typed.
constexpr std::size_t extended_name_size = name_buffer_size + 4;
constexpr std::size_t search_result_size = 86;   // directory entry plus file name
constexpr std::size_t program_file_size = 256;   // the program-file search's result

// Bits of split_path's result.
constexpr int path_wildcards = 1;
constexpr int path_extension = 2;
constexpr int path_name = 4;
constexpr int path_directory = 8;
constexpr int path_drive = 16;

int count_matches(const char* pattern);

// Copies a name as the user gave it into `buffer` (extended_name_size
// characters) and, unless `default_extension` is null, gives it that
// extension when it has none; false when the name as given is longer than 79
// characters.
bool take_file_name(char* buffer, const char* given, const char* default_extension);

// Why `name` cannot name one file to read or write: null when it can, else a
// phrase to follow "... file name": it holds wildcards, its last component is
// empty, "." or ".." (a directory), or it has nothing before its extension.
const char* file_name_fault(const char* name);

// Both change `file_name` in place and upper-case it. They return null, and
// leave the name alone, when it is null or empty, the extension is too long,
// or the result would not fit in `size` characters with its terminator.
char* add_extension(char* file_name, const char* default_extension, std::size_t size = name_buffer_size);
char* replace_extension(char* file_name, const char* new_extension, std::size_t size = name_buffer_size);

// Builds an upper-case full name from its parts (each may be null or empty);
// null, with `buffer` empty, when it would not fit in `size` characters.
char* make_path(char* buffer, const char* drive_part, const char* dir_part, const char* name_part,
                const char* ext_part, std::size_t size = name_buffer_size);
// Upper-cases `full_name` and splits it; each part buffer must have room for
// the whole of `full_name`. Returns the bits above.
int split_path(char* full_name, char* drive_part, char* dir_part, char* name_part, char* ext_part);

char* current_drive_letter(char* buffer);
char* GETCDIR(char* buffer, int size, char drive_letter);

const char* search_path_list(const char* directory_list, const char* file_name);
const char* search_env_path(const char* env_name, const char* file_name);
const char* search_path(const char* file_name);

// `buffer` has program_file_size characters. The running program's own
// executable is never taken for the file searched for.
char* find_program_file(char* buffer, const char* file_name, const char* extension, const char* env_name,
                        const char* program_path);

// The installed copy of a shared file: PREFIX\SHARE\GRIDSMITH\file_name when
// the running program (`program_path`, in DOS form) lies in PREFIX\BIN and
// that file exists. `buffer` has name_buffer_size characters; null, with
// `buffer` untouched, when there is no such file or its name is too long.
char* find_installed_file(char* buffer, const char* file_name, const char* program_path);
