/*
 * Installs a small manual with the real engine, changes the files, settings or record it left, and
 * then checks what Uninstall removes and what it must leave. InstallManual has to run first where
 * a test needs a true installation; it replaces the callback afterwards, so messages and progress
 * belong to the removal alone. A new installer is made for the removal, since it reads the
 * settings and the record when it loads. Other tests write a record by hand, or none, to reach
 * states that an installation would not leave.
 */
#include <shlobj.h>

#include "installer/engine/tests/EngineFixture.h"
#include "tests/driver/UnixCommand.h"

namespace {

const UINT kStop = MB_OK | MB_ICONERROR;
const UINT kRetryBox = MB_RETRYCANCEL | MB_ICONERROR;

class UninstallTest : public EngineTest {
protected:
    // Installs a manual of 3 entries with both shortcuts and a record; the callback starts afresh.
    void InstallManual(const std::wstring& installDirectory = L"Manuals\\Guide")
    {
        WriteSource(L"index.html", L"<html>");
        // The folder `images` is an entry of its own, which together with the two files gives the
        // 3 entries that the progress values are based on.
        WriteSource(L"images\\logo.gif", L"GIF89a");
        SettingsLines settings = DefaultSettings();
        settings[L"InstallDirectory"] = installDirectory;
        WriteSettings(settings);
        ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
        ASSERT_TRUE(leaftest::PathExists(RecordFile()));
        // Also drops answers left in the script, so a test must queue its own after this call.
        m_callback = CScriptedCallback();
    }

    std::wstring Destination() const { return Special(CSIDL_PERSONAL); }
    std::wstring DesktopLink() const { return Special(CSIDL_DESKTOPDIRECTORY) + L"\\Guide.lnk"; }
    std::wstring StartMenuFolder() const { return Special(CSIDL_PROGRAMS) + L"\\Manuals"; }
    std::wstring StartMenuLink() const { return StartMenuFolder() + L"\\Guide.lnk"; }

    void ExpectOnlyMessage(const std::wstring& text, UINT type)
    {
        // An ASSERT in a helper leaves only the helper, which is enough to keep the accesses to
        // Messages[0] below from reading an empty vector.
        ASSERT_EQ(1u, m_callback.Messages.size());
        EXPECT_EQ(text, m_callback.Messages[0].Text);
        EXPECT_EQ(L"Error", m_callback.Messages[0].Caption);
        EXPECT_EQ(type, m_callback.Messages[0].Type);
    }
};

}  // namespace

// Removal climbs from the manual folder through each parent it has emptied, here `EN`, `Guide` and
// `Manuals`, and stops at the destination. The shortcut's folder and the record's folders are
// treated alike, with the system's own folders as the limit.
TEST_F(UninstallTest, RemovesTheManualItsEmptiedFoldersShortcutsAndRecord)
{
    InstallManual(L"Manuals\\Guide\\EN");
    const auto installer = LoadedInstaller();
    ASSERT_TRUE(installer->IsInstalled());

    EXPECT_EQ(InstallResult::Completed, installer->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty());
    // The entries come from the installation's list: nothing is listed at removal.
    EXPECT_EQ((std::vector<int>{0, 20, 46, 73, 100, 100}), m_callback.Progress);
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
    EXPECT_TRUE(leaftest::PathExists(Destination()));
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(StartMenuFolder()));
    EXPECT_TRUE(leaftest::PathExists(Special(CSIDL_PROGRAMS)));
    EXPECT_FALSE(leaftest::PathExists(Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works"));
    EXPECT_TRUE(leaftest::PathExists(Special(CSIDL_LOCAL_APPDATA)));
    // The same installer object is asked again: after a completed removal it must have dropped the
    // record's values from memory as well, not just the file.
    EXPECT_FALSE(installer->IsInstalled());
    EXPECT_TRUE(installer->GetInstalledManualName().empty());
    EXPECT_EQ(0u, installer->GetInstalledTotalSize());
    EXPECT_EQ(0, installer->GetInstalledVersion());
}

// A manual folder given as a full path lies outside the destination: its emptied parents are none
// that the installation can tell it made, and stay.
TEST_F(UninstallTest, AFullPathManualFolderGoesWithoutTheEmptyFoldersAboveIt)
{
    // The folder exists before the installation and is empty again after the removal, so being
    // empty must not be reason enough to delete it.
    const std::wstring parent = Path(L"elsewhere\\empty");
    ASSERT_TRUE(leaftest::MakeFolders(parent));
    InstallManual(parent + L"\\Manual");
    ASSERT_TRUE(leaftest::PathExists(parent + L"\\Manual\\index.html"));

    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty());
    EXPECT_FALSE(leaftest::PathExists(parent + L"\\Manual"));
    EXPECT_TRUE(leaftest::PathExists(parent));
}

TEST_F(UninstallTest, KeepsWhatOtherManualsShortcutsAndFilesStillUse)
{
    InstallManual(L"Manuals\\Guide\\EN");
    const std::wstring sibling = Destination() + L"\\Manuals\\Guide\\FR\\index.html";
    const std::wstring added = Destination() + L"\\Manuals\\Guide\\EN\\images\\mine.txt";
    const std::wstring otherShortcut = StartMenuFolder() + L"\\Other.lnk";
    const std::wstring otherRecordFile =
        Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works\\Reader\\RX-1\\cache.dat";
    // Each file keeps another folder in use: the French sibling holds `Guide`, the user's file
    // holds `EN\images`, the other shortcut holds the Start menu folder, and `cache.dat` holds the
    // record's folder.
    for (const std::wstring& file : {sibling, added, otherShortcut, otherRecordFile})
        ASSERT_TRUE(WriteTextFile(file, L"kept?"));

    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty());
    // A file the user added stays, with the folders that hold it; the manual's own files go.
    EXPECT_EQ(L"kept?", ReadTextFile(added));
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals\\Guide\\EN\\index.html"));
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals\\Guide\\EN\\images\\logo.gif"));
    EXPECT_EQ(L"kept?", ReadTextFile(sibling));
    EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
    EXPECT_TRUE(leaftest::PathExists(otherShortcut));
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
    EXPECT_TRUE(leaftest::PathExists(otherRecordFile));
}

// Files at the very places the settings name are no proof of an installation. Without a record
// Uninstall shows one message, returns Cancelled and stops at progress 0, before it touches the
// manual or the shortcut.
TEST_F(UninstallTest, NothingRecordedTouchesNothing)
{
    WriteSettings(DefaultSettings());
    const std::wstring manualFile = Destination() + L"\\Manuals\\Guide\\index.html";
    ASSERT_TRUE(WriteTextFile(manualFile, L"x"));
    ASSERT_TRUE(WriteTextFile(DesktopLink(), L"x"));

    EXPECT_EQ(InstallResult::Cancelled, LoadedInstaller()->Uninstall());
    ExpectOnlyMessage(L"Manual not found.", kStop);
    EXPECT_EQ((std::vector<int>{0}), m_callback.Progress);
    EXPECT_TRUE(leaftest::PathExists(manualFile));
    EXPECT_TRUE(leaftest::PathExists(DesktopLink()));
}

TEST_F(UninstallTest, AManualFolderDeletedByHandStillRemovesShortcutsAndRecord)
{
    InstallManual();
    // Takes all 3 listed entries away, so removal meets missing files and folders; these count as
    // done and bring up no box.
    leaftest::RemoveTree(Destination() + L"\\Manuals");
    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty());
    // The same values as for an intact manual, because missing entries are reported too. Removal
    // of the entries runs from 20 to 100: after one of 3 it is 20 + 80/3, cut to 46, after two 20
    // + 160/3, cut to 73, and after three 100. The last value closes the run.
    EXPECT_EQ((std::vector<int>{0, 20, 46, 73, 100, 100}), m_callback.Progress);
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(StartMenuFolder()));
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
    EXPECT_TRUE(leaftest::PathExists(Destination()));
}

TEST_F(UninstallTest, AReadOnlyFileBlocksRemovalUntilRetryFindsItDeletable)
{
    InstallManual();
    const std::wstring logo = Destination() + L"\\Manuals\\Guide\\images\\logo.gif";
    // Windows refuses to delete a read-only file, which gives a failure that the test can end
    // whenever it wants.
    ASSERT_TRUE(SetFileAttributesW(logo.c_str(), FILE_ATTRIBUTE_READONLY));
    m_callback.Answer(IDRETRY);
    // The first Retry changes nothing, so the same box must come again. The second clears the
    // attribute before the answer reaches the engine, and the delete then succeeds.
    m_callback.Answer(IDRETRY, [&] { SetFileAttributesW(logo.c_str(), FILE_ATTRIBUTE_NORMAL); });

    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_EQ(0, m_callback.UnscriptedBoxes);
    ASSERT_EQ(2u, m_callback.Messages.size());
    for (const auto& message : m_callback.Messages) {
        EXPECT_EQ(L"Can not delete \"" + logo + L"\".", message.Text);
        EXPECT_EQ(kRetryBox, message.Type);
    }
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
}

// Shortcuts and record go after the manual's files. A removal cancelled at a file therefore leaves
// both in place, and the manual still counts as installed, so that Uninstall can be run again.
TEST_F(UninstallTest, CancelAtAReadOnlyFileKeepsTheRestShortcutsAndRecord)
{
    InstallManual();
    const std::wstring logo = Destination() + L"\\Manuals\\Guide\\images\\logo.gif";
    ASSERT_TRUE(SetFileAttributesW(logo.c_str(), FILE_ATTRIBUTE_READONLY));
    m_callback.Answer(IDCANCEL);

    const auto installer = LoadedInstaller();
    EXPECT_EQ(InstallResult::Cancelled, installer->Uninstall());
    ExpectOnlyMessage(L"Can not delete \"" + logo + L"\".", kRetryBox);
    EXPECT_TRUE(leaftest::PathExists(logo));
    EXPECT_TRUE(leaftest::PathExists(Destination() + L"\\Manuals\\Guide\\images"));
    EXPECT_TRUE(ReadShortcut(DesktopLink()).Read);
    EXPECT_TRUE(ReadShortcut(StartMenuLink()).Read);
    EXPECT_TRUE(leaftest::PathExists(RecordFile()));
    EXPECT_TRUE(installer->IsInstalled());
}

TEST_F(UninstallTest, TheListsShortcutsGoWhateverTheSettingsAndWithoutAListTheSettingsDecide)
{
    // Settings without ShortcutFile make no shortcut; what the installation made still goes.
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "with the installation's list" : "a record without a list");
        InstallManual();
        if (!listed) {
            // As installers left it before they kept lists: a record of this one without its list
            // is damaged and loads no more.
            ASSERT_TRUE(DeleteFileW(InstalledListFile().c_str()));
            // Starts as true, so that the failure has to come from the load.
            bool loaded = true;
            NewInstaller(&loaded);
            EXPECT_FALSE(loaded);
            // A null key deletes the whole `InstalledList` section. The record then no longer
            // mentions a list, and it loads again.
            ASSERT_TRUE(WritePrivateProfileStringW(L"InstalledList", nullptr, nullptr, RecordFile().c_str()));
        }
        SettingsLines settings = DefaultSettings();
        // Without this key the settings ask for no shortcuts, so any shortcut that is removed must
        // have been found through the list.
        settings.erase(L"ShortcutFile");
        WriteSettings(settings);
        EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
        // With the list both shortcuts are gone; without it nothing tells the removal about them,
        // and they stay.
        EXPECT_EQ(!listed, ReadShortcut(DesktopLink()).Read);
        EXPECT_EQ(!listed, ReadShortcut(StartMenuLink()).Read);
        EXPECT_FALSE(leaftest::PathExists(RecordFile()));
        EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
        // Clears the shortcuts that the turn without a list leaves, so that the turns do not
        // depend on their order.
        leaftest::RemoveTree(Special(CSIDL_DESKTOPDIRECTORY) + L"\\Guide.lnk");
        leaftest::RemoveTree(StartMenuFolder());
    }
}

TEST_F(UninstallTest, TheDestinationStaysWhateverTheRecordsSpelling)
{
    WriteSettings(DefaultSettings());
    ASSERT_TRUE(WriteTextFile(Destination() + L"\\Manuals\\Guide\\index.html", L"x"));
    // The trailing backslash makes the recorded destination differ as text from the folder's path.
    // Once `Guide` and `Manuals` are gone the destination is empty, and the climb through the
    // parents must still recognize it and stop.
    WriteRecord(Destination() + L"\\");
    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
    EXPECT_TRUE(leaftest::PathExists(Destination())) << "the emptied destination was removed";
}

TEST_F(UninstallTest, ALinkInsideTheManualIsRemovedNotFollowed)
{
    InstallManual();
    // Lies below the link's target, so a removal that went through the link would reach and delete
    // it.
    ASSERT_TRUE(WriteTextFile(Path(L"outside\\data\\secret.txt"), L"keep"));
    const std::wstring link = Destination() + L"\\Manuals\\Guide\\linked";
    std::string why;
    if (!MakeFolderLink(link, Path(L"outside"), why))
        GTEST_SKIP() << why;

    // Installations make no links: the link stays, and so does the folder that holds it.
    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty());
    EXPECT_EQ(L"keep", ReadTextFile(Path(L"outside\\data\\secret.txt")));
    // The link is not among the installed entries, so it stays and keeps `Guide` from being empty,
    // while the listed `index.html` beside it goes.
    EXPECT_TRUE(leaftest::PathExists(link));
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals\\Guide\\index.html"));
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
}

// The install directory is judged by the folder it leads to, not by its spelling. If that is the
// destination, a folder above it or a known folder, Uninstall fails with a message before it
// deletes anything.
TEST_F(UninstallTest, RefusesToEmptyTheDestinationOrAKnownFolder)
{
    std::wstring upperDesktop = Special(CSIDL_DESKTOPDIRECTORY);
    // Upper case and the backslash added below give the desktop another spelling, which must be
    // refused like the plain one.
    CharUpperW(&upperDesktop[0]);
    // `.` and `Manuals\..\` lead back to the destination itself; `..` and `Manuals/../..` lead to
    // the folder above it.
    const std::wstring installDirectories[] = {
        L".",
        L"..",
        L"Manuals\\..\\",
        L"Manuals/../..",
        Special(CSIDL_DESKTOPDIRECTORY),
        upperDesktop + L"\\",
        Special(CSIDL_COMMON_PROGRAMS),
        Path(L"profile"),
    };
    // One file in each folder at risk, checked after every turn, so a wrong deletion is noticed at
    // the spelling that caused it.
    const std::wstring sentinels[] = {
        Destination() + L"\\keep.txt",
        Special(CSIDL_DESKTOPDIRECTORY) + L"\\keep.txt",
        Special(CSIDL_COMMON_PROGRAMS) + L"\\keep.txt",
    };
    for (const std::wstring& sentinel : sentinels)
        ASSERT_TRUE(WriteTextFile(sentinel, L"keep"));
    // Written once for all turns: a refused removal keeps the record, as the end of each turn
    // checks, and the next turn relies on it.
    WriteRecord(Destination());

    for (const std::wstring& installDirectory : installDirectories) {
        SCOPED_TRACE(testing::Message() << "InstallDirectory=" << installDirectory);
        SettingsLines settings = DefaultSettings();
        settings[L"InstallDirectory"] = installDirectory;
        WriteSettings(settings);
        // ExpectOnlyMessage wants exactly one box, so the messages of the turn before must go.
        m_callback = CScriptedCallback();

        EXPECT_EQ(InstallResult::Failed, LoadedInstaller()->Uninstall());
        ExpectOnlyMessage(L"No destination.", kStop);
        EXPECT_EQ((std::vector<int>{0}), m_callback.Progress);
        for (const std::wstring& sentinel : sentinels)
            EXPECT_TRUE(leaftest::PathExists(sentinel)) << testing::PrintToString(sentinel);
        EXPECT_TRUE(leaftest::PathExists(RecordFile()));
    }
}

// The record and its list go only as plain files: a record that became a link loses the link's
// place, never its target (Wine deletes what a file link points to).
TEST_F(UninstallTest, ARecordThatIsALinkKeepsItsTarget)
{
    InstallManual();
    const std::wstring target = Path(L"outside\\Registry.ini");
    // Copies the record's bytes outside first, so that the installer reads the same record through
    // the link as it did from the file.
    ASSERT_TRUE(leaftest::WriteBytes(target, [&] {
        std::string bytes;
        leaftest::ReadBytes(RecordFile(), bytes);
        return bytes;
    }()));
    // The real record must be gone before a link can be made under its name.
    ASSERT_TRUE(DeleteFileW(RecordFile().c_str()));
    // The result is not used: whether the path exists afterwards decides if the Unix link is
    // tried, and the test is skipped if that fails too.
    CreateSymbolicLinkW(RecordFile().c_str(), target.c_str(), 0);
    if (!leaftest::PathExists(RecordFile()) &&
        !leaftest::RunUnixProgram({"/bin/ln", "-s", leaftest::UnixPath(target), leaftest::UnixPathOfNewEntry(RecordFile())}))
        GTEST_SKIP() << "no file link can be made here";

    // The removal completes although the record is a link: the manual and the list file go, and
    // the file outside stays.
    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(leaftest::PathExists(target)) << "the record's link was followed";
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
    EXPECT_FALSE(leaftest::PathExists(InstalledListFile()));
}
