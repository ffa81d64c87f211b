#include "bench/BareLoopRun.h"

#include <windows.h>

#include <string>

#include "bench/FolderEntries.h"
#include "bench/OwnFileCopy.h"
#include "bench/Stopwatch.h"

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

template <typename Loop>
RunOutcome Timed(const char* job, const Loop& loop)
{
    const CStopwatch clock;
    const bool done = loop();
    const double seconds = clock.Seconds();
    if (!done)
        return Failure(std::string("the bare ") + job + " loop failed");
    RunOutcome outcome;
    outcome.Ok = true;
    outcome.Seconds = seconds;
    return outcome;
}

}  // namespace

RunOutcome RunBareCopy(const CBenchMedium& medium)
{
    const auto copyFile = [](const wchar_t* from, const wchar_t* to) {
        return CopyFileW(from, to, FALSE) != FALSE;
    };
    return Timed("copy", [&] { return CopyFolder(medium.Source(), medium.ManualFolder(), copyFile); });
}

RunOutcome RunOwnRoutineCopy(const CBenchMedium& medium, size_t bufferBytes)
{
    COwnFileCopy routine(bufferBytes);
    const auto copyFile = [&](const wchar_t* from, const wchar_t* to) {
        return routine.Copy(from, to);
    };
    return Timed("own routine's copy", [&] {
        return CopyFolder(medium.Source(), medium.ManualFolder(), copyFile);
    });
}

RunOutcome RunBareDelete(const CBenchMedium& medium)
{
    return Timed("delete", [&] { return DeleteFolder(medium.ManualFolder()); });
}
