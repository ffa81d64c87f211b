#pragma once

#include <cstddef>
#include <string>

// The longest path the engine works with: in its long form (LongPath.h), \\?\UNC\ and all, and with
// its terminating zero, it fills the 32 767 characters that the file functions take.
inline constexpr size_t kLongestPath = 32767 - 7;

// The engine decides what it may delete by comparing paths, so every path it compares or deletes in
// is first brought to one form: full, drive-absolute (C:\a\b) or UNC (\\server\share\a), '\' only,
// '.' and '..' resolved, no trailing '\' except after a drive, at most kLongestPath long. The long
// forms \\?\C:\... and \\?\UNC\server\share\... are brought to it. Empty text for anything that
// names no plain folder or file: relative, drive-relative (C:a) and rooted (\a) texts, device
// paths (\\.\, \??\, other \\?\ forms), device names (CON, NUL, COM1, ...), streams (a:b), and
// characters that a file name cannot hold.
std::wstring CanonicalPath(const std::wstring& path);

// True when `name` is a name a folder can hold and that Windows keeps as written: not empty, "." or
// "..", no character a file name cannot hold (':' and '\' among them), no device name, not ending in
// a dot or a blank.
bool IsPlainName(const std::wstring& name);

// True when `path` is one or more plain names joined by '\' (or '/'), at most kLongestPath long,
// that stay below the folder they are joined to: not absolute, no drive, no empty, '.' or '..' component, no stream, no device
// name, no character that a file name cannot hold, no component ending in a dot or a blank (which
// Windows would drop).
bool IsPlainRelativePath(const std::wstring& path);

// True when a canonical path is a drive's root or a share's.
bool IsRootPath(const std::wstring& path);

// True when `path` names `folder` itself or lies below it; both in canonical form, compared
// ignoring case.
bool IsSameOrBelow(const std::wstring& path, const std::wstring& folder);

// True when two canonical paths name the same place, ignoring case; false when either is empty.
bool IsSamePath(const std::wstring& first, const std::wstring& second);
