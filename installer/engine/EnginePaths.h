#pragma once

#include <string>

// `relative` joined below `root` and normalised; an absolute `relative` is taken as it is. Empty
// text when `root` is empty, so that a missing root never becomes a path relative to the current
// folder, and when the result does not fit. A result too long for the shell's path functions is
// given in canonical form (CanonicalPath.h), or as empty text when it has none.
std::wstring JoinBelow(const std::wstring& root, const std::wstring& relative);
