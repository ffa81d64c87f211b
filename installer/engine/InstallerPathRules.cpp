/*
 * Judges settings texts by their spelling and answers with the reason for a refusal, or with empty
 * text when the value is accepted. The path checks first turn away a wrong prefix or separator and
 * a text that is too long, then hand the rest to RelativeProblem, which walks it name by name. A
 * full path on a drive goes to CanonicalPath instead, and web links have a test of their own.
 */
#include "installer/engine/InstallerPathRules.h"

#include <windows.h>

#include "common/SameTextIgnoringCase.h"
#include "installer/engine/CanonicalPath.h"

namespace {

bool StartsWithSlashes(const std::wstring& text)
{
    return text.size() >= 2 && (text[0] == L'\\' || text[0] == L'/') && (text[1] == L'\\' || text[1] == L'/');
}

bool HasDrive(const std::wstring& text)
{
    return text.size() >= 2 && text[1] == L':';
}

bool IsRooted(const std::wstring& text)
{
    return !text.empty() && (text[0] == L'\\' || text[0] == L'/');
}

bool EndsWithLnk(const std::wstring& name)
{
    // The size test keeps size() - 4 from wrapping around and refuses a bare ".lnk", which has no
    // name before the ending.
    return name.size() > 4 && SameTextIgnoringCase(name.substr(name.size() - 4), L".lnk");
}

// The first component of a relative text that is not a plain name, '.' or '..' when `dots` allows.
std::wstring RelativeProblem(const std::wstring& text, bool dots)
{
    size_t start = 0;
    while (true) {
        const size_t end = text.find_first_of(L"\\/", start);
        // For "a\" the first pass yields "a" and sets `start` to 2, the size of the text, where
        // substr still answers with empty text: the closing separator is then refused as an empty
        // name.
        const std::wstring name = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (name == L"." || name == L"..") {
            if (!dots)
                return L"climbs out of its folder with '" + name + L"'";
        } else if (!IsPlainName(name)) {
            if (name.empty())
                return L"has an empty folder name (two '\\' in a row or one at the end)";
            if (name.find(L':') != std::wstring::npos)
                return L"names a stream ('" + name + L"')";
            return L"has a name that a folder cannot hold: '" + name + L"' (a device name, a character such as * ? \" < > |, or a dot or blank at the end)";
        }
        if (end == std::wstring::npos)
            return std::wstring();
        start = end + 1;
    }
}

}  // namespace

std::wstring InstallDirectoryProblem(const std::wstring& folder)
{
    // Comes before IsRooted, which is true for two slashes as well and would give the wrong
    // reason.
    if (StartsWithSlashes(folder))
        return L"is a network, device or \\\\?\\ path";
    if (HasDrive(folder)) {
        if (folder.size() < 3 || (folder[2] != L'\\' && folder[2] != L'/'))
            return L"names a drive without its root (C:folder is relative to that drive's current folder)";
        if (!CanonicalPath(folder).empty())
            return std::wstring();
        // The path is already refused here; the walk behind "C:\" only looks for a more exact
        // reason.
        const std::wstring problem = RelativeProblem(folder.substr(3), true);
        return problem.empty() ? L"is not a plain full path" : problem;
    }
    if (IsRooted(folder))
        return L"starts at the root of whichever drive is current";
    if (folder.size() > kLongestPath)
        return L"is too long for a path";
    // A closing '\' names the same folder.
    const size_t end = folder.find_last_not_of(L"\\/");
    // "Manuals\EN\" has its last other character at 9, so the first 10 characters are checked.
    // Empty text stays empty and is refused as an empty name.
    return RelativeProblem(folder.substr(0, end == std::wstring::npos ? 0 : end + 1), true);
}

std::wstring ShortcutNameProblem(const std::wstring& name)
{
    if (StartsWithSlashes(name) || HasDrive(name) || IsRooted(name))
        return L"is not a name below the shortcut folder (it has a drive, a root or a network or device prefix)";
    if (name.size() >= MAX_PATH)
        return L"is too long for a path";
    const std::wstring problem = RelativeProblem(name, false);
    if (!problem.empty())
        return problem;
    if (!EndsWithLnk(name))
        return L"does not end in .lnk (the shell would not open it as a shortcut)";
    return std::wstring();
}

std::wstring RecordNameProblem(const std::wstring& name)
{
    if (name.find_first_of(L"\\/") != std::wstring::npos)
        return L"holds a '\\' or '/' (it is one folder name of the record's place)";
    if (name.size() >= MAX_PATH)
        return L"is too long for a folder name";
    // With separators refused above, the walk sees a single name, and an empty one is refused.
    return RelativeProblem(name, false);
}

std::wstring WebLinkProblem(const std::wstring& link)
{
    if (link.empty())
        return std::wstring();
    const bool web = (link.size() > 7 && SameTextIgnoringCase(link.substr(0, 7), L"http://")) ||
                     (link.size() > 8 && SameTextIgnoringCase(link.substr(0, 8), L"https://"));
    if (!web)
        return L"is no web address (it must start with http:// or https://)";
    for (const wchar_t c : link) {
        if (c <= L' ' || c == L'"' || c == 0x7F)
            return L"holds a blank, a quote or a control character";
    }
    return std::wstring();
}
