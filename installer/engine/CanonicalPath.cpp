#include "installer/engine/CanonicalPath.h"

#include <windows.h>

#include <cwctype>

#include "common/SameTextIgnoringCase.h"

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

bool IsDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9 and the console names open a device in any folder, also with
// an extension ("nul.txt"). `name` is `length` code units, not terminated.
bool IsDeviceName(const wchar_t* name, size_t length)
{
    size_t baseLength = 0;
    while (baseLength < length && name[baseLength] != L'.')
        ++baseLength;
    while (baseLength > 0 && name[baseLength - 1] == L' ')
        --baseLength;
    // Every device name has three, four, six or seven letters: most names need no closer look.
    if (baseLength != 3 && baseLength != 4 && baseLength != 6 && baseLength != 7)
        return false;
    std::wstring base(name, baseLength);
    for (wchar_t& c : base)
        c = static_cast<wchar_t>(std::towupper(c));
    static const wchar_t* const kNames[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"};
    for (const wchar_t* device : kNames) {
        if (base == device)
            return true;
    }
    if (base.size() == 4 && (StartsWith(base, L"COM") || StartsWith(base, L"LPT")))
        return (base[3] >= L'1' && base[3] <= L'9') || base[3] == L'\u00B9' || base[3] == L'\u00B2' ||
               base[3] == L'\u00B3';
    return false;
}

// IsPlainName on `length` code units, not terminated: a record's list is checked name by name
// without copying each one out.
bool IsPlainNamePart(const wchar_t* name, size_t length)
{
    if (length == 0 || (name[0] == L'.' && (length == 1 || (length == 2 && name[1] == L'.'))))
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (name[i] < 32 || wcschr(L"<>:\"/\\|?*", name[i]) != nullptr)
            return false;
    }
    const wchar_t last = name[length - 1];
    return last != L'.' && last != L' ' && !IsDeviceName(name, length);
}

// True when every part of `path` between separators (backslash or slash) is a plain name; an empty
// part, as at either end or between two separators, is not.
bool AllPlainNames(const std::wstring& path)
{
    const wchar_t* part = path.c_str();
    const wchar_t* const end = part + path.size();
    for (const wchar_t* c = part;; ++c) {
        if (c == end || *c == L'\\' || *c == L'/') {
            if (!IsPlainNamePart(part, static_cast<size_t>(c - part)))
                return false;
            if (c == end)
                return true;
            part = c + 1;
        }
    }
}

}  // namespace

bool IsPlainName(const std::wstring& name)
{
    return IsPlainNamePart(name.c_str(), name.size());
}

namespace {

// Splits a full path into its root (a drive with its backslash, or two backslashes, a server and a
// share) and the names below it; false when it has neither root. "." and "?" as a server name are
// the device namespaces, not a server.
bool SplitRoot(const std::wstring& path, std::wstring& root, std::wstring& rest)
{
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\') {
        root = path.substr(0, 3);
        rest = path.substr(3);
        return true;
    }
    if (!StartsWith(path, L"\\\\"))
        return false;
    const size_t serverEnd = path.find(L'\\', 2);
    if (serverEnd == std::wstring::npos)
        return false;
    const size_t shareEnd = path.find(L'\\', serverEnd + 1);
    if (!IsPlainName(path.substr(2, serverEnd - 2)) ||
        !IsPlainName(path.substr(serverEnd + 1, shareEnd == std::wstring::npos ? std::wstring::npos
                                                                               : shareEnd - serverEnd - 1)))
        return false;
    root = path.substr(0, shareEnd);
    rest = shareEnd == std::wstring::npos ? std::wstring() : path.substr(shareEnd + 1);
    return true;
}

}  // namespace

std::wstring CanonicalPath(const std::wstring& path)
{
    std::wstring text = path;
    for (wchar_t& c : text) {
        if (c == L'/')
            c = L'\\';
    }
    if (StartsWith(text, L"\\\\?\\")) {
        if (text.size() >= 7 && IsDriveLetter(text[4]) && text[5] == L':' && text[6] == L'\\')
            text.erase(0, 4);
        else if (StartsWith(text, L"\\\\?\\UNC\\"))
            text.erase(2, 6);
        else
            return std::wstring();
    }
    std::wstring root;
    std::wstring rest;
    if (!SplitRoot(text, root, rest))
        return std::wstring();

    // Only now resolve '.' and '..': in a long form they would be names.
    // Most paths fit the first buffer; a longer one is asked for again at its length.
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(text.c_str(), MAX_PATH, &full[0], nullptr);
    if (length >= MAX_PATH && length <= kLongestPath + 1) {
        full.assign(length, L'\0');
        length = GetFullPathNameW(text.c_str(), length, &full[0], nullptr);
    }
    if (length == 0 || length >= full.size())
        return std::wstring();
    full.resize(length);
    if (!SplitRoot(full, root, rest))
        return std::wstring();
    while (!rest.empty() && rest.back() == L'\\')
        rest.pop_back();
    if (rest.empty())
        return root;
    if (!AllPlainNames(rest))
        return std::wstring();
    return root.back() == L'\\' ? root + rest : root + L"\\" + rest;
}

bool IsPlainRelativePath(const std::wstring& path)
{
    return !path.empty() && path.size() <= kLongestPath && AllPlainNames(path);
}

bool IsRootPath(const std::wstring& path)
{
    std::wstring root;
    std::wstring rest;
    return SplitRoot(path, root, rest) && rest.empty();
}

bool IsSameOrBelow(const std::wstring& path, const std::wstring& folder)
{
    if (path.empty() || folder.empty() || path.size() < folder.size())
        return false;
    if (!SameTextIgnoringCase(path.substr(0, folder.size()), folder))
        return false;
    return path.size() == folder.size() || folder.back() == L'\\' || path[folder.size()] == L'\\';
}

bool IsSamePath(const std::wstring& first, const std::wstring& second)
{
    return !first.empty() && first.size() == second.size() && IsSameOrBelow(first, second);
}
