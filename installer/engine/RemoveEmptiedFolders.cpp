#include "installer/engine/RemoveEmptiedFolders.h"

#include <windows.h>

#include "common/PathHelpers.h"
#include "installer/engine/EnginePaths.h"

void RemoveEmptiedFolders(const std::wstring& folder, const std::wstring& stop)
{
    std::wstring dir = folder;
    while (!SamePath(dir, stop) && ParentPath(dir) != dir) {
        RemoveDirectoryW(dir.c_str());
        dir = ParentPath(dir);
    }
}
