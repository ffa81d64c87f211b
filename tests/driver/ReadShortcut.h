#pragma once

#include <string>

// The target and working folder of a shortcut file, read back through the shell's link object (in
// a thread where COM is initialised).
struct ShortcutContent {
    bool Read = false;
    std::wstring Target;
    std::wstring WorkingFolder;
};
ShortcutContent ReadShortcut(const std::wstring& link);
