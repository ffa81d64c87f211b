#include "bench/BareLoopRun.h"

#include <windows.h>

#include <string>

#include "bench/OwnFileCopy.h"
#include "bench/TimedRun.h"
#include "common/ForEachFolderEntry.h"
#include "common/KernelHandle.h"

namespace {

// `copyFile(from, to)` copies one file, failing as CopyFileW does.
template <typename CopyOne>
bool CopyFolder(const std::wstring& source, const std::wstring& target, const CopyOne& copyFile)
{
    if (!CreateDirectoryW(target.c_str(), nullptr))
        return false;
    return ForEachFolderEntry(source, [&](const WIN32_FIND_DATAW& found) {
        const std::wstring from = source + L"\\" + found.cFileName;
        const std::wstring to = target + L"\\" + found.cFileName;
        return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? CopyFolder(from, to, copyFile)
                                                                          : copyFile(from.c_str(), to.c_str());
    });
}

bool DeleteFolder(const std::wstring& folder)
{
    const bool emptied = ForEachFolderEntry(folder, [&](const WIN32_FIND_DATAW& found) {
        const std::wstring path = folder + L"\\" + found.cFileName;
        return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? DeleteFolder(path)
                                                                          : DeleteFileW(path.c_str()) != FALSE;
    });
    return emptied && RemoveDirectoryW(folder.c_str()) != FALSE;
}

// The name the system gives the file of `handle`, in its long form; empty when it gives none that
// fits.
std::wstring FinalPath(HANDLE handle)
{
    wchar_t named[MAX_PATH + 8] = {};
    const DWORD length = GetFinalPathNameByHandleW(handle, named, MAX_PATH + 8, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    return length > 0 && length < MAX_PATH + 8 ? std::wstring(named, length) : std::wstring();
}

// Asked of a handle without delete access, closed again: one open for deletion would keep the
// folder from being listed.
std::wstring RealName(const std::wstring& folder)
{
    const CKernelHandle handle(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle.IsValid() ? FinalPath(handle.Get()) : std::wstring();
}

CKernelHandle OpenForDeletion(const std::wstring& path, bool folder)
{
    const DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : 0);
    return CKernelHandle(CreateFileW((L"\\\\?\\" + path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     flags, nullptr));
}

// Opens `path` as the verified removal does, without following a link and, for a file, as a file,
// and deletes it through the handle once the system names the handle's file `real`: the least
// that a deletion checked at its own moment can ask of the system.
bool DeleteChecked(const std::wstring& path, const std::wstring& real, bool folder)
{
    const CKernelHandle entry = OpenForDeletion(path, folder);
    FILE_DISPOSITION_INFO disposition = {TRUE};
    return entry.IsValid() &&
           CompareStringOrdinal(FinalPath(entry.Get()).c_str(), -1, real.c_str(), -1, TRUE) == CSTR_EQUAL &&
           SetFileInformationByHandle(entry.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

// `real` is the name the system gives `folder`.
bool DeleteFolderChecked(const std::wstring& folder, const std::wstring& real)
{
    const bool emptied = ForEachFolderEntry(folder, [&](const WIN32_FIND_DATAW& found) {
        const std::wstring path = folder + L"\\" + found.cFileName;
        const std::wstring realPath = real + L"\\" + found.cFileName;
        return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? DeleteFolderChecked(path, realPath)
                                                                          : DeleteChecked(path, realPath, false);
    });
    return emptied && DeleteChecked(folder, real, true);
}

}  // namespace

RunOutcome RunBareCopy(const CBenchMedium& medium)
{
    const auto copyFile = [](const wchar_t* from, const wchar_t* to) {
        return CopyFileW(from, to, FALSE) != FALSE;
    };
    return TimedRun("the bare copy loop failed", [&] { return CopyFolder(medium.Source(), medium.ManualFolder(), copyFile); });
}

RunOutcome RunOwnRoutineCopy(const CBenchMedium& medium, size_t bufferBytes)
{
    COwnFileCopy routine(bufferBytes);
    const auto copyFile = [&](const wchar_t* from, const wchar_t* to) {
        return routine.Copy(from, to);
    };
    return TimedRun("the bare own routine's copy loop failed", [&] {
        return CopyFolder(medium.Source(), medium.ManualFolder(), copyFile);
    });
}

RunOutcome RunBareDelete(const CBenchMedium& medium)
{
    return TimedRun("the bare delete loop failed", [&] { return DeleteFolder(medium.ManualFolder()); });
}

RunOutcome RunBareCheckedDelete(const CBenchMedium& medium)
{
    return TimedRun("the bare checked delete loop failed", [&] {
        const std::wstring real = RealName(medium.ManualFolder());
        return !real.empty() && DeleteFolderChecked(medium.ManualFolder(), real);
    });
}
