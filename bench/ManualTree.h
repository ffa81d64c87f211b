#pragma once

#include <cstdint>
#include <string>

// The shape of a generated manual: HTML-like pages of random sizes in a tree of folders.
struct TreeShape {
    int Files;
    int Folders;   // below the root, which holds index.html and pages of its own
    int MaxDepth;  // folder levels below the root
    uint32_t MinSize;
    uint32_t MaxSize;
};

// What a generated tree holds.
struct TreeContent {
    int Files = 0;
    int Folders = 0;
    uint64_t Bytes = 0;
};

// Writes the tree below `root` (which must not exist yet), the same one for the same shape on
// every run: the generator starts from one fixed state.
bool GenerateManualTree(const std::wstring& root, const TreeShape& shape, TreeContent& content);

// One line naming the shape, to tell whether a tree on disk was generated for it.
std::string DescribeShape(const TreeShape& shape);
