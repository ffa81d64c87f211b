/*
 * Sets up and clears away a real installation of the demonstration manuals. The constructor copies
 * the medium, then for each language appends names of its own to the settings and runs the
 * installer; the first failure stops it and leaves m_installed false. The path methods build the
 * same names again from m_unique and the language, so they must stay in step with what Rename
 * writes. The destructor undoes the work from the same copied medium.
 */
#include "tests/browser/InstalledDemo.h"

#include <windows.h>

#include <shlobj.h>

#include <utility>

#include "common/PathHelpers.h"
#include "common/PropertyMap.h"
#include "common/ReadPropertiesFile.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"

namespace {

constexpr DWORD kRunLimit = 60000;

// The buffer starts empty, so a failed lookup gives empty text; FALSE asks not to create the
// folder.
std::wstring SpecialFolder(int csidl)
{
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return path;
}

}  // namespace

CInstalledDemo::CInstalledDemo(std::vector<std::wstring> languages)
    : m_languages(std::move(languages)),
      // The tick count too: Wine soon gives a new process the id of an ended one.
      m_unique(L"Leaf browser " + std::to_wstring(GetCurrentProcessId()) + L"t" + std::to_wstring(GetTickCount()))
{
    if (!Copy(leaftest::ToWindowsPath(LEAF_DEMO_MEDIUM)))
        return;
    for (const std::wstring& language : m_languages) {
        // The settings must carry the new names before the installer runs.
        if (!Rename(language) || !Run(language, L"install quiet"))
            return;
    }
    m_installed = true;
}

// Runs after a constructor that stopped early too, so it tries every language and ignores the
// uninstaller's result.
CInstalledDemo::~CInstalledDemo()
{
    for (const std::wstring& language : m_languages) {
        Run(language, L"uninstall quiet");
        // Desktop shortcuts lie singly on the desktop, while the folders below are shared by all
        // languages and go once at the end.
        leaftest::RemoveTree(DesktopShortcut(language));
    }
    leaftest::RemoveTree(SpecialFolder(CSIDL_PERSONAL) + L"\\" + m_unique);
    leaftest::RemoveTree(SpecialFolder(CSIDL_PROGRAMS) + L"\\" + m_unique);
    leaftest::RemoveTree(SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\" + m_unique);
}

std::wstring CInstalledDemo::ManualFolder(const std::wstring& language) const
{
    // For English this is Documents\<m_unique>\English, matching the InstallDirectory that Rename
    // writes.
    return SpecialFolder(CSIDL_PERSONAL) + L"\\" + m_unique + L"\\" + language;
}

std::wstring CInstalledDemo::ShortcutTarget(const std::wstring& language) const
{
    return CombinePath(ManualFolder(language), Setting(language, L"ShortcutFile"));
}

std::wstring CInstalledDemo::DesktopShortcut(const std::wstring& language) const
{
    return SpecialFolder(CSIDL_DESKTOPDIRECTORY) + L"\\" + m_unique + L" " + language + L".lnk";
}

std::wstring CInstalledDemo::StartMenuShortcut(const std::wstring& language) const
{
    return SpecialFolder(CSIDL_PROGRAMS) + L"\\" + m_unique + L"\\" + language + L".lnk";
}

bool CInstalledDemo::Copy(const std::wstring& from)
{
    // A missing source must count as a failure by itself, because the walk can only report files
    // it finds.
    bool copied = !m_medium.Path().empty() && leaftest::PathExists(from);
    leaftest::WalkTree(from, [&](const std::wstring& relative, const WIN32_FIND_DATAW& found) {
        // The copy stands before && copied, so one failed file does not keep the others from being
        // tried, yet the result stays false.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            copied = m_medium.Copy(from + L"\\" + relative, relative) && copied;
    });
    return copied;
}

// The last of a key's lines counts: the names of this copy follow the demo's own.
bool CInstalledDemo::Rename(const std::wstring& language) const
{
    const std::wstring settings = m_medium.PathOf(L"Setup\\" + language + L"\\Leafset.properties");
    std::string bytes;
    // The line break in front keeps the first added key off the demo's last line, should that line
    // have no end of its own.
    return leaftest::ReadBytes(settings, bytes) &&
           leaftest::WriteBytes(settings, bytes + "\n" +
                                              leaftest::ToUtf8(L"CompanyName=" + m_unique + L"\n" +
                                                               L"InstallDirectory=" + m_unique + L"\\" + language + L"\n" +
                                                               L"DesktopShortcutName=" + m_unique + L" " + language + L".lnk\n" +
                                                               L"StartMenuShortcutName=" + m_unique + L"\\" + language + L".lnk\n" +
                                                               L"UninstallEntry=false\n"));
}

bool CInstalledDemo::Run(const std::wstring& language, const std::wstring& job) const
{
    leaftest::CChildProcess installer;
    // The exit code is asked for only after the wait succeeded.
    return installer.Start(m_medium.PathOf(L"Setup\\" + language + L"\\Leafset.exe"), job) &&
           installer.Wait(kRunLimit) && installer.ExitCode() == 0;
}

std::wstring CInstalledDemo::Setting(const std::wstring& language, const std::wstring& key) const
{
    PropertyMap settings;
    ReadPropertiesFile(m_medium.PathOf(L"Setup\\" + language + L"\\Leafset.properties"), settings);
    return settings.Get(key);
}
