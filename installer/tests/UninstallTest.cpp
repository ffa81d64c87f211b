/*
 * Runs the installer with the uninstall argument against a manual set up for the test, and checks
 * it from outside: page texts, exit code, the codes its caller received and whether the manual is
 * still there. StartUninstall brings a run to the confirmation page, from where keys, a click or a
 * close request take it on. The caller has code 4 by then; Esc adds 1 and leaving the completion
 * page adds 2, while a failed load gives 0 and then 4. The manual is constructed before the
 * installer object in each test, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include "common/KernelHandle.h"
#include "installer/tests/InstalledManual.h"
#include "installer/tests/RunningInstaller.h"
#include "tests/driver/Input.h"
#include "tests/driver/Wait.h"

namespace {

using Codes = std::vector<WPARAM>;

// Compared as a whole vector, so the number and order of the static texts count as well as their
// wording.
const std::vector<std::wstring> kConfirmationTexts = {L"\nHTML Manual Uninstall", L"Start this manual uninstalling.",
                                                      L"Test Guide [50.0 MB]"};

// Starts `uninstall` and waits for the confirmation page.
HWND StartUninstall(CRunningInstaller& installer, const CInstallerMedium& medium)
{
    // A failed start skips the wait for the window. The null result is for the test to assert on,
    // since an ASSERT here could not end the calling test.
    if (!installer.Start(medium, L"uninstall") || !installer.WaitForMainWindow())
        return nullptr;
    return installer.WaitForPageWith(L"Start this manual uninstalling.");
}

// The centre is halved in integers: edges at 100 and 175 give 137.
HWND ButtonCentreOf(HWND page, int id, POINT& centre)
{
    const HWND button = GetDlgItem(page, id);
    const RECT rect = leaftest::ScreenRectOf(button);
    centre = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    return button;
}

} // namespace

// A close request at the confirmation gives exit code 0 and nothing after code 4, whereas Esc on
// the same page gives exit code 2 and a further code 1.
TEST(Uninstall, TheConfirmationNamesTheManualAndASystemCloseEndsWithoutAReport)
{
    CInstalledManual installed;
    CRunningInstaller installer;
    const HWND page = StartUninstall(installer, installed.medium);
    ASSERT_TRUE(page);
    EXPECT_EQ(CRunningInstaller::StaticTexts(page), kConfirmationTexts);
    EXPECT_EQ(leaftest::TextOf(GetDlgItem(page, IDCANCEL)), L"Cancel");
    EXPECT_EQ(leaftest::TextOf(GetDlgItem(page, IDOK)), L"Uninstall");
    SaveScreenshot(installer.MainWindow(), L"uninstall-confirmation");

    ASSERT_TRUE(leaftest::CloseRequest(installer.MainWindow()));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
    // Compared after the exit, when the installer can send nothing more.
    EXPECT_EQ(installer.caller.Codes(), Codes({4}));
    EXPECT_TRUE(installed.Untouched());
}

// Both cases confirm with Enter and differ in how they leave the completion page: by Enter, after
// an Esc that must do nothing, or by a click on OK.
TEST(Uninstall, EnterRemovesTheManualAndTheCompletionPageReportsCompleted)
{
    const struct {
        const char* name;
        bool clickOk;
    } cases[] = {{"Enter", false}, {"OK button", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CInstalledManual installed;
        CRunningInstaller installer;
        ASSERT_TRUE(StartUninstall(installer, installed.medium));

        // A file held open without sharing stops the removal in a retry box on the progress page.
        const std::wstring held = installed.medium.ManualFolder() + L"\\index.html";
        CKernelHandle file(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_RETURN));
        const leaftest::MessageBoxInfo box = installer.WaitForMessageBox();
        ASSERT_TRUE(box.window);
        EXPECT_EQ(box.text, L"Can not delete \"" + held + L"\".");
        // The removal waits for an answer to the box, so the progress page stays up long enough to
        // be read.
        const HWND progressPage = installer.VisiblePage();
        EXPECT_EQ(CRunningInstaller::StaticTexts(progressPage),
                  (std::vector<std::wstring>{L"\nHTML Manual Uninstall", L"Is uninstalling manual.\nWait for a while."}));
        // The box is moved off the page for the picture, and the pumping leaves time for
        // repainting. One case takes the pictures, so the other does not write the same names
        // again.
        if (!test.clickOk) {
            MoveAside(box.window);
            leaftest::PumpFor(500);
            SaveScreenshot(installer.MainWindow(), L"uninstall-progress");
        }
        // The handle has to be closed before Retry is answered; otherwise the second attempt would
        // meet the same locked file.
        file.Reset();
        ASSERT_TRUE(leaftest::AnswerMessageBox(box, IDRETRY, kStepLimit));

        const HWND completion = installer.WaitForPageWith(L"Manual uninstalling completed.");
        ASSERT_TRUE(completion);
        EXPECT_EQ(CRunningInstaller::StaticTexts(completion),
                  (std::vector<std::wstring>{L"\nHTML Manual Uninstall", L"Manual uninstalling completed."}));
        EXPECT_EQ(leaftest::TextOf(GetDlgItem(completion, IDOK)), L"OK");
        EXPECT_TRUE(installed.Removed());
        // The manual is already gone, yet code 2 is not reported until the completion page is
        // left.
        EXPECT_EQ(installer.caller.Codes(), Codes({4}));

        if (test.clickOk) {
            POINT centre;
            ButtonCentreOf(completion, IDOK, centre);
            ASSERT_TRUE(leaftest::Click(centre.x, centre.y));
        } else {
            SaveScreenshot(installer.MainWindow(), L"uninstall-completion");
            // Esc means nothing here.
            ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_ESCAPE));
            // Without this wait the checks below could pass simply because the installer had not
            // yet handled Esc.
            ASSERT_TRUE(leaftest::WaitUntilHandled(installer.process.MainThreadId()));
            EXPECT_TRUE(IsWindowVisible(installer.MainWindow()));
            EXPECT_EQ(installer.caller.Codes(), Codes({4}));
            ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_RETURN));
        }
        DWORD exitCode = 0;
        ASSERT_TRUE(installer.WaitForExit(exitCode));
        EXPECT_EQ(exitCode, 0u);
        EXPECT_EQ(installer.caller.Codes(), Codes({4, 2}));
    }
}

// Neither button may hold the focus at the start. From Uninstall, Shift+Tab would go to Cancel,
// and from Cancel, Tab would go to Uninstall; each would fail the first step of its case.
TEST(Uninstall, TabAndShiftTabAsTheFirstKeyReachTheButtons)
{
    const struct {
        const char* name;
        bool shift;
        int first;   // the button the first key reaches
        int second;  // and the same key again
    } cases[] = {{"Tab", false, IDCANCEL, IDOK}, {"Shift+Tab", true, IDOK, IDCANCEL}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CInstalledManual installed;
        CRunningInstaller installer;
        const HWND page = StartUninstall(installer, installed.medium);
        ASSERT_TRUE(page);
        // GetFocus sees the calling thread's own queue, so the installer's focus is asked for by
        // thread id. The size must be set before the call; if the call fails, the zeroed structure
        // gives a null focus and the wait goes on.
        const auto focus = [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            GetGUIThreadInfo(installer.process.MainThreadId(), &info);
            return info.hwndFocus;
        };
        for (const int id : {test.first, test.second}) {
            ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_TAB, test.shift));
            // The key is handled in another process, so the focus is polled until it arrives.
            EXPECT_TRUE(leaftest::WaitUntil([&] { return focus() == GetDlgItem(page, id); }, kStepLimit))
                << "focus on " << GetDlgCtrlID(focus()) << ", not " << id;
        }
        ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_ESCAPE));
        DWORD exitCode = 0;
        ASSERT_TRUE(installer.WaitForExit(exitCode));
        EXPECT_EQ(exitCode, 2u);
        EXPECT_TRUE(installed.Untouched());
    }
}

// Esc on the confirmation page gives exit code 2 and adds code 1 to the 4 already reported.
TEST(Uninstall, EscapeCancelsAndNothingIsRemoved)
{
    CInstalledManual installed;
    CRunningInstaller installer;
    ASSERT_TRUE(StartUninstall(installer, installed.medium));
    ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_ESCAPE));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 2u);
    EXPECT_EQ(installer.caller.Codes(), Codes({4, 1}));
    EXPECT_TRUE(installed.Untouched());
}

TEST(Uninstall, AFailedLoadReportsFailedThenStartedAndCloses)
{
    CInstalledManual installed;
    // A record without its size is inconsistent: loading fails.
    WritePrivateProfileStringW(L"Install", L"TotalSize", nullptr, installed.medium.RecordFile().c_str());
    // Passing a null string deleted the TotalSize key, and this was done before the start so that
    // the installer reads the record without it.
    CRunningInstaller installer;
    // Started directly, not through StartUninstall, because no confirmation page is expected to
    // wait for.
    ASSERT_TRUE(installer.Start(installed.medium, L"uninstall"));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode, kStartLimit));
    EXPECT_EQ(exitCode, 1u);
    // The failure code 0 comes before 4, so a caller cannot take 4 as a sign that loading
    // succeeded.
    EXPECT_EQ(installer.caller.Codes(), Codes({0, 4}));
    EXPECT_TRUE(installed.Untouched());
}

TEST(Uninstall, TheFocusComesBackToTheControlThatHadItAfterAnotherWindowWasActive)
{
    CInstalledManual installed;
    CRunningInstaller installer;
    const HWND page = StartUninstall(installer, installed.medium);
    ASSERT_TRUE(page);
    const auto threadInfo = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(installer.process.MainThreadId(), &info);
        return info;
    };
    // Tab first moves the focus to Cancel, so the test has a known control to find again later.
    ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_TAB));
    ASSERT_TRUE(leaftest::WaitUntil([&] { return threadInfo().hwndFocus == GetDlgItem(page, IDCANCEL); }, kStepLimit));

    // Another program's window in front, then the installer's again.
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    // A failed ASSERT returns from the test at once; the destructor removes the window on that
    // path too, on the thread that created it.
    struct DestroyOther {
        HWND window;
        ~DestroyOther() { DestroyWindow(window); }
    } destroyOther{other};
    SetForegroundWindow(other);
    // The installer's thread has no active window while another thread's window is active. This
    // must be seen before switching back, or the focus check below could pass without the focus
    // ever having left.
    EXPECT_TRUE(leaftest::WaitUntil([&] { return threadInfo().hwndActive == nullptr; }, kStepLimit))
        << "the installer stayed active";
    SetForegroundWindow(installer.MainWindow());
    EXPECT_TRUE(leaftest::WaitUntil([&] { return threadInfo().hwndFocus == GetDlgItem(page, IDCANCEL); }, kStepLimit))
        << "focus on " << GetDlgCtrlID(threadInfo().hwndFocus) << ", not Cancel";

    ASSERT_TRUE(leaftest::PressKey(installer.MainWindow(), VK_ESCAPE));
    DWORD exitCode = 0;
    ASSERT_TRUE(installer.WaitForExit(exitCode));
    EXPECT_TRUE(installed.Untouched());
}
