/*
 * Builds a throwaway medium and works out where an installation from it puts its files. A unique
 * text made in the constructor goes into the settings that the installer reads, and the path
 * methods rebuild the same names from it, so the two must be changed together. A test alters
 * `settings` or `messages` first and then calls Write, which puts them on disk. The destructor
 * removes what may have been installed.
 */
#include "installer/tests/InstallerMedium.h"

#include <shlobj.h>

#include <atomic>

#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"

namespace {

// Tells apart the media of one process, which may share the same tick count.
std::atomic<unsigned> g_mediumCount{0};

} // namespace

std::wstring SpecialFolder(int csidl)
{
    // Starts empty, and FALSE asks the shell not to create a missing folder.
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return path;
}

CInstallerMedium::CInstallerMedium()
    // The tick count too: Wine soon gives a new process the id of an ended one, whose record and
    // shortcuts may still be there if it was stopped before it could remove them.
    : m_unique(L"LeafUi" + std::to_wstring(GetCurrentProcessId()) + L"x" + std::to_wstring(g_mediumCount++) + L"t" +
               std::to_wstring(GetTickCount()))
{
    // Process 52 with its first medium at tick 9000 has the unique text "LeafUi52x0t9000", so its
    // company is "LeafUi52x0t9000Company". The letters between the numbers keep 1 and 23 apart
    // from 12 and 3.
    settings = {
        {L"CompanyName", m_unique + L"Company"},
        {L"ProductName", L"Product"},
        {L"ModelName", L"Model"},
        {L"Administrator", L"false"},
        {L"MessagesFile", L"messages.properties"},
        {L"SourceDirectory", L"manual"},
        {L"InstallDirectory", m_unique + L"Manual"},
        {L"ManualName", L"Test Guide"},
        {L"Version", L"1"},
        {L"ShortcutFile", L"index.html"},
        {L"DesktopShortcutName", m_unique + L" Guide.lnk"},
        {L"StartMenuShortcutName", m_unique + L"Menu\\Guide.lnk"},
        {L"RequireSpace", L"1024"},
    };
}

CInstallerMedium::~CInstallerMedium()
{
    // Each path removed carries the unique text, so the shared special folders themselves stay.
    // The company folder takes the record with it, and the menu folder its shortcut.
    leaftest::RemoveTree(ManualFolder());
    leaftest::RemoveTree(SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\" + m_unique + L"Company");
    leaftest::RemoveTree(DesktopShortcut());
    leaftest::RemoveTree(SpecialFolder(CSIDL_PROGRAMS) + L"\\" + m_unique + L"Menu");
}

bool CInstallerMedium::Write() const
{
    std::wstring properties;
    for (const auto& [key, value] : settings)
        properties += key + L"=" + value + L"\n";
    std::wstring catalog;
    for (const auto& [english, translation] : messages)
        catalog += english + L"=" + translation + L"\n";
    // Stops at the first step that fails. The catalog is written under this fixed name whatever
    // `MessagesFile` says.
    return m_folder.Copy(leaftest::LeafsetExe(), L"Leafset.exe") &&
           m_folder.WriteText(L"Leafset.properties", properties) &&
           m_folder.WriteText(L"messages.properties", catalog);
}

bool CInstallerMedium::WriteManualFile(const std::wstring& relativePath, const std::string& bytes) const
{
    // The folder name has to match the `SourceDirectory` setting.
    return m_folder.Write(L"manual\\" + relativePath, bytes);
}

std::wstring CInstallerMedium::Destination() const
{
    return SpecialFolder(CSIDL_PERSONAL);
}

std::wstring CInstallerMedium::ManualFolder() const
{
    return Destination() + L"\\" + m_unique + L"Manual";
}

std::wstring CInstallerMedium::RecordFile() const
{
    // Follows the constructor's company, product and model. A test that changes those settings
    // does not change this path.
    return SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\" + m_unique + L"Company\\Product\\Model\\Registry.ini";
}

std::wstring CInstallerMedium::DesktopShortcut() const
{
    return SpecialFolder(CSIDL_DESKTOPDIRECTORY) + L"\\" + m_unique + L" Guide.lnk";
}

std::wstring CInstallerMedium::StartMenuShortcut() const
{
    return SpecialFolder(CSIDL_PROGRAMS) + L"\\" + m_unique + L"Menu\\Guide.lnk";
}

bool CInstallerMedium::WriteRecord(const std::wstring& manualName, int version, uint64_t totalSize) const
{
    const std::wstring file = RecordFile();
    // WritePrivateProfileStringW creates the file but not its folders, so the path without
    // "\Registry.ini" is made first.
    if (!leaftest::MakeFolders(file.substr(0, file.rfind(L'\\'))))
        return false;
    // `DestinationDirectory` is the folder above the manual's, not the manual folder itself.
    return WritePrivateProfileStringW(L"Install", L"DestinationDirectory", Destination().c_str(), file.c_str()) &&
           WritePrivateProfileStringW(L"Install", L"ManualName", manualName.c_str(), file.c_str()) &&
           WritePrivateProfileStringW(L"Install", L"Version", std::to_wstring(version).c_str(), file.c_str()) &&
           WritePrivateProfileStringW(L"Install", L"TotalSize", std::to_wstring(totalSize).c_str(), file.c_str());
}
