/*
 * Damages a well-formed installation medium in a chosen place, runs the checker on it and compares
 * the report with the lines that the damage should cause. CCheckFixture supplies the medium; edits
 * have to be made before CheckMedium reads it from Root() and fills a CCheckReport. The tests are
 * mostly tables: a struct of parameters feeds one TEST_P body, and ExpectFindings judges the
 * report. Later suites cover messages files read in another language, two installers side by side,
 * path lengths and the summary. Expected line numbers count lines after the edit, so the tables
 * depend on the order of lines in the fixture's files.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checker/CheckMedium.h"
#include "checker/tests/CheckFixture.h"
#include "installer/engine/CanonicalPath.h"
#include "installer/engine/InstallerTexts.h"
#include "tests/driver/FileSystem.h"

namespace {

// Paths below the medium's root. The same constant names the file to edit and the file expected at
// the start of a report line, so its spelling has to be the one the checker prints, backslashes
// included.
const wchar_t kConfiguration[] = L"Configuration\\Leafrun.properties";
const wchar_t kSettings[] = L"Setup\\Leafset.properties";
const wchar_t kLauncherMessages[] = L"Messages\\Launcher.properties";
const wchar_t kInstallerMessages[] = L"Setup\\Messages.properties";

// A report line: its start "file:line: level: " and a piece of its text.
struct Expected {
    // Compared character by character with the start of the report line, so case and backslashes
    // count.
    std::wstring File;
    // Counted from 1 in the file as it stands after the edit. It is 0 where the finding belongs to
    // no line, such as a key that was removed or a remark about a whole messages file.
    size_t Line;
    // One of the report's level words: error, warning or info. ExpectFindings compares it with
    // info to decide how strictly it judges the report.
    const wchar_t* Level;
    // May be any part of the text after the level. Pieces that depend on the PC, such as the path
    // of its Documents folder, are left out by ending the fragment before them.
    std::wstring Fragment;
};

// One edit of one line and the report it should lead to. An empty list of findings is a case of
// its own: the edit is harmless, and the checker has to give no error and no warning.
struct FaultCase {
    // Becomes the last part of the test's name through the lambda that ends each table. Googletest
    // takes letters, digits and underscores there and wants no duplicates within one table;
    // EmptyMessagesFile can occur in two tables because the instantiation's name stands before it.
    const char* Name;
    std::wstring File;
    // The '=' belongs in it where one key begins like another: 'Languages=' picks the list of
    // languages, while 'Languages' would also fit 'Languages_English.LabelFile='.
    std::wstring LineStart;    // the line of File to replace
    // Takes the place of the whole line, key included, so 'Version=' alone gives a key with an
    // empty value. A '\n' inside makes two lines of it and moves the following lines down by one.
    std::wstring Replacement;  // empty: the line is removed
    // With an error or a warning in it, the list has to be complete, as ExpectFindings also
    // compares the counts. With infos alone, other infos may stand in the report.
    std::vector<Expected> Findings;  // every error and warning, or the info looked for
};

// Cuts each wchar_t to a char, which keeps ASCII as it is. That does for the text of a failed
// test, the one use it has here; the comparisons themselves work on the wide strings.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Tests one report line against one expectation: the place and level have to agree exactly, the
// text in part.
bool Matches(const std::wstring& line, const Expected& expected)
{
    const std::wstring start =
        expected.File + L":" + std::to_wstring(expected.Line) + L": " + expected.Level + L": ";
    // rfind with position 0 can match at the very start alone, so it is a prefix test. The
    // fragment is looked for behind that prefix, so it cannot be found in the file's name or the
    // level.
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
    // Stays true for an empty list too, which puts the harmless edits under the same rule as the
    // infos: no error and no warning at all.
    bool onlyInfos = true;
    for (const Expected& expected : findings)
        onlyInfos = onlyInfos && std::wstring(expected.Level) == L"info";
    // Infos are asked for when the expected lines are infos, since they could not be found
    // otherwise. In the other case they stay out, because the number of lines is compared below
    // and an info beside the fault would upset it.
    const std::vector<std::wstring> lines = ReportLines(report, onlyInfos);
    for (const Expected& expected : findings) {
        // The whole report is searched for each expectation, so the order in which the checker
        // reports does not matter. A line is not used up by a match: two expectations for the same
        // place need fragments that tell their lines apart, or one line could satisfy both.
        bool found = false;
        for (const std::wstring& line : lines)
            found = found || Matches(line, expected);
        // EXPECT rather than ASSERT, so one run names all the missing lines and prints the report
        // beside them.
        EXPECT_TRUE(found) << "missing " << Narrow(expected.File) << ":" << expected.Line << ": "
                           << Narrow(expected.Level) << ": ..." << Narrow(expected.Fragment)
                           << "...\nreport:\n" << Listed(lines);
    }
    // Finding the expected lines does not show that there are no others. For infos and harmless
    // edits, the errors and warnings have to add up to 0; otherwise the report has to be as long
    // as the list. MisspeltLanguages, for example, needs exactly 6 lines: 1 error and 5 warnings.
    if (onlyInfos)
        EXPECT_EQ(report.Count(Severity::Error) + report.Count(Severity::Warning), 0u)
            << Listed(ReportLines(report));
    else
        EXPECT_EQ(lines.size(), findings.size()) << Listed(lines);
}

// Holds no state: the medium is created in the test body, so one case's damage cannot reach the
// next. The tables LauncherConfiguration, InstallerSettings and MessagesFiles all run through this
// one suite.
class CheckerMediumFault : public testing::TestWithParam<FaultCase> {};

TEST_P(CheckerMediumFault, IsReportedAtItsLine)
{
    const FaultCase& fault = GetParam();
    CCheckFixture medium;
    // The test ends here if the line could not be replaced. Going on would check an undamaged
    // medium, and the cases that expect no findings would then pass without having tested their
    // edit.
    ASSERT_TRUE(medium.ReplaceLine(fault.File, fault.LineStart, fault.Replacement));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    ExpectFindings(report, fault.Findings);
}

// An InstallDirectory of `length` characters, Leafcheck Fixture\Mmm...: the manual's deepest path,
// images\plate.txt, lies `length` + 17 characters below the destination, and the shortcuts' target,
// index.html, `length` + 11.
std::wstring DeepFolder(size_t length)
{
    // The parent has 18 characters with its backslash. One M and length - 19 times m follow, so
    // 138 gives 18 + 1 + 119 = 138. A length below 19 would wrap around in the unsigned
    // subtraction and ask for an enormous string.
    const std::wstring parent = L"Leafcheck Fixture\\";
    return parent + L"M" + std::wstring(length - parent.size() - 1, L'm');
}

// A shortcut target 149 characters below the Documents folder leaves that folder 259 - 1 - 149 = 109
// characters, one fewer than the 110 that a Documents folder of OneDrive's is taken to have.
const std::wstring kDeepestOfOneDrive = L"\\index.html', lies 149 characters below the Documents folder, so the "
                                        L"manual installs only where that folder has at most 109 characters; a Documents "
                                        L"folder that OneDrive keeps for a company account (C:\\Users\\<first.last>\\"
                                        L"OneDrive - <Company Name>\\Documents) often has up to 110: shorten "
                                        L"InstallDirectory";

// The line of `text` in the fixture's installer messages, which follow the installer's own list.
size_t InstallerTextLine(const wchar_t* text)
{
    // The lines are looked up instead of written as numbers, so a text added to or moved in the
    // installer's list needs no change in the tables. This holds as long as the fixture writes one
    // text to a line in the order of InstallerTexts().
    const std::vector<std::wstring>& texts = InstallerTexts();
    // std::find compares the characters, not the pointers, as the list holds std::wstring. The
    // index counts from 0 and the report from 1, hence the + 1. A text that is not in the list
    // gives one line past its end, where no finding is expected, so the case fails instead of
    // matching by chance.
    return static_cast<size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin()) + 1;
}

// Ends of messages that several cases share. They are plain arrays, so one side of a + has to be
// made a std::wstring first, as the tables do.
const wchar_t kCloses[] = L"the launcher would close without a word";
const wchar_t kInstallerCloses[] =
    L"the installer would fail: Install shows \"No destination.\" and closes, Uninstall closes without a word";

INSTANTIATE_TEST_SUITE_P(
    LauncherConfiguration, CheckerMediumFault,
    testing::Values(
        FaultCase{"EmptyMessagesFile", kConfiguration, L"MessagesFile=", L"MessagesFile=",
                  {{kConfiguration, 1, L"error", std::wstring(L"MessagesFile is empty: ") + kCloses}}},
        FaultCase{"NoMessagesFile", kConfiguration, L"MessagesFile=", L"",
                  {{kConfiguration, 0, L"error", L"MessagesFile is missing"}}},
        FaultCase{"MessagesFileWithBlank", kConfiguration, L"MessagesFile=",
                  L"MessagesFile =Messages\\Launcher.properties",
                  {{kConfiguration, 1, L"error", L"MessagesFile is missing (this line's key is not it)"},
                   {kConfiguration, 1, L"warning", L"blanks around a key belong to it"}}},
        FaultCase{"MisspeltMessagesFile", kConfiguration, L"MessagesFile=",
                  L"MesagesFile=Messages\\Launcher.properties",
                  {{kConfiguration, 1, L"error",
                    std::wstring(L"MessagesFile is missing (this line's key is not it): ") + kCloses},
                   {kConfiguration, 1, L"warning", L"'MesagesFile' is not MessagesFile: misspelt?"}}},
        FaultCase{"MisspeltLanguages", kConfiguration, L"Languages=", L"Language=English",
                  {{kConfiguration, 2, L"error", L"Languages is missing (this line's key is not it)"},
                   {kConfiguration, 2, L"warning", L"'Language' is not Languages: misspelt?"},
                   {kConfiguration, 3, L"warning", L"is ignored"},
                   {kConfiguration, 4, L"warning", L"is ignored"},
                   {kConfiguration, 5, L"warning", L"is ignored"},
                   {kConfiguration, 6, L"warning", L"is ignored"}}},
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
                  {{kConfiguration, 6, L"error", L"Install would say \"Installer not found.\""}}},
        // The programs' file calls take '/' as '\\': the installer's own settings are still checked.
        FaultCase{"InstallerWithForwardSlash", kConfiguration, L"Languages_English.InstallerFile=",
                  L"Languages_English.InstallerFile=Setup/Leafset.exe",
                  {{kSettings, 13, L"info", L"the manual is 2 files of 40 bytes"}}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    InstallerSettings, CheckerMediumFault,
    testing::Values(
        FaultCase{"UninstallEntryWithoutRecord", kSettings, L"NotRegister=", L"NotRegister=true\nUninstallEntry=true",
                  {{kSettings, 15, L"warning",
                    L"UninstallEntry is true, but NotRegister=true makes no record, so no entry is made and the "
                    L"manual cannot be removed"}}},
        FaultCase{"UninstallEntryWithRecord", kSettings, L"NotRegister=", L"NotRegister=false\nUninstallEntry=true",
                  {}},
        FaultCase{"EmptyCompanyName", kSettings, L"CompanyName=", L"CompanyName=",
                  {{kSettings, 1, L"error", std::wstring(L"CompanyName is empty: ") + kInstallerCloses}}},
        FaultCase{"NoProductName", kSettings, L"ProductName=", L"",
                  {{kSettings, 0, L"error", L"ProductName is missing"}}},
        FaultCase{"EmptyModelName", kSettings, L"ModelName=", L"ModelName=",
                  {{kSettings, 3, L"error", L"ModelName is empty"}}},
        FaultCase{"CompanyNameWithFolders", kSettings, L"CompanyName=", L"CompanyName=Leafcheck\\Fixtures",
                  {{kSettings, 1, L"error",
                    std::wstring(L"CompanyName 'Leafcheck\\Fixtures' holds a '\\' or '/' (it is one folder name of the "
                                 L"record's place): ") + kInstallerCloses}}},
        FaultCase{"ClimbingProductName", kSettings, L"ProductName=", L"ProductName=..",
                  {{kSettings, 2, L"error", L"ProductName '..' climbs out of its folder with '..'"}}},
        FaultCase{"ProductNameWithStream", kSettings, L"ProductName=", L"ProductName=Fixture:hidden",
                  {{kSettings, 2, L"error", L"ProductName 'Fixture:hidden' names a stream ('Fixture:hidden')"}}},
        FaultCase{"DeviceModelName", kSettings, L"ModelName=", L"ModelName=NUL",
                  {{kSettings, 3, L"error", L"ModelName 'NUL' has a name that a folder cannot hold: 'NUL'"}}},
        FaultCase{"ModelNameEndingInADot", kSettings, L"ModelName=", L"ModelName=Fixture One.",
                  {{kSettings, 3, L"error", L"ModelName 'Fixture One.' has a name that a folder cannot hold"}}},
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
                  {{kSettings, 4, L"warning", L"'True' is read as true"},
                   {kSettings, 4, L"warning", L"Administrator is true: "}}},
        FaultCase{"AllUsersInstallation", kSettings, L"Administrator=", L"Administrator=true",
                  {{kSettings, 4, L"warning",
                    L"Administrator is true: the manual and its shortcuts go to the all-users folders (Program "
                    L"Files, the common desktop and Start menu), which a standard user cannot write; the "
                    L"installer runs as the user who starts it"}}},
        FaultCase{"NoAdministrator", kSettings, L"Administrator=", L"",
                  {{kSettings, 0, L"warning", L"Administrator is missing, so it is true: the manual"}}},
        FaultCase{"MisspeltInstallDirectory", kSettings, L"InstallDirectory=",
                  L"InstalDirectory=Leafcheck Fixture\\Manual",
                  {{kSettings, 7, L"error",
                    std::wstring(L"InstallDirectory is missing (this line's key is not it): ") + kInstallerCloses},
                   {kSettings, 7, L"warning", L"'InstalDirectory' is not InstallDirectory: misspelt?"}}},
        FaultCase{"SemicolonInText", kSettings, L"ManualName=", L"ManualName=Manuel KT-7;v1",
                  {{kSettings, 8, L"warning",
                    L"ManualName is read as 'Manuel KT-7': ';' starts a comment, so ';v1' is left out"}}},
        FaultCase{"BlanksBeforeComment", kSettings, L"ModelName=", L"ModelName=Fixture One  ; the first",
                  {{kSettings, 3, L"warning",
                    L"ModelName is read as 'Fixture One  ': the blanks before the comment '; the first' belong "
                    L"to the value"},
                   {kSettings, 3, L"error", L"ModelName 'Fixture One  ' has a name that a folder cannot hold"}}},
        FaultCase{"SemicolonInShortcutName", kSettings, L"DesktopShortcutName=",
                  L"DesktopShortcutName=Fixture;Manual.lnk",
                  {{kSettings, 11, L"error", L"does not end in .lnk"},
                   {kSettings, 11, L"warning", L"DesktopShortcutName is read as 'Fixture'"}}},
        FaultCase{"UnlistableSource", kSettings, L"SourceDirectory=", L"SourceDirectory=..\\Nowhere",
                  {{kSettings, 6, L"error", L"cannot be listed: installing would say \"Can not read"}}},
        FaultCase{"ShortcutTargetMissing", kSettings, L"ShortcutFile=", L"ShortcutFile=start.html",
                  {{kSettings, 10, L"error", L"'start.html' is not in the source tree"}}},
        FaultCase{"InstallIntoDestination", kSettings, L"InstallDirectory=", L"InstallDirectory=.",
                  {{kSettings, 7, L"error", L"a folder uninstalling refuses to remove"}}},
        FaultCase{"InstallIntoParent", kSettings, L"InstallDirectory=", L"InstallDirectory=..",
                  {{kSettings, 7, L"error", L"a folder uninstalling refuses to remove"}}},
        FaultCase{"InstallDirectoryClimbingOut", kSettings, L"InstallDirectory=",
                  L"InstallDirectory=..\\..\\..\\windows\\Manual",
                  {{kSettings, 7, L"error",
                    L"InstallDirectory '..\\..\\..\\windows\\Manual' climbs out of the user's Documents: here it puts "
                    L"the manual in '"}}},
        FaultCase{"InstallDirectoryClimbingBack", kSettings, L"InstallDirectory=",
                  L"InstallDirectory=Leafcheck Fixture\\..\\..",
                  {{kSettings, 7, L"error",
                    L", so installing would write outside the user's Documents, into a folder uninstalling refuses to "
                    L"remove"}}},
        FaultCase{"InstallDirectoryDownAndUp", kSettings, L"InstallDirectory=",
                  L"InstallDirectory=Leafcheck Fixture\\..\\Fixture Manual", {}},
        FaultCase{"LongPathInstallDirectory", kSettings, L"InstallDirectory=",
                  L"InstallDirectory=\\\\?\\C:\\users\\Public\\Desktop",
                  {{kSettings, 7, L"error", L"is a network, device or \\\\?\\ path: the installer would fail: Install shows"}}},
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
        FaultCase{"ManualNameTooLong", kSettings, L"ManualName=",
                  L"ManualName=Fixture Manual of the weather station with its remote sensors, the mounting kit, "
                  L"the charger and the spare parts",
                  {{kSettings, 8, L"warning",
                    L"does not fit the uninstall confirmation's details line 'Fixture Manual of the weather station "
                    L"with its remote sensors, the mounting kit, the charger and the spare parts [0.0 MB]': it takes "}}},
        FaultCase{"TooLittleSpace", kSettings, L"RequireSpace=", L"RequireSpace=10",
                  {{kSettings, 13, L"warning", L"is less than the manual's"}}},
        FaultCase{"ShortcutTargetTooDeepForOneDrive", kSettings, L"InstallDirectory=",
                  L"InstallDirectory=" + DeepFolder(138),
                  {{kSettings, 7, L"warning", L"the shortcuts' target, '" + DeepFolder(138) + kDeepestOfOneDrive}}},
        FaultCase{"ShortcutTargetJustDeepEnoughForOneDrive", kSettings, L"InstallDirectory=",
                  L"InstallDirectory=" + DeepFolder(137), {}},
        // Past MAX_PATH below such a folder, the pages install all the same.
        FaultCase{"DeepPagesWithAShallowStartPage", kSettings, L"InstallDirectory=",
                  L"InstallDirectory=" + DeepFolder(132), {}},
        FaultCase{"ShortcutTargetTooDeepForThisPC", kSettings, L"InstallDirectory=", L"InstallDirectory=" + DeepFolder(231),
                  {{kSettings, 7, L"error",
                    L"the shortcuts' target, '" + DeepFolder(231) +
                        L"\\index.html', lies 242 characters below the Documents folder, which is '"}}},
        FaultCase{"ShortcutFileTooLongForThisPC", kSettings, L"DesktopShortcutName=",
                  L"DesktopShortcutName=Fixture Manuals\\" + std::wstring(210, L'F') + L"\\Fixture Manual.lnk",
                  {{kSettings, 11, L"error",
                    L"characters, more than the 259 that a shortcut holds, so installing here stops before it "
                    L"copies anything"}}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

// A manual of empty files installs a record that no later run accepts: the installer refuses it.
TEST(CheckerEmptyManual, IsReportedAtSourceDirectory)
{
    // Stands apart from the table because it needs a second folder on the medium besides the
    // changed line.
    CCheckFixture medium;
    // The file bears the name of the fixture's start page, so the shortcuts' target exists in the
    // new source tree and the lack of bytes remains the one thing to report.
    ASSERT_TRUE(medium.WriteBytes(L"Empty\\index.html", ""));
    // The path starts from the Setup folder that holds the settings, so '..\Empty' is the folder
    // just written at the medium's root.
    ASSERT_TRUE(medium.ReplaceLine(kSettings, L"SourceDirectory=", L"SourceDirectory=..\\Empty"));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    ExpectFindings(report, {{kSettings, 6, L"error", L"holds no bytes: installing would stop with \"Can not read"}});
}

// Whether a text that needs shrinking is a warning or an info depends on the size left: a title
// drawn at 12 pixels instead of 21 is below the 16 of the other text and gives a warning, while
// one that shrinks less gives an info. The long and the shorter heading make the same pair for the
// launcher. Placeholders have to agree in order as well as in kind, so '%.1f %s' for '%s %.1f' is
// an error. Launcher cases give their line as a number, installer cases through InstallerTextLine;
// a text without a line is reported at 0.
INSTANTIATE_TEST_SUITE_P(
    MessagesFiles, CheckerMediumFault,
    testing::Values(
        FaultCase{"PlaceholderLost", kInstallerMessages, L"Can not read", L"Can not read \"%s\".=Unreadable.",
                  {{kInstallerMessages, InstallerTextLine(InstallerText::kCanNotRead), L"error",
                    L"the translation of 'Can not read \"%s\".' has no placeholders where the text has %s: the "
                    L"installer would show it wrongly filled"}}},
        FaultCase{"ButtonCaptionTooWide", kInstallerMessages, L"Cancel=",
                  L"Cancel=Abbrechen und zur\u00fcck zum Anfang",
                  {{kInstallerMessages, InstallerTextLine(InstallerText::kCancelButton), L"warning",
                    L"the button has room for 135, so both its ends would be cut off"}}},
        FaultCase{"ButtonCaptionThatFits", kInstallerMessages, L"Cancel=", L"Cancel=Abbrechen", {}},
        FaultCase{"MessageTooLong", kInstallerMessages, L"Start this manual uninstalling.",
                  L"Start this manual uninstalling.=Mit dem Entfernen dieses Handbuchs von diesem Computer "
                  L"beginnen, einschlie\u00dflich aller seiner Seiten, Bilder und Verkn\u00fcpfungen",
                  {{kInstallerMessages, InstallerTextLine(InstallerText::kStartUninstalling), L"warning",
                    L"lines of 344 pixels where there is room for 2, so the last would be cut off"}}},
        FaultCase{"TitleTooLong", kInstallerMessages, L"HTML Manual Install",
                  L"HTML Manual Install=Installation des elektronischen Benutzerhandbuchs auf diesem Computer "
                  L"f\u00fcr alle Anwender",
                  {{kInstallerMessages, InstallerTextLine(InstallerText::kInstallTitle), L"warning",
                    L"the translation of 'HTML Manual Install', the install page's title, is drawn in a font of 12 "
                    L"pixels instead of 21, as the installer shrinks it to fit: smaller than the 16 pixels of the "
                    L"installer's other text, it no longer stands out; shorten it"}}},
        FaultCase{"TitleShrunkToFit", kInstallerMessages, L"HTML Manual Uninstall",
                  L"HTML Manual Uninstall=Entfernen des elektronischen Benutzerhandbuchs von Ihrem PC",
                  {{kInstallerMessages, InstallerTextLine(InstallerText::kUninstallTitle), L"info",
                    L"the translation of 'HTML Manual Uninstall', the uninstall pages' title, is drawn in a font of "}}},
        FaultCase{"LauncherButtonTooWide", kLauncherMessages, L"Quit=", L"Quit=Programm beenden und schlie\u00dfen",
                  {{kLauncherMessages, 4, L"warning", L"the translation of 'Quit' does not fit its button: it is "}}},
        FaultCase{"HeadingTooLong", kLauncherMessages, L"Select manual language",
                  L"Select manual language=Bitte w\u00e4hlen Sie die Sprache des Handbuchs aus der Liste darunter aus",
                  {{kLauncherMessages, 1, L"warning",
                    L"the translation of 'Select manual language', the launcher's heading, is drawn in a font of "}}},
        FaultCase{"HeadingShrunkToFit", kLauncherMessages, L"Select manual language",
                  L"Select manual language=Bitte w\u00e4hlen Sie die Sprache des Handbuchs aus.",
                  {{kLauncherMessages, 1, L"info",
                    L"the translation of 'Select manual language', the launcher's heading, is drawn in a font of "}}},
        FaultCase{"PlaceholderAdded", kInstallerMessages, L"No destination.", L"No destination.=No %s.",
                  {{kInstallerMessages, InstallerTextLine(InstallerText::kNoDestination), L"error", L"has the placeholders %s where the text has none"}}},
        FaultCase{"PlaceholdersSwapped", kInstallerMessages, L"%s [%.1f MB]", L"%s [%.1f MB]=%.1f MB: %s",
                  {{kInstallerMessages, InstallerTextLine(InstallerText::kManualAndSize), L"error",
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

// Files written over or beside the fixture's that make users of a language other than English read
// one of its messages files (a twin of their code, or the launcher's entry of their language that
// runs the installer), and what the check says of those messages.
struct TranslationCase {
    // Used as the test's name, under the same rules as in FaultCase.
    const char* Name;
    // Pairs of a path below the medium's root and the lines of that file. They are written in this
    // order, and a path of the fixture's own replaces its file.
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> Files;
    // Judged by ExpectFindings, so an empty list asks for a report without errors and warnings.
    std::vector<Expected> Findings;
};

class CheckerTranslation : public testing::TestWithParam<TranslationCase> {};

// Works with whole files where the fault cases change a line, as a twin does not exist in the
// fixture and a renamed language touches several lines.
TEST_P(CheckerTranslation, WarnsOfEnglishReadInAnotherLanguage)
{
    CCheckFixture medium;
    // Written before the check runs, since CheckMedium has to see the finished medium.
    for (const auto& file : GetParam().Files)
        ASSERT_TRUE(medium.WriteLines(file.first, file.second));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    ExpectFindings(report, GetParam().Findings);
}

// The fixture's configuration with its one language named `name`.
std::vector<std::wstring> ConfigurationOf(const std::wstring& name)
{
    // A copy of the fixture's lines, so changing them here affects neither the fixture nor another
    // case.
    std::vector<std::wstring> lines = CCheckFixture::ConfigurationLines();
    for (std::wstring& line : lines) {
        // The name occurs in the list of languages and in the keys made from it, and both have to
        // change together: a key of a language that is not listed would be reported as ignored,
        // and a listed language without its keys as an error. With 'French',
        // 'Languages_English.LabelFile=' becomes 'Languages_French.LabelFile='.
        const size_t english = line.find(L"English");
        // The 7 below is the length of 'English'. Lines without the word, such as the one for the
        // messages file, stay as they are.
        if (english != std::wstring::npos)
            line.replace(english, 7, name);
    }
    return lines;
}

// The fixture's installer texts with Cancel translated.
std::vector<std::wstring> GermanInstallerLines()
{
    // One translated text is enough: the warning is for a file in which every text is still
    // English. The two-language suite uses these lines too, so that its German installer does not
    // draw that warning.
    std::vector<std::wstring> lines = CCheckFixture::InstallerMessageLines();
    for (std::wstring& line : lines) {
        // Compares the whole line, so a text that merely contains the word keeps its English form.
        if (line == L"Cancel=Cancel")
            line = L"Cancel=Abbrechen";
    }
    return lines;
}

// The start that the expected warnings share. What follows it names the language and, in
// parentheses, the file or entry through which its users come to read the messages.
const std::wstring kInEnglish = L"every text is still the English one, as in the template, though the file is read for ";

INSTANTIATE_TEST_SUITE_P(
    Readers, CheckerTranslation,
    testing::Values(
        TranslationCase{"FrenchTwinOfTheLauncher",
                        {{L"Configuration\\Leafrun_FRA.properties", CCheckFixture::ConfigurationLines()}},
                        {{kLauncherMessages, 0, L"warning",
                          kInEnglish + L"French (Configuration\\Leafrun_FRA.properties): French users would see the "
                                       L"launcher in English; translate the file"}}},
        TranslationCase{"BritishTwinOfTheLauncher",
                        {{L"Configuration\\Leafrun_ENG.properties", CCheckFixture::ConfigurationLines()}}, {}},
        TranslationCase{"InstallerOfAFrenchEntry", {{kConfiguration, ConfigurationOf(L"French")}},
                        {{kInstallerMessages, 0, L"warning",
                          kInEnglish + L"French (Setup\\Leafset.properties, the installer of French): French users "
                                       L"would see the installer in English; translate the file"}}},
        TranslationCase{"InstallerOfAnEntryInItsOwnLanguage", {{kConfiguration, ConfigurationOf(L"Deutsch")}},
                        {{kInstallerMessages, 0, L"warning",
                          kInEnglish + L"German (Setup\\Leafset.properties, the installer of Deutsch)"}}},
        TranslationCase{"InstallerTwin", {{L"Setup\\Leafset_DEU.properties", CCheckFixture::SettingsLines()}},
                        {{kInstallerMessages, 0, L"warning", kInEnglish + L"German (Setup\\Leafset_DEU.properties)"}}},
        TranslationCase{"TranslatedInPart",
                        {{kConfiguration, ConfigurationOf(L"German")}, {kInstallerMessages, GermanInstallerLines()}},
                        {}},
        TranslationCase{"EntryOfNoLanguage", {{kConfiguration, ConfigurationOf(L"Manual")}}, {}}),
    [](const testing::TestParamInfo<TranslationCase>& info) { return std::string(info.param.Name); });

// A second language, German, with an installer of its own in Setup\German whose settings differ
// from the English ones in the lines given; what the check then says of them.
struct SharedPlaceCase {
    const char* Name;
    std::vector<std::pair<size_t, std::wstring>> GermanLines;  // index into SettingsLines -> line
    std::vector<Expected> Findings;
};

// The German installer's settings lie one folder deeper than the English ones. The findings of
// this suite are expected here, in the file of the language listed second, and their text names
// the first one.
const wchar_t kGermanSettings[] = L"Setup\\German\\Leafset.properties";
const wchar_t kSamePlace[] = L"is the same place as in Setup\\Leafset.properties, another language's installer: ";

class CheckerTwoLanguages : public testing::TestWithParam<SharedPlaceCase> {};

// Builds a complete second language whose defaults share no place with the English one, then lets
// the case bring a single clash back. The case OwnPlaces, with no lines of its own, shows that the
// defaults alone cause no finding.
TEST_P(CheckerTwoLanguages, KeepTheirManualsAndShortcutsApart)
{
    CCheckFixture medium;
    std::vector<std::wstring> configuration = CCheckFixture::ConfigurationLines();
    configuration[1] = L"Languages=English German";
    configuration.push_back(L"Languages_German.LabelFile=Pictures\\label.bmp");
    configuration.push_back(L"Languages_German.SelectedLabelFile=Pictures\\label_on.bmp");
    configuration.push_back(L"Languages_German.DocumentFile=Manual\\index.html");
    configuration.push_back(L"Languages_German.InstallerFile=Setup\\German\\Leafset.exe");
    ASSERT_TRUE(medium.WriteLines(kConfiguration, configuration));
    std::string installer;
    // The second installer is a byte-for-byte copy of the fixture's, so that the InstallerFile
    // named above exists. Its folder decides which settings belong to it.
    ASSERT_TRUE(leaftest::ReadBytes(medium.PathOf(L"Setup\\Leafset.exe"), installer));
    ASSERT_TRUE(medium.WriteBytes(L"Setup\\German\\Leafset.exe", installer));
    // With untranslated texts the check would warn that German users see the installer in English,
    // and every case here would have one line too many.
    ASSERT_TRUE(medium.WriteLines(L"Setup\\German\\Messages.properties", GermanInstallerLines()));
    std::vector<std::wstring> settings = CCheckFixture::SettingsLines();
    settings[2] = L"ModelName=Fixture Zwei";
    // Two levels up, as this file lies in Setup\German: the first leads to Setup, the second to
    // the medium's root. Both languages install from the same source, which is no clash.
    settings[5] = L"SourceDirectory=..\\..\\Manual";
    // The install directory and the two shortcut names below are the places that the cases make
    // equal again, one at a time.
    settings[6] = L"InstallDirectory=Leafcheck Fixture\\Handbuch";
    settings[10] = L"DesktopShortcutName=Fixture Handbuch.lnk";
    settings[11] = L"StartMenuShortcutName=Fixture Handbuch.lnk";
    for (const auto& line : GetParam().GermanLines)
        settings[line.first] = line.second;
    ASSERT_TRUE(medium.WriteLines(kGermanSettings, settings));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    ExpectFindings(report, GetParam().Findings);
}

// Places are compared by where they lead, not by their spelling: other capitals and a '.\' in
// between still give the same folder. Sharing the install directory is an error, as uninstalling
// one manual deletes the other; sharing a shortcut is a warning. With Administrator=true for
// German alone, the same InstallDirectory lies below Program Files instead of Documents, so the
// warning about all users is the one finding left.
INSTANTIATE_TEST_SUITE_P(
    Places, CheckerTwoLanguages,
    testing::Values(
        SharedPlaceCase{"OwnPlaces", {}, {}},
        SharedPlaceCase{"SameInstallDirectory", {{6, L"InstallDirectory=Leafcheck Fixture\\Manual"}},
                        {{kGermanSettings, 7, L"error",
                          std::wstring(L"InstallDirectory 'Leafcheck Fixture\\Manual' ") + kSamePlace +
                              L"installing one overwrites the other's manual, and uninstalling one deletes the "
                              L"other's manual and leaves its shortcuts pointing at nothing and its record behind"}}},
        SharedPlaceCase{"SameInstallDirectoryOtherCase", {{6, L"InstallDirectory=LEAFCHECK fixture\\.\\Manual"}},
                        {{kGermanSettings, 7, L"error", L"InstallDirectory 'LEAFCHECK fixture\\.\\Manual' is the same place"}}},
        SharedPlaceCase{"SameFolderNameForAllUsers",
                        {{3, L"Administrator=true"}, {6, L"InstallDirectory=Leafcheck Fixture\\Manual"}},
                        {{kGermanSettings, 4, L"warning", L"Administrator is true: "}}},
        SharedPlaceCase{"SameDesktopShortcut", {{10, L"DesktopShortcutName=Fixture Manual.lnk"}},
                        {{kGermanSettings, 11, L"warning",
                          std::wstring(L"DesktopShortcutName 'Fixture Manual.lnk' ") + kSamePlace +
                              L"installing one replaces the other's shortcut, and uninstalling one removes it"}}},
        SharedPlaceCase{"SameStartMenuShortcut", {{11, L"StartMenuShortcutName=fixture manual.LNK"}},
                        {{kGermanSettings, 12, L"warning", L"StartMenuShortcutName 'fixture manual.LNK' is the same place"}}}),
    [](const testing::TestParamInfo<SharedPlaceCase>& info) { return std::string(info.param.Name); });

// Settings that differ from the fixture's in the lines given, how deep the installation goes below
// its destination, and what the check says of it.
struct DepthCase {
    const char* Name;
    // Replaces whole lines of the settings, key included, as in SharedPlaceCase.
    std::vector<std::pair<size_t, std::wstring>> Lines;  // index into SettingsLines -> line
    // The kind of folder that InstallDirectory is joined to. Empty for a full path, which is
    // joined to none.
    std::wstring Base;
    // Characters from the destination down to the deepest file of the manual, InstallDirectory
    // included: 231 + 17 = 248 for DeepFolder(231). It is 0 for a full path.
    size_t Deepest;
    // The most characters the destination may have for the installation to fit, with 1 set aside
    // for the separator after it. It is 0 for a full path, which has no destination to limit.
    size_t LongestDestination;
    std::vector<Expected> Findings;
};

class CheckerInstalledDepth : public testing::TestWithParam<DepthCase> {};

// Checks the numbers behind the messages as well as the report, since a depth that fits gives no
// finding by which a wrong count would show.
TEST_P(CheckerInstalledDepth, CountsEveryPathFromItsDestination)
{
    const DepthCase& test = GetParam();
    CCheckFixture medium;
    std::vector<std::wstring> settings = CCheckFixture::SettingsLines();
    // Starts from the fixture's settings, so what a case does not mention keeps its value and its
    // line number.
    for (const auto& line : test.Lines)
        settings[line.first] = line.second;
    ASSERT_TRUE(medium.WriteLines(kSettings, settings));
    CCheckReport report;
    CheckMedium(medium.Root(), report);
    ExpectFindings(report, test.Findings);
    // Guards the [0] below. The language has to be there even when the check finds an error, as in
    // FullPathTooLong, which still expects its depth to be recorded.
    ASSERT_EQ(report.Languages().size(), 1u);
    const InstalledDepth& depth = report.Languages()[0].Depth;
    EXPECT_EQ(depth.Base, test.Base);
    EXPECT_EQ(depth.Deepest, test.Deepest);
    EXPECT_EQ(depth.LongestDestination, test.LongestDestination);
}

// The warning that comes with Administrator=true whatever the depth. Cases for Program Files list
// it because ExpectFindings wants the list to be complete.
const Expected kAllUsers = {kSettings, 4, L"warning", L"Administrator is true: "};
// C:\Leafcheck Fixture\Mmm... of 253 characters.
const std::wstring kDeepFullPath = L"C:\\" + DeepFolder(250);

// With shortcuts, their target sets the limit: 138 + 11 = 149 leaves 259 - 1 - 149 = 109, and
// below Program Files that draws no OneDrive warning. ShortcutTargetWithDots would come to 137 +
// 61 = 198 if its dots were counted and leave 60; resolved, it is 148 and leaves 110. Without
// shortcuts, the deepest page is measured against kLongestPath instead. 'C:\Program Files' has
// exactly the 16 characters that the first case allows.
INSTANTIATE_TEST_SUITE_P(
    Paths, CheckerInstalledDepth,
    testing::Values(
        // As deep as ShortcutTargetTooDeepForThisPC, which this PC's Documents folder does not fit;
        // its Program Files folder, C:\Program Files, has just the 16 characters that leaves.
        DepthCase{"JustDeepEnoughForThisProgramFiles",
                  {{3, L"Administrator=true"}, {6, L"InstallDirectory=" + DeepFolder(231)}}, L"Program Files folder",
                  248, 16, {kAllUsers}},
        DepthCase{"ProgramFilesNotHeldAgainstOneDrive",
                  {{3, L"Administrator=true"}, {6, L"InstallDirectory=" + DeepFolder(138)}}, L"Program Files folder",
                  155, 109, {kAllUsers}},
        // The installer joins the shortcut's target with its dots resolved: no deeper than index.html.
        DepthCase{"ShortcutTargetWithDots",
                  {{6, L"InstallDirectory=" + DeepFolder(137)},
                   {9, L"ShortcutFile=images\\..\\images\\..\\images\\..\\images\\..\\images\\..\\index.html"}},
                  L"Documents folder", 154, 110, {}},
        // Without shortcuts, only what the long form takes limits the manual's paths.
        DepthCase{"NoShortcuts",
                  {{6, L"InstallDirectory=" + DeepFolder(231)}, {10, L"DesktopShortcutName="},
                   {11, L"StartMenuShortcutName="}},
                  L"Documents folder", 248, kLongestPath - 1 - 248, {}},
        // A full path has the same length on every PC: too long for one, too long for all.
        DepthCase{"FullPathTooLong", {{6, L"InstallDirectory=" + kDeepFullPath}}, L"", 0, 0,
                  {{kSettings, 7, L"error",
                    L"the shortcuts' target, '" + kDeepFullPath +
                        L"\\index.html', has 264 characters, more than the 259 that a shortcut holds, so "
                        L"installing here stops before it copies anything"}}}),
    [](const testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.Name); });

// The summary names the manual's folder: a full path as it is (the installer joins it to nothing), a
// relative one below its destination with its dots resolved, and one that climbs out of the
// destination by where it leads on this PC.
TEST(CheckerSummary, NamesTheManualFolderItResolves)
{
    // SHGetSpecialFolderPathW is given no length and expects room for MAX_PATH characters.
    wchar_t documents[MAX_PATH] = L"";
    // The last argument, FALSE, keeps the call from creating the folder. Without the path the
    // expected text of ClimbingOut could not be built, so the test ends here on failure.
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE));
    // The first three characters of a path on a drive are its root, 'C:\' for instance. It is
    // taken from the real Documents folder, as that may lie on another drive than C:.
    const std::wstring root = std::wstring(documents).substr(0, 3);
    // Kept in a loop instead of a parameterized suite because one destination depends on this PC
    // and is worked out above.
    const struct {
        const char* Name;
        std::wstring InstallDirectory;
        std::wstring Destination;
        size_t Errors;
    } cases[] = {
        {"FullPath", L"C:\\Leafcheck Fixture", L"C:\\Leafcheck Fixture", 0},
        {"DownAndUp", L"Leafcheck Fixture\\..\\Fixture Manual\\.", L"the user's Documents\\Fixture Manual", 0},
        // More levels up than any Documents folder has: the root stops them.
        {"ClimbingOut", L"..\\..\\..\\..\\..\\..\\..\\..\\windows\\Manual",
         root + L"windows\\Manual (outside the user's Documents)", 1},
    };
    for (const auto& test : cases) {
        // Adds the case's name to each failure inside the loop, which would otherwise not tell
        // which of the three it was.
        SCOPED_TRACE(test.Name);
        // Created anew for each pass, so the InstallDirectory of the case before is gone.
        CCheckFixture medium;
        ASSERT_TRUE(medium.ReplaceLine(kSettings, L"InstallDirectory=", L"InstallDirectory=" + test.InstallDirectory));
        CCheckReport report;
        CheckMedium(medium.Root(), report);
        // ClimbingOut expects its one error here and still has to have a destination below: the
        // summary says where a refused directory would lead.
        EXPECT_EQ(report.Count(Severity::Error), test.Errors) << Listed(ReportLines(report));
        EXPECT_EQ(report.Count(Severity::Warning), 0u) << Listed(ReportLines(report));
        // Makes sure that [1], the line with the manual's size and folder, exists before it is
        // read.
        ASSERT_EQ(report.Summary().size(), 2u);
        // Looks for the folder directly behind the size, so it has to be named in that place and
        // not just somewhere in the line. The search allows more text after it, which the
        // comparison of Destination below does not.
        EXPECT_NE(report.Summary()[1].find(L"bytes) into " + test.Destination), std::wstring::npos)
            << Narrow(report.Summary()[1]);
        ASSERT_EQ(report.Languages().size(), 1u);
        EXPECT_EQ(report.Languages()[0].Destination, test.Destination);
    }
}

}  // namespace
