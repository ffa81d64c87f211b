#pragma once

#include <string>

// `relative` joined below `root`; empty text when `root` is empty or the result does not fit, so
// that a missing root never becomes a path relative to the current folder.
std::wstring JoinBelow(const std::wstring& root, const std::wstring& relative);
