#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/ComApartment.h"
#include "common/KernelHandle.h"
#include "common/LocalizedPropertiesPath.h"
#include "common/SameTextIgnoringCase.h"
#include "installer/engine/tests/TestFiles.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ReadShortcut.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/driver/UnixCommand.h"
#include "tests/driver/Wait.h"

// Hostile layouts around an installation, each met by the real Leafset.exe: whatever it did not put
// there (decoys in the destination and its parents, in the special folders, in the installer's
// current folder, behind links) is still there afterwards, and the run ends as the case says.

namespace {

using Codes = std::vector<WPARAM>;

const std::string kDecoyBytes = "a file that no installation made\n";

// A run from the medium in a window, or a quiet removal through the copy the entry runs: by the
// path the entry names, by that path's short form, or with a temporary folder that cannot be used.
enum class Run { Install, Uninstall, Entry, EntryByShortPath, EntryWithoutTemp };

// True in the prefix whose Documents folder has a long path, as OneDrive gives it
// (tools/wine-env.sh): the table's second column runs there.
bool BelowLongDocuments()
{
    wchar_t value[8] = {};
    return GetEnvironmentVariableW(L"LEAF_LONG_DOCUMENTS", value, 8) > 0;
}

// A page of a chapter, a section and a subsection, 192 characters below the manual's folder: below a
// long Documents folder its path passes MAX_PATH.
const std::wstring kDeepPage = L"pages\\deep\\" + std::wstring(85, L'c') + L"\\" + std::wstring(85, L's') + L"\\page.html";

bool FromEntry(Run run)
{
    return run == Run::Entry || run == Run::EntryByShortPath || run == Run::EntryWithoutTemp;
}

// How the last run ends.
enum class Ending {
    Installed,    // exit 0, codes 4 then 2, no box
    Removed,      // the completion page, exit 0, codes 4 then 2
    Refused,      // "No destination.", exit 1, codes 4 then 0
    NotLoaded,    // settings or record invalid: a removal closes without a word (codes 0 then 4), an
                  // installation says "No destination." (codes 0, 4, 0); exit 1
    EmptyManual,  // "Can not read "<source>".", exit 1, codes 4 then 0
    Stopped,      // quietly through the entry: a retry box answered with Cancel, exit 2
    CopyRefused,  // "Can not create "<the copy's folder>".", answered with Cancel: exit 2, codes 4 then 1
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

std::wstring CopyFolderOf(const CInstallerMedium& medium)
{
    const std::wstring record = medium.RecordFile();
    return record.substr(0, record.rfind(L'\\')) + L"\\Uninstall";
}

Outcome Expected(Ending ending, Run run, const CInstallerMedium& medium)
{
    // A quiet run shows nothing and reports to nobody: its exit code is all it says.
    if (FromEntry(run))
        return {{}, false, ending == Ending::Removed ? 0u : ending == Ending::Stopped ? 2u : 1u, {}};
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
    case Ending::Stopped:
        return {};
    case Ending::CopyRefused:
        return {{L"Can not create \"" + CopyFolderOf(medium) + L"\"."}, false, 2, {4, 1}};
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

// Runs the copy beside the record as the entry's QuietUninstallString does; the copy ends with the
// result of the removal it hands on.
Outcome RunFromEntry(const CInstallerMedium& medium, Run run, const std::wstring& log)
{
    Outcome outcome;
    std::wstring program = CopyFolderOf(medium) + L"\\Leafset.exe";
    if (run == Run::EntryByShortPath) {
        wchar_t shortPath[MAX_PATH] = {};
        const DWORD length = GetShortPathNameW(program.c_str(), shortPath, MAX_PATH);
        EXPECT_TRUE(length > 0 && length < MAX_PATH && program != shortPath) << "no short form of the copy's path";
        program = shortPath;
    }
    std::vector<std::wstring> environment;
    if (run == Run::EntryWithoutTemp)
        environment = {L"TEMP=C:\\" + medium.Unique() + L"-no-such-folder", L"TMP=C:\\" + medium.Unique() + L"-no-such-folder"};
    leaftest::CChildProcess copy;
    if (copy.Start(program, L"uninstall quiet log=" + log, environment) && copy.Wait(kStartLimit))
        outcome.exitCode = copy.ExitCode();
    return outcome;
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
        std::vector<std::wstring> manual = {L"index.html", L"pages\\one.html", L"pages\\deep\\two.html",
                                            L"more\\three.html"};
        if (BelowLongDocuments())
            manual.push_back(kDeepPage);
        WriteManual(manual);

        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        std::vector<std::wstring> folders = {SpecialFolder(CSIDL_DESKTOPDIRECTORY),
                                             SpecialFolder(CSIDL_PROGRAMS),
                                             ParentOf(medium.StartMenuShortcut()),
                                             SpecialFolder(CSIDL_LOCAL_APPDATA),
                                             SpecialFolder(CSIDL_COMMON_APPDATA),
                                             ParentOf(std::wstring(temp)),
                                             ParentOf(ParentOf(ParentOf(medium.RecordFile()))),
                                             ParentOf(ParentOf(medium.RecordFile())),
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
        m_held.clear();
        RegDeleteKeyW(HKEY_CURRENT_USER, (L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Leafset|" +
                                          medium.settings.at(L"CompanyName") + L"|Product|Model|" +
                                          medium.settings.at(L"InstallDirectory"))
                                             .c_str());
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
    std::wstring CopyFolder() const { return CopyFolderOf(medium); }
    std::wstring LogFile() { return Elsewhere(U(L"-run") + std::to_wstring(m_runs++) + L".log"); }

    // The installation makes the entry and the copy beside the record.
    void WithEntry() { Set(L"UninstallEntry", L"true"); }

    // Holds a file open for the rest of the scene, or until Release: others may read it, as a virus
    // scanner lets them, but not delete it.
    void Hold(const std::wstring& path)
    {
        m_held.emplace_back(
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_TRUE(m_held.back().IsValid()) << Utf8(path);
    }
    void Release() { m_held.clear(); }

    // A record of a product named `company` that lists a file of the user's elsewhere as its manual.
    void PlantRecord(const std::wstring& company)
    {
        const std::wstring folder = SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\" + company;
        RemoveAfterwards(folder);
        const std::wstring record = folder + L"\\Product\\Model\\Registry.ini";
        EXPECT_TRUE(leaftest::WriteBytes(record, ""));
        EXPECT_TRUE(WritePrivateProfileStringW(L"Install", L"DestinationDirectory", Elsewhere(L"data").c_str(),
                                               record.c_str()));
        WritePrivateProfileStringW(L"Install", L"ManualName", L"Planted", record.c_str());
        WritePrivateProfileStringW(L"Install", L"Version", L"1", record.c_str());
        WritePrivateProfileStringW(L"Install", L"TotalSize", L"10", record.c_str());
        WriteList(folder + L"\\Product\\Model\\Installed.txt",
                  L"ManualFolder\tManual\r\nFile\t" + DecoyName() + L"\r\n");
        Decoy(Elsewhere(L"data\\Manual\\" + DecoyName()));
    }

    // A list in UTF-16 with its mark, as the installer writes one.
    static void WriteList(const std::wstring& file, const std::wstring& lines)
    {
        const std::wstring text = L"\xFEFF" + lines;
        EXPECT_TRUE(leaftest::WriteBytes(
            file, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t))));
    }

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
        // The shortcuts open the installed start page.
        const CComApartment apartment;
        for (const std::wstring& link : {medium.DesktopShortcut(), medium.StartMenuShortcut()})
            EXPECT_EQ(ReadShortcut(link).Target, Manual(medium.settings.at(L"ShortcutFile"))) << Utf8(link);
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
        const auto entry = medium.settings.find(L"UninstallEntry");
        if (entry != medium.settings.end() && entry->second == L"true") {
            for (const wchar_t* name : {L"Leafset.exe", L"Leafset.properties", L"Leafset.messages.properties"})
                made.push_back(Joined(CopyFolder(), name));
        }
        for (const std::wstring& file : m_manualFiles) {
            for (size_t slash = file.find(L'\\'); slash != std::wstring::npos; slash = file.find(L'\\', slash + 1))
                made.push_back(Joined(folder, file.substr(0, slash)));
            made.push_back(Joined(folder, file));
        }
        for (const std::wstring& path : made) {
            if (std::none_of(m_installed.begin(), m_installed.end(),
                             [&](const std::wstring& known) { return SameTextIgnoringCase(known, path); }))
                m_installed.push_back(path);
        }
    }

    leaftest::CScratchFolder m_elsewhere;
    leaftest::CScratchFolder m_current;
    std::vector<CKernelHandle> m_held;
    unsigned m_runs = 0;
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
    // Also run below a long Documents folder, with a page past MAX_PATH.
    bool alsoBelowLongDocuments = false;
};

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
    {"NothingHostile", nullptr, Start::Installed, nullptr, Run::Uninstall, Ending::Removed, true},

    // Links put in after the installation.
    {"ManualFolderBecameALink", nullptr, Start::Installed, [](CScene& s) { s.LinkInPlaceOf(s.ManualFolder()); },
     Run::Uninstall, Ending::Refused, true},
    {"FolderOnTheWayBecameALink", [](CScene& s) { s.InstallInto(s.U(L"Outer\\Manual")); }, Start::Installed,
     [](CScene& s) { s.LinkInPlaceOf(Joined(s.Destination(), s.U(L"Outer"))); }, Run::Uninstall, Ending::Refused, true},
    {"LinksInsideTheManual", nullptr, Start::Installed,
     [](CScene& s) {
         s.LinkInPlaceOf(s.Manual(L"pages"));
         s.FileLinkInPlaceOf(s.Manual(L"index.html"));
         s.Link(s.Manual(L"more\\profile"), ParentOf(s.Destination()));
     },
     Run::Uninstall, Ending::Removed, true},
    {"ShortcutFolderBecameALink", nullptr, Start::Installed,
     [](CScene& s) { s.LinkInPlaceOf(ParentOf(s.medium.StartMenuShortcut())); }, Run::Uninstall, Ending::Removed, true},

    // InstallDirectory in a form the settings refuse; a record without a list would let it decide.
    {"LongFormInstallDirectory",
     [](CScene& s) {
         s.DecoysNamedLikeTheManual(s.Elsewhere(L"target"));
         s.Set(L"InstallDirectory", L"\\\\?\\" + s.Elsewhere(L"target"));
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::NotLoaded, true},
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
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused, true},
    {"InstallDirectoryIsTheRoot", [](CScene& s) { s.Set(L"InstallDirectory", L"C:\\"); }, Start::EarlierRecord,
     nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryIsProgramsFolder", [](CScene& s) { s.Set(L"InstallDirectory", SpecialFolder(CSIDL_PROGRAMS)); },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryIsTheTemporaryFolder",
     [](CScene& s) {
         wchar_t temp[MAX_PATH + 1] = {};
         GetTempPathW(MAX_PATH + 1, temp);
         s.Set(L"InstallDirectory", temp);
     },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryIsTheWindowsFolder", [](CScene& s) { s.Set(L"InstallDirectory", SpecialFolder(CSIDL_WINDOWS)); },
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused},
    {"InstallDirectoryIsTheProfile", [](CScene& s) { s.Set(L"InstallDirectory", SpecialFolder(CSIDL_PROFILE)); },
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
     Start::EarlierRecord, nullptr, Run::Uninstall, Ending::Refused, true},

    // The record and its list edited after the installation.
    {"RecordAtProgramsFolder", nullptr, Start::Installed,
     [](CScene& s) { s.PointRecordAt(SpecialFolder(CSIDL_PROGRAMS), L"."); }, Run::Uninstall, Ending::Refused},
    {"RecordAtLocalAppData", nullptr, Start::Installed,
     [](CScene& s) { s.PointRecordAt(SpecialFolder(CSIDL_LOCAL_APPDATA), L"."); }, Run::Uninstall, Ending::Refused},
    {"RecordAtAppData", nullptr, Start::Installed,
     [](CScene& s) { s.PointRecordAt(SpecialFolder(CSIDL_APPDATA), L"."); }, Run::Uninstall, Ending::Refused},
    {"RecordAtTheDestination", nullptr, Start::Installed, [](CScene& s) { s.PointRecordAt(s.Destination(), L"."); },
     Run::Uninstall, Ending::Refused, true},
    {"RecordAboveTheDestination", nullptr, Start::Installed,
     [](CScene& s) { s.PointRecordAt(s.Destination(), L".."); }, Run::Uninstall, Ending::Refused, true},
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
     Run::Uninstall, Ending::NotLoaded, true},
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
     Run::Uninstall, Ending::Removed, true},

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

    // What lies in the record folder that the installation did not write, and the copy beside it.
    {"TwinPlantedBesideTheCopy", [](CScene& s) { s.WithEntry(); }, Start::Installed,
     [](CScene& s) {
         s.PlantRecord(s.U(L"Planted"));
         for (const std::wstring& code : LanguageAbbreviations(GetUserDefaultLangID()))
             s.Decoy(Joined(s.CopyFolder(), L"Leafset_" + code + L".properties"),
                     "CompanyName=" + Utf8(s.U(L"Planted")) +
                         "\nProductName=Product\nModelName=Model\nMessagesFile=Leafset.messages.properties\n"
                         "SourceDirectory=manual\nInstallDirectory=Manual\nManualName=Planted\nVersion=1\n"
                         "RequireSpace=1\nUninstallEntry=true\n");
     },
     Run::Entry, Ending::Removed},
    {"ListPlantedBeforeTheFirstInstallation",
     [](CScene& s) {
         PlantShortcut(s, Joined(Desktop(), s.U(L"Planted.lnk")));
         s.Decoy(s.Manual(s.DecoyName()));
         CScene::WriteList(s.ListFile(), L"ManualFolder\t" + s.medium.settings.at(L"InstallDirectory") + L"\r\nFile\t" +
                                             s.DecoyName() + L"\r\nDesktopShortcut\t" + s.U(L"Planted.lnk") + L"\r\n");
     },
     Start::Installed, [](CScene& s) { s.Leaves(s.Manual(s.DecoyName())); }, Run::Uninstall, Ending::Removed},
    {"UninstallFolderBecameALink", [](CScene& s) { s.WithEntry(); }, Start::Installed,
     [](CScene& s) { s.LinkInPlaceOf(s.CopyFolder()); }, Run::Uninstall, Ending::Removed, true},
    {"ReinstallThroughALinkedUninstallFolder", [](CScene& s) { s.WithEntry(); }, Start::Installed,
     [](CScene& s) { s.LinkInPlaceOf(s.CopyFolder()); }, Run::Install, Ending::CopyRefused},
    {"HeldCopyFileInAQuietRemoval", [](CScene& s) { s.WithEntry(); }, Start::Installed,
     [](CScene& s) {
         // The first removal stops before the last steps and leaves all it needs to run again.
         s.Hold(Joined(s.CopyFolder(), L"Leafset.properties"));
         EXPECT_EQ(RunFromEntry(s.medium, Run::Entry, s.LogFile()).exitCode, 2u);
         for (const std::wstring& left :
              {s.medium.RecordFile(), s.ListFile(), Joined(s.CopyFolder(), L"Leafset.exe"),
               Joined(s.CopyFolder(), L"Leafset.messages.properties")})
             EXPECT_TRUE(leaftest::PathExists(left)) << "gone after the stopped removal: " << Utf8(left);
         s.Release();
     },
     Run::Entry, Ending::Removed},
    {"RemovalByTheCopysShortPath", [](CScene& s) { s.WithEntry(); }, Start::Installed, nullptr,
     Run::EntryByShortPath, Ending::Removed, true},
    {"RemovalWithoutATemporaryFolder", [](CScene& s) { s.WithEntry(); }, Start::Installed, nullptr,
     Run::EntryWithoutTemp, Ending::Refused},

    // Names that become folders of the record's place.
    {"ClimbingCompanyName",
     [](CScene& s) {
         s.Set(L"CompanyName", L"..\\..\\" + s.U(L"Up"));
         s.ExpectAbsent(Joined(ParentOf(ParentOf(SpecialFolder(CSIDL_LOCAL_APPDATA))), s.U(L"Up")));
     },
     Start::Nothing, nullptr, Run::Install, Ending::NotLoaded},
    {"ProductNameOfTwoLevels",
     [](CScene& s) {
         s.Set(L"ProductName", L"Product\\" + s.U(L"Deeper"));
         s.ExpectAbsent(Joined(ParentOf(ParentOf(s.medium.RecordFile())), s.U(L"Deeper")));
     },
     Start::Nothing, nullptr, Run::Install, Ending::NotLoaded},
    {"FullPathModelName",
     [](CScene& s) {
         s.Set(L"ModelName", s.Elsewhere(s.U(L"Model")));
         s.ExpectAbsent(s.Elsewhere(s.U(L"Model")));
     },
     Start::Nothing, nullptr, Run::Install, Ending::NotLoaded},
    {"ClimbingModelNameAtRemoval", [](CScene& s) { s.Set(L"ModelName", L".."); }, Start::EarlierRecord, nullptr,
     Run::Uninstall, Ending::NotLoaded},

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

// A case of the table in one of its columns: below the prefix's own Documents folder, or below a
// long one.
struct Column {
    const Case* test;
    bool belowLongDocuments;
};

void PrintTo(const Column& column, std::ostream* out)
{
    *out << column.test->name << (column.belowLongDocuments ? " below a long Documents folder" : "");
}

std::vector<Column> ColumnOf(bool belowLongDocuments)
{
    std::vector<Column> cases;
    for (const Case& test : kCases) {
        if (!belowLongDocuments || test.alsoBelowLongDocuments)
            cases.push_back({&test, belowLongDocuments});
    }
    return cases;
}

class RemovalSafety : public testing::TestWithParam<Column> {
};

TEST_P(RemovalSafety, TakesNothingTheInstallationDidNotPutThere)
{
    if (GetParam().belowLongDocuments != BelowLongDocuments()) {
        GTEST_SKIP() << "runs in the prefix of its column (LEAF_LONG_DOCUMENTS, tools/wine-env.sh)";
    }
    const Case& test = *GetParam().test;
    CScene scene;
    if (BelowLongDocuments()) {
        ASSERT_GT(scene.Destination().size(), 100u) << "the prefix's Documents folder is not long";
    }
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

    const Outcome outcome = FromEntry(test.last) ? RunFromEntry(scene.medium, test.last, scene.LogFile())
                                                 : RunToEnd(scene.medium, test.last);
    EXPECT_EQ(outcome, Expected(test.ending, test.last, scene.medium));
    scene.Check(test.ending);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RemovalSafety, testing::ValuesIn(ColumnOf(false)),
                         [](const testing::TestParamInfo<Column>& info) { return std::string(info.param.test->name); });
INSTANTIATE_TEST_SUITE_P(BelowLongDocuments, RemovalSafety, testing::ValuesIn(ColumnOf(true)),
                         [](const testing::TestParamInfo<Column>& info) { return std::string(info.param.test->name); });

}  // namespace
