#pragma once

#include <string>

// True when the texts are the same but for the case of their letters, as the file system compares
// names (each letter taken in upper case, in any language; no locale's rules).
bool SameTextIgnoringCase(const std::wstring& first, const std::wstring& second);
