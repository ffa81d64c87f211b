/*
 * Runs the built checker with --assemble on material made in scratch folders, then looks at the
 * medium it writes or the reason it gives for refusing. CPublisherFolder supplies the manuals and
 * a good description. The first test follows one medium from its files through the launcher to
 * installing and uninstalling, which really writes to the current user's folders. The others
 * compare folder listings from before and after a run, to show that a refused or failed assembly
 * leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <set>
#include <string>
#include <vector>

#include "checker/CheckMedium.h"
#include "checker/tests/CheckFixture.h"
#include "checker/tests/CheckerRun.h"
#include "common/KernelHandle.h"
#include "common/PropertyMap.h"
#include "common/ReadPropertiesFile.h"
#include "installer/InstallerInstanceName.h"
#include "installer/engine/tests/TestFiles.h"
#include "launcher/LauncherInstanceName.h"
#include "launcher/tests/LabelBitmap.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/Input.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScratchFolder.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

// Milliseconds allowed for a whole run of a program that ends by itself.
constexpr DWORD kRunLimit = 60000;
// Milliseconds allowed for one awaited step: a window, a page, the filled list or the
// uninstaller's end.
constexpr DWORD kStepLimit = 20000;

std::wstring SpecialFolder(int csidl)
{
    // FALSE asks for the folder's path without creating the folder.
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE);
    return path;
}

// A publisher's material: a description and one manual per language, with names of this run
// only, and what installing from the assembled medium leaves, removed at the end.
class CPublisherFolder {
public:
    // The tick count too: a new process may get the id of an ended one that left its installation.
    CPublisherFolder()
        : m_unique(L"Assembled" + std::to_wstring(GetCurrentProcessId()) + L"t" + std::to_wstring(GetTickCount()))
    {
        // English sets only names, while German also sets a display name, codes and translated
        // messages, so that one medium covers both the defaults and the given values. Only the
        // German shortcut name already ends in .lnk. No InstallArtFile is given, and the first
        // test checks that none appears on the medium.
        m_folder.WriteText(L"medium.properties",
                           L"CompanyName=" + m_unique + L" Brightline\n"
                           L"ProductName=Kettles\n"
                           L"ModelName=KT-7\n"
                           L"Version=2\n"
                           L"Languages=English German\n"
                           L"Languages_English.ManualName=KT-7 User Manual\n"
                           L"Languages_English.FolderName=" + m_unique + L"\\KT-7 Manual\n"
                           L"Languages_English.ShortcutName=" + m_unique + L" KT-7 Manual\n"
                           L"Languages_German.DisplayName=Deutsch\n"
                           L"Languages_German.ManualName=KT-7 Bedienungsanleitung\n"
                           L"Languages_German.FolderName=" + m_unique + L"\\KT-7 Anleitung\n"
                           L"Languages_German.ShortcutName=" + m_unique + L" KT-7 Anleitung.lnk\n"
                           L"Languages_German.Codes=DEU DEA\n"
                           L"Languages_German.LauncherMessagesFile=translations\\launcher-de.properties\n"
                           L"Languages_German.InstallerMessagesFile=translations\\installer-de.properties\n"
                           L"BackgroundFile=brand\\background.bmp\n"
                           L"UninstallArtFile=brand\\side.bmp\n");
        // The pictures' sizes matter: the first test expects a check of the finished medium to
        // find nothing, and that check looks at them.
        m_folder.Write(L"brand\\background.bmp", SolidBitmapFile(460, 345, RGB(190, 215, 240)));
        m_folder.Write(L"brand\\side.bmp", SolidBitmapFile(200, 400, RGB(120, 60, 20)));
        // One translated text in each file is enough: a file whose texts are all still English
        // would bring a warning, and the first test expects none.
        m_folder.WriteText(L"translations\\launcher-de.properties", L"Select manual language=Sprache w\u00e4hlen\n");
        m_folder.WriteText(L"translations\\installer-de.properties", L"Cancel=Abbrechen\n");
        m_folder.WriteText(L"manuals\\English\\index.html", L"<html><body>KT-7</body></html>\n");
        // A page in a subfolder shows whether folders inside a manual are copied and installed
        // too.
        m_folder.WriteText(L"manuals\\English\\pages\\care.html", L"<html><body>Care</body></html>\n");
        m_folder.WriteText(L"manuals\\German\\index.html", L"<html><body>KT-7 \u00dcbersicht</body></html>\n");
    }
    ~CPublisherFolder()
    {
        // The destructor cleans up even when a test stops at a failed ASSERT. Each path contains
        // this run's unique name, so nothing that belongs to the user or to another run is
        // removed. Only the English manual is installed by these tests, so only its shortcuts are
        // listed here.
        leaftest::RemoveTree(SpecialFolder(CSIDL_PERSONAL) + L"\\" + m_unique);
        leaftest::RemoveTree(SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\" + m_unique + L" Brightline");
        leaftest::RemoveTree(DesktopShortcut());
        leaftest::RemoveTree(SpecialFolder(CSIDL_PROGRAMS) + L"\\" + m_unique + L" KT-7 Manual.lnk");
    }

    const std::wstring& Path() const { return m_folder.Path(); }
    std::wstring PathOf(const std::wstring& relative) const { return m_folder.PathOf(relative); }
    const std::wstring& Unique() const { return m_unique; }
    // Must agree with Languages_English.FolderName in the constructor, which is a path below the
    // user's Documents.
    std::wstring ManualFolder() const { return SpecialFolder(CSIDL_PERSONAL) + L"\\" + m_unique + L"\\KT-7 Manual"; }
    std::wstring DesktopShortcut() const
    {
        // The description gives this name without .lnk; the ending is added while the medium is
        // assembled.
        return SpecialFolder(CSIDL_DESKTOPDIRECTORY) + L"\\" + m_unique + L" KT-7 Manual.lnk";
    }

private:
    leaftest::CScratchFolder m_folder;
    std::wstring m_unique;
};

// Keeps a path with blanks together as one argument. The text must not hold a quote or end in a
// backslash, since by the usual Windows rules a backslash there would escape the closing quote.
std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// The leafcheck.exe of this build, beside which the build puts start.exe and Leafset.exe.
std::wstring Checker()
{
    return leaftest::ToWindowsPath(LEAFCHECK_EXE);
}

DWORD RunToEnd(const std::wstring& program, const std::wstring& arguments)
{
    // A program that does not start and one that does not end within the limit both give
    // kTerminatedExitCode, so a caller has a single number to compare.
    leaftest::CChildProcess process;
    if (!process.Start(program, arguments) || !process.Wait(kRunLimit))
        return leaftest::CChildProcess::kTerminatedExitCode;
    return process.ExitCode();
}

// The installer's visible page that holds a static text `text`, within the limit; null otherwise.
HWND WaitForPageWith(const leaftest::CChildProcess& installer, const std::wstring& text)
{
    // Set from inside the polled condition, so it stays null if the limit passes first.
    HWND page = nullptr;
    leaftest::WaitUntil(
        [&] {
            // The window is looked up again on each try, since it may not exist yet when the
            // waiting begins. The process id keeps the window of another installer out.
            const HWND window = leaftest::FindTopLevel(installer.Id(), kInstallerInstanceName);
            for (const HWND label : window ? leaftest::FindControls(window, L"Static") : std::vector<HWND>()) {
                // The visibility test leaves out labels on pages that exist but are not shown, so
                // a match means that the page has been reached. The label's whole text must be
                // equal, not just a part of it.
                if (IsWindowVisible(label) && leaftest::TextOf(label) == text)
                    page = GetParent(label);
            }
            return page != nullptr;
        },
        kStepLimit);
    return page;
}

// The string `name` of the version resource of the program at `path`, as Explorer shows it. Read
// through a copy: Wine maps its own start.exe in place of any file of that name loaded as a module.
std::wstring VersionString(const std::wstring& program, const std::wstring& name)
{
    leaftest::CScratchFolder scratch;
    if (!scratch.Copy(program, L"program.exe"))
        return std::wstring();
    const std::wstring path = scratch.PathOf(L"program.exe");
    DWORD ignored = 0;
    // A size of 0 means that the program has no version resource, which the condition below turns
    // into an empty string.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<BYTE> data(size);
    wchar_t* text = nullptr;
    UINT length = 0;
    // The order matters: the data must be loaded before it is queried, and length is set only by
    // the query. Strings are looked up in the table 040904B0 alone, so a program with only another
    // table gives an empty string.
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), (L"\\StringFileInfo\\040904B0\\" + name).c_str(),
                        reinterpret_cast<void**>(&text), &length) ||
        length == 0)
        return std::wstring();
    // The length of a version string counts its terminator, hence the 1 less. A length of 0 was
    // ruled out above; here it would wrap round to a huge count. The pointer leads into data, so
    // the text is copied out.
    return std::wstring(text, length - 1);
}

}  // namespace

// A medium assembled from a fresh description checks clean, and its installer installs the manual
// with its shortcuts and removes them again.
TEST(AssembledMedium, ChecksCleanInstallsAndUninstalls)
{
    // Declared first and so destroyed last: what the installer leaves is removed after the
    // processes below are done with.
    CPublisherFolder publisher;
    const std::wstring medium = publisher.PathOf(L"medium");
    // The arguments are the description, the folder of manuals and the medium folder to make. The
    // test stops here on failure, as everything below needs the medium.
    ASSERT_EQ(RunToEnd(Checker(), L"--assemble " + Quoted(publisher.PathOf(L"medium.properties")) + L" " +
                                      Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(medium)),
              0u);

    // German's two codes, DEU and DEA, must each give a configuration file of their own. The
    // pictures are listed under the names they get on the medium, not those in the publisher's
    // brand folder.
    for (const wchar_t* file :
         {L"start.exe", L"Configuration\\Leafrun.properties", L"Configuration\\Leafrun_DEU.properties",
          L"Configuration\\Leafrun_DEA.properties", L"Messages\\Launcher_English.properties",
          L"Messages\\Launcher_German.properties", L"Pictures\\German.bmp", L"Pictures\\German_selected.bmp",
          L"Manual\\English\\pages\\care.html", L"Setup\\German\\Leafset.exe", L"Setup\\German\\Messages.properties",
          L"Pictures\\background.bmp", L"Pictures\\uninstall-art.bmp"})
        EXPECT_TRUE(leaftest::PathExists(medium + L"\\" + file)) << leaftest::ToUtf8(file);
    EXPECT_FALSE(leaftest::PathExists(medium + L"\\Pictures\\install-art.bmp"));
    PropertyMap configuration;
    PropertyMap settings;
    // Read with the programs' own reader, so the values are those that the launcher and the
    // installer would get.
    ASSERT_TRUE(ReadPropertiesFile(medium + L"\\Configuration\\Leafrun_DEU.properties", configuration));
    ASSERT_TRUE(ReadPropertiesFile(medium + L"\\Setup\\English\\Leafset.properties", settings));
    EXPECT_EQ(configuration.Get(L"MessagesFile"), L"Messages\\Launcher_German.properties");
    std::string translated;
    // Compared as bytes, to show that the publisher's translation reaches the medium unchanged,
    // with nothing added from the template.
    EXPECT_TRUE(leaftest::ReadBytes(medium + L"\\Setup\\German\\Messages.properties", translated));
    EXPECT_EQ(translated, "Cancel=Abbrechen\n");
    // The launcher's paths start at the medium's root, where start.exe lies.
    EXPECT_EQ(configuration.Get(L"BackgroundFile"), L"Pictures\\background.bmp");
    // The installer's paths start at its own folder: from Setup\English two steps up lead to the
    // medium's root, then down into Pictures.
    EXPECT_EQ(settings.Get(L"UninstallArtFile"), L"..\\..\\Pictures\\uninstall-art.bmp");
    EXPECT_EQ(settings.Get(L"InstallArtFile"), L"");
    EXPECT_EQ(settings.Get(L"DesktopShortcutName"), publisher.Unique() + L" KT-7 Manual.lnk");
    // The description sets neither this key nor UninstallEntry, so both values are the assembler's
    // defaults.
    EXPECT_EQ(settings.Get(L"Administrator"), L"false");
    EXPECT_EQ(settings.Get(L"UninstallEntry"), L"true");
    // The programs name the publisher and the product; their version stays the build's.
    const struct {
        const wchar_t* Program;
        const wchar_t* Description;
    } programs[] = {{L"start.exe", L"Kettles manual launcher"}, {L"Setup\\German\\Leafset.exe", L"Kettles manual installer"}};
    // Both programs get the publisher's names, but each has a description of its own. Checking
    // German's copy of the installer shows that this does not depend on the first language.
    for (const auto& program : programs) {
        SCOPED_TRACE(leaftest::ToUtf8(program.Program));
        const std::wstring path = medium + L"\\" + program.Program;
        EXPECT_EQ(VersionString(path, L"CompanyName"), publisher.Unique() + L" Brightline");
        EXPECT_EQ(VersionString(path, L"ProductName"), L"Kettles");
        EXPECT_EQ(VersionString(path, L"FileDescription"), program.Description);
        // Both programs are compared with the start.exe of the build, so launcher and installer
        // must carry the same file version.
        EXPECT_EQ(VersionString(path, L"FileVersion"), VersionString(leaftest::StartExe(), L"FileVersion"));
    }
    // Clean: the branding pictures are named by their keys and have their sizes.
    CCheckReport report;
    // Called in this process and not through leafcheck.exe, so that the findings can be compared
    // as a list. An unexpected one then shows in the failure message.
    CheckMedium(medium, report);
    EXPECT_EQ(ReportLines(report), std::vector<std::wstring>());
    // A medium is assembled only into a new folder.
    EXPECT_EQ(RunToEnd(Checker(), L"--assemble " + Quoted(publisher.PathOf(L"medium.properties")) + L" " +
                                      Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(medium)),
              1u);

    // The launcher lists both languages: their drawn label pictures load.
    {
        // The block ends the life of this process object before the installer is started.
        leaftest::CChildProcess launcher;
        ASSERT_TRUE(launcher.Start(medium + L"\\start.exe", L""));
        const HWND window = leaftest::WaitForTopLevel(launcher.Id(), kLauncherInstanceName, kStepLimit);
        ASSERT_TRUE(window);
        DWORD_PTR count = 0;
        // The window can appear before its list is filled, so the count is polled until it is 2,
        // for English and German. The last count goes into the failure message.
        EXPECT_TRUE(leaftest::WaitUntil(
            [&] {
                const HWND list = leaftest::FindControl(window, 1000);
                // The time limit and SMTO_ABORTIFHUNG keep a launcher that hangs from blocking the
                // test, which a plain SendMessage would let it do.
                return list && SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count) &&
                       count == 2;
            },
            kStepLimit))
            << count << " languages listed";
    }

    const std::wstring installer = medium + L"\\Setup\\English\\Leafset.exe";
    // With the argument install the installer runs to its end without any key press, so waiting
    // for the exit code is enough.
    ASSERT_EQ(RunToEnd(installer, L"install"), 0u);
    EXPECT_TRUE(leaftest::PathExists(publisher.ManualFolder() + L"\\pages\\care.html"));
    EXPECT_TRUE(leaftest::PathExists(publisher.DesktopShortcut()));

    // Uninstalling shows pages that wait for the user, so the process is started without waiting
    // and led through them by key presses.
    leaftest::CChildProcess removal;
    ASSERT_TRUE(removal.Start(installer, L"uninstall"));
    // Enter must not be sent before this page shows, or it would go to a window that is not ready
    // for it.
    const HWND confirmation = WaitForPageWith(removal, L"This manual will be removed from this computer:");
    ASSERT_TRUE(confirmation);
    // WaitForPageWith returns the page, and the key goes to the window two parents above it. Enter
    // confirms the removal.
    ASSERT_TRUE(leaftest::PressKey(GetParent(GetParent(confirmation)), VK_RETURN));
    // This page reports the finished removal, so waiting for it keeps the second Enter from
    // arriving while files are still being deleted.
    const HWND completion = WaitForPageWith(removal, L"The manual has been removed.");
    ASSERT_TRUE(completion);
    ASSERT_TRUE(leaftest::PressKey(GetParent(GetParent(completion)), VK_RETURN));
    // The exit code and the two checks after it mean something only once the process has ended.
    ASSERT_TRUE(removal.Wait(kStepLimit));
    EXPECT_EQ(removal.ExitCode(), 0u);
    EXPECT_FALSE(leaftest::PathExists(publisher.ManualFolder()));
    EXPECT_FALSE(leaftest::PathExists(publisher.DesktopShortcut()));
}

// Gives the paths relative to `folder`, so two listings taken at different times can be compared
// directly. Only names are compared: a file whose contents changed would not show.
std::set<std::wstring> EverythingBelow(const std::wstring& folder)
{
    std::set<std::wstring> entries;
    leaftest::WalkTree(folder,
                       [&](const std::wstring& relative, const WIN32_FIND_DATAW&) { entries.insert(relative); });
    return entries;
}

// A description that lacks a key, names a code no locale reports or another language's, gives a name
// that could leave its folder or that its labels cannot show, or names manuals that are not there,
// and a new medium folder that is no plain path, are refused with the line, the key or the path and
// the reason, and nothing is written, inside the medium folder or outside it.
TEST(AssembledMedium, WrongDescriptionIsRefused)
{
    // Lines 1 to 8; a line added to it is line 9.
    const std::wstring complete = L"CompanyName=Brightline\nProductName=Kettles\nModelName=KT-7\nVersion=2\n"
                                  L"Languages=English\nLanguages_English.ManualName=KT-7 User Manual\n"
                                  L"Languages_English.FolderName=Brightline\\KT-7\n"
                                  L"Languages_English.ShortcutName=KT-7\n";
    // The cases are kept as bytes, since one of them needs a byte that UTF-8 does not allow.
    const std::string completeBytes = leaftest::ToUtf8(complete);
    const std::wstring german = L"Languages_German.ManualName=KT-7 Anleitung\nLanguages_German.FolderName=Brightline\\DE\n"
                                L"Languages_German.ShortcutName=KT-7 DE\n";
    // A case changes a key of the complete description by adding the key again at the end: the
    // last line wins, so the error must name the added line and not the earlier one. Cases with
    // exit code 0 are not refused but bring warnings.
    const struct {
        const char* name;
        std::string description;  // the file's bytes
        DWORD exitCode;
        // Given in pieces where a part of the message depends on the system, such as the measured
        // width of a label in pixels, or is not worth fixing here.
        std::vector<std::wstring> said;  // pieces of the output
        std::wstring target;  // the new medium folder, below the description's folder
    } cases[] = {
        // The publisher's manuals folder holds German too, which this description leaves out.
        {"complete", completeBytes, 0,
         {L"medium.properties:5: warning: Languages does not list 'German', a folder of the manuals folder: its "
          L"manual is left out of the medium",
          L"0 errors, 1 warning"},
         L"medium"},
        {"German left as the template",
         leaftest::ToUtf8(complete + L"Languages=English German\n" + german + L"Languages_German.Codes=DEU\n"), 0,
         {L"Messages\\Launcher_German.properties: warning: every text is still the English one, as in the template, "
          L"though the file is read for German (Configuration\\Leafrun_DEU.properties)",
          L"Setup\\German\\Messages.properties: warning: every text is still the English one, as in the template, "
          L"though the file is read for German (Setup\\German\\Leafset.properties, the installer of German)",
          L"0 errors, 3 warnings"},
         L"medium"},
        {"translation that is not there",
         leaftest::ToUtf8(complete + L"Languages_English.InstallerMessagesFile=english.properties\n"), 1,
         {L"medium.properties:9: error: Languages_English.InstallerMessagesFile 'english.properties' does not exist"},
         L"medium"},
        {"without ModelName", "CompanyName=Brightline\nProductName=Kettles\nVersion=2\nLanguages=English\n", 1,
         {L"medium.properties: error: ModelName is missing or empty"}, L"medium"},
        {"saved as ANSI", completeBytes + "Languages_English.DisplayName=Fran\xE7" "ais\n", 1,
         {L"medium.properties:9: error: not UTF-8: saved as ANSI? The assembler reads this line as "
          L"'Languages_English.DisplayName=Fran\xFFFD" L"ais'; save the file as UTF-8"},
         L"medium"},
        {"display name wider than its label",
         leaftest::ToUtf8(complete + L"Languages_English.DisplayName=English of the United Kingdom and of the "
                                     L"Commonwealth realms\n"),
         1,
         {L"medium.properties:9: error: Languages_English.DisplayName 'English of the United Kingdom and of the "
          L"Commonwealth realms' is ",
          L" pixels wide in the label's font, and the label has room for 194: the launcher's list would show "
          L"'English of the United"},
         L"medium"},
        {"display name in a script without a font",
         leaftest::ToUtf8(complete + L"Languages=Georgian\nLanguages_Georgian.DisplayName=\u10E5\u10D0\u10E0\u10D7\u10E3\u10DA\u10D8\n"
                                     L"Languages_Georgian.ManualName=M\nLanguages_Georgian.FolderName=B\\M\n"
                                     L"Languages_Georgian.ShortcutName=M\n"),
         1,
         {L"medium.properties:10: error: Languages_Georgian.DisplayName '\u10E5\u10D0\u10E0\u10D7\u10E3\u10DA\u10D8' "
          L"holds characters that the labels' font on this system cannot draw, nor any font linked to it: "
          L"\u10E5 (U+10E5), \u10D0 (U+10D0), \u10E0 (U+10E0), \u10D7 (U+10D7), \u10E3 (U+10E3), \u10DA (U+10DA), "
          L"\u10D8 (U+10D8): the launcher's list would show a box for each"},
         L"medium"},
        {"two-letter code", leaftest::ToUtf8(complete + L"Languages_English.Codes=EN\n"), 1,
         {L"medium.properties:9: error: Languages_English.Codes: 'EN' is not a code"}, L"medium"},
        {"another language's code", leaftest::ToUtf8(complete + L"Languages_English.Codes=ENG FRA\n"), 1,
         {L"medium.properties:9: error: Languages_English.Codes: 'FRA' is read by users of French, not of English: "
          L"they would get the launcher worded for English"},
         L"medium"},
        {"one code for two languages",
         leaftest::ToUtf8(complete + L"Languages=German Swiss\n" + german +
                          L"Languages_Swiss.ManualName=M\nLanguages_Swiss.FolderName=B\\M\n"
                          L"Languages_Swiss.ShortcutName=M\nLanguages_German.Codes=DEU DEA\nLanguages_Swiss.Codes=dea\n"),
         1,
         {L"medium.properties:17: error: Languages_Swiss.Codes: 'dea' is also a code of German: both languages would "
          L"write Configuration\\Leafrun_dea.properties, and the last one's would win"},
         L"medium"},
        {"language listed twice", leaftest::ToUtf8(complete + L"Languages=English english\n"), 1,
         {L"medium.properties:9: error: Languages: the language 'english' is listed twice"}, L"medium"},
        {"version in words", leaftest::ToUtf8(complete + L"Version=two\n"), 1,
         {L"medium.properties:9: error: Version is not a whole number"}, L"medium"},
        {"climbing language", leaftest::ToUtf8(complete + L"Languages=..\n"), 1,
         {L"medium.properties:9: error: Languages: the language '..' climbs out of its folder: a language's name is "
          L"the name of its folders and files on the medium"},
         L"medium"},
        {"language climbing two levels", leaftest::ToUtf8(complete + L"Languages=..\\..\\x\n"), 1,
         {L"medium.properties:9: error: Languages: the language '..\\..\\x' holds a '\\' or '/' (it is one name, "
          L"not a path)"},
         L"medium"},
        {"language naming a stream", leaftest::ToUtf8(complete + L"Languages=English:x\n"), 1,
         {L"medium.properties:9: error: Languages: the language 'English:x' holds a ':'"}, L"medium"},
        {"language naming a device", leaftest::ToUtf8(complete + L"Languages=CON\n"), 1,
         {L"medium.properties:9: error: Languages: the language 'CON' is a device name"}, L"medium"},
        {"language ending in a dot", leaftest::ToUtf8(complete + L"Languages=English.\n"), 1,
         {L"medium.properties:9: error: Languages: the language 'English.' ends in a dot or a blank"}, L"medium"},
        {"language with a wildcard", leaftest::ToUtf8(complete + L"Languages=Eng*\n"), 1,
         {L"medium.properties:9: error: Languages: the language 'Eng*' holds a character that a file name cannot "
          L"hold"},
         L"medium"},
        {"climbing folder name", leaftest::ToUtf8(complete + L"Languages_English.FolderName=Brightline\\..\\..\\x\n"),
         1,
         {L"medium.properties:9: error: Languages_English.FolderName 'Brightline\\..\\..\\x' has the name '..', "
          L"which climbs out of its folder: it is the installed manual's folder below the user's Documents"},
         L"medium"},
        {"full path as folder name", leaftest::ToUtf8(complete + L"Languages_English.FolderName=C:\\Brightline\n"), 1,
         {L"medium.properties:9: error: Languages_English.FolderName 'C:\\Brightline' is not a path below its folder"},
         L"medium"},
        {"climbing shortcut name", leaftest::ToUtf8(complete + L"Languages_English.ShortcutName=..\\..\\KT-7\n"), 1,
         {L"medium.properties:9: error: Languages_English.ShortcutName '..\\..\\KT-7.lnk' climbs out of its folder "
          L"with '..': the installer refuses it"},
         L"medium"},
        {"company name with folders", leaftest::ToUtf8(complete + L"CompanyName=Brightline\\..\\..\\x\n"), 1,
         {L"medium.properties:9: error: CompanyName 'Brightline\\..\\..\\x' holds a '\\' or '/'"}, L"medium"},
        {"product name of a device", leaftest::ToUtf8(complete + L"ProductName=NUL\n"), 1,
         {L"medium.properties:9: error: ProductName 'NUL' has a name that a folder cannot hold"}, L"medium"},
        {"model name ending in a dot", leaftest::ToUtf8(complete + L"ModelName=KT-7.\n"), 1,
         {L"medium.properties:9: error: ModelName 'KT-7.' has a name that a folder cannot hold"}, L"medium"},
        {"climbing start document", leaftest::ToUtf8(complete + L"StartDocument=..\\..\\notes.html\n"), 1,
         {L"medium.properties:9: error: StartDocument '..\\..\\notes.html' has the name '..', which climbs out of "
          L"its folder"},
         L"medium"},
        {"missing start document", leaftest::ToUtf8(complete + L"StartDocument=start.html\n"), 1,
         {L"medium.properties:9: error: StartDocument 'start.html' is not in the manual of English ("}, L"medium"},
        {"language without a manual",
         leaftest::ToUtf8(complete + L"Languages=English Missing\nLanguages_Missing.ManualName=M\n"
                                     L"Languages_Missing.FolderName=Brightline\\M\nLanguages_Missing.ShortcutName=M\n"),
         1, {L"medium.properties:9: error: Languages: the language 'Missing' has no manual: "}, L"medium"},
        {"medium folder naming a stream", completeBytes, 1, {L"medium:x is not a plain full path"}, L"medium:x"},
        {"medium folder naming a device", completeBytes, 1, {L"is not a plain full path"}, L"new\\NUL"},
    };
    // Each case gets fresh folders, so nothing left by one can hide or cause a failure in the
    // next. The description lies in a folder of its own, and the publisher's folder supplies only
    // the manuals.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CPublisherFolder publisher;
        leaftest::CScratchFolder folder;
        // Write takes the bytes as they are, so the lone byte E7 of the ANSI case reaches the file
        // unconverted.
        ASSERT_TRUE(folder.Write(L"medium.properties", test.description));
        const std::wstring medium = folder.PathOf(test.target);
        // Taken before the run, to show afterwards that nothing was added to or removed from the
        // publisher's folder.
        const std::set<std::wstring> publisherFiles = EverythingBelow(publisher.Path());
        // Unlike RunToEnd this also gives the output, which the cases compare with their messages.
        CheckerRun run;
        ASSERT_TRUE(RunChecker(L"--assemble " + Quoted(folder.PathOf(L"medium.properties")) + L" " +
                                   Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(medium),
                               run));
        EXPECT_EQ(run.ExitCode, test.exitCode) << run.Output;
        // Every piece must occur, in whatever order; on a failure the message shows the missing
        // piece and the whole output.
        for (const std::wstring& piece : test.said)
            EXPECT_NE(run.Output.find(leaftest::ToUtf8(piece)), std::string::npos) << leaftest::ToUtf8(piece) << "\n" << run.Output;
        // The launcher must be there exactly when the exit code is 0, so a medium that only
        // brought warnings still has to be written.
        EXPECT_EQ(leaftest::PathExists(medium + L"\\start.exe"), test.exitCode == 0);
        EXPECT_EQ(EverythingBelow(publisher.Path()), publisherFiles);
        if (test.exitCode != 0) {
            // After a refusal the description is the only thing left: no medium, no folder beside
            // it that the medium was being assembled in, and for the target new\NUL no parent
            // folder new either.
            EXPECT_EQ(EverythingBelow(folder.Path()), std::set<std::wstring>{L"medium.properties"});
        }
    }
}

// An empty medium folder that an assembly fails to fill part-way (German's manual cannot be read
// once English's is written) is left as it was, empty, with no other folder beside it.
TEST(AssembledMedium, FailedAssemblyLeavesTheEmptyTargetAsItWas)
{
    CPublisherFolder publisher;
    leaftest::CScratchFolder folder;
    // English stands first in Languages, so its manual is copied before the run comes to the file
    // of German that is held below.
    ASSERT_TRUE(folder.WriteText(L"medium.properties",
                                 L"CompanyName=Brightline\nProductName=Kettles\nModelName=KT-7\nVersion=2\n"
                                 L"Languages=English German\nLanguages_English.ManualName=KT-7\n"
                                 L"Languages_English.FolderName=Brightline\\KT-7\nLanguages_English.ShortcutName=KT-7\n"
                                 L"Languages_German.ManualName=KT-7\nLanguages_German.FolderName=Brightline\\KT-7 DE\n"
                                 L"Languages_German.ShortcutName=KT-7 DE\n"));
    // The target may exist as long as it is an empty folder, so the run gets past the checks and
    // fails only while copying.
    ASSERT_TRUE(folder.MakeFolder(L"medium"));
    // Listed after the empty target is made, so that the comparison at the end expects it to be
    // there still.
    const std::set<std::wstring> before = EverythingBelow(folder.Path());
    // A share mode of 0 keeps other processes from opening the file while this handle is open. The
    // handle must therefore live until the checker has ended, which it does as a local of the
    // test.
    const CKernelHandle held(CreateFileW(publisher.PathOf(L"manuals\\German\\index.html").c_str(), GENERIC_READ, 0,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Without the hold the assembly would succeed and the test would show nothing about a failure.
    ASSERT_TRUE(held.IsValid());
    CheckerRun run;
    ASSERT_TRUE(RunChecker(L"--assemble " + Quoted(folder.PathOf(L"medium.properties")) + L" " +
                               Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(folder.PathOf(L"medium")),
                           run));
    EXPECT_EQ(run.ExitCode, 1u) << run.Output;
    // The two pieces show that the run failed at the held file and not earlier for some other
    // reason.
    EXPECT_NE(run.Output.find("cannot copy"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("German\\index.html"), std::string::npos) << run.Output;
    // The medium is put together in a folder beside the target whose name begins with
    // medium.assembling-, so a leftover one would show up in this listing.
    EXPECT_EQ(EverythingBelow(folder.Path()), before);
    EXPECT_TRUE(leaftest::PathExists(folder.PathOf(L"medium")));
}

// A new medium folder that is a link is refused before anything is written through it.
TEST(AssembledMedium, MediumFolderThatIsALinkIsRefused)
{
    CPublisherFolder publisher;
    leaftest::CScratchFolder folder;
    // Empty at first, so anything written through the link would be found here at the end.
    ASSERT_TRUE(folder.MakeFolder(L"elsewhere"));
    std::string why;
    // Creating a link can fail for reasons that have nothing to do with the checker; `why` puts
    // the reason into the failure message.
    ASSERT_TRUE(MakeFolderLink(folder.PathOf(L"medium"), folder.PathOf(L"elsewhere"), why)) << why;
    CheckerRun run;
    // The publisher's own complete description is used, so the link is the only thing left to
    // refuse.
    ASSERT_TRUE(RunChecker(L"--assemble " + Quoted(publisher.PathOf(L"medium.properties")) + L" " +
                               Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(folder.PathOf(L"medium")),
                           run));
    EXPECT_EQ(run.ExitCode, 1u) << run.Output;
    EXPECT_NE(run.Output.find("medium is a link or junction"), std::string::npos) << run.Output;
    // The exit code alone would not show this: a run could write through the link first and fail
    // afterwards.
    EXPECT_TRUE(EverythingBelow(folder.PathOf(L"elsewhere")).empty());
}
