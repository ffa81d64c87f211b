/*
 * Checks that ProgramPath gives the same full path that Windows reports for the running
 * executable, and that this path names an existing file, not a folder.
 */
#include "common/ProgramPath.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

TEST(ProgramPath, NamesThisProgramsFileInFull)
{
    // Static, because 32768 units take 64 KB of stack otherwise.
    static wchar_t expected[32768];
    const DWORD length = GetModuleFileNameW(nullptr, expected, 32768);
    ASSERT_GT(length, 0u);
    const std::wstring path = ProgramPath();
    EXPECT_EQ(path, std::wstring(expected, length));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}
