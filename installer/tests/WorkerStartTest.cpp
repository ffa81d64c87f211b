/*
 * Shows an install and an uninstall progress page in turn while the thread start fails. The page
 * must not stay busy, the main window must receive WM_CLOSE, the caller must get code 0 and the
 * notifier's exit code must be 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "installer/ui/InstallProgressPage.h"
#include "installer/ui/UninstallProgressPage.h"
#include "installer/ui/WorkerThread.h"
#include "tests/driver/CallerWindow.h"
#include "tests/driver/Wait.h"
#include "window/tests/TestWindows.h"

// This program links no thread start: every start fails, as when the system has no thread left.
bool StartWorkerThread(void(__cdecl*)(void*), void*)
{
    return false;
}

TEST(WorkerStart, AWorkerThatCannotStartEndsTheRunAsAFailure)
{
    for (const bool install : {true, false}) {
        SCOPED_TRACE(install ? "install page" : "uninstall page");
        leaftest::CCallerWindow caller;
        CCallerNotifier notifier(caller.HandleValue(), caller.Message(), 7, 0);
        CInstaller installer;
        CRecordingWindow mainWindow;
        ASSERT_TRUE(mainWindow.Create(nullptr, MakeRect(0, 0, 590, 407), L"", WS_POPUP | WS_VISIBLE));
        // The page's parent is this view, so the close request has to reach the window above it.
        CRecordingWindow view;
        ASSERT_TRUE(view.Create(mainWindow.Handle(), MakeRect(0, 0, 590, 407), L"", WS_CHILD | WS_VISIBLE));
        std::unique_ptr<CProgressPage> page;
        if (install)
            page = std::make_unique<CInstallProgressPage>(&notifier, &installer);
        else
            page = std::make_unique<CUninstallProgressPage>(&notifier, &installer, nullptr);
        ASSERT_TRUE(page->Create(view.Handle(), MakeRect(0, 0, 590, 407), nullptr, WS_CHILD));
        // The page is made the installer's callback before it is shown, because showing it is what
        // tries to start the worker.
        installer.SetCallback(page.get());

        page->ShowPage();
        EXPECT_FALSE(page->IsBusy()) << "a close request would be refused for good";
        EXPECT_TRUE(leaftest::WaitUntil([&] { return mainWindow.Received(WM_CLOSE); }, 5000));
        EXPECT_TRUE(caller.WaitForCode(0, 5000));
        // The whole list is compared, so a second report would fail as well.
        EXPECT_EQ(caller.Codes(), std::vector<WPARAM>{0});
        EXPECT_EQ(notifier.GetExitCode(), 1);
    }
}
