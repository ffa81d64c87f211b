#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "checker/CheckMedium.h"
#include "checker/tests/CheckFixture.h"
#include "launcher/engine/LauncherTexts.h"
#include "launcher/tests/LabelBitmap.h"

namespace {

std::string Narrow(const std::wstring& text)
{
    // Cuts each unit down to one byte, so anything beyond ASCII comes out garbled. That is enough
    // for test output; file contents go through Utf8 instead.
    return std::string(text.begin(), text.end());
}

std::string Listed(const std::vector<std::wstring>& lines)
{
    std::string text;
    for (const std::wstring& line : lines)
        text += "  " + Narrow(line) + "\n";
    return text;
}

std::string Utf16(const std::wstring& text, bool bigEndian)
{
    // The mark comes first and in the same byte order as the text. An 'A' (0x0041) then becomes 00
    // 41 in big-endian order and 41 00 in little-endian order; surrogate pairs need no extra care,
    // as each half is a unit of its own.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const wchar_t character : text) {
        const char high = static_cast<char>(character >> 8);
        const char low = static_cast<char>(character & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::wstring Joined(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line + L"\n";
    return text;
}

std::string Utf8(const std::wstring& text)
{
    // The first call only asks for the size, the second fills the buffer. The length is passed
    // explicitly, so no terminating zero is counted or written, and an empty text gives an empty
    // result.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                        nullptr);
    return bytes;
}

std::string Utf8Lines(const std::vector<std::wstring>& lines)
{
    return Utf8(Joined(lines));
}

// The lines as UTF-8, but the one at `index` replaced by the bytes `line`.
std::string WithLine(const std::vector<std::wstring>& lines, size_t index, const std::string& line)
{
    std::string bytes;
    for (size_t current = 0; current < lines.size(); ++current)
        bytes += (current == index ? line : Utf8(lines[current])) + "\n";
    return bytes;
}

// A whole file replaced by `bytes`, and the report lines (infos included) it must give exactly,
// in order.
struct FileCase {
    // Also becomes the end of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the table.
    const char* Name;
    // Relative to the medium's root. It may name a file the fixture lacks, as the twin cases do,
    // which is then added.
    std::wstring File;
    std::string Bytes;
    std::vector<std::wstring> Lines;
};

class CheckerFileFault : public testing::TestWithParam<FileCase> {};

TEST_P(CheckerFileFault, GivesExactlyItsLines)
{
    const FileCase& fault = GetParam();
    CCheckFixture medium;
    ASSERT_TRUE(medium.WriteBytes(fault.File, fault.Bytes));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    std::vector<std::wstring> lines;
    // The fixture's size and its unsigned programs are no file's fault.
    const std::wstring unsignedInfo = L":0: info: not signed: Windows names its publisher as unknown";
    // The infos about missing signatures are recognised by their ending, since the file name
    // before it varies. The size is compared first because the subtraction is unsigned and would
    // wrap around for a shorter line. Both kinds of line are dropped here so that the cases need
    // not repeat them.
    for (const std::wstring& line : ReportLines(report, true)) {
        const bool unsignedProgram = line.size() > unsignedInfo.size() &&
                                     line.compare(line.size() - unsignedInfo.size(), unsignedInfo.size(), unsignedInfo) == 0;
        if (line.find(L"the manual is 2 files of") == std::wstring::npos && !unsignedProgram)
            lines.push_back(line);
    }
    EXPECT_EQ(lines, fault.Lines) << Listed(lines);
}

const std::wstring kLauncherMessages = L"Messages\\Launcher.properties";

// What a messages file with a byte-order mark and only the first launcher text gives.
std::vector<std::wstring> WithMarkLines()
{
    std::vector<std::wstring> lines = {kLauncherMessages + L":0: info: is UTF-8 with a byte-order mark"};
    const std::vector<std::wstring>& texts = LauncherTexts();
    // Starts at the second text because the case's file translates the first, "Select manual
    // language". If the order of LauncherTexts changes, the file's one line has to change with it.
    for (auto text = texts.begin() + 1; text != texts.end(); ++text)
        lines.push_back(kLauncherMessages + L":0: info: '" + *text +
                        L"' is not translated: the launcher shows it in English");
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckerFileFault,
    testing::Values(
        FileCase{"Utf8WithMark", kLauncherMessages,
                 "\xEF\xBB\xBF" + std::string("Select manual language=Choose\n"),
                 WithMarkLines()},
        FileCase{"Utf16LittleEndian", kLauncherMessages, Utf16(Joined(CCheckFixture::LauncherMessageLines()), false),
                 {L"Messages\\Launcher.properties:0: info: is UTF-16 little-endian (byte-order mark FF FE)"}},
        FileCase{"Utf16BigEndian", kLauncherMessages, Utf16(Joined(CCheckFixture::LauncherMessageLines()), true),
                 {L"Messages\\Launcher.properties:0: error: is UTF-16 big-endian (starts with FE FF), which the "
                  L"launcher cannot read: save it as UTF-8"}},
        FileCase{"ConfigurationBigEndian", L"Configuration\\Leafrun.properties",
                 Utf16(Joined(CCheckFixture::ConfigurationLines()), true),
                 {L"Configuration\\Leafrun.properties:0: error: is UTF-16 big-endian (starts with FE FF), which "
                  L"the launcher cannot read: save it as UTF-8"}},
        FileCase{"LabelNotABitmap", L"Pictures\\label.bmp", "GIF89a not a bitmap",
                 {L"Configuration\\Leafrun.properties:3: error: 'Pictures\\label.bmp' is not a bitmap the "
                  L"launcher can load: the launcher leaves English out of its list"}},
        FileCase{"LabelOfOtherSize", L"Pictures\\label_on.bmp", SolidBitmapFile(120, 24, RGB(1, 2, 3)),
                 {L"Configuration\\Leafrun.properties:4: info: 'Pictures\\label_on.bmp' is 120 x 24 pixels; "
                  L"the list draws 200 x 20"}},
        FileCase{"LabelWithAlpha", L"Pictures\\label.bmp", AlphaBitmapFile(200, 20, RGB(0, 80, 160), 0),
                 {L"Configuration\\Leafrun.properties:3: warning: 'Pictures\\label.bmp' has an alpha channel that makes "
                  L"2000 of its pixels transparent or partly so, which the programs do not use: they draw every pixel "
                  L"opaque, in the colour it holds"}},
        FileCase{"InstallerNotAProgram", L"Setup\\Leafset.exe", "#!/bin/sh\n",
                 {L"Configuration\\Leafrun.properties:6: error: 'Setup\\Leafset.exe' is not a program: "
                  L"Install would say \"Installer not launched.\""}},
        FileCase{"BlanksKeptOnlyBeforeAComment", kLauncherMessages,
                 "Select manual language=Choose\nInstall=Install\nOpen=Open   ;kept\nQuit=Quit  \r\n"
                 "Error=Error\nInstaller not found.=Installer not found.\n"
                 "Installer not launched.=Installer not launched.\nInformation=Information\n"
                 "Install completed.=Install completed.\nDocument not found.=Document not found.\n"
                 "Document not opened.=Document not opened.\r\n",
                 {L"Messages\\Launcher.properties:4: info: the blanks at the end of the translation of 'Quit' "
                  L"are dropped; end the line with ';' to keep them"}},
        FileCase{"LaterValueWins", L"Setup\\Leafset.properties",
                 "Version=0\n" + std::string("CompanyName=A\nProductName=B\nModelName=C\nMessagesFile=Messages.properties\n"
                 "SourceDirectory=..\\Manual\nInstallDirectory=Fixture\nManualName=M\nVersion=2\n"
                 "RequireSpace=4096\nAdministrator=false\n"),
                 {L"Setup\\Leafset.properties:1: warning: 'Version' is given again on line 9, which wins"}},
        FileCase{"RepeatedLauncherKey", L"Configuration\\Leafrun.properties",
                 Utf8Lines(CCheckFixture::ConfigurationLines()) + "MessagesFile=Messages\\Launcher.properties\n",
                 {L"Configuration\\Leafrun.properties:1: warning: 'MessagesFile' is given again on line 7, which wins"}},
        FileCase{"SettingsSavedAsAnsi", L"Setup\\Leafset.properties",
                 WithLine(CCheckFixture::SettingsLines(), 7, "ManualName=Manuel \xC9" "dition"),
                 {L"Setup\\Leafset.properties:8: error: not UTF-8: saved as ANSI? The installer reads this line as "
                  L"'ManualName=Manuel \xFFFD" L"dition'; save the file as UTF-8"}},
        FileCase{"MessagesSavedAsAnsi", kLauncherMessages,
                 WithLine(CCheckFixture::LauncherMessageLines(), 2, "Open=\xD6" "ffnen"),
                 {L"Messages\\Launcher.properties:3: error: not UTF-8: saved as ANSI? The launcher reads this line "
                  L"as 'Open=\xFFFD" L"ffnen'; save the file as UTF-8"}},
        FileCase{"ReplacementCharacterInUtf8", kLauncherMessages,
                 WithLine(CCheckFixture::LauncherMessageLines(), 2, "Open=\xEF\xBF\xBD" "ffnen"),
                 {}},
        FileCase{"TwinCodeOfNoLocale", L"Configuration\\Leafrun_FR.properties",
                 Utf8Lines(CCheckFixture::ConfigurationLines()),
                 {L"Configuration\\Leafrun_FR.properties:0: error: no locale of this system has the language code "
                  L"'FR', so no user ever reads this file: the code is three letters, such as ENU, FRA or DEU"}},
        FileCase{"InstallerTwinCodeOfNoLocale", L"Setup\\Leafset_French.properties",
                 Utf8Lines(CCheckFixture::SettingsLines()),
                 {L"Setup\\Leafset_French.properties:0: error: no locale of this system has the language code "
                  L"'French', so no user ever reads this file: the code is three letters, such as ENU, FRA or DEU"}},
        FileCase{"TwinCodeOfThreeLettersNoLocaleReads", L"Setup\\Leafset_QQX.properties",
                 Utf8Lines(CCheckFixture::SettingsLines()),
                 {L"Setup\\Leafset_QQX.properties:0: error: no locale of this system has the language code "
                  L"'QQX', so no user ever reads this file: the code is three letters, such as ENU, FRA or DEU"}}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.Name); });

TEST(CheckerMissingFiles, AreErrorsOfTheFileThatNamesThem)
{
    CCheckFixture medium;
    // The configuration stays in place, so the checker still learns from it which messages file
    // and which installer to look for.
    ASSERT_TRUE(medium.Remove(L"start.exe"));
    ASSERT_TRUE(medium.Remove(L"Messages\\Launcher.properties"));
    ASSERT_TRUE(medium.Remove(L"Setup\\Leafset.properties"));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    const std::vector<std::wstring> expected = {
        L"start.exe:0: error: is missing: the medium has no launcher for the user to start",
        L"Messages\\Launcher.properties:0: error: cannot be read: the launcher would close without a word",
        L"Setup\\Leafset.properties:0: error: cannot be read: the installer would fail: Install shows \"No "
        L"destination.\" and closes, Uninstall closes without a word",
        L"Setup\\Leafset.exe:0: info: not signed: Windows names its publisher as unknown"};
    EXPECT_EQ(ReportLines(report, true), expected) << Listed(ReportLines(report, true));
}

TEST(CheckerLocalizedTwins, AreCheckedUnderTheirOwnNames)
{
    CCheckFixture medium;
    std::vector<std::wstring> configuration = CCheckFixture::ConfigurationLines();
    configuration[5] = L"Languages_English.InstallerFile=";
    ASSERT_TRUE(medium.WriteLines(L"Configuration\\Leafrun_DEU.properties", configuration));
    std::vector<std::wstring> settings = CCheckFixture::SettingsLines();
    settings[8] = L"Version=3 ;erste Ausgabe";
    ASSERT_TRUE(medium.WriteLines(L"Setup\\Leafset_DEU.properties", settings));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    const std::vector<std::wstring> expected = {
        L"Configuration\\Leafrun_DEU.properties:6: error: Languages_English.InstallerFile is empty: the "
        L"launcher would close without a word",
        // The twins name the fixture's English messages for German users.
        L"Messages\\Launcher.properties:0: warning: every text is still the English one, as in the template, though "
        L"the file is read for German (Configuration\\Leafrun_DEU.properties): German users would see the launcher "
        L"in English; translate the file",
        L"Setup\\Leafset_DEU.properties:9: error: Version is not a plain number: '3 ' (a comment after the "
        L"value keeps the blank before ';'): the installer would fail: Install shows \"No destination.\" and "
        L"closes, Uninstall closes without a word",
        L"Setup\\Messages.properties:0: warning: every text is still the English one, as in the template, though the "
        L"file is read for German (Setup\\Leafset_DEU.properties): German users would see the installer in English; "
        L"translate the file"};
    // Infos are left out of the comparison but listed when it fails, to show what else the checker
    // found.
    EXPECT_EQ(ReportLines(report), expected) << Listed(ReportLines(report, true));
}

// A twin's code is read by the locales whose own code it is and by those whose language's default
// region has it (the programs try both, in that order).
struct TwinReaderCase {
    const char* Name;
    // The path from the medium's root; the folder it starts with decides whether the twin gets the
    // launcher's or the installer's lines.
    const wchar_t* Twin;
    // Locales that must be named ahead of the words about the default region, as users of the code
    // in their own right.
    std::vector<const wchar_t*> Own;
    // Locales that must not be named there, though they may still be in the fallback part.
    std::vector<const wchar_t*> NotOwn;
    // Locales that must be named in the fallback part. An empty list in any of the three checks
    // nothing.
    std::vector<const wchar_t*> Fallback;
};

class CheckerTwinReaders : public testing::TestWithParam<TwinReaderCase> {};

TEST_P(CheckerTwinReaders, NameTheLocalesThatReadThem)
{
    const TwinReaderCase& twinCase = GetParam();
    CCheckFixture medium;
    const bool launcher = std::wstring(twinCase.Twin).rfind(L"Configuration\\", 0) == 0;
    ASSERT_TRUE(medium.WriteLines(twinCase.Twin, launcher ? CCheckFixture::ConfigurationLines()
                                                          : CCheckFixture::SettingsLines()));
    // Translated in part, as the twin's language would have them.
    ASSERT_TRUE(medium.ReplaceLine(L"Messages\\Launcher.properties", L"Quit=", L"Quit=Fin"));
    // One translated text in a file is enough to avoid the warning that every text is still
    // English, which would break the expectation of an empty report below. Both messages files are
    // changed for every case, so the table need not say which one its twin uses.
    ASSERT_TRUE(medium.ReplaceLine(L"Setup\\Messages.properties", L"OK=", L"OK=Bien"));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    EXPECT_EQ(ReportLines(report), std::vector<std::wstring>()) << Listed(ReportLines(report, true));
    const std::wstring prefix = std::wstring(twinCase.Twin) + L":0: info: read for ";
    std::wstring twin;
    for (const std::wstring& line : ReportLines(report, true)) {
        if (line.rfind(prefix, 0) == 0)
            twin = line;
    }
    ASSERT_FALSE(twin.empty()) << Listed(ReportLines(report, true));
    // Splits the info at the words about the default region. For the code fra, fr-FR has to stand
    // before them and fr-CA after them. If the words are missing, the whole line counts as the own
    // part and the fallback is empty, so a case that lists fallback locales fails.
    const size_t fallbackStart = twin.find(L"default region has the code");
    const std::wstring own = twin.substr(0, fallbackStart);
    const std::wstring fallback = fallbackStart == std::wstring::npos ? std::wstring() : twin.substr(fallbackStart);
    for (const wchar_t* locale : twinCase.Own)
        EXPECT_NE(own.find(locale), std::wstring::npos) << Narrow(locale) << " in " << Narrow(twin);
    for (const wchar_t* locale : twinCase.NotOwn)
        EXPECT_EQ(own.find(locale), std::wstring::npos) << Narrow(locale) << " in " << Narrow(twin);
    for (const wchar_t* locale : twinCase.Fallback)
        EXPECT_NE(fallback.find(locale), std::wstring::npos) << Narrow(locale) << " in " << Narrow(twin);
}

// The code fra is in lower case and FRC in upper case, and both must be recognised. Canadian
// French has a code of its own, so fr-CA is an own reader of FRC but only a fallback reader of
// FRA. The Spanish code is tried for both programs, as each has its own kind of twin.
INSTANTIATE_TEST_SUITE_P(
    Codes, CheckerTwinReaders,
    testing::Values(
        TwinReaderCase{"FrenchOfFrance", L"Setup\\Leafset_fra.properties", {L"fr-FR"}, {L"fr-CA"}, {L"fr-CA", L"fr-BE"}},
        TwinReaderCase{"FrenchOfCanada", L"Setup\\Leafset_FRC.properties", {L"fr-CA"}, {L"fr-FR"}, {}},
        // Spanish's default region is the traditional sort of Spain, a code no user has as their own.
        TwinReaderCase{"SpanishDefaultRegion", L"Setup\\Leafset_ESP.properties", {}, {L"es-ES"},
                       {L"es-ES", L"es-CO", L"es-MX"}},
        TwinReaderCase{"LauncherSpanishDefaultRegion", L"Configuration\\Leafrun_ESP.properties", {}, {},
                       {L"es-ES", L"es-MX"}}),
    [](const testing::TestParamInfo<TwinReaderCase>& info) { return std::string(info.param.Name); });

TEST(CheckerMissingFiles, AStartExeThatIsNoProgram)
{
    CCheckFixture medium;
    // The file exists but holds a script, so the error must differ from the one for a missing
    // start.exe.
    ASSERT_TRUE(medium.WriteBytes(L"start.exe", "#!/bin/sh\n"));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    const std::vector<std::wstring> expected = {
        L"start.exe:0: error: is not a program: the user could not start the launcher"};
    EXPECT_EQ(ReportLines(report), expected) << Listed(ReportLines(report, true));
}

// The baseline of the other tests: their exact lists can only hold if the unchanged fixture gives
// no warning or error of its own.
TEST(CheckerCleanFixture, HasNoErrorsOrWarnings)
{
    CCheckFixture medium;
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    EXPECT_EQ(ReportLines(report), std::vector<std::wstring>()) << Listed(ReportLines(report, true));
    ASSERT_FALSE(report.Summary().empty());
    // The second summary line is the first language's; it joins what the configuration names, the
    // manual and the installer, with the name and version from the installer's settings.
    EXPECT_NE(report.Summary()[1].find(L"English: Open shows Manual\\index.html; Install runs "
                                       L"Setup\\Leafset.exe, which installs 'Fixture Manual' version 3"),
              std::wstring::npos)
        << Narrow(report.Summary()[1]);
}

}  // namespace
