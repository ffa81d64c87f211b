#pragma once

#include "tests/driver/CallerWindow.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/Input.h"
#include "tests/driver/ProgramPaths.h"
#include "tests/driver/WindowFinder.h"
#include "tests/driver/tests/DriverTargetProtocol.h"

#include <gtest/gtest.h>

#include <string>

// The driver's test program, started with a caller window to report to.
class TargetSession : public ::testing::Test {
protected:
    static constexpr uint32_t kApplicationId = 0x2A;
    static constexpr DWORD kStartMilliseconds = 15000;

    static std::wstring TargetExe() { return leaftest::ToWindowsPath(LEAFTEST_TARGET_EXE); }

    // Starts it with `mode` and waits for its window; true when the window is up.
    bool Launch(const std::wstring& mode = std::wstring())
    {
        // The pointer stays where an earlier test left it. Under it, the new window has been seen
        // to report the mouse entering at that point, or no entering at all once a test moves it.
        leaftest::MoveMouse(0, 0);
        std::wstring arguments = caller.Parameters(kApplicationId);
        if (!mode.empty())
            arguments += L" " + mode;
        if (!target.Start(TargetExe(), arguments) || !caller.WaitForCode(leaftarget::kEventStarted, kStartMilliseconds))
            return false;
        window = leaftest::WaitForTopLevel(target.Id(), leaftarget::kWindowClass, kStartMilliseconds);
        return window != nullptr;
    }

    // The value of the latest report `code` that has arrived, -1 when none has. Reports of other
    // kinds may have come after it.
    static LPARAM LatestValue(leaftest::CCallerWindow& reports, WPARAM code)
    {
        LPARAM value = -1;
        for (const leaftest::Notification& notification : reports.Notifications()) {
            if (notification.code == code)
                value = notification.value;
        }
        return value;
    }

    leaftest::CCallerWindow caller;
    leaftest::CChildProcess target;
    HWND window = nullptr;
};
