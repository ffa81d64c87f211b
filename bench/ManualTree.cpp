/*
 * Generates a manual on disk from a single random generator with a fixed start. GenerateManualTree
 * first creates all the folders, then spreads the pages over them, so that a page can land in any
 * folder. Each choice of parent, place, size and word takes the next numbers from that generator,
 * so adding, removing or reordering a draw changes everything generated after it.
 */
#include "bench/ManualTree.h"

#include <windows.h>

#include <random>
#include <vector>

#include "common/KernelHandle.h"

namespace {

// The generator's fixed starting state; changing it changes every generated tree.
const uint32_t kTreeStream = 0x4C656166;

const char* const kWords[] = {
    "manual",   "press",   "the",    "button",  "to",      "select", "menu",
    "settings", "display", "power",  "cable",   "warning", "note",   "screen",
    "and",      "of",      "device", "battery", "mode",    "guide",
};

struct Folder {
    std::wstring Path;
    int Depth;
};

// A page of exactly `size` bytes: head, paragraphs of words, end.
std::string Page(std::mt19937& generator, int number, uint32_t size)
{
    const std::string head = "<html><head><title>Page " + std::to_string(number) +
                             "</title></head><body>\n<h1>Page " + std::to_string(number) +
                             "</h1>\n";
    const std::string end = "</body></html>\n";
    std::string page = head;
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<size_t> word(0, sizeof kWords / sizeof kWords[0] - 1);
    while (page.size() + end.size() < size) {
        page += "<p>";
        for (int i = 0; i < 40; ++i) {
            page += kWords[word(generator)];
            page += ' ';
        }
        page += "</p>\n";
    }
    // The paragraphs usually overshoot, so the text is cut to leave room for the 15 bytes of
    // `end`: for a size of 1000 it is cut to 985. The size must be at least 15, as the subtraction
    // is unsigned.
    page.resize(size - end.size());
    return page + end;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_NEW fails on a file that already exists, so nothing is overwritten.
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file.IsValid() &&
           WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

}  // namespace

bool GenerateManualTree(const std::wstring& root, const TreeShape& shape, TreeContent& content)
{
    std::mt19937 generator(kTreeStream);
    if (!CreateDirectoryW(root.c_str(), nullptr))
        return false;
    std::vector<Folder> folders = {{root, 0}};
    for (int i = 1; i <= shape.Folders; ++i) {
        // Only folders above the depth limit can be parents: with MaxDepth 2, the root and folders
        // at depth 1 qualify. MaxDepth must be at least 1 if there are folders to make, or this
        // list is empty.
        std::vector<size_t> parents;
        for (size_t f = 0; f < folders.size(); ++f) {
            if (folders[f].Depth < shape.MaxDepth)
                parents.push_back(f);
        }
        // This reference is valid only until the push_back below, which can move the elements.
        const Folder& parent = folders[parents[std::uniform_int_distribution<size_t>(
            0, parents.size() - 1)(generator)]];
        Folder folder = {parent.Path + L"\\section-" + std::to_wstring(i), parent.Depth + 1};
        if (!CreateDirectoryW(folder.Path.c_str(), nullptr))
            return false;
        folders.push_back(folder);
        // The counts are added to what the caller passed in, and after a failure they hold what
        // was made so far.
        ++content.Folders;
    }

    std::uniform_int_distribution<uint32_t> size(shape.MinSize, shape.MaxSize);
    std::uniform_int_distribution<size_t> place(0, folders.size() - 1);
    for (int i = 0; i < shape.Files; ++i) {
        const std::wstring path =
            i == 0 ? root + L"\\index.html"
                   : folders[place(generator)].Path + L"\\page-" + std::to_wstring(i) + L".html";
        const std::string page = Page(generator, i, size(generator));
        if (!WriteFileBytes(path, page))
            return false;
        ++content.Files;
        content.Bytes += page.size();
    }
    return true;
}

std::string DescribeShape(const TreeShape& shape)
{
    // The generator's starting state is part of the line, so changing it also changes the
    // description.
    return "files=" + std::to_string(shape.Files) + " folders=" + std::to_string(shape.Folders) +
           " depth=" + std::to_string(shape.MaxDepth) + " sizes=" + std::to_string(shape.MinSize) +
           "-" + std::to_string(shape.MaxSize) + " stream=" + std::to_string(kTreeStream);
}
