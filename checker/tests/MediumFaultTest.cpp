#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/CheckMedium.h"
#include "checker/tests/CheckFixture.h"

namespace {

const wchar_t kConfiguration[] = L"Configuration\\Leafrun.properties";
const wchar_t kSettings[] = L"Setup\\Leafset.properties";
const wchar_t kLauncherMessages[] = L"Messages\\Launcher.properties";
const wchar_t kInstallerMessages[] = L"Setup\\Messages.properties";

// A report line: its start "file:line: level: " and a piece of its text.
struct Expected {
    std::wstring File;
    size_t Line;
    const wchar_t* Level;
    std::wstring Fragment;
};

struct FaultCase {
    const char* Name;
    std::wstring File;
    std::wstring LineStart;    // the line of File to replace
    std::wstring Replacement;  // empty: the line is removed
    std::vector<Expected> Findings;  // every error and warning, or the info looked for
};

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

bool Matches(const std::wstring& line, const Expected& expected)
{
    const std::wstring start =
        expected.File + L":" + std::to_wstring(expected.Line) + L": " + expected.Level + L": ";
    return line.rfind(start, 0) == 0 && line.find(expected.Fragment, start.size()) != std::wstring::npos;
}

std::string Listed(const std::vector<std::wstring>& lines)
{
    std::string text;
    for (const std::wstring& line : lines)
        text += "  " + Narrow(line) + "\n";
    return text;
}

// Every expected line is in the report; without infos, the report has no other errors or warnings.
void ExpectFindings(const CCheckReport& report, const std::vector<Expected>& findings)
{
    bool onlyInfos = true;
    for (const Expected& expected : findings)
        onlyInfos = onlyInfos && std::wstring(expected.Level) == L"info";
    const std::vector<std::wstring> lines = ReportLines(report, onlyInfos);
    for (const Expected& expected : findings) {
        bool found = false;
        for (const std::wstring& line : lines)
            found = found || Matches(line, expected);
        EXPECT_TRUE(found) << "missing " << Narrow(expected.File) << ":" << expected.Line << ": "
                           << Narrow(expected.Level) << ": ..." << Narrow(expected.Fragment)
                           << "...\nreport:\n" << Listed(lines);
    }
    if (onlyInfos)
        EXPECT_EQ(report.Count(Severity::Error) + report.Count(Severity::Warning), 0u)
            << Listed(ReportLines(report));
    else
        EXPECT_EQ(lines.size(), findings.size()) << Listed(lines);
}

class CheckerMediumFault : public testing::TestWithParam<FaultCase> {};

TEST_P(CheckerMediumFault, IsReportedAtItsLine)
{
    const FaultCase& fault = GetParam();
    CCheckFixture medium;
    ASSERT_TRUE(medium.ReplaceLine(fault.File, fault.LineStart, fault.Replacement));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    ExpectFindings(report, fault.Findings);
}

const wchar_t kCloses[] = L"the launcher would close without a word";
const wchar_t kInstallerCloses[] = L"the installer would close without a word";

INSTANTIATE_TEST_SUITE_P(
    LauncherConfiguration, CheckerMediumFault,
    testing::Values(
        FaultCase{"EmptyMessagesFile", kConfiguration, L"MessagesFile=", L"MessagesFile=",
                  {{kConfiguration, 1, L"error", std::wstring(L"MessagesFile is empty: ") + kCloses}}},
        FaultCase{"NoMessagesFile", kConfiguration, L"MessagesFile=", L"",
                  {{kConfiguration, 0, L"error", L"MessagesFile is missing"}}},
        FaultCase{"MessagesFileWithBlank", kConfiguration, L"MessagesFile=",
                  L"MessagesFile =Messages\\Launcher.properties",
                  {{kConfiguration, 0, L"error", L"MessagesFile is missing"},
                   {kConfiguration, 1, L"warning", L"blanks around a key belong to it"}}},
        FaultCase{"NoLanguages", kConfiguration, L"Languages=", L"",
                  {{kConfiguration, 0, L"error", L"Languages is missing"},
                   {kConfiguration, 2, L"warning", L"'Languages_English.LabelFile' is ignored"},
                   {kConfiguration, 3, L"warning", L"'Languages_English.SelectedLabelFile' is ignored"},
                   {kConfiguration, 4, L"warning", L"'Languages_English.DocumentFile' is ignored"},
                   {kConfiguration, 5, L"warning", L"'Languages_English.InstallerFile' is ignored"}}},
        FaultCase{"BlankLanguages", kConfiguration, L"Languages=", L"Languages=   ",
                  {{kConfiguration, 2, L"error", L"Languages lists no language"},
                   {kConfiguration, 3, L"warning", L"is ignored"},
                   {kConfiguration, 4, L"warning", L"is ignored"},
                   {kConfiguration, 5, L"warning", L"is ignored"},
                   {kConfiguration, 6, L"warning", L"is ignored"}}},
        FaultCase{"NoLabelFile", kConfiguration, L"Languages_English.LabelFile=", L"",
                  {{kConfiguration, 2, L"error", L"Languages_English.LabelFile is missing"}}},
        FaultCase{"EmptySelectedLabelFile", kConfiguration, L"Languages_English.SelectedLabelFile=",
                  L"Languages_English.SelectedLabelFile=",
                  {{kConfiguration, 4, L"error", L"Languages_English.SelectedLabelFile is empty"}}},
        FaultCase{"EmptyDocumentFile", kConfiguration, L"Languages_English.DocumentFile=",
                  L"Languages_English.DocumentFile=",
                  {{kConfiguration, 5, L"error", L"Languages_English.DocumentFile is empty"}}},
        FaultCase{"NoInstallerFile", kConfiguration, L"Languages_English.InstallerFile=", L"",
                  {{kConfiguration, 2, L"error", L"Languages_English.InstallerFile is missing"}}},
        FaultCase{"LanguageWithoutKeys", kConfiguration, L"Languages=", L"Languages=English French",
                  {{kConfiguration, 2, L"error", L"Languages_French.LabelFile is missing"},
                   {kConfiguration, 2, L"error", L"Languages_French.SelectedLabelFile is missing"},
                   {kConfiguration, 2, L"error", L"Languages_French.DocumentFile is missing"},
                   {kConfiguration, 2, L"error", L"Languages_French.InstallerFile is missing"}}},
        FaultCase{"CommaSeparatedLanguages", kConfiguration, L"Languages=", L"Languages=English,German",
                  {{kConfiguration, 2, L"error", L"Languages_English,German.LabelFile is missing"},
                   {kConfiguration, 2, L"error", L"Languages_English,German.SelectedLabelFile is missing"},
                   {kConfiguration, 2, L"error", L"Languages_English,German.DocumentFile is missing"},
                   {kConfiguration, 2, L"error", L"Languages_English,German.InstallerFile is missing"},
                   {kConfiguration, 3, L"warning", L"is ignored"},
                   {kConfiguration, 4, L"warning", L"is ignored"},
                   {kConfiguration, 5, L"warning", L"is ignored"},
                   {kConfiguration, 6, L"warning", L"is ignored"}}},
        FaultCase{"MissingLabelPicture", kConfiguration, L"Languages_English.LabelFile=",
                  L"Languages_English.LabelFile=Pictures\\gone.bmp",
                  {{kConfiguration, 3, L"error",
                    L"'Pictures\\gone.bmp' does not exist: the launcher leaves English out of its list"}}},
        FaultCase{"MissingDocument", kConfiguration, L"Languages_English.DocumentFile=",
                  L"Languages_English.DocumentFile=Manual\\gone.html",
                  {{kConfiguration, 5, L"error", L"Open would say \"Document not found.\""}}},
        FaultCase{"MissingInstaller", kConfiguration, L"Languages_English.InstallerFile=",
                  L"Languages_English.InstallerFile=Setup\\Gone.exe",
                  {{kConfiguration, 6, L"error", L"Install would say \"Installer not found.\""}}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    InstallerSettings, CheckerMediumFault,
    testing::Values(
        FaultCase{"EmptyCompanyName", kSettings, L"CompanyName=", L"CompanyName=",
                  {{kSettings, 1, L"error", std::wstring(L"CompanyName is empty: ") + kInstallerCloses}}},
        FaultCase{"NoProductName", kSettings, L"ProductName=", L"",
                  {{kSettings, 0, L"error", L"ProductName is missing"}}},
        FaultCase{"EmptyModelName", kSettings, L"ModelName=", L"ModelName=",
                  {{kSettings, 3, L"error", L"ModelName is empty"}}},
        FaultCase{"EmptyMessagesFile", kSettings, L"MessagesFile=", L"MessagesFile=",
                  {{kSettings, 5, L"error", L"MessagesFile is empty"}}},
        FaultCase{"NoSourceDirectory", kSettings, L"SourceDirectory=", L"",
                  {{kSettings, 0, L"error", L"SourceDirectory is missing"}}},
        FaultCase{"EmptyInstallDirectory", kSettings, L"InstallDirectory=", L"InstallDirectory=",
                  {{kSettings, 7, L"error", L"InstallDirectory is empty"}}},
        FaultCase{"EmptyManualName", kSettings, L"ManualName=", L"ManualName=",
                  {{kSettings, 8, L"error", L"ManualName is empty"}}},
        FaultCase{"NoVersion", kSettings, L"Version=", L"",
                  {{kSettings, 0, L"error", L"Version is missing"}}},
        FaultCase{"ZeroVersion", kSettings, L"Version=", L"Version=0",
                  {{kSettings, 9, L"error", L"Version is 0, which counts as not set"}}},
        FaultCase{"NegativeVersion", kSettings, L"Version=", L"Version=-2",
                  {{kSettings, 9, L"error", L"Version must be greater than 0: '-2'"}}},
        FaultCase{"VersionWithComment", kSettings, L"Version=", L"Version=3 ;first release",
                  {{kSettings, 9, L"error",
                    L"Version is not a plain number: '3 ' (a comment after the value keeps the blank "
                    L"before ';')"}}},
        FaultCase{"VersionInWords", kSettings, L"Version=", L"Version=three",
                  {{kSettings, 9, L"error", L"Version is not a plain number: 'three': "}}},
        FaultCase{"ZeroRequireSpace", kSettings, L"RequireSpace=", L"RequireSpace=0",
                  {{kSettings, 13, L"error", L"RequireSpace is 0"}}},
        FaultCase{"RequireSpaceWithUnit", kSettings, L"RequireSpace=", L"RequireSpace=1MB",
                  {{kSettings, 13, L"error", L"RequireSpace is not a plain number: '1MB'"}}},
        FaultCase{"NoRequireSpace", kSettings, L"RequireSpace=", L"",
                  {{kSettings, 0, L"error", L"RequireSpace is missing"}}},
        FaultCase{"CapitalisedTruthValue", kSettings, L"Administrator=", L"Administrator=True",
                  {{kSettings, 4, L"warning", L"'True' is read as true"}}},
        FaultCase{"UnlistableSource", kSettings, L"SourceDirectory=", L"SourceDirectory=..\\Nowhere",
                  {{kSettings, 6, L"error", L"cannot be listed: installing would say \"Can not read"}}},
        FaultCase{"ShortcutTargetMissing", kSettings, L"ShortcutFile=", L"ShortcutFile=start.html",
                  {{kSettings, 10, L"error", L"'start.html' is not in the source tree"}}},
        FaultCase{"InstallIntoDestination", kSettings, L"InstallDirectory=", L"InstallDirectory=.",
                  {{kSettings, 7, L"error", L"a folder uninstalling refuses to remove"}}},
        FaultCase{"InstallIntoParent", kSettings, L"InstallDirectory=", L"InstallDirectory=..",
                  {{kSettings, 7, L"error", L"a folder uninstalling refuses to remove"}}},
        FaultCase{"LongPathInstallDirectory", kSettings, L"InstallDirectory=",
                  L"InstallDirectory=\\\\?\\C:\\users\\Public\\Desktop",
                  {{kSettings, 7, L"error", L"is a network, device or \\\\?\\ path: the installer would close"}}},
        FaultCase{"DeviceInstallDirectory", kSettings, L"InstallDirectory=", L"InstallDirectory=Manuals\\NUL",
                  {{kSettings, 7, L"error", L"a name that a folder cannot hold: 'NUL'"}}},
        FaultCase{"DriveRelativeInstallDirectory", kSettings, L"InstallDirectory=", L"InstallDirectory=C:Manuals",
                  {{kSettings, 7, L"error", L"names a drive without its root"}}},
        FaultCase{"AbsoluteShortcutName", kSettings, L"DesktopShortcutName=",
                  L"DesktopShortcutName=C:\\Users\\notes.txt",
                  {{kSettings, 11, L"error", L"is not a name below the shortcut folder"}}},
        FaultCase{"ClimbingShortcutName", kSettings, L"StartMenuShortcutName=",
                  L"StartMenuShortcutName=..\\..\\notes.lnk",
                  {{kSettings, 12, L"error", L"climbs out of its folder with '..'"}}},
        FaultCase{"ShortcutNameWithoutLnk", kSettings, L"DesktopShortcutName=", L"DesktopShortcutName=Guide",
                  {{kSettings, 11, L"error", L"does not end in .lnk"}}},
        FaultCase{"TooLittleSpace", kSettings, L"RequireSpace=", L"RequireSpace=10",
                  {{kSettings, 13, L"warning", L"is less than the manual's"}}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

// A manual of empty files installs a record that no later run accepts: the installer refuses it.
TEST(CheckerEmptyManual, IsReportedAtSourceDirectory)
{
    CCheckFixture medium;
    ASSERT_TRUE(medium.WriteBytes(L"Empty\\index.html", ""));
    ASSERT_TRUE(medium.ReplaceLine(kSettings, L"SourceDirectory=", L"SourceDirectory=..\\Empty"));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    ExpectFindings(report, {{kSettings, 6, L"error", L"holds no bytes: installing would stop with \"Can not read"}});
}

INSTANTIATE_TEST_SUITE_P(
    MessagesFiles, CheckerMediumFault,
    testing::Values(
        FaultCase{"PlaceholderLost", kInstallerMessages, L"Can not read", L"Can not read \"%s\".=Unreadable.",
                  {{kInstallerMessages, 5, L"error",
                    L"has the placeholders none where the text has %s"}}},
        FaultCase{"PlaceholdersSwapped", kInstallerMessages, L"%s [%.1f MB]", L"%s [%.1f MB]=%.1f MB: %s",
                  {{kInstallerMessages, 16, L"error",
                    L"has the placeholders %.1f %s where the text has %s %.1f"}}},
        FaultCase{"FullStopMissing", kLauncherMessages, L"Install completed.", L"Install completed=Done",
                  {{kLauncherMessages, 9, L"warning",
                    L"'Install completed' is not a text the launcher looks up (the full stop of "
                    L"'Install completed.' is missing)"}}},
        FaultCase{"UntranslatedText", kLauncherMessages, L"Quit=", L"",
                  {{kLauncherMessages, 0, L"info", L"'Quit' is not translated: the launcher shows it in English"}}},
        FaultCase{"TrailingBlanksDropped", kLauncherMessages, L"Open=", L"Open=Open   ",
                  {{kLauncherMessages, 3, L"info", L"the blanks at the end of the translation of 'Open' are dropped"}}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

}  // namespace
