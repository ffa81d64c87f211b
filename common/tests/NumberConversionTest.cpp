/*
 * Checks the conversions from text to numbers and truth values, each of which takes a fallback for
 * text it does not accept. A number must use up the whole text, apart from leading white space,
 * and values out of range are clamped to the nearest limit. Zero counts as not accepted, so a
 * caller cannot tell a written 0 from a missing value unless its fallback is 0.
 */
#include "common/NumberConversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// The fallbacks are not zero, so that a row for "0" can tell the fallback from a parsed zero.
const int32_t kIntFallback = 7;
const uint32_t kUInt32Fallback = 5;
const uint64_t kUInt64Fallback = 9;

TEST(NumberConversion, ParseInt)
{
    struct Case {
        std::wstring text;
        int32_t result;
    };
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus is applied. The last row passes its length, 3, to keep the NUL inside the
    // string: the conversion stops after "5", two units are left over, and the fallback is
    // returned.
    const Case cases[] = {
        {L"42", 42},
        {L"-5", -5},
        {L"+7", 7},
        {L" \t12", 12},  // leading white space is skipped
        {L"2147483647", 2147483647},
        {L"99999999999", 2147483647},               // clamped
        {L"-99999999999", -2147483647 - 1},         // clamped
        {L"0", kIntFallback},
        {L"-0", kIntFallback},
        {L"00", kIntFallback},
        {L"", kIntFallback},
        {L"12 ", kIntFallback},  // trailing white space is not consumed
        {L"3 ", kIntFallback},
        {L"12abc", kIntFallback},
        {L"0x1A", kIntFallback},
        {L"1.5", kIntFallback},
        {L"abc", kIntFallback},
        {std::wstring(L"5\0x", 3), kIntFallback},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ParseInt(test.text, kIntFallback), test.result) << testing::PrintToString(test.text);
}

TEST(NumberConversion, ParseUInt32)
{
    struct Case {
        std::wstring text;
        int base;
        uint32_t result;
    };
    // The prefix "0x" is optional in base 16, but with no digits after it the text is refused.
    // "-1" is negated in 32 bits and gives 0xFFFFFFFF, the same result as a value clamped for
    // being too large.
    const Case cases[] = {
        {L"1A2B", 16, 0x1A2B},
        {L"0x1A2B", 16, 0x1A2B},
        {L"0X1a2b", 16, 0x1A2B},
        {L"\t8001", 16, 0x8001},
        {L"FFFFFFFF", 16, 0xFFFFFFFFu},
        {L"100000000", 16, 0xFFFFFFFFu},  // clamped
        {L"-1", 16, 0xFFFFFFFFu},         // negated as the standard conversion does
        {L"42", 10, 42},
        {L"4294967296", 10, 0xFFFFFFFFu},
        {L"0", 16, kUInt32Fallback},
        {L"0x", 16, kUInt32Fallback},
        {L"", 16, kUInt32Fallback},
        {L"1A ", 16, kUInt32Fallback},
        {L"1G", 16, kUInt32Fallback},
        {L"1A", 10, kUInt32Fallback},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ParseUInt32(test.text, kUInt32Fallback, test.base), test.result)
            << testing::PrintToString(test.text) << " base " << test.base;
}

TEST(NumberConversion, ParseUInt64)
{
    struct Case {
        std::wstring text;
        uint64_t result;
    };
    // This is 18446744073709551615: the row with exactly that text fits, and the one that is
    // larger by 1 is clamped to it.
    const uint64_t maximum = std::numeric_limits<uint64_t>::max();
    const Case cases[] = {
        {L"1048576", 1048576},
        {L"4294967296", 4294967296ull},
        {L" 52428800", 52428800},
        {L"18446744073709551615", maximum},
        {L"18446744073709551616", maximum},  // clamped
        {L"0", kUInt64Fallback},
        {L"", kUInt64Fallback},
        {L"1048576 ", kUInt64Fallback},
        {L"1MB", kUInt64Fallback},
        {L"0x10", kUInt64Fallback},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ParseUInt64(test.text, kUInt64Fallback), test.result) << testing::PrintToString(test.text);
}

TEST(NumberConversion, ParseBool)
{
    struct Case {
        std::wstring text;
        bool fallback;
        bool result;
    };
    // Only the exact lower-case words are read. Their rows use the opposite fallback, so the
    // result must come from the text; in the other rows the result equals the fallback.
    const Case cases[] = {
        {L"true", false, true},   {L"false", true, false}, {L"True", false, false}, {L"FALSE", true, true},
        {L"1", false, false},     {L"yes", false, false},  {L"", true, true},       {L"true ", false, false},
        {L" false", true, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ParseBool(test.text, test.fallback), test.result)
            << testing::PrintToString(test.text) << " fallback " << test.fallback;
}

}  // namespace
