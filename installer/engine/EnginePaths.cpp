#include "installer/engine/EnginePaths.h"

#include <windows.h>

#include "common/PathHelpers.h"

namespace {

bool EqualIgnoringCase(const wchar_t* first, size_t firstLength, const wchar_t* second,
                       size_t secondLength)
{
    return CompareStringOrdinal(first, static_cast<int>(firstLength), second,
                                static_cast<int>(secondLength), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::wstring JoinBelow(const std::wstring& root, const std::wstring& relative)
{
    if (root.empty())
        return std::wstring();
    return CombinePath(root, relative);
}

std::wstring ResolvedPath(const std::wstring& path)
{
    if (path.empty())
        return std::wstring();
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return std::wstring();
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed)
        return std::wstring();
    full.resize(length);
    while (!full.empty() && full.back() == L'\\')
        full.pop_back();
    return full;
}

bool SamePath(const std::wstring& first, const std::wstring& second)
{
    const std::wstring a = ResolvedPath(first);
    const std::wstring b = ResolvedPath(second);
    return !a.empty() && EqualIgnoringCase(a.c_str(), a.size(), b.c_str(), b.size());
}

bool IsSameOrParentPath(const std::wstring& folder, const std::wstring& path)
{
    const std::wstring parent = ResolvedPath(folder);
    const std::wstring child = ResolvedPath(path);
    if (parent.empty() || child.size() < parent.size())
        return false;
    if (!EqualIgnoringCase(parent.c_str(), parent.size(), child.c_str(), parent.size()))
        return false;
    return child.size() == parent.size() || child[parent.size()] == L'\\';
}
