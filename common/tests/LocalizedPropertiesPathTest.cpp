/*
 * Checks how the properties file for the user's language is found. LanguageAbbreviations turns a
 * language identifier into a list of abbreviations, and LocalizedPropertiesPath tries them in that
 * order, each placed before the extension of the base name, and falls back to the plain name. The
 * tests that go by the current user's language build their file names with WithAbbreviation, so
 * they are not tied to one system language, while the region fallback test passes a fixed list.
 * The files are really written to a scratch folder, because the choice depends on which of them
 * exist.
 */
#include "common/LocalizedPropertiesPath.h"
#include "common/ReadPropertiesFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/ScratchFolder.h"

namespace {

// `{abbr}` in a name stands for the user's language abbreviation.
struct ChoiceCase {
    const char* name;
    std::wstring baseName;
    // Created before the call, relative to the scratch folder; an empty list means that neither
    // candidate exists.
    std::vector<std::wstring> existingFiles;
    std::wstring chosen;
};

// On a German system "Leafset_{abbr}.properties" becomes "Leafset_DEU.properties". A name without
// the marker comes back unchanged.
std::wstring WithAbbreviation(std::wstring name)
{
    // Only the first marker is replaced, and the 6 below is the length of "{abbr}", so both must
    // change together.
    const size_t at = name.find(L"{abbr}");
    if (at != std::wstring::npos)
        name.replace(at, 6, LanguageAbbreviations(GetUserDefaultLangID()).front());
    return name;
}

// The abbreviation goes before the last dot of the file name: "Leaf.set.properties" gives
// "Leaf.set_{abbr}.properties". A dot in the folder part does not count, so "Config.d\Leafrun"
// gets the abbreviation at its very end.
const ChoiceCase kChoiceCases[] = {
    {"LocalizedFileIsPreferred", L"Leafset.properties", {L"Leafset.properties", L"Leafset_{abbr}.properties"},
     L"Leafset_{abbr}.properties"},
    {"BaseFileWithoutLocalizedTwin", L"Leafset.properties", {L"Leafset.properties"}, L"Leafset.properties"},
    {"OtherLanguagesAreNotTaken", L"Leafset.properties", {L"Leafset.properties", L"Leafset_XXX.properties"},
     L"Leafset.properties"},
    {"LocalizedFileAlone", L"Leafset.properties", {L"Leafset_{abbr}.properties"}, L"Leafset_{abbr}.properties"},
    {"NeitherFileGivesTheBaseName", L"Leafset.properties", {}, L"Leafset.properties"},
    {"FolderPartIsKept", L"Configuration\\Leafrun.properties",
     {L"Configuration\\Leafrun.properties", L"Configuration\\Leafrun_{abbr}.properties"},
     L"Configuration\\Leafrun_{abbr}.properties"},
    {"DotInFolderIsNoExtension", L"Config.d\\Leafrun", {L"Config.d\\Leafrun", L"Config.d\\Leafrun_{abbr}"},
     L"Config.d\\Leafrun_{abbr}"},
    {"OnlyTheLastDotSplits", L"Leaf.set.properties", {L"Leaf.set_{abbr}.properties"}, L"Leaf.set_{abbr}.properties"},
};

void PrintTo(const ChoiceCase& test, std::ostream* stream)
{
    *stream << test.name;
}

class LocalizedPropertiesChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LocalizedPropertiesChoice, ChoosesTheExpectedFile)
{
    // A new folder for each case, so that files of an earlier case cannot influence the choice.
    leaftest::CScratchFolder folder;
    for (const std::wstring& name : GetParam().existingFiles)
        ASSERT_TRUE(folder.Write(WithAbbreviation(name), "A=1\n"));
    EXPECT_EQ(LocalizedPropertiesPath(folder.Path(), GetParam().baseName), folder.PathOf(WithAbbreviation(GetParam().chosen)));
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalizedPropertiesChoice, testing::ValuesIn(kChoiceCases),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

struct RegionCase {
    LANGID language;
    std::vector<std::wstring> abbreviations;
};

TEST(LanguageAbbreviations, ARegionFallsBackToItsLanguagesDefaultRegion)
{
    // A regional variant gives two entries, its own abbreviation and then that of the language's
    // default region, such as FRC and FRA for Canadian French. A default region gives one entry,
    // without a duplicate.
    const RegionCase cases[] = {
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN), {L"FRC", L"FRA"}},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_BELGIAN), {L"FRB", L"FRA"}},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_SWISS), {L"FRS", L"FRA"}},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), {L"DEA", L"DEU"}},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), {L"ENG", L"ENU"}},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), {L"ENU"}},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), {L"FRA"}},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), {L"JPN"}},
    };
    for (const RegionCase& test : cases) {
        // The identifier is shown in hexadecimal because the table rows carry no name.
        SCOPED_TRACE(testing::Message() << "language 0x" << std::hex << test.language);
        EXPECT_EQ(LanguageAbbreviations(test.language), test.abbreviations);
    }
}

TEST(LanguageAbbreviations, TheUsersOwnComesFirst)
{
    // Room for three letters and the terminator; the call returns 0 if the abbreviation does not
    // fit.
    wchar_t own[4] = {};
    ASSERT_NE(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, own, 4), 0);
    const std::vector<std::wstring> abbreviations = LanguageAbbreviations(GetUserDefaultLangID());
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(abbreviations.empty());
    EXPECT_EQ(abbreviations.front(), own);
    ASSERT_EQ(abbreviations.front().size(), 3u);
    for (wchar_t letter : abbreviations.front())
        EXPECT_TRUE(letter >= L'A' && letter <= L'Z');
}

struct FallbackCase {
    const char* name;
    std::vector<std::wstring> existingFiles;
    std::wstring chosen;
};

TEST(LocalizedPropertiesFallback, ExactRegionThenDefaultRegionThenThePlainFile)
{
    // Passed in place of the user's own list, which makes the expected order the same on every
    // system.
    const std::vector<std::wstring> canadian = {L"FRC", L"FRA"};
    const FallbackCase cases[] = {
        {"ExactRegionFirst", {L"Leafrun_FRC.properties", L"Leafrun_FRA.properties", L"Leafrun.properties"},
         L"Leafrun_FRC.properties"},
        {"DefaultRegionNext", {L"Leafrun_FRA.properties", L"Leafrun.properties"}, L"Leafrun_FRA.properties"},
        {"OtherRegionsAreNotTaken", {L"Leafrun_FRB.properties", L"Leafrun.properties"}, L"Leafrun.properties"},
        {"OtherLanguagesAreNotTaken", {L"Leafrun_ENU.properties", L"Leafrun.properties"}, L"Leafrun.properties"},
    };
    for (const FallbackCase& test : cases) {
        SCOPED_TRACE(test.name);
        leaftest::CScratchFolder folder;
        for (const std::wstring& name : test.existingFiles)
            ASSERT_TRUE(folder.Write(L"Configuration\\" + name, "A=1\n"));
        EXPECT_EQ(LocalizedPropertiesPath(folder.Path(), L"Configuration\\Leafrun.properties", canadian),
                  folder.PathOf(L"Configuration\\" + test.chosen));
    }
}

TEST(LocalizedPropertiesRead, KeysComeOnlyFromTheChosenFile)
{
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"Leafset.properties", "Version=1\nOnlyInBase=1\n"));
    ASSERT_TRUE(folder.Write(WithAbbreviation(L"Leafset_{abbr}.properties"), "Version=2\n"));
    PropertyMap map;
    ASSERT_TRUE(ReadPropertiesFile(LocalizedPropertiesPath(folder.Path(), L"Leafset.properties"), map));
    EXPECT_EQ(map.Get(L"Version"), L"2");
    // A single entry proves that the base file was not merged in: OnlyInBase would have made it
    // two.
    EXPECT_EQ(map.Size(), 1u);
}

}  // namespace
