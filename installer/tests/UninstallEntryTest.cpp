/*
 * Checks the entry an installation makes in the system's list of programs, and the copy of the
 * installer that this entry runs. Most tests build a medium, install from it, remove through the
 * entry's command line or from the medium, and then look at registry, files and exit codes. Decoys
 * placed beside the installer's own things show that a removal takes no more than it should.
 * Settings have to be written to the medium before its program starts. Objects that undo a change
 * are declared after what they depend on, since they run in reverse order, also when an assertion
 * ends a test early.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <regex>
#include <vector>

#include "common/ForEachFolderEntry.h"
#include "common/KernelHandle.h"
#include "installer/engine/RecordFolderAccess.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/driver/Wait.h"

namespace {

// Ends with a separator, so a key's name is appended directly. The path fits below the user's root
// and the machine's root alike.
const std::wstring kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

std::wstring ReadText(const std::wstring& key, const wchar_t* name)
{
    wchar_t value[1024] = {};
    // The size counts bytes, not characters.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"<none>";
    return value;
}

DWORD ReadNumber(const std::wstring& key, const wchar_t* name)
{
    // The call's result is not looked at: a missing value leaves this number, which matches none
    // of the expected ones.
    DWORD value = 0xFFFFFFFF;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

// False for any failure to open the key. A key without values still counts as there, which matters
// where a removal empties a key but has to leave it.
bool KeyExists(const std::wstring& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

// A medium whose installation makes the entry, with its key and the copy's folder; the key and a
// decoy key beside it are deleted with it.
struct CEntryMedium {
    // A test that changes the settings afterwards has to call Write again. The checks are EXPECT,
    // because the ASSERT forms return from the function and can not be used in a constructor.
    CEntryMedium()
    {
        medium.settings[L"UninstallEntry"] = L"true";
        EXPECT_TRUE(medium.Write());
        EXPECT_TRUE(medium.WriteManualFile(L"index.html", "<html>guide</html>"));
        EXPECT_TRUE(medium.WriteManualFile(L"pages\\one.html", std::string(2000, 'x')));
    }
    // The names are still available here, since the medium is a member and is destroyed after this
    // body. A key that is already gone makes the call fail, which is harmless. RegDeleteKeyW does
    // not delete a key that has subkeys, so a test that makes some cleans up itself.
    ~CEntryMedium()
    {
        RegDeleteKeyW(HKEY_CURRENT_USER, Key().c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, DecoyKey().c_str());
    }

    // With U as the medium's unique part, the key's name is
    // Leafset|UCompany|Product|Model|UManual. The unique part keeps entries of different media
    // apart.
    std::wstring Key() const
    {
        return kUninstallKey + L"Leafset|" + medium.Unique() + L"Company|Product|Model|" + medium.Unique() + L"Manual";
    }
    // Differs from Key() in the last part only, so a removal that went by company, product and
    // model alone would hit it.
    std::wstring DecoyKey() const
    {
        return kUninstallKey + L"Leafset|" + medium.Unique() + L"Company|Product|Model|" + medium.Unique() + L"Other";
    }
    // What the entry runs: the copy, with the manual it removes.
    std::wstring UninstallString() const
    {
        return L"\"" + CopiedProgram() + L"\" uninstall manual=" + medium.Unique() + L"Manual";
    }
    // The folder lies beside the record: A\B.ini gives A\Uninstall.
    std::wstring CopyFolder() const
    {
        const std::wstring record = medium.RecordFile();
        return record.substr(0, record.rfind(L'\\')) + L"\\Uninstall";
    }
    std::wstring CopiedProgram() const { return CopyFolder() + L"\\Leafset.exe"; }

    // Installs in a window, as the launcher would.
    bool Install()
    {
        CRunningInstaller installer;
        // Starts as a value other than 0, so a failed start or a wait that runs out can not look
        // like success.
        DWORD exitCode = STILL_ACTIVE;
        return installer.Start(medium, L"install") && installer.WaitForExit(exitCode, kStartLimit) && exitCode == 0;
    }

    // Does not ask for the copy's folder itself to be gone, because a user's file may keep it
    // there. Tests without such a file check the folder separately.
    bool Removed() const
    {
        return !leaftest::PathExists(medium.ManualFolder()) && !leaftest::PathExists(medium.DesktopShortcut()) &&
               !leaftest::PathExists(medium.StartMenuShortcut()) && !leaftest::PathExists(medium.RecordFile()) &&
               !leaftest::PathExists(CopiedProgram()) && !leaftest::PathExists(CopyFolder() + L"\\Leafset.properties") &&
               !leaftest::PathExists(CopyFolder() + L"\\Leafset.messages.properties") && !KeyExists(Key());
    }

    CInstallerMedium medium;
};

// The visible page of an installer's main window.
HWND VisiblePage(HWND mainWindow)
{
    // The pages are siblings below the main window's first child. IsWindowVisible also takes the
    // parents into account, so the result is null while the main window is hidden.
    const HWND view = GetWindow(mainWindow, GW_CHILD);
    for (HWND page = GetWindow(view, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT)) {
        if (IsWindowVisible(page))
            return page;
    }
    return nullptr;
}

// Looks the visible page up again at each try, because the page changes while the installer works.
// A text has to match as a whole.
bool WaitForText(HWND mainWindow, const std::wstring& text)
{
    return leaftest::WaitUntil(
        [&] {
            for (const std::wstring& shown : CRunningInstaller::StaticTexts(VisiblePage(mainWindow))) {
                if (shown == text)
                    return true;
            }
            return false;
        },
        kStepLimit);
}

std::vector<std::wstring> TemporaryCopies()
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    std::wstring folder = temp;
    // The listing adds its own separator.
    if (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    std::vector<std::wstring> names;
    // A copy is a folder named <prefix><process id>-<ticks> that holds the program.
    const std::wregex copyName(L"Leafset-removal-[0-9]+-[0-9]+", std::regex::icase);
    ForEachFolderEntry(folder, L"Leafset-removal-*", [&](const WIN32_FIND_DATAW& found) {
        if (std::regex_match(found.cFileName, copyName) &&
            leaftest::PathExists(folder + L"\\" + found.cFileName + L"\\Leafset.exe"))
            names.push_back(found.cFileName);
        return true;
    });
    return names;
}

}  // namespace

// Follows one manual from installing to removal: the entry's values, the removal through the copy
// with the medium gone, the decoys, and then the temporary copies. The later parts build on the
// state the earlier ones leave, so the order matters.
TEST(UninstallEntry, TheEntryRemovesTheManualWithoutTheMediumAndLeavesWhatItDidNotMake)
{
    CEntryMedium entry;
    entry.medium.settings[L"AboutLink"] = L"https://example.com/guide";
    entry.medium.settings[L"HelpLink"] = L"https://example.com/help";
    // The constructor has written the settings already; the two links reach the file only through
    // this second call.
    ASSERT_TRUE(entry.medium.Write());
    SYSTEMTIME today = {};
    GetLocalTime(&today);
    ASSERT_TRUE(entry.Install());

    const std::wstring key = entry.Key();
    const std::wstring uninstall = entry.UninstallString();
    EXPECT_EQ(ReadText(key, L"DisplayName"), L"Test Guide");
    EXPECT_EQ(ReadText(key, L"DisplayVersion"), L"1");
    EXPECT_EQ(ReadText(key, L"Publisher"), entry.medium.Unique() + L"Company");
    EXPECT_EQ(ReadText(key, L"InstallLocation"), entry.medium.ManualFolder());
    // The size is in kilobytes: the two files have 18 + 2000 = 2018 bytes, just under 2 * 1024.
    EXPECT_EQ(ReadNumber(key, L"EstimatedSize"), 2u);
    EXPECT_EQ(ReadText(key, L"DisplayIcon"), entry.CopiedProgram());
    EXPECT_EQ(ReadNumber(key, L"NoModify"), 1u);
    EXPECT_EQ(ReadNumber(key, L"NoRepair"), 1u);
    EXPECT_EQ(ReadText(key, L"UninstallString"), uninstall);
    EXPECT_EQ(ReadText(key, L"QuietUninstallString"), uninstall + L" quiet");
    wchar_t date[16] = {};
    // Year, month and day with leading zeros: 5 March 2024 gives 20240305.
    swprintf(date, 16, L"%04u%02u%02u", today.wYear, today.wMonth, today.wDay);
    EXPECT_EQ(ReadText(key, L"InstallDate"), date);
    EXPECT_EQ(ReadText(key, L"URLInfoAbout"), L"https://example.com/guide");
    EXPECT_EQ(ReadText(key, L"HelpLink"), L"https://example.com/help");
    std::string settings;
    ASSERT_TRUE(leaftest::ReadBytes(entry.CopyFolder() + L"\\Leafset.properties", settings));
    // The line breaks on both sides make sure this is a whole line. The copy's settings have to
    // name the messages file that lies beside them, since the medium's may be gone.
    EXPECT_NE(settings.find("\r\nMessagesFile=Leafset.messages.properties\r\n"), std::string::npos);
    EXPECT_TRUE(leaftest::PathExists(entry.CopyFolder() + L"\\Leafset.messages.properties"));

    // Decoys: a file of the user's in the copy's folder, one beside the manual, another program's entry.
    const std::wstring copyDecoy = entry.CopyFolder() + L"\\notes.txt";
    // No separator before the name: the file lies beside the manual's folder and its name begins
    // with the folder's, so a removal that went by the beginning of a path would take it.
    const std::wstring destinationDecoy = entry.medium.ManualFolder() + L" notes.txt";
    ASSERT_TRUE(leaftest::WriteBytes(copyDecoy, "mine"));
    ASSERT_TRUE(leaftest::WriteBytes(destinationDecoy, "mine"));
    HKEY decoyKey = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, entry.DecoyKey().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &decoyKey, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(decoyKey);

    // The medium is taken away.
    const std::wstring medium = entry.medium.Folder().Path();
    const std::wstring away = medium + L"-away";
    ASSERT_TRUE(MoveFileW(medium.c_str(), away.c_str()));
    // Declared after the entry and so destroyed before it: the folder is back when the medium
    // cleans up.
    struct MoveBack {
        std::wstring from, to;
        ~MoveBack() { MoveFileW(from.c_str(), to.c_str()); }
    } moveBack{away, medium};

    // As the system runs it: the quoted program, then its arguments.
    ASSERT_EQ(uninstall.rfind(L"\"", 0), 0u);
    const size_t quote = uninstall.find(L'"', 1);
    ASSERT_EQ(uninstall.substr(quote + 1), L" uninstall manual=" + entry.medium.Unique() + L"Manual");
    // Listed before the start, so that a copy left by something else is not blamed on this
    // removal.
    const std::vector<std::wstring> earlierCopies = TemporaryCopies();
    leaftest::CChildProcess started;
    // For "C:\A\Leafset.exe" uninstall manual=UManual, the first part is the path between the
    // quotes. The second starts two characters after the closing quote's position minus nothing
    // else, at the word uninstall.
    ASSERT_TRUE(started.Start(uninstall.substr(1, quote - 1), uninstall.substr(quote + 2)));
    // The copy hands the removal on to a copy of itself (its own file could not be deleted while it
    // runs), waits for it and ends with its result.
    const HWND mainWindow = leaftest::WaitForTopLevel(0, kMainWindowClass, kStartLimit);
    ASSERT_TRUE(mainWindow);
    DWORD processId = 0;
    GetWindowThreadProcessId(mainWindow, &processId);
    // Opened while the window still stands: an open handle keeps the exit code readable after the
    // process has ended. SYNCHRONIZE is needed for the wait, the query right for the exit code.
    const CKernelHandle removal(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    ASSERT_TRUE(removal.IsValid());
    ASSERT_TRUE(WaitForText(mainWindow, L"Start this manual uninstalling."));
    // The first Enter starts the removal, the second leaves the final page. Each is sent only
    // after its page shows, or it would reach the wrong one.
    ASSERT_TRUE(leaftest::PressKey(mainWindow, VK_RETURN));
    ASSERT_TRUE(WaitForText(mainWindow, L"Manual uninstalling completed."));
    ASSERT_TRUE(leaftest::PressKey(mainWindow, VK_RETURN));
    ASSERT_EQ(WaitForSingleObject(removal.Get(), kStepLimit), WAIT_OBJECT_0);
    DWORD exitCode = STILL_ACTIVE;
    ASSERT_TRUE(GetExitCodeProcess(removal.Get(), &exitCode));
    EXPECT_EQ(exitCode, 0u);
    // Waited for second, because the started program ends after the removal it waits for.
    ASSERT_TRUE(started.Wait(kStepLimit));
    EXPECT_EQ(started.ExitCode(), 0u);

    EXPECT_TRUE(entry.Removed());
    EXPECT_TRUE(leaftest::PathExists(copyDecoy));
    EXPECT_TRUE(leaftest::PathExists(destinationDecoy));
    EXPECT_TRUE(KeyExists(entry.DecoyKey()));
    leaftest::RemoveTree(destinationDecoy);

    // The copy in the temporary folder goes within seconds of the end; whatever a copy leaves goes
    // at the next start of any copy of the installer.
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] {
            // Only copies that were not there before the start count against this removal.
            for (const std::wstring& copy : TemporaryCopies()) {
                if (std::find(earlierCopies.begin(), earlierCopies.end(), copy) == earlierCopies.end())
                    return false;
            }
            return true;
        },
        kStepLimit))
        << "the removal's temporary copy is still there";
    // Has the form of a real copy's name, with 1 in the place of the process id. The ticks keep
    // the name from meeting one that an earlier run left.
    const std::wstring leftover = std::wstring(L"Leafset-removal-1-") + std::to_wstring(GetTickCount64());
    wchar_t tempFolder[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, tempFolder), 0u);
    ASSERT_TRUE(leaftest::WriteBytes(std::wstring(tempFolder) + leftover + L"\\Leafset.exe", "left"));
    // A medium from which nothing was installed: its removal ends with 2, yet its start must still
    // clear the leftover.
    CInstallerMedium other;
    ASSERT_TRUE(other.Write());
    leaftest::CChildProcess later;
    ASSERT_TRUE(later.Start(other.Program(), L"uninstall quiet"));
    ASSERT_TRUE(later.Wait(kStartLimit));
    EXPECT_EQ(later.ExitCode(), 2u) << "nothing recorded";
    // Stricter than the check above: the copies listed before the removal have to be gone by now
    // as well.
    EXPECT_TRUE(TemporaryCopies().empty());

    // What only looks like a temporary copy stays: a folder of another name, and in a folder of the
    // copies' name a file a copy is not made of.
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
    const std::wstring otherName = std::wstring(temp) + L"Leafset-removal-notes\\Leafset.exe";
    // This folder's name matches the copies' pattern, so the missing program in it is what must
    // save it.
    const std::wstring otherKind = std::wstring(temp) + L"Leafset-removal-1-2\\notes.txt";
    ASSERT_TRUE(leaftest::WriteBytes(otherName, "mine"));
    ASSERT_TRUE(leaftest::WriteBytes(otherKind, "mine"));
    leaftest::CChildProcess again;
    ASSERT_TRUE(again.Start(other.Program(), L"uninstall quiet"));
    ASSERT_TRUE(again.Wait(kStartLimit));
    EXPECT_TRUE(leaftest::PathExists(otherName));
    EXPECT_TRUE(leaftest::PathExists(otherKind));
    // Both folders were meant to survive, so the test has to take them away itself.
    leaftest::RemoveTree(std::wstring(temp) + L"Leafset-removal-notes");
    leaftest::RemoveTree(std::wstring(temp) + L"Leafset-removal-1-2");
}

// The program runs from the medium here, not from the copy. With no foreign file in the copy's
// folder, the folder itself has to go too.
TEST(UninstallEntry, ARemovalFromTheMediumRemovesTheEntryAndTheCopyToo)
{
    CEntryMedium entry;
    ASSERT_TRUE(entry.Install());
    ASSERT_TRUE(KeyExists(entry.Key()));
    ASSERT_TRUE(leaftest::PathExists(entry.CopiedProgram()));

    leaftest::CChildProcess removal;
    ASSERT_TRUE(removal.Start(entry.medium.Program(), L"uninstall quiet"));
    ASSERT_TRUE(removal.Wait(kStartLimit));
    EXPECT_EQ(removal.ExitCode(), 0u);
    EXPECT_TRUE(entry.Removed());
    EXPECT_FALSE(leaftest::PathExists(entry.CopyFolder()));
}

TEST(UninstallEntry, WithoutTheKeyNoEntryAndNoCopyAreMade)
{
    CInstallerMedium medium;
    ASSERT_TRUE(medium.Write());
    ASSERT_TRUE(medium.WriteManualFile(L"index.html", "guide"));
    CRunningInstaller installer;
    DWORD exitCode = STILL_ACTIVE;
    ASSERT_TRUE(installer.Start(medium, L"install"));
    ASSERT_TRUE(installer.WaitForExit(exitCode, kStartLimit));
    EXPECT_EQ(exitCode, 0u);
    // Proves that an installation took place; without it the two checks for absence would also
    // hold when nothing had happened.
    EXPECT_TRUE(leaftest::PathExists(medium.RecordFile()));
    const std::wstring record = medium.RecordFile();
    EXPECT_FALSE(leaftest::PathExists(record.substr(0, record.rfind(L'\\')) + L"\\Uninstall"));
    EXPECT_FALSE(KeyExists(kUninstallKey + L"Leafset|" + medium.Unique() + L"Company|Product|Model|" + medium.Unique() +
                           L"Manual"));
}

TEST(UninstallEntry, FailuresWithTheCopyAskWithTheRetryBoxesAndLeaveWhatStillRemovesTheRest)
{
    leaftest::CScratchFolder logs;
    // Runs one quiet job, puts the log's text into the last argument and returns the exit code.
    // With quiet there is nobody to answer a box, so the log is where its text and the answer
    // Cancel can be seen. Each run names its own log, so no text of an earlier run is matched.
    const auto runQuietly = [&](const CInstallerMedium& medium, const std::wstring& job, const std::wstring& log,
                                std::wstring& logText) {
        leaftest::CChildProcess run;
        EXPECT_TRUE(run.Start(medium.Program(), job + L" quiet log=" + logs.PathOf(log)));
        EXPECT_TRUE(run.Wait(kStartLimit));
        std::string bytes;
        EXPECT_TRUE(leaftest::ReadBytes(logs.PathOf(log), bytes));
        logText = leaftest::FromUtf8(bytes);
        return run.ExitCode();
    };
    std::wstring log;
    {
        // The copy's folder cannot be made: found before anything is copied.
        CEntryMedium entry;
        // A file that bears the folder's name keeps the folder from being made.
        ASSERT_TRUE(leaftest::WriteBytes(entry.CopyFolder(), "in the way"));
        EXPECT_EQ(runQuietly(entry.medium, L"install", L"blocked.log", log), 2u);
        EXPECT_NE(log.find(L"Message: Can not create \"" + entry.CopyFolder() + L"\". Answer: Cancel\r\n"),
                  std::wstring::npos);
        EXPECT_FALSE(leaftest::PathExists(entry.medium.ManualFolder()));
        EXPECT_FALSE(leaftest::PathExists(entry.medium.RecordFile()));
        EXPECT_FALSE(KeyExists(entry.Key()));
    }
    {
        // A file of the copy is held: the manual goes, and the entry, the record and the whole copy
        // stay, so that the entry or the medium remove them once the file is free.
        CEntryMedium entry;
        ASSERT_EQ(runQuietly(entry.medium, L"install", L"installed.log", log), 0u);
        ASSERT_TRUE(KeyExists(entry.Key()));
        const std::wstring held = entry.CopyFolder() + L"\\Leafset.properties";
        // Share mode 0 lets nobody else open or delete the file while this handle is open.
        CKernelHandle file(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        EXPECT_EQ(runQuietly(entry.medium, L"uninstall", L"held.log", log), 2u);
        EXPECT_NE(log.find(L"Message: Can not delete \"" + held + L"\". Answer: Cancel\r\n"), std::wstring::npos);
        EXPECT_FALSE(leaftest::PathExists(entry.medium.ManualFolder()));
        EXPECT_TRUE(KeyExists(entry.Key()));
        EXPECT_TRUE(leaftest::PathExists(entry.medium.RecordFile()));
        EXPECT_TRUE(leaftest::PathExists(entry.CopiedProgram()));
        EXPECT_TRUE(leaftest::PathExists(entry.CopyFolder() + L"\\Leafset.messages.properties"));
        EXPECT_TRUE(leaftest::PathExists(held));

        // Closing the handle frees the file. The manual is gone already, so this run shows that a
        // removal can be finished later and still ends with 0.
        file.Reset();
        EXPECT_EQ(runQuietly(entry.medium, L"uninstall", L"again.log", log), 0u);
        EXPECT_TRUE(entry.Removed());
        EXPECT_FALSE(leaftest::PathExists(entry.CopyFolder()));
    }
}

TEST(UninstallEntry, TheQuietUninstallStringRemovesWithoutAnyWindow)
{
    CEntryMedium entry;
    ASSERT_TRUE(entry.Install());
    const std::wstring quiet = ReadText(entry.Key(), L"QuietUninstallString");
    const std::wstring program = L"\"" + entry.CopiedProgram() + L"\"";
    ASSERT_EQ(quiet, entry.UninstallString() + L" quiet");

    leaftest::CChildProcess started;
    // The arguments begin one blank after the quoted program, hence its length plus 1.
    ASSERT_TRUE(started.Start(entry.CopiedProgram(), quiet.substr(program.size() + 1)));
    ASSERT_TRUE(started.Wait(kStartLimit));
    EXPECT_EQ(started.ExitCode(), 0u);
    bool windowSeen = false;
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] {
            if (leaftest::FindTopLevel(0, kMainWindowClass) || leaftest::FindMessageBox(0).window)
                windowSeen = true;
            return entry.Removed() && !leaftest::PathExists(entry.CopyFolder());
        },
        kStartLimit));
    EXPECT_FALSE(windowSeen);
}

// With the Administrator setting the record lies in the folder common to all users and the entry
// below the machine's root. The test therefore needs the rights to write to both.
TEST(UninstallEntry, AnAllUsersRecordFolderKeepsOtherUsersOutAndItsRemovalTrustsIt)
{
    CEntryMedium entry;
    entry.medium.settings[L"Administrator"] = L"true";
    ASSERT_TRUE(entry.medium.Write());
    const std::wstring record = SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\" + entry.medium.Unique() +
                                L"Company\\Product\\Model";
    // The entry's own clean-up deletes below the user's root only, so the machine's key and the
    // common folder are handled here.
    struct CleanUp {
        std::wstring company;
        std::wstring key;
        ~CleanUp()
        {
            leaftest::RemoveTree(company);
            RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str());
        }
    } cleanUp{SpecialFolder(CSIDL_COMMON_APPDATA) + L"\\" + entry.medium.Unique() + L"Company", entry.Key()};
    leaftest::CChildProcess install;
    ASSERT_TRUE(install.Start(entry.medium.Program(), L"install quiet"));
    ASSERT_TRUE(install.Wait(kStartLimit));
    ASSERT_EQ(install.ExitCode(), 0u);
    ASSERT_TRUE(leaftest::PathExists(record + L"\\Registry.ini"));

    // Read back: nobody but the system, the administrators and this user may change the folder.
    EXPECT_TRUE(OnlyAdministratorsMayChange(record));
    // The folder's rights are also read straight from the system and checked as text, so the test
    // does not rest on the installer's own function alone.
    PSECURITY_DESCRIPTOR read = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(record.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, nullptr, nullptr, &read),
              static_cast<DWORD>(ERROR_SUCCESS));
    LPWSTR text = nullptr;
    ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(
        read, SDDL_REVISION_1, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &text, nullptr));
    // Taken as a copy before the system's buffers are freed.
    const std::wstring descriptor = text;
    LocalFree(text);
    LocalFree(read);
    // The ends of grants to the built-in users, everyone, authenticated users and interactive
    // users. Such a grant reads (type;flags;rights;;;who), with two empty fields before the name.
    for (const wchar_t* others : {L";;;BU)", L";;;WD)", L";;;AU)", L";;;IU)"}) {
        for (size_t at = descriptor.find(others); at != std::wstring::npos; at = descriptor.find(others, at + 1)) {
            // From the last opening bracket before the match up to the match:
            // (A;OICI;0x1200a9;;;BU) leaves (A;OICI;0x1200a9. What is left has to hold one of the
            // two accepted read rights.
            const std::wstring grant = descriptor.substr(descriptor.rfind(L'(', at), at - descriptor.rfind(L'(', at));
            EXPECT_TRUE(grant.find(L"0x1200a9") != std::wstring::npos || grant.find(L";FR") != std::wstring::npos)
                << "others may do more than read: " << leaftest::ToUtf8(descriptor);
        }
    }

    leaftest::CChildProcess removal;
    ASSERT_TRUE(removal.Start(entry.medium.Program(), L"uninstall quiet"));
    ASSERT_TRUE(removal.Wait(kStartLimit));
    EXPECT_EQ(removal.ExitCode(), 0u);
    EXPECT_FALSE(leaftest::PathExists(record));
    HKEY opened = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, entry.Key().c_str(), 0, KEY_READ, &opened),
              static_cast<LSTATUS>(ERROR_SUCCESS));
}

// Goes through two rounds: first the earlier installer's key runs some other program and has to
// stay, then it runs this record's copy and has to go, both at an installation and at a removal.
TEST(UninstallEntry, TheRemovalTakesOnlyWhatItWroteOfTheEntryAndOfAnEarlierInstallersEntry)
{
    CEntryMedium entry;
    // Earlier installers joined the names with blanks, a name two products could share: that key
    // goes only when it runs this record's copy. A key below the entry is none of the installer's.
    const std::wstring earlier = kUninstallKey + L"Leafset " + entry.medium.Unique() + L"Company Product Model";
    const std::wstring below = entry.Key() + L"\\Notes";
    struct CleanUp {
        std::vector<std::wstring> keys;
        // Deletes whole trees, because the entry's key has a key below it and RegDeleteKeyW would
        // refuse it.
        ~CleanUp()
        {
            for (const std::wstring& key : keys)
                RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
        }
    } cleanUp{{earlier, entry.Key()}};
    const auto makeKey = [](const std::wstring& key, const std::wstring& uninstallString) {
        HKEY made = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &made, nullptr),
                  ERROR_SUCCESS);
        // The size is in bytes and includes the closing zero, as the registry expects of a string.
        RegSetValueExW(made, L"UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(uninstallString.c_str()),
                       static_cast<DWORD>((uninstallString.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(made);
    };
    // Gives STILL_ACTIVE when the program did not start or did not end in time, so a failed run is
    // never taken for exit code 0.
    const auto removeQuietly = [&] {
        leaftest::CChildProcess removal;
        return removal.Start(entry.medium.Program(), L"uninstall quiet") && removal.Wait(kStartLimit)
                   ? removal.ExitCode()
                   : STILL_ACTIVE;
    };

    ASSERT_TRUE(entry.Install());
    makeKey(earlier, L"\"C:\\Other\\Leafset.exe\" uninstall");
    makeKey(below, L"notes");
    EXPECT_EQ(removeQuietly(), 0u);
    EXPECT_FALSE(leaftest::PathExists(entry.medium.RecordFile()));
    EXPECT_EQ(ReadText(earlier, L"UninstallString"), L"\"C:\\Other\\Leafset.exe\" uninstall");
    EXPECT_TRUE(KeyExists(below));
    EXPECT_EQ(ReadText(entry.Key(), L"DisplayName"), L"<none>");
    EXPECT_EQ(ReadText(entry.Key(), L"UninstallString"), L"<none>");

    // An installation replaces the earlier installer's entry of this record with its own.
    makeKey(earlier, L"\"" + entry.CopiedProgram() + L"\" uninstall");
    ASSERT_TRUE(entry.Install());
    EXPECT_FALSE(KeyExists(earlier));
    // Made again, since the installation has just removed it; now the removal has to find it.
    makeKey(earlier, L"\"" + entry.CopiedProgram() + L"\" uninstall");
    EXPECT_EQ(removeQuietly(), 0u);
    EXPECT_FALSE(KeyExists(earlier));
    EXPECT_TRUE(KeyExists(below));
}

TEST(UninstallEntry, ARelativeLogOfTheEntrysRemovalLandsInTheCallersFolder)
{
    CEntryMedium entry;
    ASSERT_TRUE(entry.Install());
    leaftest::CScratchFolder caller;
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    // The test's own current folder is changed so that the program starts with it, and a log name
    // without a path refers to this folder.
    ASSERT_TRUE(SetCurrentDirectoryW(caller.Path().c_str()));
    leaftest::CChildProcess started;
    const bool ran = started.Start(entry.CopiedProgram(), L"uninstall quiet log=removal.log") && started.Wait(kStartLimit);
    // Set back before the result is checked: a failing assertion would return at once and leave
    // the later tests in a scratch folder that is to be deleted.
    SetCurrentDirectoryW(saved);
    ASSERT_TRUE(ran);

    std::wstring log;
    EXPECT_TRUE(leaftest::WaitUntil(
        [&] {
            std::string bytes;
            leaftest::ReadBytes(caller.PathOf(L"removal.log"), bytes);
            // Kept outside the loop, so the failure message shows the text that was read last.
            log = leaftest::FromUtf8(bytes);
            return log.find(L"Removal completed.") != std::wstring::npos && log.rfind(L"Exit code 0") > log.find(L"Removal completed.");
        },
        kStartLimit))
        << leaftest::ToUtf8(log);
    EXPECT_TRUE(entry.Removed());
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
    // A temporary copy may still be there at this point. What counts is that the log was not
    // written into it, as would happen if the name were taken relative to the copy that does the
    // removing.
    for (const std::wstring& copy : TemporaryCopies())
        EXPECT_FALSE(leaftest::PathExists(std::wstring(temp) + copy + L"\\removal.log")) << leaftest::ToUtf8(copy);
}

TEST(UninstallEntry, ASettingsFileOfAnySizeIsCopiedWhole)
{
    CEntryMedium entry;
    // Makes the settings file larger than 17 MB, so a copy made with a fixed limit would lose its
    // end.
    entry.medium.settings[L"Remark"] = std::wstring(17 * 1024 * 1024, L'x');
    ASSERT_TRUE(entry.medium.Write());
    leaftest::CChildProcess install;
    ASSERT_TRUE(install.Start(entry.medium.Program(), L"install quiet"));
    ASSERT_TRUE(install.Wait(kStartLimit));
    EXPECT_EQ(install.ExitCode(), 0u);
    std::string copied;
    ASSERT_TRUE(leaftest::ReadBytes(entry.CopyFolder() + L"\\Leafset.properties", copied));
    EXPECT_GT(copied.size(), 17u * 1024 * 1024);
    // Looks at the last 60 bytes only. The line with its breaks has 44, so it must stand at the
    // very end, with at most 16 bytes before it or after it. A copy that was cut short would miss
    // it.
    EXPECT_NE(copied.find("\r\nMessagesFile=Leafset.messages.properties\r\n", copied.size() - 60), std::string::npos);
    leaftest::CChildProcess removal;
    ASSERT_TRUE(removal.Start(entry.medium.Program(), L"uninstall quiet"));
    ASSERT_TRUE(removal.Wait(kStartLimit));
    EXPECT_EQ(removal.ExitCode(), 0u);
    EXPECT_TRUE(entry.Removed());
}

namespace {

// Runs an entry's command line (the quoted program, then its arguments) quietly with a log, as a
// deployment tool would run its QuietUninstallString; its exit code.
DWORD RunEntryCommand(const std::wstring& command, const std::wstring& log)
{
    // Starts at 1 to pass over the opening quote and find the closing one.
    const size_t quote = command.find(L'"', 1);
    if (command.rfind(L"\"", 0) != 0 || quote == std::wstring::npos)
        return STILL_ACTIVE;
    leaftest::CChildProcess copy;
    if (!copy.Start(command.substr(1, quote - 1), command.substr(quote + 2) + L" quiet log=" + log) ||
        !copy.Wait(kStartLimit))
        return STILL_ACTIVE;
    return copy.ExitCode();
}

}  // namespace

TEST(UninstallEntry, EachLanguageOfAModelIsListedAndRemovedOnItsOwn)
{
    // Two languages of one model: the same three record names, each with its folder, name and
    // shortcuts.
    CEntryMedium english;
    CEntryMedium german;
    // Sharing the company name puts both languages into one record. german.Key() still uses the
    // German medium's own unique part and so does not name the entry made here; germanKey joins
    // the English company with the German manual.
    german.medium.settings[L"CompanyName"] = english.medium.settings.at(L"CompanyName");
    german.medium.settings[L"ManualName"] = L"Testanleitung";
    ASSERT_TRUE(german.medium.Write());
    const std::wstring germanKey = kUninstallKey + L"Leafset|" + english.medium.Unique() + L"Company|Product|Model|" +
                                   german.medium.Unique() + L"Manual";
    struct CleanUp {
        std::wstring key;
        ~CleanUp() { RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str()); }
    } cleanUp{germanKey};
    ASSERT_TRUE(english.Install());
    ASSERT_TRUE(german.Install());
    EXPECT_EQ(ReadText(english.Key(), L"DisplayName"), L"Test Guide");
    EXPECT_EQ(ReadText(germanKey, L"DisplayName"), L"Testanleitung");
    const std::wstring germanUninstall = ReadText(germanKey, L"UninstallString");
    // Both entries run the same copy; the manual they name is what tells them apart.
    EXPECT_EQ(germanUninstall, L"\"" + english.CopiedProgram() + L"\" uninstall manual=" + german.medium.Unique() + L"Manual");
    const std::wstring decoy = english.CopyFolder() + L"\\notes.txt";
    ASSERT_TRUE(leaftest::WriteBytes(decoy, "mine"));

    // Both media are taken away.
    std::vector<std::pair<std::wstring, std::wstring>> moved;
    for (const CEntryMedium* entry : {&english, &german}) {
        const std::wstring medium = entry->medium.Folder().Path();
        ASSERT_TRUE(MoveFileW(medium.c_str(), (medium + L"-away").c_str()));
        moved.emplace_back(medium + L"-away", medium);
    }
    // Holds a reference to the list, so it has to be declared after it and destroyed before it.
    struct MoveBack {
        std::vector<std::pair<std::wstring, std::wstring>>& moved;
        ~MoveBack()
        {
            for (const auto& [from, to] : moved)
                MoveFileW(from.c_str(), to.c_str());
        }
    } moveBack{moved};
    leaftest::CScratchFolder logs;

    // The English entry takes the English manual only.
    EXPECT_EQ(RunEntryCommand(ReadText(english.Key(), L"UninstallString"), logs.PathOf(L"english.log")), 0u);
    EXPECT_FALSE(leaftest::PathExists(english.medium.ManualFolder()));
    EXPECT_FALSE(leaftest::PathExists(english.medium.DesktopShortcut()));
    EXPECT_FALSE(leaftest::PathExists(english.medium.StartMenuShortcut()));
    EXPECT_FALSE(KeyExists(english.Key()));
    EXPECT_TRUE(leaftest::PathExists(german.medium.ManualFolder() + L"\\index.html"));
    EXPECT_TRUE(leaftest::PathExists(german.medium.ManualFolder() + L"\\pages\\one.html"));
    EXPECT_TRUE(leaftest::PathExists(german.medium.DesktopShortcut()));
    EXPECT_TRUE(leaftest::PathExists(german.medium.StartMenuShortcut()));
    // The shared record and copy have to stay as long as the German manual needs them, and its
    // entry must still run the same command.
    EXPECT_EQ(ReadText(germanKey, L"UninstallString"), germanUninstall);
    EXPECT_TRUE(leaftest::PathExists(english.medium.RecordFile()));
    EXPECT_TRUE(leaftest::PathExists(english.CopiedProgram()));

    // The German entry takes the rest: its manual, the record and the copy.
    EXPECT_EQ(RunEntryCommand(germanUninstall, logs.PathOf(L"german.log")), 0u);
    EXPECT_FALSE(leaftest::PathExists(german.medium.ManualFolder()));
    EXPECT_FALSE(leaftest::PathExists(german.medium.DesktopShortcut()));
    EXPECT_FALSE(KeyExists(germanKey));
    EXPECT_FALSE(leaftest::PathExists(english.medium.RecordFile()));
    EXPECT_FALSE(leaftest::PathExists(english.CopiedProgram()));
    // The user's file is not the installer's to delete, so the copy's folder stays with it.
    EXPECT_TRUE(leaftest::PathExists(decoy));
    leaftest::RemoveTree(decoy);
}

TEST(UninstallEntry, ARecordOfEarlierInstallersIsRemovedWholeAsItWas)
{
    // One record, one list of two manual folders and one entry for all, as earlier installers
    // left them: one removal takes everything they list.
    CEntryMedium entry;
    ASSERT_TRUE(entry.Install());
    const std::wstring record = entry.medium.RecordFile();
    // A null key name makes this call delete the whole section. Without these two sections and the
    // new entry, the record looks as an earlier installer left it.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Manual1", nullptr, nullptr, record.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"InstalledList", nullptr, nullptr, record.c_str()));
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, entry.Key().c_str()), ERROR_SUCCESS);
    const std::wstring earlierKey = kUninstallKey + L"Leafset " + entry.medium.Unique() + L"Company Product Model";
    struct CleanUp {
        std::wstring key;
        ~CleanUp() { RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str()); }
    } cleanUp{earlierKey};
    HKEY made = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, earlierKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &made, nullptr),
              ERROR_SUCCESS);
    // The earlier form of the command names no manual, since it stood for everything in the
    // record.
    const std::wstring uninstall = L"\"" + entry.CopiedProgram() + L"\" uninstall";
    RegSetValueExW(made, L"UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(uninstall.c_str()),
                   static_cast<DWORD>((uninstall.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(made);
    const std::wstring earlierFolder = entry.medium.Destination() + L"\\" + entry.medium.Unique() + L"Earlier";
    ASSERT_TRUE(leaftest::WriteBytes(earlierFolder + L"\\old.html", "old"));
    // The list lies beside the record, as the copy's folder does.
    const std::wstring list = record.substr(0, record.rfind(L'\\')) + L"\\Installed.txt";
    std::string bytes;
    ASSERT_TRUE(leaftest::ReadBytes(list, bytes));
    const std::wstring more = L"ManualFolder\t" + entry.medium.Unique() + L"Earlier\r\nFile\told.html\r\n";
    // The list holds two-byte characters, so the raw bytes are appended without conversion. The
    // line for old.html has 15 characters with its tab and line break and adds 30 bytes; what was
    // there before is written back unchanged.
    bytes.append(reinterpret_cast<const char*>(more.data()), more.size() * sizeof(wchar_t));
    ASSERT_TRUE(leaftest::WriteBytes(list, bytes));

    leaftest::CChildProcess removal;
    ASSERT_TRUE(removal.Start(entry.medium.Program(), L"uninstall quiet"));
    ASSERT_TRUE(removal.Wait(kStartLimit));
    EXPECT_EQ(removal.ExitCode(), 0u);
    EXPECT_TRUE(entry.Removed());
    EXPECT_FALSE(KeyExists(earlierKey));
    // This folder is known from the appended lines alone, so its absence shows that the removal
    // went through the whole list.
    EXPECT_FALSE(leaftest::PathExists(earlierFolder));
}

TEST(UninstallEntry, TheQuietUninstallStringEndsWithTheRemovalsResult)
{
    CEntryMedium entry;
    ASSERT_TRUE(entry.Install());
    const std::wstring quiet = ReadText(entry.Key(), L"QuietUninstallString");
    const size_t quote = quiet.find(L'"', 1);
    ASSERT_EQ(quiet.rfind(L"\"", 0), 0u);
    ASSERT_NE(quote, std::wstring::npos);
    // Exactly as the system runs it: the quoted program, then the rest of the line.
    const auto runAsTheSystem = [&] {
        leaftest::CChildProcess started;
        return started.Start(quiet.substr(1, quote - 1), quiet.substr(quote + 2)) && started.Wait(kStartLimit)
                   ? started.ExitCode()
                   : STILL_ACTIVE;
    };

    // A file of the copy that a scanner holds: the removal is cancelled, and the entry still works.
    {
        const std::wstring held = entry.CopyFolder() + L"\\Leafset.messages.properties";
        // Others may still read the file but not delete it. The handle closes at the end of this
        // block, which is what lets the next run succeed.
        const CKernelHandle file(
            CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        // The removal is done by another process, so this 2 has to be passed on by the program
        // that was started.
        EXPECT_EQ(runAsTheSystem(), 2u);
        EXPECT_TRUE(KeyExists(entry.Key()));
        EXPECT_TRUE(leaftest::PathExists(entry.CopiedProgram()));
        EXPECT_TRUE(leaftest::PathExists(entry.medium.RecordFile()));
    }
    EXPECT_EQ(runAsTheSystem(), 0u);
    EXPECT_TRUE(entry.Removed());
    EXPECT_FALSE(leaftest::PathExists(entry.CopyFolder()));
    // Nothing left to remove: "Manual not found." is a cancel.
    ASSERT_TRUE(entry.Install());
    // Takes the record away but leaves the entry and the copy, so the command still starts and
    // then finds nothing recorded.
    ASSERT_TRUE(leaftest::RemoveTree(entry.medium.RecordFile()));
    EXPECT_EQ(runAsTheSystem(), 2u);
}

TEST(UninstallEntry, ARemovalPictureThatCanNotBeCopiedLeavesTheBuiltInArtAndALogLine)
{
    CEntryMedium entry;
    // No such file is written to the medium, so copying the picture has to fail.
    entry.medium.settings[L"UninstallArtFile"] = L"Art\\missing.bmp";
    ASSERT_TRUE(entry.medium.Write());
    leaftest::CScratchFolder logs;
    leaftest::CChildProcess install;
    ASSERT_TRUE(install.Start(entry.medium.Program(), L"install quiet log=" + logs.PathOf(L"install.log")));
    ASSERT_TRUE(install.Wait(kStartLimit));
    // A picture that can not be copied is no reason to cancel: the installation still ends with 0
    // and tells of it in the log alone.
    EXPECT_EQ(install.ExitCode(), 0u);
    std::string bytes;
    ASSERT_TRUE(leaftest::ReadBytes(logs.PathOf(L"install.log"), bytes));
    EXPECT_NE(leaftest::FromUtf8(bytes).find(L"The picture " + entry.medium.Folder().PathOf(L"Art\\missing.bmp") +
                                             L" can not be copied: the copy shows the built-in art.\r\n"),
              std::wstring::npos);
    // The copy has to work without the picture as well, so the manual is removed through the
    // entry.
    EXPECT_EQ(RunEntryCommand(ReadText(entry.Key(), L"UninstallString"), logs.PathOf(L"removal.log")), 0u);
    EXPECT_TRUE(entry.Removed());
}
