#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>

// One file or folder of a listed tree.
struct FileEntry {
    std::wstring RelativePath;  // relative to the listed root, e.g. images\logo.gif
    uint64_t Size = 0;          // bytes; 0 for folders
    uint32_t Attributes = 0;    // FILE_ATTRIBUTE_DIRECTORY marks a folder

    bool IsFolder() const { return (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

// Depth first, every folder directly before its contents: forwards creates, backwards deletes.
// A deque grows by blocks: a large manual's listing is never copied to a larger buffer while it
// grows, nor holds room it does not use.
using FileList = std::deque<FileEntry>;
