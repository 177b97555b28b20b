// What the editor works with for its whole run.
#pragma once

#include <optional>
#include <string>

struct EditorSettings {
    std::optional<std::string> data_file;  // as named on the command line; never changed afterwards
    bool log = false;      // accepted and recorded; nothing consults it
    bool wrap = false;     // the menus wrap from the last item to the first
    bool changed = false;  // a form was confirmed since the last save
    // The host file of the last load that had faults, until the first save
    // over it: that save asks first, as it writes the damaged records as read.
    std::optional<std::string> loaded_with_faults;
};

extern EditorSettings editor;

constexpr double editor_version = 1.0;
constexpr const char* editor_banner = "GRDEDIT %1.1f - Edit Gridsmith Data File\n";
