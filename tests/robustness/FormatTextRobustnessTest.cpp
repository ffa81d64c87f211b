// Random translations with random % sequences: the formatter fills only %s and %.1f, each with the
// next argument in order, never one that was not passed, and leaves everything else as written.
#include "common/FormatText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/robustness/RandomInput.h"

namespace {

const int kCases = 100000;

// Arguments are markers that no format contains, so each one can be found and counted in the output.
const std::vector<std::wstring> kMarkers = {L"\x1A" L"0\x1A", L"\x1A" L"1\x1A", L"\x1A" L"2\x1A"};

std::wstring RandomFormat(CRandomInput& random, int& placeholders)
{
    static const std::vector<std::wstring> pieces = {
        L"%s", L"%.1f", L"%%", L"%", L"%d", L"%n", L"%x", L"%ls", L"%5s", L"%.2f", L"%1$s", L"%S",
        L"%.1", L"%.", L"%f", L"Can not copy \"", L"\" to \"", L"\".", L" ", L"MB", L"a", L"\x00E4",
    };
    std::wstring format;
    placeholders = 0;
    const uint32_t count = random.Below(10);
    for (uint32_t i = 0; i < count; ++i)
        format += random.Pick(pieces);
    // Count the placeholders as a reader of the text sees them: %% is a literal percent sign.
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] != L'%')
            continue;
        if (format.compare(at, 2, L"%%") == 0) {
            ++at;
        } else if (format.compare(at, 2, L"%s") == 0 || format.compare(at, 4, L"%.1f") == 0) {
            ++placeholders;
        }
    }
    return format;
}

size_t Occurrences(const std::wstring& text, const std::wstring& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace

TEST(FormatTextRobustness, FillsOnlyKnownPlaceholdersWithPassedArgumentsInOrder)
{
    CRandomInput random(0xf0a7u);
    for (int caseNumber = 0; caseNumber < kCases; ++caseNumber) {
        int placeholders = 0;
        const std::wstring format = RandomFormat(random, placeholders);
        const size_t passed = random.Below(static_cast<uint32_t>(kMarkers.size()) + 1);
        std::vector<FormatArgument> arguments;
        for (size_t i = 0; i < passed; ++i)
            arguments.emplace_back(kMarkers[i]);

        const std::wstring output = FormatText(format, arguments);

        const size_t used = std::min<size_t>(placeholders, passed);
        for (size_t i = 0; i < kMarkers.size(); ++i)
            ASSERT_EQ(Occurrences(output, kMarkers[i]), i < used ? 1u : 0u) << "case " << caseNumber;
        for (size_t i = 1; i < used; ++i)
            ASSERT_LT(output.find(kMarkers[i - 1]), output.find(kMarkers[i])) << "case " << caseNumber;
        if (passed == 0 && format.find(L"%%") == std::wstring::npos) {
            ASSERT_EQ(output, format) << "case " << caseNumber;
        }
    }
}

TEST(FormatTextRobustness, NumbersShowOneDecimalWhereverTheyLand)
{
    CRandomInput random(0x0dd5u);
    for (int caseNumber = 0; caseNumber < 10000; ++caseNumber) {
        int placeholders = 0;
        const std::wstring format = RandomFormat(random, placeholders);
        const std::wstring output = FormatText(format, {52428800.0 / 1048576.0});
        EXPECT_EQ(Occurrences(output, L"50.0"), placeholders > 0 ? 1u : 0u) << "case " << caseNumber;
    }
}
