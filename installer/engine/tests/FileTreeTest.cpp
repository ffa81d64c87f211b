/*
 * Tests the engine's work on folder trees: listing, copying, deleting and creating folders.
 * EnumerateTree fills a FileList with paths relative to its root, CopyTree uses that list to build
 * the target and notes what it made, and DeleteTree works through recorded entries in deletion
 * order. The tests build real files below the scratch folder and then check the disk, the progress
 * values and the message boxes. The listing reports progress to the same callback as the copy or
 * deletion, so tests that check exact values clear it in between.
 */
#include <algorithm>
#include <set>

#include "common/KernelHandle.h"
#include "installer/engine/ReadAhead.h"
#include "installer/engine/tests/EngineFixture.h"

namespace {

class FileTreeTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base makes the folders first. The settings must be on the medium before a test calls
        // LoadedInstaller, since a load without them would fail.
        EngineTest::SetUp();
        WriteSettings(DefaultSettings());
    }

    // A listed tree, failing the test when the listing fails.
    FileList List(CInstaller& installer, const std::wstring& root)
    {
        FileList list;
        // The paths come back without the starting ".": a file directly in the root is listed as
        // x.txt, not .\x.txt.
        EXPECT_EQ(InstallResult::Completed, installer.EnumerateTree(root, L".", list));
        return list;
    }

    // The listing as a record's list holds it.
    static std::vector<InstalledEntry> AsRecorded(const FileList& list)
    {
        // Keeps the order of the listing, folders before their contents; the caller passes the
        // result through DeletionOrder before deleting.
        std::vector<InstalledEntry> entries;
        for (const FileEntry& entry : list)
            entries.push_back({entry.IsFolder() ? InstalledKind::Folder : InstalledKind::File, entry.RelativePath});
        return entries;
    }

    static std::vector<std::wstring> Paths(const FileList& list)
    {
        std::vector<std::wstring> paths;
        for (const FileEntry& entry : list)
            paths.push_back(entry.RelativePath);
        return paths;
    }
};

// Records with each progress report how many entries the listing held at that moment.
class CListingRecorder : public CScriptedCallback {
public:
    explicit CListingRecorder(const FileList& list) : m_list(list) {}
    void SetProgress(int percent) override { Reports.emplace_back(percent, m_list.size()); }

    std::vector<std::pair<int, size_t>> Reports;

private:
    // A reference rather than a copy, because SetProgress must see the list grow while
    // EnumerateTree fills it. The list has to outlive the recorder.
    const FileList& m_list;
};

// Holds the file open without sharing, so that nothing else can write it.
CKernelHandle HoldOpen(const std::wstring& path)
{
    // With a share mode of 0, other attempts to open the file for reading, writing or deletion
    // fail until the handle is closed. A missing file gives an invalid handle, which the caller
    // has to check.
    return CKernelHandle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Bytes that differ from one offset to the next, so that a piece lost or written twice shows.
std::string Varied(size_t size)
{
    std::string bytes(size, '\0');
    // The factor 131 alone would repeat every 256 bytes, so a piece moved by 4096 would look
    // right. The second term grows by one every 4093 bytes and breaks that: offset 0 holds 0,
    // while offset 4096 holds 0 + 1 = 1. The same size always gives the same bytes, so a test can
    // build the expected content again instead of keeping it.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 4093) & 0xFF);
    return bytes;
}

bool LastWriteOf(const std::wstring& path, FILETIME& time)
{
    const CKernelHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    // False when the file cannot be opened, and `time` then keeps its former value.
    return file.IsValid() && GetFileTime(file.Get(), nullptr, nullptr, &time);
}

bool SetLastWrite(const std::wstring& path, const FILETIME& time)
{
    const CKernelHandle file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    // The two null pointers leave the creation and last access times as they are.
    return file.IsValid() && SetFileTime(file.Get(), nullptr, nullptr, &time);
}

std::wstring UnusedDriveRoot()
{
    // Bit 0 stands for drive A, so Q is bit 16 and Y is bit 24. When all the letters from Q to Y
    // are taken the result is empty, and the caller leaves its check out.
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'Q'; letter <= L'Y'; ++letter) {
        if ((drives & (1u << (letter - L'A'))) == 0)
            return std::wstring(1, letter) + L":\\";
    }
    return std::wstring();
}

}  // namespace

TEST_F(FileTreeTest, ListsDepthFirstWithEveryFolderDirectlyBeforeItsContents)
{
    ASSERT_TRUE(WriteTextFile(Path(L"tree\\x.txt"), L"abc"));
    ASSERT_TRUE(WriteTextFile(Path(L"tree\\B\\y.txt"), L"hello"));
    ASSERT_TRUE(WriteTextFile(Path(L"tree\\B\\C\\z.txt"), L"1234567"));
    ASSERT_TRUE(leaftest::MakeFolders(Path(L"tree\\E")));
    const auto installer = LoadedInstaller();

    const FileList list = List(*installer, Path(L"tree"));
    const std::vector<std::wstring> paths = Paths(list);
    // Compared as sets, because the order of entries within one folder is not promised. A set
    // would hide an entry listed twice, which the count of six below catches.
    EXPECT_EQ((std::set<std::wstring>{L"x.txt", L"B", L"B\\y.txt", L"B\\C", L"B\\C\\z.txt", L"E"}),
              std::set<std::wstring>(paths.begin(), paths.end()));
    ASSERT_EQ(6u, list.size());

    for (size_t i = 0; i < list.size(); ++i) {
        const FileEntry& entry = list[i];
        SCOPED_TRACE(testing::PrintToString(entry.RelativePath));
        EXPECT_EQ(entry.RelativePath == L"B" || entry.RelativePath == L"B\\C" ||
                      entry.RelativePath == L"E",
                  entry.IsFolder());
        if (!entry.IsFolder())
            continue;
        EXPECT_EQ(0u, entry.Size);
        // Everything inside the folder follows it at once, in one run.
        const std::wstring prefix = entry.RelativePath + L"\\";
        // For folder B the prefix is "B\", and `end` moves past B\y.txt, B\C and B\C\z.txt
        // wherever they stand in the run. An entry with that prefix further on would mean the
        // folder's contents were split. The backslash keeps a sibling whose name merely begins
        // with B out of the run. For the empty folder E the run has no entries.
        size_t end = i + 1;
        while (end < list.size() && list[end].RelativePath.compare(0, prefix.size(), prefix) == 0)
            ++end;
        for (size_t j = end; j < list.size(); ++j)
            EXPECT_NE(0, list[j].RelativePath.compare(0, prefix.size(), prefix))
                << "outside its run";
    }
    const auto size = [&](const wchar_t* path) {
        return std::find_if(list.begin(), list.end(),
                            [&](const FileEntry& e) { return e.RelativePath == path; })
            ->Size;
    };
    // The sizes are in bytes; the plain text written above takes one byte for each character.
    EXPECT_EQ(3u, size(L"x.txt"));
    EXPECT_EQ(5u, size(L"B\\y.txt"));
    EXPECT_EQ(7u, size(L"B\\C\\z.txt"));
    EXPECT_TRUE(m_callback.Messages.empty());
    // Six entries leave the listing's value at 0: it is reported once.
    EXPECT_EQ(std::vector<int>{0}, m_callback.Progress);
}

TEST_F(FileTreeTest, ReportsListingProgressOnceForEachValueAtTheEntryThatReachesIt)
{
    // Exactly 100 files, so that the last entry is the one that brings the value 2.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(WriteTextFile(Path(L"flat\\f" + std::to_wstring(i) + L".txt"), L""));
    // The folder sub and its 30 files make 31 entries: past the 25 that bring the value 1, but
    // short of the 100 that bring 2.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(WriteTextFile(Path(L"nested\\sub\\f" + std::to_wstring(i) + L".txt"), L""));
    using Reports = std::vector<std::pair<int, size_t>>;
    const struct {
        const wchar_t* Root;
        Reports Expected;  // (percent, entries listed when it was reported)
    } cases[] = {
        {L"flat", {{0, 1}, {1, 25}, {2, 100}}},
        // A folder is listed before its contents and reported after them: the first report
        // comes with its first file.
        {L"nested", {{0, 2}, {1, 25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Root));
        const auto installer = LoadedInstaller();
        FileList list;
        // Watches the same list that EnumerateTree fills below; the recorder then takes the place
        // of m_callback, which gets no reports here.
        CListingRecorder recorder(list);
        installer->SetCallback(&recorder);
        EXPECT_EQ(InstallResult::Completed, installer->EnumerateTree(Path(c.Root), L".", list));
        EXPECT_EQ(c.Expected, recorder.Reports);
    }
}

TEST_F(FileTreeTest, AFolderThatCannotBeListedShowsCanNotRead)
{
    // Written before the installer is loaded, as the texts are read then. The English text is the
    // key, so the German words in the box show that both caption and message went through the
    // messages file.
    WriteMessages(L"Error=Fehler\nCan not read \"%s\".=Nicht lesbar: \"%s\"\n");
    const auto installer = LoadedInstaller();
    const struct {
        std::wstring Root;
        std::wstring Shown;
    } cases[] = {
        {Path(L"missing"), Path(L"missing")},
        {std::wstring(), std::wstring()},  // never the current folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Root));
        // Both cases share one installer and one callback, so the count of one box below holds
        // only after clearing.
        m_callback.Messages.clear();
        FileList list;
        EXPECT_EQ(InstallResult::Failed, installer->EnumerateTree(c.Root, L".", list));
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(1u, m_callback.Messages.size());
        EXPECT_EQ(L"Nicht lesbar: \"" + c.Shown + L"\"", m_callback.Messages[0].Text);
        EXPECT_EQ(L"Fehler", m_callback.Messages[0].Caption);
        EXPECT_EQ(UINT(MB_OK | MB_ICONERROR), m_callback.Messages[0].Type);
    }
}

TEST_F(FileTreeTest, AnEmptyTreeIsListedCopiedAndDeletedWithoutProgress)
{
    ASSERT_TRUE(leaftest::MakeFolders(Path(L"empty")));
    ASSERT_TRUE(leaftest::MakeFolders(Path(L"target")));
    const auto installer = LoadedInstaller();
    const FileList list = List(*installer, Path(L"empty"));
    EXPECT_TRUE(list.empty());
    std::vector<InstalledEntry> made;
    EXPECT_EQ(InstallResult::Completed, installer->CopyTree(Path(L"empty"), list, Path(L"target"), made));
    EXPECT_TRUE(made.empty());
    // DeleteTree goes by the list it is given. With an empty list even the root folder stays,
    // which the last check confirms.
    EXPECT_EQ(InstallResult::Completed, installer->DeleteTree(Path(L"target"), {}));
    EXPECT_TRUE(m_callback.Progress.empty());
    EXPECT_TRUE(leaftest::PathExists(Path(L"target")));
}

TEST_F(FileTreeTest, CopiesOverExistingFilesAndClearsTheMediumsAttributes)
{
    ASSERT_TRUE(WriteTextFile(Path(L"source\\doc.txt"), L"new"));
    ASSERT_TRUE(WriteTextFile(Path(L"source\\sub\\a.txt"), L"a"));
    // A plain file copy would carry these attributes over to the target, where a read-only file
    // would resist later overwriting and deletion.
    ASSERT_TRUE(SetFileAttributesW(Path(L"source\\doc.txt").c_str(),
                                   FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(WriteTextFile(Path(L"target\\doc.txt"), L"old"));
    ASSERT_TRUE(WriteTextFile(Path(L"target\\extra.txt"), L"mine"));
    // Made beforehand, so the copy finds the folder in place and must not claim it as its own: sub
    // is missing from the expected set below, while the overwritten doc.txt is in it.
    ASSERT_TRUE(leaftest::MakeFolders(Path(L"target\\sub")));
    const auto installer = LoadedInstaller();
    const FileList list = List(*installer, Path(L"source"));
    // Drops the value the listing reported, leaving the copy's own values to be compared.
    m_callback.Progress.clear();

    std::vector<InstalledEntry> made;
    EXPECT_EQ(InstallResult::Completed,
              installer->CopyTree(Path(L"source"), list, Path(L"target"), made));
    // What the copy made, an overwritten file included; nothing that was there before it.
    std::set<std::wstring> madePaths;
    for (const InstalledEntry& entry : made)
        madePaths.insert((entry.Kind == InstalledKind::Folder ? L"folder " : L"file ") + entry.Path);
    EXPECT_EQ((std::set<std::wstring>{L"file doc.txt", L"file sub\\a.txt"}), madePaths);
    // Three entries share the range from 20 to 100: 20 + 80 * 1 / 3 is 46, 20 + 80 * 2 / 3 is 73,
    // and the last gives 100, fractions dropped. The folder that was already there still counts as
    // a step.
    EXPECT_EQ((std::vector<int>{46, 73, 100}), m_callback.Progress);
    EXPECT_EQ(L"new", ReadTextFile(Path(L"target\\doc.txt")));
    EXPECT_EQ(L"a", ReadTextFile(Path(L"target\\sub\\a.txt")));
    EXPECT_EQ(L"mine", ReadTextFile(Path(L"target\\extra.txt")));
    EXPECT_EQ(0u, Attributes(Path(L"target\\doc.txt")) &
                      (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // The attributes are cleared on the copy; the file on the medium keeps its own.
    EXPECT_NE(0u, Attributes(Path(L"source\\doc.txt")) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(m_callback.Messages.empty());
}

TEST_F(FileTreeTest, CopiesEveryFileWholeWithItsLastWriteTimeWhetherItIsHeldInMemoryOrNot)
{
    const size_t held = static_cast<size_t>(CReadAhead::kLargestHeld);
    // The sizes sit at the edges: nothing, one byte, 65539 as three bytes past 64 KiB, the largest
    // file still held in memory, one byte more than that, and a large one that is no whole
    // multiple of the limit.
    const std::vector<std::pair<std::wstring, size_t>> files = {
        {L"empty.html", 0},           {L"one.txt", 1},
        {L"sub\\piece.gif", 65539},   {L"sub\\largest-held.pdf", held},
        {L"sub\\streamed.pdf", held + 1}, {L"sub\\deeper\\large.zip", 3 * held + 17},
    };
    // The third field is the day of the week, which SystemTimeToFileTime ignores, so 0 does no
    // harm there.
    SYSTEMTIME then = {2001, 2, 0, 3, 4, 5, 6, 0};
    FILETIME thenTime = {};
    ASSERT_TRUE(SystemTimeToFileTime(&then, &thenTime));
    for (const auto& file : files) {
        // Cuts the path after its last backslash: sub\piece.gif gives sub\. For a name without
        // one, rfind returns npos, and npos + 1 wraps round to 0, so the part is empty and just
        // the source folder is made.
        ASSERT_TRUE(leaftest::MakeFolders(Path(L"source\\" + file.first.substr(0, file.first.rfind(L'\\') + 1))));
        ASSERT_TRUE(leaftest::WriteBytes(Path(L"source\\" + file.first), Varied(file.second)));
        // Set after the content, since writing the bytes would renew the time.
        ASSERT_TRUE(SetLastWrite(Path(L"source\\" + file.first), thenTime));
    }
    // One is there already, longer than the new one.
    ASSERT_TRUE(leaftest::WriteBytes(Path(L"target\\one.txt"), Varied(held)));
    const auto installer = LoadedInstaller();
    const FileList list = List(*installer, Path(L"source"));

    std::vector<InstalledEntry> made;
    ASSERT_EQ(InstallResult::Completed, installer->CopyTree(Path(L"source"), list, Path(L"target"), made));
    // Six files and the folders sub and sub\deeper make eight entries. The target held none of the
    // folders, so each entry counts as made, the overwritten one.txt included.
    EXPECT_EQ(list.size(), made.size());
    for (const auto& file : files) {
        SCOPED_TRACE(testing::PrintToString(file.first));
        std::string copied;
        ASSERT_TRUE(leaftest::ReadBytes(Path(L"target\\" + file.first), copied));
        EXPECT_EQ(file.second, copied.size());
        // Compared inside EXPECT_TRUE, so that a difference does not print the whole content of a
        // large file.
        EXPECT_TRUE(copied == Varied(file.second));
        FILETIME copiedTime = {};
        ASSERT_TRUE(LastWriteOf(Path(L"target\\" + file.first), copiedTime));
        EXPECT_EQ(0, CompareFileTime(&thenTime, &copiedTime));
    }
    EXPECT_TRUE(m_callback.Messages.empty());
}

TEST_F(FileTreeTest, RetryRepeatsOnlyTheFailedCopyAndCancelKeepsWhatWasCopied)
{
    for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"})
        ASSERT_TRUE(WriteTextFile(Path(L"source\\") + name, name));
    const auto installer = LoadedInstaller();
    const FileList list = List(*installer, Path(L"source"));
    ASSERT_EQ(3u, list.size());
    // The names come from the list, as the order of the three files is not assumed. Blocking the
    // middle one leaves one copy done before the failure and one still to come.
    const std::wstring first = Path(L"target\\") + list[0].RelativePath;
    const std::wstring blocked = Path(L"target\\") + list[1].RelativePath;
    const std::wstring last = Path(L"target\\") + list[2].RelativePath;
    const std::wstring expectedText = L"Can not copy \"" + Path(L"source\\") +
                                      list[1].RelativePath + L"\" to \"" + blocked + L"\".";

    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        // Each run starts without the files of the one before; otherwise the checks for missing
        // files would see old copies.
        leaftest::RemoveTree(Path(L"target"));
        ASSERT_TRUE(WriteTextFile(blocked, L"held"));
        CKernelHandle hold = HoldOpen(blocked);
        ASSERT_TRUE(hold.IsValid());
        m_callback.Messages.clear();
        m_callback.Progress.clear();
        if (retry) {
            // The first Retry meets the file still held and brings up a second box. The second
            // answer deletes the finished first copy and lets go of the blocked file before the
            // copy is tried again, so a restart from the beginning would bring the first copy
            // back.
            m_callback.Answer(IDRETRY);
            // Work done before the failure is not done again.
            m_callback.Answer(IDRETRY, [&] {
                DeleteFileW(first.c_str());
                hold.Reset();
            });
        } else {
            m_callback.Answer(IDCANCEL);
        }

        std::vector<InstalledEntry> made;
        const InstallResult result = installer->CopyTree(Path(L"source"), list, Path(L"target"), made);
        // The handle must be closed before the content is checked, as it shuts out the test's own
        // reading too. After Cancel it is still open here.
        hold.Reset();
        EXPECT_EQ(0, m_callback.UnscriptedBoxes);
        ASSERT_EQ(retry ? 2u : 1u, m_callback.Messages.size());
        for (const auto& message : m_callback.Messages) {
            EXPECT_EQ(expectedText, message.Text);
            EXPECT_EQ(L"Error", message.Caption);
            EXPECT_EQ(UINT(MB_RETRYCANCEL | MB_ICONERROR), message.Type);
        }
        if (retry) {
            EXPECT_EQ(InstallResult::Completed, result);
            // The failed attempts add no values: 46 comes from the first file, 73 once the retried
            // copy succeeds, and 100 from the last.
            EXPECT_EQ((std::vector<int>{46, 73, 100}), m_callback.Progress);
            EXPECT_FALSE(leaftest::PathExists(first));
            EXPECT_EQ(list[1].RelativePath, ReadTextFile(blocked));
            EXPECT_TRUE(leaftest::PathExists(last));
        } else {
            EXPECT_EQ(InstallResult::Cancelled, result);
            EXPECT_EQ((std::vector<int>{46}), m_callback.Progress);
            EXPECT_TRUE(leaftest::PathExists(first));
            EXPECT_EQ(L"held", ReadTextFile(blocked));
            EXPECT_FALSE(leaftest::PathExists(last));
        }
    }
}

TEST_F(FileTreeTest, RetryRepeatsOnlyTheFailedDeletionAndCancelKeepsTheRest)
{
    const auto installer = LoadedInstaller();
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"})
            ASSERT_TRUE(WriteTextFile(Path(L"tree\\") + name, name));
        const FileList list = List(*installer, Path(L"tree"));
        ASSERT_EQ(3u, list.size());
        // Deleted last first: list[2] goes, list[1] resists, list[0] waits.
        const std::wstring gone = Path(L"tree\\") + list[2].RelativePath;
        const std::wstring readOnly = Path(L"tree\\") + list[1].RelativePath;
        const std::wstring waiting = Path(L"tree\\") + list[0].RelativePath;
        // Windows refuses to delete a read-only file, so this one fails until the attribute is
        // cleared.
        ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
        m_callback.Messages.clear();
        m_callback.Progress.clear();
        if (retry) {
            m_callback.Answer(IDRETRY);
            // Puts the deleted file back and frees the blocked one. The file must survive, because
            // a retry goes on with the failed entry and does not return to earlier ones.
            m_callback.Answer(IDRETRY, [&] {
                WriteTextFile(gone, L"recreated");
                SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
            });
        } else {
            m_callback.Answer(IDCANCEL);
        }

        const std::vector<InstalledEntry> recorded = AsRecorded(list);
        const InstallResult result = installer->DeleteTree(Path(L"tree"), CInstaller::DeletionOrder(recorded));
        EXPECT_EQ(0, m_callback.UnscriptedBoxes);
        ASSERT_EQ(retry ? 2u : 1u, m_callback.Messages.size());
        for (const auto& message : m_callback.Messages) {
            EXPECT_EQ(L"Can not delete \"" + readOnly + L"\".", message.Text);
            EXPECT_EQ(UINT(MB_RETRYCANCEL | MB_ICONERROR), message.Type);
        }
        if (retry) {
            EXPECT_EQ(InstallResult::Completed, result);
            EXPECT_EQ((std::vector<int>{46, 73, 100}), m_callback.Progress);
            EXPECT_EQ(L"recreated", ReadTextFile(gone))
                << "a deletion before the failure ran again";
            EXPECT_FALSE(leaftest::PathExists(readOnly));
            EXPECT_FALSE(leaftest::PathExists(waiting));
        } else {
            EXPECT_EQ(InstallResult::Cancelled, result);
            EXPECT_EQ((std::vector<int>{46}), m_callback.Progress);
            EXPECT_FALSE(leaftest::PathExists(gone));
            EXPECT_TRUE(leaftest::PathExists(readOnly));
            EXPECT_TRUE(leaftest::PathExists(waiting));
        }
        // Retry leaves the recreated file behind and Cancel leaves two files; the next run needs a
        // tree with just its own three.
        leaftest::RemoveTree(Path(L"tree"));
    }
}

TEST_F(FileTreeTest, EnsureFolderCreatesMissingParentsAndNothingElse)
{
    ASSERT_TRUE(leaftest::MakeFolders(Path(L"a")));
    ASSERT_TRUE(WriteTextFile(Path(L"file.txt"), L"x"));
    const auto installer = LoadedInstaller();

    EXPECT_TRUE(installer->EnsureFolder(Path(L"a\\b\\c")));
    EXPECT_NE(0u, Attributes(Path(L"a\\b\\c")) & FILE_ATTRIBUTE_DIRECTORY);
    // A folder that is already there counts as success.
    EXPECT_TRUE(installer->EnsureFolder(Path(L"a\\b\\c")));
    // From here on come the refusals: a parent that is a file, an empty path and a path without a
    // drive. The last would otherwise be created below the process's current folder, which is
    // where the PathExists check looks.
    EXPECT_FALSE(installer->EnsureFolder(Path(L"file.txt\\sub")));
    EXPECT_FALSE(installer->EnsureFolder(std::wstring()));
    EXPECT_FALSE(installer->EnsureFolder(L"leafengine-relative\\folder"));
    EXPECT_FALSE(leaftest::PathExists(L"leafengine-relative"));
    const std::wstring unused = UnusedDriveRoot();
    if (!unused.empty()) {
        // No parent exists on an unused drive, not even the root, so the search for one has to end
        // in false.
        EXPECT_FALSE(installer->EnsureFolder(unused + L"a\\b"));
    }
}

TEST_F(FileTreeTest, ListsAFolderLinkWithoutFollowingIt)
{
    ASSERT_TRUE(WriteTextFile(Path(L"tree\\x.txt"), L"x"));
    // Lies outside the listed tree and can be reached just through the link. If the listing
    // followed it, linked\secret.txt would turn up in the set below.
    ASSERT_TRUE(WriteTextFile(Path(L"outside\\secret.txt"), L"keep"));
    std::string why;
    // Not every machine or account can make such a link; the test is then skipped with the reason
    // instead of failing.
    if (!MakeFolderLink(Path(L"tree\\linked"), Path(L"outside"), why))
        GTEST_SKIP() << why;
    const auto installer = LoadedInstaller();

    const FileList list = List(*installer, Path(L"tree"));
    const std::vector<std::wstring> paths = Paths(list);
    EXPECT_EQ((std::set<std::wstring>{L"x.txt", L"linked"}),
              std::set<std::wstring>(paths.begin(), paths.end()));
    for (const FileEntry& entry : list) {
        if (entry.RelativePath == L"linked") {
            // The entry keeps the reparse attribute, by which a link can be told from an ordinary
            // folder.
            EXPECT_NE(0u, entry.Attributes & FILE_ATTRIBUTE_REPARSE_POINT);
        }
    }
}
