/*
 * Drives the launcher as a process of its own on a fixture medium and checks what its Install and
 * Open buttons lead to: a message box, the installer or a viewer running, and where the focus goes
 * afterwards. The order matters: the medium's files are written before CRunningLauncher is made,
 * the window is checked, and SelectFirst selects a language, because the buttons stay disabled
 * until then. The installer and the viewer are recording programs that leave a log beside
 * themselves, so the tests wait for log lines instead of watching processes. The tests close the
 * launcher at the end and expect exit code 1, which shows that it still took input.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "launcher/tests/DocumentType.h"
#include "launcher/tests/FixtureMedium.h"
#include "launcher/tests/RunningLauncher.h"
#include "tests/driver/Wait.h"
#include "tests/driver/WindowFinder.h"

namespace {

constexpr DWORD kWait = CRunningLauncher::kWait;
// Long enough for a message box that is going to come to have come.
constexpr DWORD kQuiet = 1500;

// Selects the first language and waits until Install and Open are enabled.
bool SelectFirst(CRunningLauncher& launcher)
{
    // The chain stops at the first failure, so a click that did not succeed is not followed by two
    // waits for buttons.
    return launcher.ClickRow(0) && launcher.WaitUntilEnabled(1001) && launcher.WaitUntilEnabled(1002);
}

// Tells whether the window's thread is handling messages. WM_NULL has no effect, but the thread
// has to take it before the call succeeds, so a thread that is blocked elsewhere makes this return
// false.
bool Answers(HWND window)
{
    DWORD_PTR result = 0;
    // The return value is 0 on a timeout or an error. The wait is 500 ms at most, and
    // SMTO_ABORTIFHUNG ends it sooner for a window that Windows already considers hung.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &result) != 0;
}

// One click and its expected outcome. The text is compared only when the caption is not empty.
struct ActionCase {
    const char* what;
    int button;
    // When this is empty and the button is 1001, the test also expects the regular installer's log
    // line. A new Install row that leaves the installer as it is but adds other configuration
    // would skip that check.
    std::wstring extraConfiguration;
    std::string installerExitCode;
    std::wstring caption; // empty: no message box
    std::wstring text;
};

// GoogleTest finds this overload through the parameter's namespace and shows the case by its name;
// without it a failure would print the bytes of the structure.
void PrintTo(const ActionCase& c, std::ostream* out)
{
    *out << c.what;
}

class LauncherAction : public testing::TestWithParam<ActionCase> {};

TEST_P(LauncherAction, ShowsItsMessageOverTheLauncherAndLeavesItRunning)
{
    const ActionCase& c = GetParam();
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}, c.extraConfiguration));
    // The folder, the text file and the document without a program are laid down for every case;
    // the configuration alone decides whether one of them is used. "InstallerIsAFolder", for
    // example, points InstallerFile to Setup\Folder.exe.
    ASSERT_TRUE(medium.Folder().MakeFolder(L"Setup\\Folder.exe"));
    ASSERT_TRUE(medium.WriteText(L"Setup\\Text.exe", L"not a program"));
    ASSERT_TRUE(medium.WriteText(L"Documents\\Plain.leafnone", L"no program opens this"));
    ASSERT_TRUE(medium.Folder().Write(L"Setup\\English\\Installer.exe.exitcode", c.installerExitCode));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_TRUE(SelectFirst(launcher));

    ASSERT_TRUE(launcher.ClickControl(c.button));
    // The other Install rows point the installer to something that cannot run, so no log line is
    // to be expected from them.
    if (c.button == 1001 && c.extraConfiguration.empty()) {
        // The installer writes its log in its own process and time, so the log is polled rather
        // than read once after the click.
        EXPECT_TRUE(leaftest::WaitUntil([&] { return medium.InstallerLog(L"English") == " install\n"; }, kWait))
            << medium.InstallerLog(L"English");
    }
    if (c.caption.empty()) {
        // The launcher answers again once it is back from waiting for the installer: the quiet
        // time counts from there.
        EXPECT_TRUE(leaftest::WaitUntil([&] { return Answers(launcher.Window()); }, kWait));
        // The absence of a box cannot be waited for, so the test lets a fixed time pass and then
        // looks once.
        leaftest::PumpFor(kQuiet);
        EXPECT_FALSE(leaftest::FindMessageBox(launcher.Process().Id()).window);
    } else {
        const leaftest::MessageBoxInfo box = leaftest::WaitForMessageBox(launcher.Process().Id(), kWait);
        ASSERT_TRUE(box.window);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
        // Windows keeps an owned window above its owner, so the right owner is what keeps the box
        // from disappearing behind the launcher.
        EXPECT_EQ(GetWindow(box.window, GW_OWNER), launcher.Window());
        // A message box disables its owner until it is answered. The click on Quit below depends
        // on the box being gone.
        EXPECT_TRUE(leaftest::AnswerMessageBox(box, IDOK, kWait));
    }

    // Both branches meet here: with or without a message, the launcher has to be back in its
    // message loop before its state is judged.
    EXPECT_TRUE(leaftest::WaitUntil([&] { return Answers(launcher.Window()); }, kWait));
    EXPECT_TRUE(launcher.Process().IsRunning());
    ASSERT_TRUE(launcher.ClickControl(1003));
    EXPECT_TRUE(launcher.EndsWith(1));
}

// Of the three exit codes only "0" brings a message; "1" and "2" must stay quiet. The last
// argument turns each row's name into the test's suffix, so the names have to be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherAction,
    testing::Values(ActionCase{"InstallCompleted", 1001, L"", "0", L"Information", L"Install completed."},
                    ActionCase{"InstallFailed", 1001, L"", "1", L"", L""},
                    ActionCase{"InstallCancelled", 1001, L"", "2", L"", L""},
                    ActionCase{"InstallerMissing", 1001, L"Languages_English.InstallerFile=Setup\\None.exe\n", "0",
                               L"Error", L"Installer not found."},
                    ActionCase{"InstallerIsAFolder", 1001, L"Languages_English.InstallerFile=Setup\\Folder.exe\n", "0",
                               L"Error", L"Installer not launched."},
                    ActionCase{"InstallerIsNoProgram", 1001, L"Languages_English.InstallerFile=Setup\\Text.exe\n", "0",
                               L"Error", L"Installer not launched."},
                    ActionCase{"DocumentMissing", 1002, L"Languages_English.DocumentFile=Documents\\None.leafdoc\n",
                               "0", L"Error", L"Document not found."},
                    ActionCase{"DocumentWithoutProgram", 1002,
                               L"Languages_English.DocumentFile=Documents\\Plain.leafnone\n", "0", L"Error",
                               L"Document not opened."}),
    [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.what); });

// The .hold file beside the installer keeps it running until the test deletes the file, which
// gives a stretch of any length in which the launcher is waiting.
TEST(LauncherInstall, InputDuringTheInstallationTakesEffectAfterIt)
{
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}));
    // Exit code 1 shows no message, so nothing but the launcher's own loop handles the key.
    ASSERT_TRUE(medium.Folder().Write(L"Setup\\English\\Installer.exe.exitcode", "1"));
    // Names the file that is written on the next line by its path on the medium, so that it can be
    // deleted later.
    const std::wstring hold = medium.InstallerPath(L"English") + L".hold";
    ASSERT_TRUE(medium.WriteText(L"Setup\\English\\Installer.exe.hold", L""));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_TRUE(SelectFirst(launcher));

    ASSERT_TRUE(launcher.ClickControl(1001));
    // A log line proves that the installer has started. Without this wait the Esc could reach the
    // launcher before the installation and close it then.
    ASSERT_TRUE(leaftest::WaitUntil([&] { return !medium.InstallerLog(L"English").empty(); }, kWait));
    ASSERT_TRUE(launcher.Press(VK_ESCAPE));
    // The launcher takes no input while the installer runs: a key pressed after the Esc is still
    // not handled when PressKey gives up (5 s); had the Esc been taken, this key would have been
    // taken at once after it.
    EXPECT_FALSE(launcher.Press(VK_SHIFT, true));
    EXPECT_TRUE(launcher.Process().IsRunning());
    EXPECT_FALSE(Answers(launcher.Window()));

    // The installer now ends with exit code 1, the launcher returns to its loop without a message,
    // and the Esc still in its queue closes it. No further Esc is sent.
    ASSERT_TRUE(DeleteFileW(hold.c_str()));
    EXPECT_TRUE(launcher.EndsWith(1));
}

TEST(LauncherOpen, RegisteredTypeOpensWithItsProgramAndTheLauncherStaysUsable)
{
    CFixtureMedium medium;
    const std::wstring viewer = medium.PathOf(L"Viewer\\Viewer.exe");
    // The viewer is a copy of the recording program under another name, so its log is separate
    // from the installer's.
    ASSERT_TRUE(medium.Folder().Copy(medium.RecordingProgram(), L"Viewer\\Viewer.exe"));
    // Declared before the launcher and therefore destroyed after it: the type stays registered for
    // as long as the launcher may open a document.
    CDocumentType type(viewer);
    ASSERT_TRUE(type.Registered());
    ASSERT_TRUE(
        medium.WriteLanguages({L"English"}, L"Languages_English.DocumentFile=Manual" + type.Extension() + L"\n"));
    ASSERT_TRUE(medium.WriteText(L"Manual" + type.Extension(), L"manual"));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_TRUE(SelectFirst(launcher));

    // Counts openings as lines of the viewer's log, so that a second start can be told from the
    // first.
    const auto openings = [&] {
        const std::string log = ReadTextFile(viewer + L".log");
        return std::count(log.begin(), log.end(), '\n');
    };
    ASSERT_TRUE(launcher.ClickControl(1002));
    ASSERT_TRUE(leaftest::WaitUntil([&] { return openings() == 1; }, kWait));
    // The search ends at ".leaf" and leaves out the rest of the extension, which CDocumentType
    // supplies.
    EXPECT_NE(ReadTextFile(viewer + L".log").find("\\Manual.leaf"), std::string::npos);
    EXPECT_FALSE(leaftest::FindMessageBox(launcher.Process().Id()).window);

    // A second click within the double-click time would be a double click, which a BS_NOTIFY
    // button reports as BN_DOUBLECLICKED instead of a click.
    leaftest::PumpFor(GetDoubleClickTime() + 100);
    ASSERT_TRUE(launcher.ClickControl(1002));
    EXPECT_TRUE(leaftest::WaitUntil([&] { return openings() == 2; }, kWait));
    EXPECT_TRUE(launcher.Process().IsRunning());
    ASSERT_TRUE(launcher.Press(VK_ESCAPE));
    EXPECT_TRUE(launcher.EndsWith(1));
}

}

namespace {

// One control to press Enter on, the message that must follow, and the Tab stop after it.
struct FocusCase {
    const char* what;
    int focused;  // the control that has the focus when Enter shows the box
    std::wstring extraConfiguration;
    std::wstring text;
    int next;  // where Tab goes from there
};

void PrintTo(const FocusCase& c, std::ostream* out)
{
    *out << c.what;
}

class LauncherFocusAfterMessage : public testing::TestWithParam<FocusCase> {};

} // namespace

// Reaches the control by keyboard, lets Enter bring up a box and answers it. The extra Tab at the
// end shows that keyboard navigation carries on from the restored control, not merely that the
// focus handle is right.
TEST_P(LauncherFocusAfterMessage, GoesBackToTheControlThatHadIt)
{
    const FocusCase& c = GetParam();
    CFixtureMedium medium;
    ASSERT_TRUE(medium.WriteLanguages({L"English"}, c.extraConfiguration));
    CRunningLauncher launcher(medium);
    ASSERT_TRUE(launcher.Window());
    ASSERT_TRUE(SelectFirst(launcher));
    // Polls, because the launcher moves the focus while it handles the key in its own process.
    const auto focusOn = [&](int id) {
        return leaftest::WaitUntil([&] { return launcher.Focus() == launcher.Control(id); }, kWait);
    };
    ASSERT_TRUE(focusOn(1000));
    // The Tab order follows the ids. For 1002 the loop presses Tab twice, through 1001; for 1000
    // it does not run. Waiting after each key makes sure that the next Tab starts from the right
    // control.
    for (int id = 1001; id <= c.focused; ++id) {
        ASSERT_TRUE(launcher.Press(VK_TAB));
        ASSERT_TRUE(focusOn(id));
    }

    // On the list, Enter presses the default button, Install, which is why the "List" row expects
    // the same text as "Install". No exit code file is written here, and the installation still
    // counts as completed.
    ASSERT_TRUE(launcher.Press(VK_RETURN));
    const leaftest::MessageBoxInfo box = leaftest::WaitForMessageBox(launcher.Process().Id(), kWait);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.text, c.text);
    ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDOK, kWait));
    EXPECT_TRUE(focusOn(c.focused)) << "focus on " << GetDlgCtrlID(launcher.Focus());

    ASSERT_TRUE(launcher.Press(VK_TAB));
    EXPECT_TRUE(focusOn(c.next)) << "focus on " << GetDlgCtrlID(launcher.Focus());
    ASSERT_TRUE(launcher.ClickControl(1003));
    EXPECT_TRUE(launcher.EndsWith(1));
}

// The "Open" row names a document that does not exist, because a document that opens shows no box
// to come back from.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherFocusAfterMessage,
    testing::Values(FocusCase{"List", 1000, L"", L"Install completed.", 1001},
                    FocusCase{"Install", 1001, L"", L"Install completed.", 1002},
                    FocusCase{"Open", 1002, L"Languages_English.DocumentFile=Documents\\None.leafdoc\n",
                              L"Document not found.", 1003}),
    [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.what); });
