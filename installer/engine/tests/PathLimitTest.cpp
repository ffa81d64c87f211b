#include <shlobj.h>

#include "installer/engine/ShortcutWriter.h"
#include "installer/engine/tests/FaultFixture.h"

namespace {

// Windows paths hold at most 259 characters before their terminating zero.
const size_t kLongestPath = MAX_PATH - 1;
// A file of the manual whose path ends the longest one.
const wchar_t kDeepFile[] = L"chapter.htm";
const size_t kDeepFileLength = 11;

class PathLimitTest : public FaultTest {
protected:
    void SetUp() override
    {
        FaultTest::SetUp();
        WriteSource(kDeepFile, L"<html>chapter");
        WriteSource(L"a.htm", L"<html>a");
        ASSERT_TRUE(leaftest::MakeFolders(DestinationFolder()));
        WriteRecord(DestinationFolder());
    }

    std::wstring DestinationFolder() const { return Path(L"d"); }
    std::wstring ProfileFolder() const { return Path(L"profile"); }

    // A folder path below the destination that is exactly `length` characters long.
    std::wstring ManualFolderOfLength(size_t length) const
    {
        std::wstring path = DestinationFolder();
        wchar_t letter = L'p';
        while (length - path.size() > 200) {
            path += L"\\" + std::wstring(99, letter++);
        }
        path += L"\\" + std::wstring(length - path.size() - 1, letter);
        return path;
    }

    // Settings that install into `manualFolder`, with a shortcut to the deep file.
    void UseManualFolder(const std::wstring& manualFolder)
    {
        SettingsLines settings = DefaultSettings();
        settings[L"InstallDirectory"] = manualFolder.substr(DestinationFolder().size() + 1);
        settings[L"ShortcutFile"] = kDeepFile;
        WriteSettings(settings);
    }

    // Creates the folder level by level: the shell's own helper stops short of the limit.
    static bool MakeLongFolder(const std::wstring& path)
    {
        for (size_t end = path.find(L'\\', 3);; end = path.find(L'\\', end + 1)) {
            const std::wstring level = path.substr(0, end);
            if (!CreateDirectoryW(level.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
                return false;
            if (end == std::wstring::npos)
                return true;
        }
    }
};

}  // namespace

TEST_F(PathLimitTest, InstallsAndRemovesAManualWhoseLongestPathIsAtTheLimit)
{
    const std::wstring manualFolder = ManualFolderOfLength(kLongestPath - 1 - kDeepFileLength);
    const std::wstring deepFile = manualFolder + L"\\" + kDeepFile;
    ASSERT_EQ(kLongestPath, deepFile.size());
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

    m_callback = CScriptedCallback();
    EXPECT_EQ(InstallResult::Completed, LoadedInstaller()->Uninstall());
    EXPECT_TRUE(m_callback.Messages.empty());
    EXPECT_TRUE(leaftest::PathExists(DestinationFolder()));
    EXPECT_TRUE(SnapshotTree(DestinationFolder()).empty());
    EXPECT_FALSE(leaftest::PathExists(RecordFile()));
    EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
    EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
}

TEST_F(PathLimitTest, InstallingPastTheLimitStopsBeforeTheFirstFileAndNamesThePath)
{
    const struct {
        const char* Name;
        size_t ManualFolderLength;
        const wchar_t* Message;  // the start of the box's text
    } cases[] = {
        {"the deep file one past the limit", kLongestPath - kDeepFileLength, L"Can not create \""},
        {"the manual folder one past the limit", kLongestPath + 1, L"Can not create \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::wstring manualFolder = ManualFolderOfLength(c.ManualFolderLength);
        UseManualFolder(manualFolder);
        leaftest::RemoveTree(DestinationFolder());
        ASSERT_TRUE(leaftest::MakeFolders(DestinationFolder()));
        const TreeSnapshot profile = SnapshotTree(ProfileFolder());
        m_callback = CScriptedCallback();
        m_callback.Answer(IDOK);

        // Known before the first file is written: one box that names the path, and nothing made.
        EXPECT_EQ(InstallResult::Failed, LoadedInstaller()->Install());
        EXPECT_EQ(0, m_callback.UnscriptedBoxes);
        ASSERT_EQ(1u, m_callback.Messages.size());
        EXPECT_EQ(0u, m_callback.Messages[0].Text.find(c.Message)) << m_callback.Messages[0].Text;
        EXPECT_EQ(m_callback.Messages[0].Text.find(L"\"\""), std::wstring::npos) << "an empty path";
        EXPECT_EQ(kStop, m_callback.Messages[0].Type);
        EXPECT_TRUE(SnapshotTree(DestinationFolder()).empty());
        EXPECT_EQ(profile, SnapshotTree(ProfileFolder()));
    }
}

TEST_F(PathLimitTest, RemovesAManualFolderUpToTheLimitOfItsListingAndNothingPastIt)
{
    // A listing asks for "<folder>\*.*", which must fit as well.
    const struct {
        const char* Name;
        size_t ManualFolderLength;
        bool Removed;
    } cases[] = {
        {"listing at the limit", kLongestPath - 4, true},
        {"listing one past the limit", kLongestPath - 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::wstring manualFolder = ManualFolderOfLength(c.ManualFolderLength);
        UseManualFolder(manualFolder);
        leaftest::RemoveTree(DestinationFolder());
        WriteRecord(DestinationFolder());
        ASSERT_TRUE(MakeLongFolder(manualFolder));
        ASSERT_TRUE(WriteTextFile(manualFolder + L"\\a", L"a"));
        for (const std::wstring& link : {DesktopLink(), StartMenuLink()}) {
            ASSERT_TRUE(leaftest::MakeFolders(link.substr(0, link.rfind(L'\\'))));
            ASSERT_HRESULT_SUCCEEDED(WriteShortcut(manualFolder + L"\\a", link));
        }
        const TreeSnapshot destination = SnapshotTree(DestinationFolder());
        const TreeSnapshot profile = SnapshotTree(ProfileFolder());
        m_callback = CScriptedCallback();

        const InstallResult result = LoadedInstaller()->Uninstall();
        if (c.Removed) {
            EXPECT_EQ(InstallResult::Completed, result);
            EXPECT_TRUE(m_callback.Messages.empty());
            EXPECT_TRUE(SnapshotTree(DestinationFolder()).empty());
            EXPECT_FALSE(leaftest::PathExists(RecordFile()));
            EXPECT_FALSE(leaftest::PathExists(DesktopLink()));
            EXPECT_FALSE(leaftest::PathExists(StartMenuLink()));
        } else {
            EXPECT_EQ(InstallResult::Failed, result);
            ASSERT_EQ(1u, m_callback.Messages.size());
            EXPECT_EQ(L"Can not read \"" + manualFolder + L"\".", m_callback.Messages[0].Text);
            EXPECT_EQ(kStop, m_callback.Messages[0].Type);
            EXPECT_EQ(destination, SnapshotTree(DestinationFolder()));
            EXPECT_EQ(profile, SnapshotTree(ProfileFolder()));
        }
    }
}
