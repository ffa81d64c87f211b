#pragma once

#include <windows.h>

#include <string>

// Writes the shell shortcut `link` pointing to `target`, with the target's folder as working folder,
// through the shell's link object. Runs on the thread that initialised COM; replaces an existing file.
HRESULT WriteShortcut(const std::wstring& target, const std::wstring& link);
