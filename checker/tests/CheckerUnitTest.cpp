/*
 * Tests the checker's parts inside the test process: finding placeholders, measuring captions,
 * tracing a properties file's entries back to their lines, and the built-in English texts. The
 * small tests keep their input in tables or scratch folders. The last two read the demonstration
 * medium instead, so an edit to its files can fail them while the checker stays the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/CheckMedium.h"
#include "checker/CheckMessages.h"
#include "checker/CheckTextFit.h"
#include "checker/EnglishTexts.h"
#include "checker/PropertiesSource.h"
#include "common/PropertyMap.h"
#include "common/ReadPropertiesFile.h"
#include "installer/contract/InstallerContract.h"
#include "installer/engine/InstallerTexts.h"
#include "launcher/engine/LauncherTexts.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScratchFolder.h"

namespace {

TEST(CheckerPlaceholders, AreTakenInOrderAsTheProgramsFillThem)
{
    // Of the conversions here, %s and %.1f are taken as placeholders, while %d and %.2f count as
    // plain text. A doubled percent sign is consumed as a pair, so "%%s is %s" yields one %s and
    // not two, and a percent sign at the very end yields nothing.
    const struct {
        std::wstring Text;
        std::vector<std::wstring> Placeholders;
    } cases[] = {
        {L"No destination.", {}},
        {L"Can not copy \"%s\" to \"%s\".", {L"%s", L"%s"}},
        {L"%s [%.1f MB]", {L"%s", L"%.1f"}},
        {L"%.1f MB: %s", {L"%.1f", L"%s"}},
        {L"100%% done %d %.2f", {}},
        {L"%%s is %s", {L"%s"}},
        {L"ends in %", {}},
    };
    for (const auto& one : cases)
        EXPECT_EQ(PlaceholdersOf(one.Text), one.Placeholders) << std::string(one.Text.begin(), one.Text.end());
}

// The fit of a caption is measured against the room the contract it is given names, not against
// numbers of the checker's own: the same translation fits the installer's buttons and is warned of
// once the contract's buttons are narrower.
TEST(CheckerTextFit, MeasuresAgainstTheRoomsOfTheContractItIsGiven)
{
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"Messages.properties", "Cancel=Abbrechen\n"));
    CPropertiesSource source;
    ASSERT_TRUE(source.Open(folder.PathOf(L"Messages.properties")));
    // A copy, so that narrowing its buttons does not reach the installer's own contract, which the
    // first case measures against.
    ProgramContract narrower = InstallerContract();
    for (TextPlace& place : narrower.Places) {
        if (place.Fit == TextFit::PaintedButton)
            place.Room = [](const TEXTMETRICW& metrics) { return SIZE{40, metrics.tmHeight}; };
    }
    const struct {
        const char* Name;
        const ProgramContract& Contract;
        const wchar_t* Finding;  // null: it fits
    } cases[] = {
        {"the installer's own", InstallerContract(), nullptr},
        {"buttons of 40 pixels", narrower,
         L"the translation of 'Cancel' does not fit its button: it is "},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.Name);
        CCheckReport report;
        CheckTextFit(source, L"Messages.properties", one.Contract, report);
        ASSERT_EQ(report.Findings().size(), one.Finding ? 1u : 0u);
        if (one.Finding) {
            const std::wstring& text = report.Findings()[0].Text;
            // The measured width depends on the font, so the message is compared up to "it is "
            // and then searched for the room of 40, never matched as a whole.
            EXPECT_EQ(text.rfind(one.Finding, 0), 0u) << leaftest::ToUtf8(text);
            EXPECT_NE(text.find(L"the button has room for 40,"), std::wstring::npos) << leaftest::ToUtf8(text);
        }
    }
}

TEST(CheckerPropertiesSource, NamesTheLineOfTheEntryThatCounts)
{
    leaftest::CScratchFolder folder;
    const std::string longLine = "Long=" + std::string(1495, 'x');  // 1500 units: read as two pieces
    ASSERT_TRUE(folder.Write(L"a.properties", "\xEF\xBB\xBF; note\r\nA=1\r\n\r\n[Install]\nB=2\nA=3 ;again\n" +
                                                  longLine + "\nC=x=y\n"));
    CPropertiesSource source;
    ASSERT_TRUE(source.Open(folder.PathOf(L"a.properties")));
    EXPECT_TRUE(source.IsReadable());
    EXPECT_EQ(source.Encoding(), TextEncoding::Utf8WithMark);
    EXPECT_EQ(source.LineOf(L"A"), 6u);
    EXPECT_EQ(source.Map().Get(L"A"), L"3 ");
    EXPECT_EQ(source.TextOf(L"A"), L"A=3 ;again");
    EXPECT_EQ(source.LineOf(L"B"), 5u);
    EXPECT_EQ(source.LineOf(L"Long"), 7u);
    EXPECT_EQ(source.LineOf(L"C"), 8u);
    EXPECT_EQ(source.LineOf(L"[Install]"), 0u);
    EXPECT_EQ(source.LineOf(L"Missing"), 0u);
}

TEST(CheckerPropertiesSource, MissingAndBigEndianFiles)
{
    leaftest::CScratchFolder folder;
    CPropertiesSource missing;
    EXPECT_FALSE(missing.Open(folder.PathOf(L"none.properties")));
    // The length of 8 is given because the text holds zero bytes, and the constructor would
    // otherwise stop at the first. The final 1 is a literal of its own so that it does not become
    // part of the octal escape before it.
    ASSERT_TRUE(folder.Write(L"be.properties", std::string("\xFE\xFF\0A\0=\0" "1", 8)));
    CPropertiesSource bigEndian;
    ASSERT_TRUE(bigEndian.Open(folder.PathOf(L"be.properties")));
    EXPECT_FALSE(bigEndian.IsReadable());
    EXPECT_EQ(bigEndian.Encoding(), TextEncoding::Utf16BigEndian);
}

// Every text has plain English with its key's placeholders, and the demonstration medium's English
// messages say just that: the assembler's templates and the demonstration speak alike.
TEST(CheckerEnglishTexts, CoverEveryTextAndAreTheDemosEnglish)
{
    const struct {
        const std::vector<std::wstring>& Texts;
        const wchar_t* DemoFile;
    } programs[] = {{LauncherTexts(), L"demo\\medium\\Messages\\Launcher_English.properties"},
                    {InstallerTexts(), L"demo\\medium\\Setup\\English\\Messages.properties"}};
    for (const auto& program : programs) {
        PropertyMap demo;
        ASSERT_TRUE(ReadPropertiesFile(leaftest::ToWindowsPath(CHECKER_PROJECT_SOURCE_DIR) + L"\\" + program.DemoFile, demo));
        for (const std::wstring& text : program.Texts) {
            SCOPED_TRACE(leaftest::ToUtf8(text));
            EXPECT_TRUE(HasEnglishText(text));
            EXPECT_EQ(PlaceholdersOf(EnglishText(text)), PlaceholdersOf(text));
            EXPECT_EQ(demo.Get(text), EnglishText(text));
        }
    }
}

TEST(CheckerDemoMedium, ChecksCleanWithEveryLanguageSummed)
{
    CCheckReport report;
    CheckMedium(leaftest::ToWindowsPath(CHECKER_DEMO_MEDIUM), report);
    for (const Finding& finding : report.Findings())
        EXPECT_EQ(finding.Level, Severity::Info)
            << std::string(finding.File.begin(), finding.File.end()) << ":" << finding.Line;
    // Three configuration files, each with three languages.
    ASSERT_EQ(report.Summary().size(), 12u);
    // The 12 lines are 3 files times 4: one for each of the three languages and one ahead of them,
    // which is why the first file's English line is at index 1.
    EXPECT_NE(report.Summary()[1].find(L"English: Open shows Manual\\English\\index.html; Install runs "
                                       L"Setup\\English\\Leafset.exe, which installs 'WX-20 User Manual' "
                                       L"version 1"),
              std::wstring::npos);
}

}  // namespace
