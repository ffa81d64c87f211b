#include "installer/engine/RemoveEmptiedFolders.h"

#include <windows.h>

#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/LongPath.h"

void RemoveEmptiedFolders(const std::wstring& folder, const std::wstring& stop)
{
    const std::wstring end = CanonicalPath(stop);
    std::wstring dir = CanonicalPath(folder);
    while (!dir.empty() && !IsRootPath(dir) && !IsSamePath(dir, end)) {
        RemoveDirectoryW(LongPath(dir).c_str());
        dir = ParentPath(dir);
    }
}
