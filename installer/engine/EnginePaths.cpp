#include "installer/engine/EnginePaths.h"

#include <windows.h>

#include "common/PathHelpers.h"

std::wstring JoinBelow(const std::wstring& root, const std::wstring& relative)
{
    if (root.empty())
        return std::wstring();
    return CombinePath(root, relative);
}
