#pragma once

#include <string>

// The last part of `path`, after its last '\' or '/' (C:\a\b.txt -> b.txt); the whole text when it
// has neither, and empty text when it ends with one.
std::wstring FileNameOf(const std::wstring& path);
