/*
 * Feeds FormatText a table of formats and argument lists and compares the text it returns.
 * Placeholders are filled from left to right with the next argument in the list, and what is not a
 * known placeholder is expected back unchanged. The parameterized suite turns each row into a test
 * of its own, so one failing row does not hide the others.
 */
#include "common/FormatText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormatCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::wstring format;
    std::vector<FormatArgument> arguments;
    std::wstring expected;
};

// "%%s%s" with the argument x shows the scan order: "%%" gives one percent sign, the s after it is
// plain text, and the following "%s" takes x, which makes "%sx".
const FormatCase kFormatCases[] = {
    {"TextsInOrder", L"Can not copy \"%s\" to \"%s\".", {L"D:\\a.htm", L"C:\\b.htm"},
     L"Can not copy \"D:\\a.htm\" to \"C:\\b.htm\"."},
    {"NameAndSize", L"%s [%.1f MB]", {L"X100 Guide", 52428800.0 / 1048576.0}, L"X100 Guide [50.0 MB]"},
    {"NumberRoundsToOneDecimal", L"%.1f|%.1f|%.1f", {1100000.0 / 1048576.0, 1572864.0 / 1048576.0, 0.0},
     L"1.0|1.5|0.0"},
    {"NegativeAndLargeNumbers", L"%.1f %.1f", {-1.26, 1e20}, L"-1.3 100000000000000000000.0"},
    {"TextUnderNumberPlaceholderIsShownAsText", L"%.1f MB: %s", {L"X100 Guide", 50.0}, L"X100 Guide MB: 50.0"},
    {"PercentPercentIsOnePercent", L"100%% of %s", {L"C:\\a"}, L"100% of C:\\a"},
    {"PercentPercentBeforeSIsNoPlaceholder", L"%%s%s", {L"x"}, L"%sx"},
    {"PlaceholderWithoutArgumentStays", L"\"%s\" to \"%s\" needs %.1f", {L"a"}, L"\"a\" to \"%s\" needs %.1f"},
    {"NoArgumentsLeaveEverythingButPercentPercent", L"%s %.1f %d %%", {}, L"%s %.1f %d %"},
    {"ExtraArgumentsAreIgnored", L"Manual not found.", {L"a", 1.0}, L"Manual not found."},
    {"OtherSequencesStay", L"%d %n %x %5s %ls %S %.2f %.1 %f %1$s", {L"a", 2.0},
     L"%d %n %x %5s %ls %S %.2f %.1 %f %1$s"},
    {"OtherSequencesDoNotTakeArguments", L"%d%s", {L"a"}, L"%da"},
    {"LonePercentAtTheEnd", L"%s 50%", {L"a"}, L"a 50%"},
    {"ArgumentsAreNotFormatsThemselves", L"%s", {L"%s %d %%"}, L"%s %d %%"},
    {"EmptyFormat", L"", {L"a"}, L""},
};

// GoogleTest finds this by the argument's namespace, so it must stay beside FormatCase; without it
// a failure would print the raw bytes of the struct.
void PrintTo(const FormatCase& test, std::ostream* stream)
{
    *stream << test.name;
}

class FormatTextCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextCases, FillsOnlyKnownPlaceholders)
{
    EXPECT_EQ(FormatText(GetParam().format, GetParam().arguments), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatTextCases, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

}  // namespace
