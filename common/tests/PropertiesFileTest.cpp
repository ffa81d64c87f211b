/*
 * Checks the properties reader from the file down to single characters. Most cases are rows of
 * bytes with the entries expected from them: each is written to a scratch file, read with
 * ReadPropertiesFile and compared by ExpectEntries. Together they fix the rules for encodings,
 * comments, trailing white space, line ends and the split of lines after 1024 UTF-16 units. The
 * remaining tests cover what is refused, with ExpectRefused checking that the caller's map stays
 * untouched, and ParsePropertiesBytes called directly without a file.
 */
#include "common/ParsePropertiesBytes.h"
#include "common/ReadPropertiesFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/KernelHandle.h"
#include "tests/driver/ScratchFolder.h"

namespace {

using Entries = std::vector<std::pair<std::wstring, std::wstring>>;

struct ReaderCase {
    const char* name;
    // A std::string rather than a char pointer, because the UTF-16 rows and some others contain
    // NUL bytes.
    std::string bytes;
    Entries entries;
};

// `text` as UTF-16 with its byte order mark, in either order.
std::string Utf16(const std::wstring& text, bool bigEndian)
{
    // The mark is FF FE for little-endian and FE FF for big-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t unit : text) {
        // U+00FC splits into low FC and high 00, written as FC 00 in little-endian and 00 FC in
        // big-endian. Adding single characters keeps the zero bytes, which appending a C string
        // would not.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string Repeat(char character, size_t count)
{
    return std::string(count, character);
}

std::string Repeat(const std::string& piece, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::wstring Repeat(wchar_t character, size_t count)
{
    return std::wstring(count, character);
}

// A NUL written into a byte string literal would end it.
const std::string kNul(1, '\0');

// The same entries in each encoding: non-ASCII text, a character outside the BMP, CR LF line ends.
const char kUtf8Entries[] = "Name=Gr\xC3\xBC\xC3\x9F\r\nLeaf=\xF0\x9F\x8D\x83\r\nLanguage=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
// The leaf, U+1F343, lies above U+FFFF and so needs the two units D83C DF43 here, against four
// bytes in the UTF-8 text above.
const wchar_t kUtf16Entries[] = L"Name=Gr\x00FC\x00DF\r\nLeaf=\xD83C\xDF43\r\nLanguage=\x65E5\x672C\x8A9E";
const Entries kEncodedEntries = {{L"Name", L"Gr\x00FC\x00DF"}, {L"Leaf", L"\xD83C\xDF43"}, {L"Language", L"\x65E5\x672C\x8A9E"}};

// The length rows add up to 1024 units: "K=" and 1022 letters fill one piece exactly, and the line
// end after it does not open an empty line. In the row of 1500 units, 2 + 1022 fill the first
// piece and "B=" with 474 letters forms the second. In the row with the lone CR, 2 + 1021 + 1 puts
// the CR last in its piece, where it is removed as trailing white space, and "B=1" is read as a
// new line.
const ReaderCase kReaderCases[] = {
    {"BlanksAroundEqualsBelongToKeyAndValue", "  Key = Value\n", {{L"  Key ", L" Value"}}},
    {"TrailingBlanksAreRemoved", "Key=Value   \n", {{L"Key", L"Value"}}},
    {"CommentKeepsTheBlankBeforeIt", "Key=Value ;comment\nOther=1;  \n", {{L"Key", L"Value "}, {L"Other", L"1"}}},
    {"CommentedAndPlainLinesStoreNothing", ";Key=Value\nKey;=Value\n[Install]\n\nplain text\n#Hash=1\n",
     {{L"#Hash", L"1"}}},
    {"SplitAtTheFirstEquals", "Key=a=b\n", {{L"Key", L"a=b"}}},
    {"EmptyValueAndEmptyKey", "Key=\n=Value\n", {{L"Key", L""}, {L"", L"Value"}}},
    {"LaterDuplicateReplacesEarlier", "Key=1\nKey=2\n", {{L"Key", L"2"}}},
    {"KeysDifferingInCaseAreDistinct", "key=1\nKey=2\n", {{L"key", L"1"}, {L"Key", L"2"}}},
    {"BackslashesAndQuotesMeanNothing", "Path=a\\nb \"q\"\n", {{L"Path", L"a\\nb \"q\""}}},
    {"LastLineNeedsNoLineEnd", "A=1\nB=2", {{L"A", L"1"}, {L"B", L"2"}}},
    {"EmptyFile", "", {}},
    {"MarkOnly", "\xEF\xBB\xBF", {}},
    {"Utf8WithoutMark", kUtf8Entries, kEncodedEntries},
    {"Utf8WithMark", std::string("\xEF\xBB\xBF") + kUtf8Entries, kEncodedEntries},
    {"Utf16LittleEndian", Utf16(kUtf16Entries, false), kEncodedEntries},
    {"Utf16LittleEndianOddLastByte", Utf16(L"A=1\nB=2", false) + "x", {{L"A", L"1"}, {L"B", L"2\xFFFD"}}},
    {"CrLfReadsAsLf", "A=1\r\nB=2\r\n", {{L"A", L"1"}, {L"B", L"2"}}},
    {"LoneCrDoesNotEndTheLine", "A=1\rB=2\n", {{L"A", L"1\rB=2"}}},
    {"NulEndsTheTextOfItsLine", "A=1" + kNul + "junk=2\nB=3\n", {{L"A", L"1"}, {L"B", L"3"}}},
    // The NUL ends the text, not the reading: the line's next 1024-unit piece is a line of its own.
    {"NulDoesNotSwallowTheNextPiece", "A=1" + kNul + Repeat('x', 1020) + "B=2\n", {{L"A", L"1"}, {L"B", L"2"}}},
    {"LineOf1024UnitsIsWhole", "K=" + Repeat('x', 1022) + "\nB=2", {{L"K", Repeat(L'x', 1022)}, {L"B", L"2"}}},
    {"LineOf1024UnitsWithCrLfIsWhole", "K=" + Repeat('x', 1022) + "\r\nB=2",
     {{L"K", Repeat(L'x', 1022)}, {L"B", L"2"}}},
    {"LineOf1025UnitsLeavesOneUnitLine", "K=" + Repeat('x', 1022) + "=\n", {{L"K", Repeat(L'x', 1022)}, {L"", L""}}},
    {"LineOf1500UnitsIsTwoLines", "A=" + Repeat('x', 1022) + "B=" + Repeat('y', 474) + "\n",
     {{L"A", Repeat(L'x', 1022)}, {L"B", Repeat(L'y', 474)}}},
    {"LoneCrCountsTowardsTheLineLength", "A=" + Repeat('x', 1021) + "\rB=1\n",
     {{L"A", Repeat(L'x', 1021)}, {L"B", L"1"}}},
    // Units, not bytes: 1022 two-byte characters after "K=" make exactly one full line.
    {"LineLengthCountsUtf16Units", "K=" + Repeat(std::string("\xC3\xA4"), 1022) + "B=2\n",
     {{L"K", Repeat(L'\x00E4', 1022)}, {L"B", L"2"}}},
    {"TrailingWhiteSpaceOfLatin1IsRemoved", "A=1 \t\v\f\xC2\xA0\nB= 2\n", {{L"A", L"1"}, {L"B", L" 2"}}},
    {"TrailingSpacesAboveLatin1AreRemoved", "A=1\xE3\x80\x80\nB=2\xE2\x80\xA8\xE2\x80\x83\n", {{L"A", L"1"}, {L"B", L"2"}}},
    // U+0085 is a space to the platform, but below U+0100 only the listed characters count.
    {"OtherCharactersStay", "A=1\xC2\x85\nB=2\xE3\x80\x81\n", {{L"A", L"1\x0085"}, {L"B", L"2\x3001"}}},
    {"InvalidUtf8BecomesReplacementCharacters",
     "A=\xFF\nB=\x80x\nC=\xC0\xAF\nD=\xED\xA0\x80\nE=\xE2\x82\nF=\xF4\x90\x80\x80\nG=\xE0\x80\xAF\n"
     "H=\xF0\x80\x80\xAF\nI=\xF0\x9F\x98",
     {{L"A", L"\xFFFD"}, {L"B", L"\xFFFDx"}, {L"C", L"\xFFFD\xFFFD"}, {L"D", L"\xFFFD\xFFFD\xFFFD"}, {L"E", L"\xFFFD"},
      {L"F", L"\xFFFD\xFFFD\xFFFD\xFFFD"}, {L"G", L"\xFFFD\xFFFD\xFFFD"}, {L"H", L"\xFFFD\xFFFD\xFFFD\xFFFD"},
      {L"I", L"\xFFFD"}}},
};

void PrintTo(const ReaderCase& test, std::ostream* stream)
{
    *stream << test.name;
}

class PropertiesFileReading : public testing::TestWithParam<ReaderCase> {};

// The equal count and the lookup of each expected entry together rule out extra entries, provided
// the expected keys are distinct.
void ExpectEntries(const PropertyMap& map, const Entries& entries)
{
    EXPECT_EQ(map.Size(), entries.size());
    for (const auto& entry : entries) {
        std::wstring value;
        // Prints the key's length instead of the key, which can be more than a thousand units long
        // in other rows' style of data.
        EXPECT_TRUE(map.Find(entry.first, value)) << "missing key of length " << entry.first.size();
        EXPECT_EQ(value, entry.second);
    }
}

TEST_P(PropertiesFileReading, GivesExactlyTheEntries)
{
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"Test.properties", GetParam().bytes));
    const std::wstring path = folder.PathOf(L"Test.properties");
    PropertyMap map;
    // Stops the test on failure, since comparing an unread map would only add misleading messages.
    ASSERT_TRUE(ReadPropertiesFile(path, map));
    ExpectEntries(map, GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertiesFileReading, testing::ValuesIn(kReaderCases),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// What cannot be opened gives false and leaves the map as it was.
void ExpectRefused(const std::wstring& path)
{
    // Starts with an entry, so that a reader that cleared the map before failing would be noticed.
    PropertyMap map;
    map.Set(L"Kept", L"1");
    EXPECT_FALSE(ReadPropertiesFile(path, map));
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.Get(L"Kept"), L"1");
}

TEST(PropertiesFileRefusal, WhatCannotBeOpenedIsRefused)
{
    leaftest::CScratchFolder folder;
    // This file exists and can be opened; it is its big-endian mark that makes the reader refuse
    // it.
    ASSERT_TRUE(folder.Write(L"Big.properties", Utf16(L"A=1\n", true)));
    const struct {
        const char* name;
        std::wstring path;
    } cases[] = {
        {"missing file", folder.PathOf(L"Missing.properties")},
        {"folder", folder.Path()},
        {"UTF-16 big-endian", folder.PathOf(L"Big.properties")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectRefused(test.path);
    }
}

// Read-only sharing: a file that another program holds open is read unless that program may write
// it, and read again once it is closed.
TEST(PropertiesFileSharing, AFileHeldOpenIsReadOnlyWhileNobodyWritesIt)
{
    // The writing holder shares both reading and writing, so the refusal comes from the reader's
    // own share mode, which does not accept an existing writer.
    const struct {
        const char* name;
        DWORD access;
        DWORD share;
        bool read;
    } cases[] = {
        {"held open for writing", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"held open for reading", GENERIC_READ, FILE_SHARE_READ, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        leaftest::CScratchFolder folder;
        ASSERT_TRUE(folder.Write(L"Held.properties", "A=1\n"));
        const std::wstring path = folder.PathOf(L"Held.properties");
        {
            // Lives until the end of the inner block; the read after that block needs the handle
            // closed.
            const CKernelHandle holder(CreateFileW(path.c_str(), test.access, test.share, nullptr, OPEN_EXISTING,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(holder.IsValid());
            if (test.read) {
                PropertyMap map;
                EXPECT_TRUE(ReadPropertiesFile(path, map));
                EXPECT_EQ(map.Get(L"A"), L"1");
            } else {
                ExpectRefused(path);
            }
        }
        // A fresh map, so the value can only come from this second read, which must succeed in
        // both cases.
        PropertyMap map;
        EXPECT_TRUE(ReadPropertiesFile(path, map));
        EXPECT_EQ(map.Get(L"A"), L"1");
    }
}

TEST(PropertiesBytes, BigEndianMarkIsRefusedAndOtherBytesParse)
{
    // Used for both calls: the refused bytes must leave it empty, or the exact comparison after
    // the second call would fail.
    PropertyMap map;
    EXPECT_FALSE(ParsePropertiesBytes(Utf16(L"A=1", true), map));
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_TRUE(ParsePropertiesBytes("A=1\r\nB=2", map));
    ExpectEntries(map, {{L"A", L"1"}, {L"B", L"2"}});
}

}  // namespace
