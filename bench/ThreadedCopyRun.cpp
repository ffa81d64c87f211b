/*
 * Times a file copy split over several threads. CopyWithWorkers first lists the whole source and
 * makes the folders on the calling thread, so that the workers find each file's folder in place
 * and create none themselves. The workers share nothing that changes but an atomic index and a
 * failure flag, and the result is read once they are all joined.
 */
#include "bench/ThreadedCopyRun.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "bench/TimedRun.h"
#include "common/ForEachFolderEntry.h"

namespace {

struct ListedEntry {
    std::wstring RelativePath;  // below the listed root, without a leading separator
    bool IsFolder;
};

// Depth first, each folder before its contents.
bool ListFolder(const std::wstring& root, const std::wstring& relative,
                std::vector<ListedEntry>& list)
{
    const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
    return ForEachFolderEntry(folder, [&](const WIN32_FIND_DATAW& found) {
        const std::wstring path =
            relative.empty() ? std::wstring(found.cFileName) : relative + L"\\" + found.cFileName;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        list.push_back({path, isFolder});
        return !isFolder || ListFolder(root, path, list);
    });
}

bool CopyWithWorkers(const std::wstring& source, const std::wstring& target, int threads)
{
    std::vector<ListedEntry> list;
    if (!ListFolder(source, L"", list) || !CreateDirectoryW(target.c_str(), nullptr))
        return false;
    std::vector<const ListedEntry*> files;
    // The listing puts a folder before its contents, so a parent exists when its subfolder is
    // made. `files` points into `list`, which must not grow from here on.
    for (const ListedEntry& entry : list) {
        if (!entry.IsFolder)
            files.push_back(&entry);
        else if (!CreateDirectoryW((target + L"\\" + entry.RelativePath).c_str(), nullptr))
            return false;
    }

    std::atomic<size_t> next(0);
    std::atomic<bool> failed(false);
    const auto work = [&] {
        // next++ hands each index to one worker. A worker stops at its first index past the end,
        // so three files and two workers leave `next` at 5. After a failure the others finish the
        // file in hand and take no more.
        for (size_t i = next++; i < files.size() && !failed; i = next++) {
            const std::wstring& path = files[i]->RelativePath;
            if (!CopyFileW((source + L"\\" + path).c_str(), (target + L"\\" + path).c_str(),
                           FALSE))
                failed = true;
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back(work);
    // The workers use this function's locals by reference, so it may not return before they end.
    for (std::thread& worker : workers)
        worker.join();
    return !failed;
}

}  // namespace

RunOutcome RunThreadedCopy(const CBenchMedium& medium, int threads)
{
    return TimedRun("the threaded copy failed", [&] {
        return CopyWithWorkers(medium.Source(), medium.ManualFolder(), threads);
    });
}
