#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <set>
#include <string>
#include <vector>

#include "checker/CheckMedium.h"
#include "checker/tests/CheckFixture.h"
#include "checker/tests/CheckerRun.h"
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

constexpr DWORD kRunLimit = 60000;
constexpr DWORD kStepLimit = 20000;

std::wstring SpecialFolder(int csidl)
{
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
                           L"BackgroundFile=brand\\background.bmp\n"
                           L"UninstallArtFile=brand\\side.bmp\n");
        m_folder.Write(L"brand\\background.bmp", SolidBitmapFile(460, 345, RGB(20, 60, 120)));
        m_folder.Write(L"brand\\side.bmp", SolidBitmapFile(200, 400, RGB(120, 60, 20)));
        m_folder.WriteText(L"manuals\\English\\index.html", L"<html><body>KT-7</body></html>\n");
        m_folder.WriteText(L"manuals\\English\\pages\\care.html", L"<html><body>Care</body></html>\n");
        m_folder.WriteText(L"manuals\\German\\index.html", L"<html><body>KT-7 \u00dcbersicht</body></html>\n");
    }
    ~CPublisherFolder()
    {
        leaftest::RemoveTree(SpecialFolder(CSIDL_PERSONAL) + L"\\" + m_unique);
        leaftest::RemoveTree(SpecialFolder(CSIDL_LOCAL_APPDATA) + L"\\" + m_unique + L" Brightline");
        leaftest::RemoveTree(DesktopShortcut());
        leaftest::RemoveTree(SpecialFolder(CSIDL_PROGRAMS) + L"\\" + m_unique + L" KT-7 Manual.lnk");
    }

    const std::wstring& Path() const { return m_folder.Path(); }
    std::wstring PathOf(const std::wstring& relative) const { return m_folder.PathOf(relative); }
    const std::wstring& Unique() const { return m_unique; }
    std::wstring ManualFolder() const { return SpecialFolder(CSIDL_PERSONAL) + L"\\" + m_unique + L"\\KT-7 Manual"; }
    std::wstring DesktopShortcut() const
    {
        return SpecialFolder(CSIDL_DESKTOPDIRECTORY) + L"\\" + m_unique + L" KT-7 Manual.lnk";
    }

private:
    leaftest::CScratchFolder m_folder;
    std::wstring m_unique;
};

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
    leaftest::CChildProcess process;
    if (!process.Start(program, arguments) || !process.Wait(kRunLimit))
        return leaftest::CChildProcess::kTerminatedExitCode;
    return process.ExitCode();
}

// The installer's visible page that holds a static text `text`, within the limit; null otherwise.
HWND WaitForPageWith(const leaftest::CChildProcess& installer, const std::wstring& text)
{
    HWND page = nullptr;
    leaftest::WaitUntil(
        [&] {
            const HWND window = leaftest::FindTopLevel(installer.Id(), kInstallerInstanceName);
            for (const HWND label : window ? leaftest::FindControls(window, L"Static") : std::vector<HWND>()) {
                if (IsWindowVisible(label) && leaftest::TextOf(label) == text)
                    page = GetParent(label);
            }
            return page != nullptr;
        },
        kStepLimit);
    return page;
}

}  // namespace

// A medium assembled from a fresh description checks clean, and its installer installs the manual
// with its shortcuts and removes them again.
TEST(AssembledMedium, ChecksCleanInstallsAndUninstalls)
{
    CPublisherFolder publisher;
    const std::wstring medium = publisher.PathOf(L"medium");
    ASSERT_EQ(RunToEnd(Checker(), L"--assemble " + Quoted(publisher.PathOf(L"medium.properties")) + L" " +
                                      Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(medium)),
              0u);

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
    ASSERT_TRUE(ReadPropertiesFile(medium + L"\\Configuration\\Leafrun_DEU.properties", configuration));
    ASSERT_TRUE(ReadPropertiesFile(medium + L"\\Setup\\English\\Leafset.properties", settings));
    EXPECT_EQ(configuration.Get(L"MessagesFile"), L"Messages\\Launcher_German.properties");
    EXPECT_EQ(configuration.Get(L"BackgroundFile"), L"Pictures\\background.bmp");
    EXPECT_EQ(settings.Get(L"UninstallArtFile"), L"..\\..\\Pictures\\uninstall-art.bmp");
    EXPECT_EQ(settings.Get(L"InstallArtFile"), L"");
    EXPECT_EQ(settings.Get(L"DesktopShortcutName"), publisher.Unique() + L" KT-7 Manual.lnk");
    EXPECT_EQ(settings.Get(L"Administrator"), L"false");
    EXPECT_EQ(settings.Get(L"UninstallEntry"), L"true");
    // Clean: the branding pictures are named by their keys and have their sizes.
    CCheckReport report;
    CheckMedium(medium, report);
    EXPECT_EQ(ReportLines(report), std::vector<std::wstring>());
    // A medium is assembled only into a new folder.
    EXPECT_EQ(RunToEnd(Checker(), L"--assemble " + Quoted(publisher.PathOf(L"medium.properties")) + L" " +
                                      Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(medium)),
              1u);

    // The launcher lists both languages: their drawn label pictures load.
    {
        leaftest::CChildProcess launcher;
        ASSERT_TRUE(launcher.Start(medium + L"\\start.exe", L""));
        const HWND window = leaftest::WaitForTopLevel(launcher.Id(), kLauncherInstanceName, kStepLimit);
        ASSERT_TRUE(window);
        DWORD_PTR count = 0;
        EXPECT_TRUE(leaftest::WaitUntil(
            [&] {
                const HWND list = leaftest::FindControl(window, 1000);
                return list && SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count) &&
                       count == 2;
            },
            kStepLimit))
            << count << " languages listed";
    }

    const std::wstring installer = medium + L"\\Setup\\English\\Leafset.exe";
    ASSERT_EQ(RunToEnd(installer, L"install"), 0u);
    EXPECT_TRUE(leaftest::PathExists(publisher.ManualFolder() + L"\\pages\\care.html"));
    EXPECT_TRUE(leaftest::PathExists(publisher.DesktopShortcut()));

    leaftest::CChildProcess removal;
    ASSERT_TRUE(removal.Start(installer, L"uninstall"));
    const HWND confirmation = WaitForPageWith(removal, L"Start this manual uninstalling.");
    ASSERT_TRUE(confirmation);
    ASSERT_TRUE(leaftest::PressKey(GetParent(GetParent(confirmation)), VK_RETURN));
    const HWND completion = WaitForPageWith(removal, L"Manual uninstalling completed.");
    ASSERT_TRUE(completion);
    ASSERT_TRUE(leaftest::PressKey(GetParent(GetParent(completion)), VK_RETURN));
    ASSERT_TRUE(removal.Wait(kStepLimit));
    EXPECT_EQ(removal.ExitCode(), 0u);
    EXPECT_FALSE(leaftest::PathExists(publisher.ManualFolder()));
    EXPECT_FALSE(leaftest::PathExists(publisher.DesktopShortcut()));
}

std::set<std::wstring> EverythingBelow(const std::wstring& folder)
{
    std::set<std::wstring> entries;
    leaftest::WalkTree(folder,
                       [&](const std::wstring& relative, const WIN32_FIND_DATAW&) { entries.insert(relative); });
    return entries;
}

// A description that lacks a key, names a code no locale reports or gives a name that could leave
// its folder, and a new medium folder that is no plain path, are refused with the key or the path
// and the reason, and nothing is written, inside the medium folder or outside it.
TEST(AssembledMedium, WrongDescriptionIsRefused)
{
    const std::wstring complete = L"CompanyName=Brightline\nProductName=Kettles\nModelName=KT-7\nVersion=2\n"
                                  L"Languages=English\nLanguages_English.ManualName=KT-7 User Manual\n"
                                  L"Languages_English.FolderName=Brightline\\KT-7\n"
                                  L"Languages_English.ShortcutName=KT-7\n";
    const struct {
        const char* name;
        std::wstring description;
        DWORD exitCode;
        std::wstring said;    // a piece of the output
        std::wstring target;  // the new medium folder, below the description's folder
    } cases[] = {
        {"complete", complete, 0, L"0 errors, 0 warnings", L"medium"},
        {"without ModelName", L"CompanyName=Brightline\nProductName=Kettles\nVersion=2\nLanguages=English\n", 1,
         L"ModelName is missing or empty", L"medium"},
        {"two-letter code", complete + L"Languages_English.Codes=EN\n", 1,
         L"Languages_English.Codes: 'EN' is not a code", L"medium"},
        {"version in words", complete + L"Version=two\n", 1, L"Version is not a whole number", L"medium"},
        {"climbing language", complete + L"Languages=..\n", 1,
         L"Languages: the language '..' climbs out of its folder: a language's name is the name of its folders and "
         L"files on the medium",
         L"medium"},
        {"language climbing two levels", complete + L"Languages=..\\..\\x\n", 1,
         L"Languages: the language '..\\..\\x' holds a '\\' or '/' (it is one name, not a path)", L"medium"},
        {"language naming a stream", complete + L"Languages=English:x\n", 1,
         L"Languages: the language 'English:x' holds a ':'", L"medium"},
        {"language naming a device", complete + L"Languages=CON\n", 1,
         L"Languages: the language 'CON' is a device name", L"medium"},
        {"language ending in a dot", complete + L"Languages=English.\n", 1,
         L"Languages: the language 'English.' ends in a dot or a blank", L"medium"},
        {"language with a wildcard", complete + L"Languages=Eng*\n", 1,
         L"Languages: the language 'Eng*' holds a character that a file name cannot hold", L"medium"},
        {"climbing folder name", complete + L"Languages_English.FolderName=Brightline\\..\\..\\x\n", 1,
         L"Languages_English.FolderName 'Brightline\\..\\..\\x' has the name '..', which climbs out of its "
         L"folder: it is the installed manual's folder below the user's Documents",
         L"medium"},
        {"full path as folder name", complete + L"Languages_English.FolderName=C:\\Brightline\n", 1,
         L"Languages_English.FolderName 'C:\\Brightline' is not a path below its folder", L"medium"},
        {"climbing shortcut name", complete + L"Languages_English.ShortcutName=..\\..\\KT-7\n", 1,
         L"Languages_English.ShortcutName '..\\..\\KT-7.lnk' climbs out of its folder with '..': the installer "
         L"refuses it",
         L"medium"},
        {"company name with folders", complete + L"CompanyName=Brightline\\..\\..\\x\n", 1,
         L"CompanyName 'Brightline\\..\\..\\x' holds a '\\' or '/'", L"medium"},
        {"product name of a device", complete + L"ProductName=NUL\n", 1,
         L"ProductName 'NUL' has a name that a folder cannot hold", L"medium"},
        {"model name ending in a dot", complete + L"ModelName=KT-7.\n", 1,
         L"ModelName 'KT-7.' has a name that a folder cannot hold", L"medium"},
        {"climbing start document", complete + L"StartDocument=..\\..\\notes.html\n", 1,
         L"StartDocument '..\\..\\notes.html' has the name '..', which climbs out of its folder", L"medium"},
        // Fails only once the files before it are written: none of them is left.
        {"language without a manual",
         complete + L"Languages=English Missing\nLanguages_Missing.ManualName=M\n"
                    L"Languages_Missing.FolderName=Brightline\\M\nLanguages_Missing.ShortcutName=M\n",
         1, L"cannot list", L"medium"},
        {"medium folder naming a stream", complete, 1, L"medium:x is not a plain full path", L"medium:x"},
        {"medium folder naming a device", complete, 1, L"is not a plain full path", L"new\\NUL"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CPublisherFolder publisher;
        leaftest::CScratchFolder folder;
        ASSERT_TRUE(folder.WriteText(L"medium.properties", test.description));
        const std::wstring medium = folder.PathOf(test.target);
        const std::set<std::wstring> publisherFiles = EverythingBelow(publisher.Path());
        CheckerRun run;
        ASSERT_TRUE(RunChecker(L"--assemble " + Quoted(folder.PathOf(L"medium.properties")) + L" " +
                                   Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(medium),
                               run));
        EXPECT_EQ(run.ExitCode, test.exitCode) << run.Output;
        EXPECT_NE(run.Output.find(leaftest::ToUtf8(test.said)), std::string::npos) << run.Output;
        EXPECT_EQ(leaftest::PathExists(medium + L"\\start.exe"), test.exitCode == 0);
        EXPECT_EQ(EverythingBelow(publisher.Path()), publisherFiles);
        if (test.exitCode != 0) {
            EXPECT_EQ(EverythingBelow(folder.Path()), std::set<std::wstring>{L"medium.properties"});
        }
    }
}

// An empty medium folder that an assembly fails to fill part-way is left as it was, empty, with no
// other folder beside it.
TEST(AssembledMedium, FailedAssemblyLeavesTheEmptyTargetAsItWas)
{
    CPublisherFolder publisher;
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.WriteText(L"medium.properties",
                                 L"CompanyName=Brightline\nProductName=Kettles\nModelName=KT-7\nVersion=2\n"
                                 L"Languages=English German Missing\nLanguages_English.ManualName=KT-7\n"
                                 L"Languages_English.FolderName=Brightline\\KT-7\nLanguages_English.ShortcutName=KT-7\n"
                                 L"Languages_German.ManualName=KT-7\nLanguages_German.FolderName=Brightline\\KT-7 DE\n"
                                 L"Languages_German.ShortcutName=KT-7 DE\nLanguages_Missing.ManualName=M\n"
                                 L"Languages_Missing.FolderName=Brightline\\M\nLanguages_Missing.ShortcutName=M\n"));
    ASSERT_TRUE(folder.MakeFolder(L"medium"));
    const std::set<std::wstring> before = EverythingBelow(folder.Path());
    CheckerRun run;
    ASSERT_TRUE(RunChecker(L"--assemble " + Quoted(folder.PathOf(L"medium.properties")) + L" " +
                               Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(folder.PathOf(L"medium")),
                           run));
    EXPECT_EQ(run.ExitCode, 1u) << run.Output;
    EXPECT_NE(run.Output.find("cannot list"), std::string::npos) << run.Output;
    EXPECT_EQ(EverythingBelow(folder.Path()), before);
    EXPECT_TRUE(leaftest::PathExists(folder.PathOf(L"medium")));
}

// A new medium folder that is a link is refused before anything is written through it.
TEST(AssembledMedium, MediumFolderThatIsALinkIsRefused)
{
    CPublisherFolder publisher;
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.MakeFolder(L"elsewhere"));
    std::string why;
    ASSERT_TRUE(MakeFolderLink(folder.PathOf(L"medium"), folder.PathOf(L"elsewhere"), why)) << why;
    CheckerRun run;
    ASSERT_TRUE(RunChecker(L"--assemble " + Quoted(publisher.PathOf(L"medium.properties")) + L" " +
                               Quoted(publisher.PathOf(L"manuals")) + L" " + Quoted(folder.PathOf(L"medium")),
                           run));
    EXPECT_EQ(run.ExitCode, 1u) << run.Output;
    EXPECT_NE(run.Output.find("medium is a link or junction"), std::string::npos) << run.Output;
    EXPECT_TRUE(EverythingBelow(folder.PathOf(L"elsewhere")).empty());
}
