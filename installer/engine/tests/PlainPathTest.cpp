/*
 * Checks which single names and which relative paths count as plain. The path test builds on the
 * rules of the name test: one level that is not plain spoils the whole path.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "installer/engine/CanonicalPath.h"

// The names and relative paths a record's list may hold: what removal joins to a manual folder.
TEST(PlainPath, NamesThatAFolderKeepsAsWrittenAndNoDevice)
{
    // A device name is refused in any case, with an extension and with a space before it, but only
    // as the whole stem: COM1 is a device, COM10 and CONS are not. A dot or space at the end is
    // refused too.
    const struct {
        const wchar_t* Name;
        bool Plain;
    } cases[] = {
        {L"index.html", true},   {L"a", true},           {L"...a", true},        {L".hidden", true},
        {L"con.d", false},       {L"CON", false},        {L"nul.txt", false},    {L"Aux .txt", false},
        {L"conin$", false},      {L"CONOUT$.log", false}, {L"clock$", false},    {L"com1", false},
        {L"LPT9.x", false},      {L"COM\u00B9", false},   {L"COM0", true},        {L"COM10", true},
        {L"CONS", true},         {L"console", true},     {L"nul_", true},        {L"prn x", true},
        {L"", false},            {L".", false},          {L"..", false},         {L"a.", false},
        {L"a ", false},          {L"a:b", false},        {L"a\\b", false},       {L"a/b", false},
        {L"a*", false},          {L"a?", false},         {L"a|b", false},        {L"a\"b", false},
        {L"<a>", false},         {L"a\tb", false},       {L"\u00E9t\u00E9", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Plain, IsPlainName(c.Name)) << testing::PrintToString(std::wstring(c.Name));
    // The length is passed because a plain pointer would end at the zero and test only "a", which
    // is a plain name.
    EXPECT_FALSE(IsPlainName(std::wstring(L"a\0b", 3)));
}

TEST(PlainPath, RelativePathsThatStayBelowTheFolderTheyAreJoinedTo)
{
    // Both slashes separate levels, and an empty level is refused wherever it stands: in front, at
    // the end or in the middle.
    const struct {
        const wchar_t* Path;
        bool Plain;
    } cases[] = {
        {L"index.html", true},     {L"images\\logo.gif", true}, {L"a/b/c.txt", true},
        {L"a\\b/c", true},         {L"", false},                {L"\\a", false},
        {L"/a", false},            {L"a\\", false},             {L"a\\\\b", false},
        {L"a\\.\\b", false},       {L"a\\..\\b", false},        {L"..\\a", false},
        {L"C:\\a", false},         {L"C:a", false},             {L"\\\\server\\share", false},
        {L"a\\nul\\b", false},     {L"a\\b.\\c", false},        {L"a\\b \\c", false},
        {L"a\\b:stream", false},   {L"docs\\com1.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Plain, IsPlainRelativePath(c.Path)) << testing::PrintToString(std::wstring(c.Path));
    // A manual's paths may pass MAX_PATH; the long form's limit holds.
    std::wstring atTheLimit;
    // Each round adds 9 characters and the loop ends 2 to 10 short of the limit, so the last name
    // is never empty and the path does not end in a separator.
    while (atTheLimit.size() + 10 < kLongestPath)
        atTheLimit += L"abcdefgh\\";
    atTheLimit += std::wstring(kLongestPath - atTheLimit.size(), L'x');
    EXPECT_TRUE(IsPlainRelativePath(atTheLimit)) << atTheLimit.size();
    // The last name is still short here, so only the total length can be the reason for the
    // refusal.
    EXPECT_FALSE(IsPlainRelativePath(atTheLimit + L"y"));
}
