#include "installer/engine/RemoveEmptiedFolders.h"

#include <windows.h>

#include "common/PathHelpers.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/LongPath.h"

void RemoveEmptiedFolders(const std::wstring& folder, const std::wstring& stop)
{
    const std::wstring end = CanonicalPath(stop);
    std::wstring dir = CanonicalPath(folder);
    // Only the folders between `stop` and `folder` can be ones an installation made on its way: a
    // folder elsewhere goes alone, its parents are none of the installation's.
    const bool climbs = IsSameOrBelow(dir, end);
    while (!dir.empty() && !IsRootPath(dir) && !IsSamePath(dir, end)) {
        RemoveDirectoryW(LongPath(dir).c_str());
        if (!climbs)
            return;
        dir = ParentPath(dir);
    }
}
