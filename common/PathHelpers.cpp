#include "common/PathHelpers.h"

#include <windows.h>
#include <shlwapi.h>

#include <cwchar>

namespace {

// Wine's shell keeps a final "\." that Windows resolves (C:\a\. -> C:\a, C:\. -> C:\).
std::wstring WithoutFinalDot(std::wstring path)
{
    if (path.size() < 2 || path.compare(path.size() - 2, 2, L"\\.") != 0)
        return path;
    path.pop_back();
    const bool isRoot = path.size() == 1 || (path.size() == 3 && path[1] == L':');
    if (!isRoot)
        path.pop_back();
    return path;
}

// The shell functions that edit a path in place, on a copy that may be longer than MAX_PATH.
template <typename Edit>
std::wstring Edited(const std::wstring& path, Edit edit)
{
    std::wstring buffer = path;
    buffer.push_back(L'\0');
    edit(&buffer[0]);
    buffer.resize(wcslen(buffer.c_str()));
    return buffer;
}

}  // namespace

std::wstring CombinePath(const std::wstring& folder, const std::wstring& name)
{
    // The shell gives "\" for two empty texts, and Wine's cuts an over-long part to fit instead of
    // failing as Windows does.
    if ((folder.empty() && name.empty()) || folder.size() >= MAX_PATH || name.size() >= MAX_PATH)
        return std::wstring();
    wchar_t combined[MAX_PATH] = {};
    if (!PathCombineW(combined, folder.c_str(), name.c_str()))
        return std::wstring();
    return WithoutFinalDot(combined);
}

std::wstring ParentPath(const std::wstring& path)
{
    // The shell keeps a drive without '\' (C:, C:a -> C:); a parent needs a '\' to cut at.
    if (path.find(L'\\') == std::wstring::npos)
        return std::wstring();
    return Edited(path, [](wchar_t* buffer) { PathRemoveFileSpecW(buffer); });
}

std::wstring NormalizePath(const std::wstring& path)
{
    // The shell gives "\" for an empty text, and Wine's writes past MAX_PATH for a longer one; it
    // may also add a '\' (C: -> C:\), hence the margin.
    if (path.empty() || path.size() >= MAX_PATH)
        return std::wstring();
    wchar_t normalized[MAX_PATH + 8] = {};
    if (!PathCanonicalizeW(normalized, path.c_str()) || wcslen(normalized) >= MAX_PATH)
        return std::wstring();
    return WithoutFinalDot(normalized);
}

std::wstring ExtensionOf(const std::wstring& path)
{
    return PathFindExtensionW(path.c_str());
}

std::wstring RemoveExtension(const std::wstring& path)
{
    return Edited(path, [](wchar_t* buffer) { PathRemoveExtensionW(buffer); });
}

namespace {

// The attributes at `path`, asked without the system's box for a drive that holds no disc. The
// shell's own tests take no path longer than MAX_PATH, not even in the long form.
DWORD AttributesOf(const std::wstring& path)
{
    DWORD previous = 0;
    const bool quiet = SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous) != FALSE;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (quiet)
        SetThreadErrorMode(previous, nullptr);
    return attributes;
}

}  // namespace

bool FileExists(const std::wstring& path)
{
    return !path.empty() && AttributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::wstring& path)
{
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
