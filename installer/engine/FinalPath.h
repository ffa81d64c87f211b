#pragma once

#include <windows.h>

#include <string>

// Where an open file or folder really is, in canonical form (CanonicalPath.h): every folder link,
// junction, mount point and short name on the way resolved. Empty text when it cannot be told.
std::wstring FinalPathOf(HANDLE file);

// The same for the file or folder at `path`, following a link at its end too; empty text when
// nothing is there.
std::wstring FinalPathOf(const std::wstring& path);
