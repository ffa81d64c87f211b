#include "bench/BenchMedium.h"

#include <windows.h>
#include <shlobj.h>

#include "common/FindHandle.h"
#include "common/KernelHandle.h"
#include "tests/driver/UnixCommand.h"

namespace {

std::wstring SpecialFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return path;
}

bool WriteUtf8(const std::wstring& path, const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size,
                        nullptr, nullptr);
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file.IsValid() &&
           WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

// The first 4 KB of an ASCII file.
std::wstring ReadAscii(const std::wstring& path)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    char buffer[4096];
    DWORD read = 0;
    if (!file.IsValid() || !ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
        return std::wstring();
    return std::wstring(buffer, buffer + read);
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Removes a file or folder tree natively; nothing there is no failure.
bool RemoveNatively(const std::wstring& path)
{
    if (!Exists(path))
        return true;
    const std::string unixPath = leaftest::UnixPath(path);
    return !unixPath.empty() && leaftest::RunUnixProgram({"rm", "-rf", "--", unixPath});
}

void Count(const std::wstring& folder, TreeContent& content)
{
    WIN32_FIND_DATAW found = {};
    const CFindHandle listing(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!listing.IsValid())
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            ++content.Folders;
            Count(folder + L"\\" + name, content);
        } else {
            ++content.Files;
            content.Bytes +=
                (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        }
    } while (FindNextFileW(listing.Get(), &found));
}

}  // namespace

TreeContent CountTree(const std::wstring& folder)
{
    TreeContent content;
    Count(folder, content);
    return content;
}

CBenchMedium::CBenchMedium(const std::wstring& folder, const std::wstring& name)
    : m_folder(folder), m_name(name)
{
}

bool CBenchMedium::Prepare(const std::wstring& leafsetProgram, const TreeShape& shape)
{
    SHCreateDirectoryExW(nullptr, m_folder.c_str(), nullptr);
    const std::wstring stamp = m_folder + L"\\tree.txt";
    const std::string description = DescribeShape(shape);
    if (ReadAscii(stamp) != std::wstring(description.begin(), description.end()) ||
        !Exists(Source())) {
        DeleteFileW(stamp.c_str());
        if (!RemoveNatively(Source()) || !GenerateManualTree(Source(), shape, m_content) ||
            !WriteUtf8(stamp, std::wstring(description.begin(), description.end())))
            return false;
    } else {
        m_content = CountTree(Source());
    }

    const std::wstring settings =
        L"CompanyName=LeafBench\nProductName=Bench\nModelName=" + m_name +
        L"\nAdministrator=false\nMessagesFile=messages.properties\nSourceDirectory=manual\n"
        L"InstallDirectory=LeafBench\\" +
        m_name + L"\nManualName=Bench " + m_name +
        L"\nVersion=1\nShortcutFile=index.html\nDesktopShortcutName=LeafBench " + m_name +
        L".lnk\nStartMenuShortcutName=LeafBench\\" + m_name + L".lnk\nRequireSpace=1024\n";
    return CopyFileW(leafsetProgram.c_str(), Program().c_str(), FALSE) &&
           WriteUtf8(m_folder + L"\\Leafset.properties", settings) &&
           WriteUtf8(m_folder + L"\\messages.properties", L"");
}

std::wstring CBenchMedium::Program() const
{
    return m_folder + L"\\Leafset.exe";
}

std::wstring CBenchMedium::Source() const
{
    return m_folder + L"\\manual";
}

std::wstring CBenchMedium::ManualParent() const
{
    return SpecialFolder(CSIDL_PERSONAL) + L"\\LeafBench";
}

std::wstring CBenchMedium::ManualFolder() const
{
    return ManualParent() + L"\\" + m_name;
}

std::wstring CBenchMedium::RecordFolder() const
{
    return SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\LeafBench\\Bench\\" + m_name;
}

bool CBenchMedium::RemoveInstallation() const
{
    return RemoveNatively(ManualFolder()) &&
           RemoveNatively(SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\LeafBench") &&
           RemoveNatively(SpecialFolder(CSIDL_DESKTOPDIRECTORY) + L"\\LeafBench " + m_name +
                          L".lnk") &&
           RemoveNatively(SpecialFolder(CSIDL_PROGRAMS) + L"\\LeafBench");
}

bool CBenchMedium::ReadyToInstall() const
{
    return RemoveInstallation() && (CreateDirectoryW(ManualParent().c_str(), nullptr) ||
                                    GetLastError() == ERROR_ALREADY_EXISTS);
}

bool CBenchMedium::ReadyToRemove() const
{
    if (!ReadyToInstall())
        return false;
    const std::string source = leaftest::UnixPath(Source());
    const std::string parent = leaftest::UnixPath(ManualParent());
    if (source.empty() || parent.empty() ||
        !leaftest::RunUnixProgram(
            {"cp", "-r", "--", source, parent + "/" + std::string(m_name.begin(), m_name.end())}))
        return false;
    const std::wstring folder = RecordFolder();
    const std::wstring file = folder + L"\\Registry.ini";
    const wchar_t section[] = L"Install";
    return SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr) == ERROR_SUCCESS &&
           WritePrivateProfileStringW(section, L"DestinationDirectory",
                                      SpecialFolder(CSIDL_PERSONAL).c_str(), file.c_str()) &&
           WritePrivateProfileStringW(section, L"ManualName", (L"Bench " + m_name).c_str(),
                                      file.c_str()) &&
           WritePrivateProfileStringW(section, L"Version", L"1", file.c_str()) &&
           WritePrivateProfileStringW(section, L"TotalSize",
                                      std::to_wstring(m_content.Bytes).c_str(), file.c_str());
}

bool CBenchMedium::IsInstalledWhole() const
{
    const TreeContent installed = CountTree(ManualFolder());
    return installed.Files == m_content.Files && installed.Folders == m_content.Folders &&
           installed.Bytes == m_content.Bytes;
}
