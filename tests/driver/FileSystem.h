#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace leaftest {

// Whether a file or folder exists at `path`.
bool PathExists(const std::wstring& path);

// Reads a whole file as bytes; false when it cannot be opened or read.
bool ReadBytes(const std::wstring& path, std::string& bytes);

// Writes `bytes` as the whole file, creating the missing parent folders first.
bool WriteBytes(const std::wstring& path, const std::string& bytes);

// Creates a folder and its missing parents; true when the folder exists afterwards.
bool MakeFolders(const std::wstring& path);

// Deletes a file or a whole folder tree, clearing read-only attributes on the way; a folder link is
// removed, never followed. True when nothing is left at `path` afterwards.
bool RemoveTree(const std::wstring& path);

// Calls `visit` for everything below `root`, depth first and each folder before what it holds, with
// its path relative to `root` and what the listing says of it. A folder link is visited, not entered.
void WalkTree(const std::wstring& root,
              const std::function<void(const std::wstring& relative, const WIN32_FIND_DATAW& found)>& visit);

// UTF-16 to UTF-8 and back, for file contents.
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);

}  // namespace leaftest
