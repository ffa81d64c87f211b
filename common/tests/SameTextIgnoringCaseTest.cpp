#include "common/SameTextIgnoringCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SameTextIgnoringCase, OnlyTheCaseOfLettersMayDiffer)
{
    const struct {
        std::wstring first;
        std::wstring second;
        bool same;
    } cases[] = {
        {L"Button", L"BUTTON", true},
        {L"C:\\Users\\Leaf", L"c:\\users\\LEAF", true},
        {L"", L"", true},
        // Beyond ASCII too, as the file system folds names.
        {L"Gr\x00FC\x00DF", L"GR\x00DC\x00DF", true},
        {L"\x0394\x03B5\x03BB", L"\x03B4\x0395\x039B", true},
        {L"Button", L"Buttons", false},
        {L"Button", L"", false},
        {L"a\\b", L"a/b", false},
        // The length is the text's own: a NUL inside is compared, not taken as its end.
        {std::wstring(L"a\0b", 3), std::wstring(L"a\0c", 3), false},
        {std::wstring(L"a\0b", 3), L"a", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.first) + " and " + testing::PrintToString(test.second));
        EXPECT_EQ(SameTextIgnoringCase(test.first, test.second), test.same);
        EXPECT_EQ(SameTextIgnoringCase(test.second, test.first), test.same);
    }
}

}  // namespace
