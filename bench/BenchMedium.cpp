/*
 * Builds on disk the folder that installations are timed from, and puts the user's folders into
 * the state each timed run starts from. Prepare comes first: it makes or reuses the manual, has
 * m_content filled and writes the program and settings beside it. ReadyToInstall clears away an
 * earlier run's result; ReadyToRemove goes on from there, copying the manual and writing the
 * record itself, so that a removal needs no installation before it. IsInstalledWhole measures the
 * outcome against m_content, so it depends on Prepare having succeeded. Whole trees are deleted
 * and copied by Unix programs, on translated paths.
 */
#include "bench/BenchMedium.h"

#include <windows.h>
#include <shlobj.h>

#include "installer/engine/InstalledList.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/UnixCommand.h"

namespace {

std::wstring SpecialFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return path;
}

// Removes a file or folder tree natively; nothing there is no failure.
bool RemoveNatively(const std::wstring& path)
{
    if (!leaftest::PathExists(path))
        return true;
    const std::string unixPath = leaftest::UnixPath(path);
    // An empty translation stops here, so rm is not run on an empty operand; the "--" keeps a path
    // that begins with a dash from being read as an option.
    return !unixPath.empty() && leaftest::RunUnixProgram({"rm", "-rf", "--", unixPath});
}

}  // namespace

TreeContent CountTree(const std::wstring& folder)
{
    TreeContent content;
    leaftest::WalkTree(folder, [&](const std::wstring&, const WIN32_FIND_DATAW& found) {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            ++content.Folders;
        } else {
            ++content.Files;
            // The high half is widened before the shift, as shifting a 32-bit value by 32 is
            // undefined: a high half of 1 and a low half of 0 give 4294967296 bytes.
            content.Bytes += (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        }
    });
    return content;
}

CBenchMedium::CBenchMedium(const std::wstring& folder, const std::wstring& name)
    : m_folder(folder), m_name(name)
{
}

bool CBenchMedium::Prepare(const std::wstring& leafsetProgram, const TreeShape& shape)
{
    // The result is left unread: a folder that is already there gives an error code too, and one
    // that could not be made lets the writes below fail.
    SHCreateDirectoryExW(nullptr, m_folder.c_str(), nullptr);
    const std::wstring stamp = m_folder + L"\\tree.txt";
    const std::string description = DescribeShape(shape);
    std::string stamped;
    if (!leaftest::ReadBytes(stamp, stamped) || stamped != description ||
        !leaftest::PathExists(Source())) {
        // The stamp goes before the old manual and comes back only after the new one is complete,
        // so a generation that breaks off is started over by the next Prepare instead of being
        // reused.
        DeleteFileW(stamp.c_str());
        if (!RemoveNatively(Source()) || !GenerateManualTree(Source(), shape, m_content) ||
            !leaftest::WriteBytes(stamp, description))
            return false;
    } else {
        m_content = CountTree(Source());
    }

    // These values must agree with the paths built below: InstallDirectory with ManualFolder, the
    // company, product and model names with RecordFolder, the shortcuts with RemoveInstallation.
    // The name "small" gives LeafBench\small and the desktop shortcut "LeafBench small.lnk".
    const std::wstring settings =
        L"CompanyName=LeafBench\nProductName=Bench\nModelName=" + m_name +
        L"\nAdministrator=false\nMessagesFile=messages.properties\nSourceDirectory=manual\n"
        L"InstallDirectory=LeafBench\\" +
        m_name + L"\nManualName=Bench " + m_name +
        L"\nVersion=1\nShortcutFile=index.html\nDesktopShortcutName=LeafBench " + m_name +
        L".lnk\nStartMenuShortcutName=LeafBench\\" + m_name + L".lnk\nRequireSpace=1024\n";
    return CopyFileW(leafsetProgram.c_str(), Program().c_str(), FALSE) &&
           leaftest::WriteBytes(m_folder + L"\\Leafset.properties", leaftest::ToUtf8(settings)) &&
           leaftest::WriteBytes(m_folder + L"\\messages.properties", "");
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
    // RemoveInstallation leaves the parent folder in place, so from the second run on "already
    // exists" is the usual answer and counts as success.
    return RemoveInstallation() && (CreateDirectoryW(ManualParent().c_str(), nullptr) ||
                                    GetLastError() == ERROR_ALREADY_EXISTS);
}

bool CBenchMedium::ReadyToRemove() const
{
    if (!ReadyToInstall())
        return false;
    const std::string source = leaftest::UnixPath(Source());
    const std::string parent = leaftest::UnixPath(ManualParent());
    // ReadyToInstall has to have removed the manual folder: if it were still there, cp -r would
    // put its copy inside it, as LeafBench/small/manual.
    if (source.empty() || parent.empty() ||
        !leaftest::RunUnixProgram(
            {"cp", "-r", "--", source, parent + "/" + std::string(m_name.begin(), m_name.end())}))
        return false;
    // The list of what was installed, as the installation writes it: every folder before what it
    // holds. The removal deletes what it names.
    InstalledList list;
    list.Manuals.push_back({L"LeafBench\\" + m_name, {}});
    leaftest::WalkTree(ManualFolder(), [&](const std::wstring& relative, const WIN32_FIND_DATAW& found) {
        const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        list.Manuals.back().Entries.push_back({folder ? InstalledKind::Folder : InstalledKind::File, relative});
    });
    const std::wstring folder = RecordFolder();
    const std::wstring file = folder + L"\\Registry.ini";
    const wchar_t section[] = L"Install";
    // Only ERROR_SUCCESS will do: ReadyToInstall has just removed the LeafBench folder above this
    // one, so a record folder that already exists is a failure here.
    return SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr) == ERROR_SUCCESS &&
           WriteInstalledList(folder + L"\\Installed.txt", list) &&
           WritePrivateProfileStringW(section, L"DestinationDirectory",
                                      SpecialFolder(CSIDL_PERSONAL).c_str(), file.c_str()) &&
           WritePrivateProfileStringW(section, L"ManualName", (L"Bench " + m_name).c_str(),
                                      file.c_str()) &&
           WritePrivateProfileStringW(section, L"Version", L"1", file.c_str()) &&
           WritePrivateProfileStringW(section, L"TotalSize",
                                      std::to_wstring(m_content.Bytes).c_str(), file.c_str()) &&
           WritePrivateProfileStringW(L"InstalledList", L"Kept", L"1", file.c_str());
}

bool CBenchMedium::IsInstalledWhole() const
{
    // Totals are compared, not names or contents: a missing or shortened file shows, a changed one
    // of the same length does not.
    const TreeContent installed = CountTree(ManualFolder());
    return installed.Files == m_content.Files && installed.Folders == m_content.Folders &&
           installed.Bytes == m_content.Bytes;
}
