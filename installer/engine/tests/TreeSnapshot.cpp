#include "installer/engine/tests/TreeSnapshot.h"

#include <windows.h>

#include "common/FindHandle.h"
#include "common/KernelHandle.h"

namespace {

std::string FileBytes(const std::wstring& path)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return "<unreadable>";
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

void Add(const std::wstring& root, const std::wstring& relative, TreeSnapshot& snapshot)
{
    const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
    WIN32_FIND_DATAW found = {};
    const CFindHandle listing(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!listing.IsValid())
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            snapshot[path] = "<folder>";
            Add(root, path, snapshot);
        } else {
            snapshot[path] = FileBytes(root + L"\\" + path);
        }
    } while (FindNextFileW(listing.Get(), &found));
}

}  // namespace

TreeSnapshot SnapshotTree(const std::wstring& root)
{
    TreeSnapshot snapshot;
    Add(root, std::wstring(), snapshot);
    return snapshot;
}

TreeSnapshot Without(TreeSnapshot snapshot, const std::wstring& relative)
{
    const std::wstring prefix = relative + L"\\";
    for (auto entry = snapshot.begin(); entry != snapshot.end();) {
        if (entry->first == relative || entry->first.compare(0, prefix.size(), prefix) == 0)
            entry = snapshot.erase(entry);
        else
            ++entry;
    }
    return snapshot;
}
