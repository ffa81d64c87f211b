/*
 * Checks how CLauncher reads its configuration and messages files, without a window and without
 * starting anything. Each test writes property files into a scratch folder and gives CLauncher the
 * path of a start.exe there; that program is never created, since the path serves only to locate
 * the files. LoadConfiguration comes first, because it supplies the languages and the name of the
 * messages file that LoadMessages needs; Load covers both. A configuration can be rejected and
 * still leave its language names readable, and the table of cases relies on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LocalizedPropertiesPath.h"
#include "launcher/engine/Launcher.h"
#include "tests/driver/ScratchFolder.h"

namespace {

// Builds the four file entries that a listed language needs to be valid. For "English" the first
// line is Languages_English.LabelFile=Pictures\English.bmp. Each line ends in a newline, so the
// results can be joined with each other and with further lines.
std::wstring Entries(const std::wstring& name)
{
    const std::wstring prefix = L"Languages_" + name;
    return prefix + L".LabelFile=Pictures\\" + name + L".bmp\n" + prefix + L".SelectedLabelFile=Pictures\\" + name
        + L"_on.bmp\n" + prefix + L".DocumentFile=Manual\\" + name + L"\\index.html\n" + prefix
        + L".InstallerFile=Setup\\" + name + L"\\Leafset.exe\n";
}

// The names are expected for invalid configurations too, so a row shows both how the list was
// split and whether the result was accepted.
struct ConfigurationCase {
    const char* what;
    std::wstring text;
    bool valid;
    std::vector<std::wstring> names;
};

void PrintTo(const ConfigurationCase& c, std::ostream* out)
{
    *out << c.what;
}

class LauncherConfiguration : public testing::TestWithParam<ConfigurationCase> {};

// The return value is checked with EXPECT, so the names are still compared when the validity is
// wrong.
TEST_P(LauncherConfiguration, ValidityAndLanguages)
{
    const ConfigurationCase& c = GetParam();
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.WriteText(L"Configuration\\Leafrun.properties", c.text));
    CLauncher launcher(folder.PathOf(L"start.exe"));

    EXPECT_EQ(launcher.LoadConfiguration(), c.valid);
    std::vector<std::wstring> names;
    // Keeps the order and any duplicates of the list, so the comparison below covers both.
    for (const LanguageEntry& entry : launcher.GetLanguages())
        names.push_back(entry.Name);
    EXPECT_EQ(names, c.names);
}

// Ends in a newline so that the next key can follow directly. The file it names is not written for
// the table's cases: LoadConfiguration needs the key, not the file.
const std::wstring kMessages = L"MessagesFile=Messages\\Launcher.properties\n";

// Only blanks separate names, and a run of them counts once; a comma or a tab becomes part of a
// name. "English<tab>German" is thus one language without entries of its own, hence invalid. In
// "EmptyFileValue" LabelFile appears twice, and the later, empty value wins over the one from
// Entries. In "KeysAreCaseSensitive" the small "l" in one key is all that is wrong, as the other
// three entries are present.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherConfiguration,
    testing::Values(
        ConfigurationCase{"BlankRunsAroundNames",
                          kMessages + L"Languages= English   German \n" + Entries(L"English") + Entries(L"German"),
                          true,
                          {L"English", L"German"}},
        ConfigurationCase{"CommaIsPartOfTheName",
                          kMessages + L"Languages=English,German\n" + Entries(L"English,German"),
                          true,
                          {L"English,German"}},
        ConfigurationCase{"TabIsPartOfTheName",
                          kMessages + L"Languages=English\tGerman\n" + Entries(L"English") + Entries(L"German"),
                          false,
                          {L"English\tGerman"}},
        ConfigurationCase{"NameListedTwice",
                          kMessages + L"Languages=English English\n" + Entries(L"English"),
                          true,
                          {L"English", L"English"}},
        ConfigurationCase{"UnlistedLanguageIgnored",
                          kMessages + L"Languages=English\n" + Entries(L"English")
                              + L"Languages_French.DocumentFile=Manual\\French\\index.html\n",
                          true,
                          {L"English"}},
        ConfigurationCase{"OneLanguageWithoutInstaller",
                          kMessages + L"Languages=English German\n" + Entries(L"English")
                              + L"Languages_German.LabelFile=g.bmp\nLanguages_German.SelectedLabelFile=g1.bmp\n"
                                L"Languages_German.DocumentFile=g.html\n",
                          false,
                          {L"English", L"German"}},
        ConfigurationCase{"EmptyFileValue",
                          kMessages + L"Languages=English\n" + Entries(L"English") + L"Languages_English.LabelFile=\n",
                          false,
                          {L"English"}},
        ConfigurationCase{"KeysAreCaseSensitive",
                          kMessages + L"Languages=English\n" + L"languages_English.LabelFile=e.bmp\n"
                              + L"Languages_English.SelectedLabelFile=e1.bmp\nLanguages_English.DocumentFile=e.html\n"
                                L"Languages_English.InstallerFile=e.exe\n",
                          false,
                          {L"English"}},
        ConfigurationCase{"NoMessagesFile", L"Languages=English\n" + Entries(L"English"), false, {L"English"}},
        ConfigurationCase{
            "EmptyMessagesFile", L"MessagesFile=\nLanguages=English\n" + Entries(L"English"), false, {L"English"}},
        ConfigurationCase{"OnlyBlanksForLanguages", kMessages + L"Languages=   \n", false, {}},
        ConfigurationCase{"NoLanguagesKey", kMessages, false, {}}),
    [](const testing::TestParamInfo<ConfigurationCase>& info) { return std::string(info.param.what); });

// Parent folders, blanks inside a name and absolute paths must come through loading untouched;
// nothing is resolved against the launcher's folder at this stage.
TEST(LauncherConfigurationFile, EntriesKeepTheirValuesAsWritten)
{
    leaftest::CScratchFolder folder;
    // The last value ends in a blank before its newline, which is the input for the trimming
    // checked at the end.
    ASSERT_TRUE(folder.WriteText(L"Configuration\\Leafrun.properties",
                                 kMessages
                                     + L"Languages=Deutsch\n"
                                       L"Languages_Deutsch.LabelFile=..\\Bilder\\de.bmp\n"
                                       L"Languages_Deutsch.SelectedLabelFile=Bilder\\de an.bmp\n"
                                       L"Languages_Deutsch.DocumentFile=C:\\Handbuch\\index.html\n"
                                       L"Languages_Deutsch.InstallerFile=Setup\\Leafset.exe \n"));
    CLauncher launcher(folder.PathOf(L"start.exe"));
    ASSERT_TRUE(launcher.LoadConfiguration());
    // Stops the test before the index below would reach into an empty list.
    ASSERT_EQ(launcher.GetLanguages().size(), 1u);
    const LanguageEntry& entry = launcher.GetLanguages()[0];
    EXPECT_EQ(entry.LabelFile, L"..\\Bilder\\de.bmp");
    EXPECT_EQ(entry.SelectedLabelFile, L"Bilder\\de an.bmp");
    EXPECT_EQ(entry.DocumentFile, L"C:\\Handbuch\\index.html");
    // The reader trims the line's end.
    EXPECT_EQ(entry.InstallerFile, L"Setup\\Leafset.exe");
}

// The scratch folder stays empty, so there is neither a base file nor a translated twin to read.
TEST(LauncherConfigurationFile, MissingFileFails)
{
    leaftest::CScratchFolder folder;
    CLauncher launcher(folder.PathOf(L"start.exe"));
    EXPECT_FALSE(launcher.LoadConfiguration());
    EXPECT_FALSE(launcher.Load());
}

// A twin is a file whose name carries a language abbreviation, here Leafrun_ plus the
// abbreviation. The abbreviation is taken from the current user's language, so the test does not
// depend on one language of Windows.
TEST(LauncherConfigurationFile, TwinForTheUserLanguageReplacesTheBaseFile)
{
    const std::vector<std::wstring> abbreviations = LanguageAbbreviations(GetUserDefaultLangID());
    // Without an abbreviation there is no twin name to build, and front() on an empty vector would
    // be undefined.
    ASSERT_FALSE(abbreviations.empty());
    const std::wstring& abbreviation = abbreviations.front();
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.WriteText(L"Configuration\\Leafrun.properties",
                                 kMessages + L"Languages=English\n" + Entries(L"English")));
    const std::wstring twin = L"Configuration\\Leafrun_" + abbreviation + L".properties";

    // Only the twin is read, even where it lacks what the base file has.
    ASSERT_TRUE(folder.WriteText(twin, kMessages + L"Languages=German\n" + Entries(L"German")));
    CLauncher withTwin(folder.PathOf(L"start.exe"));
    EXPECT_TRUE(withTwin.LoadConfiguration());
    // One entry, German, shows that the base file's English was replaced and not merged in.
    ASSERT_EQ(withTwin.GetLanguages().size(), 1u);
    EXPECT_EQ(withTwin.GetLanguages()[0].Name, L"German");

    // Overwrites the twin with one that lacks MessagesFile. The base file still has that key, so a
    // fallback to it would make the load succeed; the expected failure rules one out.
    ASSERT_TRUE(folder.WriteText(twin, L"Languages=German\n" + Entries(L"German")));
    CLauncher withIncompleteTwin(folder.PathOf(L"start.exe"));
    EXPECT_FALSE(withIncompleteTwin.LoadConfiguration());
}

// Two files fit the same relative name, one below the launcher's folder and one below
// Configuration. Their different texts for "Install" tell which was read: "Falsch" would mean the
// wrong one.
TEST(LauncherMessages, FileIsRelativeToTheLauncherNotToTheConfiguration)
{
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(
        folder.WriteText(L"Configuration\\Leafrun.properties",
                         L"MessagesFile=Messages\\German.properties\nLanguages=English\n" + Entries(L"English")));
    ASSERT_TRUE(folder.WriteText(L"Messages\\German.properties", L"Install=Installieren\n"));
    ASSERT_TRUE(folder.WriteText(L"Configuration\\Messages\\German.properties", L"Install=Falsch\n"));
    CLauncher launcher(folder.PathOf(L"start.exe"));

    ASSERT_TRUE(launcher.Load());
    EXPECT_EQ(launcher.Translate(L"Install"), L"Installieren");
    // The messages file has no entry for "Open", and a text without an entry comes back unchanged.
    EXPECT_EQ(launcher.Translate(L"Open"), L"Open");
}

// Separates the two steps: the configuration is complete and loads, and the failure appears only
// when the file it names is opened.
TEST(LauncherMessages, MissingMessagesFileFailsTheLoad)
{
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.WriteText(L"Configuration\\Leafrun.properties",
                                 kMessages + L"Languages=English\n" + Entries(L"English")));
    CLauncher launcher(folder.PathOf(L"start.exe"));
    EXPECT_TRUE(launcher.LoadConfiguration());
    EXPECT_FALSE(launcher.LoadMessages());
}

}
