/*
 * Gives the tests helpers to read, write, create, remove and walk files and folders, and to
 * convert between UTF-16 and UTF-8. WriteBytes makes missing parent folders through MakeFolders.
 * RemoveTree and WalkTree recurse, but neither descends into a linked folder that it meets, so
 * what lies behind a link is neither deleted nor listed.
 */
#include "tests/driver/FileSystem.h"

#include "common/ForEachFolderEntry.h"
#include "common/KernelHandle.h"
#include "common/ReadWholeFile.h"
#include "tests/driver/UnixCommand.h"

#include <windows.h>

namespace leaftest {

namespace {

std::wstring ParentOf(const std::wstring& path)
{
    // "C:\a\b" gives "C:\a", "C:\a" gives "C:", and a bare name gives an empty string.
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool IsFolder(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Wine cannot remove a Unix link to a folder through the Windows calls: the Unix side can.
bool RemoveFolderLink(const std::wstring& path)
{
    // On a link this removes the link itself and leaves its target alone.
    if (!RemoveDirectoryW(path.c_str())) {
        const std::string unixPath = UnixPathOfNewEntry(path);
        if (!unixPath.empty())
            RunUnixProgram({"/bin/rm", "-f", unixPath});
    }
    // The outcome is judged by whether the path is gone, whichever way was taken.
    return !PathExists(path);
}

}  // namespace

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReadBytes(const std::wstring& path, std::string& bytes)
{
    // Sharing for writing lets a file be read while another process still has it open for writing,
    // as with a log.
    return ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE, bytes);
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    std::wstring parent = ParentOf(path);
    if (!parent.empty() && !MakeFolders(parent))
        return false;
    CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    // For empty content, creating the file is all the work. A short write counts as a failure.
    return bytes.empty() ||
           (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size());
}

bool MakeFolders(const std::wstring& path)
{
    if (IsFolder(path))
        return true;
    std::wstring parent = ParentOf(path);
    // A drive root ("C:") or an empty parent ends the climb.
    if (!parent.empty() && parent.back() != L':' && !MakeFolders(parent))
        return false;
    // The call also fails when the folder has appeared since the first check, which is still a
    // success; a file of that name is not.
    return CreateDirectoryW(path.c_str(), nullptr) || IsFolder(path);
}

bool RemoveTree(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    // A path that is already gone counts as removed, so cleaning up twice does no harm.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    // Windows refuses to delete read-only entries, so the attribute is cleared before any removal
    // below.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileW(path.c_str()) != FALSE;
    // Must come before the listing, which would otherwise delete the contents of the link's
    // target.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return RemoveFolderLink(path);

    ForEachFolderEntry(path, [&](const WIN32_FIND_DATAW& found) {
        // The result can be dropped: an entry that stays behind makes RemoveDirectoryW below fail,
        // because the folder is not empty.
        RemoveTree(path + L"\\" + found.cFileName);
        return true;
    });
    return RemoveDirectoryW(path.c_str()) != FALSE;
}

namespace {

void Walk(const std::wstring& root, const std::wstring& relative,
          const std::function<void(const std::wstring&, const WIN32_FIND_DATAW&)>& visit)
{
    const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
    ForEachFolderEntry(folder, [&](const WIN32_FIND_DATAW& found) {
        const std::wstring name = found.cFileName;
        const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        // A folder is visited before its contents, with paths relative to the root: first "a",
        // then "a\b.txt".
        visit(path, found);
        // A linked folder is visited but not entered, so a link to a parent cannot make the walk
        // endless.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
            Walk(root, path, visit);
        return true;
    });
}

}  // namespace

void WalkTree(const std::wstring& root,
              const std::function<void(const std::wstring& relative, const WIN32_FIND_DATAW& found)>& visit)
{
    Walk(root, std::wstring(), visit);
}

std::string ToUtf8(const std::wstring& text)
{
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return std::string();
    // The first call only measures, the second fills. The length is passed explicitly, so no
    // terminator is counted and zeros inside the text survive; one "é" gives 2 bytes.
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                     nullptr, nullptr);
    std::string bytes(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                        nullptr);
    return bytes;
}

std::wstring FromUtf8(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    // Measures and then fills as in ToUtf8, here counting UTF-16 units: the 2 bytes of "é" give a
    // length of 1.
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

}  // namespace leaftest
