/*
 * Walks a folder tree into a map from relative path to content, so that whole trees can be
 * compared with one equality test.
 */
#include "installer/engine/tests/TreeSnapshot.h"

#include <windows.h>

#include "common/ReadWholeFile.h"
#include "tests/driver/FileSystem.h"

namespace {

std::string FileBytes(const std::wstring& path)
{
    std::string bytes;
    // An unreadable file still gets an entry, so its path counts in a comparison.
    return ReadWholeFile(path, FILE_SHARE_READ, bytes) ? bytes : "<unreadable>";
}

}  // namespace

TreeSnapshot SnapshotTree(const std::wstring& root)
{
    TreeSnapshot snapshot;
    leaftest::WalkTree(root, [&](const std::wstring& relative, const WIN32_FIND_DATAW& found) {
        snapshot[relative] = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                 ? std::string("<folder>")
                                 : FileBytes(root + L"\\" + relative);
    });
    return snapshot;
}

TreeSnapshot Without(TreeSnapshot snapshot, const std::wstring& relative)
{
    // The backslash spares siblings with a longer name: for `Guide`, the entry `Guide\a.html` goes
    // but `Guide2` stays.
    const std::wstring prefix = relative + L"\\";
    for (auto entry = snapshot.begin(); entry != snapshot.end();) {
        if (entry->first == relative || entry->first.compare(0, prefix.size(), prefix) == 0)
            entry = snapshot.erase(entry);
        else
            ++entry;
    }
    return snapshot;
}
