#pragma once

#include <string>

// Thin wrappers around the shell's path functions. Paths are at most MAX_PATH (260) code units.

// `folder` and `name` joined with one '\' and normalised; an absolute `name` is taken as it is.
// Empty text when either text or the result does not fit in MAX_PATH, and when both texts are empty.
std::wstring CombinePath(const std::wstring& folder, const std::wstring& name);

// The text before the last '\'; a drive root keeps its '\' (C:\a -> C:\, C:\ -> C:\, C:\a\ -> C:\a).
// Empty text for a path without '\'.
std::wstring ParentPath(const std::wstring& path);

// The path with "." and ".." components resolved; empty text for an empty path or one that does not
// fit in MAX_PATH.
std::wstring NormalizePath(const std::wstring& path);

// The extension with its dot, or empty text.
std::wstring ExtensionOf(const std::wstring& path);

// The path without its extension.
std::wstring RemoveExtension(const std::wstring& path);

// True when a file or folder exists at `path`, which may be in the long form (\\?\C:\...).
bool FileExists(const std::wstring& path);

// True when a folder exists at `path`, which may be in the long form.
bool IsDirectory(const std::wstring& path);
