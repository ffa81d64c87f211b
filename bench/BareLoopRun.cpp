#include "bench/BareLoopRun.h"

#include <windows.h>

#include <string>

#include "bench/Stopwatch.h"
#include "common/FindHandle.h"

namespace {

bool IsDotEntry(const wchar_t* name)
{
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

bool CopyFolder(const std::wstring& source, const std::wstring& target)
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
                                ? CopyFolder(from, to)
                                : CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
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
    return Timed("copy", [&] { return CopyFolder(medium.Source(), medium.ManualFolder()); });
}

RunOutcome RunBareDelete(const CBenchMedium& medium)
{
    return Timed("delete", [&] { return DeleteFolder(medium.ManualFolder()); });
}
