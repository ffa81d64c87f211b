#include "installer/engine/CanonicalPath.h"

#include <windows.h>

#include <cwctype>
#include <vector>

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

bool IsDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::vector<std::wstring> Components(const std::wstring& path)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (true) {
        const size_t end = path.find(L'\\', start);
        parts.push_back(path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            return parts;
        start = end + 1;
    }
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9 and the console names open a device in any folder, also with
// an extension ("nul.txt").
bool IsDeviceName(const std::wstring& name)
{
    std::wstring base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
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

}  // namespace

bool IsPlainName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    for (const wchar_t c : name) {
        if (c < 32 || wcschr(L"<>:\"/\\|?*", c) != nullptr)
            return false;
    }
    return name.back() != L'.' && name.back() != L' ' && !IsDeviceName(name);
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
    wchar_t full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameW(text.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH || !SplitRoot(std::wstring(full, length), root, rest))
        return std::wstring();
    while (!rest.empty() && rest.back() == L'\\')
        rest.pop_back();
    if (rest.empty())
        return root;
    for (const std::wstring& name : Components(rest)) {
        if (!IsPlainName(name))
            return std::wstring();
    }
    return root.back() == L'\\' ? root + rest : root + L"\\" + rest;
}

bool IsPlainRelativePath(const std::wstring& path)
{
    std::wstring text = path;
    for (wchar_t& c : text) {
        if (c == L'/')
            c = L'\\';
    }
    if (text.empty() || text.size() >= MAX_PATH)
        return false;
    for (const std::wstring& name : Components(text)) {
        if (!IsPlainName(name))
            return false;
    }
    return true;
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
    if (CompareStringOrdinal(path.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                             static_cast<int>(folder.size()), TRUE) != CSTR_EQUAL)
        return false;
    return path.size() == folder.size() || folder.back() == L'\\' || path[folder.size()] == L'\\';
}

bool IsSamePath(const std::wstring& first, const std::wstring& second)
{
    return !first.empty() && first.size() == second.size() && IsSameOrBelow(first, second);
}
