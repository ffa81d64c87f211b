#pragma once

#include "tests/driver/CallerWindow.h"
#include "tests/driver/ChildProcess.h"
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
        std::wstring arguments = caller.Parameters(kApplicationId);
        if (!mode.empty())
            arguments += L" " + mode;
        if (!target.Start(TargetExe(), arguments) || !caller.WaitForCode(leaftarget::kEventStarted, kStartMilliseconds))
            return false;
        window = leaftest::WaitForTopLevel(target.Id(), leaftarget::kWindowClass, kStartMilliseconds);
        return window != nullptr;
    }

    leaftest::CallerWindow caller;
    leaftest::ChildProcess target;
    HWND window = nullptr;
};
