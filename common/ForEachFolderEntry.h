#pragma once

#include <windows.h>

#include <cwchar>
#include <string>

#include "common/FindHandle.h"

// Calls `visit(found)` for each entry directly in `folder` whose name matches `pattern` (the
// listing's wildcards) but "." and "..", in the order the listing gives them, until one answers
// false. False when the folder cannot be listed (nothing matches, or no such folder) or a visit
// answered false. The listing is closed when it returns: a folder open for listing is not removed.
template <typename Visit>
bool ForEachFolderEntry(const std::wstring& folder, const std::wstring& pattern, const Visit& visit)
{
    WIN32_FIND_DATAW found = {};
    const CFindHandle listing(FindFirstFileW((folder + L"\\" + pattern).c_str(), &found));
    if (!listing.IsValid())
        return false;
    do {
        if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0)
            continue;
        if (!visit(found))
            return false;
    } while (FindNextFileW(listing.Get(), &found));
    return true;
}

// The same for every entry of `folder`.
template <typename Visit>
bool ForEachFolderEntry(const std::wstring& folder, const Visit& visit)
{
    return ForEachFolderEntry(folder, L"*", visit);
}
