/*
 * Runs the installer engine inside the benchmark's own process and times one procedure, either on
 * the calling thread or on a worker thread that reports to a hidden window. Both ways go through
 * LoadAndRun, which loads a new engine and calls the procedure given as a member pointer.
 * CBenchCallback collects the counts and the last message, from which Outcome builds the result.
 * With messages, the calling thread has to keep its message loop going until the worker posts its
 * result.
 */
#include "bench/EngineRun.h"

#include <thread>

#include "bench/Stopwatch.h"
#include "common/ComApartment.h"
#include "installer/engine/Installer.h"
#include "installer/engine/InstallerLocations.h"
#include "installer/engine/ShortcutWriter.h"

namespace {

using Procedure = InstallResult (CInstaller::*)();

const UINT kProgressMessage = WM_APP + 1;
const UINT kDoneMessage = WM_APP + 2;

// The medium's program file, and the system's folders.
class CMediumLocations : public CInstallerLocations {
public:
    explicit CMediumLocations(const CBenchMedium& medium) : m_medium(medium) {}
    std::wstring ModulePath() const override { return m_medium.Program(); }
    std::wstring SpecialFolder(int csidl) const override
    {
        return SystemLocations().SpecialFolder(csidl);
    }

private:
    // Held by reference, so the medium must outlive this object.
    const CBenchMedium& m_medium;
};

// Counts the reports and answers every box with Cancel (a box means the run failed); sends each
// report to `window` when it has one. It writes the shortcuts as Leafset's window thread does, so
// that the engine alone puts the same files on the disk.
class CBenchCallback : public CInstallerCallback {
public:
    explicit CBenchCallback(HWND window = nullptr) : m_window(window) {}

    int ShowMessage(const std::wstring& text, const std::wstring&, UINT) override
    {
        m_lastMessage = text;
        return IDCANCEL;
    }
    void SetProgress(int percent) override
    {
        ++m_reports;
        // The value starts at -1, so a first report of 0 counts as a change: 0, 0, 1, 1, 2 gives
        // five reports and three changes.
        if (percent != m_percent)
            ++m_changes;
        m_percent = percent;
        // SendMessageW returns only after the window's thread has handled the message, so the
        // engine waits for every report and that wait is part of the measured time.
        if (m_window != nullptr)
            SendMessageW(m_window, kProgressMessage, static_cast<WPARAM>(percent), 0);
    }
    HRESULT CreateShortcut(const std::wstring& target, const std::wstring& link) override
    {
        return WriteShortcut(target, link);
    }

    const std::wstring& LastMessage() const { return m_lastMessage; }
    size_t Reports() const { return m_reports; }
    size_t Changes() const { return m_changes; }

private:
    HWND m_window;
    std::wstring m_lastMessage;
    size_t m_reports = 0;
    size_t m_changes = 0;
    int m_percent = -1;
};

// Loads the engine and runs the procedure; the time is taken by the caller.
InstallResult LoadAndRun(const CBenchMedium& medium, Procedure procedure, CBenchCallback& callback)
{
    // The order of these three matters at the end: the installer is destroyed first, then the
    // locations given to it, and the apartment last.
    const CComApartment com;
    const CMediumLocations locations(medium);
    CInstaller installer(locations);
    if (!installer.Load())
        return InstallResult::Failed;
    // Set only after a successful load, so a failed load leaves the last message empty and both
    // counts at zero.
    installer.SetCallback(&callback);
    return (installer.*procedure)();
}

RunOutcome Outcome(InstallResult result, double seconds, const CBenchCallback& callback)
{
    RunOutcome outcome;
    outcome.Seconds = seconds;
    outcome.Ok = result == InstallResult::Completed;
    if (!outcome.Ok)
        outcome.Problem = "the procedure did not complete: " +
                          std::string(callback.LastMessage().begin(), callback.LastMessage().end());
    outcome.Counts = {{"progress reports", callback.Reports()},
                      {"changes of value", callback.Changes()}};
    return outcome;
}

RunOutcome RunAlone(const CBenchMedium& medium, Procedure procedure)
{
    CBenchCallback callback;
    const CStopwatch clock;
    // The engine is created and destroyed inside this call, so loading and clean-up both count in
    // the time.
    const InstallResult result = LoadAndRun(medium, procedure, callback);
    return Outcome(result, clock.Seconds(), callback);
}

LRESULT CALLBACK IgnoreReports(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kProgressMessage)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

// A hidden window of this thread, destroyed with the object.
class CReportWindow {
public:
    CReportWindow()
    {
        // A static is initialised once, so the class is registered for the first window only;
        // registering the same name again would fail.
        static const ATOM windowClass = [] {
            WNDCLASSW registration = {};
            registration.lpfnWndProc = IgnoreReports;
            registration.hInstance = GetModuleHandleW(nullptr);
            registration.lpszClassName = L"LeafBenchReports";
            return RegisterClassW(&registration);
        }();
        m_window = CreateWindowExW(0, MAKEINTATOM(windowClass), L"", 0, 0, 0, 0, 0, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~CReportWindow()
    {
        // Only the thread that created a window can destroy it, so the object must be created and
        // destroyed on the same thread.
        if (m_window != nullptr)
            DestroyWindow(m_window);
    }
    CReportWindow(const CReportWindow&) = delete;
    CReportWindow& operator=(const CReportWindow&) = delete;

    HWND Handle() const { return m_window; }

private:
    HWND m_window = nullptr;
};

RunOutcome RunWithMessages(const CBenchMedium& medium, Procedure procedure)
{
    const CReportWindow window;
    if (window.Handle() == nullptr)
        return Failure("no window for the reports");
    // The worker changes the counts without a lock; this thread reads them only after the join.
    CBenchCallback callback(window.Handle());
    // Taken here because inside the lambda the call would give the worker's own id.
    const DWORD thisThread = GetCurrentThreadId();
    const CStopwatch clock;
    std::thread worker([&] {
        const InstallResult result = LoadAndRun(medium, procedure, callback);
        PostThreadMessageW(thisThread, kDoneMessage, static_cast<WPARAM>(result), 0);
    });
    InstallResult result = InstallResult::Failed;
    MSG message;
    // The worker's sent reports are handled inside GetMessageW, which does not return them.
    // Joining the worker without this loop would leave both threads waiting for each other at the
    // first report. The posted result belongs to no window, hence the test for a null hwnd.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == kDoneMessage) {
            result = static_cast<InstallResult>(message.wParam);
            break;
        }
        DispatchMessageW(&message);
    }
    // Read before the join, so the end of the worker thread is not timed.
    const double seconds = clock.Seconds();
    worker.join();
    return Outcome(result, seconds, callback);
}

}  // namespace

RunOutcome RunEngineInstall(const CBenchMedium& medium)
{
    return RunAlone(medium, &CInstaller::Install);
}

RunOutcome RunEngineUninstall(const CBenchMedium& medium)
{
    return RunAlone(medium, &CInstaller::Uninstall);
}

RunOutcome RunEngineInstallWithMessages(const CBenchMedium& medium)
{
    return RunWithMessages(medium, &CInstaller::Install);
}

RunOutcome RunEngineUninstallWithMessages(const CBenchMedium& medium)
{
    return RunWithMessages(medium, &CInstaller::Uninstall);
}
