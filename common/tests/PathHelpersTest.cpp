/*
 * Checks the path functions on tables of plain strings, and the two that ask the file system on a
 * scratch folder. CombinePath and NormalizePath resolve dots and give an empty string when the
 * path does not fit in 260 units with its terminator, so callers have to treat empty as failure as
 * well as as the result of empty input. ParentPath has no such limit and works on longer paths.
 */
#include "common/PathHelpers.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/driver/ScratchFolder.h"

namespace {

struct JoinCase {
    std::wstring folder;
    std::wstring name;
    std::wstring joined;
};

// A path of exactly `length` units below C:\.
std::wstring LongPath(size_t length)
{
    // The length includes the three units of "C:\", so it must be at least 3; a smaller one would
    // wrap around in the unsigned subtraction.
    return L"C:\\" + std::wstring(length - 3, L'x');
}

TEST(PathHelpers, CombinePath)
{
    // An absolute name replaces the folder, and a name with a leading backslash keeps only its
    // drive. At the limit, 257 units, a separator and "y" make 259, which fits with the
    // terminator; a folder of 258 makes 260 and gives an empty string.
    const JoinCase cases[] = {
        {L"C:\\a", L"b", L"C:\\a\\b"},
        {L"C:\\a\\", L"b", L"C:\\a\\b"},
        {L"C:\\a", L"..\\b", L"C:\\b"},
        {L"C:\\a\\.\\b", L"..\\c", L"C:\\a\\c"},
        {L"C:\\a", L"D:\\x", L"D:\\x"},
        {L"C:\\a", L"\\x", L"C:\\x"},
        {L"C:\\a", L".", L"C:\\a"},
        {L"C:\\", L".", L"C:\\"},
        {L"C:\\a", L"", L"C:\\a"},
        {L"", L"b", L"b"},
        {L".", L"x.txt", L"x.txt"},
        {L"B", L"y.txt", L"B\\y.txt"},
        {L"", L"", L""},
        {LongPath(257), L"y", LongPath(257) + L"\\y"},  // 259 units and the terminator fit in 260
        {LongPath(258), L"y", L""},
        {LongPath(200), std::wstring(100, L'y'), L""},
        {L"C:\\a", L"D:\\" + std::wstring(300, L'x'), L""},
        {LongPath(300), L"", L""},
    };
    // The messages show at most 20 units of each text, together with the folder's full length, to
    // keep the long paths readable.
    for (const JoinCase& test : cases)
        EXPECT_EQ(CombinePath(test.folder, test.name), test.joined)
            << "folder of " << test.folder.size() << " units: " << testing::PrintToString(test.folder.substr(0, 20))
            << ", name " << testing::PrintToString(test.name.substr(0, 20));
}

struct PathCase {
    std::wstring path;
    std::wstring result;
};

TEST(PathHelpers, ParentPath)
{
    // A drive root is its own parent, so a loop that climbs upwards must stop when the path no
    // longer changes, not only when it is empty.
    const PathCase cases[] = {
        {L"C:\\a\\b", L"C:\\a"},
        {L"C:\\a", L"C:\\"},
        {L"C:\\", L"C:\\"},
        {L"C:\\a\\", L"C:\\a"},
        {L"a\\b", L"a"},
        {L"abc", L""},
        {L"C:", L""},
        {L"", L""},
        {LongPath(300) + L"\\b", LongPath(300)},
    };
    for (const PathCase& test : cases)
        EXPECT_EQ(ParentPath(test.path), test.result) << testing::PrintToString(test.path.substr(0, 20));
}

TEST(PathHelpers, NormalizePath)
{
    // The input's own length counts: a folder of 300 units followed by ".." is refused although
    // its normalized form would be just "C:\". Going above the root stays at the root, so
    // "C:\a\..\..\b" gives "C:\b".
    const PathCase cases[] = {
        {L"C:\\a\\.\\b\\..\\c", L"C:\\a\\c"},
        {L"C:\\a\\..\\..\\b", L"C:\\b"},
        {L"C:\\a\\b\\..", L"C:\\a"},
        {L"C:\\a\\.", L"C:\\a"},
        {L"C:\\.", L"C:\\"},
        {L".\\x.txt", L"x.txt"},
        {L"B\\y.txt", L"B\\y.txt"},
        {L"", L""},
        {LongPath(259), LongPath(259)},
        {LongPath(260), L""},
        {LongPath(300) + L"\\..", L""},
    };
    for (const PathCase& test : cases)
        EXPECT_EQ(NormalizePath(test.path), test.result) << testing::PrintToString(test.path.substr(0, 20));
}

TEST(PathHelpers, Extensions)
{
    struct ExtensionCase {
        std::wstring path;
        std::wstring extension;
        std::wstring withoutExtension;
    };
    // The extension includes its dot and starts at the last one, so "b.tar.gz" splits into "b.tar"
    // and ".gz". The dot in the folder "a.d" does not count.
    const ExtensionCase cases[] = {
        {L"C:\\a\\b.txt", L".txt", L"C:\\a\\b"},
        {L"b.tar.gz", L".gz", L"b.tar"},
        {L"C:\\a.d\\b", L"", L"C:\\a.d\\b"},
        {L"b", L"", L"b"},
        {L"", L"", L""},
    };
    for (const ExtensionCase& test : cases) {
        EXPECT_EQ(ExtensionOf(test.path), test.extension) << testing::PrintToString(test.path);
        EXPECT_EQ(RemoveExtension(test.path), test.withoutExtension) << testing::PrintToString(test.path);
    }
}

TEST(PathHelpers, FileExistsAndIsDirectory)
{
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"a.txt", "x"));
    const std::wstring file = folder.PathOf(L"a.txt");
    struct ExistenceCase {
        std::wstring path;
        bool exists;
        bool isDirectory;
    };
    // FileExists is true for folders too, so a caller that needs a file must also ask IsDirectory.
    const ExistenceCase cases[] = {
        {folder.Path(), true, true},
        {file, true, false},
        {folder.PathOf(L"missing.txt"), false, false},
        {L"", false, false},
    };
    for (const ExistenceCase& test : cases) {
        EXPECT_EQ(FileExists(test.path), test.exists) << testing::PrintToString(test.path);
        EXPECT_EQ(IsDirectory(test.path), test.isDirectory) << testing::PrintToString(test.path);
    }
}

}  // namespace
