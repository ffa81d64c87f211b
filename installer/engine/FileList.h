#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// One file or folder of a listed tree.
struct FileEntry {
    std::wstring RelativePath;  // relative to the listed root, e.g. images\logo.gif
    uint64_t Size = 0;          // bytes; 0 for folders
    uint32_t Attributes = 0;    // FILE_ATTRIBUTE_DIRECTORY marks a folder

    bool IsFolder() const { return (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

// Depth first, every folder directly before its contents: forwards creates, backwards deletes.
using FileList = std::vector<FileEntry>;
