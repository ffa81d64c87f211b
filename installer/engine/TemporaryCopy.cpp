#include "installer/engine/TemporaryCopy.h"

#include <windows.h>

#include <vector>

#include "common/FileNameOf.h"
#include "common/ForEachFolderEntry.h"
#include "common/KernelHandle.h"
#include "common/PathHelpers.h"
#include "common/SameTextIgnoringCase.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/FinalPath.h"
#include "installer/engine/VerifiedRemoval.h"

namespace {

const wchar_t kPrefix[] = L"Leafset-removal-";

std::wstring TemporaryFolder()
{
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return std::wstring();
    return CanonicalPath(folder);
}

bool IsDigits(const std::wstring& text)
{
    return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos;
}

// Exactly the names MakeTemporaryCopyFolder gives: the prefix, a process id, a dash and a tick count.
// A folder of any other name in the temporary folder is none of ours, whatever it holds.
bool HasPrefix(const std::wstring& name)
{
    const size_t size = sizeof kPrefix / sizeof kPrefix[0] - 1;
    if (name.size() <= size || !SameTextIgnoringCase(name.substr(0, size), kPrefix))
        return false;
    const std::wstring rest = name.substr(size);
    const size_t dash = rest.find(L'-');
    return dash != std::wstring::npos && IsDigits(rest.substr(0, dash)) && IsDigits(rest.substr(dash + 1));
}

bool EndsWith(const std::wstring& name, const std::wstring& ending)
{
    return name.size() > ending.size() && SameTextIgnoringCase(name.substr(name.size() - ending.size()), ending);
}

// The plain files directly in `folder` that a copy is made of (the program and its properties
// files); a link, a folder or a file of another kind inside is no part of a copy.
std::vector<std::wstring> PlainFiles(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    ForEachFolderEntry(folder, [&](const WIN32_FIND_DATAW& found) {
        const std::wstring name = found.cFileName;
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
            (EndsWith(name, L".exe") || EndsWith(name, L".properties")))
            names.push_back(name);
        return true;
    });
    return names;
}

}  // namespace

std::wstring MakeTemporaryCopyFolder()
{
    const std::wstring temp = TemporaryFolder();
    if (temp.empty())
        return std::wstring();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring folder = CombinePath(temp, kPrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                                          std::to_wstring(GetTickCount64() + attempt));
        if (folder.empty())
            return std::wstring();
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return std::wstring();
    }
    return std::wstring();
}

namespace {

// True when the canonical `folder` is one MakeTemporaryCopyFolder makes.
bool IsTemporaryCopyFolder(const std::wstring& folder)
{
    const std::wstring temp = TemporaryFolder();
    return !folder.empty() && !temp.empty() && IsSamePath(ParentPath(folder), temp) && HasPrefix(FileNameOf(folder));
}

}  // namespace

bool IsTemporaryCopy(const std::wstring& programPath)
{
    return IsTemporaryCopyFolder(CanonicalPath(ParentPath(programPath)));
}

void RemoveEarlierTemporaryCopies(const std::wstring& programPath)
{
    const std::wstring temp = TemporaryFolder();
    if (temp.empty())
        return;
    const std::wstring own = CanonicalPath(ParentPath(programPath));
    // Listed whole before any goes: a folder open for listing is not removed.
    std::vector<std::wstring> folders;
    ForEachFolderEntry(temp, std::wstring(kPrefix) + L"*", [&](const WIN32_FIND_DATAW& found) {
        const bool plainFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                                 (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
        if (plainFolder && HasPrefix(found.cFileName))
            folders.push_back(found.cFileName);
        return true;
    });
    const std::wstring realTemp = FinalPathOf(temp);
    for (const std::wstring& name : folders) {
        const std::wstring folder = CanonicalPath(CombinePath(temp, name));
        if (folder.empty() || IsSamePath(folder, own))
            continue;
        const std::wstring realFolder = FinalPathOf(folder);
        for (const std::wstring& file : PlainFiles(folder))
            RemoveVerified(folder, realFolder, file, RemovalKind::File);
        RemoveVerified(temp, realTemp, name, RemovalKind::Folder);
    }
}

void DeleteAtNextSystemStart(const std::wstring& programPath)
{
    const std::wstring folder = CanonicalPath(ParentPath(programPath));
    if (folder.empty())
        return;
    for (const std::wstring& file : PlainFiles(folder))
        MoveFileExW(CombinePath(folder, file).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

void RemoveFolderOnceEnded(const std::wstring& folder)
{
    const std::wstring canonical = CanonicalPath(folder);
    // The folder's path goes into a command line: only one of ours, and none that the command
    // processor would read as more than a name (it expands '%' even in quotes).
    if (!IsTemporaryCopyFolder(canonical) || canonical.find_first_of(L"%\"^&") != std::wstring::npos)
        return;
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const std::wstring processor = CombinePath(std::wstring(system, length), L"cmd.exe");
    const std::wstring quoted = L"\"" + canonical + L"\"";
    std::wstring line = L"\"" + processor + L"\" /d /q /c \"for /l %i in (1,1,3000) do (rd /s /q " + quoted +
                        L" 2>nul & if not exist " + quoted + L" exit)\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(processor.c_str(), &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        ParentPath(canonical).c_str(), &startup, &started))
        return;
    const CKernelHandle process(started.hProcess);
    const CKernelHandle thread(started.hThread);
}
