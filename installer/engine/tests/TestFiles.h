#pragma once

#include <windows.h>

#include <string>

#include "tests/driver/FileSystem.h"
#include "tests/driver/ScratchFolder.h"

// Real files for the engine tests, all below a scratch folder of the test's own (leaftest::CScratchFolder;
// the other file helpers of tests/driver/FileSystem.h serve here too).

// Writes `text` as UTF-8 (no byte-order mark), creating the file's folder.
bool WriteTextFile(const std::wstring& path, const std::wstring& text);
// The file's UTF-8 content, or empty text.
std::wstring ReadTextFile(const std::wstring& path);
DWORD Attributes(const std::wstring& path);

// Makes `link` a symbolic link to the folder `target`: the platform's own call, or under Wine a
// Unix link, which Wine lists as a folder with FILE_ATTRIBUTE_REPARSE_POINT. False, with the reason
// in `why`, when neither works here.
bool MakeFolderLink(const std::wstring& link, const std::wstring& target, std::string& why);
