/*
 * Tests the notifier that tells a calling program's window how a run goes. A window of the test's
 * own plays the caller: a report is made, the window's queue is emptied, and the messages found
 * are compared with the expected code, application id and exit code. Other tests check that a
 * missing number silences the posts but not the exit code, which report decides that code, and how
 * a 32-bit handle value becomes a window handle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "installer/engine/CallerNotifier.h"

namespace {

const UINT kMessage = 0x8001;
const uint32_t kApplicationId = 0x7A;

// A window of the test process that receives the notifications in its queue.
class CReceiverWindow {
public:
    // HWND_MESSAGE makes a message-only window, which is not shown and gets no broadcasts that
    // could mix with the notifications. The class stays registered for the process, so registering
    // it again in a second test fails harmlessly and CreateWindowExW finds the class of the first.
    CReceiverWindow()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"LeafNotificationReceiver";
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                   nullptr, windowClass.hInstance, nullptr);
    }
    ~CReceiverWindow()
    {
        if (m_window != nullptr)
            DestroyWindow(m_window);
    }
    CReceiverWindow(const CReceiverWindow&) = delete;
    CReceiverWindow& operator=(const CReceiverWindow&) = delete;

    HWND Get() const { return m_window; }
    // The handle as the command line carries it.
    uint32_t Value() const { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_window)); }

    // Every queued message of this window, removed from the queue.
    std::vector<MSG> Take() const
    {
        // PeekMessageW does not wait and sees only the queue of the calling thread, so the window
        // must have been made on this thread and the report must have been posted before. Emptying
        // the queue keeps one case's messages out of the next.
        std::vector<MSG> messages;
        MSG message = {};
        while (PeekMessageW(&message, m_window, 0, 0, PM_REMOVE))
            messages.push_back(message);
        return messages;
    }

private:
    HWND m_window = nullptr;
};

struct ReportCase {
    const char* Name;
    // A pointer to member, so that one loop can run every report.
    void (CCallerNotifier::*Report)();
    WPARAM Code;
    // The exit code after this report alone, on a new notifier.
    int ExitCode;
};

// Only failure and cancellation change the exit code from 0, to 1 and 2. The message codes are
// numbered apart from it: a failure posts 0 and exits with 1, a completion posts 2 and exits with
// 0.
const ReportCase kReports[] = {
    {"ReportFailed", &CCallerNotifier::ReportFailed, 0, 1},
    {"ReportCancelled", &CCallerNotifier::ReportCancelled, 1, 2},
    {"ReportCompleted", &CCallerNotifier::ReportCompleted, 2, 0},
    {"ReportStarted", &CCallerNotifier::ReportStarted, 4, 0},
    {"ReportAlive", &CCallerNotifier::ReportAlive, 5, 0},
};

}  // namespace

TEST(CallerNotifier, PostsEachCodeWithTheApplicationId)
{
    const CReceiverWindow receiver;
    ASSERT_NE(nullptr, receiver.Get());
    for (const ReportCase& report : kReports) {
        SCOPED_TRACE(report.Name);
        // Each row needs its own notifier, as the exit code outlasts the report: on a shared one,
        // ReportCompleted after ReportCancelled would still give 2.
        CCallerNotifier notifier(receiver.Value(), kMessage, kApplicationId, 10);
        (notifier.*report.Report)();
        const std::vector<MSG> messages = receiver.Take();
        // An ASSERT, because messages[0] is read next and does not exist in an empty vector.
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(kMessage, messages[0].message);
        EXPECT_EQ(report.Code, messages[0].wParam);
        EXPECT_EQ(static_cast<LPARAM>(kApplicationId), messages[0].lParam);
        EXPECT_EQ(report.ExitCode, notifier.GetExitCode());
        EXPECT_EQ(10, notifier.GetTimeout());
    }
}

TEST(CallerNotifier, ReportsEachResultAsItsCode)
{
    const CReceiverWindow receiver;
    ASSERT_NE(nullptr, receiver.Get());
    struct ResultCase {
        InstallResult Result;
        WPARAM Code;
        int ExitCode;
    } const cases[] = {
        {InstallResult::Failed, 0, 1},
        {InstallResult::Cancelled, 1, 2},
        {InstallResult::Completed, 2, 0},
    };
    for (const ResultCase& each : cases) {
        SCOPED_TRACE(InstallResultWord(each.Result));
        CCallerNotifier notifier(receiver.Value(), kMessage, kApplicationId, 0);
        // The result has to choose the same code and exit code as the direct report of that name
        // in kReports.
        notifier.ReportResult(each.Result);
        const std::vector<MSG> messages = receiver.Take();
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(each.Code, messages[0].wParam);
        EXPECT_EQ(each.ExitCode, notifier.GetExitCode());
    }
}

TEST(CallerNotifier, PostsNothingWithoutWindowMessageOrApplicationIdButKeepsTheExitCode)
{
    const CReceiverWindow receiver;
    ASSERT_NE(nullptr, receiver.Get());
    // Each row leaves out just one of the three numbers, with 0 for the missing one, so each is
    // shown to be enough by itself to stop the posts.
    struct Missing {
        const char* Name;
        uint32_t Window;
        UINT Message;
        uint32_t ApplicationId;
    } const cases[] = {
        {"no applicationid", receiver.Value(), kMessage, 0},
        {"no messageid", receiver.Value(), 0, kApplicationId},
        {"no handle", 0, kMessage, kApplicationId},
    };
    for (const Missing& missing : cases) {
        SCOPED_TRACE(missing.Name);
        CCallerNotifier notifier(missing.Window, missing.Message, missing.ApplicationId, 0);
        notifier.ReportStarted();
        EXPECT_EQ(0, notifier.GetExitCode());
        notifier.ReportFailed();
        EXPECT_EQ(1, notifier.GetExitCode());
        notifier.ReportCancelled();
        EXPECT_EQ(2, notifier.GetExitCode());
        // Neither of these two sets the exit code back, so it stays at the 2 of the cancellation.
        notifier.ReportCompleted();
        notifier.ReportAlive();
        EXPECT_EQ(2, notifier.GetExitCode());
        EXPECT_TRUE(receiver.Take().empty());
    }
}

TEST(CallerNotifier, TheLaterOfFailureAndCancellationDecidesTheExitCode)
{
    // With all numbers 0 nothing is posted, and only the exit code is under test. It goes 0, 2, 1
    // here and keeps the 1 through the completion.
    CCallerNotifier failedLast(0, 0, 0, 0);
    failedLast.ReportCancelled();
    failedLast.ReportFailed();
    failedLast.ReportCompleted();
    EXPECT_EQ(1, failedLast.GetExitCode());

    CCallerNotifier cancelledLast(0, 0, 0, 0);
    cancelledLast.ReportFailed();
    cancelledLast.ReportStarted();
    cancelledLast.ReportCancelled();
    EXPECT_EQ(2, cancelledLast.GetExitCode());
}

TEST(CallerNotifier, WidensTheHandleBySignExtension)
{
    // Bit 31 decides the upper half: 0x7FFFFFFF stays as it is, while 0x80001234 becomes
    // 0xFFFFFFFF80001234. In a 32-bit build the casts cut the expected values back to 32 bits, so
    // the same rows hold there.
    struct Widening {
        uint32_t Value;
        uintptr_t Handle;
    } const cases[] = {
        {0x00001A2B, 0x1A2B},
        {0x7FFFFFFF, 0x7FFFFFFF},
        {0x80001234, static_cast<uintptr_t>(UINT64_C(0xFFFFFFFF80001234))},
        {0xFFFFFFFF, static_cast<uintptr_t>(UINT64_C(0xFFFFFFFFFFFFFFFF))},
    };
    for (const Widening& widening : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << widening.Value);
        EXPECT_EQ(widening.Handle, reinterpret_cast<uintptr_t>(CallerWindow(widening.Value)));
    }
}
