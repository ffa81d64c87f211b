/*
 * Runs the medium's Leafset.exe as a separate process and splits its time into start-up, work and
 * exit. The installation is followed through the codes that the caller window receives. The
 * uninstallation is driven by a polling callback, which finds the main window and presses Enter
 * twice, noting the time of each press. In both, WatchUntilEnd waits for the process, Finish turns
 * its end into an outcome, and the phases are then added as differences between the noted times.
 */
#include "bench/LeafsetRun.h"

#include "bench/ProcessWatch.h"
#include "tests/driver/CallerWindow.h"
#include "tests/driver/ChildProcess.h"
#include "tests/driver/Input.h"
#include "tests/driver/WindowFinder.h"

namespace {

const wchar_t kMainWindowClass[] = L"Leafset{3F9C1E52-0B7D-4A16-9E3C-5D2B8A41C7F0}";
const WPARAM kStarted = 4;
const WPARAM kCompleted = 2;

// When the caller received `code`, in seconds after it was created; negative when it did not.
double Arrival(leaftest::CCallerWindow& caller, WPARAM code)
{
    for (const leaftest::Notification& notification : caller.Notifications()) {
        // The first notification with the code decides; 1250 milliseconds become 1.25.
        if (notification.code == code)
            return static_cast<double>(notification.milliseconds) / 1000.0;
    }
    return -1;
}

// The page the main window shows now: the visible child of its view.
HWND VisiblePage(HWND mainWindow)
{
    // The first child of the main window is taken as the view. Without one, GetWindow gives null
    // again for the page, the loop is skipped and the result is null.
    const HWND view = GetWindow(mainWindow, GW_CHILD);
    for (HWND page = GetWindow(view, GW_CHILD); page != nullptr;
         page = GetWindow(page, GW_HWNDNEXT)) {
        if (IsWindowVisible(page))
            return page;
    }
    return nullptr;
}

// The completion page has an OK button and, unlike the confirmation page, no Cancel button.
bool ShowsCompletionPage(HWND mainWindow)
{
    const HWND page = VisiblePage(mainWindow);
    return page != nullptr && GetDlgItem(page, IDOK) != nullptr &&
           GetDlgItem(page, IDCANCEL) == nullptr;
}

RunOutcome Finish(leaftest::CChildProcess& process, bool ended, double seconds,
                  const CPeakWorkingSet& peak, const char* job)
{
    if (!ended) {
        process.Terminate(10000);
        return Failure(std::string("Leafset.exe ") + job + " did not end within its time limit");
    }
    if (process.ExitCode() != 0)
        return Failure(std::string("Leafset.exe ") + job + " ended with exit code " +
                       std::to_string(process.ExitCode()));
    RunOutcome outcome;
    outcome.Ok = true;
    outcome.Seconds = seconds;
    outcome.PeakWorkingSet = peak.Bytes();
    return outcome;
}

}  // namespace

RunOutcome RunLeafsetInstall(const CBenchMedium& medium, double limitSeconds)
{
    // Created right before the stopwatch: arrival times count from the caller's creation but are
    // combined with the stopwatch's seconds below, so slow work between the two would shift the
    // phases.
    leaftest::CCallerWindow caller;
    leaftest::CChildProcess process;
    CPeakWorkingSet peak;
    const CStopwatch clock;
    if (!process.Start(medium.Program(), caller.Parameters(7) + L" install"))
        return Failure("Leafset.exe did not start");
    const bool ended = WatchUntilEnd(process.Handle(), clock, limitSeconds, peak);
    const double seconds = clock.Seconds();
    RunOutcome outcome = Finish(process, ended, seconds, peak, "install");
    const double started = Arrival(caller, kStarted);
    const double completed = Arrival(caller, kCompleted);
    // A code that did not arrive is -1, so once `started` is valid the second test also catches a
    // missing completion.
    if (outcome.Ok && (started < 0 || completed < started))
        return Failure("the caller did not receive codes 4 and 2");
    // With codes at 0.4 s and 2.9 s and the end at 3.1 s, the phases are 0.4, 2.5 and 0.2, which
    // add up to the total.
    outcome.Phases = {
        {"start-up", started}, {"work", completed - started}, {"exit", seconds - completed}};
    return outcome;
}

RunOutcome RunLeafsetUninstall(const CBenchMedium& medium, double limitSeconds)
{
    leaftest::CCallerWindow caller;
    leaftest::CChildProcess process;
    CPeakWorkingSet peak;
    const CStopwatch clock;
    if (!process.Start(medium.Program(), caller.Parameters(7) + L" uninstall"))
        return Failure("Leafset.exe did not start");

    HWND mainWindow = nullptr;
    double confirmed = -1;
    double completed = -1;
    const auto press = [&] { return leaftest::PressKey(process.MainThreadId(), VK_RETURN); };
    // Each call takes at most one step. A press that fails leaves its time negative and is tried
    // again at the next call; the second Enter waits for the completion page, so it is not sent
    // while the work is still going on.
    const bool ended = WatchUntilEnd(process.Handle(), clock, limitSeconds, peak, [&] {
        if (mainWindow == nullptr) {
            mainWindow = leaftest::FindTopLevel(process.Id(), kMainWindowClass);
        } else if (confirmed < 0) {
            if (press())
                confirmed = clock.Seconds();
        } else if (completed < 0 && ShowsCompletionPage(mainWindow)) {
            if (press())
                completed = clock.Seconds();
        }
    });
    const double seconds = clock.Seconds();
    RunOutcome outcome = Finish(process, ended, seconds, peak, "uninstall");
    // The process can exit with 0 before the second press; `completed` would then be -1 and make
    // the work phase negative.
    if (outcome.Ok && completed < 0)
        return Failure("Leafset.exe uninstall ended before its completion page");
    outcome.Phases = {
        {"start-up", confirmed}, {"work", completed - confirmed}, {"exit", seconds - completed}};
    return outcome;
}
