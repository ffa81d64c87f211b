/*
 * Writes and reads values of Registry.ini in a scratch folder and pins down the limits of the
 * reading functions: how long a text may be and which stored values give way to the default.
 */
#include <gtest/gtest.h>

#include "installer/engine/IniFile.h"
#include "installer/engine/tests/TestFiles.h"

TEST(IniFile, ReadsBackWhatItWrote)
{
    const leaftest::CScratchFolder scratch;
    const std::wstring file = scratch.Path() + L"\\Registry.ini";
    ASSERT_TRUE(WriteIniString(L"Install", L"Text", L"C:\\Program Files\\Guide", file));
    ASSERT_TRUE(WriteIniInt(L"Install", L"Negative", -42, file));
    ASSERT_TRUE(WriteIniInt(L"Install", L"Largest", 2147483647, file));
    // This is 2^64 - 1, the largest value of the type; a path through a signed or 32-bit number
    // would change it.
    ASSERT_TRUE(WriteIniUInt64(L"Install", L"Huge", UINT64_C(18446744073709551615), file));
    ASSERT_TRUE(WriteIniString(L"Install", L"Long", std::wstring(1500, L'a'), file));

    EXPECT_EQ(L"C:\\Program Files\\Guide", ReadIniString(L"Install", L"Text", L"-", file));
    EXPECT_EQ(-42, ReadIniInt(L"Install", L"Negative", 7, file));
    EXPECT_EQ(2147483647, ReadIniInt(L"Install", L"Largest", 7, file));
    EXPECT_EQ(UINT64_C(18446744073709551615), ReadIniUInt64(L"Install", L"Huge", 7, file));
    // Reading stops at 1024 characters: of the 1500 written, the rest is cut off without an error.
    EXPECT_EQ(std::wstring(1024, L'a'), ReadIniString(L"Install", L"Long", L"-", file));
}

TEST(IniFile, MissingValuesGiveTheDefault)
{
    const leaftest::CScratchFolder scratch;
    const std::wstring file = scratch.Path() + L"\\Registry.ini";
    ASSERT_TRUE(WriteTextFile(file, L"[Install]\r\nText=x\r\nZero=0\r\nWord=12a\r\n"));
    EXPECT_EQ(L"-", ReadIniString(L"Install", L"Absent", L"-", file));
    EXPECT_EQ(L"-", ReadIniString(L"Other", L"Text", L"-", file));
    EXPECT_EQ(L"-", ReadIniString(L"Install", L"Text", L"-", scratch.Path() + L"\\none.ini"));
    // A stored 0 also gives the default, so callers can't tell it from a missing value.
    EXPECT_EQ(7, ReadIniInt(L"Install", L"Zero", 7, file));
    // A number with other text behind it is refused as a whole; 12a doesn't count as 12.
    EXPECT_EQ(7, ReadIniInt(L"Install", L"Word", 7, file));
    EXPECT_EQ(7u, ReadIniUInt64(L"Install", L"Absent", 7, file));

    // An empty name is no file: the platform would take it for a file in the Windows folder.
    EXPECT_FALSE(WriteIniString(L"Install", L"Text", L"x", L""));
    EXPECT_EQ(L"-", ReadIniString(L"Install", L"Text", L"-", L""));
}
