#include "bench/BareLoopRun.h"

#include <windows.h>

#include <string>

#include "bench/OwnFileCopy.h"
#include "bench/Stopwatch.h"
#include "common/FindHandle.h"

namespace {

bool IsDotEntry(const wchar_t* name)
{
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

// `copyFile(from, to)` copies one file, failing as CopyFileW does.
template <typename CopyOne>
bool CopyFolder(const std::wstring& source, const std::wstring& target, const CopyOne& copyFile)
{
    if (!CreateDirectoryW(target.c_str(), nullptr))
        return false;
    WIN32_FIND_DATAW found = {};
    const CFindHandle listing(FindFirstFileW((source + L"\\*").c_str(), &found));
    if (!listing.IsValid())
        return false;
    do {
        if (IsDotEntry(found.cFileName))
            continue;
        const std::wstring from = source + L"\\" + found.cFileName;
        const std::wstring to = target + L"\\" + found.cFileName;
        const bool copied = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                ? CopyFolder(from, to, copyFile)
                                : copyFile(from.c_str(), to.c_str());
        if (!copied)
            return false;
    } while (FindNextFileW(listing.Get(), &found));
    return true;
}

bool DeleteFolder(const std::wstring& folder)
{
    {
        WIN32_FIND_DATAW found = {};
        const CFindHandle listing(FindFirstFileW((folder + L"\\*").c_str(), &found));
        if (!listing.IsValid())
            return false;
        do {
            if (IsDotEntry(found.cFileName))
                continue;
            const std::wstring path = folder + L"\\" + found.cFileName;
            const bool deleted = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                     ? DeleteFolder(path)
                                     : DeleteFileW(path.c_str()) != FALSE;
            if (!deleted)
                return false;
        } while (FindNextFileW(listing.Get(), &found));
    }
    // The listing is closed first: a folder open for listing is not removed.
    return RemoveDirectoryW(folder.c_str()) != FALSE;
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
