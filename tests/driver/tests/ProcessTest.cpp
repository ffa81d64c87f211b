/*
 * Checks the life of a child process as CChildProcess handles it: starting with arguments and
 * environment additions, waiting, reading the exit code, terminating and cleaning up. The target
 * program is told by its arguments what to do, for example to exit with a given code or to hang.
 * Its exit code, or its reports to the caller window, show whether the request reached it. Time
 * limits are measured with the tick count around the call under test.
 */
#include "tests/driver/tests/TargetSession.h"

#include "common/KernelHandle.h"
#include "tests/driver/FileSystem.h"
#include "tests/driver/ScratchFolder.h"

#include <memory>

using leaftest::CChildProcess;

namespace {

// A wait of zero only polls. A wait that fails counts as not ended.
bool HasEnded(HANDLE process)
{
    return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

}  // namespace

class DriverProcess : public TargetSession {};

TEST_F(DriverProcess, ExitCodeAndEnvironmentAdditionsReachTheProgram)
{
    // A variable that this process has already, to be replaced, not added twice.
    SetEnvironmentVariableW(L"LEAFTEST_VALUE", L"5");
    struct Case {
        const wchar_t* arguments;
        std::vector<std::wstring> environment;
        DWORD exitCode;
    };
    // The fourth case writes the name in lower case: Windows ignores case in variable names, so 23
    // must replace the inherited 5. The last case passes two additions and reads the first.
    const Case cases[] = {
        {L"exit=42", {}, 42},
        {L"exit=0", {}, 0},
        {L"envexit=LEAFTEST_VALUE", {}, 5},
        {L"envexit=LEAFTEST_VALUE", {L"leaftest_value=23"}, 23},
        {L"envexit=LEAFTEST_OTHER", {L"LEAFTEST_OTHER=17", L"LEAFTEST_THIRD=1"}, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arguments " << std::string(c.arguments, c.arguments + wcslen(c.arguments)));
        CChildProcess process;
        ASSERT_TRUE(process.Start(TargetExe(), c.arguments, c.environment));
        EXPECT_NE(process.Id(), 0u);
        EXPECT_NE(process.MainThreadId(), 0u);
        ASSERT_TRUE(process.Wait(kStartMilliseconds));
        EXPECT_FALSE(process.IsRunning());
        EXPECT_EQ(process.ExitCode(), c.exitCode);
    }
    // A null value removes the variable, so that later tests do not inherit it.
    SetEnvironmentVariableW(L"LEAFTEST_VALUE", nullptr);
}

TEST_F(DriverProcess, StartReportsFailureAndRunsOnlyOnce)
{
    // What cannot run fails at once: only a start that fails for a program that is there is tried
    // again.
    leaftest::CScratchFolder folder;
    ASSERT_TRUE(folder.Write(L"text.exe", "not a program"));
    ASSERT_TRUE(folder.MakeFolder(L"folder.exe"));
    // A path that does not exist, a file that is no executable image, and a folder with a
    // program's name.
    const std::wstring programs[] = {L"Z:\\nonexistent\\folder\\program.exe", folder.PathOf(L"text.exe"),
                                     folder.PathOf(L"folder.exe")};
    for (const std::wstring& program : programs) {
        SCOPED_TRACE(testing::Message() << "program " << leaftest::ToUtf8(program));
        CChildProcess missing;
        const ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(missing.Start(program, L""));
        EXPECT_LT(GetTickCount64() - start, 900u);
        // With no process started there is nothing to wait for, and Wait reports failure.
        EXPECT_FALSE(missing.Wait(100));
        EXPECT_FALSE(missing.IsRunning());
    }

    CChildProcess process;
    ASSERT_TRUE(process.Start(TargetExe(), L"exit=7"));
    // The second start must be refused without disturbing the first: the exit code below is 7, not
    // 8.
    EXPECT_FALSE(process.Start(TargetExe(), L"exit=8"));
    ASSERT_TRUE(process.Wait(kStartMilliseconds));
    EXPECT_EQ(process.ExitCode(), 7u);
}

TEST_F(DriverProcess, DestructorEndsAHungProgramAndWhatItStartedWithinItsLimit)
{
    auto process = std::make_unique<CChildProcess>();
    ASSERT_TRUE(process->Start(TargetExe(), caller.Parameters(kApplicationId) + L" spawn"));
    ASSERT_TRUE(caller.WaitForCode(leaftarget::kEventSpawned, kStartMilliseconds));
    // The spawn report carries the child's process id. Taking the last notification relies on no
    // other report following it.
    DWORD childId = static_cast<DWORD>(caller.Notifications().back().value);
    // Handles taken now keep the process ids from being reused before the checks.
    CKernelHandle parent(OpenProcess(SYNCHRONIZE, FALSE, process->Id()));
    CKernelHandle child(OpenProcess(SYNCHRONIZE, FALSE, childId));
    ASSERT_TRUE(parent);
    ASSERT_TRUE(child);
    // Both must still run after a pause, otherwise the checks after the reset could pass for
    // processes that ended by themselves.
    leaftest::PumpFor(200);
    ASSERT_FALSE(HasEnded(parent.Get()));
    ASSERT_FALSE(HasEnded(child.Get()));

    ULONGLONG before = GetTickCount64();
    // Runs the destructor, which has to end the target and the child it started.
    process.reset();
    EXPECT_LT(GetTickCount64() - before, 5000u);
    EXPECT_TRUE(HasEnded(parent.Get()));
    EXPECT_TRUE(HasEnded(child.Get()));
}

TEST_F(DriverProcess, TerminateGivesItsExitCodeAndTakesLittleTime)
{
    ASSERT_TRUE(target.Start(TargetExe(), L"hang"));
    leaftest::PumpFor(200);
    ASSERT_TRUE(target.IsRunning());
    // Windows gives STILL_ACTIVE as the exit code of a process that has not ended.
    EXPECT_EQ(target.ExitCode(), static_cast<DWORD>(STILL_ACTIVE));
    ULONGLONG before = GetTickCount64();
    EXPECT_TRUE(target.Terminate(5000));
    EXPECT_LT(GetTickCount64() - before, 5000u);
    EXPECT_FALSE(target.IsRunning());
    EXPECT_EQ(target.ExitCode(), CChildProcess::kTerminatedExitCode);
}

TEST_F(DriverProcess, InputIdleComesAfterTheProgramHasBuiltItsWindow)
{
    ASSERT_TRUE(target.Start(TargetExe(), caller.Parameters(kApplicationId)));
    ASSERT_TRUE(target.WaitForInputIdle(kStartMilliseconds));
    // The target shows its window before it first asks for a message.
    EXPECT_NE(leaftest::FindTopLevel(target.Id(), leaftarget::kWindowClass), nullptr);

    leaftest::CChildProcess hung;
    ASSERT_TRUE(hung.Start(TargetExe(), L"hang"));
    // The hanging program does not become idle, so the wait must give up at its limit.
    EXPECT_FALSE(hung.WaitForInputIdle(300));
}
