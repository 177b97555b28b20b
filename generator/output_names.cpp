#include "generator/output_names.h"

#include <cstring>
#include <string>

#include "common/diagnostics.h"
#include "common/file_names.h"
#include "common/switches.h"
#include "generator/settings.h"
#include "platform/dos.h"

namespace {

constexpr const char* matrix_pad = "MATRIGRDXX";

[[noreturn]] void name_too_long(const char* what) {
    dos::std_err().printf("The %s name derived from %s is too long (at most %zu characters); name it with a switch\n",
                          what, settings.data_file->c_str(), extended_name_size - 1);
    dos::exit_program(exit_command_error);
}

// A copy of the data file's name in a work buffer.
void copy_data_name(char* buffer) { std::strcpy(buffer, settings.data_file->c_str()); }

// Ends the run (status 2) when an output would overwrite the data file or
// the setup file, before anything is read or written.
void refuse_if_input(const std::string& output, const char* what, const char* advice) {
    for (const auto* input : {&settings.data_file, &settings.setup_file}) {
        if (!*input || !dos::same_file(output, **input)) continue;
        dos::std_err().printf("The %s %s would overwrite the %s file %s; %s\n", what, output.c_str(),
                              input == &settings.data_file ? "data" : "setup", (*input)->c_str(), advice);
        dos::exit_program(exit_command_error);
    }
}

// A setup file named without a directory that the current one lacks: an
// installed program takes its installed copy, the shipped setups among them.
std::string installed_or_given(const std::string& name) {
    if (name.find_first_of("\\:/") != std::string::npos || count_matches(name.c_str()) != 0) return name;
    char installed[name_buffer_size];
    if (find_installed_file(installed, name.c_str(), dos::program_path().c_str())) return installed;
    return name;
}

}  // namespace

void default_setup_name() {
    if (settings.setup_file) {
        settings.setup_file = installed_or_given(*settings.setup_file);
        return;
    }
    char buffer[extended_name_size];
    copy_data_name(buffer);
    if (!replace_extension(buffer, ".GSU", sizeof buffer)) name_too_long("setup file");
    if (count_matches(buffer) == 0) {
        std::strcpy(buffer, program_name);
        add_extension(buffer, ".GSU", sizeof buffer);
        std::strcpy(buffer, installed_or_given(buffer).c_str());
    }
    settings.setup_file = buffer;
}

void default_output_names() {
    char buffer[extended_name_size];
    if (!settings.clue_file) {
        copy_data_name(buffer);
        if (!replace_extension(buffer, ".TXT", sizeof buffer)) name_too_long("clue list file");
        settings.clue_file = buffer;
    }
    if (!settings.matrix_file) {
        copy_data_name(buffer);
        if (char* dot = std::strrchr(buffer, '.')) *dot = '\0';
        for (std::size_t length = std::strlen(buffer); length < 8; ++length) {
            buffer[length] = matrix_pad[length];
            buffer[length + 1] = '\0';
        }
        if (!replace_extension(buffer, ".TXT", sizeof buffer)) name_too_long("matrix file");
        settings.matrix_file = buffer;
    }
    // One file by two spellings (X.TXT, .\X.TXT, C:\...\X.TXT, a link) is one file.
    settings.same_file = dos::same_file(*settings.clue_file, *settings.matrix_file);
}

void check_output_names() {
    if (!settings.export_puzzle) {
        refuse_if_input(*settings.clue_file, "clue list file", "name another one with /CLUES=");
        refuse_if_input(*settings.matrix_file, "matrix file", "name another one with /MATRIX=");
        return;
    }
    // The exchange files take the data file's name with their own extensions.
    for (const char* extension : {".PUZ", ".CLU"}) {
        char buffer[extended_name_size];
        copy_data_name(buffer);
        if (!replace_extension(buffer, extension, sizeof buffer)) name_too_long("exchange file");
        refuse_if_input(buffer, "exchange file", "give the data file another name");
    }
}
