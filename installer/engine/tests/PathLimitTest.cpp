/*
 * Installs and removes a manual whose paths lie at, just past and far past the 259 characters a
 * shortcut holds, and checks files, record and links after each run. The fixture builds folder
 * paths of an exact length below the destination and writes settings that lead there; each test
 * does this before it asks for LoadedInstaller(). Two tests expect success both ways, one expects
 * a refusal that leaves nothing behind, and the last removes a tree built by hand instead of
 * installed.
 */
#include <shlobj.h>

#include "installer/engine/CanonicalPath.h"
#include "installer/engine/ShortcutWriter.h"
#include "installer/engine/tests/FaultFixture.h"

namespace {

// The shell's shortcuts hold paths of at most 259 characters before their terminating zero.
const size_t kLongestShortcutPath = MAX_PATH - 1;
// A file of the manual whose path ends the longest one.
const wchar_t kDeepFile[] = L"chapter.htm";
// Has to match kDeepFile: 7 characters, the dot and 3 more. The first test's ASSERT_EQ on the
// whole path catches a mismatch.
const size_t kDeepFileLength = 11;

// Lengths are worked out from the destination's real length, so the limits are met exactly
// wherever the test's root lies, provided that root is short enough to leave room for the names
// added.
class PathLimitTest : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        WriteSource(kDeepFile, L"<html>chapter");
        WriteSource(L"a.htm", L"<html>a");
        ASSERT_TRUE(leaftest::MakeFolders(DestinationFolder()));
        // The record names the destination before any test body runs; the first test expects the
        // install to keep it as the record's first line.
        WriteRecord(DestinationFolder());
    }

    std::wstring DestinationFolder() const { return Path(L"d"); }
    std::wstring ProfileFolder() const { return Path(L"profile"); }

    // A folder path below the destination that is exactly `length` characters long.
    std::wstring ManualFolderOfLength(size_t length) const
    {
        // The length has to exceed the destination's by at least 2, a separator and one character,
        // because the subtractions are unsigned and would wrap. For a destination of 60 and a
        // length of 420, two rounds add 100 each (160, 260), and the last name gets 420 - 260 - 1
        // = 159 characters.
        std::wstring path = DestinationFolder();
        wchar_t letter = L'p';
        // Stopping at 200 or less keeps the last name at 199 characters at most, below the 255
        // that a drive keeps for one name.
        while (length - path.size() > 200) {
            path += L"\\" + std::wstring(99, letter++);
        }
        path += L"\\" + std::wstring(length - path.size() - 1, letter);
        return path;
    }

    // Settings that install into `installDirectory` below the destination, with shortcuts to
    // `shortcutFile`.
    void UseInstallDirectory(const std::wstring& installDirectory, const std::wstring& shortcutFile = kDeepFile)
    {
        SettingsLines settings = DefaultSettings();
        settings[L"InstallDirectory"] = installDirectory;
        settings[L"ShortcutFile"] = shortcutFile;
        WriteSettings(settings);
    }
    void UseManualFolder(const std::wstring& manualFolder, const std::wstring& shortcutFile = kDeepFile)
    {
        // The setting is relative, so the destination and the separator after it are cut off; the
        // folder passed in must therefore lie below the destination.
        UseInstallDirectory(manualFolder.substr(DestinationFolder().size() + 1), shortcutFile);
    }

    // Creates the folder level by level: the shell's own helper stops short of the ordinary limit.
    static bool MakeLongFolder(const std::wstring& path)
    {
        // The search starts at index 3, behind a drive root such as C:\, so the root itself is
        // never created. At the last level find returns npos, and substr then yields the whole
        // path.
        for (size_t end = path.find(L'\\', 3);; end = path.find(L'\\', end + 1)) {
            const std::wstring level = path.substr(0, end);
            // Levels that are already there, such as the destination, count as made; any other
            // failure ends the walk.
            if (!CreateDirectoryW(level.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
                return false;
            if (end == std::wstring::npos)
                return true;
        }
    }
};

}  // namespace

TEST_F(PathLimitTest, InstallsAndRemovesAManualWhoseShortcutTargetIsAtTheShortcutLimit)
{
    // 259 - 1 - 11 = 247 characters for the folder, so that the separator and the file name bring
    // the target to exactly 259.
    const std::wstring manualFolder = ManualFolderOfLength(kLongestShortcutPath - 1 - kDeepFileLength);
    const std::wstring deepFile = manualFolder + L"\\" + kDeepFile;
    ASSERT_EQ(kLongestShortcutPath, deepFile.size());
    UseManualFolder(manualFolder);

    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    EXPECT_TRUE(m_callback.Messages.empty());
    EXPECT_EQ(L"<html>chapter", ReadTextFile(deepFile));
    EXPECT_EQ(L"<html>a", ReadTextFile(manualFolder + L"\\a.htm"));
    EXPECT_EQ(deepFile, ReadShortcut(DesktopLink()).Target);
    EXPECT_EQ(deepFile, ReadShortcut(StartMenuLink()).Target);
    const std::vector<std::wstring> record = IniSection(RecordFile(), L"Install");
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(L"DestinationDirectory=" + DestinationFolder(), record[0]);

    // A fresh callback, so that the check after the removal sees only the removal's own messages.
    m_callback = CScriptedCallback();
    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty());
    EXPECT_TRUE(leaftest::PathExists(DestinationFolder()));
    // The destination itself stays, but nothing below it, including the folder levels the install
    // made for the manual.
    EXPECT_TRUE(SnapshotTree(DestinationFolder()).empty());
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
}

TEST_F(PathLimitTest, InstallsAndRemovesAManualWhosePathsPassTheOrdinaryLimit)
{
    // Chapter, section and subsection folders with long names, as in a real manual.
    const std::wstring deepFolder = std::wstring(80, L'c') + L"\\" + std::wstring(90, L's') + L"\\" +
                                    std::wstring(100, L'u');
    WriteSource(deepFolder + L"\\" + kDeepFile, L"<html>deep");
    const std::wstring manualFolder = ManualFolderOfLength(150);
    // The shortcuts lead to a.htm, at 150 + 1 + 5 = 156 characters, because a target in the deep
    // folder could not be stored in one.
    UseManualFolder(manualFolder, L"a.htm");

    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Install());
    // The text after << is evaluated only when the check fails, and then there is a first message
    // to read.
    EXPECT_TRUE(m_callback.Messages.empty()) << m_callback.Messages[0].Text;
    const std::wstring deepFile = manualFolder + L"\\" + deepFolder + L"\\" + kDeepFile;
    // The parts add up to 150 + 1 + 272 + 1 + 11 = 435 characters; the check guards against names
    // shortened later to where the test proves nothing.
    ASSERT_GT(deepFile.size(), 400u);
    EXPECT_EQ(L"<html>deep", ReadTextFile(deepFile));
    EXPECT_EQ(L"<html>chapter", ReadTextFile(manualFolder + L"\\" + kDeepFile));
    EXPECT_EQ(manualFolder + L"\\a.htm", ReadShortcut(DesktopLink()).Target);
    EXPECT_EQ(manualFolder + L"\\a.htm", ReadShortcut(StartMenuLink()).Target);

    // What the user put beside the deepest page stays, with the folders that hold it.
    const std::wstring notes = manualFolder + L"\\" + deepFolder + L"\\notes.txt";
    ASSERT_TRUE(WriteTextFile(notes, L"mine"));
    m_callback = CScriptedCallback();
    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty()) << m_callback.Messages[0].Text;
    // Exactly what may remain, keyed by the path below the destination. The manual's own pages are
    // not in it, so the comparison also proves that they are gone.
    TreeSnapshot kept;
    std::wstring level = manualFolder.substr(DestinationFolder().size() + 1);
    // Adds the parents of the manual folder, one for each separator in its relative path; a path
    // of a single name adds none.
    for (size_t slash = level.find(L'\\'); slash != std::wstring::npos; slash = level.find(L'\\', slash + 1))
        kept[level.substr(0, slash)] = "<folder>";
    // The empty suffix stands for the manual folder itself; the others go down one level each to
    // the folder with the notes.
    for (const std::wstring& below : {std::wstring(), L"\\" + std::wstring(80, L'c'),
                                      L"\\" + std::wstring(80, L'c') + L"\\" + std::wstring(90, L's'),
                                      L"\\" + deepFolder})
        kept[level + below] = "<folder>";
    kept[level + L"\\" + deepFolder + L"\\notes.txt"] = "mine";
    EXPECT_EQ(kept, SnapshotTree(DestinationFolder()));
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
}

TEST_F(PathLimitTest, APathTheInstallerCanNotMakeStopsItBeforeTheFirstFileAndSaysWhy)
{
    // One character more than in the first test: 248 + 1 + 11 = 260.
    const std::wstring pastShortcutLimit = ManualFolderOfLength(kLongestShortcutPath - kDeepFileLength);
    // Folder levels below the desktop that make its shortcut's own path one past the limit.
    const std::wstring desktop = DesktopLink().substr(0, DesktopLink().rfind(L'\\'));
    std::wstring longName = std::wstring(100, L'l') + L"\\";
    // The folder part takes 101 characters and the extension 4, which leaves 260 - 1 - 101 - 4 =
    // 154 less the desktop's length for the k's. With a desktop of 60 characters that is 94. A
    // desktop longer than 154 would wrap the unsigned count.
    longName += std::wstring(kLongestShortcutPath + 1 - desktop.size() - 1 - longName.size() - 4, L'k') + L".lnk";
    // In the last case the shortcut's target would be too long as well, with 269 characters after
    // the destination; the text expected is still the one about the name.
    const struct {
        const char* Name;
        std::wstring InstallDirectory;
        std::wstring DesktopShortcutName;
        std::wstring Message;  // the box's text
    } cases[] = {
        {"a shortcut's target one past what a shortcut holds",
         pastShortcutLimit.substr(DestinationFolder().size() + 1), L"Guide.lnk",
         L"Can not create the shortcut \"" + DesktopLink() + L"\": its target \"" + pastShortcutLimit + L"\\" +
             kDeepFile + L"\" is 260 characters long, and a shortcut holds at most 259."},
        {"a shortcut's own path one past what the shell takes", L"Manuals\\Guide", longName,
         L"Can not create \"" + desktop + L"\\" + longName + L"\": the path is 260 characters long, and at most 259 fit."},
        {"a name longer than the drive keeps", std::wstring(256, L'n'), L"Guide.lnk",
         L"Can not create \"" + DestinationFolder() + L"\\" + std::wstring(256, L'n') + L"\": the name \"" +
             std::wstring(256, L'n') + L"\" is 256 characters long, and the drive keeps at most 255."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SettingsLines settings = DefaultSettings();
        settings[L"InstallDirectory"] = c.InstallDirectory;
        settings[L"ShortcutFile"] = kDeepFile;
        settings[L"DesktopShortcutName"] = c.DesktopShortcutName;
        WriteSettings(settings);
        // Each case starts with an empty destination, so anything found there afterwards was made
        // by this install.
        leaftest::RemoveTree(DestinationFolder());
        ASSERT_TRUE(leaftest::MakeFolders(DestinationFolder()));
        // Taken after the settings are written and just before the install, so that the later
        // comparison shows only what the install did to the profile.
        const TreeSnapshot profile = SnapshotTree(ProfileFolder());
        m_callback = CScriptedCallback();
        m_callback.Answer(IDOK);

        // Known before the first file is written: one box that names the path and says why, and
        // nothing made.
        EXPECT_EQ(InstallResult::Failed, LoadedInstaller()->Install());
        // No box may come up beyond the one answered with OK; the next check makes sure that this
        // one did.
        EXPECT_EQ(0, m_callback.UnscriptedBoxes);
        ASSERT_EQ(1u, m_callback.Messages.size());
        EXPECT_EQ(c.Message, m_callback.Messages[0].Text);
        EXPECT_EQ(kStop, m_callback.Messages[0].Type);
        EXPECT_TRUE(SnapshotTree(DestinationFolder()).empty());
        EXPECT_EQ(profile, SnapshotTree(ProfileFolder()));
    }
}

TEST_F(PathLimitTest, RemovesAManualFolderPastTheOrdinaryLimitThroughItsListing)
{
    // A record without its list: the removal lists the folder itself.
    const std::wstring manualFolder = ManualFolderOfLength(420);
    UseManualFolder(manualFolder);
    // The inner folder's file ends at 420 + 1 + 120 + 1 + 1 = 543 characters, so listing and
    // deleting both have to cope with such paths one level further down.
    ASSERT_TRUE(MakeLongFolder(manualFolder + L"\\" + std::wstring(120, L'z')));
    ASSERT_TRUE(WriteTextFile(manualFolder + L"\\a", L"a"));
    ASSERT_TRUE(WriteTextFile(manualFolder + L"\\" + std::wstring(120, L'z') + L"\\b", L"b"));
    for (const std::wstring& link : {DesktopLink(), StartMenuLink()}) {
        ASSERT_TRUE(leaftest::MakeFolders(link.substr(0, link.rfind(L'\\'))));
        // The links point to a short path, since a shortcut can not hold a target inside a folder
        // of 420 characters. Their removal is expected all the same.
        ASSERT_HRESULT_SUCCEEDED(WriteShortcut(Path(L"d\\a"), link));
    }

    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty()) << m_callback.Messages[0].Text;
    EXPECT_TRUE(SnapshotTree(DestinationFolder()).empty());
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
}
