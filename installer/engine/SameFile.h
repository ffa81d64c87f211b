#pragma once

#include <string>

// True when both paths name one and the same file or folder, however each is spelled (short
// names, another drive letter for the same volume, '.' and '..', links on the way): the volume and
// the file's number on it are compared, not the texts. False when either cannot be opened.
bool IsSameFile(const std::wstring& first, const std::wstring& second);
