/*
 * Tests the driver's path conversion, the places of the built programs, and scratch folders with
 * their removal. The folder tests write real files inside a CScratchFolder and check them through
 * ReadBytes and PathExists, relying on the end of the object's life to clear them away.
 */
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

using leaftest::PathExists;
using leaftest::ReadBytes;
using leaftest::CScratchFolder;

TEST(DriverPaths, UnixPathsBecomeDriveZPaths)
{
    struct Case {
        std::string unixPath;
        std::wstring windowsPath;
    };
    // The cases include the root, UTF-8 bytes that become UTF-16, and a path that already has a
    // drive letter: it keeps its drive and only its slashes change.
    const Case cases[] = {
        {"/work/main/build/installer/Leafset.exe", L"Z:\\work\\main\\build\\installer\\Leafset.exe"},
        {"/", L"Z:\\"},
        {"/tmp/M\xC3\xBCller \xE6\x97\xA5", L"Z:\\tmp\\M\u00FCller \u65E5"},
        {"C:/build/start.exe", L"C:\\build\\start.exe"},
        {"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leaftest::ToWindowsPath(c.unixPath), c.windowsPath) << c.unixPath;
}

TEST(DriverPaths, ProgramsAreWhereTheBuildPutThem)
{
    std::wstring leafset = leaftest::LeafsetExe();
    std::wstring start = leaftest::StartExe();
    // 12 and 10 are the lengths of the expected endings, backslash included; substr would throw if
    // a path were shorter.
    EXPECT_EQ(leafset.substr(leafset.size() - 12), L"\\Leafset.exe");
    EXPECT_EQ(start.substr(start.size() - 10), L"\\start.exe");
    EXPECT_TRUE(PathExists(leafset));
    EXPECT_TRUE(PathExists(start));
}

TEST(DriverScratchFolder, WritesNestedFilesAndRemovesEverythingAtTheEnd)
{
    // Declared outside the block, so that the path can still be checked after the folder object is
    // gone.
    std::wstring path;
    {
        CScratchFolder folder;
        path = folder.Path();
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(PathExists(path));
        CScratchFolder other;
        EXPECT_NE(other.Path(), path);

        // The explicit length of 14 keeps the bytes after the embedded null, which a plain literal
        // would lose.
        const std::string bytes("line\r\n\0binary\xFF", 14);
        // Written with mixed slashes and read back with backslashes: both must name the same file,
        // in folders that did not exist before.
        ASSERT_TRUE(folder.Write(L"a/b\\c/data.bin", bytes));
        std::string read;
        ASSERT_TRUE(ReadBytes(folder.PathOf(L"a\\b\\c\\data.bin"), read));
        EXPECT_EQ(read, bytes);

        ASSERT_TRUE(folder.WriteText(L"text.properties", L"Name=M\u00FCller\n"));
        ASSERT_TRUE(ReadBytes(folder.PathOf(L"text.properties"), read));
        EXPECT_EQ(read, "Name=M\xC3\xBCller\n");  // UTF-8, no byte-order mark

        ASSERT_TRUE(folder.Copy(folder.PathOf(L"text.properties"), L"copy/of/text.properties"));
        ASSERT_TRUE(ReadBytes(folder.PathOf(L"copy/of/text.properties"), read));
        EXPECT_EQ(read, "Name=M\xC3\xBCller\n");
        // A copy that fails for want of a source must not leave a target behind.
        EXPECT_FALSE(folder.Copy(folder.PathOf(L"missing"), L"never"));
        EXPECT_FALSE(PathExists(folder.PathOf(L"never")));

        ASSERT_TRUE(folder.MakeFolder(L"empty/deeper"));
        // A read-only file, as an installed manual may hold, must not stop the removal.
        ASSERT_TRUE(folder.Write(L"a/locked.txt", "x"));
        ASSERT_TRUE(SetFileAttributesW(folder.PathOf(L"a/locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    }
    EXPECT_FALSE(PathExists(path));
}

TEST(DriverScratchFolder, RemoveTreeTakesFilesAndFolders)
{
    CScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"tree/x/y.txt", "y"));
    ASSERT_TRUE(folder.Write(L"single.txt", "s"));
    EXPECT_TRUE(leaftest::RemoveTree(folder.PathOf(L"single.txt")));
    EXPECT_TRUE(leaftest::RemoveTree(folder.PathOf(L"tree")));
    // A path that does not exist counts as removed.
    EXPECT_TRUE(leaftest::RemoveTree(folder.PathOf(L"not-there")));
    EXPECT_FALSE(PathExists(folder.PathOf(L"single.txt")));
    EXPECT_FALSE(PathExists(folder.PathOf(L"tree")));
    EXPECT_TRUE(PathExists(folder.Path()));
}
