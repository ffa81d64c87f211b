/*
 * Runs a table of paths through FileNameOf and checks that it returns what follows the last slash
 * or backslash, whichever comes later, and an empty name for a path that ends in a separator.
 */
#include "common/FileNameOf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameOf, TheTextAfterTheLastSeparator)
{
    const struct {
        std::wstring path;
        std::wstring name;
    } cases[] = {
        {L"C:\\a\\b.txt", L"b.txt"},
        {L"Configuration/Leafrun_DEU.properties", L"Leafrun_DEU.properties"},
        {L"a/b\\c", L"c"},
        {L"a\\b/c", L"c"},
        {L"Leafset.exe", L"Leafset.exe"},
        {L"C:\\a\\", L""},
        {L"C:\\", L""},
        {L"\\\\?\\C:\\a\\b", L"b"},
        {L"", L""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(FileNameOf(test.path), test.name) << testing::PrintToString(test.path);
}

}  // namespace
