/*
 * Helps tests that disturb an installation halfway and then compare the disk with the medium.
 * HookedInstaller swaps the plain callback for m_hooked, the path helpers repeat the places named
 * in the default settings, and RemoveInstallation clears them for another run.
 */
#include "installer/engine/tests/FaultFixture.h"

#include <shlobj.h>

namespace {

bool IsFolderPath(const std::wstring& path)
{
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::unique_ptr<CInstaller> FaultTest::HookedInstaller()
{
    auto installer = LoadedInstaller();
    m_hooked = CProgressHookCallback();
    installer->SetCallback(&m_hooked);
    return installer;
}

std::wstring FaultTest::Destination() const
{
    return Special(CSIDL_PERSONAL);
}

std::wstring FaultTest::DesktopLink() const
{
    return Special(CSIDL_DESKTOPDIRECTORY) + L"\\Guide.lnk";
}

std::wstring FaultTest::StartMenuLink() const
{
    return Special(CSIDL_PROGRAMS) + L"\\Manuals\\Guide.lnk";
}

FileList FaultTest::SourceList()
{
    const auto installer = LoadedInstaller();
    FileList list;
    EXPECT_EQ(InstallResult::Completed, installer->EnumerateTree(SourceFolder(), L".", list));
    // The listing reported to m_callback; a fresh one keeps those reports out of what the test
    // checks later.
    m_callback = CScriptedCallback();
    return list;
}

bool FaultTest::HoldsCopyOf(const std::wstring& folder, const FileEntry& entry) const
{
    const std::wstring copy = folder + L"\\" + entry.RelativePath;
    if (entry.IsFolder())
        return IsFolderPath(copy);
    // Existence is asked first, so a missing copy is never judged by its text.
    return leaftest::PathExists(copy) &&
           ReadTextFile(copy) == ReadTextFile(SourceFolder() + L"\\" + entry.RelativePath);
}

void FaultTest::RemoveInstallation()
{
    // Takes the whole Manuals folder, but leaves the special folder above it for the next
    // installation.
    leaftest::RemoveTree(Destination() + L"\\Manuals");
    leaftest::RemoveTree(Special(CSIDL_PROGRAMS) + L"\\Manuals");
    leaftest::RemoveTree(DesktopLink());
    leaftest::RemoveTree(Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works");
}
