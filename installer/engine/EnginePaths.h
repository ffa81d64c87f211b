#pragma once

#include <string>

// `relative` joined below `root`; empty text when `root` is empty or the result does not fit, so
// that a missing root never becomes a path relative to the current folder.
std::wstring JoinBelow(const std::wstring& root, const std::wstring& relative);

// The full path the file system resolves `path` to ('/', '.', '..' and the current folder applied),
// without a trailing '\'; empty text when it cannot be resolved.
std::wstring ResolvedPath(const std::wstring& path);

// True when both paths resolve to the same folder, compared case-insensitively.
bool SamePath(const std::wstring& first, const std::wstring& second);

// True when `folder` resolves to `path` itself or to one of its parents.
bool IsSameOrParentPath(const std::wstring& folder, const std::wstring& path);
