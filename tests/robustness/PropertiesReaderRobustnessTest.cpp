// Random and mutated properties files: whatever the bytes, the reader keeps its line rules, and what
// it read can be written back and read again to the same entries.
#include "common/ParsePropertiesBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/robustness/RandomInput.h"

namespace {

// Each case makes a byte string, either from random pieces or by damaging a realistic file, and
// parses it into a PropertyMap. ExpectLineRules checks the entries, then WriteBack turns them into
// a new file that must parse to the same entries. The round trip needs no second parser to compare
// with, but it relies on WriteBack producing lines the reader does not trim or split differently.
// A second test covers the one byte order mark that makes the reader refuse a file.
const int kCases = 100000;
const size_t kLineLimit = 1024;

// In the second file the literal is split after the mark because the E of "Error" is a hexadecimal
// digit and would become part of the escape.
const std::vector<std::string> kRealFiles = {
    "CompanyName=Leaf Press\nProductName=Guides\nModelName=X100\nAdministrator=false\n"
    "MessagesFile=Messages\\English.properties\nSourceDirectory=..\\..\\Manual\\English\n"
    "InstallDirectory=Leaf Press\\X100 Guide\nManualName=X100 User Guide\nVersion=3 ;first release\n"
    "ShortcutFile=index.html\nDesktopShortcutName=X100 Guide.lnk\nRequireSpace=1048576\n",
    "\xEF\xBB\xBF" "Error=Fehler\r\nCan not copy \"%s\" to \"%s\".=\"%s\" kann nicht nach \"%s\" kopiert werden.\r\n"
    "Not enough drive space. Require %.1f mega bytes.=Nicht genug Platz: %.1f MB n\xC3\xB6tig.\r\n"
    "[Install]\r\n; comment\r\n#Key=Value\r\n",
    "Languages= English   German \nLanguages_English.LabelFile=Pictures\\english.bmp\n"
    "Languages_German.DocumentFile=Manual\\de\\index.html\nSelect manual language=\xE8\xA8\x80\xE8\xAA\x9E\xE3\x80\x80\n",
};

// Pieces that sit on the reader's boundaries: marks, line ends, comment and entry separators, white
// space inside and above Latin-1, invalid UTF-8, NULs, and runs that cross the 1024-unit piece length.
std::string RandomPiece(CRandomInput& random)
{
    // The NUL is built with a count, since the plain literal would give an empty string.
    static const std::vector<std::string> pieces = {
        "=", ";", " ", "\t", "\r", "\n", "\r\n", std::string(1, '\0'), "\xC2\xA0", "\xE3\x80\x80",
        "\xC3\xA4", "\xF0\x9F\x8D\x83", "\xFF", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xEF\xBB\xBF",
        "Key", "Value", "a", "%s", "[Install]", "\\n", "\"",
    };
    switch (random.Below(8)) {
    case 0:
        // 1018 to 1029 characters: with a short key or a few more pieces the line ends just below,
        // at or just above the limit of 1024.
        return std::string(1018 + random.Below(12), 'x');
    case 1:
        return std::string(1, static_cast<char>(random.Below(256)));
    default:
        return random.Pick(pieces);
    }
}

std::string RandomBytes(CRandomInput& random)
{
    std::string bytes;
    switch (random.Below(6)) {
    case 0: bytes = "\xEF\xBB\xBF"; break;
    // Behind this mark the same pieces are taken as UTF-16 LE, so their bytes pair up into
    // unrelated characters and an odd count leaves half a unit at the end.
    case 1: bytes = "\xFF\xFE"; break;
    default: break;
    }
    const uint32_t pieces = random.Below(40);
    for (uint32_t i = 0; i < pieces; ++i)
        bytes += RandomPiece(random);
    return bytes;
}

std::string MutatedRealFile(CRandomInput& random)
{
    std::string bytes = random.Pick(kRealFiles);
    const uint32_t edits = 1 + random.Below(6);
    // Erasing can empty the file. Below(0) would then wrap its upper bound around and give a
    // position outside the string.
    for (uint32_t i = 0; i < edits && !bytes.empty(); ++i) {
        const size_t at = random.Below(static_cast<uint32_t>(bytes.size()));
        switch (random.Below(3)) {
        case 0: bytes.insert(at, RandomPiece(random)); break;
        // erase stops at the end of the string, so the count may reach past it.
        case 1: bytes.erase(at, 1 + random.Below(8)); break;
        default: bytes[at] = static_cast<char>(random.Below(256)); break;
        }
    }
    return bytes;
}

bool EndsInTrimmedSpace(const std::wstring& text)
{
    if (text.empty())
        return false;
    const wchar_t last = text.back();
    // Takes in every character above Latin-1, not only white space. That is harmless, as a true
    // answer only makes WriteBack add an empty comment.
    return (last >= 0x09 && last <= 0x0D) || last == 0x20 || last == 0xA0 || last > 0xFF;
}

// Writes the entries back as UTF-16 LE, which keeps every code unit the reader produced (a piece
// boundary may split a surrogate pair). A value that keeps trailing blanks needs a comment behind it.
std::string WriteBack(const PropertyMap& map)
{
    std::wstring text;
    for (const auto& [key, value] : map.Entries()) {
        text += key + L"=" + value;
        // The semicolon must still fit into the piece. A key of 3 and a value of 1019 units make
        // 1023, so it becomes unit 1024; with a value of 1020 the line is already full, and the
        // semicolon would start the next piece.
        if (key.size() + 1 + value.size() < kLineLimit && EndsInTrimmedSpace(value))
            text += L";";
        text += L"\n";
    }
    std::string bytes = "\xFF\xFE";
    for (wchar_t unit : text) {
        // Low byte first, as the mark announces: U+00E4 becomes E4 00.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

void ExpectLineRules(const PropertyMap& map, int caseNumber)
{
    for (const auto& [key, value] : map.Entries()) {
        ASSERT_EQ(key.find_first_of(L";\n=", 0, 3), std::wstring::npos) << "case " << caseNumber;
        // Unlike the key, a value may contain "=": the line "a=b=c" can only give the key "a" with
        // the value "b=c".
        ASSERT_EQ(value.find_first_of(L";\n", 0, 2), std::wstring::npos) << "case " << caseNumber;
        ASSERT_EQ(key.find(L'\0'), std::wstring::npos) << "case " << caseNumber;
        ASSERT_EQ(value.find(L'\0'), std::wstring::npos) << "case " << caseNumber;
        ASSERT_LE(key.size() + 1 + value.size(), kLineLimit) << "case " << caseNumber;
    }
}

}  // namespace

TEST(PropertiesReaderRobustness, RandomAndMutatedFilesKeepTheLineRulesAndReadBackTheSame)
{
    CRandomInput random(0x1eaf5e7u);
    for (int caseNumber = 0; caseNumber < kCases; ++caseNumber) {
        const std::string bytes = random.Chance(50) ? RandomBytes(random) : MutatedRealFile(random);
        PropertyMap map;
        const bool read = ParsePropertiesBytes(bytes, map);
        // Only the big-endian mark may make the reader fail; invalid UTF-8, NULs and an empty file
        // must all be read. Random bytes can form that mark by chance, so it is looked for here
        // too.
        ASSERT_EQ(read, bytes.compare(0, 2, "\xFE\xFF") != 0) << "case " << caseNumber;
        if (!read) {
            ASSERT_EQ(map.Size(), 0u) << "case " << caseNumber;
            continue;
        }
        ExpectLineRules(map, caseNumber);

        PropertyMap again;
        // Read into a fresh map, so that no entry of the first reading can hide one lost on the
        // way.
        ASSERT_TRUE(ParsePropertiesBytes(WriteBack(map), again)) << "case " << caseNumber;
        ASSERT_EQ(again.Entries(), map.Entries()) << "case " << caseNumber;
    }
}

TEST(PropertiesReaderRobustness, FileStartingWithBigEndianMarkIsNeverRead)
{
    CRandomInput random(0xfe11u);
    for (int caseNumber = 0; caseNumber < 1000; ++caseNumber) {
        PropertyMap map;
        // RandomBytes may add a mark of its own behind this one; the first two bytes alone must
        // decide.
        EXPECT_FALSE(ParsePropertiesBytes("\xFE\xFF" + RandomBytes(random), map)) << "case " << caseNumber;
        EXPECT_EQ(map.Size(), 0u);
    }
}
