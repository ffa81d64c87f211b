#include "checker/StagingFolder.h"

#include <windows.h>
#include <shlobj.h>

#include "common/ForEachFolderEntry.h"
#include "common/PathHelpers.h"

namespace {

// Deletes `path` and what lies below it. A link or junction goes as itself: what it points at stays.
void RemoveTree(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW(path.c_str());
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        ForEachFolderEntry(path, [&](const WIN32_FIND_DATAW& found) {
            RemoveTree(path + L"\\" + found.cFileName);
            return true;
        });
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

CStagingFolder::~CStagingFolder()
{
    if (!m_path.empty())
        RemoveTree(m_path);
}

bool CStagingFolder::Create(const std::wstring& target, std::wstring& problem)
{
    const std::wstring parent = ParentPath(target);
    const int made = parent.empty() ? ERROR_PATH_NOT_FOUND : SHCreateDirectoryExW(nullptr, parent.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) {
        problem = L"cannot create " + parent;
        return false;
    }
    // A name of the target's with a number that no file of the parent has yet.
    for (unsigned number = 1; number < 1000; ++number) {
        const std::wstring path = target + L".assembling-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(number);
        if (path.size() >= MAX_PATH)
            break;
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            m_target = target;
            m_path = path;
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    problem = L"cannot create a folder beside " + target + L" to assemble the medium in";
    return false;
}

bool CStagingFolder::MoveOntoTarget(std::wstring& problem)
{
    // Only an empty folder is given up: RemoveDirectoryW fails for any other.
    const bool hadFolder = IsDirectory(m_target);
    if ((hadFolder && !RemoveDirectoryW(m_target.c_str())) || !MoveFileExW(m_path.c_str(), m_target.c_str(), 0)) {
        if (hadFolder)
            CreateDirectoryW(m_target.c_str(), nullptr);
        problem = L"cannot move the assembled medium " + m_path + L" to " + m_target;
        return false;
    }
    m_path.clear();
    return true;
}
