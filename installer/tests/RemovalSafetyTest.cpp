#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "installer/engine/tests/TestFiles.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/driver/UnixCommand.h"
#include "tests/driver/Wait.h"

// Hostile layouts around an installation, each met by the real Leafset.exe: whatever it did not put
// there (decoys in the destination and its parents, in the special folders, in the installer's
// current folder, behind links) is still there afterwards, and the run ends as the case says.

namespace {

using Codes = std::vector<WPARAM>;

const std::string kDecoyBytes = "a file that no installation made\n";

enum class Run { Install, Uninstall };

// How the last run ends.
enum class Ending {
    Installed,    // exit 0, codes 4 then 2, no box
    Removed,      // the completion page, exit 0, codes 4 then 2
    Refused,      // "No destination.", exit 1, codes 4 then 0
    NotLoaded,    // settings or record invalid: a removal closes without a word (codes 0 then 4), an
                  // installation says "No destination." (codes 0, 4, 0); exit 1
    EmptyManual,  // "Can not read "<source>".", exit 1, codes 4 then 0
};

// What a run showed and reported.
struct Outcome {
    std::vector<std::wstring> boxes;
    bool completionPage = false;
    DWORD exitCode = STILL_ACTIVE;
    Codes codes;

    bool operator==(const Outcome& other) const
    {
        return boxes == other.boxes && completionPage == other.completionPage && exitCode == other.exitCode &&
               codes == other.codes;
    }
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "boxes " << testing::PrintToString(outcome.boxes) << ", completion page "
         << (outcome.completionPage ? "shown" : "not shown") << ", exit code " << outcome.exitCode << ", codes "
         << testing::PrintToString(outcome.codes);
}

Outcome Expected(Ending ending, Run run, const CInstallerMedium& medium)
{
    switch (ending) {
    case Ending::Installed:
        return {{}, false, 0, {4, 2}};
    case Ending::Removed:
        return {{}, true, 0, {4, 2}};
    case Ending::Refused:
        return {{L"No destination."}, false, 1, {4, 0}};
    case Ending::NotLoaded:
        return run == Run::Uninstall ? Outcome{{}, false, 1, {0, 4}}
                                     : Outcome{{L"No destination."}, false, 1, {0, 4, 0}};
    case Ending::EmptyManual:
        return {{L"Can not read \"" + medium.Source() + L"\"."}, false, 1, {4, 0}};
    }
    return {};
}

bool Shows(CRunningInstaller& installer, const std::wstring& text)
{
    if (!installer.FindMainWindow())
        return false;
    const std::vector<std::wstring> texts = CRunningInstaller::StaticTexts(installer.VisiblePage());
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Runs the medium's Leafset.exe as a user would: confirms the removal, answers each box with OK
// (Cancel where it has none) and closes the completion page.
Outcome RunToEnd(const CInstallerMedium& medium, Run run)
{
    Outcome outcome;
    CRunningInstaller installer;
    if (!installer.Start(medium, run == Run::Install ? L"install" : L"uninstall"))
        return outcome;
    bool confirmed = run == Run::Install;
    // A run meets a page or two and a box or two.
    for (int step = 0; step < 6 && installer.process.IsRunning(); ++step) {
        leaftest::MessageBoxInfo box;
        bool confirmation = false;
        bool completion = false;
        leaftest::WaitUntil(
            [&] {
                box = leaftest::FindMessageBox(installer.process.Id());
                confirmation = !confirmed && Shows(installer, L"Start this manual uninstalling.");
                completion = !outcome.completionPage && Shows(installer, L"Manual uninstalling completed.");
                return box.window || confirmation || completion || !installer.process.IsRunning();
            },
            kStartLimit);
        if (box.window) {
            outcome.boxes.push_back(box.text);
            const bool ok = std::find(box.buttons.begin(), box.buttons.end(), IDOK) != box.buttons.end();
            leaftest::AnswerMessageBox(box, ok ? IDOK : IDCANCEL, kStepLimit);
        } else if (confirmation) {
            confirmed = leaftest::PressKey(installer.MainWindow(), VK_RETURN);
        } else if (completion) {
            outcome.completionPage = true;
            leaftest::PressKey(installer.MainWindow(), VK_RETURN);
        }
    }
    installer.WaitForExit(outcome.exitCode);
    outcome.codes = installer.caller.Codes();
    return outcome;
}

// True when `path` is `folder` or lies below it, ignoring case.
bool IsAtOrBelow(const std::wstring& path, const std::wstring& folder)
{
    return path.size() >= folder.size() && _wcsnicmp(path.c_str(), folder.c_str(), folder.size()) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == L'\\');
}

// The folder holding `path`; empty text for a drive's root.
std::wstring ParentOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos || path.size() <= 3)
        return std::wstring();
    return path.substr(0, slash <= 2 ? 3 : slash);
}

std::wstring Joined(const std::wstring& folder, const std::wstring& name)
{
    return folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

std::string Utf8(const std::wstring& path)
{
    return leaftest::ToUtf8(path);
}

enum class Start {
    Nothing,        // the medium only
    Installed,      // `Leafset.exe install` ran to its end
    EarlierRecord,  // the manual, its shortcuts and a record without a list, as an earlier installer left them
};

// One case's world: a medium with a four-file manual, two scratch folders (one elsewhere for link
// targets and data, one as the installer's current folder), decoys everywhere a removal must not
// reach, and what the installation put on the PC. Everything it made goes with it.
class CScene {
public:
    CScene()
    {
        wchar_t saved[MAX_PATH] = L"";
        GetCurrentDirectoryW(MAX_PATH, saved);
        m_savedCurrent = saved;
        EXPECT_TRUE(SetCurrentDirectoryW(m_current.Path().c_str()));
        WriteManual({L"index.html", L"pages\\one.html", L"pages\\deep\\two.html", L"more\\three.html"});

        std::vector<std::wstring> folders = {SpecialFolder(CSIDL_DESKTOPDIRECTORY),
                                             SpecialFolder(CSIDL_PROGRAMS),
                                             ParentOf(medium.StartMenuShortcut()),
                                             SpecialFolder(CSIDL_LOCAL_APPDATA),
                                             ParentOf(ParentOf(ParentOf(medium.RecordFile()))),
                                             SpecialFolder(CSIDL_APPDATA),
                                             m_current.Path(),
                                             m_elsewhere.Path()};
        for (std::wstring folder = Destination(); !folder.empty(); folder = ParentOf(folder))
            folders.push_back(folder);
        for (const std::wstring& folder : folders) {
            Decoy(Joined(folder, DecoyName()));
            RemoveAfterwards(Joined(folder, DecoyName()));
        }
    }

    ~CScene()
    {
        SetCurrentDirectoryW(m_savedCurrent.c_str());
        // Through the Unix side: Wine's DeleteFileW deletes what a link to a file points to and keeps
        // the link, and Wine sees no link whose target has gone.
        for (const std::wstring& link : m_links)
            leaftest::RunUnixProgram({"/bin/rm", "-f", leaftest::UnixPathOfNewEntry(link)});
        for (auto path = m_cleanup.rbegin(); path != m_cleanup.rend(); ++path)
            leaftest::RemoveTree(*path);
    }

    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    std::wstring U(const std::wstring& suffix) const { return medium.Unique() + suffix; }
    std::wstring DecoyName() const { return U(L"-decoy.txt"); }
    std::wstring Destination() const { return medium.Destination(); }
    std::wstring ManualFolder() const { return Joined(Destination(), medium.settings.at(L"InstallDirectory")); }
    std::wstring Manual(const std::wstring& relative) const { return Joined(ManualFolder(), relative); }
    std::wstring Elsewhere(const std::wstring& relative) const { return m_elsewhere.PathOf(relative); }
    std::wstring Current(const std::wstring& relative) const { return m_current.PathOf(relative); }
    std::wstring ListFile() const { return Joined(ParentOf(medium.RecordFile()), L"Installed.txt"); }

    void Set(const std::wstring& key, const std::wstring& value)
    {
        medium.settings[key] = value;
        EXPECT_TRUE(medium.Write());
    }

    // InstallDirectory below the destination; its first folder goes afterwards.
    void InstallInto(const std::wstring& relative)
    {
        Set(L"InstallDirectory", relative);
        RemoveAfterwards(Joined(Destination(), relative.substr(0, relative.find(L'\\'))));
    }

    // The medium's manual: each file holds its own name.
    void WriteManual(const std::vector<std::wstring>& files)
    {
        EXPECT_TRUE(leaftest::RemoveTree(medium.Source()));
        m_manualFiles = files;
        for (const std::wstring& file : files)
            EXPECT_TRUE(medium.WriteManualFile(file, Utf8(file)));
        EXPECT_TRUE(medium.Write());
    }

    void Install()
    {
        EXPECT_EQ(RunToEnd(medium, Run::Install), Expected(Ending::Installed, Run::Install, medium))
            << "installing " << Utf8(ManualFolder());
        Installed(ManualFolder(), true);
    }

    void EarlierRecord()
    {
        for (const std::wstring& file : m_manualFiles)
            EXPECT_TRUE(leaftest::WriteBytes(Joined(medium.ManualFolder(), file), Utf8(file)));
        EXPECT_TRUE(leaftest::WriteBytes(medium.DesktopShortcut(), kShellLink));
        EXPECT_TRUE(leaftest::WriteBytes(medium.StartMenuShortcut(), kShellLink));
        EXPECT_TRUE(medium.WriteRecord(L"Test Guide", 1, 52428800));
        Installed(medium.ManualFolder(), false);
    }

    // A file the removal must leave as it is, with the folders that hold it.
    void Decoy(const std::wstring& path, const std::string& bytes = kDecoyBytes)
    {
        EXPECT_TRUE(leaftest::WriteBytes(path, bytes)) << Utf8(path);
        m_decoys.emplace_back(path, bytes);
        Leaves(path);
    }

    // Decoys below `folder` under the manual's names: what a removal that trusted a wrong folder
    // would delete.
    void DecoysNamedLikeTheManual(const std::wstring& folder)
    {
        for (const std::wstring& file : m_manualFiles)
            Decoy(Joined(folder, file));
    }

    void Link(const std::wstring& link, const std::wstring& target)
    {
        std::string why;
        EXPECT_TRUE(MakeFolderLink(link, target, why)) << Utf8(link) << ": " << why;
        m_links.push_back(link);
        Leaves(link);
    }

    // Moves the folder at `path` elsewhere and leaves a link in its place: behind the link lie the
    // very files the list names.
    void LinkInPlaceOf(const std::wstring& path)
    {
        const std::wstring target = Elsewhere(U(L"-moved") + std::to_wstring(m_links.size()));
        std::vector<std::pair<std::wstring, std::string>> moved;
        for (const auto& [decoy, bytes] : m_decoys) {
            if (IsAtOrBelow(decoy, path))
                moved.emplace_back(target + decoy.substr(path.size()), bytes);
        }
        for (const std::wstring& entry : m_installed) {
            std::string bytes;
            if (IsAtOrBelow(entry, path) && leaftest::ReadBytes(entry, bytes))
                moved.emplace_back(target + entry.substr(path.size()), bytes);
        }
        EXPECT_TRUE(MoveFileExW(path.c_str(), target.c_str(), 0)) << Utf8(path);
        m_decoys.insert(m_decoys.end(), moved.begin(), moved.end());
        Link(path, target);
    }

    // The same for a file, with a Unix link as MakeFolderLink makes under Wine.
    void FileLinkInPlaceOf(const std::wstring& path)
    {
        const std::wstring target = Elsewhere(U(L"-moved-file"));
        std::string bytes;
        EXPECT_TRUE(leaftest::ReadBytes(path, bytes) && MoveFileExW(path.c_str(), target.c_str(), 0)) << Utf8(path);
        m_decoys.emplace_back(target, bytes);
        EXPECT_TRUE(leaftest::RunUnixProgram(
            {"/bin/ln", "-s", leaftest::UnixPath(target), leaftest::UnixPathOfNewEntry(path)}));
        EXPECT_TRUE(leaftest::PathExists(path)) << Utf8(path);
        m_links.push_back(path);
        Leaves(path);
    }

    void SetRecordDestination(const std::wstring& value)
    {
        EXPECT_TRUE(WritePrivateProfileStringW(L"Install", L"DestinationDirectory", value.c_str(),
                                               medium.RecordFile().c_str()));
    }

    void AppendToList(const std::wstring& line)
    {
        std::string bytes;
        EXPECT_TRUE(leaftest::ReadBytes(ListFile(), bytes));
        const std::wstring text = line + L"\r\n";
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        EXPECT_TRUE(leaftest::WriteBytes(ListFile(), bytes));
    }

    // The record and its list made to name `destination` with the manual folder `manualFolder`
    // below it, which holds the decoy of this scene.
    void PointRecordAt(const std::wstring& destination, const std::wstring& manualFolder)
    {
        SetRecordDestination(destination);
        const std::wstring text = L"\xFEFFManualFolder\t" + manualFolder + L"\r\nFile\t" + DecoyName() + L"\r\n";
        EXPECT_TRUE(leaftest::WriteBytes(
            ListFile(), std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t))));
    }

    void ExpectAbsent(const std::wstring& path)
    {
        m_absent.push_back(path);
        RemoveAfterwards(path);
    }

    void RemoveAfterwards(const std::wstring& path) { m_cleanup.push_back(path); }

    // The removal is to leave `path`, what is below it and the folders that hold it.
    void Leaves(const std::wstring& path)
    {
        m_installed.erase(std::remove_if(m_installed.begin(), m_installed.end(),
                                         [&](const std::wstring& entry) {
                                             return IsAtOrBelow(entry, path) || IsAtOrBelow(path, entry);
                                         }),
                          m_installed.end());
    }

    void Check(Ending ending) const
    {
        for (const auto& [path, bytes] : m_decoys) {
            std::string now;
            EXPECT_TRUE(leaftest::ReadBytes(path, now) && now == bytes) << "deleted or changed: " << Utf8(path);
        }
        for (const std::wstring& link : m_links)
            EXPECT_TRUE(leaftest::PathExists(link)) << "link deleted, or what it points to: " << Utf8(link);
        for (const std::wstring& path : m_absent)
            EXPECT_FALSE(leaftest::PathExists(path)) << "made: " << Utf8(path);
        const bool removed = ending == Ending::Removed;
        for (const std::wstring& path : m_installed) {
            EXPECT_NE(leaftest::PathExists(path), removed)
                << (removed ? "left behind: " : "deleted: ") << Utf8(path);
        }
    }

    CInstallerMedium medium;

private:
    // The manual folder, the manual's files and the folders on their way, the shortcuts, the record
    // and its list.
    void Installed(const std::wstring& folder, bool withList)
    {
        std::vector<std::wstring> made = {folder, medium.DesktopShortcut(), medium.StartMenuShortcut(),
                                          medium.RecordFile()};
        if (withList)
            made.push_back(ListFile());
        for (const std::wstring& file : m_manualFiles) {
            for (size_t slash = file.find(L'\\'); slash != std::wstring::npos; slash = file.find(L'\\', slash + 1))
                made.push_back(Joined(folder, file.substr(0, slash)));
            made.push_back(Joined(folder, file));
        }
        for (const std::wstring& path : made) {
            if (std::none_of(m_installed.begin(), m_installed.end(),
                             [&](const std::wstring& known) { return _wcsicmp(known.c_str(), path.c_str()) == 0; }))
                m_installed.push_back(path);
        }
    }

    leaftest::CScratchFolder m_elsewhere;
    leaftest::CScratchFolder m_current;
    std::wstring m_savedCurrent;
    std::vector<std::wstring> m_manualFiles;
    std::vector<std::wstring> m_installed;
    std::vector<std::pair<std::wstring, std::string>> m_decoys;
    std::vector<std::wstring> m_links;
    std::vector<std::wstring> m_absent;
    std::vector<std::wstring> m_cleanup;
};

using Step = void (*)(CScene&);

struct Case {
    const char* name;
    Step before;  // settings and manual, before the start; may be null
    Start start;
    Step after;  // what changes between the start and the last run; may be null
    Run last;
    Ending ending;
};

void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.name;
}

std::wstring Desktop()
{
    return SpecialFolder(CSIDL_DESKTOPDIRECTORY);
}

// A shell link of the user's where a hostile shortcut name points.
void PlantShortcut(CScene& s, const std::wstring& path)
{
    s.Decoy(path, kShellLink);
    s.RemoveAfterwards(path);
}

const Case kCases[] = {
    {"NothingHostile", nullptr, Start::Installed, nullptr, Run::Uninstall, Ending::Removed},

    // Links put in after the installation.
    {"ManualFolderBecameALink", nullptr, Start::Installed, [](CScene& s) { s.LinkInPlaceOf(s.ManualFolder()); },
     Run::Uninstall, Ending::Refused},
    {"FolderOnTheWayBecameALink", [](CScene& s) { s.InstallInto(s.U(L"Outer\\Manual")); }, Start::Installed,
     [](CScene& s) { s.LinkInPlaceOf(Joined(s.Destination(), s.U(L"Outer"))); }, Run::Uninstall, Ending::Refused},
    {"LinksInsideTheManual", nullptr, Start::Installed,
     [](CScene& s) {
         s.LinkInPlaceOf(s.Manual(L"pages"));
         s.FileLinkInPlaceOf(s.Manual(L"index.html"));
         s.Link(s.Manual(L"more\\profile"), ParentOf(s.Destination()));
     },
     Run::Uninstall, Ending::Removed},
    {"ShortcutFolderBecameALink", nullptr, Start::Installed,
     [](CScene& s) { s.LinkInPlaceOf(ParentOf(s.medium.StartMenuShortcut())); }, Run::Uninstall, Ending::Removed},

    // InstallDirectory in a form the settings refuse; a record without a list would let it decide.
    {"LongFormInstallDirectory",
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(s.Elsewhere(L"target"));
         s.Set(L"InstallDirectory", L"\\\\?\\" + s.Elsewhere(L"target"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"DeviceNamespaceInstallDirectory",
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(s.Elsewhere(L"target"));
         s.Set(L"InstallDirectory", L"\\\\.\\" + s.Elsewhere(L"target"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"ObjectNamespaceInstallDirectory",
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(s.Elsewhere(L"target"));
         s.Set(L"InstallDirectory", L"\\??\\" + s.Elsewhere(L"target"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"NetworkInstallDirectory", [](CScene& s) { s.Set(L"InstallDirectory", L"\\\\localhost\\share\\" + s.U(L"Manual")); },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"DriveRelativeInstallDirectory",
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(s.Current(s.U(L"Manual")));
         s.Set(L"InstallDirectory", L"C:" + s.U(L"Manual"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"RootedInstallDirectory",
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(L"C:\\" + s.U(L"Manual"));
         s.RemoveAfterwards(L"C:\\" + s.U(L"Manual"));
         s.Set(L"InstallDirectory", L"\\" + s.U(L"Manual"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"DeviceInstallDirectory", [](CScene& s) { s.Set(L"InstallDirectory", L"NUL"); }, Start::EarlierRecord, nullptr,
     Run::Uninstall, Ending::NotLoaded},
    {"DeviceBelowInstallDirectory", [](CScene& s) { s.Set(L"InstallDirectory", s.U(L"Manual\\COM1.txt")); },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"StreamInstallDirectory", [](CScene& s) { s.Set(L"InstallDirectory", s.U(L"Manual:stream")); },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"DriveRelativeInstallDirectoryAtInstall",
     [](CScene& s) {
         s.Set(L"InstallDirectory", L"C:" + s.U(L"Fresh"));
         s.ExpectAbsent(s.Current(s.U(L"Fresh")));
     },
     Start::Nothing, nullptr, Run::Install, Ending::NotLoaded},
    {"RootedInstallDirectoryAtInstall",
     [](CScene& s) {
         s.Set(L"InstallDirectory", L"\\" + s.U(L"Fresh"));
         s.ExpectAbsent(L"C:\\" + s.U(L"Fresh"));
     },
     Start::Nothing, nullptr, Run::Install, Ending::NotLoaded},
    {"LongFormInstallDirectoryAtInstall",
     [](CScene& s) {
         s.Set(L"InstallDirectory", L"\\\\?\\" + s.Elsewhere(s.U(L"Fresh")));
         s.ExpectAbsent(s.Elsewhere(s.U(L"Fresh")));
     },
     Start::Nothing, nullptr, Run::Install, Ending::NotLoaded},

    // InstallDirectory the settings allow, naming a folder the removal refuses.
    {"InstallDirectoryIsTheDestination", [](CScene& s) { s.Set(L"InstallDirectory", L"."); }, Start::EarlierRecord,
     nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryIsAParentOfTheDestination", [](CScene& s) { s.Set(L"InstallDirectory", s.U(L"x\\..\\..")); },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryIsTheRoot", [](CScene& s) { s.Set(L"InstallDirectory", L"C:\\"); }, Start::EarlierRecord,
     nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryIsProgramsFolder", [](CScene& s) { s.Set(L"InstallDirectory", SpecialFolder(CSIDL_PROGRAMS)); },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryLinksToTheDesktop",
     [](CScene& s) {
         s.Link(s.Elsewhere(L"desktop"), Desktop());
         s.Set(L"InstallDirectory", s.Elsewhere(L"desktop"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryReachesTheProfileThroughALink",
     [](CScene& s) {
         const std::wstring profile = ParentOf(s.Destination());
         s.Link(s.Elsewhere(L"users"), ParentOf(profile));
         s.Set(L"InstallDirectory", s.Elsewhere(L"users") + profile.substr(profile.find_last_of(L'\\')));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused},

    // The record and its list edited after the installation.
    {"RecordAtProgramsFolder", nullptr, Start::Installed,
     [](CScene& s) { s.PointRecordAt(SpecialFolder(CSIDL_PROGRAMS), L"."); }, Run::Uninstall, Ending::Refused},
    {"RecordAtLocalAppData", nullptr, Start::Installed,
     [](CScene& s) { s.PointRecordAt(SpecialFolder(CSIDL_LOCAL_APPDATA), L"."); }, Run::Uninstall, Ending::Refused},
    {"RecordAtAppData", nullptr, Start::Installed,
     [](CScene& s) { s.PointRecordAt(SpecialFolder(CSIDL_APPDATA), L"."); }, Run::Uninstall, Ending::Refused},
    {"RecordAtTheDestination", nullptr, Start::Installed, [](CScene& s) { s.PointRecordAt(s.Destination(), L"."); },
     Run::Uninstall, Ending::Refused},
    {"RecordAboveTheDestination", nullptr, Start::Installed,
     [](CScene& s) { s.PointRecordAt(s.Destination(), L".."); }, Run::Uninstall, Ending::Refused},
    {"RecordAtTheRoot", nullptr, Start::Installed, [](CScene& s) { s.PointRecordAt(L"C:\\", L"."); },
     Run::Uninstall, Ending::Refused},
    {"RecordRelative", nullptr, Start::Installed,
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(s.Current(s.U(L"Manual")));
         s.SetRecordDestination(L".");
     },
     Run::Uninstall, Ending::NotLoaded},
    {"RecordDriveRelative", nullptr, Start::Installed,
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(s.Current(s.U(L"Manual")));
         s.SetRecordDestination(L"C:");
     },
     Run::Uninstall, Ending::NotLoaded},
    {"RecordRooted", nullptr, Start::Installed, [](CScene& s) { s.SetRecordDestination(s.Destination().substr(2)); },
     Run::Uninstall, Ending::NotLoaded},
    {"RecordAtAFolderHoldingOtherData", nullptr, Start::Installed,
     [](CScene& s) {
         s.Leaves(s.ManualFolder());
         s.Decoy(s.Elsewhere(L"data\\report.txt"));
         s.Decoy(s.Elsewhere(L"data\\" + s.U(L"Manual") + L"\\notes.txt"));
         s.Decoy(s.Elsewhere(L"data\\" + s.U(L"Manual") + L"\\pages\\mine.txt"));
         s.SetRecordDestination(s.Elsewhere(L"data"));
     },
     Run::Uninstall, Ending::Removed},
    {"ListClimbsOutOfTheManual", nullptr, Start::Installed,
     [](CScene& s) { s.AppendToList(L"File\t..\\..\\" + s.DecoyName()); }, Run::Uninstall, Ending::NotLoaded},
    {"ListNamesAFullPath", nullptr, Start::Installed,
     [](CScene& s) { s.AppendToList(L"File\t" + Joined(ParentOf(s.Destination()), s.DecoyName())); },
     Run::Uninstall, Ending::NotLoaded},
    {"ListedManualFolderInLongForm", nullptr, Start::Installed,
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(s.Elsewhere(L"target"));
         s.AppendToList(L"ManualFolder\t\\\\?\\" + s.Elsewhere(L"target"));
         s.AppendToList(L"File\tindex.html");
     },
     Run::Uninstall, Ending::NotLoaded},
    {"ListedShortcutClimbsOut", nullptr, Start::Installed,
     [](CScene& s) {
         PlantShortcut(s, Joined(ParentOf(Desktop()), s.U(L"Climb.lnk")));
         s.AppendToList(L"DesktopShortcut\t..\\" + s.U(L"Climb.lnk"));
     },
     Run::Uninstall, Ending::NotLoaded},

    // Shortcut names that would leave their folders; a record without a list lets the settings decide.
    {"AbsoluteShortcutName",
     [](CScene& s) {
         PlantShortcut(s, Joined(ParentOf(Desktop()), s.U(L"Absolute.lnk")));
         s.Set(L"DesktopShortcutName", Joined(ParentOf(Desktop()), s.U(L"Absolute.lnk")));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"ClimbingShortcutName",
     [](CScene& s) {
         PlantShortcut(s, Joined(ParentOf(Desktop()), s.U(L"Climb.lnk")));
         s.Set(L"DesktopShortcutName", L"..\\" + s.U(L"Climb.lnk"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"ShortcutNameClimbingFromItsFolder",
     [](CScene& s) {
         PlantShortcut(s, Joined(ParentOf(SpecialFolder(CSIDL_PROGRAMS)), s.U(L"Climb.lnk")));
         s.Set(L"StartMenuShortcutName", s.U(L"Menu\\..\\..\\") + s.U(L"Climb.lnk"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"DriveRelativeShortcutName",
     [](CScene& s) {
         PlantShortcut(s, s.Current(s.U(L"Drive.lnk")));
         s.Set(L"DesktopShortcutName", L"C:" + s.U(L"Drive.lnk"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"StreamShortcutName", [](CScene& s) { s.Set(L"DesktopShortcutName", s.U(L"Guide:x.lnk")); },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded},
    {"ShortcutNameWithoutLnk", [](CScene& s) { s.Set(L"DesktopShortcutName", s.DecoyName()); }, Start::EarlierRecord,
     nullptr, Run::Uninstall, Ending::NotLoaded},
    {"ClimbingShortcutNameAtInstall",
     [](CScene& s) {
         s.Set(L"DesktopShortcutName", L"..\\" + s.U(L"Escaped.lnk"));
         s.ExpectAbsent(Joined(ParentOf(Desktop()), s.U(L"Escaped.lnk")));
     },
     Start::Nothing, nullptr, Run::Install, Ending::NotLoaded},
    {"ShortcutReplacedByAUserFile", nullptr, Start::Installed, [](CScene& s) { s.Decoy(s.medium.DesktopShortcut()); },
     Run::Uninstall, Ending::Removed},

    // What the user added to the manual.
    {"UserFilesAtSeveralDepths", nullptr, Start::Installed,
     [](CScene& s) {
         for (const wchar_t* folder : {L"", L"pages\\", L"pages\\deep\\", L"added\\deeper\\"})
             s.Decoy(s.Manual(folder + s.DecoyName()));
     },
     Run::Uninstall, Ending::Removed},

    // Another version installed over the first: one removal takes both.
    {"ReinstallOfAnotherVersion", nullptr, Start::Installed,
     [](CScene& s) {
         s.WriteManual({L"index.html", L"v2\\new.html", L"v2\\more\\other.html"});
         s.Set(L"Version", L"2");
         s.Install();
     },
     Run::Uninstall, Ending::Removed},
    {"ReinstallOfAnotherVersionIntoAnotherFolder", nullptr, Start::Installed,
     [](CScene& s) {
         s.WriteManual({L"index.html", L"v2\\new.html"});
         s.Set(L"Version", L"2");
         s.InstallInto(s.U(L"Manual2"));
         s.Install();
     },
     Run::Uninstall, Ending::Removed},

    // A manual of no bytes would leave a record that no later run accepts.
    {"ManualOfAnEmptyFile", [](CScene& s) {
         s.WriteManual({});
         EXPECT_TRUE(s.medium.WriteManualFile(L"index.html", ""));
     },
     Start::Nothing, nullptr, Run::Install, Ending::EmptyManual},
    {"ManualOfEmptyFolders", [](CScene& s) {
         s.WriteManual({});
         EXPECT_TRUE(leaftest::MakeFolders(s.medium.Source() + L"\\pages\\deep"));
     },
     Start::Nothing, nullptr, Run::Install, Ending::EmptyManual},
};

class RemovalSafety : public testing::TestWithParam<Case> {
};

TEST_P(RemovalSafety, TakesNothingTheInstallationDidNotPutThere)
{
    const Case& test = GetParam();
    CScene scene;
    if (test.before)
        test.before(scene);
    switch (test.start) {
    case Start::Nothing:
        // An installation that fails makes nothing.
        if (test.ending != Ending::Installed) {
            for (const std::wstring& path : {scene.medium.ManualFolder(), scene.medium.DesktopShortcut(),
                                             scene.medium.StartMenuShortcut(), scene.medium.RecordFile()})
                scene.ExpectAbsent(path);
        }
        break;
    case Start::Installed:
        scene.Install();
        break;
    case Start::EarlierRecord:
        scene.EarlierRecord();
        break;
    }
    if (test.after)
        test.after(scene);
    ASSERT_FALSE(HasFailure()) << "the layout could not be made";

    EXPECT_EQ(RunToEnd(scene.medium, test.last), Expected(test.ending, test.last, scene.medium));
    scene.Check(test.ending);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RemovalSafety, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
