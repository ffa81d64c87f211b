/*
 * Runs whole installations and removals in a scratch profile and compares files, links, record,
 * progress and message boxes with what is expected. A test writes a source tree and settings,
 * loads an installer and lets the scripted callback answer its boxes. The steps come in a fixed
 * order: version and space checks, listing, copying, shortcuts, record. Each failure test
 * therefore also checks that no later step has happened. The callback gathers messages and
 * progress over all runs, so tests that run twice replace it or clear it in between.
 */
#include <shlobj.h>

#include <cwchar>
#include <set>

#include "common/KernelHandle.h"
#include "common/SameTextIgnoringCase.h"
#include "installer/engine/InstalledList.h"
#include "installer/engine/ProgressArithmetic.h"
#include "installer/engine/tests/EngineFixture.h"

namespace {

class InstallTest : public EngineTest {
protected:
    // The manual on the medium: 5 entries, 17 bytes, one of them read-only.
    void WriteManual()
    {
        // The sizes are 6 + 6 + 5 = 17 bytes. The folders images and css count as entries beside
        // the three files.
        WriteSource(L"index.html", L"<html>");
        WriteSource(L"images\\logo.gif", L"GIF89a");
        WriteSource(L"css\\style.css", L"body{");
        ASSERT_TRUE(SetFileAttributesW((SourceFolder() + L"\\images\\logo.gif").c_str(),
                                       FILE_ATTRIBUTE_READONLY));
    }
    std::wstring Destination() const { return Special(CSIDL_PERSONAL); }
    std::wstring ManualFolder() const { return Destination() + L"\\Manuals\\Guide"; }
    std::wstring DesktopLink() const { return Special(CSIDL_DESKTOPDIRECTORY) + L"\\Guide.lnk"; }
    std::wstring StartMenuLink() const { return Special(CSIDL_PROGRAMS) + L"\\Manuals\\Guide.lnk"; }

    void ExpectOnlyMessage(const std::wstring& text, UINT type)
    {
        // A fatal failure leaves only this helper, but it does so before Messages[0] is read from
        // an empty list.
        ASSERT_EQ(1u, m_callback.Messages.size());
        EXPECT_EQ(text, m_callback.Messages[0].Text);
        EXPECT_EQ(L"Error", m_callback.Messages[0].Caption);
        EXPECT_EQ(type, m_callback.Messages[0].Type);
    }

    static std::wstring SpaceMessage(uint64_t bytes)
    {
        // One megabyte counts as 1,048,576 bytes and one decimal is shown, so 1024 bytes come out
        // as "0.0".
        wchar_t number[64] = {};
        swprintf(number, 64, L"%.1f", static_cast<double>(bytes) / 1048576.0);
        return std::wstring(L"Not enough drive space. Require ") + number + L" mega bytes.";
    }

    static uint64_t FreeBytes(const std::wstring& folder)
    {
        ULARGE_INTEGER available = {};
        EXPECT_TRUE(GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr));
        return available.QuadPart;
    }
};

// A box with only OK: the installer gives up, and there is nothing to try again.
const UINT kStop = MB_OK | MB_ICONERROR;

}  // namespace

TEST_F(InstallTest, InstallsTheManualWithShortcutsAndRecord)
{
    WriteManual();
    WriteSettings(DefaultSettings());
    const auto installer = LoadedInstaller();
    ASSERT_FALSE(installer->IsInstalled());

    ASSERT_EQ(InstallResult::Completed, installer->Install());
    EXPECT_TRUE(m_callback.Messages.empty());
    // The listing ends at 20 and the copying shares the other 80 among the entries: 80 / 5 = 16,
    // hence 36, 52, 68, 84, 100. Five listed entries don't raise the percentage above 0, and an
    // unchanged value isn't reported. The last 100 marks the end of the whole installation.
    EXPECT_EQ((std::vector<int>{0, 20, 36, 52, 68, 84, 100, 100}),
              m_callback.Progress);

    EXPECT_EQ(L"<html>", ReadTextFile(ManualFolder() + L"\\index.html"));
    EXPECT_EQ(L"GIF89a", ReadTextFile(ManualFolder() + L"\\images\\logo.gif"));
    EXPECT_EQ(L"body{", ReadTextFile(ManualFolder() + L"\\css\\style.css"));
    // The source file is read-only but its copy must not be, or a later installation or removal
    // would meet a protected file.
    EXPECT_EQ(0u, Attributes(ManualFolder() + L"\\images\\logo.gif") & FILE_ATTRIBUTE_READONLY);

    const std::wstring target = ManualFolder() + L"\\index.html";
    ASSERT_EQ(2u, m_callback.Shortcuts.size());
    // The desktop link is made first and the Start menu link second; the test of failed shortcuts
    // counts on this order.
    EXPECT_EQ(std::make_pair(target, DesktopLink()), m_callback.Shortcuts[0]);
    EXPECT_EQ(std::make_pair(target, StartMenuLink()), m_callback.Shortcuts[1]);
    for (const std::wstring& link : {DesktopLink(), StartMenuLink()}) {
        SCOPED_TRACE(testing::PrintToString(link));
        const ShortcutContent content = ReadShortcut(link);
        ASSERT_TRUE(content.Read);
        EXPECT_TRUE(SameTextIgnoringCase(target, content.Target)) << testing::PrintToString(content.Target);
        EXPECT_TRUE(SameTextIgnoringCase(ManualFolder(), content.WorkingFolder))
            << testing::PrintToString(content.WorkingFolder);
    }

    // The order of the lines matters here: other tests take the version by its index 2 and the
    // total size as the last line.
    EXPECT_EQ((std::vector<std::wstring>{L"DestinationDirectory=" + Destination(),
                                         L"ManualName=User Guide", L"Version=3", L"TotalSize=17"}),
              IniSection(RecordFile(), L"Install"));
    EXPECT_TRUE(installer->IsInstalled());
    EXPECT_EQ(17u, installer->GetTotalSize());
    EXPECT_EQ(17u, installer->GetInstalledTotalSize());
    EXPECT_EQ(L"User Guide", installer->GetInstalledManualName());

    // A later run reads the record back.
    const auto later = LoadedInstaller();
    EXPECT_TRUE(later->IsInstalled());
    EXPECT_EQ(Destination(), later->GetDestinationDirectory());
    EXPECT_EQ(3, later->GetInstalledVersion());
    EXPECT_EQ(17u, later->GetInstalledTotalSize());
}

TEST_F(InstallTest, ReportsTheProgressOfAFourEntryTree)
{
    WriteSource(L"a.txt", L"a");
    WriteSource(L"b.txt", L"b");
    WriteSource(L"sub\\c.txt", L"c");
    WriteSettings(DefaultSettings());
    const auto installer = LoadedInstaller();
    ASSERT_EQ(InstallResult::Completed, installer->Install());
    // Three files and the folder sub are four entries, so each adds 80 / 4 = 20 to the 20 reached
    // after the listing.
    EXPECT_EQ((std::vector<int>{0, 20, 40, 60, 80, 100, 100}), m_callback.Progress);
}

TEST_F(InstallTest, ReinstallingOverwritesTheManualKeepsExtraFilesAndRewritesTheRecord)
{
    WriteManual();
    WriteSettings(DefaultSettings());
    ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    ASSERT_TRUE(WriteTextFile(ManualFolder() + L"\\notes.txt", L"mine"));
    // A read-only target refuses to be overwritten, so the installer has to clear the attribute
    // first. No box may appear for it.
    ASSERT_TRUE(
        SetFileAttributesW((ManualFolder() + L"\\index.html").c_str(), FILE_ATTRIBUTE_READONLY));
    WriteSource(L"index.html", L"<html><body>");  // 12 bytes, 23 in all
    m_callback = CScriptedCallback();

    const auto installer = LoadedInstaller();
    ASSERT_TRUE(installer->IsInstalled());
    EXPECT_EQ(InstallResult::Completed, installer->Install());
    // The scripted callback has no answers here, so any question about the protected or the extra
    // file would be counted.
    EXPECT_EQ(0, m_callback.UnscriptedBoxes);
    EXPECT_EQ(L"<html><body>", ReadTextFile(ManualFolder() + L"\\index.html"));
    EXPECT_EQ(L"mine", ReadTextFile(ManualFolder() + L"\\notes.txt"));
    EXPECT_EQ(L"TotalSize=23", IniSection(RecordFile(), L"Install").back());
    EXPECT_TRUE(ReadShortcut(DesktopLink()).Read);
}

TEST_F(InstallTest, NotRegisterWritesNoRecordAndALaterRunFindsNothing)
{
    WriteManual();
    SettingsLines settings = DefaultSettings();
    settings[L"NotRegister"] = L"true";
    WriteSettings(settings);
    const auto installer = LoadedInstaller();
    ASSERT_EQ(InstallResult::Completed, installer->Install());
    // The installer that has just run knows of the manual by itself. Only a later one depends on
    // the record, and it finds none.
    EXPECT_TRUE(installer->IsInstalled());
    EXPECT_TRUE(leaftest::PathExists(ManualFolder() + L"\\index.html"));
    // Not even the folder for the record is made.
    EXPECT_FALSE(leaftest::PathExists(Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works"));

    m_callback = CScriptedCallback();
    const auto later = LoadedInstaller();
    EXPECT_FALSE(later->IsInstalled());
    // Without a record nothing is deleted: the result is Cancelled, not Failed, and the files
    // stay.
    EXPECT_EQ(InstallResult::Cancelled, later->Uninstall());
    ExpectOnlyMessage(L"Manual not found.", kStop);
    EXPECT_TRUE(leaftest::PathExists(ManualFolder() + L"\\index.html"));
}

TEST_F(InstallTest, WithoutShortcutFileNoShortcutIsMade)
{
    WriteManual();
    SettingsLines settings = DefaultSettings();
    // The setting is left out altogether, so this covers a missing line and not an empty value.
    settings.erase(L"ShortcutFile");
    WriteSettings(settings);
    ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    EXPECT_TRUE(m_callback.Shortcuts.empty());
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    // The Start menu folder is made only for a link, so it must be missing too.
    EXPECT_FALSE(leaftest::PathExists(Special(CSIDL_PROGRAMS) + L"\\Manuals"));
}

TEST_F(InstallTest, AFailedShortcutIsRetriedAndCancelStopsBeforeTheRecord)
{
    WriteManual();
    WriteSettings(DefaultSettings());
    const std::wstring failed = L"Can not create \"" + DesktopLink() + L"\".";

    m_callback.FailShortcuts(1);
    m_callback.Answer(IDRETRY);
    ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    ExpectOnlyMessage(failed, MB_RETRYCANCEL | MB_ICONERROR);
    // Three calls: the desktop link that fails, the same link again after Retry, and the Start
    // menu link.
    EXPECT_EQ(3u, m_callback.Shortcuts.size());
    EXPECT_TRUE(ReadShortcut(DesktopLink()).Read);

    // The record and the link of the first half would make the checks below meaningless, so both
    // are removed. The copied manual stays.
    leaftest::RemoveTree(Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works");
    leaftest::RemoveTree(Special(CSIDL_DESKTOPDIRECTORY) + L"\\Guide.lnk");
    m_callback = CScriptedCallback();
    m_callback.FailShortcuts(1);
    m_callback.Answer(IDCANCEL);
    EXPECT_EQ(InstallResult::Cancelled, LoadedInstaller()->Install());
    ExpectOnlyMessage(failed, MB_RETRYCANCEL | MB_ICONERROR);
    // Cancel ends the installation at the desktop link; the Start menu link isn't tried.
    EXPECT_EQ(1u, m_callback.Shortcuts.size());
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
    // Cancel takes back nothing: the files already copied stay, though no record names them.
    EXPECT_TRUE(leaftest::PathExists(ManualFolder() + L"\\index.html"));
}

TEST_F(InstallTest, ANewerRecordedVersionStopsBeforeAnythingIsCopied)
{
    WriteManual();
    WriteSettings(DefaultSettings());
    // The settings carry version 3, so a recorded 4 is newer than the medium.
    WriteRecord(Destination(), L"4");
    const auto installer = LoadedInstaller();
    EXPECT_EQ(InstallResult::Cancelled, installer->Install());
    ExpectOnlyMessage(L"New version had installed.", kStop);
    // Only the first report was made, so the installer stopped before the listing was complete.
    EXPECT_EQ((std::vector<int>{0}), m_callback.Progress);
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
    EXPECT_EQ(L"Version=4", IniSection(RecordFile(), L"Install")[2]);
}

TEST_F(InstallTest, TooLittleFreeSpaceForRequireSpaceStopsAtOnce)
{
    WriteManual();
    // The 64 GB on top of the free space keep the demand out of reach even if other programs free
    // some space during the test.
    const uint64_t require = FreeBytes(Destination()) + (UINT64_C(64) << 30);
    SettingsLines settings = DefaultSettings();
    settings[L"RequireSpace"] = std::to_wstring(require);
    WriteSettings(settings);
    EXPECT_EQ(InstallResult::Failed, LoadedInstaller()->Install());
    ExpectOnlyMessage(SpaceMessage(require), kStop);
    // This check needs no listing, as the required size comes from the settings.
    EXPECT_EQ((std::vector<int>{0}), m_callback.Progress);
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
}

TEST_F(InstallTest, ATreeLargerThanTheFreeSpaceStopsAfterTheListing)
{
    WriteSource(L"index.html", L"<html>");
    const std::wstring large = SourceFolder() + L"\\video.bin";
    // One gigabyte more than is free, so the tree can't fit even if a little space is freed
    // meanwhile.
    const uint64_t size = FreeBytes(Destination()) + (UINT64_C(1) << 30);
    {
        const CKernelHandle file(CreateFileW(large.c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file.IsValid());
        LARGE_INTEGER end = {};
        end.QuadPart = static_cast<LONGLONG>(size);
        // A sparse file on the Unix side: it takes no space.
        ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
        // Moving the pointer past the end changes nothing yet; this call gives the file its
        // length.
        ASSERT_TRUE(SetEndOfFile(file.Get()));
    }
    // Should the check fail, the copy stops at this file instead of filling the drive.
    const CKernelHandle guard(CreateFileW(large.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(guard.IsValid());
    WriteSettings(DefaultSettings());

    EXPECT_EQ(InstallResult::Failed, LoadedInstaller()->Install());
    // The tree is the large file and the 6 bytes of index.html; the message names this sum, not
    // the size from the settings.
    ExpectOnlyMessage(SpaceMessage(size + 6), kStop);
    // Two listed entries keep the percentage at 0, and the check stops the installer before the 20
    // that ends the listing.
    EXPECT_EQ((std::vector<int>{0}), m_callback.Progress);
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
}

TEST_F(InstallTest, ARecordedDestinationThatIsGoneFailsTheSpaceCheck)
{
    WriteManual();
    WriteSettings(DefaultSettings());
    // The recorded destination takes precedence over the Documents folder, although that one
    // exists and has space.
    WriteRecord(Path(L"gone\\Documents"));
    EXPECT_EQ(InstallResult::Failed, LoadedInstaller()->Install());
    // Free space can't be found out for a folder that doesn't exist, and the installer treats this
    // as too little. The message reads "0.0 mega bytes", since 1024 bytes are about 0.001.
    ExpectOnlyMessage(SpaceMessage(1024), kStop);
    EXPECT_FALSE(leaftest::PathExists(Path(L"gone")));
}

TEST_F(InstallTest, AnUnreadableSourceShowsCanNotReadInTheTranslatedWording)
{
    // Each line pairs the English text with its translation, and %s takes the path wherever the
    // translation puts it, here at the start.
    WriteMessages(L"Error=Fehler\nCan not read \"%s\".=\"%s\" ist nicht lesbar.\n");
    SettingsLines settings = DefaultSettings();
    // A relative source folder is looked up below the folder of the medium, as the path in the
    // message shows.
    settings[L"SourceDirectory"] = L"missing";
    WriteSettings(settings);
    EXPECT_EQ(InstallResult::Failed, LoadedInstaller()->Install());
    ASSERT_EQ(1u, m_callback.Messages.size());
    EXPECT_EQ(L"\"" + MediumFolder() + L"\\missing\" ist nicht lesbar.",
              m_callback.Messages[0].Text);
    EXPECT_EQ(L"Fehler", m_callback.Messages[0].Caption);
    EXPECT_EQ(kStop, m_callback.Messages[0].Type);
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
}

TEST_F(InstallTest, ASourceFolderPastTheOrdinaryLimitIsNamedWhenItIsNotThere)
{
    SettingsLines settings = DefaultSettings();
    // A single name may have up to 255 characters, so 250 letters are still valid. It is the whole
    // path, with the medium's folder in front, that gets too long for MAX_PATH (260). The message
    // must still name it uncut.
    settings[L"SourceDirectory"] = std::wstring(250, L'm');
    WriteSettings(settings);
    EXPECT_EQ(InstallResult::Failed, LoadedInstaller()->Install());
    ExpectOnlyMessage(L"Can not read \"" + MediumFolder() + L"\\" + std::wstring(250, L'm') + L"\".", kStop);
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
}

TEST_F(InstallTest, WithoutADestinationBothProceduresStop)
{
    WriteManual();
    WriteSettings(DefaultSettings());
    // There is no record either, so nothing is left that could give a destination.
    m_locations.Remove(CSIDL_PERSONAL);
    const auto installer = LoadedInstaller();
    EXPECT_EQ(InstallResult::Failed, installer->Install());
    ExpectOnlyMessage(L"No destination.", kStop);
    m_callback = CScriptedCallback();
    EXPECT_EQ(InstallResult::Failed, installer->Uninstall());
    ExpectOnlyMessage(L"No destination.", kStop);
    // The callback was replaced after Install, so this single 0 comes from Uninstall alone.
    EXPECT_EQ((std::vector<int>{0}), m_callback.Progress);
}

TEST_F(InstallTest, AManualFolderThatCannotBeCreatedOffersRetry)
{
    WriteManual();
    // A file named Manuals stands where the folder must be made, so neither it nor Guide below it
    // can be created.
    ASSERT_TRUE(WriteTextFile(Destination() + L"\\Manuals", L"a file in the way"));
    WriteSettings(DefaultSettings());
    m_callback.Answer(IDRETRY);
    // The first Retry finds the file still there and asks again. The second deletes it just before
    // the next attempt, which then succeeds.
    m_callback.Answer(IDRETRY, [&] { DeleteFileW((Destination() + L"\\Manuals").c_str()); });
    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    ASSERT_EQ(2u, m_callback.Messages.size());
    EXPECT_EQ(L"Can not create \"" + ManualFolder() + L"\".", m_callback.Messages[1].Text);
    EXPECT_EQ(UINT(MB_RETRYCANCEL | MB_ICONERROR), m_callback.Messages[1].Type);
    EXPECT_TRUE(leaftest::PathExists(ManualFolder() + L"\\index.html"));
}

TEST_F(InstallTest, AnAllUsersInstallationUsesTheCommonFolders)
{
    WriteManual();
    SettingsLines settings = DefaultSettings();
    // This setting moves all four places at once: manual, desktop link, Start menu link and
    // record. The checks at the end make sure that nothing lands in the user's own folders as
    // well.
    settings[L"Administrator"] = L"true";
    WriteSettings(settings);
    ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());

    const std::wstring manualFolder = Special(CSIDL_PROGRAM_FILES) + L"\\Manuals\\Guide";
    EXPECT_TRUE(leaftest::PathExists(manualFolder + L"\\index.html"));
    EXPECT_TRUE(ReadShortcut(Special(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\Guide.lnk").Read);
    EXPECT_TRUE(ReadShortcut(Special(CSIDL_COMMON_PROGRAMS) + L"\\Manuals\\Guide.lnk").Read);
    EXPECT_EQ(
        L"DestinationDirectory=" + Special(CSIDL_PROGRAM_FILES),
        IniSection(Special(CSIDL_COMMON_APPDATA) + L"\\Leaf Works\\Reader\\RX-1\\Registry.ini",
                   L"Install")
            .at(0));
    EXPECT_FALSE(leaftest::PathExists(Destination() + L"\\Manuals"));
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works"));
}

TEST_F(InstallTest, ARecordThatCannotBeWrittenOffersRetry)
{
    WriteManual();
    WriteSettings(DefaultSettings());
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        m_callback = CScriptedCallback();
        // The record must exist to be held open. It is empty, so any line found later was written
        // by this installation.
        ASSERT_TRUE(WriteTextFile(RecordFile(), L""));
        CKernelHandle hold(CreateFileW(RecordFile().c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(hold.IsValid());
        // The hold ends with either answer. After Cancel the file could be written, so an empty
        // record shows that the installer didn't try again.
        m_callback.Answer(retry ? IDRETRY : IDCANCEL, [&] { hold.Reset(); });

        const auto installer = LoadedInstaller();
        const InstallResult result = installer->Install();
        // Frees the record for the checks below even if no box appeared and the callback never
        // ran.
        hold.Reset();
        ExpectOnlyMessage(L"Can not write \"" + RecordFile() + L"\".",
                          MB_RETRYCANCEL | MB_ICONERROR);
        if (retry) {
            EXPECT_EQ(InstallResult::Completed, result);
            EXPECT_EQ(4u, IniSection(RecordFile(), L"Install").size());
            EXPECT_TRUE(installer->IsInstalled());
        } else {
            EXPECT_EQ(InstallResult::Cancelled, result);
            // The manual is copied by now, but without a record it doesn't count as installed, not
            // even for this installer.
            EXPECT_TRUE(IniSection(RecordFile(), L"Install").empty());
            EXPECT_FALSE(installer->IsInstalled());
        }
        // The next round needs a fresh, empty record, without the lines written by this one.
        leaftest::RemoveTree(Special(CSIDL_LOCAL_APPDATA) + L"\\Leaf Works");
    }
}

TEST_F(InstallTest, ReportsEachValueOnceInOrderWhenEntriesOutnumberThePercents)
{
    const size_t files = 300;
    for (size_t i = 0; i < files; ++i)
        WriteSource(L"f" + std::to_wstring(i) + L".html", L"x");
    WriteSettings(DefaultSettings());
    // The values that one report per entry gives, each kept only where it differs from the one
    // before, and the final 100 again.
    const auto changes = [](const std::vector<int>& perEntry) {
        // Neighbouring equal values fold into one: 0, 0, 1, 1, 20 becomes 0, 1, 20. The closing
        // 100 is added without the comparison, so it stands there twice.
        std::vector<int> kept;
        for (const int percent : perEntry) {
            if (kept.empty() || kept.back() != percent)
                kept.push_back(percent);
        }
        kept.push_back(100);
        return kept;
    };
    std::vector<int> installing{0};
    for (size_t listed = 1; listed <= files; ++listed)
        installing.push_back(ListingProgress(listed));
    // The end of the listing jumps to 20 whatever value it had reached; here that is 3.
    installing.push_back(20);
    std::vector<int> removing{0, 20};
    for (size_t done = 1; done <= files; ++done) {
        installing.push_back(TransferProgress(done, files));
        removing.push_back(TransferProgress(done, files));
    }
    // 0 to 3 while listing, 20 to 100 while copying or deleting: far fewer than the entries.
    ASSERT_EQ(4u + 81u + 1u, changes(installing).size());

    ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    EXPECT_EQ(changes(installing), m_callback.Progress);

    // The removal deletes what the installation listed: nothing is listed again.
    m_callback.Progress.clear();
    ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_EQ(changes(removing), m_callback.Progress);
    EXPECT_TRUE(m_callback.Messages.empty());
}

// The installed list is written in pieces of 32 768 code units: a manual whose list is longer is
// recorded whole, every line across a piece's end included, and removed by it.
TEST_F(InstallTest, AListLongerThanOneWrittenPieceIsRecordedWholeAndRemovedByIt)
{
    std::set<std::wstring> names;
    for (int i = 0; i < 500; ++i) {
        // Each name has 82 to 84 characters, so the 500 names alone come to 41,890 code units,
        // more than one piece of 32,768.
        const std::wstring name = L"page-" + std::to_wstring(i) + L"-" + std::wstring(70, L'x') + L".html";
        WriteSource(name, L"x");
        names.insert(name);
    }
    WriteSettings(DefaultSettings());
    ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    std::string bytes;
    ASSERT_TRUE(leaftest::ReadBytes(InstalledListFile(), bytes));
    // The file is measured in bytes and a code unit takes two, so one piece is 65,536 bytes.
    ASSERT_GT(bytes.size(), 2u * 32768u) << "the list fits in one piece: the test shows nothing";

    InstalledList list;
    ASSERT_EQ(InstalledListRead::Read, ReadInstalledList(InstalledListFile(), list));
    ASSERT_EQ(1u, list.Manuals.size());
    // Sets are compared because the order of the listing is not what matters here. A line damaged
    // at the end of a piece would show as a wrong or missing name.
    std::set<std::wstring> listed;
    for (const InstalledEntry& entry : list.Manuals[0].Entries) {
        EXPECT_EQ(InstalledKind::File, entry.Kind);
        listed.insert(entry.Path);
    }
    EXPECT_EQ(names, listed);
    EXPECT_EQ(2u, list.Shortcuts.size());

    // This is a new installer, so it knows the files only from the list on the drive. One left out
    // would keep the folder from going.
    ASSERT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_FALSE(leaftest::PathExists(ManualFolder()));
    EXPECT_TRUE(m_callback.Messages.empty());
}

// A Documents folder of a long path (as OneDrive makes it) puts the deepest file of the manual past
// MAX_PATH: it is installed and removed like any other.
TEST_F(InstallTest, AManualBelowALongDocumentsFolderInstallsAndGoesWhole)
{
    const std::wstring folder = L"chapter-one\\" + std::wstring(80, L's');
    const std::wstring deep = folder + L"\\page.html";
    WriteSource(deep, L"<html>");
    WriteSettings(DefaultSettings());
    // The parts spelled out here and in the target add up to 247 characters, so the folder that
    // Path puts in front needs only 13 more to reach MAX_PATH (260). The assertion below makes
    // sure of it.
    const std::wstring documents = Path(L"profile\\" + std::wstring(40, L'u') + L"\\OneDrive - " +
                                        std::wstring(60, L'c') + L"\\Documents");
    // The folder has to exist beforehand, because a missing destination fails the space check.
    ASSERT_TRUE(leaftest::MakeFolders(documents));
    m_locations.Place(CSIDL_PERSONAL, documents);
    const std::wstring target = documents + L"\\Manuals\\Guide\\" + deep;
    ASSERT_GE(target.size(), static_cast<size_t>(MAX_PATH));

    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    EXPECT_TRUE(m_callback.Messages.empty());
    EXPECT_EQ(L"<html>", ReadTextFile(target));

    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty());
    // The removal takes the emptied Manuals folder with it but stops at Documents, which was there
    // before the installation.
    EXPECT_FALSE(leaftest::PathExists(documents + L"\\Manuals"));
    EXPECT_TRUE(leaftest::PathExists(documents));
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
}
