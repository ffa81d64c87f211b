/*
 * Creates a uniquely named folder in the constructor and deletes its tree in the destructor. An
 * empty m_path marks a failed creation; the writing methods then return false. WriteText and Copy
 * go through Write, which resolves the relative path with PathOf.
 */
#include "tests/driver/ScratchFolder.h"

#include "tests/driver/FileSystem.h"

#include <windows.h>

#include <atomic>

namespace leaftest {

namespace {

std::atomic<unsigned> g_folderCount{0};

}  // namespace

CScratchFolder::CScratchFolder()
{
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // When the buffer is too small, GetTempPathW returns the size it needs, so a length above
    // MAX_PATH means that temp holds no usable path.
    if (length == 0 || length > MAX_PATH)
        return;
    std::wstring base(temp, length);
    if (base.back() != L'\\')
        base += L'\\';
    // Process id, tick count and a counter keep folders of parallel test programs apart.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring candidate = base + L"leaftest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(g_folderCount++);
        // CreateDirectoryW fails for a name that exists, so success proves the folder new. Another
        // attempt takes the next counter value and with it another name.
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            m_path = candidate;
            return;
        }
    }
}

CScratchFolder::~CScratchFolder()
{
    if (!m_path.empty())
        RemoveTree(m_path);
}

std::wstring CScratchFolder::PathOf(const std::wstring& relativePath) const
{
    std::wstring path = m_path;
    if (!relativePath.empty())
        path += L"\\" + relativePath;
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    return path;
}

bool CScratchFolder::Write(const std::wstring& relativePath, const std::string& bytes) const
{
    // Without the check for an empty m_path, PathOf("a") would give "\a", a path at the root of
    // the current drive.
    return !m_path.empty() && WriteBytes(PathOf(relativePath), bytes);
}

bool CScratchFolder::WriteText(const std::wstring& relativePath, const std::wstring& text) const
{
    return Write(relativePath, ToUtf8(text));
}

bool CScratchFolder::Copy(const std::wstring& sourcePath, const std::wstring& relativePath) const
{
    std::string bytes;
    return ReadBytes(sourcePath, bytes) && Write(relativePath, bytes);
}

bool CScratchFolder::MakeFolder(const std::wstring& relativePath) const
{
    return !m_path.empty() && MakeFolders(PathOf(relativePath));
}

}  // namespace leaftest
