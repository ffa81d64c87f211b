/*
 * Puts into words why a name or a relative path is refused. The verdict comes from IsPlainName and
 * IsPlainRelativePath, and the tests here only choose the wording, so they can never refuse what
 * those two accept. The path version cuts the path into names and quotes the first one that
 * PlainNameProblem objects to.
 */
#include "checker/PlainNameProblem.h"

#include <windows.h>

#include "installer/engine/CanonicalPath.h"

namespace {

// Slashes and the colon are not in this list because PlainNameProblem has its own answers for them
// and tests them first.
bool HoldsCharacterNoNameHolds(const std::wstring& name)
{
    for (const wchar_t c : name) {
        if (c < 32 || wcschr(L"<>\"|?*", c) != nullptr)
            return true;
    }
    return false;
}

}  // namespace

std::wstring PlainNameProblem(const std::wstring& name)
{
    // IsPlainName decides; the rest only finds the words for why.
    if (IsPlainName(name))
        return std::wstring();
    if (name.empty())
        return L"is empty";
    if (name.find_first_of(L"\\/") != std::wstring::npos)
        return L"holds a '\\' or '/' (it is one name, not a path)";
    // Both ".." and "." must come before the test for a dot at the end, which would otherwise
    // answer for them with the wrong reason.
    if (name == L"..")
        return L"climbs out of its folder";
    if (name == L".")
        return L"names its folder itself";
    if (name.find(L':') != std::wstring::npos)
        return L"holds a ':' (it would name a stream or a drive)";
    if (HoldsCharacterNoNameHolds(name))
        return L"holds a character that a file name cannot hold (a control character or one of < > \" | ? *)";
    if (name.back() == L'.' || name.back() == L' ')
        return L"ends in a dot or a blank (Windows drops them)";
    // Reached when none of the reasons above applies, so it relies on device names being all that
    // is left for IsPlainName to refuse.
    return L"is a device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, ...), which opens the device in "
           L"any folder";
}

std::wstring PlainRelativePathProblem(const std::wstring& path)
{
    if (IsPlainRelativePath(path))
        return std::wstring();
    if (path.empty())
        return L"is empty";
    if (path.size() >= MAX_PATH)
        return L"is too long for a path";
    // The length is tested before the second character is read; the first is there because empty
    // paths have returned already.
    if ((path.size() >= 2 && path[1] == L':') || path[0] == L'\\' || path[0] == L'/')
        return L"is not a path below its folder (it has a drive, a root or a network prefix)";
    size_t start = 0;
    while (true) {
        const size_t end = path.find_first_of(L"\\/", start);
        const std::wstring name = path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // "Docs\" ends at 4 and the next name starts at 5, the length of the path, where substr
        // still works and gives an empty name.
        if (name.empty())
            return L"has an empty folder name (two '\\' in a row, or one at either end)";
        const std::wstring problem = PlainNameProblem(name);
        // "Docs\..\index.html" passes "Docs" and then gives "has the name '..', which climbs out
        // of its folder".
        if (!problem.empty())
            return L"has the name '" + name + L"', which " + problem;
        // Each name was fine by itself, so only the path as a whole was refused.
        if (end == std::wstring::npos)
            return L"is not a plain path";
        start = end + 1;
    }
}
