/*
 * Runs the launcher's engine, CLauncher, inside the test process and checks which messages it
 * reports when an installer or a document is started. A fixture medium is written first, then
 * CLauncher loads it, gets a recording callback, and is asked to act on the first language it has
 * read. The callback collects text, caption and icon in place of a message box, so a whole run can
 * be compared with one expected list. Real child processes are still started; their logs show
 * whether they ran and with which arguments.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "launcher/engine/Launcher.h"
#include "launcher/tests/DocumentType.h"
#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/RecordingCallback.h"
#include "tests/driver/Wait.h"

namespace {

using Message = CRecordingCallback::Message;

// An empty list of messages means that the run must end silently, not that messages go unchecked.
struct InstallCase {
    const char* what;
    std::wstring extraConfiguration;
    std::string exitCode; // written beside the recording installer when not empty
    std::vector<Message> messages;
    // False for the rows whose InstallerFile cannot be started; the regular installer's log must
    // then stay empty.
    bool installerRuns;
};

void PrintTo(const InstallCase& c, std::ostream* out)
{
    *out << c.what;
}

class LauncherInstall : public testing::TestWithParam<InstallCase> {};

// RunInstaller returns only after the installer has ended, so the messages and the log are read
// straight after it without polling.
TEST_P(LauncherInstall, MessagesFollowTheInstallersEnd)
{
    const InstallCase& c = GetParam();
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}, c.extraConfiguration));
    ASSERT_TRUE(medium.Folder().MakeFolder(L"Setup\\Folder.exe"));
    ASSERT_TRUE(medium.WriteText(L"Setup\\Text.exe", L"not a program"));
    // The rows without an exit code are those in which no installer starts, so nothing would read
    // the file.
    if (!c.exitCode.empty()) {
        ASSERT_TRUE(medium.Folder().Write(L"Setup\\English\\Installer.exe.exitcode", c.exitCode));
    }

    CLauncher launcher(medium.StartExe());
    // Has to succeed before GetLanguages()[0] is used: on an empty list that index would be
    // undefined behaviour.
    ASSERT_TRUE(launcher.Load());
    CRecordingCallback callback;
    launcher.SetCallback(&callback);
    launcher.RunInstaller(launcher.GetLanguages()[0]);

    EXPECT_EQ(callback.messages, c.messages);
    // The installer gets the single argument "install" after its own (empty) program name.
    EXPECT_EQ(medium.InstallerLog(L"English"), c.installerRuns ? " install\n" : "");
}

// A path with nothing there gives "Installer not found."; one that exists but cannot be started, a
// folder or a text file, gives "Installer not launched.". Exit codes 1, 2 and -1 all stay silent.
// In "PathResolvesDotDot" the path Documents\..\Setup\English\Installer.exe comes down to
// Setup\English\Installer.exe, so the regular installer writes its log.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherInstall,
    testing::Values(
        InstallCase{"Completed", L"", "0", {{L"Install completed.", L"Information", MB_ICONINFORMATION}}, true},
        InstallCase{"Failed", L"", "1", {}, true}, InstallCase{"Cancelled", L"", "2", {}, true},
        InstallCase{"OtherExitCode", L"", "-1", {}, true},
        InstallCase{"Missing",
                    L"Languages_English.InstallerFile=Setup\\None\\Installer.exe\n",
                    "",
                    {{L"Installer not found.", L"Error", MB_ICONERROR}},
                    false},
        InstallCase{"Folder",
                    L"Languages_English.InstallerFile=Setup\\Folder.exe\n",
                    "",
                    {{L"Installer not launched.", L"Error", MB_ICONERROR}},
                    false},
        InstallCase{"NotAProgram",
                    L"Languages_English.InstallerFile=Setup\\Text.exe\n",
                    "",
                    {{L"Installer not launched.", L"Error", MB_ICONERROR}},
                    false},
        InstallCase{"PathResolvesDotDot",
                    L"Languages_English.InstallerFile=Documents\\..\\Setup\\English\\Installer.exe\n",
                    "0",
                    {{L"Install completed.", L"Information", MB_ICONINFORMATION}},
                    true}),
    [](const testing::TestParamInfo<InstallCase>& info) { return std::string(info.param.what); });

// The English text itself is the key into the messages file. Caption and text are looked up
// separately: "Error" becomes "Fehler" and "Installer not found." becomes "Kein
// Installationsprogramm".
TEST(LauncherActions, MessagesAreTranslated)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}, L"Languages_English.InstallerFile=Setup\\None.exe\n"));
    // Written after WriteLanguages, which puts a messages file of its own at this path.
    ASSERT_TRUE(medium.WriteText(L"Messages\\Launcher.properties",
                                 L"Error=Fehler\nInstaller not found.=Kein Installationsprogramm\n"));
    CLauncher launcher(medium.StartExe());
    ASSERT_TRUE(launcher.Load());
    CRecordingCallback callback;
    launcher.SetCallback(&callback);
    launcher.RunInstaller(launcher.GetLanguages()[0]);
    EXPECT_EQ(callback.messages, (std::vector<Message>{{L"Kein Installationsprogramm", L"Fehler", MB_ICONERROR}}));
}

// One document path and what opening it must lead to; a path may end in "*" for an extension known
// only at run time.
struct OpenCase {
    const char* what;
    std::wstring documentFile;
    std::vector<Message> messages;
    bool opened;
};

void PrintTo(const OpenCase& c, std::ostream* out)
{
    *out << c.what;
}

class LauncherOpen : public testing::TestWithParam<OpenCase> {};

// Unlike the installer, the viewer is not waited for: OpenDocument returns while it may still be
// starting.
TEST_P(LauncherOpen, DocumentOpensWithItsProgram)
{
    const OpenCase& c = GetParam();
    CFixtureMedium medium;
    const std::wstring viewer = medium.PathOf(L"Viewer\\Viewer.exe");
    ASSERT_TRUE(medium.Folder().Copy(medium.RecordingProgram(), L"Viewer\\Viewer.exe"));
    CDocumentType type(viewer);
    ASSERT_TRUE(type.Registered());
    // "*" stands for the registered extension.
    std::wstring documentFile = c.documentFile;
    // Reading back() requires a path that is not empty, so each row must give one.
    // "Documents\Manual*" becomes "Documents\Manual" followed by the registered extension;
    // "Documents\Manual.leafnone" stays as it is.
    if (documentFile.back() == L'*')
        documentFile.replace(documentFile.size() - 1, 1, type.Extension());
    ASSERT_TRUE(medium.WriteLanguages({L"English"}, L"Languages_English.DocumentFile=" + documentFile + L"\n"));
    ASSERT_TRUE(medium.WriteText(L"Documents\\Manual" + type.Extension(), L"manual"));
    // This file has to exist so that the "NoProgram" row fails for want of a program and not for
    // want of a file.
    ASSERT_TRUE(medium.WriteText(L"Documents\\Manual.leafnone", L"manual"));

    CLauncher launcher(medium.StartExe());
    ASSERT_TRUE(launcher.Load());
    CRecordingCallback callback;
    launcher.SetCallback(&callback);
    launcher.OpenDocument(nullptr, launcher.GetLanguages()[0]);

    // Where nothing opens, the message decides: a viewer started by mistake would write its log
    // only long after OpenDocument has returned.
    EXPECT_EQ(callback.messages, c.messages);
    if (c.opened) {
        std::string log;
        // The lambda stores what it reads, so the text that ended the wait is the one checked on
        // the next line. The viewer has up to 10 seconds to start and write.
        EXPECT_TRUE(leaftest::WaitUntil([&] { return !(log = ReadTextFile(viewer + L".log")).empty(); }, 10000));
        EXPECT_NE(log.find("Documents\\Manual.leaf"), std::string::npos) << log;
    }
}

// "Missing" uses the registered extension on purpose: a program for it exists, so the absent file
// is the sole cause of the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherOpen,
    testing::Values(OpenCase{"Registered", L"Documents\\Manual*", {}, true},
                    OpenCase{"Missing", L"Documents\\None*", {{L"Document not found.", L"Error", MB_ICONERROR}}, false},
                    OpenCase{"NoProgram",
                             L"Documents\\Manual.leafnone",
                             {{L"Document not opened.", L"Error", MB_ICONERROR}},
                             false}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.what); });

}
