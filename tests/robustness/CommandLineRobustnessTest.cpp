// Random installer command lines built from tokens whose meaning is known by construction: the parser
// must end with exactly the values of the last valid occurrence of each keyword.
#include "installer/engine/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/robustness/RandomInput.h"

namespace {

// Each case builds a command line token by token and, alongside it, the RunRequest the parser
// should produce. Token returns the text and updates the expected request in the same step, and
// HexValue and DecimalValue tell it whether a value counts. Tokens are appended from left to
// right, so later valid ones overwrite earlier ones just as the parser must do. The seed is fixed,
// so a case number is enough to find a failing line again.
const int kCases = 100000;

std::wstring Hex(uint32_t value, bool prefix, bool upper)
{
    // Eight digits and the terminator are the most a 32-bit value needs.
    wchar_t text[16];
    swprintf(text, 16, upper ? L"%X" : L"%x", value);
    return (prefix ? L"0x" : L"") + std::wstring(text);
}

uint32_t RandomNumber(CRandomInput& random)
{
    // The edges sit around the sign bit and at both ends of the range. 0xFFFFFFFF comes only from
    // here, as Below(0xFFFFFFFF) ends one short of it.
    static const std::vector<uint32_t> edges = {0, 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x1A2B, 0x8001};
    return random.Chance(50) ? random.Pick(edges) : random.Below(0xFFFFFFFFu);
}

// A value for a base-16 keyword; `valid` is set when the whole text converts to a non-zero number.
std::wstring HexValue(CRandomInput& random, uint32_t& number, bool& valid)
{
    // Where `valid` ends up false, `number` may not match the returned text, so callers must look
    // at `valid` first.
    number = RandomNumber(random);
    std::wstring text = Hex(number, random.Chance(30), random.Chance(50));
    valid = number != 0;
    switch (random.Below(8)) {
    // None of these is a hexadecimal digit, so the text no longer converts as a whole. An added
    // "a" would only make another valid number.
    case 0: text += random.Pick(std::vector<std::wstring>{L"g", L"\t", L"=", L"-", L"h"}); valid = false; break;
    case 1: text = L""; valid = false; break;
    case 2: text = L"0x"; valid = false; break;
    case 3: text = L"\t" + text; break;  // the conversion skips leading white space
    case 4:  // too large for 32 bits: the conversion clamps
        // Hexadecimal 100000000 is 2^32, one more than the largest 32-bit value.
        text = L"100000000";
        number = 0xFFFFFFFFu;
        valid = true;
        break;
    default: break;
    }
    return text;
}

std::wstring DecimalValue(CRandomInput& random, int32_t& number, bool& valid)
{
    // The smallest value is written as a subtraction because 2147483648 alone does not fit an int.
    static const std::vector<int32_t> edges = {0, 1, -1, -5, 10, 30, 2147483647, -2147483647 - 1};
    number = random.Chance(50) ? random.Pick(edges) : static_cast<int32_t>(random.Below(200000)) - 100000;
    std::wstring text = std::to_wstring(number);
    valid = number != 0;
    switch (random.Below(6)) {
    case 0: text += random.Pick(std::vector<std::wstring>{L"s", L"\t", L".5", L"x", L"="}); valid = false; break;
    case 1: text = L""; valid = false; break;
    case 2:
        // Only a number without a sign of its own gets the plus; "+-5" would not convert. "+0"
        // stays invalid like "0".
        if (number >= 0)
            text = L"+" + text;
        break;
    case 3:  // too large for 32 bits: the conversion clamps
        text = random.Chance(50) ? L"99999999999" : L"-99999999999";
        number = text[0] == L'-' ? -2147483647 - 1 : 2147483647;
        // Set again because the number drawn first may have been 0, which the replaced text no
        // longer is.
        valid = true;
        break;
    default: break;
    }
    return text;
}

// Changes `expected` only for a token the parser must accept. A rejected value leaves the earlier
// one standing: "timeout=5 timeout=5x" must still give 5.
std::wstring Token(CRandomInput& random, RunRequest& expected)
{
    uint32_t number = 0;
    int32_t signedNumber = 0;
    bool valid = false;
    switch (random.Below(12)) {
    // A value behind install is ignored, and the token still selects the mode.
    case 0: expected.Mode = RunMode::Install; return random.Chance(20) ? L"install=anything" : L"install";
    case 1: expected.Mode = RunMode::Uninstall; return L"uninstall";
    case 2: {
        const std::wstring value = HexValue(random, number, valid);
        if (valid) expected.Window = number;
        return L"handle=" + value;
    }
    case 3: {
        const std::wstring value = HexValue(random, number, valid);
        if (valid) expected.Message = number;
        return L"messageid=" + value;
    }
    case 4: {
        const std::wstring value = HexValue(random, number, valid);
        if (valid) expected.ApplicationId = number;
        return L"applicationid=" + value;
    }
    case 5: {
        const std::wstring value = DecimalValue(random, signedNumber, valid);
        if (valid) expected.Timeout = signedNumber;
        return L"timeout=" + value;
    }
    // None of these may change the request: keywords are case-sensitive, a tab does not separate
    // tokens, and a keyword without its value or a value without its keyword counts for nothing.
    case 6: return random.Pick(std::vector<std::wstring>{L"Install", L"UNINSTALL", L"install\thandle=1", L"handle",
                                                       L"=", L"=install", L"timeout\t=5", L"Handle=1A"});
    case 7: return L"install\tuninstall";
    default: {
        std::wstring junk;
        const uint32_t length = 1 + random.Below(6);
        // These characters can't spell any keyword, so junk never needs an entry in `expected`.
        // U+3000 is a wide space that must not separate tokens either.
        for (uint32_t i = 0; i < length; ++i)
            junk += static_cast<wchar_t>(random.Pick(std::vector<uint32_t>{L'a', L'=', L'\t', L'x', 0xE4, 0x3000, L'0'}));
        return junk;
    }
    }
}

}  // namespace

TEST(CommandLineRobustness, LastValidOccurrenceOfEachKeywordWins)
{
    CRandomInput random(0xc0de11eu);
    for (int caseNumber = 0; caseNumber < kCases; ++caseNumber) {
        // Starts with the defaults, so a field that no valid token sets is checked to have kept
        // its default.
        RunRequest expected;
        // Up to two leading spaces and no tokens at all are possible, so the empty command line is
        // among the cases.
        std::wstring text(random.Below(3), L' ');
        const uint32_t tokens = random.Below(8);
        for (uint32_t i = 0; i < tokens; ++i)
            text += Token(random, expected) + std::wstring(1 + random.Below(3), L' ');

        const RunRequest request = ParseCommandLine(text);

        ASSERT_EQ(request.Mode, expected.Mode) << "case " << caseNumber;
        ASSERT_EQ(request.Window, expected.Window) << "case " << caseNumber;
        ASSERT_EQ(request.Message, expected.Message) << "case " << caseNumber;
        ASSERT_EQ(request.ApplicationId, expected.ApplicationId) << "case " << caseNumber;
        ASSERT_EQ(request.Timeout, expected.Timeout) << "case " << caseNumber;
    }
}
