#include "installer/engine/tests/TestFiles.h"

#include <shlobj.h>

#include <vector>

#include "common/KernelHandle.h"
#include "tests/driver/UnixCommand.h"

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring FromUtf8(const std::string& bytes)
{
    if (bytes.empty())
        return std::wstring();
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], size);
    return text;
}

// SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, newer than the toolchain's headers.
const DWORD kAllowUnprivilegedLink = 0x2;

class CListing {
public:
    CListing(const std::wstring& pattern, WIN32_FIND_DATAW& found)
        : m_handle(FindFirstFileW(pattern.c_str(), &found))
    {
    }
    ~CListing()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    CListing(const CListing&) = delete;
    CListing& operator=(const CListing&) = delete;

    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW& found) const { return FindNextFileW(m_handle, &found) != FALSE; }

private:
    HANDLE m_handle;
};

bool IsLink(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::string UnixPathOfNewEntry(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'\\');
    const std::string folder = leaftest::UnixPath(path.substr(0, slash));
    if (folder.empty())
        return std::string();
    return folder + "/" + Utf8(path.substr(slash + 1));
}

void RemoveFolderLink(const std::wstring& path)
{
    if (RemoveDirectoryW(path.c_str()))
        return;
    // Wine cannot remove a Unix link to a folder through the Windows calls.
    const std::string unixPath = UnixPathOfNewEntry(path);
    if (!unixPath.empty())
        leaftest::RunUnixProgram({"/bin/rm", "-f", unixPath});
}

}  // namespace

CScratchFolder::CScratchFolder()
{
    static unsigned counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    m_path = std::wstring(temp) + L"leafengine-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter);
    RemoveTree(m_path);
    MakeFolders(m_path);
}

CScratchFolder::~CScratchFolder()
{
    RemoveTree(m_path);
}

bool MakeFolders(const std::wstring& path)
{
    const int result = SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
    return result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS;
}

bool WriteTextFile(const std::wstring& path, const std::wstring& text)
{
    MakeFolders(path.substr(0, path.find_last_of(L'\\')));
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    const std::string bytes = Utf8(text);
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

std::wstring ReadTextFile(const std::wstring& path)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return std::wstring();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return FromUtf8(bytes);
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

DWORD Attributes(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str());
}

void RemoveTree(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (IsLink(attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        RemoveFolderLink(path);
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW found = {};
    const CListing listing(path + L"\\*", found);
    if (listing.IsValid()) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                RemoveTree(path + L"\\" + name);
        } while (listing.Next(found));
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(path.c_str());
}

bool MakeFolderLink(const std::wstring& link, const std::wstring& target, std::string& why)
{
    CreateSymbolicLinkW(link.c_str(), target.c_str(),
                        SYMBOLIC_LINK_FLAG_DIRECTORY | kAllowUnprivilegedLink);
    if (IsLink(Attributes(link)))
        return true;

    const std::string unixTarget = leaftest::UnixPath(target);
    const std::string unixLink = UnixPathOfNewEntry(link);
    if (unixTarget.empty() || unixLink.empty()) {
        why = "CreateSymbolicLinkW made no link and this is not Wine (no wine_get_unix_file_name)";
        return false;
    }
    if (!leaftest::RunUnixProgram({"/bin/ln", "-s", unixTarget, unixLink})) {
        why = "neither CreateSymbolicLinkW nor /bin/ln through __wine_unix_spawnvp made a link";
        return false;
    }
    if (!IsLink(Attributes(link))) {
        why = "the Unix link is not listed as a reparse point";
        return false;
    }
    return true;
}
