/*
 * Checks that CMediumWriter writes a file below its target folder and refuses a path that would
 * leave it or pass through a link. The parameterised test puts the target beside an outside folder
 * in a scratch folder, plants a link if the case wants one, and writes one short text. A
 * successful write is read back from disk. A refused one has to give its reason, leave the list of
 * entries as it was and block a later write too.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "checker/MediumWriter.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/tests/TestFiles.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ScratchFolder.h"

namespace {

// A write of `Relative` below the target, with `Link` (a folder below the target, or "." for the
// target itself) made a link to a folder beside the target first.
struct WriterCase {
    const char* Name;
    std::wstring Link;      // empty: no link
    std::wstring Relative;
    std::wstring Fragment;  // of the problem; empty: the write succeeds
};

// Gathers names, not contents, so comparing two results shows entries that were added or removed
// but not a file that was overwritten.
std::set<std::wstring> EverythingBelow(const std::wstring& folder)
{
    std::set<std::wstring> entries;
    leaftest::WalkTree(folder,
                       [&](const std::wstring& relative, const WIN32_FIND_DATAW&) { entries.insert(relative); });
    return entries;
}

class CheckerMediumWriter : public testing::TestWithParam<WriterCase> {};

// The writer puts nothing anywhere but where its path names below the target, through no link.
TEST_P(CheckerMediumWriter, WritesOnlyBelowItsTarget)
{
    const WriterCase& test = GetParam();
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.MakeFolder(L"outside"));
    const std::wstring target = folder.PathOf(L"medium");
    if (!test.Link.empty()) {
        const std::wstring link = test.Link == L"." ? target : target + L"\\" + test.Link;
        // Makes just the parent, since the last name has to stay free for the link: for
        // Setup\English that is medium\Setup, and for "." the scratch folder itself.
        ASSERT_TRUE(leaftest::MakeFolders(link.substr(0, link.rfind(L'\\'))));
        std::string why;
        ASSERT_TRUE(MakeFolderLink(link, folder.PathOf(L"outside"), why)) << why;
    }
    // Taken after the link is made, so that the link counts as already there and a difference
    // later can come from the writer alone.
    const std::set<std::wstring> before = EverythingBelow(folder.Path());

    std::wstring problem;
    // WriteText takes no problem argument, so the string given here has to outlive the writer; it
    // is declared first for that reason.
    CMediumWriter writer(CanonicalPath(target), problem);
    const bool written = writer.WriteText(test.Relative, L"written");

    if (test.Fragment.empty()) {
        EXPECT_TRUE(written) << leaftest::ToUtf8(problem);
        std::string bytes;
        EXPECT_TRUE(leaftest::ReadBytes(target + L"\\" + test.Relative, bytes));
        EXPECT_EQ(bytes, "written");
        return;
    }
    EXPECT_FALSE(written);
    EXPECT_NE(problem.find(test.Fragment), std::wstring::npos) << leaftest::ToUtf8(problem);
    EXPECT_EQ(EverythingBelow(folder.Path()), before);
    EXPECT_TRUE(EverythingBelow(folder.PathOf(L"outside")).empty());
    // Once failed, the writer writes nothing more.
    EXPECT_FALSE(writer.WriteText(L"later.txt", L"written"));
    EXPECT_FALSE(leaftest::PathExists(target + L"\\later.txt"));
}

// Both climbing paths would end in the outside folder: in Manual\..\..\outside the first ".."
// cancels Manual and the second leaves medium. A colon after a file name selects an NTFS stream,
// and Windows reserves NUL even with an extension.
INSTANTIATE_TEST_SUITE_P(
    Paths, CheckerMediumWriter,
    testing::Values(WriterCase{"PlainPath", L"", L"Manual\\English\\index.html", L""},
                    WriterCase{"TargetIsALink", L".", L"start.exe", L"is a link or junction"},
                    WriterCase{"FolderIsALink", L"Configuration", L"Configuration\\Leafrun.properties",
                               L"medium\\Configuration is a link or junction"},
                    WriterCase{"DeeperFolderIsALink", L"Setup\\English", L"Setup\\English\\Leafset.properties",
                               L"medium\\Setup\\English is a link or junction"},
                    WriterCase{"Climbing", L"", L"..\\outside\\x.txt", L"'..\\outside\\x.txt' is not a plain path"},
                    WriterCase{"ClimbingFromInside", L"", L"Manual\\..\\..\\outside\\x.txt", L"is not a plain path"},
                    WriterCase{"FullPath", L"", L"C:\\x.txt", L"is not a plain path"},
                    WriterCase{"Stream", L"", L"start.exe:hidden", L"is not a plain path"},
                    WriterCase{"DeviceName", L"", L"Manual\\NUL.txt", L"is not a plain path"}),
    [](const testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.Name); });

}  // namespace
