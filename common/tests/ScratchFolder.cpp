/*
 * Makes a uniquely named folder below the temporary folder, puts files in it on request and
 * deletes the whole tree in the destructor. The constructor leaves m_path empty when no folder
 * could be made, and the destructor then removes nothing. WriteFile takes its path from PathOf and
 * creates the missing parent folders before it opens the file.
 */
#include "common/tests/ScratchFolder.h"

#include <windows.h>

#include "common/FindHandle.h"
#include "common/KernelHandle.h"

namespace {

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    {
        CFindHandle listing(FindFirstFileW((folder + L"\\*").c_str(), &found));
        if (listing.Get() == INVALID_HANDLE_VALUE) {
            RemoveDirectoryW(folder.c_str());
            return;
        }
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            // DeleteFileW refuses a read-only file, so the attributes are reset first.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(listing.Get(), &found));
    }
    // The block above has closed the search handle by now; left open, it would keep the folder
    // from going away.
    RemoveDirectoryW(folder.c_str());
}

void CreateFolders(const std::wstring& path)
{
    // Starting at index 3 skips the root of a drive path: for C:\a\b.txt only C:\a is created, as
    // the last part is the file's name. A folder that already exists just makes the call fail,
    // which is ignored.
    for (size_t separator = path.find(L'\\', 3); separator != std::wstring::npos;
         separator = path.find(L'\\', separator + 1))
        CreateDirectoryW(path.substr(0, separator).c_str(), nullptr);
}

}  // namespace

CScratchFolder::CScratchFolder()
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    for (unsigned attempt = 0; m_path.empty() && attempt < 1000; ++attempt) {
        const std::wstring candidate = std::wstring(temp) + L"leafcommon-" + std::to_wstring(GetCurrentProcessId()) +
                                       L"-" + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt);
        if (CreateDirectoryW(candidate.c_str(), nullptr))
            m_path = candidate;
    }
}

CScratchFolder::~CScratchFolder()
{
    if (!m_path.empty())
        RemoveTree(m_path);
}

std::wstring CScratchFolder::PathOf(const std::wstring& relativePath) const
{
    return m_path + L"\\" + relativePath;
}

std::wstring CScratchFolder::WriteFile(const std::wstring& relativePath, const std::string& bytes) const
{
    const std::wstring path = PathOf(relativePath);
    CreateFolders(path);
    CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return std::wstring();
    DWORD written = 0;
    // A short write counts as a failure too.
    if (!::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        return std::wstring();
    return path;
}
