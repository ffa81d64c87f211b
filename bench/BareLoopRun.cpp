#include "bench/BareLoopRun.h"

#include <windows.h>

#include <string>

#include "bench/OwnFileCopy.h"
#include "bench/TimedRun.h"
#include "common/ForEachFolderEntry.h"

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
